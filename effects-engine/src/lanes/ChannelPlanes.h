#pragma once
// 64 pixels (four blocks of 64 bytes) split into channel planes of 64 bytes
// and merged back, for AVX-512 VBMI row code (VbmiLookup.h): on planes each
// byte look-up or byte operation serves 64 pixels of one channel. Pixel i of
// the 64 is byte i of a plane. The pixels are in the engine's byte order
// unless a form names another (PixelOrder.h).
#include <immintrin.h>

#include <cstdint>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/VbmiLookup.h"
#include "effects-engine/src/lanes/PixelOrder.h"

namespace Filterwerk::vbmi {

// Where red, green, blue and alpha sit in a pixel of the given order.
template <PixelOrder Order>
struct OrderedBytes {
    static constexpr int red = Order == PixelOrder::engine ? kRed : 3 - kRed;
    static constexpr int green = Order == PixelOrder::engine ? kGreen : 3 - kGreen;
    static constexpr int blue = Order == PixelOrder::engine ? kBlue : 3 - kBlue;
    static constexpr int alpha = Order == PixelOrder::engine ? kAlpha : 3 - kAlpha;
};

// The permutes: split[at] takes byte at of pixels 0..31 from the first two
// blocks (the same indices give pixels 32..63 from the last two; at 0: the
// low bytes of 32-bit lanes), merge_red_green[j] and merge_blue[j] put block
// j's red, green (index 64 +) and blue back.
struct PlaneLanes {
    uint8_t split[4][64];
    uint8_t merge_red_green[4][64];
    uint8_t merge_blue[4][64];
};

template <PixelOrder Order>
constexpr PlaneLanes make_plane_lanes()
{
    using Bytes = OrderedBytes<Order>;
    PlaneLanes l{};
    for (int at = 0; at < 4; ++at) {
        for (int i = 0; i < 64; ++i) {
            l.split[at][i] = static_cast<uint8_t>(4 * (i % 32) + at);
        }
    }
    for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 16; ++i) {
            l.merge_red_green[j][4 * i + Bytes::red] = static_cast<uint8_t>(16 * j + i);
            l.merge_red_green[j][4 * i + Bytes::green] = static_cast<uint8_t>(64 + 16 * j + i);
            l.merge_blue[j][4 * i + Bytes::blue] = static_cast<uint8_t>(16 * j + i);
        }
    }
    return l;
}

template <PixelOrder Order>
inline constexpr PlaneLanes kPlaneLanes = make_plane_lanes<Order>();

struct Pixels64 {
    __m512i block[4];
};

FILTERWERK_VBMI inline Pixels64 load_pixels64(const uint8_t* in)
{
    return {{_mm512_loadu_si512(in), _mm512_loadu_si512(in + 64), _mm512_loadu_si512(in + 128),
             _mm512_loadu_si512(in + 192)}};
}

// Byte at of each 32-bit lane of the four blocks, lane i of block j as byte
// 16 j + i.
FILTERWERK_VBMI inline __m512i bytes_at(__m512i b0, __m512i b1, __m512i b2, __m512i b3, int at)
{
    constexpr __mmask64 kUpperHalf = 0xFFFFFFFF00000000u;
    const __m512i split = _mm512_loadu_si512(kPlaneLanes<PixelOrder::engine>.split[at]);
    return _mm512_mask_blend_epi8(kUpperHalf, _mm512_permutex2var_epi8(b0, split, b1),
                                  _mm512_permutex2var_epi8(b2, split, b3));
}

// Channel c (0 red, 1 green, 2 blue) of the 64 pixels.
FILTERWERK_VBMI inline __m512i plane(const Pixels64& p, int c)
{
    const int at[3] = {kRed, kGreen, kBlue};
    return bytes_at(p.block[0], p.block[1], p.block[2], p.block[3], at[c]);
}

// The colour bytes of each pixel of the given order.
template <PixelOrder Order>
inline constexpr __mmask64 kOrderedColourLanes = ~(0x1111111111111111u << OrderedBytes<Order>::alpha);
inline constexpr __mmask64 kColourLanes = kOrderedColourLanes<PixelOrder::engine>;

// Block j (pixels 16 j .. 16 j + 15) of the given planes: the colour bytes
// are the planes', the alpha bytes are left to the caller to blend or mask
// (they hold no alpha).
template <PixelOrder Order = PixelOrder::engine>
FILTERWERK_VBMI inline __m512i merged_block(__m512i red, __m512i green, __m512i blue, int j)
{
    const PlaneLanes& lanes = kPlaneLanes<Order>;
    constexpr __mmask64 kBlueLanes = 0x1111111111111111u << OrderedBytes<Order>::blue;
    const __m512i red_green = _mm512_permutex2var_epi8(red, _mm512_loadu_si512(lanes.merge_red_green[j]), green);
    return _mm512_mask_permutexvar_epi8(red_green, kBlueLanes, _mm512_loadu_si512(lanes.merge_blue[j]), blue);
}

// Block j of the planes, with the alpha of the given block, in the given
// order.
template <PixelOrder Order>
FILTERWERK_VBMI inline __m512i merged_ordered_block(__m512i alpha_block, __m512i red, __m512i green, __m512i blue,
                                                    int j)
{
    return _mm512_mask_blend_epi8(kOrderedColourLanes<Order>, alpha_block, merged_block<Order>(red, green, blue, j));
}

// The 64 pixels with the given planes and the alpha of p, stored at out.
FILTERWERK_VBMI inline void store_planes(uint8_t* out, const Pixels64& p, __m512i red, __m512i green, __m512i blue)
{
    for (int j = 0; j < 4; ++j) {
        _mm512_storeu_si512(out + 64 * j, merged_ordered_block<PixelOrder::engine>(p.block[j], red, green, blue, j));
    }
}

}  // namespace Filterwerk::vbmi
