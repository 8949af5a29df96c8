#include "effects-engine/src/blur/LensBlur.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <immintrin.h>
#include <new>
#include <type_traits>
#include <vector>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/CompiledForms.h"
#include "effects-engine/primitives/Compositing.h"
#include "effects-engine/primitives/ImageChecks.h"
#include "effects-engine/primitives/InstructionSet.h"
#include "effects-engine/src/looks/LookSupport.h"
#include "effects-engine/src/shared/SharedFilters.h"
#include "effects-engine/src/statics/StaticFrame.h"

namespace Filterwerk {

namespace {

// n strips on the left (outermost first), the centre block, the n mirrored
// strips on the right; strip i covers the columns -E + i s .. -E + (i + 1) s - 1.
void add_strips(LensKernel& k, int64_t n, int64_t s, int64_t extent, const LensKernelRect& centre,
                const std::vector<std::pair<int64_t, int64_t>>& strip_rows)
{
    for (int64_t i = 0; i < n; ++i) {
        k.rects.push_back({-extent + i * s, -extent + (i + 1) * s - 1, strip_rows[i].first, strip_rows[i].second});
    }
    k.rects.push_back(centre);
    for (int64_t i = 0; i < n; ++i) {
        k.rects.push_back({extent - (i + 1) * s + 1, extent - i * s, strip_rows[i].first, strip_rows[i].second});
    }
    for (const LensKernelRect& r : k.rects) {
        if (r.x1 >= r.x0 && r.y1 >= r.y0) {
            k.area += (r.x1 - r.x0 + 1) * (r.y1 - r.y0 + 1);
        }
    }
}

}  // namespace

bool build_lens_kernel(int32_t shape, int64_t r, int64_t s, LensKernel& k)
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

namespace {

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

// below[e] = above[e] + row[e]: the sums down to a row from those down to
// the row above it (unsigned 32-bit sums wrap, which the differences taken of
// them undo).
template <class Sum>
FILTERWERK_FORM_BODY void add_row_body(Sum* __restrict below, const Sum* __restrict above,
                                       const int32_t* __restrict row, int64_t n)
{
    for (int64_t e = 0; e < n; ++e) {
        below[e] = above[e] + static_cast<Sum>(row[e]);
    }
}

template <class Sum>
FILTERWERK_FORMS_ENTRY
void add_row(Sum* __restrict below, const Sum* __restrict above, const int32_t* __restrict row, int64_t n)
{
    FILTERWERK_IN_AVX2_FORMS(add_row_body<Sum>(below, above, row, n));
}

// sums[e] = (first ? 0 : sums[e]) + the sum over k < K of hi[k][e] -
// lo[k][e], for e in 0 .. n - 1: K rectangles of a row in one pass.
template <class Sum, int K>
FILTERWERK_FORM_BODY void add_differences_body(Sum* __restrict sums, const Sum* const* hi, const Sum* const* lo,
                                               bool first, int64_t n)
{
    const Sum* h[K];
    const Sum* l[K];
    for (int k = 0; k < K; ++k) {
        h[k] = hi[k];
        l[k] = lo[k];
    }
    for (int64_t e = 0; e < n; ++e) {
        Sum v = first ? Sum{0} : sums[e];
        for (int k = 0; k < K; ++k) {
            v += h[k][e] - l[k][e];
        }
        sums[e] = v;
    }
}

template <class Sum, int K>
FILTERWERK_FORMS_ENTRY
void add_differences(Sum* __restrict sums, const Sum* const* hi, const Sum* const* lo, bool first, int64_t n)
{
    FILTERWERK_IN_AVX2_FORMS(add_differences_body<Sum, K>(sums, hi, lo, first, n));
}

// The same for any number of rectangles, four at a time.
template <class Sum>
void add_rectangles(Sum* sums, const Sum* const* hi, const Sum* const* lo, size_t count, int64_t n)
{
    for (size_t k = 0; k < count; k += 4) {
        const bool first = k == 0;
        switch (std::min<size_t>(count - k, 4)) {
        case 1: add_differences<Sum, 1>(sums, hi + k, lo + k, first, n); break;
        case 2: add_differences<Sum, 2>(sums, hi + k, lo + k, first, n); break;
        case 3: add_differences<Sum, 3>(sums, hi + k, lo + k, first, n); break;
        default: add_differences<Sum, 4>(sums, hi + k, lo + k, first, n); break;
        }
    }
}

}  // namespace

// The differences scaled by one product each: (d x 0.436) / 0.886 and
// (d x 0.615) / 0.701 truncate alike for every colour (a test goes through
// all of them), and a division per pixel costs several products.
FILTERWERK_FORM_BODY void lens_blur_planes_row_body(const uint8_t* __restrict p, int64_t n, double lm, double rm,
                                                    double gain, int32_t* __restrict out)
{
    constexpr double kBlueScale = 0.436 / 0.886, kRedScale = 0.615 / 0.701;
    int32_t* __restrict y_plane = out;
    int32_t* __restrict u_plane = out + n;
    int32_t* __restrict v_plane = out + 2 * n;
    for (int64_t x = 0; x < n; ++x) {
        const double red = p[4 * x + kRed], green = p[4 * x + kGreen], blue = p[4 * x + kBlue];
        const double l = 0.299 * red + 0.587 * green + 0.114 * blue;
        y_plane[x] = static_cast<int32_t>((l > lm && l <= rm) ? gain * l : l);
        u_plane[x] = static_cast<int32_t>((blue - l) * kBlueScale + 128);
        v_plane[x] = static_cast<int32_t>((red - l) * kRedScale + 128);
    }
}

FILTERWERK_FORMS_ENTRY
void lens_blur_planes_row(const uint8_t* __restrict p, int64_t n, double lm, double rm, double gain,
                          int32_t* __restrict out)
{
    FILTERWERK_IN_AVX2_FORMS(lens_blur_planes_row_body(p, n, lm, rm, gain, out));
}

namespace {

// The colour of a pixel from its luma and colour differences, alpha as
// given.
inline void put_colour(double Y, double U, double V, uint8_t alpha, uint8_t* px)
{
    px[kAlpha] = alpha;
    px[kRed] = clamp_channel(Y + V * 1.14);
    px[kGreen] = clamp_channel(Y - U * 0.395 - V * 0.581);
    px[kBlue] = clamp_channel(Y + U * 2.033);
}

// The inner pixels of a row from 32-bit planar sums over one area: sums whose
// true values fit int32 (the caller's bound), read back as signed. Their
// quotient through Real (float or double) is the integer one while |n| +
// area stays below 2^24 (float) or 2^53 (double): n and area are then exact,
// and a quotient that is not whole lies at least 1 / area from the next
// integer, farther than the correctly rounded division moves it.
template <class Real>
FILTERWERK_FORM_BODY void inner_colours_body(const uint32_t* __restrict sy, const uint32_t* __restrict su,
                                             const uint32_t* __restrict sv, int64_t area, const uint8_t* in,
                                             uint8_t* out, int64_t n)
{
    const Real a = static_cast<Real>(area);
    for (int64_t x = 0; x < n; ++x) {
        const int32_t qy = static_cast<int32_t>(static_cast<Real>(static_cast<int32_t>(sy[x])) / a);
        const int32_t qu = static_cast<int32_t>(static_cast<Real>(static_cast<int32_t>(su[x])) / a);
        const int32_t qv = static_cast<int32_t>(static_cast<Real>(static_cast<int32_t>(sv[x])) / a);
        const double Y = static_cast<double>(std::min(std::max(qy, 0), 255));
        const double U = static_cast<double>(qu - 128);
        const double V = static_cast<double>(qv - 128);
        // The pixel as one word, the source's alpha with it: byte stores
        // four apart would not vectorise. (In place, in is out: each word is
        // read before it is written.)
        // The channels truncated, then clamped as whole numbers: what
        // clamp_channel gives for values this small (at most 700 in size).
        const auto red = static_cast<uint32_t>(std::clamp(static_cast<int32_t>(Y + V * 1.14), 0, 255));
        const auto green = static_cast<uint32_t>(std::clamp(static_cast<int32_t>(Y - U * 0.395 - V * 0.581), 0, 255));
        const auto blue = static_cast<uint32_t>(std::clamp(static_cast<int32_t>(Y + U * 2.033), 0, 255));
        uint32_t pixel;
        std::memcpy(&pixel, in + 4 * x, 4);
        pixel = (pixel & (0xFFu << (8 * kAlpha))) | red << (8 * kRed) | green << (8 * kGreen) | blue << (8 * kBlue);
        std::memcpy(out + 4 * x, &pixel, 4);
    }
}

template <class Real>
FILTERWERK_FORMS_ENTRY
void inner_colours(const uint32_t* __restrict sy, const uint32_t* __restrict su, const uint32_t* __restrict sv,
                   int64_t area, const uint8_t* in, uint8_t* out, int64_t n)
{
    FILTERWERK_IN_AVX2_FORMS(inner_colours_body<Real>(sy, su, sv, area, in, out, n));
}

// run[x + 1] = run[x] + hi[x] - lo[x] for x in 0 .. n - 1, run[0] as given:
// the running sums of the columns between two rows of the ring.
template <class Sum>
void running_sums(Sum* __restrict run, const Sum* hi, const Sum* lo, int64_t n)
{
    for (int64_t x = 0; x < n; ++x) {
        run[x + 1] = run[x] + (hi[x] - lo[x]);
    }
}

// The same eight values at a time: each vector's own prefix in two shifted
// additions within its halves, the low half's total added to the high half,
// then the running total before it; sums of whole numbers mod 2^32, so every
// order gives the chain's values.
__attribute__((target("avx2"))) void running_sums_avx2(uint32_t* run, const uint32_t* hi, const uint32_t* lo,
                                                       int64_t n)
{
    __m256i carry = _mm256_set1_epi32(static_cast<int32_t>(run[0]));
    const __m256i low_last = _mm256_set1_epi32(3), high_last = _mm256_set1_epi32(7);
    int64_t x = 0;
    for (; x + 8 <= n; x += 8) {
        __m256i v = _mm256_sub_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(hi + x)),
                                     _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lo + x)));
        v = _mm256_add_epi32(v, _mm256_slli_si256(v, 4));
        v = _mm256_add_epi32(v, _mm256_slli_si256(v, 8));
        v = _mm256_add_epi32(
            v, _mm256_blend_epi32(_mm256_setzero_si256(), _mm256_permutevar8x32_epi32(v, low_last), 0xF0));
        // The vector's own total moves the carry on: the chain from one
        // vector to the next is a single addition.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(run + x + 1), _mm256_add_epi32(v, carry));
        carry = _mm256_add_epi32(carry, _mm256_permutevar8x32_epi32(v, high_last));
    }
    running_sums(run + x, hi + x, lo + x, n - x);
}

