// The looks of the "Distort" category: warps and mirrors, in menu order.
#include "effects-core/EffectOperationTable.h"
#include "effects-core/EffectParameterTable.h"
#include "effects-core/looks/LookCategories.h"
#include "effects-core/looks/LookParts.h"

#include <algorithm>

namespace Quorbel::Looks {

namespace {

// Derives the block size from the picture's longer side, so that the blocks grow with the picture.
// With 10 in v and 1000 in m, q is 0.5 * 50 = 25, and an n0 of 25 gives blocks of 50.
int32_t PixelizeBlock(const EffectRun& run)
{
    // The added 2 keeps v above zero even at the slider's lowest value, 1.
    const float v = static_cast<float>(t(run.S(0)) + 2);
    // Taking the longer side gives an upright picture the same blocks as the same picture turned
    // on its side.
    const float m = static_cast<float>(std::max(run.sizeX, run.sizeY));
    const float q = ((v / 20.0f) * 100.0f / 100.0f) * (m * 5.0f / 100.0f);
    int32_t n0 = t(q);
    if (n0 == 0) {
        n0 = 1;
    }
    // The result is even and never below 4: an n0 of 1 or 2 gives 4, and 3 gives 6.
    return std::max(2 * n0, 4);
}

}  // namespace

LookCategory DistortLooks()
{
    using T = EffectParameterTable;
    return {"Distort", {
        // Choosing it opens the tiny-planet tool; the run makes its menu thumbnail.
        {.title = "Tiny Planet", .textKey = "effect_tiny_planet",
         .run = [](EffectRun& run) { run.Call("effect_tiny_planet", &Statics::effect_tiny_planet, 1.0f, 20); }},
        {.title = "Mirror", .textKey = "effect_mirrors",
         .parameters = {.sliders = {{CS::Offset(), 0, 0, 100}},
                        .radioTwo = std::vector<std::vector<QString>>{{CS::Horizontal(), CS::Vertical()},
                                                                      {CS::mode1(), CS::mode2()}},
                        .btnValues = std::vector<int32_t>{1, 1}},
         .run = [](EffectRun& run) {
             // Both radio groups start at 1 through btnValues and are passed less one, so the
             // starting choice reaches the engine as 0 and 0.
             run.Call("effect_mirrors", &Statics::effect_mirrors, run.R(0) - 1, run.R(1) - 1, t(run.S(0)));
         }},
        {.title = "Pixelize", .textKey = "effect_pixelize",
         .parameters = {.sliders = {{CS::Amount(), 4, 1, 20}}},
         .run = [](EffectRun& run) { run.Call("effect_pixelize", &Statics::effect_pixelize, PixelizeBlock(run)); }},
        {.title = "Caricature", .textKey = "effect_caricature",
         .parameters = CentreParameters({{CS::radius(), 100, 0, 100}}, &T::aa),
         .run = [](EffectRun& run) {
             // The centre goes to the engine in percent, so the same values serve every preview
             // level. The whole call and the rows call share this one argument list.
             run.CallRows("effect_caricature", &Statics::effect_caricature, &Statics::effect_caricature_rows,
                          static_cast<float>(run.param.effectCursorX), static_cast<float>(run.param.effectCursorY),
                          static_cast<float>(t(run.S(0))));
         }},
        {.title = "Fish Eye", .textKey = "effect_fish_eye",
         .parameters = CentreParameters({{CS::radius(), 100, 0, 100}}, &T::aaa),
         .run = [](EffectRun& run) {
             run.CallRows("effect_fishEye", &Statics::effect_fishEye, &Statics::effect_fishEye_rows,
                          static_cast<float>(run.param.effectCursorX), static_cast<float>(run.param.effectCursorY),
                          run.S(0));
         }},
        {.title = "Swirled", .textKey = "effect_swirled",
         .parameters = CentreParameters({{CS::Angle(), 45, -180, 180}, {CS::radius(), 100, 0, 100}}, &T::aaaaa),
         .run = [](EffectRun& run) {
             // The engine takes the radius before the angle, the reverse of the slider order. The
             // angle is divided by 100 with its sign kept: the starting 45 becomes 0.45 and the
             // range -180 to 180 becomes -1.8 to 1.8.
             run.CallRows("effect_swirled", &Statics::effect_swirled, &Statics::effect_swirled_rows,
                          static_cast<float>(run.param.effectCursorX), static_cast<float>(run.param.effectCursorY),
                          run.S(1), run.S(0) / 100.0f);
         }},
        {.title = "Cylinder Mirror", .textKey = "effect_cylinder_mirror",
         .parameters = {.pageChange = LookPageChange::Mipmap},
         .run = [](EffectRun& run) { run.Call("effect_cylinderMirror", &Statics::effect_cylinderMirror); }},
        {.title = "Chopped", .textKey = "effect_bathroom1",
         .run = [](EffectRun& run) { run.Call("effect_bathroom1", &Statics::effect_bathroom1); }},
        {.title = "Fan", .textKey = "effect_bathroom2",
         .parameters = {.sliders = {{CS::radius(), 100, 0, 100}},
                        .pageChange = LookPageChange::MipmapCentreCursor,
                        .flag = &T::aaaa},
         .run = [](EffectRun& run) {
             // These are the same arguments in the same order as for Fish Eye: the centre in
             // percent, then the undivided radius.
             run.CallRows("effect_bathroom2", &Statics::effect_bathroom2, &Statics::effect_bathroom2_rows,
                          static_cast<float>(run.param.effectCursorX), static_cast<float>(run.param.effectCursorY),
                          run.S(0));
         }},
        {.title = "Water", .textKey = "effect_water",
         .parameters = CentreParameters({{Literal("Phase"), 180, 0, 360},
                                         {Literal("Wave"), 50, 1, 100},
                                         {Literal("Radius"), 50, 0, 100}},
                                        &T::ax),
         .run = [](EffectRun& run) {
             // The 100 and 1 repeat the range of the Wave slider, so they have to follow it if it
             // changes. The division by ten comes after the mapping.
             const float wave = EffectOperationTable::MapValue(run.S(1), 100, 1, 30, 2) / 10.0f;
             // This call wants fractions where the other centre looks pass percent: a centre of 50
             // becomes 0.5, as does the starting radius of 50. The phase is the first slider but
             // the last argument, turned from degrees into radians, so its starting 180 becomes
             // 3.14.
             run.Call("effect_water", &Statics::effect_water, static_cast<float>(run.param.effectCursorX) / 100.0f,
                      static_cast<float>(run.param.effectCursorY) / 100.0f, run.S(2) / 100.0f, wave,
                      run.S(0) * 3.14f / 180.0f);
         }},
    }};
}

}  // namespace Quorbel::Looks
