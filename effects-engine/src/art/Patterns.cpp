/*
 * Seven picture effects that read a source view and write a destination of the same size, with
 * wrappers that feed them from a StaticCall. Control enters at a run_ function, whose lambda hands
 * the frame's images, the numbered parameters and the interrupt flag to the matching apply_
 * function. That one checks the sizes first, then builds its pattern, in part through scratch
 * planes or lookup tables; the three with a fade control finish in fade_tail once the effect is
 * complete. An interrupt is no error: the functions return OK with the destination as far as it
 * got, so a caller has to look at the flag itself. No state is kept between calls.
 */
#include "effects-engine/src/art/Patterns.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/ChannelOps.h"
#include "effects-engine/primitives/Compositing.h"
#include "effects-engine/primitives/ImageChecks.h"
#include "effects-engine/primitives/PixelBuffer.h"
#include "effects-engine/src/blur/Blurs.h"
#include "effects-engine/src/art/LineArt.h"
#include "effects-engine/src/looks/LookSupport.h"
#include "effects-engine/src/warp/Resampler.h"
#include "effects-engine/src/shared/SharedFilters.h"
#include "effects-engine/src/statics/StaticFrame.h"

namespace Filterwerk {

namespace {

// Copies a tile into the destination at (x0, y0); what lies beyond the
// destination is skipped. False when interrupted.
bool paste(const ImageView& tile, const ImageView* destination, int32_t x0, int32_t y0, InterruptFlag interrupt)
{
    // Zero or negative when x0 lies at or past the right edge. The test before the copy matters
    // then, as a negative count turned into size_t would be a huge length. x0 and y0 themselves
    // must not be negative; the callers here pass tile origins only.
    const int32_t columns = std::min(tile.width, destination->width - x0);
    for (int32_t y = 0; y < tile.height && y0 + y < destination->height; ++y) {
        if (is_interrupted(interrupt)) {
            return false;
        }
        if (columns > 0) {
            std::memcpy(destination->row(y0 + y) + 4 * static_cast<size_t>(x0), tile.row(y),
                        4 * static_cast<size_t>(columns));
        }
    }
    return true;
}

// recolour_hue sets every pixel's hue and moves its saturation; its colour
// then depends on the saturation and lightness alone, which come from the
// largest and the smallest of the three channels. A large picture is mapped
// through the colours recolour_hue itself gives every such pair (a 256 x 256
// table picture, red the largest, green and blue the smallest); alpha stays.
void recolour_hue_of_pairs(const ImageView* source, const ImageView* destination, float hue, float saturation_delta)
{
    // Below 262144 pixels (512 x 512) the picture is recoloured directly, since the table costs a
    // 65536 pixel recolouring of its own. The product is taken in 64 bits so that large sides
    // cannot overflow it.
    if (int64_t{source->width} * source->height < 4 * 256 * 256) {
        recolour_hue(source, destination, hue, saturation_delta);
        return;
    }
    std::vector<uint32_t> pairs(256 * 256), colours(256 * 256);
    for (int32_t largest = 0; largest < 256; ++largest) {
        // Only pairs with smallest <= largest are filled, as no pixel can have another; the other
        // half of the table stays zero and is never looked up. The row is the largest channel and
        // the column the smallest, so red 200, green 100, blue 50 is found at 200 * 256 + 50 =
        // 51250.
        for (int32_t smallest = 0; smallest <= largest; ++smallest) {
            const uint8_t bytes[4] = {255, static_cast<uint8_t>(largest), static_cast<uint8_t>(smallest),
                                      static_cast<uint8_t>(smallest)};
            std::memcpy(&pairs[static_cast<size_t>(largest) * 256 + smallest], bytes, 4);
        }
    }
    const ImageView pair_view{reinterpret_cast<uint8_t*>(pairs.data()), 256, 256, 256 * 4};
    const ImageView colour_view{reinterpret_cast<uint8_t*>(colours.data()), 256, 256, 256 * 4};
    recolour_hue(&pair_view, &colour_view, hue, saturation_delta);
    for (int32_t y = 0; y < source->height; ++y) {
        const uint8_t* in = source->row(y);
        uint8_t* out = destination->row(y);
        for (int32_t x = 0; x < source->width; ++x) {
            const uint8_t* p = in + 4 * x;
            const uint8_t largest = std::max({p[kRed], p[kGreen], p[kBlue]});
            const uint8_t smallest = std::min({p[kRed], p[kGreen], p[kBlue]});
            uint8_t colour[4];
            std::memcpy(colour, &colours[static_cast<size_t>(largest) * 256 + smallest], 4);
            // The table was made with alpha 255, so the pixel's own alpha has to be put back
            // before the colour is written.
            colour[kAlpha] = p[kAlpha];
            std::memcpy(out + 4 * x, colour, 4);
        }
    }
}

// The C++ remainder takes the sign of v, hence the second step: -20 with m = 360 gives -20, then
// 340. m must be positive.
int32_t positive_mod(int32_t v, int32_t m) { return ((v % m) + m) % m; }

// The block mosaic with column sums of type Sum (all four bytes of every
// pixel summed in one loop the compiler vectorises; alpha is then ignored).
template <class Sum>
void pixelize_blocks(const ImageView* source, const ImageView* destination, int32_t n, InterruptFlag interrupt)
{
    const int32_t w = source->width, h = source->height;
    std::vector<Sum> column_sums(static_cast<size_t>(w) * 4);
    Sum* sums = column_sums.data();
    for (int32_t top = 0; top < h; top += n) {
        if (is_interrupted(interrupt)) {
            return;
        }
        // bottom and right are inclusive, so the mean takes in one row and one column past the
        // painted block where the picture has them: with n = 10 the first block averages rows 0 to
        // 10 and paints rows 0 to 9. Even n = 1 therefore averages up to 2 x 2 pixels and is not a
        // plain copy.
        const int32_t bottom = std::min(top + n, h - 1);
        // The sums start afresh for each band of blocks. They are complete before any pixel of the
        // band is painted, and the painting stops short of the next band's first row, so no band
        // reads what an earlier one wrote.
        std::fill(column_sums.begin(), column_sums.end(), Sum{0});
        for (int32_t y = top; y <= bottom; ++y) {
            const uint8_t* in = source->row(y);
            const size_t bytes = 4 * static_cast<size_t>(w);
            for (size_t i = 0; i < bytes; ++i) {
                sums[i] += in[i];
            }
        }
        for (int32_t left = 0; left < w; left += n) {
            const int32_t right = std::min(left + n, w - 1);
            uint64_t sum[3] = {0, 0, 0};
            for (int32_t x = left; x <= right; ++x) {
                for (int k = 0; k < 3; ++k) {
                    sum[k] += sums[4 * static_cast<size_t>(x) + kRed + k];
                }
            }
            // Counted from the clamped ends, so blocks cut off by the right or lower edge still
            // divide by the pixels they really summed. Both factors are at least 1, because left
            // and top lie inside the picture.
            const uint64_t count = uint64_t(right - left + 1) * uint64_t(bottom - top + 1);
            const uint8_t pixel[4] = {255, static_cast<uint8_t>(sum[0] / count), static_cast<uint8_t>(sum[1] / count),
                                      static_cast<uint8_t>(sum[2] / count)};
            uint32_t word;
            std::memcpy(&word, pixel, 4);
            const int32_t last_x = std::min(left + n, w), last_y = std::min(top + n, h);
            for (int32_t y = top; y < last_y; ++y) {
                uint8_t* out = destination->row(y) + 4 * static_cast<size_t>(left);
                for (int32_t x = left; x < last_x; ++x, out += 4) {
                    std::memcpy(out, &word, 4);
                }
            }
        }
    }
}

}  // namespace

int32_t apply_effect_halftonedots(const ImageView* source, const ImageView* destination, int32_t radius,
                                  int32_t contrast, int32_t fade, InterruptFlag interrupt)
{
    if (const int32_t code = check_same_size(source, destination); code != OK) {
        return code;
    }
    if (fade_is_full(source, destination, std::clamp(fade, 0, 100))) {
        return OK;
    }
    const int32_t w = source->width, h = source->height;
    PixelBuffer grey = gray_plane(source);
    PixelBuffer blurred(w, h, 1);
    if (grey.empty() || blurred.empty()) {
        return ERR_NO_MEMORY;
    }
    // The checker's square in pixels, scaled to the shorter side so the look is alike at different
    // resolutions: radius 50 on a 1000 pixel side gives 50 * 1000 / 2000 = 25. Small radii or
    // pictures give 0, which leaves out the checker below and would otherwise divide by zero
    // there.
    int32_t n = static_cast<int32_t>(int64_t{std::clamp(radius, 0, 100000)} * std::min(w, h) / 2000);
    if (is_interrupted(interrupt)) {
        return OK;
    }
    if (n > 0) {
        for (int32_t y = 0; y < h; ++y) {
            uint8_t* row = grey->row(y);
            for (int32_t x = 0; x < w; ++x) {
                // Squares whose column and row numbers add up to an even number are brightened by
                // 255 / 200: grey 100 becomes 127, and from 200 upwards the result is 255. The
                // blur that follows turns these hard squares into soft dots.
                if ((y / n + x / n) % 2 == 0) {
                    row[x] = static_cast<uint8_t>(std::min(255, row[x] * 255 / 200));
                }
            }
        }
    }
    if (is_interrupted(interrupt)) {
        return OK;
    }
    // The blur window is made odd so that it has a centre pixel, 24 becoming 25 and 0 becoming 1,
    // and is then fitted to the plane. It is about as wide as a checker square.
    n = fit_window(n % 2 == 0 ? n + 1 : n, grey.get());
    if (const int32_t code = box_blur_plane(grey.get(), blurred.get(), 0, 0, n, n, nullptr, 0, 1, interrupt);
        code != OK || is_interrupted(interrupt)) {
        return code;
    }
    const float k = static_cast<float>(contrast) / 25.0f;
    for (int32_t y = 0; y < h; ++y) {
        const uint8_t* in = source->row(y);
        const uint8_t* b = blurred->row(y);
        uint8_t* out = destination->row(y);
        for (int32_t x = 0; x < w; ++x) {
            // m - 128 is the amount added to the three channels alike: with contrast 50, k is 2
            // and a blurred grey of 150 adds (150 - 128) * 2 = 44. contrast is not limited on the
            // way in, so the clamp to a million keeps the float inside the range int32_t can hold;
            // converting a larger one would be undefined.
            const int32_t m = static_cast<int32_t>(std::clamp((static_cast<float>(b[x]) - 128.0f) * k + 128.0f, -1e6f, 1e6f));
            out[4 * x + kAlpha] = 255;
            for (int c = kRed; c <= kBlue; ++c) {
                out[4 * x + c] = clamp_byte(in[4 * x + c] + m - 128);
            }
        }
    }
    return fade_tail(source, destination, fade);
}

int32_t apply_effect_colored_dots(const ImageView* source, const ImageView* destination, float cell_size,
                                  bool center_to_image, int32_t hue, int32_t saturation, int32_t screen,
                                  int32_t background_color, int32_t fade, InterruptFlag interrupt)
{
    if (const int32_t code = check_same_size(source, destination); code != OK) {
        return code;
    }
    fade = std::clamp(fade, 0, 100);
    // Written as a negated comparison so that a NaN cell size also ends here, along with zero and
    // negative ones.
    if (fade == 100 || !(cell_size > 0.0f)) {
        copy_image(source, destination);
        return OK;
    }
    const int32_t w = source->width, h = source->height;
    const float c = static_cast<float>(std::min(w, h)) * std::min(cell_size, 100.0f) / 100.0f;
    // The cell's side in whole pixels: cell_size is a percentage of the shorter side, rounded, and
    // at least 3 so that a dot has room. Size 5 on a 1000 pixel side gives 50.
    const int32_t d = static_cast<int32_t>(std::max(c, 3.0f) + 0.5f);
    std::vector<uint8_t> mask(static_cast<size_t>(d) * d);
    const float m = static_cast<float>(d) * 0.5f - 0.5f;
    for (int32_t j = 0; j < d; ++j) {
        for (int32_t i = 0; i < d; ++i) {
            const float fi = static_cast<float>(i) - m, fj = static_cast<float>(j) - m;
            // Coverage of one dot, drawn once and shared by all cells: full inside, falling to 0
            // over the last pixel before the radius m - 0.5. With d = 10, m is 4.5 and the radius
            // 4; the texel at (1, 4) lies 3.54 from the centre and gets 0.46 * 255, stored as 118.
            const float v = ((m - 0.5f) - std::sqrt(fi * fi + fj * fj)) * 255.0f;
            mask[static_cast<size_t>(j) * d + i] = static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f));
        }
    }
    if (is_interrupted(interrupt)) {
        return OK;
    }
    int32_t nx = static_cast<int32_t>(std::ceil(static_cast<float>(w) / static_cast<float>(d)));
    int32_t ny = static_cast<int32_t>(std::ceil(static_cast<float>(h) / static_cast<float>(d)));
    int32_t ox = 0, oy = 0;
    if (center_to_image) {
        // An odd number of cells puts the middle of one on the middle of the picture. For w = 100
        // and d = 30 the 4 columns become 5, ox is (150 - 100) / 2 = 25, and column 2 covers 35 to
        // 64. The outer cells then start left of or above the picture and are clipped below.
        nx |= 1;
        ny |= 1;
        ox = (d * nx - w) / 2;
        oy = (d * ny - h) / 2;
    }
    const std::array<uint8_t, 3> bg = unpack_color(background_color);  // blue, green, red
    // Turned round to red, green, blue, the order in which the channel loops below count from
    // kRed.
    const int32_t background[3] = {bg[2], bg[1], bg[0]};
    for (int32_t row = 0; row < ny; ++row) {
        const int32_t y0 = row * d - oy, y1 = std::min(y0 + d, h);
        const int32_t cy0 = std::max(y0, 0);
        for (int32_t col = 0; col < nx; ++col) {
            const int32_t x0 = col * d - ox, x1 = std::min(x0 + d, w);
            const int32_t cx0 = std::max(x0, 0);
            // The extra column or row from centring can fall wholly outside: w = 31 and d = 30
            // give 3 columns with ox = 29, and the last one starts at 60 - 29 = 31. Without the
            // skip its pixel count would be zero or negative and the mean would divide by it.
            if (cx0 >= x1 || cy0 >= y1) {
                continue;
            }
            int64_t sum[3] = {0, 0, 0};
            for (int32_t y = cy0; y < y1; ++y) {
                const uint8_t* in = source->row(y);
                for (int32_t x = cx0; x < x1; ++x) {
                    for (int k = 0; k < 3; ++k) {
                        sum[k] += in[4 * x + kRed + k];
                    }
                }
            }
            const float count = static_cast<float>(int64_t{x1 - cx0} * (y1 - cy0));
            int32_t mean[3];
            for (int k = 0; k < 3; ++k) {
                mean[k] = std::min(255, static_cast<int32_t>(static_cast<float>(sum[k]) / count + 0.5f));
            }
            for (int32_t y = cy0; y < y1; ++y) {
                uint8_t* out = destination->row(y);
                // The mask is indexed from the cell's unclipped origin, so a cell cut by the
                // picture's edge shows the matching part of its dot and not a shifted one. The
                // mean, by contrast, comes from the visible pixels alone.
                const uint8_t* mrow = &mask[static_cast<size_t>(y - y0) * d];
                for (int32_t x = cx0; x < x1; ++x) {
                    const int32_t mv = mrow[x - x0];
                    for (int k = 0; k < 3; ++k) {
                        out[4 * x + kRed + k] = static_cast<uint8_t>((mean[k] * mv + background[k] * (255 - mv)) / 255);
                    }
                }
            }
        }
    }
    if (is_interrupted(interrupt)) {
        return OK;
    }
    if (hue != 0 || saturation > 0) {
        // Runs in place on the finished dots, so the hue and saturation act on the background
        // colour as well. A saturation of 50 becomes the factor 1.5.
        if (const int32_t code = hsv_matrix(destination, destination, static_cast<float>(hue),
                                            static_cast<float>(saturation) / 100.0f + 1.0f, 1.0f);
            code != OK) {
            return code;
        }
    }
    if (is_interrupted(interrupt)) {
        return OK;
    }
    if (screen > 0) {
        screen = std::min(screen, 100);
        for (int32_t y = 0; y < h; ++y) {
            uint8_t* out = destination->row(y);
            for (int32_t x = 0; x < w; ++x) {
                for (int c = kRed; c <= kBlue; ++c) {
                    const int32_t v = out[4 * x + c];
                    // Equals v + screen / 100 * v * (255 - v) / 255, a screen blend of the picture
                    // with itself at the given strength. It lifts the middle tones and leaves 0
                    // and 255 alone: at strength 100, 128 becomes 38200 * 128 / 25500 = 191.
                    out[4 * x + c] = clamp_byte((25500 - screen * (v - 255)) * v / 25500);
                }
            }
        }
    }
    if (is_interrupted(interrupt)) {
        return OK;
    }
    return fade_tail(source, destination, fade);
}

