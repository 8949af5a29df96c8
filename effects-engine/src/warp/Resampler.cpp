#include "effects-engine/src/warp/Resampler.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <type_traits>
#include <vector>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/CallFrame.h"
#include "effects-engine/primitives/CompiledForms.h"
#include "effects-engine/primitives/ImageChecks.h"
#include "effects-engine/src/warp/CubicRows.h"
#include "effects-engine/src/statics/StaticFrame.h"

namespace Filterwerk {

void cubic_weights(float t, float* w)
{
    constexpr float a = -0.75f;
    w[0] = ((a * (t + 1) - 5 * a) * (t + 1) + 8 * a) * (t + 1) - 4 * a;
    w[1] = ((a + 2) * t - (a + 3)) * t * t + 1;
    w[2] = ((a + 2) * (1 - t) - (a + 3)) * (1 - t) * (1 - t) + 1;
    w[3] = 1.f - w[0] - w[1] - w[2];
}

int16_t fixed_weight(float w)
{
    const long v = std::lround(w * 2048.0f);
    return static_cast<int16_t>(std::clamp<long>(v, INT16_MIN, INT16_MAX));
}

CubicPosition cubic_position(int32_t source_size, int32_t destination_size, int32_t d, bool clamp_edges)
{
    const double scale = 1.0 / (static_cast<double>(destination_size) / source_size);
    const float f = static_cast<float>((d + 0.5) * scale - 0.5);
    CubicPosition p{static_cast<int32_t>(std::floor(f)), 0};
    p.fraction = f - static_cast<float>(p.first);
    if (clamp_edges && p.first < 0) {
        p = {0, 0};
    }
    if (clamp_edges && p.first >= source_size - 1) {
        p = {source_size - 1, 0};
    }
    return p;
}

FILTERWERK_FORM_BODY void cubic_float_row_sum_body(const float* __restrict r0, const float* __restrict r1,
                                                   const float* __restrict r2, const float* __restrict r3, float b0,
                                                   float b1, float b2, float b3, float* __restrict out, int32_t n)
{
    for (int32_t x = 0; x < n; ++x) {
        float v = r0[x] * b0;
        v = v + r1[x] * b1;
        v = v + r2[x] * b2;
        v = v + r3[x] * b3;
        out[x] = v;
    }
}

FILTERWERK_FORMS_ENTRY
void cubic_float_row_sum(const float* __restrict r0, const float* __restrict r1, const float* __restrict r2,
                         const float* __restrict r3, float b0, float b1, float b2, float b3, float* __restrict out,
                         int32_t n)
{
    FILTERWERK_IN_FORMS(cubic_float_row_sum_body(r0, r1, r2, r3, b0, b1, b2, b3, out, n));
}

namespace {

struct Axis {
    std::vector<int32_t> index;   // source position of tap 0 + 1 (the "sx")
    std::vector<float> weights;   // 4 per destination position
    int32_t xmin = 0;
    int32_t xmax = 0;
};

// Destination columns: positions clamped at the edges; rows: not clamped.
Axis make_axis(int32_t source_size, int32_t destination_size, bool clamp_edges)
{
    Axis axis;
    axis.index.resize(destination_size);
    axis.weights.resize(static_cast<size_t>(destination_size) * 4);
    axis.xmax = destination_size;
    for (int32_t d = 0, d_end = destination_size; d < d_end; ++d) {
        const CubicPosition p = cubic_position(source_size, destination_size, d, clamp_edges);
        // The columns whose taps all lie inside the row (the edges pulled in
        // leave first <= 0 or first + 2 >= size, as before the pull).
        if (clamp_edges && p.first <= 0) {
            axis.xmin = d + 1;
        }
        if (clamp_edges && p.first + 2 >= source_size) {
            axis.xmax = std::min(axis.xmax, d);
        }
        axis.index[d] = p.first;
        cubic_weights(p.fraction, &axis.weights[static_cast<size_t>(d) * 4]);
    }
    return axis;
}

int32_t check_resize(const ImageView* source, const ImageView* destination)
{
    for (const ImageView* image : {source, destination}) {
        if (const int32_t code = check_image(image); code != OK) {
            return code;
        }
        if (image->width <= 0 || image->height <= 0) {
            return ERR_BAD_IMAGE;
        }
    }
    return OK;
}

// Byte and float variants differ in the element type, the accumulator and the
// last step; Traits carries those.
struct ByteTraits {
    using Element = uint8_t;
    using Acc = int32_t;
    using Weight = int16_t;
    static Weight weight(float w) { return fixed_weight(w); }
    static Element finish(Acc v)
    {
        const int32_t r = (v + (1 << 21)) >> 22;
        return static_cast<uint8_t>(r < 0 ? 0 : (r > 255 ? 255 : r));
    }
};

struct FloatTraits {
    using Element = float;
    using Acc = float;
    using Weight = float;
    static Weight weight(float w) { return w; }
    static Element finish(Acc v) { return v; }
};

// The vertical pass of one destination row: four cached horizontal rows
// weighted and summed in tap order, then finished. The same operations in
// the same order per element as the scalar formula (integers, or floats
// without contraction, lane by lane), so the wider clones give its values.
FILTERWERK_FORM_BODY void vertical_row_body(const int32_t* __restrict r0, const int32_t* __restrict r1,
                                            const int32_t* __restrict r2, const int32_t* __restrict r3, int16_t b0,
                                            int16_t b1, int16_t b2, int16_t b3, uint8_t* __restrict out, int32_t n)
{
    for (int32_t x = 0; x < n; ++x) {
        int32_t v = r0[x] * b0;
        v = v + r1[x] * b1;
        v = v + r2[x] * b2;
        v = v + r3[x] * b3;
        out[x] = ByteTraits::finish(v);
    }
}

FILTERWERK_FORMS_ENTRY
void vertical_row(const int32_t* __restrict r0, const int32_t* __restrict r1, const int32_t* __restrict r2,
                  const int32_t* __restrict r3, int16_t b0, int16_t b1, int16_t b2, int16_t b3, uint8_t* __restrict out,
                  int32_t n)
{
    FILTERWERK_IN_FORMS(vertical_row_body(r0, r1, r2, r3, b0, b1, b2, b3, out, n));
}

void vertical_row(const float* r0, const float* r1, const float* r2, const float* r3, float b0, float b1, float b2,
                  float b3, float* out, int32_t n)
{
    cubic_float_row_sum(r0, r1, r2, r3, b0, b1, b2, b3, out, n);
}

// Writes the destination row by row, from the top; after each row, after_row
// (given the row's index) says whether to go on.
//
// The destination may be a band of a taller picture: it then holds rows
// first_row .. first_row + destination.height - 1 of a picture of
// picture_height rows (0: the destination's own height), each with the
// bytes the whole picture's resampling gives that row. Every row is made
// from the source alone, so the bands of one picture may be made apart.
template <class Traits, int Channels, class AfterRow>
void resample(const ImageView& source, const ImageView& destination, AfterRow&& after_row,
              int32_t picture_height = 0, int32_t first_row = 0)
{
    using E = typename Traits::Element;
    using Acc = typename Traits::Acc;
    using W = typename Traits::Weight;
    const int32_t sw = source.width, sh = source.height;
    const int32_t dw = destination.width;
    const int32_t dh = picture_height > 0 ? picture_height : destination.height;
    const Axis columns = make_axis(sw, dw, true);
    // The rows' positions and weights for the destination's own rows only:
    // a band of a tall picture needs no table of the picture's height.
    Axis rows;
    rows.index.resize(static_cast<size_t>(destination.height));
    rows.weights.resize(static_cast<size_t>(destination.height) * 4);
    for (int32_t k = 0; k < destination.height; ++k) {
        const CubicPosition p = cubic_position(sh, dh, first_row + k, false);
        rows.index[k] = p.first;
        cubic_weights(p.fraction, &rows.weights[static_cast<size_t>(k) * 4]);
    }

    // Per destination element: the index of its first tap and four weights.
    const int32_t n = dw * Channels;
    const int32_t row_length = sw * Channels;
    std::vector<int32_t> tap(n);
    std::vector<W> hw(static_cast<size_t>(n) * 4);
    for (int32_t dx = 0, dx_end = dw; dx < dx_end; ++dx) {
        for (int c = 0; c < Channels; ++c) {
            const int32_t e = dx * Channels + c;
            tap[e] = columns.index[dx] * Channels + c - Channels;
            for (int j = 0; j < 4; ++j) {
                hw[static_cast<size_t>(e) * 4 + j] = Traits::weight(columns.weights[static_cast<size_t>(dx) * 4 + j]);
            }
        }
    }

    // The same per pixel, for the 4-byte pixel path: the first tap's byte
    // offset and the four weights shared by the channels.
    std::vector<int32_t> pixel_tap(Channels == 4 ? dw : 0);
    std::vector<W> pixel_weights(pixel_tap.size() * 4);
    for (size_t dx = 0; dx < pixel_tap.size(); ++dx) {
        pixel_tap[dx] = tap[dx * Channels];
        std::copy_n(&hw[dx * Channels * 4], 4, &pixel_weights[dx * 4]);
    }

    const int32_t cache_length = (n + 15) / 16 * 16;
    std::vector<Acc> cache(static_cast<size_t>(cache_length) * 4);
    std::array<int32_t, 4> cached_row = {-1, -1, -1, -1};

    // Border columns repeat the edge pixel of their channel for taps outside
    // the row; the columns between them read their four taps directly.
    const int32_t inner_begin = std::clamp(columns.xmin, 0, dw);
    const int32_t inner_end = std::clamp(columns.xmax, inner_begin, dw);
    const RowBuild build = best_row_build();
    auto horizontal = [&](int32_t sy, Acc* out) {
        const E* in = reinterpret_cast<const E*>(source.row(sy));
        auto border_column = [&](int32_t dx) {
            for (int c = 0; c < Channels; ++c) {
                const int32_t e = dx * Channels + c;
                const W* w = &hw[static_cast<size_t>(e) * 4];
                int32_t i[4] = {tap[e], tap[e] + Channels, tap[e] + 2 * Channels, tap[e] + 3 * Channels};
                for (int32_t& k : i) {
                    while (k < 0) {
                        k += Channels;
                    }
                    while (k >= row_length) {
                        k -= Channels;
                    }
                }
                Acc sum = Acc(in[i[0]]) * w[0];
                sum = sum + Acc(in[i[1]]) * w[1];
                sum = sum + Acc(in[i[2]]) * w[2];
                sum = sum + Acc(in[i[3]]) * w[3];
                out[e] = sum;
            }
        };
        for (int32_t dx = 0; dx < inner_begin; ++dx) {
            border_column(dx);
        }
        if constexpr (std::is_same_v<E, uint8_t> && Channels == 4) {
            // The four taps of a pixel are 16 consecutive bytes and all four
            // channels share the pixel's weights (CubicRows.h).
            cubic_pixels_row(in, pixel_tap.data(), pixel_weights.data(), out, inner_begin, inner_end, build);
            for (int32_t dx = inner_end; dx < dw; ++dx) {
                border_column(dx);
            }
            return;
        }
        const int32_t* taps = tap.data();
        const W* weights = hw.data();
        for (int32_t e = inner_begin * Channels, e_end = inner_end * Channels; e < e_end; ++e) {
            const E* p = in + taps[e];
            const W* w = weights + static_cast<size_t>(e) * 4;
            Acc sum = Acc(p[0]) * w[0];
            sum = sum + Acc(p[Channels]) * w[1];
            sum = sum + Acc(p[2 * Channels]) * w[2];
            sum = sum + Acc(p[3 * Channels]) * w[3];
            out[e] = sum;
        }
        for (int32_t dx = inner_end; dx < dw; ++dx) {
            border_column(dx);
        }
    };

    for (int32_t dy = first_row, dy_end = first_row + destination.height; dy < dy_end; ++dy) {
        const int32_t sy = rows.index[dy - first_row];
        std::array<const Acc*, 4> r{};
        std::array<bool, 4> in_use = {false, false, false, false};
        std::array<int32_t, 4> wanted{};
        for (int k = 0; k < 4; ++k) {
            wanted[k] = std::clamp(sy - 1 + k, 0, sh - 1);
            for (int b = 0; b < 4; ++b) {
                if (cached_row[b] == wanted[k]) {
                    r[k] = &cache[static_cast<size_t>(b) * cache_length];
                    in_use[b] = true;
                    break;
                }
            }
        }
        for (int k = 0; k < 4; ++k) {
            if (r[k] != nullptr) {
                continue;
            }
            int b = 0;
            while (in_use[b]) {
                ++b;
            }
            Acc* out = &cache[static_cast<size_t>(b) * cache_length];
            horizontal(wanted[k], out);
            cached_row[b] = wanted[k];
            in_use[b] = true;
            r[k] = out;
            // The same source row may be wanted again by a later tap (clamped rows).
            for (int later = k + 1; later < 4; ++later) {
                if (r[later] == nullptr && wanted[later] == wanted[k]) {
                    r[later] = out;
                }
            }
        }
        const float* bf = &rows.weights[static_cast<size_t>(dy - first_row) * 4];
        const W b0 = Traits::weight(bf[0]), b1 = Traits::weight(bf[1]), b2 = Traits::weight(bf[2]),
                b3 = Traits::weight(bf[3]);
        E* out = reinterpret_cast<E*>(destination.row(dy - first_row));
        vertical_row(r[0], r[1], r[2], r[3], b0, b1, b2, b3, out, n);
        if (!after_row(dy)) {
            return;
        }
    }
}

template <class Traits, int Channels>
void resample(const ImageView& source, const ImageView& destination)
{
    resample<Traits, Channels>(source, destination, [](int32_t) { return true; });
}

}  // namespace

int32_t resize_image(const ImageView* source, const ImageView* destination)
{
    if (const int32_t code = check_resize(source, destination); code != OK) {
        return code;
    }
    resample<ByteTraits, 4>(*source, *destination);
    return OK;
}

int32_t resize_image_rows(const ImageView* source, const ImageView* destination,
                          const std::function<bool(int32_t)>& after_row)
{
    if (const int32_t code = check_resize(source, destination); code != OK) {
        return code;
    }
    resample<ByteTraits, 4>(*source, *destination, after_row);
    return OK;
}

int32_t resize_image_through_row(const ImageView* source, int32_t width, int32_t height, uint8_t* row,
                                 const std::function<bool(int32_t)>& after_row)
{
    const ImageView whole{row, height, width, 4 * width};
    if (const int32_t code = check_resize(source, &whole); code != OK) {
        return code;
    }
    // A stride of 0 lays every destination row on the one row: resample
    // reads only the source and its own cached rows, so each row is whole
    // when after_row takes it.
    resample<ByteTraits, 4>(*source, ImageView{row, height, width, 0}, after_row);
    return OK;
}

int32_t resize_plane(const ImageView* source, const ImageView* destination)
{
    if (const int32_t code = check_resize(source, destination); code != OK) {
        return code;
    }
    resample<ByteTraits, 1>(*source, *destination);
    return OK;
}

int32_t resize_plane_float(const ImageView* source, const ImageView* destination)
{
    if (const int32_t code = check_resize(source, destination); code != OK) {
        return code;
    }
    resample<FloatTraits, 1>(*source, *destination);
    return OK;
}

// The resampler treats the four bytes of a pixel alike and writes every
// destination pixel, so it runs on the caller's arrays in their own order:
// no picture of the source and no conversion either way. Arrays that overlap
// go through the usual frame, which reads the whole source first.
namespace {

// The resampler's frame: a destination it writes whole, of any size.
FrameSpec resize_frame()
{
    FrameSpec spec;
    spec.start = DestinationStart::Unwritten;
    spec.same_size = false;
    return spec;
}

}  // namespace

int32_t run_resizeImage_8888(StaticCall& call)
{
    const FrameSpec spec = resize_frame();
    std::vector<FrameArray> arrays;
    if (const int32_t code = check_frame_arrays(call, spec, arrays); code != OK) {
        return code;
    }
    if (!arrays[1].overlaps(arrays[0])) {
        const ImageView source = array_view(arrays[0].data, arrays[0].width, arrays[0].height);
        const ImageView destination = array_view(arrays[1].data, arrays[1].width, arrays[1].height);
        return resize_image(&source, &destination);
    }
    return run_frame(call, spec, [](FrameImages& images) { return resize_image(images.src(), images.dst()); });
}

// The same in bands of destination rows: the destination array holds rows
// first_row .. first_row + dst_height - 1 of the dst_width x picture_height
// picture, source and destination alike in the caller's order. The source
// is only read; arrays that overlap are refused, as a band cannot read a
// source it is writing.
int32_t run_resizeImage_8888_rows(StaticCall& call)
{
    std::vector<FrameArray> arrays;
    if (const int32_t code = check_frame_arrays(call, resize_frame(), arrays); code != OK) {
        return code;
    }
    const int32_t picture_height = call.param<int32_t>(0);
    const int32_t first_row = call.param<int32_t>(1);
    const int32_t rows = arrays[1].height;
    if (picture_height < 1 || first_row < 0 || first_row >= picture_height || rows > picture_height - first_row) {
        return ERR_SIZE_MISMATCH;
    }
    if (arrays[1].overlaps(arrays[0])) {
        return ERR_SIZE_MISMATCH;
    }
    const ImageView source = array_view(arrays[0].data, arrays[0].width, arrays[0].height);
    const ImageView destination = array_view(arrays[1].data, arrays[1].width, rows);
    if (const int32_t code = check_resize(&source, &destination); code != OK) {
        return code;
    }
    resample<ByteTraits, 4>(source, destination, [](int32_t) { return true; }, picture_height, first_row);
    return OK;
}

}  // namespace Filterwerk