// The sliding sums of the lens blur over a kernel of rectangles, Sum either
// int64_t or uint32_t; the picture is already in the destination. Planes of
// w values for luma, blue and red difference everywhere.
template <class Sum>
int32_t slide_kernel(const ImageView* source, const ImageView* destination, const LensKernel& kernel, double lm,
                     double rm, int32_t multi, int64_t bound, InterruptFlag interrupt)
{
    const int64_t w = source->width;
    const int64_t h = source->height;
    // The rectangles grouped by their rows. The ring keeps every column's
    // sums from the top of the picture down to each of the rows a group
    // still reaches, so that a group's column sums over its rows are the
    // difference of two of them; their running sums along the row give a
    // rectangle's sum in two look-ups. Sums of whole numbers, so the order of
    // the additions leaves them as a summed-area table gives them.
    struct Group {
        int64_t y0, y1;
        std::vector<Sum> running;  // w + 1 per plane, from a zero first column
    };
    struct Rect {
        int64_t x0, x1;
        size_t group;
    };
    std::vector<Group> groups;
    std::vector<Rect> rects;
    for (const LensKernelRect& k : kernel.rects) {
        if (k.x1 < k.x0 || k.y1 < k.y0) {
            continue;
        }
        size_t g = 0;
        while (g < groups.size() && (groups[g].y0 != k.y0 || groups[g].y1 != k.y1)) {
            ++g;
        }
        if (g == groups.size()) {
            groups.push_back({k.y0, k.y1, {}});
        }
        rects.push_back({k.x0, k.x1, g});
    }
    int64_t top = 0, bottom = 0;
    for (const Group& g : groups) {
        top = std::min(top, g.y0);
        bottom = std::max(bottom, g.y1);
    }
    // The rows from the one above the oldest a group still reaches to the
    // newest it takes in.
    const int64_t span = std::min(h, bottom - top + 2);
    const int64_t w1 = w + 1;
    std::vector<Sum> ring, zero, sums;
    std::vector<int32_t> planes;
    try {
        ring.assign(static_cast<size_t>(span * w * 3), 0);
        zero.assign(static_cast<size_t>(w * 3), 0);
        sums.assign(static_cast<size_t>(w * 3), 0);
        planes.assign(static_cast<size_t>(w * 3), 0);
        for (Group& g : groups) {
            g.running.assign(static_cast<size_t>(w1 * 3), 0);
        }
    } catch (const std::bad_alloc&) {
        copy_image(source, destination);
        return ERR_NO_MEMORY;
    }
    // A stop before row y leaves the rows from y on as the source, as a copy
    // of the whole picture blurred up to there would.
    auto stop = [&](int64_t y) {
        for (; y < h; ++y) {
            if (source->row(static_cast<int32_t>(y)) != destination->row(static_cast<int32_t>(y))) {
                std::memcpy(destination->row(static_cast<int32_t>(y)), source->row(static_cast<int32_t>(y)),
                            4 * static_cast<size_t>(w));
            }
        }
        return OK;
    };
    // The sums down to row r: none above the picture, the last row's below.
    auto down_to = [&](int64_t r) -> Sum* {
        return r < 0 ? zero.data() : &ring[static_cast<size_t>(std::min(r, h - 1) % span * w * 3)];
    };
    const double gain = multi;
    int64_t taken = -1;  // the last row in the ring
    auto take_to = [&](int64_t r) {
        for (r = std::min(r, h - 1); taken < r;) {
            ++taken;
            lens_blur_planes_row(source->row(static_cast<int32_t>(taken)), w, lm, rm, gain, planes.data());
            add_row(down_to(taken), down_to(taken - 1), planes.data(), w * 3);
        }
    };
    // A sum read back: the true value, which for 32-bit sums the caller's
    // bound keeps inside int32.
    auto value = [](Sum s) {
        if constexpr (sizeof(Sum) == 4) {
            return int64_t{static_cast<int32_t>(s)};
        } else {
            return static_cast<int64_t>(s);
        }
    };
    const int64_t eh = kernel.extent_h;
    std::vector<const Sum*> his(rects.size()), los(rects.size());
    for (int64_t y = 0; y < h; ++y) {
        if (is_interrupted(interrupt)) {
            return stop(y);
        }
        take_to(y + bottom);
        // As often as the table's rows and the output rows were tested.
        if (y > 0 && is_interrupted(interrupt)) {
            return stop(y);
        }
        const bool lanes = std::is_same_v<Sum, uint32_t> && isa_available(InstructionSet::avx2);
        for (Group& g : groups) {
            const Sum* hi = down_to(y + g.y1);
            const Sum* lo = down_to(std::max<int64_t>(y + g.y0, 0) - 1);
            for (int c = 0; c < 3; ++c) {
                Sum* run = g.running.data() + c * w1;
                if constexpr (std::is_same_v<Sum, uint32_t>) {
                    if (lanes) {
                        running_sums_avx2(run, hi + c * w, lo + c * w, w);
                        continue;
                    }
                }
                running_sums(run, hi + c * w, lo + c * w, w);
            }
        }
        // Rows of each group's rectangles inside the picture at this row.
        auto rows_in = [&](const Group& g) {
            return std::max<int64_t>(0, std::min(y + g.y1, h - 1) - std::max<int64_t>(y + g.y0, 0) + 1);
        };
        // Inside columns: no rectangle reaches past the sides.
        const int64_t inner0 = std::min(w, eh + 1), inner1 = std::max(inner0, w - eh);
        int64_t inner_area = 0;
        for (const Rect& r : rects) {
            inner_area += (r.x1 - r.x0 + 1) * rows_in(groups[r.group]);
        }
        if (inner1 > inner0) {
            for (int c = 0; c < 3; ++c) {
                for (size_t i = 0; i < rects.size(); ++i) {
                    const Sum* run = groups[rects[i].group].running.data() + c * w1;
                    his[i] = run + inner0 + rects[i].x1 + 1;
                    los[i] = run + inner0 + rects[i].x0;
                }
                add_rectangles(sums.data() + c * w + inner0, his.data(), los.data(), rects.size(), inner1 - inner0);
            }
        }
        const uint8_t* in = source->row(static_cast<int32_t>(y));
        uint8_t* out = destination->row(static_cast<int32_t>(y));
        auto edge_pixel = [&](int64_t x) {
            Sum sum[3] = {0, 0, 0};
            int64_t area = 0;
            for (const Rect& r : rects) {
                const Group& g = groups[r.group];
                const int64_t x0 = std::max<int64_t>(x + r.x0, 0), x1 = std::min(x + r.x1, w - 1);
                const int64_t rows = rows_in(g);
                if (x1 < x0 || rows == 0) {
                    continue;
                }
                for (int k = 0; k < 3; ++k) {
                    const Sum* run = g.running.data() + k * w1;
                    sum[k] += run[x1 + 1] - run[x0];
                }
                area += (x1 - x0 + 1) * rows;
            }
            put_colour(static_cast<double>(std::clamp<int64_t>(divide(value(sum[0]), area), 0, 255)),
                       static_cast<double>(divide(value(sum[1]), area) - 128),
                       static_cast<double>(divide(value(sum[2]), area) - 128), in[4 * x + kAlpha], out + 4 * x);
        };
        for (int64_t x = 0; x < inner0; ++x) {
            edge_pixel(x);
        }
        if constexpr (sizeof(Sum) == 4) {
            if (inner1 > inner0) {
                const uint32_t *sy = sums.data() + inner0, *su = sy + w, *sv = su + w;
                if (bound + inner_area < (int64_t{1} << 24)) {
                    inner_colours<float>(sy, su, sv, inner_area, in + 4 * inner0, out + 4 * inner0, inner1 - inner0);
                } else {
                    inner_colours<double>(sy, su, sv, inner_area, in + 4 * inner0, out + 4 * inner0,
                                          inner1 - inner0);
                }
            }
        } else {
            for (int64_t x = inner0; x < inner1; ++x) {
                put_colour(static_cast<double>(std::clamp<int64_t>(divide(sums[x], inner_area), 0, 255)),
                           static_cast<double>(divide(sums[w + x], inner_area) - 128),
                           static_cast<double>(divide(sums[2 * w + x], inner_area) - 128), in[4 * x + kAlpha],
                           out + 4 * x);
            }
        }
        for (int64_t x = std::max(inner0, inner1); x < w; ++x) {
            edge_pixel(x);
        }
    }
    return OK;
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
    if (fade == 100 || r == 0) {
        copy_image(source, destination);
        return OK;
    }
    int64_t s = (R / 10 < g) ? R / 10 + 1 : g;
    if (r == 12 && w * h <= 65536) {
        r = 4;
        s = 1;
    }
    LensKernel kernel;
    if (!build_lens_kernel(shape, r, s, kernel)) {
        copy_image(source, destination);
        return OK;
    }

    const double lm = static_cast<double>(255 - int64_t{threshold_lm});
    const double rm = static_cast<double>(255 - int64_t{threshold_rm});
    // Every value a sum takes in is at most 255 x max(multi, 2) in size (the
    // luma, at most 255, times the gain; the colour differences lie within
    // 16 .. 239 and -28 .. 284), and no sum takes in more values than the
    // kernel has pixels: below 2^31 the true sums fit int32, so 32-bit sums
    // that wrap give them exactly.
    const int64_t bound = kernel.area * 255 * std::max(multi, 2);
    const int32_t code = bound <= int64_t{INT32_MAX}
                             ? slide_kernel<uint32_t>(source, destination, kernel, lm, rm, multi, bound, interrupt)
                             : slide_kernel<int64_t>(source, destination, kernel, lm, rm, multi, bound, interrupt);
    if (code != OK || is_interrupted(interrupt)) {
        return code;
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
