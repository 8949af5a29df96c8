#pragma once

#include <cstdint>

namespace Quorbel::ColorPicker {

// The hue-wheel mix: a pure hue colour (hue position in sextants, 0 red,
// 2 green, 4 blue; 6 and more wrap) mixed towards white by a saturation and
// towards black by a darkness, both in percent.
namespace HueMix {

// Channel codes of GetColor.
enum Channel { Red = 1, Blue = 2, Green = 3 };

std::uint8_t GetColor(double pos, int color);
std::uint8_t SetWhite(std::uint8_t b, double saturation);
std::uint8_t SetBlack(std::uint8_t b, double darkness);

// The wheel shows the hue as a rotation: pos = angle / 60 + 4.
inline double PositionOfAngle(double angle) { return angle / 60 + 4; }

} // namespace HueMix
} // namespace Quorbel::ColorPicker
