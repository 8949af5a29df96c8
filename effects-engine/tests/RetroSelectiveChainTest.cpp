// Retro's selective colours with the matrix and floors between them: the
// wide build, on byte planes and in 16-bit lanes, and the AVX2 lanes
// against the plain passes on every colour, in pieces of several widths
// (whole steps of 64, 32 and 16 pixels and tails); and retro's opening,
// radial soft light, chain and closing on one split into planes against
// their plain passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/InstructionSet.h"
#include "effects-engine/src/lanes/LaneLookups.h"
#include "effects-engine/src/blend/RadialGradient.h"
#include "effects-engine/src/retro/RetroClosing.h"
#include "effects-engine/src/retro/RetroOpening.h"
#include "effects-engine/src/retro/RetroSelectiveChain.h"
#include "effects-engine/src/shared/SharedFilters.h"
#include "support/EveryColourRows.h"
#include "support/RowBuilds.h"

namespace Filterwerk {
namespace {

TEST(RetroSelectiveChain, EveryBuildGivesThePlainBytesOnEveryColour)
{
    const RetroSelectiveChain chain;
    // One row per (red, green) pair: every blue, the alpha varying too.
    std::vector<uint8_t> source(4 * 256), want, got;
    int64_t mismatches = 0, changed = 0;
    for (int32_t r = 0; r < 256; ++r) {
        for (int32_t g = 0; g < 256; ++g) {
            for (int32_t b = 0; b < 256; ++b) {
                source[4 * b + kAlpha] = static_cast<uint8_t>(r + 3 * b);
                source[4 * b + kRed] = static_cast<uint8_t>(r);
                source[4 * b + kGreen] = static_cast<uint8_t>(g);
                source[4 * b + kBlue] = static_cast<uint8_t>(b);
            }
            want = source;
            chain.plain_piece(want.data(), 256);
            changed += want != source;
            for (const RowBuild build : Filterwerk::Test::runnable_row_builds()) {
                for (const bool planes : {true, false}) {
                    for (const int32_t piece : {256, 255, 37}) {
                        got = source;
                        for (int32_t start = 0; start < 256; start += piece) {
                            chain.piece(got.data() + 4 * start, std::min(piece, 256 - start), build, planes);
                        }
                        mismatches += got != want;
                    }
                }
            }
        }
    }
    EXPECT_GT(changed, 0);
    EXPECT_EQ(mismatches, 0);
}

TEST(RetroSelectiveChain, RetroOnPlanesGivesThePlainBytesOnEveryColour)
{
    // As RadialGradientTest: an odd width and rows enough for all 2^24
    // colours, pixel i of colour i, so that every chroma and luma meets
    // many weights and gradient colours, steps of 64 with and without a
    // clipping hue (whole runs of blues at one red and green), and a tail.
    constexpr int32_t kWidth = 4093, kHeight = 4100;
    const RetroSelectiveChain chain;
    // Tables unlike each other and the identity (the opening's one to one),
    // so that a channel taking another's table or a plane landing in the
    // wrong pixel shows.
    RetroOpeningTables opening{};
    RetroClosingTables closing{};
    for (int32_t i = 0; i < 256; ++i) {
        for (int c = 0; c < 3; ++c) {
            opening.curve[c][i] = static_cast<uint8_t>((i * (5 + 2 * c) + 17 * c) % 256);
            opening.hard[c][i] = static_cast<uint8_t>(255 - (i * (3 + 4 * c) + 29) % 256);
            closing.balance[c][i] = static_cast<uint8_t>((i * (7 + 2 * c) + 40 * c) % 256);
            closing.brown[c][i] = static_cast<uint8_t>((i * (3 + 4 * c) + 11) % 256);
        }
    }
    // The closing's formula, pixel by pixel.
    const auto close = [&](uint8_t* pixels, int32_t n) {
        for (int32_t x = 0; x < n; ++x) {
            uint8_t* const p = pixels + 4 * x;
            const int32_t v[3] = {closing.balance[0][p[kRed]], closing.balance[1][p[kGreen]],
                                  closing.balance[2][p[kBlue]]};
            const int32_t luma = luma_of(v[0], v[1], v[2]);
            for (int c = 0; c < 3; ++c) {
                p[kRed + c] = static_cast<uint8_t>((7 * closing.brown[c][luma] + 43 * v[c]) / 50);
            }
        }
    };
    const int32_t ends[2][2][3] = {{{172, 42, 42}, {67, 63, 63}}, {{255, 0, 128}, {0, 255, 30}}};
    std::vector<uint8_t> source(4 * static_cast<size_t>(kWidth)), want, got;
    for (const auto& end : ends) {
        RadialGradient gradient(kWidth, kHeight, end[0], end[1], 232.9f, 150, -3.8f, -3.7f, GradientBlend::SoftLight);
        int64_t mismatches = 0, planed = 0;
        for (int32_t y = 0; y < kHeight; ++y) {
            Filterwerk::Test::every_colour_row(source.data(), kWidth, y);
            gradient.prepare_row(y);
            want = source;
            retro_opening_row(source.data(), want.data(), kWidth, opening, true);
            gradient.blend_piece(0, kWidth, want.data(), RowBuild::plain);
            for (int32_t start = 0; start < kWidth; start += kPieceWidth) {
                chain.plain_piece(want.data() + 4 * start, std::min(kPieceWidth, kWidth - start));
            }
            close(want.data(), kWidth);
            for (const RowBuild build : Filterwerk::Test::runnable_row_builds()) {
                for (const int32_t piece : {256, 37}) {
                    got.assign(source.size(), 0);
                    for (int32_t start = 0; start < kWidth; start += piece) {
                        const int32_t n = std::min(piece, kWidth - start);
                        const uint8_t* const in = source.data() + 4 * start;
                        uint8_t* const pixels = got.data() + 4 * start;
                        const int32_t done = chain.retro_planes(
                            in, pixels, n, {opening, gradient.row_bytes(start), closing}, build);
                        planed += done;
                        retro_opening_row(in + 4 * done, pixels + 4 * done, n - done, opening);
                        gradient.blend_piece(start + done, n - done, pixels + 4 * done, build);
                        chain.piece(pixels + 4 * done, n - done, build);
                        close(pixels + 4 * done, n - done);
                    }
                    mismatches += got != want;
                }
            }
        }
        EXPECT_EQ(mismatches, 0) << "gradient from " << end[0][0] << ", " << end[0][1] << ", " << end[0][2];
        if ((best_row_build() == RowBuild::wide && half_words::lane_lookups_available()) ||
            isa_available(InstructionSet::avx2)) {
            EXPECT_GT(planed, 0);
        }
    }
}

}  // namespace
}  // namespace Filterwerk
