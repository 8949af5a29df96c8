#pragma once
// 64 pixels (four blocks of 64 bytes) split into channel planes of 64 bytes
// and merged back, as ChannelPlanes.h does, for pixels in either byte order
// (PixelOrder.h); and the low bytes of 64 32-bit lanes as one plane. Pixel i
// of the 64 is byte i of a plane. For AVX-512 VBMI row code (VbmiLookup.h).
#include <immintrin.h>

#include <cstdint>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/VbmiLookup.h"
#include "effects-engine/src/PixelOrder.h"

namespace Filterwerk::vbmi {

// Where red, green, blue and alpha sit in a pixel of the given order.
template <PixelOrder Order>
struct OrderedBytes {
    static constexpr int red = Order == PixelOrder::engine ? kRed : 3 - kRed;
    static constexpr int green = Order == PixelOrder::engine ? kGreen : 3 - kGreen;
    static constexpr int blue = Order == PixelOrder::engine ? kBlue : 3 - kBlue;
    static constexpr int alpha = Order == PixelOrder::engine ? kAlpha : 3 - kAlpha;
};

// split[at] takes byte at of the pixels 0..31 of two blocks (at 0: the low
// bytes of 32-bit lanes); merge_red_green[j] and merge_blue[j] put block j's red, green (index 64 +)
// and blue back.
struct OrderedPlaneLanes {
    uint8_t split[4][64];
    uint8_t merge_red_green[4][64];
    uint8_t merge_blue[4][64];
};

template <PixelOrder Order>
constexpr OrderedPlaneLanes make_ordered_plane_lanes()
{
    using Bytes = OrderedBytes<Order>;
    OrderedPlaneLanes l{};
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
inline constexpr OrderedPlaneLanes kOrderedPlaneLanes = make_ordered_plane_lanes<Order>();

// Byte at of each 32-bit lane of the four blocks, lane i of block j as byte
// 16 j + i.
template <PixelOrder Order>
FILTERWERK_VBMI inline __m512i bytes_at(__m512i b0, __m512i b1, __m512i b2, __m512i b3, int at)
{
    constexpr __mmask64 kUpperHalf = 0xFFFFFFFF00000000u;
    const __m512i split = _mm512_loadu_si512(kOrderedPlaneLanes<Order>.split[at]);
    return _mm512_mask_blend_epi8(kUpperHalf, _mm512_permutex2var_epi8(b0, split, b1),
                                  _mm512_permutex2var_epi8(b2, split, b3));
}

// The colour bytes of each pixel of the given order.
template <PixelOrder Order>
inline constexpr __mmask64 kOrderedColourLanes =
    ~(0x1111111111111111u << OrderedBytes<Order>::alpha);

// Block j of the planes, with the alpha of the given block.
template <PixelOrder Order>
FILTERWERK_VBMI inline __m512i merged_ordered_block(__m512i alpha_block, __m512i red, __m512i green, __m512i blue,
                                                    int j)
{
    const OrderedPlaneLanes& lanes = kOrderedPlaneLanes<Order>;
    constexpr __mmask64 kBlueLanes = 0x1111111111111111u << OrderedBytes<Order>::blue;
    const __m512i red_green = _mm512_permutex2var_epi8(red, _mm512_loadu_si512(lanes.merge_red_green[j]), green);
    const __m512i colour =
        _mm512_mask_permutexvar_epi8(red_green, kBlueLanes, _mm512_loadu_si512(lanes.merge_blue[j]), blue);
    return _mm512_mask_blend_epi8(kOrderedColourLanes<Order>, alpha_block, colour);
}

}  // namespace Filterwerk::vbmi