int32_t apply_effect_color_grid(const ImageView* source, const ImageView* destination, int32_t cell_size,
                                int32_t line_width, int32_t dissolve, int32_t hue_shift, InterruptFlag interrupt)
{
    if (const int32_t code = check_same_size(source, destination); code != OK) {
        return code;
    }
    const int32_t w = source->width, h = source->height;
    // A cell size of 104 would divide by zero: it is the largest cell, the
    // picture's shorter side.
    const int64_t divisor = 104 - int64_t{cell_size};
    // A larger cell_size means a smaller divisor and a larger cell: 54 on a 1000 pixel side gives
    // 1000 / 50 = 20. Above 104 the divisor is negative, and the lower limit of 3 takes over.
    const int64_t c = std::max<int64_t>(3, divisor == 0 ? std::min(w, h) : std::min(w, h) / divisor);
    const int64_t lc = int64_t{std::max(line_width, 0)} * c;
    // Line width in thousandths of the cell, at least one pixel: line_width 100 with cells of 20
    // gives 2.
    const int64_t l = lc >= 1000 ? lc / 1000 : 1;
    const int64_t nx = (w - l) / (c + l), ny = (h - l) / (c + l);
    if (nx <= 0 || ny <= 0) {
        copy_image(source, destination);
        return OK;
    }
    // Leftover pixels widen the cells; the middle ones get one pixel more.
    auto layout = [&](int64_t size, int64_t count) {
        // Lines stand on both outer sides too, hence count + 1 of them. For size 1000, l = 2 and c
        // = 20 there are 45 cells and 1000 - (92 + 900) = 8 pixels left; wide stays 20 and cells
        // 18 to 25 get 21. Cells and lines then fill the size exactly, so no span can run past the
        // picture.
        const int64_t rest = size - (l * (count + 1) + c * count);
        const int64_t wide = c + rest / count;
        const int64_t extra = rest % count;
        const int64_t first_extra = (count - extra) / 2;
        std::vector<std::pair<int64_t, int64_t>> spans;  // start, length
        int64_t pos = l;
        for (int64_t i = 0; i < count; ++i) {
            const int64_t len = wide + (i >= first_extra && i < first_extra + extra ? 1 : 0);
            spans.push_back({pos, len});
            pos += len + l;
        }
        return spans;
    };
    const auto columns = layout(w, nx), rows = layout(h, ny);

    std::vector<uint8_t> index(static_cast<size_t>(nx * ny));
    // The fixed seed gives a grid of the same size the same pattern on every call, so it does not
    // flicker between frames. One number is drawn for each cell whether it is dissolved or not;
    // changing dissolve therefore leaves the surviving cells' colours as they were.
    EngineRandom random(0);
    const float cx = static_cast<float>(nx - 1) / 2.0f, cy = static_cast<float>(ny - 1) / 2.0f;
    const float dist_max = std::sqrt(cx * cx + cy * cy);
    for (int64_t i = 0; i < ny; ++i) {
        for (int64_t j = 0; j < nx; ++j) {
            const int32_t r = random.next();
            uint8_t cell = static_cast<uint8_t>(r % 12);
            if (dissolve != 0) {
                const float dx = static_cast<float>(j) - cx, dy = static_cast<float>(i) - cy;
                // Distance from the grid's middle, 0 there and 1 at the corners. A grid of a
                // single cell has dist_max 0 and takes 0 without dividing.
                const float ratio = dist_max > 0.0f ? std::sqrt(dx * dx + dy * dy) / dist_max : 0.0f;
                // The chance in percent that a cell vanishes, growing outwards. With dissolve 50
                // the exponent is 2, so halfway out the limit is 100 * 0.25 = 25, and at the
                // corners it is 100. The cap of 1000 in the next step also catches an infinite
                // power.
                const float limit = 100.0f * std::pow(ratio, 100.0f / static_cast<float>(dissolve));
                if (static_cast<float>(r % 100) < std::trunc(std::min(limit, 1000.0f))) {
                    // 255 marks a vanished cell; it cannot clash with the kinds 0 to 11.
                    cell = 255;
                }
            }
            index[static_cast<size_t>(i * nx + j)] = cell;
        }
    }
    // The lines and the vanished cells are never painted later, so this white is what shows there.
    // The source is read again after the fill, so the two views must not share pixels.
    fill_image32(0xFFFFFFFFu, destination);
    // The shift is reduced before 180 is added, so extreme values cannot overflow: -200 gives -20
    // and then 340.
    const int32_t base = positive_mod(hue_shift % 360 + 180, 360);
    static constexpr int32_t kHueOffset[6] = {0, 40, 120, 200, 300, 111};
    for (int64_t i = 0; i < ny; ++i) {
        for (int64_t j = 0; j < nx; ++j) {
            if (is_interrupted(interrupt)) {
                return OK;
            }
            const uint8_t cell = index[static_cast<size_t>(i * nx + j)];
            if (cell == 255) {
                continue;
            }
            // Kinds 0 to 4 take a tint and kind 5 a grey, as its saturation is 0; 6 to 11 are
            // copied from the source further down. The index is held at 5 because those kinds
            // would read past the six offsets. With base 180, kind 4 gives 480, wrapped to 120.
            const int32_t hue = positive_mod(base + kHueOffset[std::min<int>(cell, 5)], 360);
            const int32_t sat = cell == 5 ? 0 : 51;
            for (int64_t y = rows[i].first; y < rows[i].first + rows[i].second; ++y) {
                const uint8_t* in = source->row(static_cast<int32_t>(y));
                uint8_t* out = destination->row(static_cast<int32_t>(y));
                for (int64_t x = columns[j].first; x < columns[j].first + columns[j].second; ++x) {
                    const uint8_t* p = in + 4 * x;
                    uint8_t* o = out + 4 * x;
                    if (cell >= 6) {
                        std::memcpy(o, p, 4);
                        continue;
                    }
                    // The pixel keeps its largest channel as the HSV value, so the picture stays
                    // visible under the cell's colour. Halving brings the hue from 0..359 to
                    // 0..179.
                    const Rgb rgb = hsv_to_rgb_pixel(hue / 2, sat, std::max({p[kRed], p[kGreen], p[kBlue]}));
                    o[kAlpha] = 255;
                    o[kRed] = static_cast<uint8_t>(rgb.r);
                    o[kGreen] = static_cast<uint8_t>(rgb.g);
                    o[kBlue] = static_cast<uint8_t>(rgb.b);
                }
            }
        }
    }
    return OK;
}

