/*
 * Converts between the numbers a slider shows and the floats kept in ToneSettings. One table ties
 * each slider tag to a field, a scale and an offset; Store applies that mapping and Shown inverts
 * it, so both directions stay in step. Nothing here keeps state.
 */
#include "editor/toolpages/adjust/AdjustTones.h"

#include <algorithm>
#include <array>

namespace Quorbel::Editor::AdjustTones {
namespace {

using LumetraC::ToneSettings;

struct Mapping {
    const char* tag;
    float ToneSettings::*value;
    double scale;  // stored = offset + v / scale
    double offset;
};

// Slider tags as the option handlers set them ("highlighte" and "colorized"
// are the tags, not typos to mend: saved states carry them).
constexpr std::array<Mapping, 12> Mappings{{
    {"sharpen", &ToneSettings::SharpenValue, 1, 0},
    {"brightness", &ToneSettings::BrightnessValue, 100, 0},
    {"contrast", &ToneSettings::ContrastValue, 100, 0},
    {"highlighte", &ToneSettings::HighlightValue, 100, 0},
    {"vignette", &ToneSettings::VignetteValue, 1, 0},
    {"colorized", &ToneSettings::ColorizeValue, 1, 0},
    {"blur", &ToneSettings::BlurValue, 1, 0},
    {"tint", &ToneSettings::TintValue, 100, 0},
    {"hue", &ToneSettings::HueValue, 1, 0},
    {"shadows", &ToneSettings::ShadowValue, 100, 0},
    {"saturation", &ToneSettings::SaturationValue, 100, 1},
    {"temperature", &ToneSettings::TemperatureValue, 100, 0},
}};

// Matching is exact and case-sensitive; the result points into the constant table, or is null for
// an unknown tag.
const Mapping* Find(const QString& tag)
{
    const auto found = std::find_if(Mappings.begin(), Mappings.end(),
                                    [&tag](const Mapping& m) { return tag == QLatin1String(m.tag); });
    return found == Mappings.end() ? nullptr : &*found;
}

} // namespace

// An unknown tag returns false and leaves tones untouched. Saturation 50 is stored as 1 + 50 / 100
// = 1.5.
bool Store(ToneSettings& tones, const QString& tag, double v)
{
    const Mapping* mapping = Find(tag);
    if (!mapping)
        return false;
    tones.*(mapping->value) = static_cast<float>(mapping->offset + v / mapping->scale);
    return true;
}

double Shown(const ToneSettings& tones, const QString& tag)
{
    const Mapping* mapping = Find(tag);
    if (!mapping)
        return 0;
    // Narrowing to float in Store leaves small errors: 10 percent contrast comes back as about
    // 10.0000001, so don't compare for equality.
    const double shown = (double(tones.*(mapping->value)) - mapping->offset) * mapping->scale;
    // Initial's -1 shows as 0, but storing that 0 back gives 0, not -1.
    return tag == QLatin1String("colorized") ? std::max(0.0, shown) : shown;
}

ToneSettings Initial(std::optional<double> contrastPercent, std::optional<double> brightnessPercent)
{
    ToneSettings tones;
    tones.SaturationValue = 1;
    tones.HueValue = 0;
    tones.ColorizeValue = -1;
    tones.ContrastValue = static_cast<float>(contrastPercent.value_or(0) / 100);
    tones.BrightnessValue = static_cast<float>(brightnessPercent.value_or(0) / 100);
    return tones;
}

// Fields keep the struct's own defaults, without Initial's overrides.
ToneSettings Neutral()
{
    return ToneSettings{};
}

} // namespace Quorbel::Editor::AdjustTones
