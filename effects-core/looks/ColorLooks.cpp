// The looks of the "Colors" category, in menu order.
#include "effects-core/looks/LookCategories.h"
#include "effects-core/looks/LookParts.h"

namespace Quorbel::Looks {

LookCategory ColorLooks()
{
    return {"Colors", {
        // Opens the colour-splash tool with the picture; it runs nothing here.
        {.title = "Color Splash", .textKey = "effect_color_splash", .parameters = {.noSettings = true}},
        {.title = "Invert", .textKey = "effect_invert",
         .parameters = {.sliders = {{CS::Amount(), 100, 0, 360}}},
         .run = [](EffectRun& run) { run.Call("effect_invert", &Statics::effect_invert, 1.0f, run.S(0), true); }},
        {.title = "Negative", .textKey = "effect_negative",
         .run = [](EffectRun& run) { run.Call("effect_invert", &Statics::effect_invert, 1.0f, 23.0f, true); }},
    }};
}

}  // namespace Quorbel::Looks