int32_t apply_effect_popart(const ImageView* source, const ImageView* destination, float hue1, float hue2,
                            float hue3, float hue4, float delta_saturation, InterruptFlag interrupt)
{
    if (const int32_t code = check_same_size(source, destination); code != OK) {
        return code;
    }
    const int32_t w = source->width, h = source->height;
    const int32_t w2 = w / 2, h2 = h / 2;
    struct Tile {
        int32_t x, y, width, height;
        float hue;
    };
    // The right and lower tiles take the odd pixel, so the four always cover the picture: a width
    // of 101 splits into 50 and 51. A side of one pixel makes the left or upper tiles empty, and
    // the loop skips them.
    const Tile tiles[4] = {{0, 0, w2, h2, hue1}, {w2, 0, w - w2, h2, hue2}, {0, h2, w2, h - h2, hue3},
                           {w2, h2, w - w2, h - h2, hue4}};
    PixelBuffer scaled, recoloured;
    for (const Tile& t : tiles) {
        if (t.width <= 0 || t.height <= 0) {
            continue;
        }
        // The scaled picture is kept while the tile size stays the same, and recolouring writes to
        // a second buffer so that it remains unchanged for the next hue. With both sides even one
        // resize serves all four tiles; an odd width needs a new one for each tile.
        if (scaled.empty() || scaled->width != t.width || scaled->height != t.height) {
            scaled = PixelBuffer(t.width, t.height, 4);
            recoloured = PixelBuffer(t.width, t.height, 4);
            if (scaled.empty() || recoloured.empty()) {
                return ERR_NO_MEMORY;
            }
            if (const int32_t code = resize_image(source, scaled.get()); code != OK) {
                return code;
            }
        }
        recolour_hue_of_pairs(scaled.get(), recoloured.get(), t.hue, delta_saturation);
        if (!paste(recoloured.view(), destination, t.x, t.y, interrupt)) {
            return OK;
        }
    }
    return OK;
}

