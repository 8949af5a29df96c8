// The online effects page's colour-preserving toggle at the working size
// (1024 x 1024, the largest picture the page works on): the engine's step on
// the picture and the service's result, and the whole toggle as the page runs
// it: the step, the result laid over the picture at the fade's alpha, handed
// to the preview and drawn.
//
//   magic_colours_bench
#include "bench/drawing/BenchPhoto.h"
#include "bench/support/OffscreenBenchMain.h"
#include "effects-core/MyImage.h"
#include "effects/magic/MagicEffects.h"
#include "effects/preview/EffectPreview.h"

#include <benchmark/benchmark.h>

#include <QPainter>

namespace {

using Quorbel::Editor::Effects::EffectPreview;
using Quorbel::Editor::Effects::MagicEffects;
using Quorbel::Editor::Effects::MyImage;

const QSize WorkingSize(1024, 1024);

QImage Picture() { return LumetraC::Bench::Photo(WorkingSize).convertToFormat(QImage::Format_ARGB32); }

// A result unlike the picture: its negative.
QImage Result()
{
    QImage result = Picture();
    result.invertPixels();
    return result;
}

MyImage Pixels(const QImage& image)
{
    std::vector<uint8_t> bytes(image.constBits(), image.constBits() + image.sizeInBytes());
    return MyImage(std::move(bytes), image.width(), image.height());
}

void PreserveColours(benchmark::State& state)
{
    const QImage picture = Picture();
    const QImage result = Result();
    for (auto _ : state)
        benchmark::DoNotOptimize(MagicEffects::PreserveColours(picture, result));
}

void Toggle(benchmark::State& state)
{
    const QImage picture = Picture();
    const QImage result = Result();
    EffectPreview preview;
    preview.resize(1280, 720);
    preview.Drawing(Pixels(picture), Pixels(result));
    for (auto _ : state) {
        const QImage preserved = MagicEffects::PreserveColours(picture, result);
        QImage faded = picture;
        QPainter painter(&faded);
        painter.setOpacity(0.75);
        painter.drawImage(0, 0, preserved);
        painter.end();
        preview.Blending(Pixels(faded));
        preview.CompositionTarget_Rendering();
    }
}

} // namespace

BENCHMARK(PreserveColours)->Unit(benchmark::kMillisecond);
BENCHMARK(Toggle)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return Quorbel::Bench::RunOffscreenBenchmarks(argc, argv, QUORBEL_SOURCE_ASSETS);
}
