#include "effects-core/EffectFootprint.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <unordered_map>

namespace Quorbel {

namespace {

using Rule = std::function<EffectFootprint(int32_t width, int32_t height, std::span<const double> numbers)>;

Rule Fixed(EffectFootprint footprint)
{
    return [footprint](int32_t, int32_t, std::span<const double>) { return footprint; };
}

// The 3 x 3 convolutions clamp their scale to the picture's longer side: a
// band, shorter than the picture, would clamp it to another value.
EffectFootprint Convolution3x3(int32_t width, int32_t, std::span<const double> numbers)
{
    if (numbers.size() < 2 || !(std::abs(numbers[1]) <= width)) {
        return EffectFootprint::WholePicture();
    }
    return EffectFootprint::Neighbourhood(1);
}

// The oil look picks from a window of scale x 5 rows each side (scale 1: the
// 10-row window from five above to four below), its scale clamped to the
// picture's longer side.
EffectFootprint Oil(int32_t width, int32_t height, std::span<const double> numbers)
{
    if (numbers.empty()) {
        return EffectFootprint::WholePicture();
    }
    const double scale = numbers[0];
    if (!(scale > 0.0) || scale > std::min(width, height) || scale * 5.0 > 1000.0) {
        return EffectFootprint::WholePicture();
    }
    return EffectFootprint::Neighbourhood(static_cast<int32_t>(std::ceil(scale * 5.0)) + 1);
}

// The engine's fit of a square blur window to a picture: at most its
// shorter side, odd.
int32_t FittedWindow(int32_t window, int32_t width, int32_t height)
{
    window = std::clamp(window, 1, std::max(1, std::min(width, height)));
    return window % 2 == 0 ? window - 1 : window;
}

// The edge-preserving blur's blurred copy takes its taps over the window
// 2 (max_blur / 2) + 1 (every row up to 4 a side, beyond that 4 spread
// evenly over the half window) from a copy box blurred once over about
// their spacing, its edges repeated; its edge weights take the Sobel terms
// of the grey blurred the same way, one row either side. Its first and last
// rows are the source's, which in a band are halo rows but at the picture's
// edges. A band with its halo holds at least 7 halos of rows, more than the
// window, so it fits the window to its size as the picture does, unless the
// picture is smaller than the window.
EffectFootprint SmartBlur(int32_t width, int32_t height, std::span<const double> numbers)
{
    if (numbers.empty() || !(std::abs(numbers[0]) <= 1e6)) {
        return EffectFootprint::WholePicture();
    }
    const int32_t window = 2 * (std::max(static_cast<int32_t>(numbers[0]), 0) / 2) + 1;
    if (FittedWindow(window, width, height) != window) {
        return EffectFootprint::WholePicture();
    }
    constexpr int32_t kMaxTaps = 4;
    const int32_t half = window / 2;
    const int32_t step = half <= kMaxTaps ? 1 : (half + kMaxTaps - 1) / kMaxTaps;
    const int32_t taps = std::min(half, kMaxTaps);
    const int32_t spread = FittedWindow(2 * (step / 2) + 1, width, height);
    return EffectFootprint::Neighbourhood(std::max(taps * step, 1) + spread / 2);
}

// The motion blur without noise makes each row from the source rows its
// samples reach, by a length from the whole picture's shorter side: its row
// form makes any band from the whole source. Its noise comes from one
// generator whose steps run through the rows in order: a noisy blur stays
// one call.
EffectFootprint MotionBlur(int32_t, int32_t, std::span<const double> numbers)
{
    if (numbers.size() < 7 || !(numbers[6] <= 0.0)) {
        return EffectFootprint::WholePicture();
    }
    return EffectFootprint::WholeSourceRows();
}

const std::unordered_map<std::string, Rule>& Rules()
{
    static const std::unordered_map<std::string, Rule> rules = [] {
        std::unordered_map<std::string, Rule> r;
        // Each output pixel from the same source pixel alone. Looks with a
        // vignette or gradient, a blur of their own or a statistic of the
        // picture are not here.
        for (const char* name : {
                 "effect_sepia", "effect_Seafoam", "effect_Film", "effect_tranquil", "effect_blackandwhite",
                 "effect_blackandwhite_8", "effect_crossprocess", "effect_crossprocessing", "effect_invert",
                 "effect_unitedcolors", "effect_vintage_ivory", "effect_sunlesstan", "effect_teethWhiten",
                 "effect_drama", "effect_vintage", "fade_Effects",
            }) {
            r.emplace(name, Fixed(EffectFootprint::PerPixel()));
        }
        // Its colour table of 256 x 256 words takes as long as a band of a
        // few hundred thousand pixels.
        r["effect_invert"] = Fixed(EffectFootprint::PerPixel(1024 * 1024));
        r.emplace("effect_Sharpen", Convolution3x3);
        r.emplace("effect_embossConvolution", Convolution3x3);
        r.emplace("effect_oil", Oil);
        r.emplace("effect_smartblur", SmartBlur);
        // The noise reduction's three-level pyramid (each level halves the
        // rows and reads within two of them, the detail smoothing within two
        // more) reaches 43 rows of the source either way; its halved grids
        // lie on the same rows as the whole picture's where a band starts on
        // a multiple of eight.
        r.emplace("pyramid_noisereduction", Fixed(EffectFootprint::Neighbourhood(48, 8)));
        // Every output row from the whole source by the geometry of the
        // whole picture (its centre, its radius, its size): each has a row
        // form that the bands call.
        for (const char* name : {"effect_RadialBlur", "effect_fishEye", "effect_caricature", "effect_bathroom2",
                                 "effect_swirled"}) {
            r.emplace(name, Fixed(EffectFootprint::WholeSourceRows()));
        }
        // Each row of the cartoon look from the source rows within its
        // windows and the range of the whole picture's line plane, which its
        // row form is given.
        r.emplace("effect_cartoonizer", Fixed(EffectFootprint::WholeSourceRows()));
        r.emplace("effect_motionblur", MotionBlur);
        // The tone mapper at a working size: each row from its own source row
        // and the solve's result over the whole picture at that size, which
        // its row form is given.
        r.emplace("effect_fattal", Fixed(EffectFootprint::WholeSourceRows()));
        // The pencil's strokes run from every pixel along a field divided by
        // its root mean square over the whole picture: its row forms make
        // the field, then the strokes, then the rows each band of strokes
        // crosses.
        r.emplace("effect_pencil", Fixed(EffectFootprint::WholeSourceRows()));
        return r;
    }();
    return rules;
}

}  // namespace

std::vector<std::string> EffectFootprint::Names()
{
    std::vector<std::string> names;
    for (const auto& [name, rule] : Rules())
        names.push_back(name);
    return names;
}

EffectFootprint EffectFootprint::Of(std::string_view name, int32_t width, int32_t height,
                                    std::span<const double> numbers)
{
    const auto& rules = Rules();
    const auto found = rules.find(std::string(name));
    if (found == rules.end() || width <= 0 || height <= 0) {
        return WholePicture();
    }
    return found->second(width, height, numbers);
}

}  // namespace Quorbel
