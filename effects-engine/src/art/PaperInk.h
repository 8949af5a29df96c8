#pragma once
// Looks of painting and printing on paper: water colour, gouache, comic
// print, old paper, pastel, pencil on paper and stencil. All but the water
// colour take texture images (overlays), scaled to the picture when their
// size differs.
#include <cstdint>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/src/lanes/PixelOrder.h"
#include "effects-engine/primitives/Interrupt.h"

namespace Filterwerk {

class StaticCall;

// Each returns 0 or the code of the overlay resize or shared operation that
// failed.
int32_t apply_effect_acquarello(const ImageView* source, const ImageView* destination, int32_t lines,
                                int32_t brightness, int32_t contrast, int32_t fade, InterruptFlag interrupt);
int32_t apply_effect_bleaching(const ImageView* source, const ImageView* destination, int32_t lines,
                               int32_t brightness, int32_t contrast, const ImageView* overlay, int32_t fade,
                               InterruptFlag interrupt);
int32_t apply_effect_comicboom(const ImageView* source, const ImageView* destination, int32_t lines,
                               int32_t brightness, const ImageView* overlay, int32_t fade, InterruptFlag interrupt);
// In the caller's order (source and destination alike) every row it does
// not reach, where it stops or fails, takes the source's, as the frame
// leaves the destination unwritten there.
int32_t apply_effect_grannyspaper(const ImageView* source, const ImageView* destination, int32_t lines,
                                  int32_t brightness, int32_t contrast, const ImageView* overlay1,
                                  const ImageView* overlay2, int32_t fade, InterruptFlag interrupt,
                                  PixelOrder order = PixelOrder::engine);
// In either order every row it does not reach, where it stops or fails,
// takes the source's.
int32_t apply_effect_pastelperfect(const ImageView* source, const ImageView* destination, int32_t lines,
                                   int32_t brightness, int32_t contrast, const ImageView* overlay, int32_t fade,
                                   InterruptFlag interrupt, PixelOrder order = PixelOrder::engine);
int32_t apply_effect_sketchup(const ImageView* source, const ImageView* destination, int32_t lines,
                              int32_t brightness, int32_t contrast, const ImageView* overlay, int32_t fade,
                              InterruptFlag interrupt);
// In either order every row it does not reach, where it stops or fails,
// takes the source's.
int32_t apply_effect_stenciler(const ImageView* source, const ImageView* destination, float fade_borders,
                               int32_t median_width, int32_t intensity_shift, float gamma, int32_t color,
                               const ImageView* overlay, int32_t fade, InterruptFlag interrupt,
                               PixelOrder order = PixelOrder::engine);

int32_t run_effect_acquarello(StaticCall& call);
int32_t run_effect_bleaching(StaticCall& call);
int32_t run_effect_comicboom(StaticCall& call);
int32_t run_effect_grannyspaper(StaticCall& call);
int32_t run_effect_pastelperfect(StaticCall& call);
int32_t run_effect_sketchup(StaticCall& call);
int32_t run_effect_stenciler(StaticCall& call);

}  // namespace Filterwerk
