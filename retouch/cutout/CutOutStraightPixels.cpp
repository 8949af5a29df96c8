/*
 * Turns a premultiplied picture into straight pixels by table lookup instead of a division per
 * channel. The table is filled from Qt's own conversion, so the results equal Qt's, and the rows
 * are then converted in parallel.
 */
#include "retouch/cutout/CutOutStraightPixels.h"

#include "platform/drawing/ParallelRows.h"

#include <array>
#include <cstring>
#include <stdexcept>

namespace Quorbel::Editor {
namespace {

// Entry alpha x 256 + value: the straight value Qt makes of a premultiplied
// channel value under that alpha, read from Qt converting every pair.
using Table = std::array<uint8_t, 256 * 256>;

const Table& StraightValues()
{
    // Built once, on the first call; C++ makes other threads wait for it. If building throws, the
    // next call tries again.
    static const Table table = [] {
        QImage pairs(256, 256, QImage::Format_ARGB32_Premultiplied);
        for (int alpha = 0; alpha < 256; ++alpha) {
            auto* row = reinterpret_cast<uint32_t*>(pairs.scanLine(alpha));
            // Values above their alpha are included, though proper premultiplied pixels have none,
            // so every lookup finds an entry.
            for (int value = 0; value < 256; ++value)
                row[value] = uint32_t(alpha) << 24 | uint32_t(value) << 16 | uint32_t(value) << 8 | uint32_t(value);
        }
        const QImage straight = pairs.convertToFormat(QImage::Format_ARGB32);
        Table t{};
        for (int alpha = 0; alpha < 256; ++alpha) {
            const auto* row = reinterpret_cast<const uint32_t*>(straight.constScanLine(alpha));
            for (int value = 0; value < 256; ++value) {
                const uint32_t p = row[value];
                // Every channel is made alike; one that is not would end here.
                if ((p & 0xFF) != (p >> 8 & 0xFF) || (p & 0xFF) != (p >> 16 & 0xFF) || p >> 24 != uint32_t(alpha))
                    throw std::logic_error("cut-out: Qt unpremultiplies the channels unalike");
                // Alpha 128 with value 64 is stored at 128 * 256 + 64 = 32832.
                t[std::size_t(alpha) * 256 + value] = uint8_t(p);
            }
        }
        return t;
    }();
    return table;
}

} // namespace

void CutOutStraightPixels(const QImage& premultiplied, std::span<uint8_t> straight)
{
    const int w = premultiplied.width();
    const int h = premultiplied.height();
    // The rows are written without bounds checks, so the buffer must hold exactly four bytes per
    // pixel.
    if (premultiplied.format() != QImage::Format_ARGB32_Premultiplied ||
        straight.size() != std::size_t(w) * std::size_t(h) * 4)
        throw std::invalid_argument("cut-out: not a premultiplied picture of the buffer's size");
    // Fetched before the rows are shared out, so the workers only read a finished table.
    const Table& table = StraightValues();
    LumetraC::ParallelRows(h, [&](int first, int last) {
        for (int y = first; y < last; ++y) {
            const auto* in = reinterpret_cast<const uint32_t*>(premultiplied.constScanLine(y));
            // Output rows follow each other without padding, and each y has its own range, so the
            // bands need no lock. The cast comes first to keep the product out of int.
            uint8_t* out = straight.data() + std::size_t(y) * w * 4;
            for (int x = 0; x < w; ++x) {
                const uint32_t p = in[x];
                const uint32_t alpha = p >> 24;
                uint32_t q = p;
                // Opaque pixels are their own straight form.
                if (alpha != 255) {
                    // The 256 entries for this alpha, indexed below by each channel's value; alpha
                    // itself is carried over unchanged.
                    const uint8_t* values = table.data() + std::size_t(alpha) * 256;
                    q = alpha << 24 | uint32_t(values[p >> 16 & 0xFF]) << 16 | uint32_t(values[p >> 8 & 0xFF]) << 8 |
                        values[p & 0xFF];
                }
                // Copied as bytes because the output is a byte buffer with no promise of alignment
                // for 32-bit writes.
                std::memcpy(out + std::size_t(x) * 4, &q, 4);
            }
        }
    });
}

} // namespace Quorbel::Editor