int32_t apply_effect_popart2(const ImageView* source, const ImageView* destination, float hue1, float hue2,
                             float hue3, float hue4, float delta_saturation, float position,
                             InterruptFlag interrupt)
{
    if (const int32_t code = check_same_size(source, destination); code != OK) {
        return code;
    }
    const int32_t w = source->width, h = source->height;
    const int32_t b = w / 4;
    if (b == 0) {
        return OK;
    }
    // The band stays inside the picture when the position would push it past
    // the right edge.
    const float start = static_cast<float>(w) / 100.0f * (std::isfinite(position) ? position : 0.0f);
    // position is a percentage of the width: 90 of 1000 would start at 900, but with bands of 250
    // the offset is held at 750. Non-finite positions were replaced by 0 above, since a NaN would
    // pass through the clamp into the integer conversion.
    const int32_t offset = static_cast<int32_t>(std::clamp(start, 0.0f, static_cast<float>(w - b)));
    // A window onto the source's own pixels, without a copy: it keeps the source's stride so that
    // each row step lands in the same columns. ImageView takes the height before the width. The
    // band is read anew for each hue after earlier ones were pasted, so the destination must not
    // share the source's pixels.
    const ImageView band{source->row(0) + 4 * static_cast<size_t>(offset), h, b, source->stride_bytes};
    PixelBuffer recoloured(b, h, 4);
    if (recoloured.empty()) {
        return ERR_NO_MEMORY;
    }
    const float hues[4] = {hue1, hue2, hue3, hue4};
    for (int k = 0; k < 4; ++k) {
        recolour_hue_of_pairs(&band, recoloured.get(), hues[k], delta_saturation);
        if (!paste(recoloured.view(), destination, k * b, 0, interrupt)) {
            return OK;
        }
    }
    return OK;
}

