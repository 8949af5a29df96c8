#pragma once
// 64 pixels (four blocks of 64 bytes) split into channel planes of 64 bytes
// and merged back, for AVX-512 VBMI row code (VbmiLookup.h): on planes each
// byte look-up or byte operation serves 64 pixels of one channel.
#include <immintrin.h>

#include <cstdint>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/VbmiLookup.h"

namespace Filterwerk::vbmi {

// The permutes: split[c] takes channel c of pixels 0..31 from the first two
// blocks (the same indices give pixels 32..63 from the last two),
// merge_red_green[j] and merge_blue[j] put block j's red, green (index 64 +)
// and blue back.
struct PlaneLanes {
    uint8_t split[3][64];
    uint8_t merge_red_green[4][64];
    uint8_t merge_blue[4][64];
};

constexpr PlaneLanes make_plane_lanes()
{
    PlaneLanes l{};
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

inline constexpr PlaneLanes kPlaneLanes = make_plane_lanes();

struct Pixels64 {
    __m512i block[4];
};

FILTERWERK_VBMI inline Pixels64 load_pixels64(const uint8_t* in)
{
    return {{_mm512_loadu_si512(in), _mm512_loadu_si512(in + 64), _mm512_loadu_si512(in + 128),
             _mm512_loadu_si512(in + 192)}};
}

// Channel c (0 red, 1 green, 2 blue) of the 64 pixels, pixel i in byte i.
FILTERWERK_VBMI inline __m512i plane(const Pixels64& p, int c)
{
    constexpr __mmask64 kUpperHalf = 0xFFFFFFFF00000000u;
    const __m512i split = _mm512_loadu_si512(kPlaneLanes.split[c]);
    return _mm512_mask_blend_epi8(kUpperHalf, _mm512_permutex2var_epi8(p.block[0], split, p.block[1]),
                                  _mm512_permutex2var_epi8(p.block[2], split, p.block[3]));
}

// The colour bytes of each pixel (alpha is byte 0 of 4).
inline constexpr __mmask64 kColourLanes = 0xEEEEEEEEEEEEEEEEu;

// Block j (pixels 16 j .. 16 j + 15) of the given planes: the colour bytes
// are the planes', the alpha bytes are left to the caller to blend or mask
// (they hold no alpha).
FILTERWERK_VBMI inline __m512i merged_block(__m512i red, __m512i green, __m512i blue, int j)
{
    constexpr __mmask64 kBlueLanes = 0x8888888888888888u;
    const __m512i red_green = _mm512_permutex2var_epi8(red, _mm512_loadu_si512(kPlaneLanes.merge_red_green[j]), green);
    return _mm512_mask_permutexvar_epi8(red_green, kBlueLanes, _mm512_loadu_si512(kPlaneLanes.merge_blue[j]), blue);
}

// The 64 pixels with the given planes and the alpha of p, stored at out.
FILTERWERK_VBMI inline void store_planes(uint8_t* out, const Pixels64& p, __m512i red, __m512i green, __m512i blue)
{
    for (int j = 0; j < 4; ++j) {
        _mm512_storeu_si512(out + 64 * j,
                            _mm512_mask_blend_epi8(kColourLanes, p.block[j], merged_block(red, green, blue, j)));
    }
}

}  // namespace Filterwerk::vbmi
