// The tools' own pages on a 12-megapixel photo (the core tests' rocket.jpg
// enlarged to 4000 x 3000), shown offscreen at 1280 x 800:
//   TiltShiftBlurToFrame   a move of the blur slider to the frame drawn
//   TiltShiftDragToFrame   a drag step of the focus band to the frame drawn
//   BorderSliderToFrame    a move of the outer border slider to the frame drawn
//   EnhanceRun             one run of the engine's enhancement, as a slider
//                          release starts it (worker time only)
//
//   editor_tilt_bench --benchmark_filter=TiltShift
#include "controls/sliders/SliderControl.h"
#include "editor/toolpages/BorderTool.h"
#include "editor/toolpages/EnhanceFilter.h"
#include "editor/toolpages/TiltShift.h"
#include "platform/ui/Slider.h"

#include "bench/support/OffscreenBenchMain.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QImage>

#include <QCoro/QCoroTask>

#include <cstdio>
#include <memory>

namespace {

using namespace Quorbel;
using namespace Quorbel::Editor;

QImage& Photo()
{
    static QImage photo = QImage(QStringLiteral(QUORBEL_BENCH_PHOTO))
                              .scaled(4000, 3000, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_ARGB32);
    return photo;
}

const IO::WFile& PhotoFile()
{
    static const IO::WFile file = [] {
        IO::WFile f(QStringLiteral("Pictures/bench.png"));
        QDir().mkpath(QFileInfo(f.FileFullPath()).absolutePath());
        Photo().save(f.FileFullPath(), "PNG");
        return f;
    }();
    return file;
}

template<typename Page>
std::unique_ptr<Page> ShownPage()
{
    auto page = std::make_unique<Page>();
    page->SourceImageFile = PhotoFile();
    page->resize(1280, 800);
    page->show();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCoro::waitFor(page->PrepearObjects());
    return page;
}

// A slider of the page moved between two values, each move drawn.
template<typename Page>
void SliderToFrame(benchmark::State& state, Controls::SliderControl* Page::*slider, double from, double to)
{
    const auto page = ShownPage<Page>();
    Platform::Slider* inner = ((*page).*slider)->PropsSlider;
    double value = from;
    for (auto _ : state) {
        value = value == from ? to : from;
        inner->SetValue(value);
        page->CompositionTarget_Rendering();
    }
}

void TiltShiftBlurToFrame(benchmark::State& state)
{
    SliderToFrame(state, &TiltShift::BlurSlider, 20, 60);
}
BENCHMARK(TiltShiftBlurToFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void TiltShiftDragToFrame(benchmark::State& state)
{
    const auto page = ShownPage<TiltShift>();
    double step = 3;
    for (auto _ : state) {
        step = -step;
        Platform::ManipulationDeltaRoutedEventArgs e;
        e.Delta.Translation = QPointF(0, step);
        page->MainGridDelta(e);
        page->CompositionTarget_Rendering();
    }
}
BENCHMARK(TiltShiftDragToFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BorderSliderToFrame(benchmark::State& state)
{
    SliderToFrame(state, &BorderTool::outerSlider, 50, 51);
}
BENCHMARK(BorderSliderToFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void EnhanceRun(benchmark::State& state)
{
    const QImage& photo = Photo();
    const QByteArray pixels(reinterpret_cast<const char*>(photo.constBits()), photo.sizeInBytes());
    for (auto _ : state) {
        QByteArray result = EnhanceFilter::Enhance(EnhanceJob{pixels, pixels, photo.width(), photo.height(), 0.9f, 0.8f});
        benchmark::DoNotOptimize(result.data());
    }
}
BENCHMARK(EnhanceRun)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

int main(int argc, char** argv)
{
    return Quorbel::Bench::RunOffscreenBenchmarks(argc, argv, QUORBEL_SOURCE_ASSETS, [] {
        if (!Photo().isNull())
            return true;
        std::fprintf(stderr, "the bench photo is missing\n");
        return false;
    });
}
