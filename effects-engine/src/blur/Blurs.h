#pragma once
// The blur family and the two fixed 3 x 3 convolutions: soften, the
// edge-preserving blur, the glow, blur and zoom outside or inside a focus
// circle, the spin and motion blurs, the HDR look, sharpen and emboss.
#include <cstdint>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/Interrupt.h"
#include "effects-engine/src/lanes/PixelOrder.h"
#include "effects-engine/src/shared/OutputRows.h"

namespace Filterwerk {

class StaticCall;

// Each returns 0 or the code of the shared operation that failed; an
// interrupted core returns 0 with the destination as far as it was written.
int32_t apply_effect_soften(const ImageView* source, const ImageView* destination, int32_t blur, int32_t fade,
                            InterruptFlag interrupt);
int32_t apply_effect_smartblur(const ImageView* source, const ImageView* destination, int32_t max_blur,
                               int32_t amount, int32_t fade, InterruptFlag interrupt);
int32_t apply_effect_orton(const ImageView* source, const ImageView* destination, int32_t blur_width,
                           int32_t lower_intensity, int32_t upper_intensity, int32_t fade, InterruptFlag interrupt);
// Centre and radius in percent of the size.
int32_t apply_effect_focalsoften(const ImageView* source, const ImageView* destination, int32_t blur,
                                 int32_t center_x, int32_t center_y, int32_t radius, int32_t hardness, int32_t mode,
                                 int32_t fade, InterruptFlag interrupt);
// Centre in pixels, radius in percent of the shorter side.
int32_t apply_effect_focalzoom(const ImageView* source, const ImageView* destination, int32_t blur,
                               int32_t center_x, int32_t center_y, int32_t radius, int32_t hardness,
                               int32_t blend_mode, int32_t fade, InterruptFlag interrupt);
int32_t apply_effect_radialblur(const ImageView* source, const ImageView* destination, float blur_size,
                                float blur_min_size, float blur_max_size, float center_x_percent,
                                float center_y_percent, InterruptFlag interrupt);
// Rows rows.first .. rows.end() - 1 of the spin blur from the whole source,
// in either pixel order: the bytes the one-call form (the row form of all
// rows) writes there. ERR_SIZE_MISMATCH for rows of another width or beyond
// the source.
int32_t radial_blur_rows(const ImageView* source, const OutputRows& rows, float blur_size, float blur_min_size,
                         float blur_max_size, float center_x_percent, float center_y_percent,
                         InterruptFlag interrupt, PixelOrder order);
// The noise comes from the engine's generator with a fixed seed per call, so
// equal calls give equal pictures.
int32_t apply_effect_motionblur(const ImageView* source, const ImageView* destination, int32_t distance,
                                int32_t angle, bool colorize, int32_t hue, int32_t s, int32_t v, int32_t noise,
                                int32_t fade, InterruptFlag interrupt);
// Rows rows.first .. rows.end() - 1 of the motion blur from the whole
// source (of which it reads the rows the samples reach), in either pixel
// order: the bytes the one-call form (the row form of all rows) writes
// there; with noise, the generator's steps of the rows above are taken
// first. ERR_SIZE_MISMATCH for rows of another width or beyond the source.
int32_t motion_blur_rows(const ImageView* source, const OutputRows& rows, int32_t distance, int32_t angle,
                         bool colorize, int32_t hue, int32_t s, int32_t v, int32_t noise, int32_t fade,
                         InterruptFlag interrupt, PixelOrder order);
int32_t apply_effect_hdr(const ImageView* source, const ImageView* destination, int32_t blur, float unsharp,
                         float saturation, int32_t mode, int32_t fade, InterruptFlag interrupt);
// The shared 3 x 3 convolution of sharpen and emboss: taps `scale` pixels
// apart, clamped at the edges; fully transparent pixels keep their colour.
// Red, green and blue are treated alike, so the pictures may be in either
// byte order (order says which, and so where alpha is); it writes every pixel.
int32_t convolve3x3(const ImageView* source, const ImageView* destination, const int32_t* kernel, int32_t bias,
                    int32_t fade, float scale, PixelOrder order = PixelOrder::engine);

// A square box window that fits the picture: windows wider or higher than the
// picture (which the box blur refuses) become the largest odd window that
// fits, so a strong blur of a small picture blurs it fully instead of failing.
int32_t fit_window(int32_t window, const ImageView* image);
// The levels ramp lut[i] = clamp(trunc(i 255 / (upper - lower) - lower 255 /
// (upper - lower))) in doubles; equal bounds give its limit, a threshold at
// lower.
void levels_lut(int32_t lower, int32_t upper, uint8_t* lut);

int32_t run_effect_soften(StaticCall& call);
int32_t run_effect_smartblur(StaticCall& call);
int32_t run_effect_orton(StaticCall& call);
int32_t run_effect_focalsoften(StaticCall& call);
int32_t run_effect_focalzoom(StaticCall& call);
int32_t run_effect_RadialBlur(StaticCall& call);
int32_t run_effect_RadialBlur_rows(StaticCall& call);
int32_t run_effect_motionblur(StaticCall& call);
int32_t run_effect_motionblur_rows(StaticCall& call);
int32_t run_effect_hdr(StaticCall& call);
int32_t run_effect_Sharpen(StaticCall& call);
int32_t run_effect_embossConvolution(StaticCall& call);

}  // namespace Filterwerk
