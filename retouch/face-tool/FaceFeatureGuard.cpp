#include "retouch/face-tool/FaceFeatureGuard.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <vector>

namespace Quorbel::Editor::FaceTool {

namespace {

// Pixels on each side of the centre that the range and its smoothing read.
constexpr int32_t kReach = 2;
constexpr int32_t kSide = 2 * kReach + 1;

// A plane of width x height values, row after row.
template <typename T>
struct Plane {
    Plane(int32_t w, int32_t h) : width(w), height(h), values(Offset(w, h)) {}
    static std::size_t Offset(int32_t w, int32_t y)
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
    }
    T* row(int32_t y) { return values.data() + Offset(width, y); }
    const T* row(int32_t y) const { return values.data() + Offset(width, y); }
    int32_t width, height;
    std::vector<T> values;
};

// Folds the 5 values round each one, along each row and then down each
// column, the taps clamped at the picture's sides. fold(a, b) joins two
// values; the row pass reads a copy of the row with its ends repeated.
template <typename In, typename Out, typename Fold>
Plane<Out> Across(const Plane<In>& in, Fold fold)
{
    Plane<Out> rows(in.width, in.height);
    std::vector<Out> padded(static_cast<std::size_t>(in.width + 2 * kReach));
    for (int32_t y = 0; y < in.height; ++y) {
        const In* row = in.row(y);
        for (int32_t x = -kReach; x < in.width + kReach; ++x) {
            padded[static_cast<std::size_t>(x + kReach)] = static_cast<Out>(row[std::clamp(x, 0, in.width - 1)]);
        }
        Out* out = rows.row(y);
        for (int32_t x = 0; x < in.width; ++x) {
            Out v = padded[static_cast<std::size_t>(x)];
            for (int32_t k = 1; k < kSide; ++k) {
                v = fold(v, padded[static_cast<std::size_t>(x + k)]);
            }
            out[x] = v;
        }
    }
    Plane<Out> both(in.width, in.height);
    for (int32_t y = 0; y < in.height; ++y) {
        Out* out = both.row(y);
        const Out* first = rows.row(std::clamp(y - kReach, 0, in.height - 1));
        std::copy(first, first + in.width, out);
        for (int32_t k = 1 - kReach; k <= kReach; ++k) {
            const Out* tap = rows.row(std::clamp(y + k, 0, in.height - 1));
            for (int32_t x = 0; x < in.width; ++x) {
                out[x] = fold(out[x], tap[x]);
            }
        }
    }
    return both;
}

}  // namespace

void FaceFeatureGuard::FeatureWeights(std::span<const uint8_t> source, int32_t width, int32_t height,
                                      std::span<uint8_t> weights)
{
    const std::size_t pixels =
        static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0));
    if (source.size() != pixels * 4 || weights.size() != pixels) {
        throw std::invalid_argument("the feature weights differ from the picture's size");
    }
    if (pixels == 0) {
        return;
    }
    // The grey of the engine's grey plane (0.114 B + 0.587 G + 0.299 R).
    Plane<uint8_t> grey(width, height);
    for (std::size_t i = 0; i < pixels; ++i) {
        const uint8_t* px = &source[4 * i];
        grey.values[i] = static_cast<uint8_t>((29 * px[0] + 150 * px[1] + 77 * px[2] + 128) >> 8);
    }
    const Plane<uint8_t> high = Across<uint8_t, uint8_t>(grey, [](uint8_t a, uint8_t b) { return std::max(a, b); });
    const Plane<uint8_t> low = Across<uint8_t, uint8_t>(grey, [](uint8_t a, uint8_t b) { return std::min(a, b); });
    Plane<uint8_t> raw(width, height);
    for (std::size_t i = 0; i < pixels; ++i) {
        const int range = high.values[i] - low.values[i];
        raw.values[i] = static_cast<uint8_t>(std::clamp((range - RangeFrom) * 255 / RangeSpan, 0, 255));
    }
    // The mean over 5 x 5 (a sum of at most 25 x 255), rounded once.
    const Plane<uint16_t> sums =
        Across<uint8_t, uint16_t>(raw, [](uint16_t a, uint16_t b) { return static_cast<uint16_t>(a + b); });
    constexpr int32_t taps = kSide * kSide;
    for (std::size_t i = 0; i < pixels; ++i) {
        weights[i] = static_cast<uint8_t>((sums.values[i] + taps / 2) / taps);
    }
}

void FaceFeatureGuard::KeepFeatures(std::span<const uint8_t> source, std::span<const uint8_t> gentle,
                                    std::span<uint8_t> strong, int32_t width, int32_t height)
{
    if (gentle.size() != source.size() || strong.size() != source.size()) {
        throw std::invalid_argument("the face fix buffers differ in size");
    }
    std::vector<uint8_t> weights(source.size() / 4);
    FeatureWeights(source, width, height, weights);
    for (std::size_t i = 0; i < weights.size(); ++i) {
        const int p = weights[i];
        if (p == 0) {
            continue;
        }
        for (std::size_t c = 4 * i; c < 4 * i + 3; ++c) {
            strong[c] = static_cast<uint8_t>((gentle[c] * p + strong[c] * (255 - p) + 127) / 255);
        }
    }
}

}  // namespace Quorbel::Editor::FaceTool
