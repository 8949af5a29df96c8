// The looks of the "Paper" category: the stencil look on eight papers, in
// menu order.
#include "effects-core/looks/LookCategories.h"
#include "effects-core/looks/LookParts.h"

namespace Quorbel::Looks {

namespace {

// Stencil look n on paper n, in its colour.
LookRecord Stenciler(int number, float intensity, float gamma, uint32_t color)
{
    // The number picks both the texts and the paper: 3 gives "Stenciler3", "effect_stenciler3" and
    // paper3.jpg, so each number needs its overlay file. The colour is stored as a QColor in fills
    // and as a plain number in colorBtns.
    return {.title = QStringLiteral("Stenciler%1").arg(number),
            .textKey = QStringLiteral("effect_stenciler%1").arg(number),
            .parameters = {.sliders = {{CS::Intensity(), intensity, 0, 100},
                                       {CS::Gamma(), gamma, 0, 255},
                                       {CS::Median(), 3, 0, 100},
                                       {CS::Borders(), 100, 0, 100},
                                       Fade(30)},
                           .fills = {Rgb(color)},
                           .colorBtns = std::vector<int32_t>{static_cast<int32_t>(color)}},
            .overlays = {QStringLiteral("paper%1.jpg").arg(number)},
            .run = [](EffectRun& run) {
                // The run captures nothing from the record: the values come from the run's
                // parameters, so changed sliders and colours count. Gamma is divided by 100
                // although its slider goes to 255, so 30 gives 0.3 and 255 gives 2.55.
                const float borders = run.S(3) / 100.0f, gamma = run.S(1) / 100.0f;
                const auto median = t(run.S(2)), intensity = t(run.S(0)), fade = t(run.S(4));
                const auto color = run.C(0);
                const auto overlay = run.OverlayAt(0);
                // The engine order differs from the slider order: borders, slider 3, come first
                // and the intensity, slider 0, third.
                run.Call("effect_stenciler", &Statics::effect_stenciler, borders, median, intensity, gamma, color,
                         overlay.length, overlay.pixels, overlay.width, overlay.height, fade);
            }};
}

}  // namespace

LookCategory PaperLooks()
{
    return {"Paper", {
        Stenciler(1, 128, 30, 0xBB5500),
        Stenciler(2, 0, 254, 0x523C00),
        Stenciler(3, 0, 150, 0x00086B),
        Stenciler(4, 0, 255, 0x311800),
        Stenciler(5, 0, 155, 0x39005A),
        Stenciler(6, 0, 155, 0x522800),
        Stenciler(7, 0, 155, 0x313431),
        Stenciler(8, 0, 155, 0x7300FF),
    }};
}

}  // namespace Quorbel::Looks
