#include "effects-core/EffectOperationTable.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace Quorbel {

namespace {

using Statics = Filterwerk::IEffectsWrapperStatics;
using Row = EffectOperationTable::Row;

// The two colours of each "Colors" look, shared by the four-quadrant one.
struct ColorPair {
    int32_t first;
    int32_t second;
};
constexpr ColorPair kUnitedColors[4] = {
    {0xFFA1DB, 0x1B6826},
    {0xFFF700, 0xFF0000},
    {0xF3FF00, 0x0084FF},
    {0xBCFF6F, 0xAD3232},
};

// Levels of the two film looks: fixed input and output spans that the two
// sliders shift, and a fixed gamma.
struct FilmLevels {
    float low;
    float high;
    float lowOutput;
    float highOutput;
    float gamma;
};

FilmLevels FilmFilterParametrsCreatid(float inputShift, float outputShift)
{
    const auto shifted = [](float shift, int32_t span) {
        int32_t low = t((shift / 100.0f) * static_cast<float>(255 - span));
        if (low != 0) {
            low += 1;
        }
        int32_t high = low + span;
        if (high > 255) {
            high = 255;
            low = 255 - span;
        }
        return std::pair{low, high};
    };
    const auto [inputLow, inputHigh] = shifted(inputShift, 174 - 60);
    const auto [outputLow, outputHigh] = shifted(outputShift, 245 - 127);
    float gamma = 14.4f;
    if (!(gamma > 0.0f)) {
        gamma = 1.0f;
    } else if (gamma > 99.0f) {
        gamma = 99.0f;
    }
    return {static_cast<float>(inputLow) / 255.0f, static_cast<float>(inputHigh) / 255.0f,
            static_cast<float>(outputLow) / 255.0f, static_cast<float>(outputHigh) / 255.0f, gamma / 10.0f};
}

void Film(EffectRun& run, int32_t desaturate)
{
    const FilmLevels levels = FilmFilterParametrsCreatid(run.S(0), run.S(1));
    run.Call("effect_Film", &Statics::effect_Film, levels.low, levels.high, levels.lowOutput, levels.highOutput,
             levels.gamma, desaturate, 0);
}

// The looks that take nothing but the first slider as their fade.
Row FadeOnly(const char* name, int32_t (Statics::*method)(FILTERWERK_PIXEL_ARRAYS, int32_t, bool, int32_t))
{
    return {{}, [name, method](EffectRun& run) { run.Call(name, method, t(run.S(0))); }};
}

// Lines, brightness, contrast, fade.
Row ThreeLevels(const char* name,
                int32_t (Statics::*method)(FILTERWERK_PIXEL_ARRAYS, int32_t, int32_t, int32_t, int32_t, bool, int32_t))
{
    return {{}, [name, method](EffectRun& run) {
                run.Call(name, method, t(run.S(0)), t(run.S(1)), t(run.S(2)), t(run.S(3)));
            }};
}

// Lines, brightness, contrast, one overlay, fade.
Row ThreeLevelsOnTexture(const char* name,
                         int32_t (Statics::*method)(FILTERWERK_PIXEL_ARRAYS, int32_t, int32_t, int32_t, uint32_t,
                                                    const uint8_t*, int32_t, int32_t, int32_t, bool, int32_t),
                         const char* texture)
{
    return {{QString::fromLatin1(texture)}, [name, method](EffectRun& run) {
                const auto lines = t(run.S(0)), brightness = t(run.S(1)), contrast = t(run.S(2)),
                           fade = t(run.S(3));
                const auto overlay = run.OverlayAt(0);
                run.Call(name, method, lines, brightness, contrast, overlay.length, overlay.pixels, overlay.width,
                         overlay.height, fade);
            }};
}

// A grey conversion by mode, then a second look on its result.
void BlackAndWhiteFirst(EffectRun& run, int32_t mode)
{
    run.Call("effect_blackandwhite", &Statics::effect_blackandwhite, mode, 0);
}

Row Hdr(int32_t mode)
{
    return {{}, [mode](EffectRun& run) {
                run.Call("effect_hdr", &Statics::effect_hdr, t(run.S(0)), run.S(1) / 100.0f, run.S(2) / 100.0f, mode,
                         0);
            }};
}

Row Sketcher(int32_t mode)
{
    return {{}, [mode](EffectRun& run) {
                run.Call("effect_sketcher", &Statics::effect_sketcher, t(run.S(0)), t(run.S(1)), t(run.S(2)),
                         t(run.S(3)), run.C(0), run.C(1), mode, t(run.S(4)));
            }};
}

Row Fattal(int32_t mode)
{
    return {{}, [mode](EffectRun& run) {
                const float alfa = run.S(0) / 100.0f, beta = run.S(1) / 100.0f, noise = run.S(2) / 100.0f;
                if (run.W <= 0 || run.H <= 0) {
                    throw std::invalid_argument("the tone mapping needs a picture of at least one pixel");
                }
                // The working size keeps the picture's aspect at a width of 512.
                const auto internalHeight = static_cast<int32_t>(int64_t{run.H} * 512 / run.W);
                // The solve at the working size reads the whole picture once;
                // the rows at full size take its result on bands.
                run.CallRowsWithPlane("effect_fattal", &Statics::effect_fattal,
                                      std::tuple{alfa, beta, 1.0f, noise, mode, 512, internalHeight, 0},
                                      &Statics::effect_fattal_luminance, std::tuple{alfa, beta, noise, mode}, 512,
                                      internalHeight, &Statics::effect_fattal_rows, std::tuple{1.0f, 0});
            }};
}

Row UnitedColors(const ColorPair& colors)
{
    return {{}, [colors](EffectRun& run) {
                run.Call("effect_unitedcolors", &Statics::effect_unitedcolors, 0, colors.first, colors.second,
                         t(run.S(0)));
            }};
}

Row Stenciler(int number)
{
    return {{QStringLiteral("paper%1.jpg").arg(number)}, [](EffectRun& run) {
                const float borders = run.S(3) / 100.0f, gamma = run.S(1) / 100.0f;
                const auto median = t(run.S(2)), intensity = t(run.S(0)), fade = t(run.S(4));
                const auto color = run.C(0);
                const auto overlay = run.OverlayAt(0);
                run.Call("effect_stenciler", &Statics::effect_stenciler, borders, median, intensity, gamma, color,
                         overlay.length, overlay.pixels, overlay.width, overlay.height, fade);
            }};
}

// Four two-colour looks of a half-size copy of the run's own source, one per
// quadrant. The copy is made per run from the source it is given, so every
// level and every picture gets buffers of its own size.
void PopartColors(EffectRun& run)
{
    const int32_t fade = t(run.S(0));
    const int32_t w2 = run.W >> 1;
    const int32_t h2 = run.H >> 1;
    if (w2 == 0 || h2 == 0) {
        throw std::invalid_argument("the four-colour look needs a picture of at least 2 x 2 pixels");
    }
    const std::size_t quadrantBytes = std::size_t{static_cast<uint32_t>(w2)} * static_cast<uint32_t>(h2) * 4;
    std::vector<uint8_t> half(quadrantBytes);
    run.Resize(run.src, run.W, run.H, half, w2, h2);

    // Top left, bottom left, top right, bottom right.
    const int32_t offsets[4][2] = {{0, 0}, {0, h2}, {w2, 0}, {w2, h2}};
    std::vector<uint8_t> quadrant(quadrantBytes);
    for (int q = 0; q < 4; ++q) {
        run.CallBetween("effect_unitedcolors", &Statics::effect_unitedcolors, half, quadrant, w2, h2, 0,
                        kUnitedColors[q].first, kUnitedColors[q].second, fade);
        const auto [ox, oy] = offsets[q];
        for (int32_t y = 0; y < h2; ++y) {
            const std::size_t from = std::size_t{static_cast<uint32_t>(y)} * static_cast<uint32_t>(w2) * 4;
            const std::size_t to =
                (std::size_t{static_cast<uint32_t>(y + oy)} * static_cast<uint32_t>(run.W) + ox) * 4;
            std::memcpy(run.dst.data() + to, quadrant.data() + from, std::size_t{static_cast<uint32_t>(w2)} * 4);
        }
    }
    // An odd width or height leaves one column or row that no quarter
    // covers; it repeats its neighbour rather than keep stale bytes.
    const std::size_t stride = std::size_t{static_cast<uint32_t>(run.W)} * 4;
    if (run.W & 1) {
        for (int32_t y = 0; y < 2 * h2; ++y) {
            uint8_t* row = run.dst.data() + std::size_t{static_cast<uint32_t>(y)} * stride;
            std::memcpy(row + stride - 4, row + stride - 8, 4);
        }
    }
    if (run.H & 1) {
        uint8_t* last = run.dst.data() + std::size_t{static_cast<uint32_t>(run.H - 1)} * stride;
        std::memcpy(last, last - stride, stride);
    }
}

// Stroke painting in the engine's own units: the angle in degrees and the
// distance as the slider's percentage. The engine works on a reduced copy of
// large pictures by itself, so a preview level and the full picture get the
// same look.
void Shears(EffectRun& run)
{
    const float distance = static_cast<float>(t(run.S(0)));
    const float angle = run.S(1);
    run.Call("effect_shear", &Statics::effect_shear, run.param.rbtnValue, angle, distance, 1.0f);
}

int32_t PixelizeBlock(const EffectRun& run)
{
    const float v = static_cast<float>(t(run.S(0)) + 2);
    const float m = static_cast<float>(std::max(run.sizeX, run.sizeY));
    const float q = ((v / 20.0f) * 100.0f / 100.0f) * (m * 5.0f / 100.0f);
    int32_t n0 = t(q);
    if (n0 == 0) {
        n0 = 1;
    }
    return std::max(2 * n0, 4);
}

float PolygonDensity(float slider)
{
    const float p = slider / 100.0f;
    const auto a = static_cast<float>(std::pow(static_cast<double>(p), 5.0));
    const auto b = static_cast<float>(1.0 - std::pow(1.0 - static_cast<double>(p), 0.2));
    return 30.0f * std::max(a, b);
}

QHash<QString, Row> BuildRows()
{
    QHash<QString, Row> rows;
    const auto add = [&rows](const char* title, Row row) { rows.insert(QString::fromUtf8(title), std::move(row)); };
    const auto copy = Row{{}, [](EffectRun& run) { run.CopySourceToDestination(); }};

    add("None", copy);
    add("Light Cross", {{}, [](EffectRun& run) {
            run.Call("effect_tranquil", &Statics::effect_tranquil, t(run.S(0)), t(run.S(1)), t(run.S(2)));
        }});
    add("B&W", {{}, [](EffectRun& run) {
            // The mixer weights of this run's own copy of the parameters.
            const auto& colors = run.param.colorList;
            if (colors.size() < 8) {
                throw std::out_of_range("the black and white mixer needs 8 colour weights");
            }
            const int32_t fade = t(run.S(1));
            run.Call("effect_blackandwhite_8", &Statics::effect_blackandwhite_8, EffectRun::Length(colors),
                     colors.data(), fade);
        }});
    add("Twilight", {{}, [](EffectRun& run) {
            // 0, 1 or 2: the slider picks a vignette strength, not a fraction.
            const auto vignette = static_cast<float>((2 * t(run.S(0))) / 100);
            run.Call("effect_dusk", &Statics::effect_dusk, vignette, 0);
        }});
    add("Seafoam", FadeOnly("effect_Seafoam", &Statics::effect_Seafoam));
    add("Dodger", FadeOnly("effect_sharpen_dodger", &Statics::effect_sharpen_dodger));
    add("Drama", FadeOnly("effect_drama", &Statics::effect_drama));
    add("Retro", FadeOnly("effect_retro", &Statics::effect_retro));
    add("Cinerama", FadeOnly("effect_cinerama", &Statics::effect_cinerama));
    add("Warm Amber", FadeOnly("effect_Warming_Amber", &Statics::effect_Warming_Amber));
    add("Warm Color", {{}, [](EffectRun& run) {
            run.Call("effect_yestercolor", &Statics::effect_yestercolor, 0xBCFF6F, t(run.S(0)), 0);
        }});
    add("Sunny", FadeOnly("effect_sunny", &Statics::effect_sunny));
    add("Film", {{}, [](EffectRun& run) { Film(run, 0); }});
    add("Film B&W", {{}, [](EffectRun& run) { Film(run, 1); }});
    add("Vintage", {{}, [](EffectRun& run) {
            run.Call("effect_vintage", &Statics::effect_vintage, run.S(0) / 100.0f, run.R(0), t(run.S(1)));
        }});
    add("Vintage Ivory", FadeOnly("effect_vintage_ivory", &Statics::effect_vintage_ivory));
    add("Lomo", {{}, [](EffectRun& run) {
            run.Call("effect_lomo", &Statics::effect_lomo, run.S(0) / 100.0f, run.S(2) / 100.0f,
                     (run.S(1) / 5.0f) / 100.0f, 50 * run.R(0), t(run.S(3)));
        }});
    add("Orton", {{}, [](EffectRun& run) {
            run.Call("effect_orton", &Statics::effect_orton, 9, t(run.S(1)), 192, t(run.S(0)));
        }});
    add("Crisp", FadeOnly("effect_crisp4", &Statics::effect_crisp4));
    add("Vibrant", FadeOnly("effect_vibrant12", &Statics::effect_vibrant12));
    add("Crossprocess", {{}, [](EffectRun& run) {
            run.Call("effect_crossprocess", &Statics::effect_crossprocess, run.R(0), t(run.S(0)));
        }});
    add("Crossprocessing", {{}, [](EffectRun& run) {
            run.Call("effect_crossprocessing", &Statics::effect_crossprocessing, run.S(0) / 100.0f,
                     run.S(1) / 100.0f, run.R(0), t(run.S(2)));
        }});
    add("Sepia", {{}, [](EffectRun& run) { run.Call("effect_sepia", &Statics::effect_sepia, 0); }});
    add("B&W Blur", {{}, [](EffectRun& run) {
            float& blur = run.SliderRef(0);
            const float amount = run.S(1);
            BlackAndWhiteFirst(run, 1);
            // A blur of 0 would leave the glow without a width; the run's
            // parameters keep the 1 it runs with.
            if (!(blur > 0.0f)) {
                blur = 1.0f;
            }
            run.CallOnResult("effect_orton", &Statics::effect_orton, t(blur), t(amount * 0.45f), 192, 0);
        }});
    add("B&W Vintage", {{}, [](EffectRun& run) {
            const float amount = run.S(0) / 100.0f;
            BlackAndWhiteFirst(run, 0);
            run.CallOnResult("effect_vintage", &Statics::effect_vintage, amount, 0, 0);
        }});
    add("B&W Cross", {{}, [](EffectRun& run) {
            const float contrast = run.S(0) / 100.0f, amount = run.S(1) / 100.0f;
            BlackAndWhiteFirst(run, 0);
            run.CallOnResult("effect_crossprocessing", &Statics::effect_crossprocessing, contrast, amount, 1, 0);
        }});
    add("B&W HDR", {{}, [](EffectRun& run) {
            const int32_t blur = t(run.S(0));
            const float unsharp = run.S(1) / 100.0f;
            BlackAndWhiteFirst(run, 0);
            run.CallOnResult("effect_hdr", &Statics::effect_hdr, blur, unsharp, 0.0f, 1, 0);
        }});
    add("HDR 1", Hdr(1));
    add("HDR 2", Hdr(2));
    add("Vignette", {{}, [](EffectRun& run) {
            run.Call("effect_vignette", &Statics::effect_vignette, run.C(0), t(run.S(0)), run.R(0), t(run.S(1)));
        }});
    add("Sharpen", {{}, [](EffectRun& run) {
            run.Call("effect_Sharpen", &Statics::effect_Sharpen, 0, 1.0f, t(run.S(0)));
        }});
    add("Noise Reduction", {{}, [](EffectRun& run) {
            const float sigma = run.S(0) / 10000.0f;
            run.Call("pyramid_noisereduction", &Statics::pyramid_noisereduction, sigma, sigma, run.S(1) / 100.0f,
                     0.05f, 0.0f, 0);
        }});

    add("Blur", {{}, [](EffectRun& run) {
            run.Call("effect_soften", &Statics::effect_soften, t(run.S(0)), t(run.S(1)));
        }});
    add("Lens Blur", {{}, [](EffectRun& run) {
            run.Call("effect_lens_blur", &Statics::effect_lens_blur, 0, t(run.S(0)), 0, t(run.S(1)), run.R(0) - 1,
                     3);
        }});
    add("Smart Blur", {{}, [](EffectRun& run) {
            run.Call("effect_smartblur", &Statics::effect_smartblur, t(run.S(0)), t(run.S(1)), t(run.S(2)));
        }});
    add("Motion blur", {{}, [](EffectRun& run) {
            run.CallRows("effect_motionblur", &Statics::effect_motionblur, &Statics::effect_motionblur_rows,
                         t(run.S(0)), t(run.S(1)), false, 100, 30, 50, 0, t(run.S(2)));
        }});
    add("Focal Zoom", {{}, [](EffectRun& run) {
            // The centre is kept in percent of the picture and placed on each
            // level in that level's own pixels.
            const int32_t centerX = t(run.param.effectCursorX * run.W / 100.0);
            const int32_t centerY = t(run.param.effectCursorY * run.H / 100.0);
            run.Call("effect_focalzoom", &Statics::effect_focalzoom, t(run.S(0)), centerX, centerY, t(run.S(1)),
                     t(run.S(2)), 1, t(run.S(3)));
        }});
    add("Radial Blur", {{}, [](EffectRun& run) {
            run.CallRows("effect_RadialBlur", &Statics::effect_RadialBlur, &Statics::effect_RadialBlur_rows,
                         EffectOperationTable::MapValue(run.S(0), 100, 0, 20, 1), 1.0f, 20.0f,
                         static_cast<float>(run.param.effectCursorX), static_cast<float>(run.param.effectCursorY));
        }});

    add("Polygon", {{}, [](EffectRun& run) {
            run.Call("effect_polygonize", &Statics::effect_polygonize, PolygonDensity(run.S(0)), t(run.S(1)));
        }});
    add("Halftone Dots", {{}, [](EffectRun& run) {
            run.Call("effect_halftonedots", &Statics::effect_halftonedots, t(run.S(0)), t(run.S(1)), t(run.S(2)));
        }});
    add("Motion", {{}, [](EffectRun& run) {
            run.CallRows("effect_motionblur", &Statics::effect_motionblur, &Statics::effect_motionblur_rows,
                         t(run.S(1)), t(run.S(2)), run.param.isChek, t(run.S(0)), 30, 50, t(run.S(3)), t(run.S(4)));
        }});
    add("Poster", {{}, [](EffectRun& run) {
            run.Call("effect_posterize", &Statics::effect_posterize, t(run.S(0)), t(run.S(1)), t(run.S(2)));
        }});
    add("Cartoonizer", {{}, [](EffectRun& run) {
            const int32_t dog1 = t(run.S(0)), dog2 = t(run.S(1));
            run.CallRowsWithLevels("effect_cartoonizer", &Statics::effect_cartoonizer,
                                   &Statics::effect_cartoonizer_levels, std::tuple{dog1, dog2},
                                   &Statics::effect_cartoonizer_rows, dog1, dog2, t(run.S(2)), t(run.S(3)),
                                   t(run.S(4)), t(run.S(5)));
        }});
    add("Comic", {{QStringLiteral("papertexture.png")}, [](EffectRun& run) {
            const auto lines = t(run.S(0)), brightness = t(run.S(1)), fade = t(run.S(2));
            const auto overlay = run.OverlayAt(0);
            run.Call("effect_comicboom", &Statics::effect_comicboom, lines, brightness, overlay.length,
                     overlay.pixels, overlay.width, overlay.height, fade);
        }});
    add("Old Paper", {{QStringLiteral("strokes.png"), QStringLiteral("papertexture.png")}, [](EffectRun& run) {
            const auto lines = t(run.S(0)), brightness = t(run.S(1)), contrast = t(run.S(2)), fade = t(run.S(3));
            const auto strokes = run.OverlayAt(0);
            const auto paper = run.OverlayAt(1);
            run.Call("effect_grannyspaper", &Statics::effect_grannyspaper, lines, brightness, contrast,
                     strokes.length, strokes.pixels, strokes.width, strokes.height, paper.length, paper.pixels,
                     paper.width, paper.height, fade);
        }});
    add("Gouache", ThreeLevelsOnTexture("effect_bleaching", &Statics::effect_bleaching, "strokes.png"));
    add("Pastel", ThreeLevelsOnTexture("effect_pastelperfect", &Statics::effect_pastelperfect, "strokes.png"));
    add("Sketcher", ThreeLevelsOnTexture("effect_sketchup", &Statics::effect_sketchup, "strokes.png"));
    add("Sketcher1", Sketcher(1));
    add("Sketcher2", Sketcher(2));
    add("Pencil", {{}, [](EffectRun& run) {
            run.CallStrokes("effect_pencil", run.S(0) / 100.0f, run.S(1) / 100.0f, run.S(2) / 100.0f, t(run.S(3)));
        }});
    add("Contours", ThreeLevels("effect_contours", &Statics::effect_contours));
    add("WaterColor", ThreeLevels("effect_acquarello", &Statics::effect_acquarello));
    add("Oil", {{}, [](EffectRun& run) { run.Call("effect_oil", &Statics::effect_oil, 1.0f, 0); }});
    add("Neon", ThreeLevels("effect_neoncola", &Statics::effect_neoncola));
    add("Emboss", {{}, [](EffectRun& run) {
            run.Call("effect_embossConvolution", &Statics::effect_embossConvolution, 128, 1.0f, t(run.S(0)));
        }});
    add("Shears", {{}, Shears});
    add("Fattal1", Fattal(1));
    add("Fattal2", Fattal(2));

    add("Spotted", {{}, [](EffectRun& run) {
            run.Call("effect_colored_dots", &Statics::effect_colored_dots, run.S(0), true, t(run.S(1)), 0, 0, 0,
                     t(run.S(2)));
        }});
    add("Off Grid", {{}, [](EffectRun& run) {
            const int32_t cellSize = t(EffectOperationTable::MapValue(run.S(0), 10, 1, 100, 90));
            const int32_t hueShift = t(EffectOperationTable::MapValue(run.S(1), 360, 0, 180, -180));
            run.Call("effect_color_grid", &Statics::effect_color_grid, cellSize, 25, t(run.S(2)), hueShift);
        }});
    add("Gradient Color", copy);
    add("Holga1", {{QStringLiteral("holgaart.png")}, [](EffectRun& run) {
            const auto left = t(run.S(0)), right = t(run.S(1)), v = t(run.S(2)), fade = t(run.S(3));
            const auto overlay = run.OverlayAt(0);
            run.Call("effect_holgaart4", &Statics::effect_holgaart4, left, right, v, overlay.length, overlay.pixels,
                     overlay.width, overlay.height, fade);
        }});
    add("Holga2", {{}, [](EffectRun& run) {
            run.Call("effect_holgaart1", &Statics::effect_holgaart1, t(run.S(0)), t(run.S(1)), t(run.S(2)));
        }});
    add("Colors 1", UnitedColors(kUnitedColors[0]));
    add("Colors 2", UnitedColors(kUnitedColors[1]));
    add("Colors 3", UnitedColors(kUnitedColors[2]));
    add("Colors 4", UnitedColors(kUnitedColors[3]));
    add("Popart Colors", {{}, PopartColors});
    add("Popart", {{}, [](EffectRun& run) {
            run.Call("effect_popart", &Statics::effect_popart, run.S(0), run.S(1), run.S(2), run.S(3),
                     run.S(4) - 50.0f);
        }});

    for (int number = 1; number <= 8; ++number) {
        rows.insert(QStringLiteral("Stenciler%1").arg(number), Stenciler(number));
    }

    add("Tiny Planet", {{}, [](EffectRun& run) {
            run.Call("effect_tiny_planet", &Statics::effect_tiny_planet, 1.0f, 20);
        }});
    add("Mirror", {{}, [](EffectRun& run) {
            run.Call("effect_mirrors", &Statics::effect_mirrors, run.R(0) - 1, run.R(1) - 1, t(run.S(0)));
        }});
    add("Pixelize", {{}, [](EffectRun& run) {
            run.Call("effect_pixelize", &Statics::effect_pixelize, PixelizeBlock(run));
        }});
    add("Caricature", {{}, [](EffectRun& run) {
            run.CallRows("effect_caricature", &Statics::effect_caricature, &Statics::effect_caricature_rows,
                         static_cast<float>(run.param.effectCursorX), static_cast<float>(run.param.effectCursorY),
                         static_cast<float>(t(run.S(0))));
        }});
    add("Fish Eye", {{}, [](EffectRun& run) {
            run.CallRows("effect_fishEye", &Statics::effect_fishEye, &Statics::effect_fishEye_rows,
                         static_cast<float>(run.param.effectCursorX), static_cast<float>(run.param.effectCursorY),
                         run.S(0));
        }});
    add("Swirled", {{}, [](EffectRun& run) {
            run.CallRows("effect_swirled", &Statics::effect_swirled, &Statics::effect_swirled_rows,
                         static_cast<float>(run.param.effectCursorX), static_cast<float>(run.param.effectCursorY),
                         run.S(1), run.S(0) / 100.0f);
        }});
    add("Cylinder Mirror", {{}, [](EffectRun& run) {
            run.Call("effect_cylinderMirror", &Statics::effect_cylinderMirror);
        }});
    add("Chopped", {{}, [](EffectRun& run) { run.Call("effect_bathroom1", &Statics::effect_bathroom1); }});
    add("Fan", {{}, [](EffectRun& run) {
            run.CallRows("effect_bathroom2", &Statics::effect_bathroom2, &Statics::effect_bathroom2_rows,
                         static_cast<float>(run.param.effectCursorX), static_cast<float>(run.param.effectCursorY),
                         run.S(0));
        }});
    add("Water", {{}, [](EffectRun& run) {
            const float wave = EffectOperationTable::MapValue(run.S(1), 100, 1, 30, 2) / 10.0f;
            run.Call("effect_water", &Statics::effect_water, static_cast<float>(run.param.effectCursorX) / 100.0f,
                     static_cast<float>(run.param.effectCursorY) / 100.0f, run.S(2) / 100.0f, wave,
                     run.S(0) * 3.14f / 180.0f);
        }});
    add("Invert", {{}, [](EffectRun& run) {
            run.Call("effect_invert", &Statics::effect_invert, 1.0f, run.S(0), true);
        }});
    add("Negative", {{}, [](EffectRun& run) {
            run.Call("effect_invert", &Statics::effect_invert, 1.0f, 23.0f, true);
        }});
    return rows;
}

const QHash<QString, EffectOperationTable::Row>& Rows()
{
    static const QHash<QString, EffectOperationTable::Row> rows = BuildRows();
    return rows;
}

}  // namespace

const EffectOperationTable::Row* EffectOperationTable::Find(const QString& title)
{
    const auto found = Rows().constFind(title);
    return found == Rows().constEnd() ? nullptr : &found.value();
}

QStringList EffectOperationTable::Titles()
{
    return Rows().keys();
}

QString EffectOperationTable::OverlayPath(const QString& file)
{
    return QStringLiteral("ms-appx:///Assets/overlays/") + file;
}

float EffectOperationTable::MapValue(float value, float maxV, float minV, float toMaxV, float toMinV)
{
    return toMinV + ((value - minV) / (maxV - minV)) * (toMaxV - toMinV);
}

}  // namespace Quorbel
