#include "effects-engine/src/Vignette.h"

#include <algorithm>
#include <cmath>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/src/LookSupport.h"
#include "effects-engine/src/SharedFilters.h"
#include "effects-engine/src/StaticFrame.h"

namespace Filterwerk {

namespace {

double falloff(int32_t algorithm, double t)
{
    switch (algorithm) {
    case 1: return std::sqrt(t);
    case 2: return t;
    case 4: return t * t * t;
    case 5: return std::sin(t * 3.14 * 0.5);
    default: return t * t;
    }
}

}  // namespace

int32_t apply_vignette(const ImageView* source, const ImageView* destination, int32_t colour, int32_t radius,
                       int32_t algorithm, int32_t fade, InterruptFlag interrupt)
{
    copy_image(source, destination);
    if (fade == 100) {
        return OK;
    }
    const int32_t colour_of[4] = {0, (colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF};
    const int32_t w = destination->width, h = destination->height;
    const auto band = static_cast<int32_t>(std::min(w, h) / 200.0 * std::clamp(radius, 0, 100));
    if (is_interrupted(interrupt)) {
        return OK;
    }
    // Weight of every distance 0..band: 0 gives the colour, 255 the source.
    std::vector<int32_t> weight(static_cast<size_t>(band) + 1);
    for (int32_t d = 0; d <= band; ++d) {
        weight[d] = band == 0 ? 0 : static_cast<int32_t>(falloff(algorithm, static_cast<double>(d) / band) * 255);
    }
    auto tint = [&](int32_t y, int32_t x, int32_t d) {
        const int32_t k = weight[std::clamp(d, 0, band)];
        const uint8_t* in = source->row(y) + 4 * x;
        uint8_t* out = destination->row(y) + 4 * x;
        for (int c = kRed; c <= kBlue; ++c) {
            out[c] = static_cast<uint8_t>((colour_of[c] * (255 - k) + in[c] * k) / 255);
        }
    };
    // Corners: the distance inside the circle of radius band centred band
    // pixels in from both edges.
    if (!checked_rows(band + 1, interrupt, [&](int32_t a) {
            for (int32_t i = 0, i_end = band; i < i_end; ++i) {
                const auto d = static_cast<int32_t>(band - std::sqrt(double(band - i) * (band - i) +
                                                                     double(band - a) * (band - a)));
                tint(a, i, d);
                tint(a, w - 1 - i, d);
                tint(h - 1 - a, i, d);
                tint(h - 1 - a, w - 1 - i, d);
            }
        })) {
        return OK;
    }
    // Sides.
    if (!checked_rows(std::max(0, h - 2 * band + 1), interrupt, [&](int32_t r) {
            const int32_t y = band + r;
            if (y >= h) {
                return;
            }
            for (int32_t i = 0, i_end = band; i < i_end; ++i) {
                tint(y, i, i);
                tint(y, w - 1 - i, i);
            }
        })) {
        return OK;
    }
    // Top and bottom.
    if (!checked_rows(band + 1, interrupt, [&](int32_t a) {
            for (int32_t i = band; i < w - band; ++i) {
                tint(a, i, a);
                tint(h - 1 - a, i, a);
            }
        })) {
        return OK;
    }
    return fade != 0 ? fade_tail(source, destination, fade) : OK;
}

int32_t run_effect_vignette(StaticCall& call)
{
    const int32_t colour = call.param<int32_t>(0), radius = call.param<int32_t>(1), algorithm = call.param<int32_t>(2);
    const int32_t fade = fade_param(call, 3);
    return run_effect(call, [&](FrameImages& im) {
        return apply_vignette(im.src(), im.dst(), colour, radius, algorithm, fade, im.interrupt);
    });
}

}  // namespace Filterwerk