int32_t apply_effect_unitedcolors(const ImageView* source, const ImageView* destination, int32_t mode,
                                  int32_t color1, int32_t color2, int32_t fade, InterruptFlag interrupt)
{
    if (const int32_t code = check_same_size(source, destination); code != OK) {
        return code;
    }
    if (fade_is_full(source, destination, std::clamp(fade, 0, 100))) {
        return OK;
    }
    // Colour 1, with the alpha the mode takes from each pixel, over colour 2:
    // both are solid, so the result depends on that alpha alone and comes
    // from a row of the 256 blends, each made by the same alpha_over.
    uint8_t top_bytes[256 * 4], bottom_bytes[256 * 4], blend_bytes[256 * 4];
    const ImageView one_pixel{top_bytes, 1, 1, 4};
    PixelBuffer colour_1, colour_2;
    if (const int32_t code = solid_picture(&one_pixel, colour_1, color1); code != OK) {
        return code;
    }
    if (const int32_t code = solid_picture(&one_pixel, colour_2, color2); code != OK) {
        return code;
    }
    // Entry a holds colour 1 with alpha a over colour 2, so the byte chosen for a pixel later is
    // directly its index. Only the first pixel of each solid picture is used, which is why one
    // pixel was enough.
    for (int32_t a = 0; a < 256; ++a) {
        std::memcpy(top_bytes + 4 * a, colour_1->row(0), 4);
        top_bytes[4 * a + kAlpha] = static_cast<uint8_t>(a);
        std::memcpy(bottom_bytes + 4 * a, colour_2->row(0), 4);
    }
    const ImageView top{top_bytes, 1, 256, 256 * 4}, bottom{bottom_bytes, 1, 256, 256 * 4},
        blends{blend_bytes, 1, 256, 256 * 4};
    if (const int32_t code = alpha_over(&top, &bottom, &blends); code != OK) {
        return code;
    }
    uint32_t blend[256];
    std::memcpy(blend, blend_bytes, sizeof blend);
    for (int32_t y = 0; y < source->height; ++y) {
        if (is_interrupted(interrupt)) {
            return OK;
        }
        const uint8_t* in = source->row(y);
        uint8_t* out = destination->row(y);
        for (int32_t x = 0; x < source->width; ++x) {
            const uint8_t* p = in + 4 * x;
            // Modes 1 to 3 take one channel; any other value takes a rough brightness with integer
            // weights. That sum always fits a byte: white gives 25 + 85 + 127 = 237, so in this
            // mode the blends above 237 are not used.
            const uint8_t a = mode == 1   ? p[kRed]
                              : mode == 2 ? p[kGreen]
                              : mode == 3 ? p[kBlue]
                                          : static_cast<uint8_t>(p[kBlue] / 10 + p[kRed] / 3 + p[kGreen] / 2);
            std::memcpy(out + 4 * x, &blend[a], 4);
        }
    }
    if (is_interrupted(interrupt)) {
        return OK;
    }
    return fade_tail(source, destination, fade);
}

