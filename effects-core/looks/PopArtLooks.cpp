// The looks of the "Pop Art" category, in menu order.
#include "effects-core/EffectOperationTable.h"
#include "effects-core/looks/LookCategories.h"
#include "effects-core/looks/LookParts.h"

#include <cstring>
#include <stdexcept>
#include <vector>

namespace Quorbel::Looks {

namespace {

// The two colours of each "Colors" look, shared by the four-quadrant one.
struct ColorPair {
    // Both colours are plain 0xRRGGBB numbers without alpha, handed to the engine as they stand.
    int32_t first;
    int32_t second;
};
// The index has two uses: entry 0 is the look Colors 1 and also the top left quadrant of Popart
// Colors. Changing an entry or the order changes both.
constexpr ColorPair kUnitedColors[4] = {
    {0xFFA1DB, 0x1B6826},
    {0xFFF700, 0xFF0000},
    {0xF3FF00, 0x0084FF},
    {0xBCFF6F, 0xAD3232},
};

// The pair is copied into the closure, so the run does not depend on the reference it was built
// from.
LookRun UnitedColors(const ColorPair& colors)
{
    return [colors](EffectRun& run) {
        run.Call("effect_unitedcolors", &Statics::effect_unitedcolors, 0, colors.first, colors.second, t(run.S(0)));
    };
}

// Four two-colour looks of a half-size copy of the run's own source, one per
// quadrant. The copy is made per run from the source it is given, so every
// level and every picture gets buffers of its own size.
void PopartColors(EffectRun& run)
{
    const int32_t fade = t(run.S(0));
    // The shift halves and drops the remainder: a 5 x 3 picture gives quadrants of 2 x 1, placed
    // at (0,0), (0,1), (2,0) and (2,1).
    const int32_t w2 = run.W >> 1;
    const int32_t h2 = run.H >> 1;
    if (w2 == 0 || h2 == 0) {
        throw std::invalid_argument("the four-colour look needs a picture of at least 2 x 2 pixels");
    }
    // Widened to size_t before multiplying, so that a large picture does not overflow 32-bit
    // arithmetic; 4 is the bytes per pixel.
    const std::size_t quadrantBytes = std::size_t{static_cast<uint32_t>(w2)} * static_cast<uint32_t>(h2) * 4;
    std::vector<uint8_t> half(quadrantBytes);
    run.Resize(run.src, run.W, run.H, half, w2, h2);

    // Top left, bottom left, top right, bottom right.
    const int32_t offsets[4][2] = {{0, 0}, {0, h2}, {w2, 0}, {w2, h2}};
    std::vector<uint8_t> quadrant(quadrantBytes);
    for (int q = 0; q < 4; ++q) {
        // Each pass reads the same half-size copy and overwrites quadrant, so the result has to be
        // copied into the destination before the next pass.
        run.CallBetween("effect_unitedcolors", &Statics::effect_unitedcolors, half, quadrant, w2, h2, 0,
                        kUnitedColors[q].first, kUnitedColors[q].second, fade);
        const auto [ox, oy] = offsets[q];
        for (int32_t y = 0; y < h2; ++y) {
            // The two offsets use different row widths: w2 in the quadrant and the full W in the
            // destination. In a 5 x 3 picture the first pixel of the bottom right quadrant goes to
            // (1 * 5 + 2) * 4 = byte 28.
            const std::size_t from = std::size_t{static_cast<uint32_t>(y)} * static_cast<uint32_t>(w2) * 4;
            const std::size_t to =
                (std::size_t{static_cast<uint32_t>(y + oy)} * static_cast<uint32_t>(run.W) + ox) * 4;
            std::memcpy(run.dst.data() + to, quadrant.data() + from, std::size_t{static_cast<uint32_t>(w2)} * 4);
        }
    }
    // An odd width or height leaves one column or row that no quarter
    // covers; it repeats its neighbour rather than keep stale bytes.
    const std::size_t stride = std::size_t{static_cast<uint32_t>(run.W)} * 4;
    // The loop stops at 2 * h2, the rows the quadrants have filled. With width 5, column 4 takes
    // the pixel of column 3.
    if (run.W & 1) {
        for (int32_t y = 0; y < 2 * h2; ++y) {
            uint8_t* row = run.dst.data() + std::size_t{static_cast<uint32_t>(y)} * stride;
            std::memcpy(row + stride - 4, row + stride - 8, 4);
        }
    }
    // Has to come after the column step: the row above is copied whole, so its last pixel must be
    // filled by then for the corner to be right.
    if (run.H & 1) {
        uint8_t* last = run.dst.data() + std::size_t{static_cast<uint32_t>(run.H - 1)} * stride;
        std::memcpy(last, last - stride, stride);
    }
}

}  // namespace

LookCategory PopArtLooks()
{
    return {"Pop Art", {
        {.title = "Spotted", .textKey = "effect_color_dots",
         .parameters = {.sliders = {{CS::point_size(), 2, 1, 5}, {CS::Hue(), 0, -180, 180}, Fade()},
                        .pageChange = LookPageChange::Spotted},
         .run = [](EffectRun& run) {
             // The point size goes in as the slider's own number, 1 to 5, not as a fraction.
             run.Call("effect_colored_dots", &Statics::effect_colored_dots, run.S(0), true, t(run.S(1)), 0, 0, 0,
                      t(run.S(2)));
         }},
        {.title = "Off Grid", .textKey = "effect_color_grid",
         .parameters = {.sliders = {{CS::point_size(), 5, 1, 10},
                                    {CS::Hue(), 180, 0, 360},
                                    {Literal("Dissolve"), 20, 0, 100}}},
         .run = [](EffectRun& run) {
             // The 10 and 1 are the slider's own maximum and minimum, and the 360 and 0 after them
             // the hue slider's. They have to be changed together with the ranges above.
             const int32_t cellSize = t(EffectOperationTable::MapValue(run.S(0), 10, 1, 100, 90));
             const int32_t hueShift = t(EffectOperationTable::MapValue(run.S(1), 360, 0, 180, -180));
             run.Call("effect_color_grid", &Statics::effect_color_grid, cellSize, 25, t(run.S(2)), hueShift);
         }},
        // The page tints the picture with the gradient itself; the run only
        // hands the source on.
        {.title = "Gradient Color", .textKey = "effect_color_gradient",
         .parameters = {.sliders = {{CS::Hue(), 0, 0, 360}, Fade()},
                        .fills = {Rgb(0xFB4877), Rgb(0x09DFE1)},
                        .colorBtns = std::vector<int32_t>{0xFB4877, 0x09DFE1},
                        .pageChange = LookPageChange::GradientColor},
         .run = [](EffectRun& run) { run.CopySourceToDestination(); }},
        {.title = "Holga1", .textKey = "effect_holgaart1",
         .parameters = {.sliders = {{CS::Left(), 25, 0, 100},
                                    {CS::Right(), 25, 0, 100},
                                    {CS::Vignette(), 0, 0, 100},
                                    Fade()}},
         .overlays = {QStringLiteral("holgaart.png")},
         .run = [](EffectRun& run) {
             // The left and right values, the vignette and the fade are read by position, so the
             // order of the sliders above must stay. Overlay 0 is the one file in this record's
             // list.
             const auto left = t(run.S(0)), right = t(run.S(1)), v = t(run.S(2)), fade = t(run.S(3));
             const auto overlay = run.OverlayAt(0);
             run.Call("effect_holgaart4", &Statics::effect_holgaart4, left, right, v, overlay.length,
                      overlay.pixels, overlay.width, overlay.height, fade);
         }},
        {.title = "Holga2", .textKey = "effect_holgaart2",
         .parameters = {.sliders = {{CS::Left(), 3, 0, 100}, {CS::Right(), 3, 0, 100}, Fade()}},
         .run = [](EffectRun& run) {
             // The titles and the engine names do not run in step: Holga1 calls effect_holgaart4
             // and Holga2 calls effect_holgaart1, which takes no overlay.
             run.Call("effect_holgaart1", &Statics::effect_holgaart1, t(run.S(0)), t(run.S(1)), t(run.S(2)));
         }},
        {.title = "Colors 1", .textKey = "effect_united_colors1", .parameters = {.sliders = {Fade(50)}},
         .run = UnitedColors(kUnitedColors[0])},
        {.title = "Colors 2", .textKey = "effect_united_colors2", .parameters = {.sliders = {Fade(50)}},
         .run = UnitedColors(kUnitedColors[1])},
        {.title = "Colors 3", .textKey = "effect_united_colors3", .parameters = {.sliders = {Fade(50)}},
         .run = UnitedColors(kUnitedColors[2])},
        {.title = "Colors 4", .textKey = "effect_united_colors4", .parameters = {.sliders = {Fade(50)}},
         .run = UnitedColors(kUnitedColors[3])},
        {.title = "Popart Colors", .textKey = "effect_pop_art_united_colors",
         .parameters = {.sliders = {Fade(60)}, .pageChange = LookPageChange::PopartColors},
         .run = PopartColors},
        {.title = "Popart", .textKey = "effect_popart1",
         .parameters = {.sliders = {{CS::Hue() + Literal("1"), 10, 0, 360},
                                    {CS::Hue() + Literal("2"), 300, 0, 360},
                                    {CS::Hue() + Literal("3"), 220, 0, 360},
                                    {CS::Hue() + Literal("4"), 60, 0, 360},
                                    {CS::Saturation(), 45, 0, 100}}},
         .run = [](EffectRun& run) {
             // The four hues go in as degrees. The last slider is moved to be centred on zero: 0
             // to 100 becomes -50 to 50, and the starting 45 gives -5.
             run.Call("effect_popart", &Statics::effect_popart, run.S(0), run.S(1), run.S(2), run.S(3),
                      run.S(4) - 50.0f);
         }},
    }};
}

}  // namespace Quorbel::Looks
