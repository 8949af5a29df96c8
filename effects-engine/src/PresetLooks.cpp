/*
 * Five preset looks, each built as a chain of colour stages from a source picture to a destination
 * picture, with a fade against the source at the end. A look first asks fade_is_full whether there
 * is anything to do, then composes its byte tables, runs the stages that need one pixel alone as a
 * single pass over the rows, and calls fade_tail. Stages that need the whole picture, such as the
 * high passes and the radial gradient, split these passes. The source must keep its pixels until
 * fade_tail, which reads it again. An interrupted look returns OK at once and skips the fade, so
 * the destination may then hold a half-finished picture.
 */
#include "effects-engine/src/PresetLooks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <new>
#include <vector>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/ColorMatrix.h"
#include "effects-engine/primitives/Compositing.h"
#include "effects-engine/primitives/ImageChecks.h"
#include "effects-engine/primitives/LookupTables.h"
#include "effects-engine/src/LookSupport.h"
#include "effects-engine/src/SharedFilters.h"
#include "effects-engine/src/StaticFrame.h"
#include "effects-engine/src/ToneCurves.h"

namespace Filterwerk {

namespace {

// Doubling before the division keeps the result in 0..255 for v and c in that range, so callers
// need no clamp. With c = 113, v = 200 takes the upper branch: 55 x 2 x 142 / 255 = 61, and 255 -
// 61 = 194.
int32_t hardlight_const(int32_t v, int32_t c) { return v < 128 ? v * 2 * c / 255 : 255 - (255 - v) * 2 * (255 - c) / 255; }
// The picture's byte v, not h, picks the branch. Bytes in give a byte out, which lets apply_drama
// index its table with the result directly: v = 100, h = 150 gives 30000 / 255 = 117, and v = 200,
// h = 150 gives 255 - 45 = 210.
int32_t overlay(int32_t v, int32_t h) { return v < 128 ? 2 * v * h / 255 : 255 - 2 * (255 - v) * (255 - h) / 255; }

int32_t apply_rgb(const ImageView* source, const ImageView* destination, const uint8_t* r, const uint8_t* g,
                  const uint8_t* b)
{
    // The first of the four tables is null, so only red, green and blue are given one. Source and
    // destination may be the same row, as most callers here pass it.
    return apply_luts4(source, destination, nullptr, r, g, b);
}

// The soft light's constant hue given the chroma of a pixel and then its
// luma: a function of those two bytes, kept in one table built on first use.
// Every entry lies in 0..255, so red, green and blue pack into one word.
class SoftLightHues {
public:
    // Fills all 65536 entries, so that soft_light_row replaces two hue adjustments per pixel by
    // one read.
    SoftLightHues()
    {
        static const int32_t kHueColour[3] = {148, 111, 102};
        for (int32_t chroma = 0; chroma < 256; ++chroma) {
            for (int32_t luma = 0; luma < 256; ++luma) {
                // Both calls below change the colour in place, so each entry starts from a fresh
                // copy of the constant. The saturation is set before the luminosity, and swapping
                // them would give other colours.
                int32_t hue[3] = {kHueColour[0], kHueColour[1], kHueColour[2]};
                set_saturation(hue[0], hue[1], hue[2], chroma);
                set_luminosity(hue[0], hue[1], hue[2], luma);
                // Red lies in bits 0..7, green in 8..15 and blue in 16..23. soft_light_row takes
                // channel c back with a shift by 8 c, so the two must change together. The clamp
                // keeps a value from spilling into its neighbour's bits.
                table_[256 * chroma + luma] = static_cast<uint32_t>(clamp_byte(hue[0])) |
                                              static_cast<uint32_t>(clamp_byte(hue[1])) << 8 |
                                              static_cast<uint32_t>(clamp_byte(hue[2])) << 16;
            }
        }
    }
    // Indexed by 256 chroma + luma.
    const uint32_t* data() const { return table_.data(); }

private:
    // 65536 words of four bytes are 256 KB, which is why soft_light_hues puts the object on the
    // heap and not on a thread's stack.
    std::array<uint32_t, 256 * 256> table_;
};

const SoftLightHues& soft_light_hues()
{
    // A local static is initialised once even when several threads arrive together, and the table
    // then lives until the program ends, so the reference returned stays valid.
    static const auto hues = std::make_unique<const SoftLightHues>();
    return *hues;
}

// sqrt(column_square + row_square) / reach x 255 + 0.5 for a row; in floats
// (one rounding per operation), so the vector clones give the same values.
__attribute__((target_clones("avx2", "default"))) void scaled_distances(const float* __restrict column_square,
                                                                        float row_square, float reach,
                                                                        float* __restrict out, int32_t n)
{
    for (int32_t x = 0; x < n; ++x) {
        // The result is 255.5 at a distance equal to reach and grows beyond it. A clone whose
        // target also had fused multiply-add could join the last two operations into one rounding
        // and so give other values than the default clone.
        out[x] = std::sqrt(column_square[x] + row_square) / reach * 255 + 0.5f;
    }
}

// The gradient colour of weight k between c0 and c1.
inline int32_t gradient_colour(int32_t c0, int32_t c1, int32_t k) { return c0 + (c1 - c0) * k / 255; }

// Screen of the gradient colour over the pixel, mixed half and half with it.
__attribute__((target_clones("avx2", "default"))) void screen_row(uint8_t* __restrict row,
                                                                  const int32_t* __restrict weight, int32_t n,
                                                                  const int32_t* c0, const int32_t* c1)
{
    const int32_t a[3] = {c0[0], c0[1], c0[2]}, b[3] = {c1[0], c1[1], c1[2]};
    for (int32_t x = 0; x < n; ++x) {
        const int32_t k = weight[x];
        uint8_t* p = row + 4 * x;
        for (int c = 0; c < 3; ++c) {
            // Indexing by kRed + c relies on red, green and blue being neighbours in this order in
            // a pixel, the order in which c0 and c1 hold their colours.
            const int32_t v = p[kRed + c];
            const int32_t gc = gradient_colour(a[c], b[c], k);
            // Here k weighs the untouched pixel and 255 - k the screened one, so k = 255 changes
            // nothing. With v = 100 and a gradient colour of 72 at k = 0, the screen is 100 + 72 -
            // 28 = 144 and the result (100 + 144) / 2 = 122.
            p[kRed + c] = clamp_byte((v + (k * v + (255 - k) * (v + gc - gc * v / 255)) / 255) / 2);
        }
    }
}

// Soft light of the gradient colour over the pixel, whose colour is first
// mixed 49 : 51 with the constant hue at the pixel's chroma and luma.
__attribute__((target_clones("avx2", "default"))) void soft_light_row(uint8_t* __restrict row,
                                                                      const int32_t* __restrict weight, int32_t n,
                                                                      const int32_t* c0, const int32_t* c1,
                                                                      const uint32_t* __restrict hues)
{
    const int32_t a[3] = {c0[0], c0[1], c0[2]}, b[3] = {c1[0], c1[1], c1[2]};
    for (int32_t x = 0; x < n; ++x) {
        const int32_t k = weight[x];
        uint8_t* p = row + 4 * x;
        // All three channels are read before any is written, because the chroma and the luma must
        // come from the unchanged pixel. Both must lie in 0..255 to stay inside the table.
        const int32_t v[3] = {p[kRed], p[kGreen], p[kBlue]};
        const uint32_t hue = hues[256 * chroma_of(v[0], v[1], v[2]) + luma_q14(v[0], v[1], v[2])];
        for (int c = 0; c < 3; ++c) {
            // The gradient colour as a signed strength in -255..255: below zero it darkens, above
            // zero it lightens.
            const int32_t s = 2 * gradient_colour(a[c], b[c], k) - 255;
            const int32_t m = (static_cast<int32_t>((hue >> (8 * c)) & 0xFFu) * 49 + v[c] * 51) / 100;
            // Unlike in screen_row, k weighs the blended value here. At k = 0 the result is m, so
            // the mix with the constant hue stays even where the gradient does nothing. With m =
            // 100, k = 255 and a gradient colour of 67, s is -121, the soft light gives 100 - 28 =
            // 72, and (100 + 4 x 72) / 5 = 77.
            p[kRed + c] = clamp_byte((m + 4 * ((k * (m + (255 - m) * m * s / 65025) + (255 - k) * m) / 255)) / 5);
        }
    }
}

// The curves' colour, scaled, in soft light over the picture and mixed into
// it; out and curve are different images.
__attribute__((target_clones("avx2", "default"))) void crisp_curve_row(uint8_t* __restrict out,
                                                                       const uint8_t* __restrict curve, int32_t n)
{
    // Scales for red, green and blue in 255ths: the curves' colour keeps most of its red and loses
    // about a third of its blue.
    constexpr int32_t k[3] = {247, 218, 174};
    for (int32_t x = 0; x < n; ++x) {
        for (int c = 0; c < 3; ++c) {
            const int32_t v = out[4 * x + kRed + c];
            const int32_t b = curve[4 * x + kRed + c] * k[c] / 255;
            // What the soft light takes from v; it is negative, and so lightens, where b is above
            // 127. With v = 100 and a curve byte of 255 in red, b = 247 and t = -56, so the mix is
            // (71 x 156 + 29 x 100) / 100 = 139 and the output (936 x 139 + 64 x 247) / 1000 =
            // 145.
            const int32_t t = (255 - 2 * b) * (255 - v) * v / 65025;
            const int32_t mixed = (71 * (v - t) + 29 * v) / 100;
            out[4 * x + kRed + c] = clamp_byte((936 * mixed + 64 * b) / 1000);
        }
    }
}

// The high pass in soft light over the picture, mixed half and half with it;
// out and pass are different images.
__attribute__((target_clones("avx2", "default"))) void crisp_detail_row(uint8_t* __restrict out,
                                                                        const uint8_t* __restrict pass, int32_t n)
{
    for (int32_t x = 0; x < n; ++x) {
        for (int c = kRed; c <= kBlue; ++c) {
            const int32_t v = out[4 * x + c];
            const int32_t h = pass[4 * x + c];
            // A high pass of 127 or 128 leaves the picture as it is, since the product then stays
            // below 65025 and divides to 0. With v = 100 and h = 200 the quotient is -34, and the
            // result (200 + 34) / 2 = 117.
            out[4 * x + c] = clamp_byte((2 * v - (255 - 2 * h) * (255 - v) * v / 65025) / 2);
        }
    }
}

// Soft light (four tenths of it) of a warm colour that follows the pixel's
// luma through the profile.
__attribute__((target_clones("avx2", "default"))) void sunny_tint_row(uint8_t* __restrict row, int32_t n,
                                                                      const int32_t* __restrict profile)
{
    // The warm colour runs from (239, 193, 52) at a profile value of 0 to (255, 124, 0) at 255.
    constexpr int32_t base[3] = {239, 193, 52}, delta[3] = {16, -69, -52};
    for (int32_t x = 0; x < n; ++x) {
        uint8_t* p = row + 4 * x;
        // Looked up once, before the channel loop overwrites the pixel; a luma taken inside that
        // loop would see channels already tinted.
        const int32_t k = profile[luma_q14(p[kRed], p[kGreen], p[kBlue])];
        for (int c = 0; c < 3; ++c) {
            const int32_t v = p[kRed + c];
            const int32_t g = base[c] + delta[c] * k / 255;
            // Four tenths of the soft light's change are added to v. For red with v = 100 and k =
            // 0, g = 239 gives a quotient of -53, and (1000 + 212) / 10 = 121.
            p[kRed + c] = clamp_byte((10 * v - 4 * ((255 - 2 * g) * (255 - v) * v / 65025)) / 10);
        }
    }
}

}  // namespace

// Blends a radial gradient into the image in place. It finds a centre and a reach, the distance in
// pixels that scales to 255, and turns each pixel's distance into a weight through
// kGradientProfile for the row function of the chosen blend. Scale and offsets are percentages,
// the angle is in degrees. Nothing is returned, so callers must ask is_interrupted afterwards.
void radial_gradient_stage(const ImageView* image, const int32_t* c0, const int32_t* c1, float angle, float scale,
                           float x_offset, float y_offset, GradientBlend blend, InterruptFlag interrupt)
{
    const int32_t w = image->width, h = image->height;
    const int32_t t = (w + 1) / 2, u = (h + 1) / 2;
    const int32_t cx = t + clamp_to_int32(x_offset / 100 * static_cast<float>(w));
    const int32_t cy = u + clamp_to_int32(y_offset / 100 * static_cast<float>(h));
    // fmod keeps the sign of the angle, hence the turn added to negative ones. The branches below
    // then fold the angle into 0..90 by mirroring, as only the distance to the edge matters: 232.9
    // becomes 52.9, and 300 becomes 60.
    float a = std::fmod(angle, 360.0f);
    if (a < 0) {
        a += 360.0f;
    }
    if (a >= 90 && a < 180) {
        a = 180 - a;
    } else if (a >= 180 && a < 270) {
        a = a - 180;
    } else if (a >= 270) {
        a = 360 - a;
    }
    const auto radians = static_cast<float>(a * 0.017453292519943295);
    const auto alpha = static_cast<float>(std::atan2(double(h), double(w)));
    const float ft = static_cast<float>(t), fu = static_cast<float>(u);
    float d;
    // alpha is the angle of the picture's diagonal. A flatter ray leaves through the left or right
    // side, a steeper one through the top or bottom, and d is the length of the ray up to there.
    // At angle 0 with w = 1000, d is 500 and a scale of 150 makes the reach 750.
    if (radians < alpha) {
        const auto k = static_cast<float>(ft * std::tan(double{radians}));
        d = static_cast<float>(std::sqrt(double{k * k + (ft - w) * (ft - w)}));
    } else {
        const auto k = static_cast<float>(fu * std::tan(1.5707963267948966 - radians));
        d = static_cast<float>(std::sqrt(double{fu * fu + k * k}));
    }
    const float reach = d * scale / 100;
    // The squares of the column distances, so that a row's distances are
    // one vectorised loop of adds and square roots.
    std::vector<float> column_square(w);
    for (int32_t x = 0; x < w; ++x) {
        // Distances count from the boundary between columns cx - 1 and cx, so both of these get 1
        // and none gets 0. For w = 4 without an offset the columns give 2, 1, 1, 2. The rows below
        // do the same with cy.
        const int32_t ex = x < cx ? cx - x : x - cx + 1;
        column_square[x] = static_cast<float>(ex) * ex;
    }
    // These two row buffers are shared by all the rows, so the row function below must not run for
    // two rows at once.
    std::vector<float> scaled(w);
    std::vector<int32_t> weight(w);
    // Fetched only for the soft light, so a screen never pays for building the table; the null
    // pointer also selects the blend in the row loop.
    const SoftLightHues* hues = blend == GradientBlend::SoftLight ? &soft_light_hues() : nullptr;
    checked_rows(h, interrupt, [&](int32_t y) {
        const int32_t ey = y < cy ? cy - y : y - cy + 1;
        scaled_distances(column_square.data(), static_cast<float>(ey) * ey, reach, scaled.data(), w);
        for (int32_t x = 0, x_end = w; x < x_end; ++x) {
            // Pixels beyond the reach scale to more than 255, so the value goes through
            // table_index and is not used as an index as it is.
            weight[x] = kGradientProfile[table_index(scaled[x])];
        }
        if (hues == nullptr) {
            screen_row(image->row(y), weight.data(), w, c0, c1);
        } else {
            soft_light_row(image->row(y), weight.data(), w, c0, c1, hues->data());
        }
    });
}

int32_t apply_vibrant12(const ImageView* source, const ImageView* destination, int32_t fade, InterruptFlag interrupt)
{
    if (fade_is_full(source, destination, fade)) {
        return OK;
    }
    // From here on the destination holds the working picture, and the later stages read and write
    // it in place.
    unsharp_mask(source, destination, 77, 0.09f, interrupt);
    if (is_interrupted(interrupt)) {
        return OK;
    }
    shadow_highlight_tone(destination, destination, 2.69f, 8.11f, 1.98f, 4.94f, 30, 10, interrupt);
    if (is_interrupted(interrupt)) {
        return OK;
    }
    const CurvePoint lift[] = {{0, 0}, {34, 0}, {174, 210}, {255, 255}};
    uint8_t table[256];
    set_identity(table);
    linear_curve_lut(lift, 4, table);
    // The lift, the lightening towards each channel's floor and the balance
    // with its levels each take one channel's byte alone: one pass through
    // their composition.
    const int32_t floor[3] = {101, 173, 196}, bend[3] = {137, -53, 85};
    uint8_t lightened[3][256];
    for (int c = 0; c < 3; ++c) {
        for (int32_t i = 0; i < 256; ++i) {
            const int32_t v = table[i];
            // One fifth of the way up to the channel's floor, for values below it; others stay.
            // For red at v = 0, e = 101 / 5 = 20, the bend adds 9, and the entry is (11 x 29 + 39
            // x 20) / 50 = 21. The negative bend of green darkens instead.
            const int32_t e = (std::max(v, floor[c]) + 4 * v) / 5;
            lightened[c][i] = clamp_byte((11 * (e + (255 - e) * e * bend[c] / 65025) + 39 * e) / 50);
        }
    }
    const int16_t shadows[3] = {0, 0, 0}, midtones[3] = {-14, 0, 6}, highlights[3] = {0, 0, -3};
    uint8_t channels[3][256];
    color_balance_luts(shadows, midtones, highlights, true, channels[0], channels[1], channels[2]);
    uint8_t levels[256], toe[256];
    levels_lut(33, 0.97f, 255, 0, 255, levels);
    const CurvePoint toe_points[] = {{0, 0}, {9, 0}, {83, 65}, {255, 255}};
    set_identity(toe);
    linear_curve_lut(toe_points, 4, toe);
    for (int c = 0; c < 3; ++c) {
        // remap_lut sends the entries of its first table through its second, so the order of the
        // calls is the order of the stages: balance, levels, toe. Reordering them changes the
        // look.
        remap_lut(channels[c], levels);
        remap_lut(channels[c], toe);
        // lightened[c] is applied first, then channels[c].
        remap_lut(lightened[c], channels[c]);
    }
    // The tables and the matrix as one pass over the rows.
    const int16_t matrix[16] = {100, 0, 0, 0, 0, 100, 2, -2, 0, -2, 100, 2, 0, 2, -2, 100};
    // The matrix mixes channels, which no table of one channel can do, so it remains a step of its
    // own after the tables.
    if (!checked_rows(destination->height, interrupt, [&](int32_t y) {
            const ImageView out = row_view(destination, y);
            apply_rgb(&out, &out, lightened[0], lightened[1], lightened[2]);
            color_matrix4x4(&out, &out, matrix, 100);
        })) {
        return OK;
    }
    return fade_tail(source, destination, fade);
}

int32_t apply_retro(const ImageView* source, const ImageView* destination, int32_t fade, InterruptFlag interrupt)
{
    if (fade_is_full(source, destination, fade)) {
        return OK;
    }
    if (const int32_t code = check_same_size(source, destination); code != OK) {
        return code;
    }
    // The stages before and after the radial gradient each take a pixel
    // alone: each run is one pass over the rows, a row going through all its
    // stages while it is in the cache (1-row views of the picture).
    const int32_t w = destination->width;

    uint8_t first[3][256];
    {
        const CurvePoint master[] = {{0, 0}, {111, 143}, {193, 219}, {255, 255}};
        const CurvePoint red[] = {{0, 0}, {123, 133}, {255, 255}};
        const CurvePoint green[] = {{0, 0}, {128, 129}, {255, 255}};
        const CurvePoint blue[] = {{0, 0}, {126, 129}, {255, 255}};
        uint8_t m[256];
        curves_luts({master, 4, m}, {red, 3, first[0]}, {green, 3, first[1]}, {blue, 3, first[2]});
        for (auto& table : first) {
            for (int32_t i = 0, i_end = 256; i < i_end; ++i) {
                // Seven parts curve to three parts unchanged byte: a curve value of 220 at i = 200
                // gives (1540 + 600) / 10 = 214.
                table[i] = static_cast<uint8_t>((7 * table[i] + 3 * i) / 10);
            }
        }
    }
    const int16_t warm[16] = {100, 0, 0, 0, 0, 100, 0, 14, 0, 0, 100, 14, 0, 0, 0, 72};
    uint8_t hard[3][256];
    {
        const CurvePoint master[] = {{0, 0}, {62, 62}, {123, 134}, {184, 196}, {255, 255}};
        const CurvePoint red[] = {{0, 0}, {129, 131}, {255, 255}};
        uint8_t m[256], r[256];
        // Green and blue have no curve of their own here, so their tables below both start from m,
        // and red's from r.
        linear_curves_luts({master, 5, m}, {red, 3, r}, {}, {});
        for (int32_t i = 0, i_end = 256; i < i_end; ++i) {
            // One quarter hard light, three quarters curve value. For r[i] = 200 the hard light
            // with 113 is 194, and (194 + 600) >> 2 = 198.
            hard[0][i] = static_cast<uint8_t>((hardlight_const(r[i], 113) + 3 * r[i]) >> 2);
            hard[1][i] = static_cast<uint8_t>((hardlight_const(m[i], 202) + 3 * m[i]) >> 2);
            hard[2][i] = static_cast<uint8_t>((hardlight_const(m[i], 97) + 3 * m[i]) >> 2);
        }
    }
    // Only the first step reads the source; the others work on the destination's row in place, so
    // their order matters.
    if (!checked_rows(destination->height, interrupt, [&](int32_t y) {
            const ImageView in = row_view(source, y), out = row_view(destination, y);
            apply_rgb(&in, &out, first[0], first[1], first[2]);
            color_matrix4x4(&out, &out, warm, 100);
            apply_rgb(&out, &out, hard[0], hard[1], hard[2]);
        })) {
        return OK;
    }
    const int32_t c0[3] = {172, 42, 42}, c1[3] = {67, 63, 63};
    radial_gradient_stage(destination, c0, c1, 232.9f, 150, -3.8f, -3.7f, GradientBlend::SoftLight, interrupt);
    if (is_interrupted(interrupt)) {
        return OK;
    }

    const int16_t reds1[4] = {7, 13, 17, 0}, yellows1[4] = {-8, 25, -5, 0}, whites1[4] = {0, 0, -3, 0},
                  neutrals1[4] = {11, -5, 10, 0}, blacks1[4] = {0, 0, 0, 1};
    // The place in the array, not the name of the variable, tells which colour group an adjustment
    // belongs to; null marks a group without one. The three objects are built once here and used
    // for every row.
    const int16_t* adjust1[9] = {reds1, yellows1, nullptr, nullptr, nullptr, nullptr, whites1, neutrals1, blacks1};
    const SelectiveColour lift(adjust1, true);
    const int16_t yellows2[4] = {3, -1, 2, 0}, greens2[4] = {5, 66, 3, 0}, neutrals2[4] = {0, 0, 0, -5},
                  blacks2[4] = {0, 0, -1, 10};
    const int16_t* adjust2[9] = {nullptr, yellows2, greens2, nullptr, nullptr, nullptr, nullptr, neutrals2, blacks2};
    const SelectiveColour greens(adjust2, true);
    const int16_t cool[16] = {100, 0, 0, 0, 0, 98, 0, -12, 0, 10, 100, 8, 0, -10, 0, 104};
    const int16_t reds3[4] = {25, 3, 4, 0}, yellows3[4] = {-22, 7, 4, 0}, whites3[4] = {0, 0, 14, 0};
    const int16_t* adjust3[9] = {reds3, yellows3, nullptr, nullptr, nullptr, nullptr, whites3, nullptr, nullptr};
    const SelectiveColour reds(adjust3, true);
    uint8_t balance[3][256];
    {
        const int16_t shadows[3] = {0, 0, 0}, midtones[3] = {-45, -10, 20}, highlights[3] = {0, 2, -8};
        color_balance_luts(shadows, midtones, highlights, true, balance[0], balance[1], balance[2]);
        for (auto& table : balance) {
            for (int32_t i = 0, i_end = 256; i < i_end; ++i) {
                table[i] = static_cast<uint8_t>((table[i] + i) / 2);
            }
        }
    }
    // The brown given the pixel's luma depends on that byte alone.
    int32_t brown[3][256];
    for (int32_t l = 0; l < 256; ++l) {
        int32_t c[3] = {40, 27, 11};
        // Called for each of the 256 lumas here, so that browned needs only a look-up per pixel.
        set_luminosity(c[0], c[1], c[2], l);
        for (int k = 0; k < 3; ++k) {
            brown[k][l] = c[k];
        }
    }
    auto floors = [](int32_t& r, int32_t& g, int32_t& b) {
        g = (std::max(31, g) + 3 * g) / 4;
        const int32_t e = (std::max(56, r) + 3 * r) / 4;
        // After the lift towards 56, three parts in 25 of an exclusion with 102 pull red towards
        // the middle: 0 becomes e = 14 and then (105 x 3 + 22 x 14) / 25 = 24, while 255 becomes
        // 242. Blue does the same with a floor of 9 and an exclusion with 17.
        r = ((e - e * 204 / 255 + 102) * 3 + 22 * e) / 25;
        const int32_t d = (std::max(9, b) + 3 * b) / 4;
        b = ((d - d * 34 / 255 + 17) * 3 + 22 * d) / 25;
    };
    auto browned = [&](int32_t& r, int32_t& g, int32_t& b) {
        // The luma must be taken before r is overwritten, as all three channels use the brown of
        // the pixel as it came in.
        const int32_t l = luma_q14(r, g, b);
        r = (brown[0][l] * 7 + r * 43) / 50;
        g = (brown[1][l] * 7 + g * 43) / 50;
        b = (brown[2][l] * 7 + b * 43) / 50;
    };
    // One row of scratch reused by each row of the pass, which therefore has to take its rows one
    // after another.
    std::vector<uint8_t> lifted(4 * static_cast<size_t>(w));
    if (!checked_rows(destination->height, interrupt, [&](int32_t y) {
            uint8_t* row = destination->row(y);
            const ImageView out = row_view(destination, y);
            // The row through the first selective colour into a row of its
            // own, then the lighter of the two into the picture.
            lift.row(row, lifted.data(), w);
            for (int32_t x = 0; x < w; ++x) {
                for (int c = kRed; c <= kBlue; ++c) {
                    row[4 * x + c] = std::max(row[4 * x + c], lifted[4 * x + c]);
                }
            }
            greens.row(row, row, w);
            color_matrix4x4(&out, &out, cool, 100);
            pixel_pass(&out, &out, nullptr, floors);
            reds.row(row, row, w);
            apply_rgb(&out, &out, balance[0], balance[1], balance[2]);
            pixel_pass(&out, &out, nullptr, browned);
        })) {
        return OK;
    }
    return fade_tail(source, destination, fade);
}

int32_t apply_crisp4(const ImageView* source, const ImageView* destination, int32_t fade, InterruptFlag interrupt)
{
    if (fade_is_full(source, destination, fade)) {
        return OK;
    }
    if (const int32_t code = check_same_size(source, destination); code != OK) {
        return code;
    }
    // Until the row pass below, the destination holds the high pass and not the picture; that pass
    // blends it with the source, which must still be unchanged.
    high_pass(source, destination, 5, 2, interrupt);
    if (is_interrupted(interrupt)) {
        return OK;
    }
    uint8_t first[3][256];
    {
        const int16_t shadows[3] = {-5, -5, 2}, midtones[3] = {-7, -2, 14}, highlights[3] = {-7, -2, 5};
        color_balance_luts(shadows, midtones, highlights, true, first[0], first[1], first[2]);
    }
    uint8_t curves[3][256];
    {
        const CurvePoint red[] = {{0, 4}, {53, 65}, {93, 129}, {129, 178}, {165, 214}, {200, 237}, {235, 255}, {255, 255}};
        const CurvePoint green[] = {{0, 32}, {12, 45}, {64, 114}, {103, 168}, {143, 205}, {187, 235}, {232, 255}, {255, 255}};
        const CurvePoint blue[] = {{0, 147}, {54, 187}, {107, 217}, {159, 237}, {213, 255}, {255, 255}};
        curves_luts({}, {red, 8, curves[0]}, {green, 8, curves[1]}, {blue, 6, curves[2]});
    }
    // The stages between the two high passes, and those after the second,
    // each take a pixel alone: each run is one pass over the rows (1-row
    // views). The curves' colour goes to the scratch picture, which keeps it
    // where the second high pass does not fit the picture.
    const int32_t w = destination->width;
    const PixelBuffer scratch = scratch_image(destination->width, destination->height, 4);
    // Borrowed from scratch, which owns the pixels and must outlive each use of s. The image holds
    // in turn the curves' colour, the second high pass and the grey mix.
    const ImageView* s = scratch.get();
    if (!checked_rows(destination->height, interrupt, [&](int32_t y) {
            const ImageView in = row_view(source, y), out = row_view(destination, y), curve = row_view(s, y);
            blend_images(&out, &in, &out, kBlendSoftLight);
            apply_rgb(&out, &out, first[0], first[1], first[2]);
            apply_rgb(&out, &curve, curves[0], curves[1], curves[2]);
            crisp_curve_row(out.data, curve.data, w);
        })) {
        return OK;
    }
    // A high pass reads neighbouring rows, so the pass above must have finished the whole picture
    // first; this is why the row work is split in two. It overwrites the curves' colour, which is
    // no longer needed.
    high_pass(destination, s, 16, 3, interrupt);
    if (is_interrupted(interrupt)) {
        return OK;
    }
    const int32_t weights[6] = {40, 60, 40, 60, 20, 80};
    uint8_t last[3][256];
    {
        const int16_t shadows[3] = {4, -2, -9}, midtones[3] = {7, 14, 12}, highlights[3] = {-14, 0, 0};
        color_balance_luts(shadows, midtones, highlights, true, last[0], last[1], last[2]);
    }
    if (!checked_rows(destination->height, interrupt, [&](int32_t y) {
            const ImageView out = row_view(destination, y), pass = row_view(s, y);
            // This has to come before the grey mix, which overwrites the high pass in the same
            // scratch row.
            crisp_detail_row(out.data, pass.data, w);
            saturation_matrix(&out, &out, 1.12f);
            // The high pass's row is free again: the grey mix goes there.
            bw_mixer6(&out, &pass, weights, nullptr);
            fade_mix(&pass, 51, &out, &out);
            mix_through(&out, last[0], last[1], last[2], 135);
        })) {
        return OK;
    }
    return fade_tail(source, destination, fade);
}

int32_t apply_sunny(const ImageView* source, const ImageView* destination, int32_t fade, InterruptFlag interrupt)
{
    if (is_interrupted(interrupt)) {
        return OK;
    }
    if (fade_is_full(source, destination, fade)) {
        return OK;
    }
    if (const int32_t code = check_same_size(source, destination); code != OK) {
        return code;
    }
    const float rows[3][3] = {{0.859434f, 0.0760016f, 0.0861319f},
                              {-0.0313411f, 0.948999f, -0.020673f},
                              {-0.010291f, -0.0332003f, 0.902759f}};
    const CurvePoint points[] = {{0, 0}, {43, 33}, {224, 235}, {255, 255}};
    uint8_t table[256], scurve[256];
    set_identity(table);
    linear_curve_lut(points, 4, table);
    contrast_scurve_lut(0, 10, scurve);
    // The contrast curve acts on the output of the point curve, and the one combined table then
    // serves all three channels.
    remap_lut(table, scurve);
    // The weight of the warm colour by luma, in words for the vector clone.
    std::array<int32_t, 256> profile;
    std::copy(kGradientProfile, kGradientProfile + 256, profile.begin());
    // The stages before the radial gradient each take a pixel alone: one pass
    // over the rows (1-row views).
    if (!checked_rows(destination->height, interrupt, [&](int32_t y) {
            const ImageView in = row_view(source, y), out = row_view(destination, y);
            color_matrix3x3(&in, &out, rows, true, nullptr);
            saturation_matrix(&out, &out, 1.05f);
            apply_rgb(&out, &out, table, table, table);
            // Comes last in the row, so the warm colour follows the luma of the pixel after the
            // matrix, the saturation and the table.
            sunny_tint_row(out.data, out.width, profile.data());
        })) {
        return OK;
    }
    const int32_t c0[3] = {255, 72, 0}, c1[3] = {255, 150, 0};
    // Angle 0 makes the reach depend on the width alone, one and a half times the distance from
    // the centre to the side. The blend needs the toned picture, so it waits for the whole pass
    // above.
    radial_gradient_stage(destination, c0, c1, 0, 150, 0, 0, GradientBlend::Screen, interrupt);
    if (is_interrupted(interrupt)) {
        return OK;
    }
    return fade_tail(source, destination, fade);
}

int32_t apply_drama(const ImageView* source, const ImageView* destination, int32_t fade, InterruptFlag interrupt)
{
    if (fade_is_full(source, destination, fade)) {
        return OK;
    }
    uint8_t arc[256], curve[256];
    tone_arc_lut(0, 0.025f, 1, arc);
    const CurvePoint points[] = {{0, 0}, {56, 49}, {239, 243}, {255, 255}};
    set_identity(curve);
    spline_curve_lut(points, 4, curve);
    uint8_t table[256];
    for (int32_t i = 0, i_end = 256; i < i_end; ++i) {
        // The arc is applied first and the curve to its result.
        table[i] = curve[arc[i]];
    }
    // The six weights; purple and magenta as in bw_mixer6.
    const int32_t weights[8] = {40, 60, 40, -44, 20, 80, 80, 40};
    const bool done = checked_rows(destination->height, interrupt, [&](int32_t y) {
        const uint8_t* in = source->row(y);
        uint8_t* out = destination->row(y);
        for (int32_t x = 0, x_end = destination->width; x < x_end; ++x) {
            // The three colours are copied out before any write, so the row may be worked in place
            // and each overlay uses the same grey h.
            const int32_t r = in[4 * x + kRed], g = in[4 * x + kGreen], b = in[4 * x + kBlue];
            const int32_t h = bw_mix_pixel(r, g, b, weights);
            // The alpha is set to opaque before the fade, whatever the source holds.
            out[4 * x + kAlpha] = 255;
            out[4 * x + kRed] = table[overlay(r, h)];
            out[4 * x + kGreen] = table[overlay(g, h)];
            out[4 * x + kBlue] = table[overlay(b, h)];
        }
    });
    // The fade runs only over a finished picture; an interrupted pass still reports OK.
    return done ? fade_tail(source, destination, fade) : OK;
}

// The five entry points differ only in the look they hand to run_fade_only, so a new look needs
// the same four parameters to fit in.
int32_t run_effect_vibrant12(StaticCall& call) { return run_fade_only(call, apply_vibrant12); }
int32_t run_effect_retro(StaticCall& call) { return run_fade_only(call, apply_retro); }
int32_t run_effect_crisp4(StaticCall& call) { return run_fade_only(call, apply_crisp4); }
int32_t run_effect_sunny(StaticCall& call) { return run_fade_only(call, apply_sunny); }
int32_t run_effect_drama(StaticCall& call) { return run_fade_only(call, apply_drama); }

}  // namespace Filterwerk
