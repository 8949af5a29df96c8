// The square-fit page on a 12-megapixel photo (the core tests' rocket.jpg
// enlarged to 4000 x 3000), shown offscreen at 1280 x 800:
//   SquareFitBlurToFrame   a move of the blur slider to the frame drawn
//   SquareFitSave          Done's work: the 4000 x 4000 square rendered and
//                          written as PNG (a new page per run, set up untimed)
#include "controls/sliders/SliderControl.h"
#include "core/pipes/Pipe.h"
#include "editor/toolpages/SquareFit.h"
#include "platform/ui/Slider.h"

#include "bench/support/OffscreenBenchMain.h"
#include "bench/support/TwelveMegapixelPhoto.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <QCoro/QCoroTask>

#include <memory>

namespace {

using namespace Quorbel;
using namespace Quorbel::Editor;

const IO::WFile& PhotoFile()
{
    return Quorbel::Bench::TwelveMegapixelPhoto(QUORBEL_BENCH_PHOTO);
}

std::unique_ptr<SquareFit> ShownPage()
{
    auto page = std::make_unique<SquareFit>();
    page->SourceImageFile = PhotoFile();
    page->DestinationPipe = IO::Pipe<IO::WFile>(QStringLiteral("square fit bench"));
    page->resize(1280, 800);
    page->show();
    QCoreApplication::processEvents();
    QCoro::waitFor(page->PrepearObjects());
    page->CompositionTarget_Rendering();
    return page;
}

void SquareFitBlurToFrame(benchmark::State& state)
{
    const auto page = ShownPage();
    Platform::Slider* slider = page->slider->PropsSlider;
    double value = 40;
    for (auto _ : state) {
        value = value == 40 ? 60 : 40;
        slider->SetValue(value);
        page->CompositionTarget_Rendering();
    }
}
BENCHMARK(SquareFitBlurToFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void SquareFitSave(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto page = ShownPage();
        state.ResumeTiming();
        const bool saved = QCoro::waitFor(page->Save());
        benchmark::DoNotOptimize(saved);
        state.PauseTiming();
        const IO::WFile file = IO::Pipe<IO::WFile>(QStringLiteral("square fit bench")).Read();
        QFile::remove(file.FileFullPath());
        page.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(SquareFitSave)->Unit(benchmark::kMillisecond)->Iterations(4);

} // namespace

int main(int argc, char** argv)
{
    return Quorbel::Bench::RunOffscreenBenchmarks(argc, argv, QUORBEL_SOURCE_ASSETS);
}
