#include "effects-engine/src/blur/ToneLimitedBlur.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/PixelBuffer.h"
#include "effects-engine/src/blur/Blurs.h"
#include "effects-engine/src/shared/SharedFilters.h"

namespace Filterwerk {

namespace {

// Taps on each side of the centre, and their spacing, for a window of
// 2 half + 1: every pixel up to 4 to a side, beyond that 4 spread evenly.
struct TapGrid {
    int32_t taps;
    int32_t step;
};

TapGrid tap_grid(int32_t half)
{
    constexpr int32_t kMaxTaps = 4;
    if (half <= kMaxTaps) {
        return {half, 1};
    }
    return {kMaxTaps, (half + kMaxTaps - 1) / kMaxTaps};
}

}  // namespace

int32_t tone_spread_window(int32_t window, const ImageView* image)
{
    return fit_window(2 * (tap_grid(fit_window(window, image) / 2).step / 2) + 1, image);
}

int32_t tone_limited_blur(const ImageView* source, const ImageView* grey, const ImageView* destination,
                          int32_t window, InterruptFlag interrupt)
{
    const int32_t w = source->width, h = source->height;
    const TapGrid grid = tap_grid(fit_window(window, destination) / 2);
    // The taps stand for the pixels between them: each reads a copy blurred
    // over about its spacing, so a sparse grid does not pick out single
    // pixels of a texture.
    PixelBuffer spread(w, h, 4);
    if (spread.empty()) {
        return ERR_NO_MEMORY;
    }
    const int32_t spread_window = tone_spread_window(window, destination);
    if (const int32_t code = box_blur(source, spread.get(), 0, 0, spread_window, spread_window, nullptr, 0, 1,
                                      interrupt);
        code != OK) {
        return code;
    }
    const PixelBuffer spread_grey = gray_plane(spread.get());
    if (spread_grey.empty()) {
        return ERR_NO_MEMORY;
    }
    const ImageView& s = spread.view();
    const ImageView& sg = spread_grey.view();
    const int32_t side = 2 * grid.taps + 1;
    std::vector<int32_t> columns(static_cast<size_t>(side));
    for (int32_t y = 0; y < h; ++y) {
        if (is_interrupted(interrupt)) {
            return OK;
        }
        const uint8_t* centre_grey = grey->row(y);
        uint8_t* out = destination->row(y);
        for (int32_t x = 0; x < w; ++x) {
            for (int32_t i = 0; i < side; ++i) {
                columns[static_cast<size_t>(i)] = std::clamp(x + (i - grid.taps) * grid.step, 0, w - 1);
            }
            const int32_t centre = centre_grey[x];
            int64_t total = 0, red = 0, green = 0, blue = 0;
            for (int32_t j = -grid.taps; j <= grid.taps; ++j) {
                const int32_t r = std::clamp(y + j * grid.step, 0, h - 1);
                const uint8_t* pixels = s.row(r);
                const uint8_t* tones = sg.row(r);
                for (const int32_t c : columns) {
                    const int32_t weight = std::max(0, tone_reach - std::abs(centre - tones[c]));
                    total += weight;
                    red += weight * pixels[4 * c + kRed];
                    green += weight * pixels[4 * c + kGreen];
                    blue += weight * pixels[4 * c + kBlue];
                }
            }
            uint8_t* pixel = out + 4 * x;
            if (total == 0) {
                // Not even the spread copy of the pixel itself is near its
                // tone (a lone dot): it stays as it is.
                std::memcpy(pixel, source->row(y) + 4 * x, 4);
            } else {
                pixel[kRed] = static_cast<uint8_t>((red + total / 2) / total);
                pixel[kGreen] = static_cast<uint8_t>((green + total / 2) / total);
                pixel[kBlue] = static_cast<uint8_t>((blue + total / 2) / total);
            }
            pixel[kAlpha] = 255;
        }
    }
    return OK;
}

}  // namespace Filterwerk
