#pragma once

#include <QImage>

namespace LumetraC {

// Gaussian blur of a premultiplied image with standard deviation `sigma`
// pixels, approximated by three successive box blurs (the central limit
// theorem makes three boxes within a few percent of the true kernel); edges
// repeat the border pixels. Large radii are blurred on a reduced copy and
// scaled back, which keeps the cost independent of the radius. A sigma below
// 0.3 pixel returns the image unchanged.
QImage GaussianBlur(const QImage& image, float sigma);

// The same blur left at the size it is computed at: `factor` times smaller
// on each side than the image (1 where the radius is small enough to blur at
// full size). Callers that sample the result anyway spare the enlargement.
struct ReducedBlur {
    QImage image;
    int factor = 1;
};
ReducedBlur GaussianBlurReduced(const QImage& image, float sigma);

} // namespace LumetraC
