#include "effects-engine/src/LensBlur.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/Compositing.h"
#include "effects-engine/primitives/ImageChecks.h"
#include "effects-engine/src/LookSupport.h"
#include "effects-engine/src/SharedFilters.h"
#include "effects-engine/src/StaticFrame.h"

namespace Filterwerk {

namespace {

// Columns x0..x1 and rows y0..y1, offsets from the centre pixel, inclusive.
struct KernelRect {
    int64_t x0, x1, y0, y1;
};

struct Kernel {
    std::vector<KernelRect> rects;
    int64_t area = 0;
    int64_t extent_h = 0;
    int64_t extent_v = 0;
};

// n strips on the left (outermost first), the centre block, the n mirrored
// strips on the right; strip i covers the columns -E + i s .. -E + (i + 1) s - 1.
void add_strips(Kernel& k, int64_t n, int64_t s, int64_t extent, const KernelRect& centre,
                const std::vector<std::pair<int64_t, int64_t>>& strip_rows)
{
    for (int64_t i = 0; i < n; ++i) {
        k.rects.push_back({-extent + i * s, -extent + (i + 1) * s - 1, strip_rows[i].first, strip_rows[i].second});
    }
    k.rects.push_back(centre);
    for (int64_t i = 0; i < n; ++i) {
        k.rects.push_back({extent - (i + 1) * s + 1, extent - i * s, strip_rows[i].first, strip_rows[i].second});
    }
    for (const KernelRect& r : k.rects) {
        if (r.x1 >= r.x0 && r.y1 >= r.y0) {
            k.area += (r.x1 - r.x0 + 1) * (r.y1 - r.y0 + 1);
        }
    }
}

bool build_kernel(int32_t shape, int64_t r, int64_t s, Kernel& k)
{
    std::vector<std::pair<int64_t, int64_t>> rows;
    if (shape == LensOctagon) {
        const float q = static_cast<float>(std::sqrt(2.0));
        const int64_t n = static_cast<int64_t>(static_cast<float>(std::sqrt(q - 1.0f)) * static_cast<float>(r)) / s;
        int64_t h = static_cast<int64_t>(static_cast<float>(n) * q * static_cast<float>(s)) / 2;
        h = h + (s % 2) + s / 2;
        const int64_t e = s * n + h;
        for (int64_t i = 0; i < n; ++i) {
            rows.push_back({-(h + i * s), h + i * s});
        }
        add_strips(k, n, s, e, {-h, h, -e, e}, rows);
        k.extent_h = k.extent_v = e;
        return true;
    }
    if (shape == LensDiamond) {
        const int64_t n = r / s;
        const int64_t b = (s - 1) / 2;
        const int64_t e = b + s * n;
        for (int64_t i = 0; i < n; ++i) {
            rows.push_back({-(b + i * s), b + i * s});
        }
        add_strips(k, n, s, e, {-b, b, -e, e}, rows);
        k.extent_h = k.extent_v = e;
        return true;
    }
    if (shape == LensTriangle) {
        const float q = static_cast<float>(std::sqrt(3.0));
        const int64_t n = static_cast<int64_t>(static_cast<float>(r) * q * 0.5f) / s;
        const int64_t b = (s - 1) / 2;
        const int64_t e = b + s * n;
        const int64_t f = static_cast<int64_t>(static_cast<float>(e) * q * 0.5f);
        for (int64_t i = 0; i < n; ++i) {
            const int64_t u = static_cast<int64_t>(static_cast<float>(s / 2 + i * s) * q);
            rows.push_back({f - u + 1, f});
        }
        add_strips(k, n, s, e, {-b, b, -f, f}, rows);
        k.extent_h = e;
        k.extent_v = f;
        return true;
    }
    return false;
}

// trunc(v) clamped to 0 .. 255 for a finite v, without a call to trunc
// (which the plain instruction set has no instruction for): below 1 the
// truncation is 0 or less, and in between the conversion truncates.
inline uint8_t clamp_channel(double v)
{
    return v >= 255.0 ? uint8_t{255} : (v < 1.0 ? uint8_t{0} : static_cast<uint8_t>(static_cast<int32_t>(v)));
}

// n / d rounded toward zero, as the integer division gives it, for d > 0:
// the quotient of the doubles is at most a step off while |n| stays far below
// 2^53 (every sum here does), and the remainder puts it right; a hardware
// division of 64 bits would cost several times more.
inline int64_t divide(int64_t n, int64_t d)
{
    int64_t q = static_cast<int64_t>(static_cast<double>(n) / static_cast<double>(d));
    if (n >= 0) {
        while (q * d > n) {
            --q;
        }
        while ((q + 1) * d <= n) {
            ++q;
        }
    } else {
        while (q * d < n) {
            ++q;
        }
        while ((q - 1) * d >= n) {
            --q;
        }
    }
    return q;
}

// columns[e] += sign x row[e] for every element of a row.
__attribute__((target_clones("avx2", "default"))) void add_row_to(int64_t* __restrict columns,
                                                                   const int32_t* __restrict row, int64_t sign,
                                                                   int64_t n)
{
    // Apart, so that no lane multiplies 64 bits (AVX2 has no instruction
    // for it).
    if (sign > 0) {
        for (int64_t e = 0; e < n; ++e) {
            columns[e] += row[e];
        }
    } else {
        for (int64_t e = 0; e < n; ++e) {
            columns[e] -= row[e];
        }
    }
}

// sums[e] += hi[e] - lo[e] for e in first .. last - 1.
__attribute__((target_clones("avx2", "default"))) void add_differences(int64_t* __restrict sums,
                                                                        const int64_t* __restrict hi,
                                                                        const int64_t* __restrict lo, int64_t first,
                                                                        int64_t last)
{
    for (int64_t e = first; e < last; ++e) {
        sums[e] += hi[e] - lo[e];
    }
}

// The largest radius and gain worth computing: beyond them the kernel covers
// the whole picture and the highlights saturate anyway; the bounds keep every
// size computation far inside 64 bits.
constexpr int32_t kMaxR = 1 << 16;
constexpr int32_t kMaxMulti = 1000;

}  // namespace

int32_t apply_effect_lens_blur(const ImageView* source, const ImageView* destination, int32_t fade,
                               int32_t threshold_lm, int32_t threshold_rm, int32_t R, int32_t shape, int32_t multi,
                               InterruptFlag interrupt)
{
    if (is_interrupted(interrupt)) {
        return OK;
    }
    if (const int32_t code = check_same_size(source, destination); code != OK) {
        return code;
    }
    const int64_t w = source->width;
    const int64_t h = source->height;
    fade = std::clamp(fade, 0, 100);
    R = std::clamp(R, 0, kMaxR);
    multi = std::clamp(multi, 0, kMaxMulti);

    int64_t r = R / 2;
    const int64_t megapixels = w * h / 1048576;
    int64_t g = std::max<int64_t>(1, static_cast<int64_t>(std::sqrt(static_cast<double>(r))));
    if (r > 16 && megapixels >= 4) {
        g += static_cast<int64_t>(std::sqrt(static_cast<double>(megapixels)));
    }
    copy_image(source, destination);
    if (fade == 100 || r == 0) {
        return OK;
    }
    int64_t s = (R / 10 < g) ? R / 10 + 1 : g;
    if (r == 12 && w * h <= 65536) {
        r = 4;
        s = 1;
    }
    Kernel kernel;
    if (!build_kernel(shape, r, s, kernel)) {
        return OK;
    }

    const int64_t lm = 255 - static_cast<int64_t>(threshold_lm);
    const int64_t rm = 255 - static_cast<int64_t>(threshold_rm);
    // The rectangles grouped by their rows: each group keeps the sums of
    // every column over its rows around the current row, slid down a row at
    // a time, and their running sums along the row, from which a rectangle's
    // sum is two look-ups. Sums of whole numbers, so the order of the
    // additions leaves them as a summed-area table gives them.
    struct Group {
        int64_t y0, y1;
        std::vector<int64_t> columns;  // 3 per column
        std::vector<int64_t> running;  // 3 per column, from a zero first column
    };
    struct Rect {
        int64_t x0, x1;
        size_t group;
    };
    std::vector<Group> groups;
    std::vector<Rect> rects;
    for (const KernelRect& k : kernel.rects) {
        if (k.x1 < k.x0 || k.y1 < k.y0) {
            continue;
        }
        size_t g = 0;
        while (g < groups.size() && (groups[g].y0 != k.y0 || groups[g].y1 != k.y1)) {
            ++g;
        }
        if (g == groups.size()) {
            groups.push_back({k.y0, k.y1, {}, {}});
        }
        rects.push_back({k.x0, k.x1, g});
    }
    int64_t top = 0, bottom = 0;
    for (const Group& g : groups) {
        top = std::min(top, g.y0);
        bottom = std::max(bottom, g.y1);
    }
    // Converted rows wait in a ring of every row from the oldest one a
    // group still takes away to the newest it adds.
    const int64_t span = std::min(h, bottom - top + 2);
    std::vector<int32_t> ring;
    try {
        ring.assign(static_cast<size_t>(span * w * 3), 0);
        for (Group& g : groups) {
            g.columns.assign(static_cast<size_t>(w * 3), 0);
            g.running.assign(static_cast<size_t>((w + 1) * 3), 0);
        }
    } catch (const std::bad_alloc&) {
        return ERR_NO_MEMORY;
    }
    auto slot = [&](int64_t row) { return &ring[static_cast<size_t>(row % span * w * 3)]; };
    auto convert = [&](int64_t row) {
        const uint8_t* p = source->row(static_cast<int32_t>(row));
        int32_t* out = slot(row);
        for (int64_t x = 0; x < w; ++x) {
            const double red = p[4 * x + kRed], green = p[4 * x + kGreen], blue = p[4 * x + kBlue];
            const double l = 0.299 * red + 0.587 * green + 0.114 * blue;
            const int64_t Y = (l > static_cast<double>(lm) && l <= static_cast<double>(rm))
                                  ? static_cast<int64_t>(multi * l)
                                  : static_cast<int64_t>(l);
            out[3 * x] = static_cast<int32_t>(Y);
            out[3 * x + 1] = static_cast<int32_t>((blue - l) * 0.436 / 0.886 + 128);
            out[3 * x + 2] = static_cast<int32_t>((red - l) * 0.615 / 0.701 + 128);
        }
    };
    auto add_row = [&](Group& g, int64_t row, int64_t sign) {
        if (row < 0 || row >= h) {
            return;
        }
        add_row_to(g.columns.data(), slot(row), sign, w * 3);
    };
    for (int64_t row = 0; row <= std::min(bottom, h - 1); ++row) {
        convert(row);
    }
    for (Group& g : groups) {
        for (int64_t row = std::max<int64_t>(g.y0, 0); row <= std::min(g.y1, h - 1); ++row) {
            add_row(g, row, 1);
        }
    }
    const int64_t eh = kernel.extent_h;
    std::vector<int64_t> sums(static_cast<size_t>(w * 3));
    for (int64_t y = 0; y < h; ++y) {
        if (is_interrupted(interrupt)) {
            return OK;
        }
        if (y > 0) {
            if (y + bottom < h) {
                convert(y + bottom);
            }
            for (Group& g : groups) {
                add_row(g, y + g.y1, 1);
                add_row(g, y - 1 + g.y0, -1);
            }
            // As often as the table's rows and the output rows were tested.
            if (is_interrupted(interrupt)) {
                return OK;
            }
        }
        for (Group& g : groups) {
            int64_t* run = g.running.data();
            const int64_t* c = g.columns.data();
            for (int64_t x = 0; x < w; ++x) {
                for (int k = 0; k < 3; ++k) {
                    run[(x + 1) * 3 + k] = run[x * 3 + k] + c[x * 3 + k];
                }
            }
        }
        // Rows of each group's rectangles inside the picture at this row.
        auto rows_in = [&](const Group& g) {
            return std::max<int64_t>(0, std::min(y + g.y1, h - 1) - std::max<int64_t>(y + g.y0, 0) + 1);
        };
        // Inside columns: no rectangle reaches past the sides.
        const int64_t inner0 = std::min(w, eh + 1), inner1 = std::max(inner0, w - eh);
        int64_t inner_area = 0;
        std::fill(sums.begin(), sums.end(), 0);
        for (const Rect& r : rects) {
            const Group& g = groups[r.group];
            inner_area += (r.x1 - r.x0 + 1) * rows_in(g);
            add_differences(sums.data(), g.running.data() + (r.x1 + 1) * 3, g.running.data() + r.x0 * 3, inner0 * 3,
                            inner1 * 3);
        }
        uint8_t* out = destination->row(static_cast<int32_t>(y));
        for (int64_t x = 0; x < w; ++x) {
            int64_t sum[3] = {0, 0, 0};
            int64_t area = 0;
            if (x >= inner0 && x < inner1) {
                for (int k = 0; k < 3; ++k) {
                    sum[k] = sums[static_cast<size_t>(x * 3 + k)];
                }
                area = inner_area;
            } else {
                for (const Rect& r : rects) {
                    const Group& g = groups[r.group];
                    const int64_t x0 = std::max<int64_t>(x + r.x0, 0), x1 = std::min(x + r.x1, w - 1);
                    const int64_t rows = rows_in(g);
                    if (x1 < x0 || rows == 0) {
                        continue;
                    }
                    for (int k = 0; k < 3; ++k) {
                        sum[k] += g.running[static_cast<size_t>((x1 + 1) * 3 + k)] - g.running[static_cast<size_t>(x0 * 3 + k)];
                    }
                    area += (x1 - x0 + 1) * rows;
                }
            }
            const double Y = static_cast<double>(std::clamp<int64_t>(divide(sum[0], area), 0, 255));
            const double U = static_cast<double>(divide(sum[1], area) - 128);
            const double V = static_cast<double>(divide(sum[2], area) - 128);
            out[4 * x + kRed] = clamp_channel(Y + V * 1.14);
            out[4 * x + kGreen] = clamp_channel(Y - U * 0.395 - V * 0.581);
            out[4 * x + kBlue] = clamp_channel(Y + U * 2.033);
        }
    }
    return fade_tail(source, destination, fade);
}

int32_t run_effect_lens_blur(StaticCall& call)
{
    return run_effect(call, [&](FrameImages& im) {
        return apply_effect_lens_blur(im.src(), im.dst(), call.param<int32_t>(0), call.param<int32_t>(1),
                                      call.param<int32_t>(2), call.param<int32_t>(3), call.param<int32_t>(4),
                                      call.param<int32_t>(5), im.interrupt);
    });
}

}  // namespace Filterwerk
