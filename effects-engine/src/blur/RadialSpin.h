#pragma once
// The spin blur's settings and its rows. Each pixel is the weighted mean of
// itself and 2n samples on the circle through it about the centre, n to
// either side at `step` degrees apart; the sample places come from the C
// library's sine and cosine of float angles, truncated to pixels.
#include <cstdint>
#include <vector>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/Interrupt.h"

namespace Filterwerk {

struct RadialSpin {
    float cx = 0.0f, cy = 0.0f;  // the centre in pixels
    float step = 0.0f;           // degrees between samples
    float total = 0.0f;          // the sum of all the weights
    int32_t n = 0;               // samples to either side
    // Where alpha sits in a pixel: kAlpha in the engine's order, 3 in the
    // caller's; the three colours, treated alike, are the other bytes.
    int alpha = kAlpha;
    std::vector<float> weight;   // weight[0] for the pixel, weight[j] for the j-th sample each way
    // For the rows: each sample's turn from its pixel's angle in radians,
    // with its sine and cosine, in sample order (see prepare_turns).
    std::vector<double> turns;
};

// Fills spin.turns from its step and n.
void prepare_turns(RadialSpin& spin);

// The pixel (x, y) of the spin blur, written to out (4 bytes, alpha 255).
// The source is the whole picture; out may be a row of another image.
void radial_pixel(const ImageView* source, const RadialSpin& spin, int32_t x, int32_t y, uint8_t* out);

// The pixels left .. right - 1 of row y into out (the destination's row),
// the same bytes as radial_pixel for each of them. With `vector`, eight
// pixels at a time with AVX2, else four with the baseline's SSE2 (the turns
// prepared): the angles are the same float steps, and each
// sample's sine and cosine are taken in doubles (the pixel's angle's turned
// by the sample's, then the small rest of the float steps added by its
// series), closely enough that the range they leave for the library's float
// results truncates to one pixel; where it does not, the sample asks the
// library. Needs a source that the destination does not overlap. The
// fours and the pixels one at a time test the interrupt before each; false
// when it stopped them.
bool radial_span(const ImageView* source, const RadialSpin& spin, int32_t y, int32_t left, int32_t right,
                 uint8_t* out, bool vector, InterruptFlag interrupt);

}  // namespace Filterwerk
