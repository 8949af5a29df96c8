// Speed of the gradient mask's fill of a photo-sized layer, linear and
// radial, beside the per-pixel routine it replaced (kept here as the
// reference; a run that finds the two fills differ reports an error).
//
//   gradient_mask_bench --benchmark_filter=linear:0     (the radial fills)
#include "bench/drawing/BenchPhoto.h"
#include "platform/drawing/GradientInfo.h"
#include "platform/drawing/GradientMaskFill.h"
#include "platform/drawing/PixelMath.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <algorithm>
#include <cmath>

using namespace LumetraC;
using LumetraC::Bench::Photo;

namespace {

// The routine the fill replaced: all of the gradient's math for every pixel.
float ReferenceOpacityAt(const GradientInfo& g, QPointF point, QSizeF size)
{
    // A NaN would pass through std::clamp unchanged and spread to every pixel, so a non-finite
    // stop becomes 0.5 first.
    const float stop = std::isfinite(g.m_gradientStop) ? std::clamp(g.m_gradientStop, 0.f, 1.f) : 0.5f;
    const double cx = size.width() / 2;
    const double cy = size.height() / 2;
    if (g.m_gradientMode) {
        const double a = (std::isfinite(g.m_angle) ? g.m_angle : 0.f) * 3.14159265358979323846 / 180.0;
        const double ux = std::cos(a);
        const double uy = std::sin(a);
        // Length of the layer's shadow on the gradient direction, so t runs from 0 at one corner
        // to 1 at the opposite one. At 30 degrees, 4000 x 3000 gives about 3464 + 1500 = 4964. The
        // 1e-9 floor below keeps an empty size from dividing by zero.
        const double extent = std::abs(size.width() * ux) + std::abs(size.height() * uy);
        const double t = ((point.x() - cx) * ux + (point.y() - cy) * uy) / std::max(1e-9, extent) + 0.5;
        // The ramp is half the extent wide and centred on the stop: with stop 0.5, opacity is 0 up
        // to t = 0.25, 0.5 at t = 0.5 and 1 from t = 0.75.
        return PixelMath::Clamp01(static_cast<float>((t - stop) / 0.5 + 0.5));
    }
    const double halfDiagonal = std::hypot(cx, cy);
    const double radius = std::max(0.f, std::isfinite(g.m_radiusCoefficient) ? g.m_radiusCoefficient : 0.f) / 100.0 *
                          halfDiagonal;
    // The floor of one pixel keeps a stop of 0 from dividing by zero.
    const double fade = std::max(1.0, stop * halfDiagonal);
    const double d = std::hypot(point.x() - cx, point.y() - cy);
    // Half opacity falls exactly on the radius. For 4000 x 3000 the half diagonal is 2500, so
    // coefficient 70 and stop 0.5 give radius 1750 and fade 1250: opaque up to 1125 from the
    // centre, clear from 2375.
    return PixelMath::Clamp01(static_cast<float>((radius + fade / 2 - d) / fade));
}

QImage ReferenceFill(const GradientInfo& g, const QImage& source)
{
    QImage out = PixelMath::ToTextureFormat(source.copy());
    const QSizeF size = out.size();
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            // Sampling at pixel centres keeps the mask symmetric: in a width of 4000, the first
            // and last columns both lie 1999.5 from the middle.
            const float k = ReferenceOpacityAt(g, QPointF(x + 0.5, y + 0.5), size);
            const QRgb p = row[x];
            // Colour fades together with alpha, as premultiplied pixels need. Adding 0.5 before
            // the cast rounds to nearest: 255 at k = 0.5 gives 128.
            row[x] = qRgba(static_cast<int>(qRed(p) * k + 0.5f), static_cast<int>(qGreen(p) * k + 0.5f),
                           static_cast<int>(qBlue(p) * k + 0.5f), static_cast<int>(qAlpha(p) * k + 0.5f));
        }
    }
    return out;
}

// Arguments: width, height, linear (1) or radial (0).
GradientInfo Settings(const benchmark::State& state)
{
    GradientInfo g;
    g.m_gradientMode = state.range(2) != 0;
    // One set of values serves both modes: the angle affects only the linear fill, the radius only
    // the radial one, the stop both.
    g.m_angle = 30;
    g.m_gradientStop = 0.5f;
    g.m_radiusCoefficient = 70;
    return g;
}

QSize SizeOf(const benchmark::State& state)
{
    return QSize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}

void BM_GradientFillReference(benchmark::State& state)
{
    const GradientInfo g = Settings(state);
    const QImage photo = Photo(SizeOf(state));
    QImage out;
    for (auto _ : state) {
        out = ReferenceFill(g, photo);
        benchmark::DoNotOptimize(out.constBits());
    }
    // Compared once, after the timed loop, on the last image. The match must be exact, so one
    // channel off by a single step is enough to report an error.
    if (out != GradientMaskFill(g, photo.size()).Apply(photo))
        state.SkipWithError("the fast fill differs from the reference");
}

void BM_GradientFill(benchmark::State& state)
{
    const GradientInfo g = Settings(state);
    const QImage photo = Photo(SizeOf(state));
    for (auto _ : state) {
        // The mask is built and the result image released on every pass, so both costs are part of
        // the measured time.
        const QImage out = GradientMaskFill(g, photo.size()).Apply(photo);
        benchmark::DoNotOptimize(out.constBits());
    }
}

// As the brush fills: into its layer's texture, whose buffer it reuses.
void BM_GradientFillInto(benchmark::State& state)
{
    const GradientInfo g = Settings(state);
    const QImage photo = Photo(SizeOf(state));
    QImage texture(photo.size(), PixelMath::kTextureFormat);
    for (auto _ : state) {
        GradientMaskFill(g, photo.size()).ApplyInto(photo, texture);
        benchmark::DoNotOptimize(texture.constBits());
    }
}

void Cases(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"w", "h", "linear"});
    for (int linear : {1, 0}) {
        b->Args({4000, 3000, linear});
        b->Args({2048, 2048, linear});
    }
}

BENCHMARK(BM_GradientFillReference)->Apply(Cases)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GradientFill)->Apply(Cases)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GradientFillInto)->Apply(Cases)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
