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

std::size_t Index(int32_t x, int32_t y, int32_t width)
{
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
}

// One pass of a 5-tap operation along rows (step 1) or columns (step
// width) of a plane, the taps clamped at the picture's sides.
template <typename In, typename Out, typename Fold>
void Pass(const std::vector<In>& in, std::vector<Out>& out, int32_t width, int32_t height, bool alongRows, Fold fold)
{
    const int32_t length = alongRows ? width : height;
    const int32_t lines = alongRows ? height : width;
    for (int32_t line = 0; line < lines; ++line) {
        const auto at = [&](int32_t i) {
            const int32_t c = std::clamp(i, 0, length - 1);
            return alongRows ? Index(c, line, width) : Index(line, c, width);
        };
        for (int32_t i = 0; i < length; ++i) {
            out[at(i)] = fold([&](int32_t k) { return in[at(i + k)]; });
        }
    }
}

}  // namespace

void FaceFeatureGuard::FeatureWeights(std::span<const uint8_t> source, int32_t width, int32_t height,
                                      std::span<uint8_t> weights)
{
    const std::size_t pixels = static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0));
    if (source.size() != pixels * 4 || weights.size() != pixels) {
        throw std::invalid_argument("the feature weights differ from the picture's size");
    }
    if (pixels == 0) {
        return;
    }
    // The grey of the engine's grey plane (0.114 B + 0.587 G + 0.299 R).
    std::vector<uint8_t> grey(pixels);
    for (std::size_t i = 0; i < pixels; ++i) {
        const uint8_t* px = &source[4 * i];
        grey[i] = static_cast<uint8_t>((29 * px[0] + 150 * px[1] + 77 * px[2] + 128) >> 8);
    }
    const auto highest = [](auto tap) {
        uint8_t v = 0;
        for (int32_t k = -kReach; k <= kReach; ++k)
            v = std::max(v, tap(k));
        return v;
    };
    const auto lowest = [](auto tap) {
        uint8_t v = 255;
        for (int32_t k = -kReach; k <= kReach; ++k)
            v = std::min(v, tap(k));
        return v;
    };
    std::vector<uint8_t> rowHigh(pixels), rowLow(pixels), high(pixels), low(pixels);
    Pass(grey, rowHigh, width, height, true, highest);
    Pass(grey, rowLow, width, height, true, lowest);
    Pass(rowHigh, high, width, height, false, highest);
    Pass(rowLow, low, width, height, false, lowest);

    std::vector<uint16_t> raw(pixels);
    for (std::size_t i = 0; i < pixels; ++i) {
        raw[i] = static_cast<uint16_t>(std::clamp((high[i] - low[i] - RangeFrom) * 255 / RangeSpan, 0, 255));
    }
    // The mean over 5 x 5: sums along rows (at most 5 x 255), then along
    // columns (at most 25 x 255), rounded once.
    const auto sum = [](auto tap) {
        uint16_t v = 0;
        for (int32_t k = -kReach; k <= kReach; ++k)
            v = static_cast<uint16_t>(v + tap(k));
        return v;
    };
    std::vector<uint16_t> rowSums(pixels), sums(pixels);
    Pass(raw, rowSums, width, height, true, sum);
    Pass(rowSums, sums, width, height, false, sum);
    constexpr int32_t taps = kSide * kSide;
    for (std::size_t i = 0; i < pixels; ++i) {
        weights[i] = static_cast<uint8_t>((sums[i] + taps / 2) / taps);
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
