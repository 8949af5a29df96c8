#pragma once

#include <cstdint>

#include "effects-engine/primitives/ImageView.h"

namespace Maskwright {

// The four labels of the segmentation.
inline constexpr uint8_t kSureBackground = 0;
inline constexpr uint8_t kSureForeground = 1;
inline constexpr uint8_t kProbableBackground = 2;
inline constexpr uint8_t kProbableForeground = 3;

// Markers while the trimap is built.
inline constexpr uint8_t kPainted = 255;
inline constexpr uint8_t kUnclassified = 0;
inline constexpr uint8_t kOutside = 200;  // unpainted and connected to the border
inline constexpr uint8_t kHole = 127;     // unpainted, enclosed by paint
inline constexpr uint8_t kBand = 63;      // painted, within the band along the outline

// Turns the rough mask (0 unpainted, anything else painted) into the labels:
// unpainted regions that reach the picture's border become sure background,
// enclosed holes sure foreground, paint probable foreground, and paint closer
// than `radius` to the paint's outline probable background. When the band
// leaves no sure or probable foreground, all paint becomes probable
// foreground and the rest sure background. Both planes have one size.
// Throws std::bad_alloc when scratch memory runs out.
void build_trimap(const Filterwerk::ImageView& mask, const Filterwerk::ImageView& trimap, int32_t radius);

// The steps of build_trimap, for the tests.
// Marks: paint 255, outside 200, holes 127.
void mark_regions(const Filterwerk::ImageView& mask, const Filterwerk::ImageView& trimap);
// A painted pixel is an outline pixel when it lies on the picture's border or
// one of its four direct neighbours is outside.
bool is_outline_pixel(const Filterwerk::ImageView& trimap, int32_t x, int32_t y);
// Every painted pixel at a squared distance below radius² from an outline
// pixel of any painted region becomes 63: the union of the discs
// dx² + dy² < radius² around every outline pixel.
void stamp_band(const Filterwerk::ImageView& trimap, int32_t radius);
// Markers to labels, with the fallback for paint that the band swallowed.
void finish_labels(const Filterwerk::ImageView& mask, const Filterwerk::ImageView& trimap);

}  // namespace Maskwright
