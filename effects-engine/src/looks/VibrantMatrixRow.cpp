// Vibrant12's saturation, tables and matrix over pieces of a row: the plain
// build in 32-bit words after the saturation matrix, the x86-64-v4 build in
// 16-bit lanes, with VBMI all three in one pass of registers, and so with
// AVX2 in the plain build where the processor has it.
#include "effects-engine/src/looks/VibrantMatrixRow.h"

#include "effects-engine/primitives/ByteLookup.h"
#include "effects-engine/primitives/InstructionSet.h"
#include "effects-engine/src/blend/BlendArithmetic.h"
#include "effects-engine/src/lanes/HalfWordLanes.h"
#include "effects-engine/src/lanes/HalfWordLanes256.h"
#include "effects-engine/src/lanes/LaneLookups.h"
#include "effects-engine/src/lanes/PairedLookups256.h"
#include "effects-engine/src/colour/SaturationLanes.h"
#include "effects-engine/src/colour/SaturationLanes256.h"
#include "effects-engine/src/shared/SharedFilters.h"
#include "effects-engine/src/lanes/WideOrPlainRow.h"
#include "effects-engine/src/lanes/WideRows.h"

namespace Filterwerk {

namespace {

// Each sum lies within +-26520; change_words clamps the quotients.
struct Matrix {
    void operator()(int32_t& r, int32_t& g, int32_t& b) const
    {
        const int32_t r0 = r, g0 = g, b0 = b;
        r = signed_quotient_100(100 * r0 - 2 * g0 + 2 * b0);
        g = signed_quotient_100(2 * r0 + 100 * g0 - 2 * b0);
        b = signed_quotient_100(-2 * r0 + 2 * g0 + 100 * b0);
    }
};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

// A sum below 0 lies above -510, so its truncated quotient is 0 or a small
// negative number that clamps to 0: the saturating 16-bit subtraction of the
// negative term gives max(sum, 0), whose quotient (at most 26010 / 100 = 260)
// is then clamped at 255.
FILTERWERK_HALF_WORDS inline __m512i row_of(__m512i self, __m512i plus, __m512i minus)
{
    using namespace half_words;
    const __m512i sum = _mm512_subs_epu16(_mm512_add_epi16(times(self, 100), _mm512_slli_epi16(plus, 1)),
                                          _mm512_slli_epi16(minus, 1));
    return _mm512_min_epu16(quotient<100, 22, 26010>(sum), set(255));
}

struct WideMatrix {
    FILTERWERK_HALF_WORDS void operator()(__m512i& r, __m512i& g, __m512i& b) const
    {
        const __m512i r0 = r, g0 = g, b0 = b;
        r = row_of(r0, b0, g0);
        g = row_of(g0, r0, b0);
        b = row_of(b0, g0, r0);
    }
};

// The saturation, the tables and the matrix on whole blocks of 32 pixels in
// place; returns how many pixels it did.
FILTERWERK_LANE_LOOKUPS int32_t lanes_row(uint8_t* row, int32_t n, const half_words::SaturationLanes& saturation,
                                          const uint8_t (&tables)[3][256])
{
    using namespace half_words;
    const SaturationVectors m = saturation_vectors(saturation);
    const vbmi::Table t[3] = {vbmi::load_table(tables[0]), vbmi::load_table(tables[1]),
                              vbmi::load_table(tables[2])};
    int32_t x = 0;
    for (; x + 32 <= n; x += 32) {
        uint8_t* const p = row + 4 * static_cast<ptrdiff_t>(x);
        const __m512i a = _mm512_loadu_si512(p), b = _mm512_loadu_si512(p + 64);
        __m512i r = channel<kRed>(a, b), g = channel<kGreen>(a, b), bl = channel<kBlue>(a, b);
        saturate(m, r, g, bl);
        r = looked_up(t[0], r);
        g = looked_up(t[1], g);
        bl = looked_up(t[2], bl);
        WideMatrix{}(r, g, bl);
        store_pixels(p, a, b, r, g, bl);
    }
    return x;
}

#pragma GCC diagnostic pop

// The same with AVX2 on blocks of 32 pixels, as two blocks of 16 in 16-bit
// lanes (HalfWordLanes256.h); each table looks up both blocks' bytes of its
// channel at once (PairedLookups256.h).
FILTERWERK_LANES256 __m256i row_of_avx2(__m256i self, __m256i plus, __m256i minus)
{
    using namespace lanes256;
    const __m256i sum = _mm256_subs_epu16(_mm256_add_epi16(times(self, 100), _mm256_slli_epi16(plus, 1)),
                                          _mm256_slli_epi16(minus, 1));
    return _mm256_min_epu16(quotient<100, 22, 26010>(sum), set(255));
}

__attribute__((target("avx2"))) int32_t lanes_row_avx2(uint8_t* row, int32_t n,
                                                       const half_words::SaturationLanes& saturation,
                                                       const uint8_t (&tables)[3][256])
{
    using lanes256::channel;
    const lanes256::SaturationVectors m = lanes256::saturation_vectors(saturation);
    const avx2::Table t[3] = {avx2::load_table(tables[0]), avx2::load_table(tables[1]),
                              avx2::load_table(tables[2])};
    int32_t x = 0;
    for (; x + 32 <= n; x += 32) {
        uint8_t* const p = row + 4 * static_cast<ptrdiff_t>(x);
        __m256i words[4], c[2][3];
        for (int k = 0; k < 4; ++k) {
            words[k] = lanes256::load(p + 32 * k);
        }
        for (int h = 0; h < 2; ++h) {
            c[h][0] = channel<kRed>(words[2 * h], words[2 * h + 1]);
            c[h][1] = channel<kGreen>(words[2 * h], words[2 * h + 1]);
            c[h][2] = channel<kBlue>(words[2 * h], words[2 * h + 1]);
            lanes256::saturate(m, c[h][0], c[h][1], c[h][2]);
        }
        for (int k = 0; k < 3; ++k) {
            lanes256::looked_up_pair(t[k], c[0][k], c[1][k]);
        }
        for (int h = 0; h < 2; ++h) {
            const __m256i r0 = c[h][0], g0 = c[h][1], b0 = c[h][2];
            lanes256::store_pixels(p + 64 * h, words[2 * h], words[2 * h + 1], row_of_avx2(r0, b0, g0),
                                   row_of_avx2(g0, r0, b0), row_of_avx2(b0, g0, r0));
        }
    }
    return x;
}

}  // namespace

void vibrant_matrix_row(uint8_t* row, int32_t n, float saturation, const uint8_t (&tables)[3][256], RowBuild build)
{
    int32_t done = 0;
    const half_words::SaturationLanes lanes = half_words::saturation_lanes(saturation);
    const bool avx2 = isa_available(InstructionSet::avx2);
    if (build == RowBuild::wide && lanes.fits && half_words::lane_lookups_available()) {
        done = lanes_row(row, n, lanes, tables);
    } else if (avx2 && lanes.fits) {
        done = lanes_row_avx2(row, n, lanes, tables);
    }
    by_pieces(n - done, [&](int32_t start, int32_t width) {
        uint8_t looked_up[4 * kPieceWidth];
        uint8_t* at = row + 4 * static_cast<ptrdiff_t>(done + start);
        if (saturation != 1.0f) {
            const ImageView piece{at, 1, width, 4 * width};
            saturation_matrix(&piece, &piece, saturation);
        }
        lookup_row4(at, looked_up, width, nullptr, tables[0], tables[1], tables[2]);
        change_row_wide_or_plain(build, looked_up, at, width, WideMatrix{}, Matrix{});
    });
}

}  // namespace Filterwerk
