// The looks of the "FX" category: colour and tone looks, in menu order.
#include "effects-core/looks/LookCategories.h"
#include "effects-core/looks/LookParts.h"

#include <stdexcept>
#include <utility>

namespace Quorbel::Looks {

namespace {

// The looks that take nothing but the first slider as their fade.
LookRun FadeOnly(const char* name, int32_t (Statics::*method)(FILTERWERK_PIXEL_ARRAYS, int32_t, bool, int32_t))
{
    // The closure keeps the name pointer and the method pointer, not the text, so the name has to
    // outlive the record; the looks below pass string literals. S(0) is read when the look runs,
    // so a look built with this needs its fade as the first slider.
    return [name, method](EffectRun& run) { run.Call(name, method, t(run.S(0))); };
}

// Levels of the two film looks: fixed input and output spans that the two
// sliders shift, and a fixed gamma.
struct FilmLevels {
    // The four levels are held as fractions of 255, so level 60 is stored as 60 / 255, about
    // 0.235; gamma is stored after its division by 10, as 1.44.
    float low;
    float high;
    float lowOutput;
    float highOutput;
    float gamma;
};

// Slides two spans of constant width along the 0 to 255 scale. With the sliders' starting values
// 42 and 92, the input shift is 0.42 * 141 = 59.22, which becomes 59 and then 60, giving 60 to
// 174; the output shift is 0.92 * 137 = 126.04, which becomes 126 and then 127, giving 127 to 245.
FilmLevels FilmFilterParametrsCreatid(float inputShift, float outputShift)
{
    const auto shifted = [](float shift, int32_t span) {
        // A span can move over 255 - span levels, and a shift of 100 uses that whole room.
        int32_t low = t((shift / 100.0f) * static_cast<float>(255 - span));
        // Shift 0 stays at level 0; any other start moves up by one, which is what brings the
        // sliders' starting values to exactly 60 and 127.
        if (low != 0) {
            low += 1;
        }
        int32_t high = low + span;
        // The added one can push the top past 255: input shift 100 gives 142 to 256, which is set
        // back to 141 to 255. Both ends are reset together so that the span keeps its width.
        if (high > 255) {
            high = 255;
            low = 255 - span;
        }
        return std::pair{low, high};
    };
    // The widths are 114 levels for the input and 118 for the output; the sliders change the
    // position alone.
    const auto [inputLow, inputHigh] = shifted(inputShift, 174 - 60);
    const auto [outputLow, outputHigh] = shifted(outputShift, 245 - 127);
    const float gamma = 14.4f;
    return {static_cast<float>(inputLow) / 255.0f, static_cast<float>(inputHigh) / 255.0f,
            static_cast<float>(outputLow) / 255.0f, static_cast<float>(outputHigh) / 255.0f, gamma / 10.0f};
}

// One run for both film looks: desaturate is fixed when the record is built, 0 for Film and 1 for
// Film B&W, while the levels are worked out anew from the sliders at each run.
LookRun Film(int32_t desaturate)
{
    return [desaturate](EffectRun& run) {
        const FilmLevels levels = FilmFilterParametrsCreatid(run.S(0), run.S(1));
        run.Call("effect_Film", &Statics::effect_Film, levels.low, levels.high, levels.lowOutput, levels.highOutput,
                 levels.gamma, desaturate, 0);
    };
}

// Slider 0 must stay the input shift and slider 1 the output shift, because Film reads them by
// position.
LookParameters FilmParameters()
{
    return {.sliders = {{Literal("InputShift"), 42, 0, 100}, {Literal("OutputShift"), 92, 0, 100}}};
}

// A grey conversion by mode, then a second look on its result.
void BlackAndWhiteFirst(EffectRun& run, int32_t mode)
{
    // Has to run before the caller's CallOnResult, which works on the grey picture this leaves.
    run.Call("effect_blackandwhite", &Statics::effect_blackandwhite, mode, 0);
}

LookRun Hdr(int32_t mode)
{
    // The blur goes in as a whole number and the other two as fractions: the starting values 23,
    // 90 and 0 become 23, 0.9 and 0.0. The mode is what separates HDR 1 from HDR 2.
    return [mode](EffectRun& run) {
        run.Call("effect_hdr", &Statics::effect_hdr, t(run.S(0)), run.S(1) / 100.0f, run.S(2) / 100.0f, mode, 0);
    };
}

LookParameters HdrParameters()
{
    return {.sliders = {{CS::Blur(), 23, 0, 100}, {CS::Unsharp(), 90, 0, 100}, {CS::Saturation(), 0, 0, 100}}};
}

}  // namespace

LookCategory FxLooks()
{
    // LookRecords finds a look by its exact title, so changing a title here changes the key the
    // look is found by.
    return {"FX", {
        {.title = "Light Cross", .textKey = "effect_light_cross",
         .parameters = {.sliders = {{CS::Brightness(), 50, 0, 100}, {CS::Contrast(), 50, 0, 100}, Fade()}},
         .run = [](EffectRun& run) {
             run.Call("effect_tranquil", &Statics::effect_tranquil, t(run.S(0)), t(run.S(1)), t(run.S(2)));
         }},
        {.title = "B&W", .textKey = "effect_bw",
         .parameters = {.sliders = {{CS::Intensity(), 0, 0, 100}, Fade()},
                        .btnValues = std::vector<int32_t>{1},
                        .fills = {Rgb(0xFF0000), Rgb(0xFFA500), Rgb(0xFFFF00), Rgb(0x008000), Rgb(0x00FFFF),
                                  Rgb(0x0000FF), Rgb(0x800080), Rgb(0xFF00FF)},
                        .pageChange = LookPageChange::BlackAndWhite},
         .run = [](EffectRun& run) {
             // The mixer weights of this run's own copy of the parameters.
             const auto& colors = run.param.colorList;
             // The engine call gets a bare pointer and a length, so a list of fewer than 8 weights
             // is refused before it.
             if (colors.size() < 8) {
                 throw std::out_of_range("the black and white mixer needs 8 colour weights");
             }
             // The fade is slider 1 here, as slider 0 is the intensity.
             const int32_t fade = t(run.S(1));
             run.Call("effect_blackandwhite_8", &Statics::effect_blackandwhite_8, EffectRun::Length(colors),
                      colors.data(), fade);
         }},
        {.title = "Twilight", .textKey = "effect_twilight", .parameters = {.sliders = {Fade()}},
         .run = [](EffectRun& run) {
             // 0, 1 or 2: the slider picks a vignette strength, not a fraction.
             const auto vignette = static_cast<float>((2 * t(run.S(0))) / 100);
             // The steps come from integer division: 49 gives 98 / 100 = 0, 50 to 99 give 1, and 2
             // is reached at 100 alone.
             run.Call("effect_dusk", &Statics::effect_dusk, vignette, 0);
         }},
        {.title = "Seafoam", .textKey = "effect_seafoam", .parameters = {.sliders = {Fade()}},
         .run = FadeOnly("effect_Seafoam", &Statics::effect_Seafoam)},
        {.title = "Dodger", .textKey = "effect_dodger", .parameters = {.sliders = {Fade()}},
         .run = FadeOnly("effect_sharpen_dodger", &Statics::effect_sharpen_dodger)},
        {.title = "Drama", .textKey = "effect_drama", .parameters = {.sliders = {Fade()}},
         .run = FadeOnly("effect_drama", &Statics::effect_drama)},
        {.title = "Retro", .textKey = "effect_retro", .parameters = {.sliders = {Fade()}},
         .run = FadeOnly("effect_retro", &Statics::effect_retro)},
        {.title = "Cinerama", .textKey = "effect_cinerama", .parameters = {.sliders = {Fade()}},
         .run = FadeOnly("effect_cinerama", &Statics::effect_cinerama)},
        {.title = "Warm Amber", .textKey = "effect_warming_amber", .parameters = {.sliders = {Fade()}},
         .run = FadeOnly("effect_Warming_Amber", &Statics::effect_Warming_Amber)},
        {.title = "Warm Color", .textKey = "effect_warm_color", .parameters = {.sliders = {Fade()}},
         .run = [](EffectRun& run) {
             // The engine method takes a value before the fade and another after it, so FadeOnly
             // does not fit here.
             run.Call("effect_yestercolor", &Statics::effect_yestercolor, 0xBCFF6F, t(run.S(0)), 0);
         }},
        {.title = "Sunny", .textKey = "effect_sunny", .parameters = {.sliders = {Fade()}},
         .run = FadeOnly("effect_sunny", &Statics::effect_sunny)},
        {.title = "Film", .textKey = "effect_film", .parameters = FilmParameters(), .run = Film(0)},
        {.title = "Film B&W", .textKey = "effect_film_bw", .parameters = FilmParameters(), .run = Film(1)},
        {.title = "Vintage", .textKey = "effect_vintage",
         .parameters = {.sliders = {{CS::Amount(), 50, 0, 100}, Fade()},
                        .radio = Labels({"v1", "v2", "v3", "v4"}),
                        .btnValues = std::vector<int32_t>{1}},
         .run = [](EffectRun& run) {
             // The amount goes in as a fraction, 50 as 0.5, but the fade as a whole number from 0
             // to 100.
             run.Call("effect_vintage", &Statics::effect_vintage, run.S(0) / 100.0f, run.R(0), t(run.S(1)));
         }},
        {.title = "Vintage Ivory", .textKey = "effect_vintage_ivory", .parameters = {.sliders = {Fade()}},
         .run = FadeOnly("effect_vintage_ivory", &Statics::effect_vintage_ivory)},
        {.title = "Lomo", .textKey = "effect_lomo",
         .parameters = {.sliders = {{CS::Vignette(), 31, 0, 100},
                                    {CS::Amount(), 45, 0, 100},
                                    {CS::Contrast(), 0, 0, 100},
                                    Fade()},
                        .radio = Labels({"L1", "L2", "L3", "L4", "L5"}),
                        .btnValues = std::vector<int32_t>{1}},
         .run = [](EffectRun& run) {
             // The arguments do not follow the slider order: the contrast, slider 2, comes before
             // the amount, slider 1. The amount is cut to a fifth on its way to a fraction, so 45
             // gives 0.09 and 100 gives 0.2. The radio value is scaled by 50, so 1 becomes 50.
             run.Call("effect_lomo", &Statics::effect_lomo, run.S(0) / 100.0f, run.S(2) / 100.0f,
                      (run.S(1) / 5.0f) / 100.0f, 50 * run.R(0), t(run.S(3)));
         }},
        {.title = "Orton", .textKey = "effect_orton",
         .parameters = {.sliders = {{CS::Blur(), 45, 0, 45}, {CS::Amount(), 32, 0, 100}}},
         .run = [](EffectRun& run) {
             // The sliders go in crosswise: slider 1 is the second argument and slider 0 the
             // fourth, while the first and third are fixed.
             run.Call("effect_orton", &Statics::effect_orton, 9, t(run.S(1)), 192, t(run.S(0)));
         }},
        {.title = "Crisp", .textKey = "effect_crisp", .parameters = {.sliders = {Fade()}},
         .run = FadeOnly("effect_crisp4", &Statics::effect_crisp4)},
        {.title = "Vibrant", .textKey = "effect_vibrant", .parameters = {.sliders = {Fade()}},
         .run = FadeOnly("effect_vibrant12", &Statics::effect_vibrant12)},
        {.title = "Crossprocess", .textKey = "effect_cross_process",
         .parameters = {.sliders = {Fade()},
                        .radio = std::vector<QString>{CS::Red(), CS::Green(), CS::Blue()},
                        .btnValues = std::vector<int32_t>{1}},
         .run = [](EffectRun& run) {
             run.Call("effect_crossprocess", &Statics::effect_crossprocess, run.R(0), t(run.S(0)));
         }},
        {.title = "Crossprocessing", .textKey = "effect_cross_processing",
         .parameters = {.sliders = {{CS::Contrast(), 10, 0, 100}, {CS::Amount(), 50, 0, 100}, Fade()},
                        .radio = std::vector<QString>{CS::mode1(), CS::mode2()},
                        .btnValues = std::vector<int32_t>{1}},
         .run = [](EffectRun& run) {
             // Contrast 10 and amount 50 go in as 0.1 and 0.5. B&W Cross makes the same engine
             // call with a fixed mode and fade.
             run.Call("effect_crossprocessing", &Statics::effect_crossprocessing, run.S(0) / 100.0f,
                      run.S(1) / 100.0f, run.R(0), t(run.S(2)));
         }},
        {.title = "Sepia", .textKey = "effect_sepia",
         .run = [](EffectRun& run) { run.Call("effect_sepia", &Statics::effect_sepia, 0); }},
        {.title = "B&W Blur", .textKey = "effect_bw_blur",
         .parameters = {.sliders = {{CS::Blur(), 50, 0, 100}, {CS::Amount(), 25, 0, 100}}},
         .run = [](EffectRun& run) {
             // A reference, not a copy, so that the correction below reaches the run's parameters.
             float& blur = run.SliderRef(0);
             const float amount = run.S(1);
             BlackAndWhiteFirst(run, 1);
             // A blur of 0 would leave the glow without a width; the run's
             // parameters keep the 1 it runs with.
             if (!(blur > 0.0f)) {
                 // The negated test also catches a NaN, which a test for blur <= 0 would let
                 // through.
                 blur = 1.0f;
             }
             // The amount is scaled to 0 to 45: the starting 25 gives 11.25 and goes in as 11.
             run.CallOnResult("effect_orton", &Statics::effect_orton, t(blur), t(amount * 0.45f), 192, 0);
         }},
        {.title = "B&W Vintage", .textKey = "effect_bw_vintage",
         .parameters = {.sliders = {{CS::Amount(), 50, 0, 100}}},
         .run = [](EffectRun& run) {
             const float amount = run.S(0) / 100.0f;
             BlackAndWhiteFirst(run, 0);
             // The two zeros stand where the Vintage look passes its radio value and its fade, so
             // this look offers neither.
             run.CallOnResult("effect_vintage", &Statics::effect_vintage, amount, 0, 0);
         }},
        {.title = "B&W Cross", .textKey = "effect_bw_cross",
         .parameters = {.sliders = {{CS::Contrast(), 0, 0, 100}, {CS::Amount(), 14, 0, 100}}},
         .run = [](EffectRun& run) {
             const float contrast = run.S(0) / 100.0f, amount = run.S(1) / 100.0f;
             BlackAndWhiteFirst(run, 0);
             // Mode 1 and fade 0 are fixed here; in Crossprocessing they come from the radio row
             // and the third slider. The starting amount 14 goes in as 0.14.
             run.CallOnResult("effect_crossprocessing", &Statics::effect_crossprocessing, contrast, amount, 1, 0);
         }},
        {.title = "B&W HDR", .textKey = "effect_bw_hdr",
         .parameters = {.sliders = {{CS::Blur(), 23, 0, 100}, {CS::Unsharp(), 90, 0, 100}}},
         .run = [](EffectRun& run) {
             const int32_t blur = t(run.S(0));
             const float unsharp = run.S(1) / 100.0f;
             BlackAndWhiteFirst(run, 0);
             // Same argument order as Hdr, with the saturation held at 0.0 and the mode of HDR 1,
             // which is why there is no saturation slider.
             run.CallOnResult("effect_hdr", &Statics::effect_hdr, blur, unsharp, 0.0f, 1, 0);
         }},
        {.title = "HDR 1", .textKey = "effect_hdr1", .parameters = HdrParameters(), .run = Hdr(1)},
        {.title = "HDR 2", .textKey = "effect_hdr2", .parameters = HdrParameters(), .run = Hdr(2)},
        {.title = "Vignette", .textKey = "effect_vignette",
         .parameters = {.sliders = {{CS::radius(), 25, 0, 100}, Fade()},
                        .radio = Labels({"Srt", "Sin", "Square"}),
                        .btnValues = std::vector<int32_t>{1},
                        .fills = {Rgb(0xFFFFFF)},
                        .colorBtns = std::vector<int32_t>{0xFFFFFF}},
         .run = [](EffectRun& run) {
             // The starting colour is written twice above, as a QColor in fills and as a number in
             // colorBtns; the two have to be changed together.
             run.Call("effect_vignette", &Statics::effect_vignette, run.C(0), t(run.S(0)), run.R(0), t(run.S(1)));
         }},
        {.title = "Sharpen", .textKey = "effect_sharpen", .parameters = {.sliders = {Fade()}},
         .run = [](EffectRun& run) { run.Call("effect_Sharpen", &Statics::effect_Sharpen, 0, 1.0f, t(run.S(0))); }},
        {.title = "Noise Reduction", .textKey = "effect_noise_reduction",
         .parameters = {.sliders = {{Literal("Denoising"), 100, 0, 100}, {Literal("Details"), 50, 0, 100}}},
         .run = [](EffectRun& run) {
             // Divided by 10000 rather than 100, so the full slider gives 0.01. The same value
             // fills both of the first two arguments.
             const float sigma = run.S(0) / 10000.0f;
             run.Call("pyramid_noisereduction", &Statics::pyramid_noisereduction, sigma, sigma, run.S(1) / 100.0f,
                      0.05f, 0.0f, 0);
         }},
    }};
}

}  // namespace Quorbel::Looks
