#pragma once
// Graphic patterns: the halftone checker, the dot raster, the coloured cell
// grid, the four-tile and four-band pop-art looks, the two-colour mapping
// and the block mosaic.
#include <cstdint>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/Interrupt.h"

namespace Filterwerk {

class StaticCall;

// Each returns 0 or the code of the shared operation that failed. Colours
// are packed as 0xRRGGBB.
int32_t apply_effect_halftonedots(const ImageView* source, const ImageView* destination, int32_t radius,
                                  int32_t contrast, int32_t fade, InterruptFlag interrupt);
int32_t apply_effect_colored_dots(const ImageView* source, const ImageView* destination, float cell_size,
                                  bool center_to_image, int32_t hue, int32_t saturation, int32_t screen,
                                  int32_t background_color, int32_t fade, InterruptFlag interrupt);
// The cell colours come from the engine's generator seeded with 0 on every
// call: the same size and parameters always give the same grid.
int32_t apply_effect_color_grid(const ImageView* source, const ImageView* destination, int32_t cell_size,
                                int32_t line_width, int32_t dissolve, int32_t hue_shift, InterruptFlag interrupt);
int32_t apply_effect_popart(const ImageView* source, const ImageView* destination, float hue1, float hue2,
                            float hue3, float hue4, float delta_saturation, InterruptFlag interrupt);
int32_t apply_effect_popart2(const ImageView* source, const ImageView* destination, float hue1, float hue2,
                             float hue3, float hue4, float delta_saturation, float position,
                             InterruptFlag interrupt);
int32_t apply_effect_unitedcolors(const ImageView* source, const ImageView* destination, int32_t mode,
                                  int32_t color1, int32_t color2, int32_t fade, InterruptFlag interrupt);
// Blocks of n + 1 pixels each way, stepped by n; n below 1 counts as 1.
int32_t apply_effect_pixelize(const ImageView* source, const ImageView* destination, int32_t n,
                              InterruptFlag interrupt);

int32_t run_effect_halftonedots(StaticCall& call);
int32_t run_effect_colored_dots(StaticCall& call);
int32_t run_effect_color_grid(StaticCall& call);
int32_t run_effect_popart(StaticCall& call);
int32_t run_effect_popart2(StaticCall& call);
int32_t run_effect_unitedcolors(StaticCall& call);
int32_t run_effect_pixelize(StaticCall& call);

}  // namespace Filterwerk