int32_t apply_effect_pixelize(const ImageView* source, const ImageView* destination, int32_t n,
                              InterruptFlag interrupt)
{
    if (const int32_t code = check_same_size(source, destination); code != OK) {
        return code;
    }
    // A step of 0 would never move the block loops forward, and a negative one would run them
    // backwards.
    n = std::max(n, 1);
    if (is_interrupted(interrupt)) {
        return OK;
    }
    // Every pixel of a block has the block's mean, so each block is summed
    // once: column sums over the block's rows, then sums over its columns.
    // 32-bit column sums while a block's rows cannot overflow them, 64-bit
    // otherwise.
    if (int64_t{n} + 1 <= 16000000) {
        pixelize_blocks<uint32_t>(source, destination, n, interrupt);
    } else {
        pixelize_blocks<uint64_t>(source, destination, n, interrupt);
    }
    return OK;
}

// The parameter numbers follow the order of the arguments of the apply_ function after the two
// images, here radius, contrast and fade. Moving a control in one place means moving it in the
// other; the same holds for the wrappers below.
int32_t run_effect_halftonedots(StaticCall& call)
{
    return run_effect(call, [&](FrameImages& im) {
        return apply_effect_halftonedots(im.src(), im.dst(), call.param<int32_t>(0), call.param<int32_t>(1),
                                         call.param<int32_t>(2), im.interrupt);
    });
}

