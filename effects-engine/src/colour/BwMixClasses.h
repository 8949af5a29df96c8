#pragma once
// The class weights of the black-and-white mix (bw_mix_pixel's choice by the
// order of a pixel's channels) as a table, for the lane forms of the mix.
#include <array>
#include <cstdint>

namespace Filterwerk {

// The class weights (indices into the eight) that mix a pixel: d weighs
// max - mid, e and f each weigh mid - min.
struct MixWeightIndex {
    uint8_t d, e, f;
};
// By the pixel's order class: bit 0 green < red, bit 1 blue < red, bit 2
// blue < green, bit 3 the half test of the classes with red over green
// (green < red / 2 when red is the largest, red < blue / 2 when blue is above
// red above green). The same choice as bw_mix_pixel's classes, as a table
// for a lane permute.
constexpr std::array<MixWeightIndex, 16> mix_weight_indices()
{
    std::array<MixWeightIndex, 16> table{};
    for (int k = 0; k < 16; ++k) {
        const bool red_over_green = (k & 1) != 0, red_over_blue = (k & 2) != 0;
        const bool green_over_blue = (k & 4) != 0, half = (k & 8) != 0;
        if (red_over_green && red_over_blue) {
            table[k] = green_over_blue ? MixWeightIndex{0, uint8_t(half ? 1 : 2), 1} : MixWeightIndex{0, 7, 7};
        } else if (red_over_green) {
            // Red over green but not over blue: blue largest, red in the middle.
            table[k] = {5, uint8_t(half ? 6 : 7), 6};
        } else if (green_over_blue) {
            table[k] = red_over_blue ? MixWeightIndex{3, 2, 2} : MixWeightIndex{3, 4, 4};
        } else {
            table[k] = {5, 4, 4};
        }
    }
    return table;
}
constexpr std::array<MixWeightIndex, 16> kMixWeightIndices = mix_weight_indices();

}  // namespace Filterwerk
