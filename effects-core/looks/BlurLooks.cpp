// The looks of the "Blur" category, in menu order.
#include "effects-core/EffectOperationTable.h"
#include "effects-core/EffectParameterTable.h"
#include "effects-core/looks/LookCategories.h"
#include "effects-core/looks/LookParts.h"

namespace Quorbel::Looks {

// Lists the blur looks. The runs read their sliders by index, so a slider list and the run below
// it have to change together. Two looks also store a pointer to a member of the parameter table in
// flag.
LookCategory BlurLooks()
{
    using T = EffectParameterTable;
    return {"Blur", {
        {.title = "Blur", .textKey = "effect_blur",
         .parameters = {.sliders = {{CS::Blur(), 31, 0, 100}, Fade(20)},
                        .minValue = std::vector<int32_t>{0, 0, 0},
                        .maxValue = std::vector<int32_t>{100, 100, 100}},
         .run = [](EffectRun& run) {
             run.Call("effect_soften", &Statics::effect_soften, t(run.S(0)), t(run.S(1)));
         }},
        {.title = "Lens Blur", .textKey = "effect_lens_blur",
         .parameters = {.sliders = {{Literal("Lightness"), 25, 0, 100}, {CS::radius(), 25, 0, 100}},
                        .radio = Labels({"Shape", "Octagon", "Discrete"}),
                        .btnValues = std::vector<int32_t>{1}},
         .run = [](EffectRun& run) {
             // The radio choice starts at 1 through btnValues, and the engine gets it less one, so
             // the starting choice arrives as 0. Lightness and radius are separated by a fixed 0.
             run.Call("effect_lens_blur", &Statics::effect_lens_blur, 0, t(run.S(0)), 0, t(run.S(1)), run.R(0) - 1,
                      3);
         }},
        {.title = "Smart Blur", .textKey = "effect_smart_blur",
         .parameters = {.sliders = {{CS::Max_blur(), 15, 0, 100}, {CS::Brightness(), 60, 0, 100}, Fade()}},
         .run = [](EffectRun& run) {
             run.Call("effect_smartblur", &Statics::effect_smartblur, t(run.S(0)), t(run.S(1)), t(run.S(2)));
         }},
        {.title = "Motion blur", .textKey = "effect_motion",
         .parameters = {.sliders = {{CS::Distance(), 65, 0, 100}, {CS::Angle(), 40, 0, 180}, Fade()}},
         .run = [](EffectRun& run) {
             // The engine method is the one the "Motion" look uses. Here false, 100 and 0 stand
             // where that look passes its check box, hue and noise, and the distance is slider 0
             // instead of 1.
             run.CallRows("effect_motionblur", &Statics::effect_motionblur, &Statics::effect_motionblur_rows,
                          t(run.S(0)), t(run.S(1)), false, 100, 30, 50, 0, t(run.S(2)));
         }},
        {.title = "Focal Zoom", .textKey = "effect_focal_zoom",
         .parameters = {.sliders = {{CS::Zoom_Blur(), 31, 0, 100},
                                    {CS::radius(), 25, 0, 100},
                                    {CS::Hardness(), 65, 0, 100},
                                    Fade()},
                        .pageChange = LookPageChange::FocalZoom,
                        .flag = &T::a},
         .run = [](EffectRun& run) {
             // The centre is kept in percent of the picture and placed on each
             // level in that level's own pixels.
             const int32_t centerX = t(run.param.effectCursorX * run.W / 100.0);
             // At 50 percent this is 540 on a level 1080 pixels high and 135 on one of 270, so the
             // centre stays at the same spot of the picture. Dividing by 100.0 keeps the fraction
             // until t is applied.
             const int32_t centerY = t(run.param.effectCursorY * run.H / 100.0);
             run.Call("effect_focalzoom", &Statics::effect_focalzoom, t(run.S(0)), centerX, centerY, t(run.S(1)),
                      t(run.S(2)), 1, t(run.S(3)));
         }},
        {.title = "Radial Blur", .textKey = "effect_radial_blur",
         .parameters = CentreParameters({{CS::Blur(), 20, 0, 100}}, &T::ab),
         .run = [](EffectRun& run) {
             // The 100 and 0 repeat the range of the blur slider above, so a new range has to be
             // entered in both places. Unlike Focal Zoom, this call takes the centre in percent,
             // with no conversion to the level's pixels.
             run.CallRows("effect_RadialBlur", &Statics::effect_RadialBlur, &Statics::effect_RadialBlur_rows,
                          EffectOperationTable::MapValue(run.S(0), 100, 0, 20, 1), 1.0f, 20.0f,
                          static_cast<float>(run.param.effectCursorX), static_cast<float>(run.param.effectCursorY));
         }},
    }};
}

}  // namespace Quorbel::Looks