int32_t run_effect_colored_dots(StaticCall& call)
{
    return run_effect(call, [&](FrameImages& im) {
        return apply_effect_colored_dots(im.src(), im.dst(), call.param<float>(0), call.param<bool>(1),
                                         call.param<int32_t>(2), call.param<int32_t>(3), call.param<int32_t>(4),
                                         call.param<int32_t>(5), call.param<int32_t>(6), im.interrupt);
    });
}

int32_t run_effect_color_grid(StaticCall& call)
{
    return run_effect(call, [&](FrameImages& im) {
        return apply_effect_color_grid(im.src(), im.dst(), call.param<int32_t>(0), call.param<int32_t>(1),
                                       call.param<int32_t>(2), call.param<int32_t>(3), im.interrupt);
    });
}

int32_t run_effect_popart(StaticCall& call)
{
    return run_effect(call, [&](FrameImages& im) {
        return apply_effect_popart(im.src(), im.dst(), call.param<float>(0), call.param<float>(1),
                                   call.param<float>(2), call.param<float>(3), call.param<float>(4), im.interrupt);
    });
}

// The numbering matches run_effect_popart for 0 to 4, four hues and the saturation change; the
// band's position follows as 5.
int32_t run_effect_popart2(StaticCall& call)
{
    return run_effect(call, [&](FrameImages& im) {
        return apply_effect_popart2(im.src(), im.dst(), call.param<float>(0), call.param<float>(1),
                                    call.param<float>(2), call.param<float>(3), call.param<float>(4),
                                    call.param<float>(5), im.interrupt);
    });
}

int32_t run_effect_unitedcolors(StaticCall& call)
{
    return run_effect(call, [&](FrameImages& im) {
        return apply_effect_unitedcolors(im.src(), im.dst(), call.param<int32_t>(0), call.param<int32_t>(1),
                                         call.param<int32_t>(2), call.param<int32_t>(3), im.interrupt);
    });
}

int32_t run_effect_pixelize(StaticCall& call)
{
    return run_effect(call, [&](FrameImages& im) {
        return apply_effect_pixelize(im.src(), im.dst(), call.param<int32_t>(0), im.interrupt);
    });
}

}  // namespace Filterwerk
