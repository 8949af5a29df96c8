// The grain of the grading looks, one generator step a pixel in row order.
//
// The plain build takes sixteen 32-bit lanes a step. The x86-64-v4 build
// takes 32 pixels a step in 16-bit lanes: the states stay 32-bit (two
// registers of sixteen, each jumping 32 steps), but every value the grain
// works out after them is below 2^16 - the generator's value (0 .. 32767),
// its quotient by the span (by a 16-bit multiplier whose form is exact up to
// 32767), the factor (at most 255) and each product of a byte and the factor
// (at most 255 x 255) - so the products and quotients run twice as wide, with
// the same integers.
#include "effects-engine/src/GrainedRow.h"

#include <cstring>

#include "effects-engine/src/ByteQuotients.h"
#include "effects-engine/src/HalfWordLanes.h"
#include "effects-engine/src/LcgBlocks.h"
#include "effects-engine/src/PixelWords.h"
#include "effects-engine/src/SharedFilters.h"

namespace Filterwerk {

namespace {

constexpr int32_t kLanes = 16;
// Sixteen 32-bit lanes as one value of GCC's generic vector type, which
// each clone lowers to its own registers (integer lanes: the same values).
using Lanes = uint32_t __attribute__((vector_size(4 * kLanes)));

// One pixel word of film grain of factors Low .. High (W: one word, or
// sixteen as Lanes): red, green and blue times Low + value % (High - Low + 1),
// / 255, where value (0 .. 32767) is the generator's next step - the grain
// of add_noise, with the remainder worked out instead of looked up. Both
// quotients are ByteQuotients' multiply-and-shift forms within their
// domains: value below 32768, and a factor of at most 255 keeps each product
// at most 255 x 255, so no clamp is needed either. (References, not values:
// a vector argument would change with the clone's instruction set.)
template <int32_t Low, int32_t High, class W>
[[gnu::always_inline]] inline void grain_word(W& pixel, const W& value)
{
    static_assert(0 <= Low && Low <= High && High <= 255);
    constexpr uint32_t kSpan = High - Low + 1;
    constexpr QuotientForm by_span = quotient_form(kSpan, 20), by_255 = quotient_form(255);
    static_assert(by_span.limit >= 32767 && by_255.limit >= 255 * 255);
    const W quotient = (value * static_cast<uint32_t>(by_span.multiplier)) >> by_span.shift;
    const W factor = value - quotient * kSpan + static_cast<uint32_t>(Low);
    const W red = (pixel >> 8) & 0xFFu, green = (pixel >> 16) & 0xFFu, blue = pixel >> 24;
    const W m = factor * static_cast<uint32_t>(by_255.multiplier);
    pixel = (pixel & 0xFFu) | ((red * m) >> by_255.shift) << 8 | ((green * m) >> by_255.shift) << 16 |
            ((blue * m) >> by_255.shift) << 24;
}

// n pixels of grain from in to out, one generator step a pixel in order from
// state, which is left as n calls of lcg_next would leave it. Sixteen lanes
// hold the states of the next sixteen pixels' steps; powers of one affine map
// commute, so every lane moves on sixteen steps with the one map of sixteen
// steps, and its value is its own high bits: one multiply a value and no
// chain of dependent steps.
template <int32_t Low, int32_t High>
__attribute__((target_clones("avx2", "default"))) void plain_grained(
    const uint8_t* __restrict in, uint8_t* __restrict out, int32_t n, uint32_t& state)
{
    constexpr LcgJump step = lcg_jump(1), jump = lcg_jump(kLanes);
    const int32_t blocks = n / kLanes;
    int32_t x = 0;
    if (blocks > 0) {
        Lanes lane;
        uint32_t s = state;
        for (int32_t l = 0; l < kLanes; ++l) {
            s = s * step.a + step.c;
            lane[l] = s;
        }
        for (; x < blocks * kLanes; x += kLanes) {
            Lanes pixels;
            std::memcpy(&pixels, in + 4 * x, sizeof pixels);
            const Lanes values = (lane >> 16) & 0x7FFFu;
            grain_word<Low, High>(pixels, values);
            std::memcpy(out + 4 * x, &pixels, sizeof pixels);
            lane = lane * jump.a + jump.c;
        }
        // Lane 0 is one step past the last pixel's state now.
        state = lcg_step_back(lane[0]);
    }
    for (; x < n; ++x) {
        const auto value = static_cast<uint32_t>(lcg_next(state));
        uint32_t pixel = load_pixel(in + 4 * x);
        grain_word<Low, High>(pixel, value);
        std::memcpy(out + 4 * x, &pixel, 4);
    }
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

// The largest shift whose form of x / d has a 16-bit multiplier.
constexpr int32_t short_shift(int32_t d)
{
    int32_t shift = 16;
    while (shift < 31 && quotient_form(d, shift + 1).multiplier < 65536) {
        ++shift;
    }
    return shift;
}

// The maps of 1 .. 32 steps, lane by lane.
struct StepMaps {
    uint32_t a[32], c[32];
};
constexpr StepMaps step_maps()
{
    StepMaps maps{};
    for (int32_t k = 0; k < 32; ++k) {
        const LcgJump jump = lcg_jump(k + 1);
        maps.a[k] = jump.a;
        maps.c[k] = jump.c;
    }
    return maps;
}
constexpr StepMaps kSteps = step_maps();

template <int32_t Low, int32_t High>
FILTERWERK_HALF_WORDS void wide_grained(const uint8_t* __restrict in, uint8_t* __restrict out, int32_t n,
                                        uint32_t& state)
{
    using namespace half_words;
    constexpr int32_t kSpan = High - Low + 1;
    constexpr LcgJump jump = lcg_jump(32);
    int32_t x = 0;
    if (n >= 32) {
        // Lanes 0 .. 15 of first and second hold the states of the next
        // pixels 0 .. 15 and 16 .. 31: state moved on 1 .. 32 steps, each
        // by its own map at once rather than in a chain of 32 steps.
        const __m512i from = _mm512_set1_epi32(static_cast<int32_t>(state));
        const auto moved_on = [&](int32_t lane) FILTERWERK_HALF_WORDS {
            return _mm512_add_epi32(_mm512_mullo_epi32(from, _mm512_loadu_si512(kSteps.a + lane)),
                                    _mm512_loadu_si512(kSteps.c + lane));
        };
        __m512i first = moved_on(0), second = moved_on(16);
        const __m512i value_mask = _mm512_set1_epi32(0x7FFF);
        const __m512i jump_a = _mm512_set1_epi32(static_cast<int32_t>(jump.a));
        const __m512i jump_c = _mm512_set1_epi32(static_cast<int32_t>(jump.c));
        for (; x + 32 <= n; x += 32) {
            const __m512i a = _mm512_loadu_si512(in + 4 * x), b = _mm512_loadu_si512(in + 4 * x + 64);
            // packus keeps each 128-bit lane's four values of first, then of
            // second: the order of channel's pixels.
            const __m512i value = _mm512_packus_epi32(_mm512_and_si512(_mm512_srli_epi32(first, 16), value_mask),
                                                      _mm512_and_si512(_mm512_srli_epi32(second, 16), value_mask));
            const __m512i quotient = half_words::quotient<kSpan, short_shift(kSpan), 32767>(value);
            const __m512i factor = _mm512_add_epi16(_mm512_sub_epi16(value, times(quotient, kSpan)), set(Low));
            const __m512i red = by255(_mm512_mullo_epi16(channel<kRed>(a, b), factor));
            const __m512i green = by255(_mm512_mullo_epi16(channel<kGreen>(a, b), factor));
            const __m512i blue = by255(_mm512_mullo_epi16(channel<kBlue>(a, b), factor));
            store_pixels(out + 4 * x, a, b, red, green, blue);
            first = _mm512_add_epi32(_mm512_mullo_epi32(first, jump_a), jump_c);
            second = _mm512_add_epi32(_mm512_mullo_epi32(second, jump_a), jump_c);
        }
        // Lane 0 of first is one step past the last pixel's state now.
        state = lcg_step_back(static_cast<uint32_t>(_mm_cvtsi128_si32(_mm512_castsi512_si128(first))));
    }
    plain_grained<Low, High>(in + 4 * x, out + 4 * x, n - x, state);
}

#pragma GCC diagnostic pop

}  // namespace

template <int32_t Low, int32_t High>
void grained_row(const uint8_t* in, uint8_t* out, int32_t n, uint32_t& state, RowBuild build)
{
    if (build == RowBuild::wide) {
        wide_grained<Low, High>(in, out, n, state);
    } else {
        plain_grained<Low, High>(in, out, n, state);
    }
}

template void grained_row<225, 245>(const uint8_t*, uint8_t*, int32_t, uint32_t&, RowBuild);
template void grained_row<235, 255>(const uint8_t*, uint8_t*, int32_t, uint32_t&, RowBuild);

}  // namespace Filterwerk
