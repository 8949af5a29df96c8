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
