#include "effects-core/PreviewLevelFit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace Quorbel {

namespace {

// The pencil's darkening of one canvas byte by one stroke, as the engine
// computes it.
int32_t Darkened(int32_t value, float amount)
{
    const float darken = 1.0f / (amount / 10.0f + 1.0f);
    return static_cast<int32_t>(static_cast<float>(value) * darken);
}

// White after 0, 1, ... steps of the amount.
std::vector<int32_t> Repeats(float amount, std::size_t steps)
{
    std::vector<int32_t> values(steps + 1);
    values[0] = 255;
    for (std::size_t k = 1; k <= steps; ++k) {
        values[k] = Darkened(values[k - 1], amount);
    }
    return values;
}

// Strokes that cross one pixel of the level, over which the fit is made.
constexpr std::size_t kLevelStrokes = 64;
constexpr float kHighestAmount = 1000.0f;

}  // namespace

float PreviewLevelFit::PencilAmount(float amount, double ratio, double halfLength)
{
    if (!(ratio > 1.0) || !std::isfinite(amount) || !(amount > 0.0f)) {
        return amount;
    }
    // A stroke of half length L covers 2L + 1 pixels: on the picture it is
    // ratio times as long, its end pixel not.
    if (std::isfinite(halfLength) && halfLength >= 0.0) {
        ratio = (2.0 * ratio * halfLength + 1.0) / (2.0 * halfLength + 1.0);
    }
    // A level pixel crossed by n strokes stands for ratio x ratio pixels of
    // the picture, crossed by ratio x n strokes each on average, more or
    // fewer as the strokes fall: their mean white (the count taken as a
    // Poisson count) is what the level's n strokes should leave.
    const auto fullSteps = static_cast<std::size_t>(std::ceil(ratio * kLevelStrokes * 2 + 32));
    const std::vector<int32_t> full = Repeats(std::min(amount, kHighestAmount), fullSteps);
    std::vector<double> target(kLevelStrokes + 1, 255.0);
    for (std::size_t n = 1; n <= kLevelStrokes; ++n) {
        const double mean = ratio * double(n);
        double sum = 0, weights = 0;
        for (std::size_t m = 0; m <= fullSteps; ++m) {
            const double weight = std::exp(double(m) * std::log(mean) - mean - std::lgamma(double(m) + 1.0));
            sum += weight * full[m];
            weights += weight;
        }
        target[n] = sum / weights;
    }
    float best = amount;
    double bestError = -1;
    // Candidates from the amount up, each a little over 1 % above the last.
    for (float candidate = std::min(amount, kHighestAmount); candidate <= kHighestAmount; candidate *= 1.0125f) {
        const std::vector<int32_t> level = Repeats(candidate, kLevelStrokes);
        double error = 0;
        for (std::size_t n = 1; n <= kLevelStrokes; ++n) {
            error += std::abs(double(level[n]) - target[n]);
        }
        if (bestError < 0 || error < bestError) {
            bestError = error;
            best = candidate;
        }
        if (level[kLevelStrokes / 4] == 0) {
            break;
        }
    }
    return best;
}

void PreviewLevelFit::FitToLevel(const QString& title, Parametrs& param, int32_t levelWidth, int32_t finalWidth)
{
    if (levelWidth <= 0 || finalWidth <= levelWidth) {
        return;
    }
    if (title == QLatin1String("Pencil") && param.defaultValue && !param.defaultValue->empty()) {
        // The slider holds the amount times 100.
        float& slider = param.defaultValue->front();
        const double ratio = double(finalWidth) / double(levelWidth);
        // The engine's stroke half length where the edges are of mean strength.
        const double length = param.defaultValue->size() > 1 ? (*param.defaultValue)[1] / 100.0 : 0.0;
        const double halfLength = double(levelWidth) * std::clamp(length, 0.0, 100.0) / 10.0;
        slider = PencilAmount(slider / 100.0f, ratio, halfLength) * 100.0f;
    }
}

}  // namespace Quorbel
