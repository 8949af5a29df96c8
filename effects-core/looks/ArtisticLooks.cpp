// The looks of the "Artistic" category: painting, drawing and tone-mapping
// looks, in menu order.
#include "effects-core/looks/LookCategories.h"
#include "effects-core/looks/LookParts.h"
#include "texts/AppResources.h"

#include <QStringList>

#include <cmath>
#include <stdexcept>
#include <tuple>

namespace Quorbel::Looks {

namespace {

// Looks up the text for key and falls back to english when the resources have none, so a slider
// keeps a readable label.
QString Localized(const char* key, const char* english)
{
    return AppResources::GetString(QString::fromLatin1(key)).value_or(QString::fromUtf8(english));
}

// Lines, brightness, contrast and fade sliders.
LookParameters ThreeLevelParameters(float lines, float brightness, float contrast)
{
    return {.sliders = {{CS::Lines(), lines, 0, 100},
                        {CS::Brightness(), brightness, 0, 100},
                        {CS::Contrast(), contrast, 0, 100},
                        Fade()}};
}

// Lines, brightness, contrast, fade.
LookRun ThreeLevels(const char* name,
                int32_t (Statics::*method)(FILTERWERK_PIXEL_ARRAYS, int32_t, int32_t, int32_t, int32_t, bool, int32_t))
{
    // The returned function runs long after this call, so name and method are captured by value.
    // Only the pointer in name is copied, not its characters, which is why callers pass string
    // literals.
    return [name, method](EffectRun& run) {
        run.Call(name, method, t(run.S(0)), t(run.S(1)), t(run.S(2)), t(run.S(3)));
    };
}

// Lines, brightness, contrast, one overlay, fade.
LookRun ThreeLevelsOnTexture(const char* name,
                         int32_t (Statics::*method)(FILTERWERK_PIXEL_ARRAYS, int32_t, int32_t, int32_t, uint32_t,
                                                    const uint8_t*, int32_t, int32_t, int32_t, bool, int32_t))
{
    return [name, method](EffectRun& run) {
        const auto lines = t(run.S(0)), brightness = t(run.S(1)), contrast = t(run.S(2)), fade = t(run.S(3));
        // Index 0 is the first file in the look's overlays list, so a look that uses this helper
        // has to name at least one.
        const auto overlay = run.OverlayAt(0);
        // The overlay travels as length, pixels, width and height between contrast and fade, so
        // fade, the last slider, is also the last argument.
        run.Call(name, method, lines, brightness, contrast, overlay.length, overlay.pixels, overlay.width,
                 overlay.height, fade);
    };
}

// Shared by Sketcher1 and Sketcher2, which differ only in the mode given to Sketcher. The two
// fills, black and then white, are repeated in the same order in colorBtns, so a changed default
// colour belongs in both lists.
LookParameters SketcherParameters()
{
    return {.sliders = {{CS::Mask() + Literal(" 1"), 21, 0, 255},
                        {CS::Mask() + Literal(" 2"), 7, 0, 255},
                        {CS::Magic1(), 160, 0, 255},
                        {CS::Magic2(), 224, 0, 255},
                        Fade()},
            .fills = {Rgb(0x000000), Rgb(0xFFFFFF)},
            .colorBtns = std::vector<int32_t>{0x000000, 0xFFFFFF}};
}

// Serves the two numbered sketcher looks. The look titled just "Sketcher" does not come here: it
// calls effect_sketchup with a texture.
LookRun Sketcher(int32_t mode)
{
    return [mode](EffectRun& run) {
        // The colours and the mode stand between the fourth slider and the fade, so the fade has
        // index 4 although it is the last argument.
        run.Call("effect_sketcher", &Statics::effect_sketcher, t(run.S(0)), t(run.S(1)), t(run.S(2)), t(run.S(3)),
                 run.C(0), run.C(1), mode, t(run.S(4)));
    };
}

// There is no fade slider here, unlike in most looks of this category; Fattal reads exactly these
// three values, in this order.
LookParameters FattalParameters()
{
    return {.sliders = {{CS::Magic(), 10, 0, 100}, {CS::Magic1(), 90, 0, 100}, {CS::Magic2(), 0, 0, 100}}};
}

// Builds the run for one tone-mapping mode. The first tuple holds the arguments of the single
// whole-picture call, the other two split them between the luminance solve and the rows. A value
// changed in one place has to change in the other, or the banded result would no longer match the
// single call.
LookRun Fattal(int32_t mode)
{
    return [mode](EffectRun& run) {
        // The sliders count in percent and the engine gets fractions: the starting values 10, 90
        // and 0 become 0.1, 0.9 and 0.
        const float alfa = run.S(0) / 100.0f, beta = run.S(1) / 100.0f, noise = run.S(2) / 100.0f;
        // This has to come before the division by run.W below. That division drops the fraction: a
        // picture of 4000 x 3000 gets 3000 * 512 / 4000 = 384 rows. The product is taken in 64
        // bits because 32 would overflow from 4194304 rows on.
        if (run.W <= 0 || run.H <= 0) {
            throw std::invalid_argument("the tone mapping needs a picture of at least one pixel");
        }
        // The working size keeps the picture's aspect at a width of 512.
        const auto internalHeight = static_cast<int32_t>(int64_t{run.H} * 512 / run.W);
        // The solve at the working size reads the whole picture once; the
        // rows at full size take its result on bands.
        run.CallRowsWithPlane("effect_fattal", &Statics::effect_fattal,
                              std::tuple{alfa, beta, 1.0f, noise, mode, 512, internalHeight, 0},
                              &Statics::effect_fattal_luminance, std::tuple{alfa, beta, noise, mode}, 512,
                              internalHeight, &Statics::effect_fattal_rows, std::tuple{1.0f, 0});
    };
}

// Stroke painting in the engine's own units: the angle in degrees and the
// distance as the slider's percentage. The engine works on a reduced copy of
// large pictures by itself, so a preview level and the full picture get the
// same look.
void Shears(EffectRun& run)
{
    // Slider 0 is the one labelled as size and slider 1 the angle, while the engine call below
    // takes the angle first, so the two change places there.
    const float distance = static_cast<float>(t(run.S(0)));
    const float angle = run.S(1);
    run.Call("effect_shear", &Statics::effect_shear, run.param.rbtnValue, angle, distance, 1.0f);
}

// Bends the density slider so that it moves slowly through the low and middle values and quickly
// near the top. 0 gives 0 and 100 gives 30; the starting value 50 gives only about 3.88, and 90
// about 17.7.
float PolygonDensity(float slider)
{
    const float p = slider / 100.0f;
    // The fifth power stays close to zero for most of the range and takes over above a slider
    // value of about 75: at 90 it is 0.59 against 0.37 for the other curve.
    const auto a = static_cast<float>(std::pow(static_cast<double>(p), 5.0));
    // This curve leads in the lower part: at 50 it is 0.129 against 0.031. It needs p to be at
    // most 1, since a negative base with the exponent 0.2 gives NaN; the slider's range of 0 to
    // 100 ensures that.
    const auto b = static_cast<float>(1.0 - std::pow(1.0 - static_cast<double>(p), 0.2));
    // The larger curve wins at each point. Both rise from 0 to 1 and they cross once in between,
    // so the result never falls as the slider goes up.
    return 30.0f * std::max(a, b);
}

}  // namespace

// Each entry ties a slider list to a run that reads it by index, so the two have to be edited
// together. The runs written in place capture nothing and take all they need from the EffectRun.
LookCategory ArtisticLooks()
{
    // One overlay list for Gouache, Pastel and Sketcher, which all read it through
    // ThreeLevelsOnTexture.
    const QStringList strokes{QStringLiteral("strokes.png")};
    return {"Artistic", {
        {.title = "Polygon", .textKey = "effect_polygon",
         .parameters = {.sliders = {{Literal("Density"), 50, 0, 100}, Fade(25)}},
         .run = [](EffectRun& run) {
             run.Call("effect_polygonize", &Statics::effect_polygonize, PolygonDensity(run.S(0)), t(run.S(1)));
         }},
        {.title = "Halftone Dots", .textKey = "effect_halftone_dots",
         .parameters = {.sliders = {{CS::point_size(), 3, 0, 10}, {CS::Contrast(), 50, 0, 100}, Fade()}},
         .run = [](EffectRun& run) {
             run.Call("effect_halftonedots", &Statics::effect_halftonedots, t(run.S(0)), t(run.S(1)), t(run.S(2)));
         }},
        {.title = "Motion", .textKey = "effect_motion_blur",
         .parameters = {.sliders = {{CS::Hue(), 100, 0, 180},
                                    {CS::Distance(), 20, 0, 100},
                                    {CS::Angle(), 40, 0, 180},
                                    {CS::Noise(), 10, 0, 100},
                                    Fade()},
                        .pageChange = LookPageChange::Motion},
         .run = [](EffectRun& run) {
             // The engine's order is not the slider order: distance and angle come first, then the
             // check box, then hue, the first slider. The "Motion blur" look calls the same engine
             // method with fixed values for check box, hue and noise.
             run.CallRows("effect_motionblur", &Statics::effect_motionblur, &Statics::effect_motionblur_rows,
                          t(run.S(1)), t(run.S(2)), run.param.isChek, t(run.S(0)), 30, 50, t(run.S(3)),
                          t(run.S(4)));
         }},
        {.title = "Poster", .textKey = "effect_posterize",
         .parameters = {.sliders = {{CS::Color(), 8, 0, 100}, {CS::Details(), 80, 0, 100}, Fade()}},
         .run = [](EffectRun& run) {
             run.Call("effect_posterize", &Statics::effect_posterize, t(run.S(0)), t(run.S(1)), t(run.S(2)));
         }},
        {.title = "Cartoonizer", .textKey = "effect_cartoonizer",
         .parameters = {.sliders = {{CS::Mask() + Literal("1"), 21, 0, 100},
                                    {CS::Mask() + Literal(" 2"), 7, 0, 100},
                                    {CS::Magic1(), 190, 0, 255},
                                    {CS::Magic2(), 240, 0, 255},
                                    {CS::Median(), 27, 0, 100},
                                    Fade()}},
         .run = [](EffectRun& run) {
             // The two mask values are used twice, in the tuple for the levels step and in the
             // full argument list. Reading them once keeps both the same.
             const int32_t dog1 = t(run.S(0)), dog2 = t(run.S(1));
             run.CallRowsWithLevels("effect_cartoonizer", &Statics::effect_cartoonizer,
                                    &Statics::effect_cartoonizer_levels, std::tuple{dog1, dog2},
                                    &Statics::effect_cartoonizer_rows, dog1, dog2, t(run.S(2)), t(run.S(3)),
                                    t(run.S(4)), t(run.S(5)));
         }},
        {.title = "Comic", .textKey = "effect_comic_boom",
         .parameters = {.sliders = {{CS::Lines(), 80, 0, 100}, {CS::Brightness(), 80, 0, 100}, Fade()}},
         .overlays = {QStringLiteral("papertexture.png")},
         .run = [](EffectRun& run) {
             // This look has no contrast slider, so its fade is at index 2 and the ThreeLevels
             // helpers, which expect it at 3, do not fit.
             const auto lines = t(run.S(0)), brightness = t(run.S(1)), fade = t(run.S(2));
             const auto overlay = run.OverlayAt(0);
             run.Call("effect_comicboom", &Statics::effect_comicboom, lines, brightness, overlay.length,
                      overlay.pixels, overlay.width, overlay.height, fade);
         }},
        {.title = "Old Paper", .textKey = "effect_oldpaper", .parameters = ThreeLevelParameters(25, 100, 100),
         .overlays = {QStringLiteral("strokes.png"), QStringLiteral("papertexture.png")},
         .run = [](EffectRun& run) {
             const auto lines = t(run.S(0)), brightness = t(run.S(1)), contrast = t(run.S(2)), fade = t(run.S(3));
             // The indices follow the overlays list above: 0 is strokes.png and 1 is
             // papertexture.png. Reordering that list would swap the two textures in the engine
             // call without any error from the compiler.
             const auto strokes = run.OverlayAt(0);
             const auto paper = run.OverlayAt(1);
             run.Call("effect_grannyspaper", &Statics::effect_grannyspaper, lines, brightness, contrast,
                      strokes.length, strokes.pixels, strokes.width, strokes.height, paper.length, paper.pixels,
                      paper.width, paper.height, fade);
         }},
        {.title = "Gouache", .textKey = "effect_gouache", .parameters = ThreeLevelParameters(50, 100, 35),
         .overlays = strokes, .run = ThreeLevelsOnTexture("effect_bleaching", &Statics::effect_bleaching)},
        {.title = "Pastel", .textKey = "effect_pastel", .parameters = ThreeLevelParameters(50, 50, 50),
         .overlays = strokes, .run = ThreeLevelsOnTexture("effect_pastelperfect", &Statics::effect_pastelperfect)},
        {.title = "Sketcher", .textKey = "effect_sketcher", .parameters = ThreeLevelParameters(40, 50, 50),
         .overlays = strokes, .run = ThreeLevelsOnTexture("effect_sketchup", &Statics::effect_sketchup)},
        {.title = "Sketcher1", .textKey = "effect_sketcher1", .parameters = SketcherParameters(), .run = Sketcher(1)},
        {.title = "Sketcher2", .textKey = "effect_sketcher2", .parameters = SketcherParameters(), .run = Sketcher(2)},
        {.title = "Pencil", .textKey = "effect_pencil",
         .parameters = {.sliders = {{CS::Amount(), 15, 0, 100},
                                    {CS::Length(), 15, 0, 100},
                                    {CS::Details(), 50, 0, 100},
                                    Fade()}},
         .run = [](EffectRun& run) {
             // The first three sliders become fractions, 0.15, 0.15 and 0.5 at their starting
             // values, while the fade is not divided.
             run.CallStrokes("effect_pencil", run.S(0) / 100.0f, run.S(1) / 100.0f, run.S(2) / 100.0f, t(run.S(3)));
         }},
        {.title = "Contours", .textKey = "effect_contours", .parameters = ThreeLevelParameters(50, 50, 50),
         .run = ThreeLevels("effect_contours", &Statics::effect_contours)},
        {.title = "WaterColor", .textKey = "effect_water_color", .parameters = ThreeLevelParameters(65, 65, 70),
         .run = ThreeLevels("effect_acquarello", &Statics::effect_acquarello)},
        {.title = "Oil", .textKey = "effect_oil",
         .run = [](EffectRun& run) { run.Call("effect_oil", &Statics::effect_oil, 1.0f, 0); }},
        {.title = "Neon", .textKey = "effect_neon_cola", .parameters = ThreeLevelParameters(50, 50, 50),
         .run = ThreeLevels("effect_neoncola", &Statics::effect_neoncola)},
        {.title = "Emboss", .textKey = "effect_emboss", .parameters = {.sliders = {Fade()}},
         .run = [](EffectRun& run) {
             // Only the fade comes from the user; the two values before it are fixed for this
             // look.
             run.Call("effect_embossConvolution", &Statics::effect_embossConvolution, 128, 1.0f, t(run.S(0)));
         }},
        {.title = "Shears", .textKey = "effect_shear",
         .parameters = {.sliders = {{Localized("drawing_brush_option_thickness", "Size"), 40, 0, 100},
                                    {Localized("drawing_brush_option_angle", "Angle"), 45, 0, 360}},
                        .pageChange = LookPageChange::Shears},
         .run = Shears},
        {.title = "Fattal1", .textKey = "effect_fattal1", .parameters = FattalParameters(), .run = Fattal(1)},
        {.title = "Fattal2", .textKey = "effect_fattal2", .parameters = FattalParameters(), .run = Fattal(2)},
    }};
}

}  // namespace Quorbel::Looks
