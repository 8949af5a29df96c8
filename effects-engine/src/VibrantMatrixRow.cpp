// Vibrant12's tables and matrix over pieces of a row: the plain build in
// 32-bit words, the x86-64-v4 build in 16-bit lanes.
#include "effects-engine/src/VibrantMatrixRow.h"

#include "effects-engine/primitives/ByteLookup.h"
#include "effects-engine/src/BlendArithmetic.h"
#include "effects-engine/src/HalfWordLanes.h"
#include "effects-engine/src/WideRows.h"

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

#pragma GCC diagnostic pop

}  // namespace

void vibrant_matrix_row(uint8_t* row, int32_t n, const uint8_t (&tables)[3][256], RowBuild build)
{
    by_pieces(n, [&](int32_t start, int32_t width) {
        uint8_t looked_up[4 * kPieceWidth];
        uint8_t* at = row + 4 * static_cast<ptrdiff_t>(start);
        lookup_row4(at, looked_up, width, nullptr, tables[0], tables[1], tables[2]);
        if (build == RowBuild::wide) {
            half_words::change_half_words(looked_up, at, width, WideMatrix{}, Matrix{});
        } else {
            change_row(build, looked_up, at, width, Matrix{});
        }
    });
}

}  // namespace Filterwerk
