#pragma once
// Conversions between RGB bytes and HLS floats (hue 0..1 for a full turn,
// lightness and saturation 0..1), in single precision, used to turn colours
// by a hue angle. No state: safe on any thread.
#include <cstdint>
#include <span>

namespace Quorbel::Editor::Effects {

class ColorConversions {
public:
    static void Color_RgbToHls(uint8_t r, uint8_t g, uint8_t b, float& h, float& l, float& s);
    // Channels are truncated toward zero and kept within 0..255.
    static void Color_HlsToRgb(float h, float l, float s, uint8_t& r, uint8_t& g, uint8_t& b);
    static float Color_HueToRgb(float p, float q, float t);
    // out[0] = the largest of a, b, c and out[1] the smallest; throws
    // std::out_of_range when out has fewer than two elements.
    static void getMax(float a, float b, float c, std::span<float> out);
};

}  // namespace Quorbel::Editor::Effects
