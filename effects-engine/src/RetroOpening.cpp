#include "effects-engine/src/RetroOpening.h"

#include "effects-engine/primitives/ByteLookup.h"
#include "effects-engine/primitives/VbmiLookup.h"
#include "effects-engine/src/ByteQuotients.h"
#include "effects-engine/src/PixelWords.h"

namespace Filterwerk {

namespace {

// The warm matrix's blue row over curved pixels (red, green and alpha kept).
__attribute__((target_clones("arch=x86-64-v4", "avx2", "default"))) void retro_warm_row(uint8_t* __restrict row, int32_t n)
{
    for (int32_t x = 0; x < n; ++x) {
        const uint32_t p = load_pixel(row + 4 * x);
        // The sum lies in 0..25500: its quotient needs no clamp.
        const uint32_t blue = static_cast<uint32_t>(
            quotient<100>(14 * channel(p, kRed) + 14 * channel(p, kGreen) + 72 * channel(p, kBlue)));
        store_pixel(row + 4 * x, (p & 0x00FFFFFFu) | blue << 24);
    }
}

void plain_opening(const uint8_t* in, uint8_t* out, int32_t n, const RetroOpeningTables& t)
{
    lookup_row4(in, out, n, nullptr, t.curve[0], t.curve[1], t.curve[2]);
    retro_warm_row(out, n);
    lookup_row4(out, out, n, nullptr, t.hard[0], t.hard[1], t.hard[2]);
}

// The permutes between four 64-byte blocks of 16 pixels and channel planes
// of 64 bytes: split[c] takes channel c of pixels 0..31 from the first two
// blocks (and of 32..63 from the last two), merge_red_green[j] and
// merge_blue[j] put block j's red, green (index 64 +) and blue back.
struct OpeningLanes {
    uint8_t split[3][64];
    uint8_t merge_red_green[4][64];
    uint8_t merge_blue[4][64];
};

constexpr OpeningLanes make_opening_lanes()
{
    OpeningLanes l{};
    const int channels[3] = {kRed, kGreen, kBlue};
    for (int c = 0; c < 3; ++c) {
        for (int i = 0; i < 64; ++i) {
            l.split[c][i] = static_cast<uint8_t>(4 * (i % 32) + channels[c]);
        }
    }
    for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 16; ++i) {
            l.merge_red_green[j][4 * i + kRed] = static_cast<uint8_t>(16 * j + i);
            l.merge_red_green[j][4 * i + kGreen] = static_cast<uint8_t>(64 + 16 * j + i);
            l.merge_blue[j][4 * i + kBlue] = static_cast<uint8_t>(16 * j + i);
        }
    }
    return l;
}

constexpr OpeningLanes kOpeningLanes = make_opening_lanes();

// (14 r + 14 g + 72 b) / 100 of 32 byte values in 16-bit lanes: the sum is
// at most 25500, and its quotient is the high half of its product with
// 41944 = ceil(2^22 / 100) shifted by 6 (exact up to 43690, ByteQuotients.h).
FILTERWERK_VBMI inline __m512i warm_blue_words(__m512i r, __m512i g, __m512i b)
{
    const __m512i sum = _mm512_add_epi16(_mm512_mullo_epi16(_mm512_add_epi16(r, g), _mm512_set1_epi16(14)),
                                         _mm512_mullo_epi16(b, _mm512_set1_epi16(72)));
    static_assert(quotient_form(100, 22).multiplier == 41944 && quotient_form(100, 22).limit >= 25500,
                  "the form of the quotient by 100");
    return _mm512_srli_epi16(_mm512_mulhi_epu16(sum, _mm512_set1_epi16(static_cast<int16_t>(41944))), 6);
}

// Whole steps of 64 pixels; returns how many were done.
FILTERWERK_VBMI int32_t vbmi_opening(const uint8_t* in, uint8_t* out, int32_t n, const RetroOpeningTables& t)
{
    using namespace vbmi;
    const Table curve[3] = {load_table(t.curve[0]), load_table(t.curve[1]), load_table(t.curve[2])};
    const Table hard[3] = {load_table(t.hard[0]), load_table(t.hard[1]), load_table(t.hard[2])};
    constexpr __mmask64 kUpperHalf = 0xFFFFFFFF00000000u;
    constexpr __mmask64 kColourLanes = 0xEEEEEEEEEEEEEEEEu, kBlueLanes = 0x8888888888888888u;
    int32_t x = 0;
    for (; x + 64 <= n; x += 64) {
        __m512i p[4];
        for (int j = 0; j < 4; ++j) {
            p[j] = _mm512_loadu_si512(in + 4 * x + 64 * j);
        }
        __m512i v[3];
        for (int c = 0; c < 3; ++c) {
            const __m512i split = _mm512_loadu_si512(kOpeningLanes.split[c]);
            v[c] = lookup(curve[c], _mm512_mask_blend_epi8(kUpperHalf, _mm512_permutex2var_epi8(p[0], split, p[1]),
                                                           _mm512_permutex2var_epi8(p[2], split, p[3])));
        }
        const __m512i blue = join_bytes(warm_blue_words(even_bytes(v[0]), even_bytes(v[1]), even_bytes(v[2])),
                                        warm_blue_words(odd_bytes(v[0]), odd_bytes(v[1]), odd_bytes(v[2])));
        const __m512i red = lookup(hard[0], v[0]), green = lookup(hard[1], v[1]), hard_blue = lookup(hard[2], blue);
        for (int j = 0; j < 4; ++j) {
            const __m512i red_green =
                _mm512_permutex2var_epi8(red, _mm512_loadu_si512(kOpeningLanes.merge_red_green[j]), green);
            const __m512i pixels = _mm512_mask_permutexvar_epi8(
                red_green, kBlueLanes, _mm512_loadu_si512(kOpeningLanes.merge_blue[j]), hard_blue);
            _mm512_storeu_si512(out + 4 * x + 64 * j, _mm512_mask_blend_epi8(kColourLanes, p[j], pixels));
        }
    }
    return x;
}

}  // namespace

void retro_opening_row(const uint8_t* in, uint8_t* out, int32_t n, const RetroOpeningTables& tables, bool plain)
{
    const int32_t done = !plain && byte_lookup_detail::fast_path_available() ? vbmi_opening(in, out, n, tables) : 0;
    plain_opening(in + 4 * done, out + 4 * done, n - done, tables);
}

}  // namespace Filterwerk
