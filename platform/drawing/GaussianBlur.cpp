/*
 * Blurs an image with three box passes, each run along rows and then columns. GaussianBlurReduced
 * picks the working size and BoxSizes the widths; GaussianBlur enlarges a reduced result back to
 * the input's size.
 */
#include "platform/drawing/GaussianBlur.h"

#include "platform/drawing/PixelMath.h"
#include "platform/drawing/ParallelRows.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace LumetraC {

namespace {

// Box widths whose three-fold convolution has the variance of the Gaussian.
std::array<int, 3> BoxSizes(double sigma)
{
    const int n = 3;
    const double ideal = std::sqrt(12.0 * sigma * sigma / n + 1.0);
    // Widths are kept odd so that a box has a centre pixel and (size - 1) / 2 is its exact radius.
    // For sigma 2, ideal is about 4.12, so lower is 3 and upper 5; m is 1.5, rounded to 2, giving
    // widths 3, 3, 5.
    int lower = static_cast<int>(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    const double m = (12.0 * sigma * sigma - n * lower * lower - 4.0 * n * lower - 3.0 * n) / (-4.0 * lower - 4.0);
    const int smaller = static_cast<int>(std::lround(m));
    std::array<int, 3> sizes{};
    for (int i = 0; i < n; ++i)
        sizes[static_cast<std::size_t>(i)] = i < smaller ? lower : upper;
    return sizes;
}

// One box pass of radius r over `count` input pixels spaced `stride` apart,
// into `count` consecutive output pixels.
void BoxLine(const QRgb* in, QRgb* out, int count, int stride, int r)
{
    if (r <= 0 || count <= 1) {
        for (int i = 0; i < count; ++i)
            out[i] = in[i * stride];
        return;
    }
    // A running sum makes the cost per pixel independent of r. `out` must not overlap `in`,
    // because pixels already passed are read again when they leave the window.
    const int window = 2 * r + 1;
    auto at = [&](int i) { return in[std::clamp(i, 0, count - 1) * stride]; };
    int sa = 0, sr = 0, sg = 0, sb = 0;
    for (int i = -r; i <= r; ++i) {
        const QRgb p = at(i);
        sa += qAlpha(p);
        sr += qRed(p);
        sg += qGreen(p);
        sb += qBlue(p);
    }
    // Adding half the window rounds to nearest. All four channels round alike, so a premultiplied
    // colour never ends up above its alpha.
    const int half = window / 2;
    for (int i = 0; i < count; ++i) {
        out[i] = qRgba((sr + half) / window, (sg + half) / window, (sb + half) / window, (sa + half) / window);
        const QRgb add = at(i + r + 1);
        const QRgb sub = at(i - r);
        sa += qAlpha(add) - qAlpha(sub);
        sr += qRed(add) - qRed(sub);
        sg += qGreen(add) - qGreen(sub);
        sb += qBlue(add) - qBlue(sub);
    }
}

void BoxBlur(QImage& image, int radius)
{
    const int w = image.width();
    const int h = image.height();
    // Counted in pixels, not bytes, and possibly larger than the width.
    const int stride = static_cast<int>(image.bytesPerLine() / 4);
    // bits() detaches a shared image, so it is called once here, before the bands write through
    // the pointer.
    auto* base = reinterpret_cast<QRgb*>(image.bits());
    // Rows, then columns; the lines of one pass are independent, so bands of
    // them run on separate cores, each with a buffer of its own.
    ParallelRows(h, [&](int first, int last) {
        std::vector<QRgb> line(static_cast<std::size_t>(w));
        for (int y = first; y < last; ++y) {
            QRgb* row = base + static_cast<std::ptrdiff_t>(y) * stride;
            BoxLine(row, line.data(), w, 1, radius);
            std::copy(line.begin(), line.end(), row);
        }
    });
    // Works on the output of the row pass, which must be complete by now.
    ParallelRows(w, [&](int first, int last) {
        std::vector<QRgb> line(static_cast<std::size_t>(h));
        for (int x = first; x < last; ++x) {
            BoxLine(base + x, line.data(), h, stride, radius);
            for (int y = 0; y < h; ++y)
                base[x + static_cast<std::ptrdiff_t>(y) * stride] = line[static_cast<std::size_t>(y)];
        }
    });
}

} // namespace

ReducedBlur GaussianBlurReduced(const QImage& image, float sigma)
{
    // The negated comparison also sends a NaN sigma down the unchanged path.
    QImage result = PixelMath::ToTextureFormat(image);
    if (result.isNull() || !(sigma >= 0.3f))
        return {result.copy(), 1};

    // Beyond a few pixels the blur hides any detail a reduced copy loses.
    const int factor = sigma > 6.f ? static_cast<int>(sigma / 3.f) : 1;
    if (factor > 1) {
        // Sigma 12 gives factor 4: a 400-pixel-wide image shrinks to 100 and is blurred with sigma
        // 3. The lower bound of 1 keeps very thin images from vanishing.
        const QSize small(std::max(1, result.width() / factor), std::max(1, result.height() / factor));
        QImage reduced = result.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(PixelMath::kTextureFormat);
        // Taken from the actual widths, since the division above truncates: 403 / 4 gives 100, a
        // scale slightly below a quarter.
        const double scaleX = static_cast<double>(small.width()) / result.width();
        for (int size : BoxSizes(sigma * scaleX))
            BoxBlur(reduced, (size - 1) / 2);
        return {std::move(reduced), factor};
    }
    result.detach();
    for (int size : BoxSizes(sigma))
        BoxBlur(result, (size - 1) / 2);
    return {std::move(result), 1};
}

QImage GaussianBlur(const QImage& image, float sigma)
{
    ReducedBlur blurred = GaussianBlurReduced(image, sigma);
    if (blurred.factor == 1)
        return std::move(blurred.image);
    return blurred.image.scaled(image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(PixelMath::kTextureFormat);
}

} // namespace LumetraC
