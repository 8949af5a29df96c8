/*
 * Checks the rows that turn four-byte pixels into a luma plane, or into luma, Cr and Cb planes,
 * byte for byte against a scalar fixed-point formula. The formula gives the expected planes, and
 * each output row sits at a chosen place relative to a 64-byte boundary, with filler round it that
 * must survive the call. One test varies width, place, build and kind of store. The other holds
 * the place fixed and sends every 24-bit colour through the wide build.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "effects-engine/src/colour/LumaRows.h"
#include "effects-engine/src/lanes/PixelWords.h"
#include "effects-engine/src/shared/SharedFilters.h"
#include "support/TestImages.h"

namespace Filterwerk {
namespace {

struct Expected {
    std::vector<uint8_t> luma, cr, cb;
};

Expected formula(const std::vector<uint8_t>& pixels)
{
    Expected e;
    for (size_t i = 0; i < pixels.size(); i += 4) {
        const int32_t r = pixels[i + kRed], g = pixels[i + kGreen], b = pixels[i + kBlue];
        // The weights add up to 16384, so after the shift by 14 white stays exactly 255; 8192 is
        // the half that rounds to nearest.
        const int32_t luma = (r * 4899 + g * 9617 + b * 1868 + 8192) >> 14;
        e.luma.push_back(static_cast<uint8_t>(luma));
        // 2105344 is 128 * 16384 + 8192, the chroma centre plus the rounding half. Pure red has
        // luma 76, so Cr is (179 * 11682 + 2105344) >> 14 = 256 and needs the clamp.
        e.cr.push_back(static_cast<uint8_t>(std::clamp(((r - luma) * 11682 + 2105344) >> 14, 0, 255)));
        e.cb.push_back(static_cast<uint8_t>(std::clamp(((b - luma) * 9241 + 2105344) >> 14, 0, 255)));
    }
    return e;
}

constexpr uint8_t kGuard = 7;
constexpr PlaneStores kStores[] = {PlaneStores::cached, PlaneStores::streamed};

// Each plane row at out + offset of a 64-byte aligned block (the streamed
// rows start and end inside lines), with guard bytes round it.
struct PlaneRow {
    // Alignment skips at most 63 bytes and the offsets used reach 63, so at least 66 of the 192
    // spare bytes always follow the row.
    explicit PlaneRow(int32_t n, int32_t offset) : offset(offset), n(n), bytes(static_cast<size_t>(n) + 192, kGuard) {}
    uint8_t* row()
    {
        const auto start = reinterpret_cast<uintptr_t>(bytes.data());
        // The outer % 64 turns a skip of 64 into 0 when the block is already aligned; a start 16
        // bytes into a line skips 48.
        return bytes.data() + (64 - start % 64) % 64 + offset;
    }
    std::vector<uint8_t> written() { return {row(), row() + n}; }
    bool guards_kept()
    {
        const auto kept = [](const uint8_t* from, const uint8_t* to) {
            return std::all_of(from, to, [](uint8_t b) { return b == kGuard; });
        };
        return kept(bytes.data(), row()) && kept(row() + n, bytes.data() + bytes.size());
    }
    int32_t offset, n;
    std::vector<uint8_t> bytes;
};

// Odd widths round the 16- and 64-pixel steps, rows at every kind of place
// in a line, saturated colours first (Cr's clamp at 256), both builds and
// both kinds of store; the YCrCb planes also at unlike places in their lines
// (which are not streamed).
TEST(LumaPlaneRows, EqualTheFormulaOnOddWidthsAndPlaces)
{
    for (const int32_t n : {1, 15, 16, 17, 63, 64, 65, 127, 129, 250, 1001}) {
        std::vector<uint8_t> pixels = Filterwerk::Test::random_bytes(4 * static_cast<size_t>(n), 50u + static_cast<uint32_t>(n));
        const uint8_t saturated[][3] = {{255, 0, 0}, {0, 0, 255}, {0, 255, 255}, {255, 255, 0}, {255, 255, 255}};
        for (int32_t i = 0; i < std::min(n, 5); ++i) {
            // Copies three bytes at once, which relies on green and blue following red in the
            // pixel. A width of 1 gets only the red one.
            std::memcpy(&pixels[4 * i + kRed], saturated[i], 3);
        }
        const Expected e = formula(pixels);
        for (const int32_t offset : {0, 1, 17, 48, 63}) {
            // Where the best build is itself plain, the plain rows simply run twice.
            for (const RowBuild build : {RowBuild::plain, best_row_build()}) {
                for (const PlaneStores stores : kStores) {
                    const auto label = [&] {
                        return ::testing::Message() << n << " at " << offset << (build == RowBuild::wide ? " wide" : " plain")
                                                    << (stores == PlaneStores::streamed ? " streamed" : " cached");
                    };
                    PlaneRow grey(n, offset);
                    luma_plane_row(pixels.data(), grey.row(), n, stores, build);
                    EXPECT_EQ(grey.written(), e.luma) << label();
                    EXPECT_TRUE(grey.guards_kept()) << label();
                    // The second pass moves Cr alone, wrapping within the line: offset 63 puts it
                    // at 4.
                    for (const int32_t chroma_offset : {offset, (offset + 5) % 64}) {
                        PlaneRow luma(n, offset), cr(n, chroma_offset), cb(n, offset);
                        ycrcb_plane_row(pixels.data(), luma.row(), cr.row(), cb.row(), n, stores, build);
                        EXPECT_EQ(luma.written(), e.luma) << label();
                        EXPECT_EQ(cr.written(), e.cr) << label() << " cr at " << chroma_offset;
                        EXPECT_EQ(cb.written(), e.cb) << label();
                        EXPECT_TRUE(luma.guards_kept() && cr.guards_kept() && cb.guards_kept()) << label();
                    }
                }
            }
        }
    }
}

// The wide rows' vpmaddwd forms of the luma and chroma sums against the
// formula for every colour (red a row, green and blue along it).
TEST(LumaPlaneRows, WideRowsEqualTheFormulaForEveryColour)
{
    if (best_row_build() != RowBuild::wide) {
        GTEST_SKIP() << "no x86-64-v4";
    }
    // One row holds each pair of green (high byte of i) and blue (low byte) once, so the 256 reds
    // cover all 16777216 colours.
    constexpr int32_t n = 65536;
    std::vector<uint8_t> pixels(4 * static_cast<size_t>(n));
    PlaneRow grey(n, 0), luma(n, 0), cr(n, 0), cb(n, 0);
    for (int32_t red = 0; red < 256; ++red) {
        for (int32_t i = 0; i < n; ++i) {
            // Alpha varies along the row, so a sum that let it in would differ from the formula,
            // which ignores it.
            pixels[4 * i + kAlpha] = static_cast<uint8_t>(i);
            pixels[4 * i + kRed] = static_cast<uint8_t>(red);
            pixels[4 * i + kGreen] = static_cast<uint8_t>(i >> 8);
            pixels[4 * i + kBlue] = static_cast<uint8_t>(i);
        }
        const Expected e = formula(pixels);
        luma_plane_row(pixels.data(), grey.row(), n, PlaneStores::streamed, RowBuild::wide);
        ycrcb_plane_row(pixels.data(), luma.row(), cr.row(), cb.row(), n, PlaneStores::streamed, RowBuild::wide);
        ASSERT_EQ(grey.written(), e.luma) << "red " << red;
        ASSERT_EQ(luma.written(), e.luma) << "red " << red;
        ASSERT_EQ(cr.written(), e.cr) << "red " << red;
        ASSERT_EQ(cb.written(), e.cb) << "red " << red;
    }
}

}  // namespace
}  // namespace Filterwerk
