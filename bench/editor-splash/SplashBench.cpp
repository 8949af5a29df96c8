// The colour-splash and tiny-planet pages on a 12-megapixel photo (the core
// tests' rocket.jpg enlarged to 4000 x 3000), shown offscreen at 1280 x 800:
//   TintoraHueToFrame    a move of the "Min Hue" slider, a colour picked, to
//                        the frame drawn
//   TinyPlanetStepToFrame a move of the shared slider to the frame drawn, on
//                        the 3000 x 3000 planet
#include "controls/sliders/SliderControl.h"
#include "core/pipes/Pipe.h"
#include "editor/toolpages/TinyPlanet.h"
#include "editor/toolpages/TintoraPage.h"
#include "effects-core/settings/EffectSettingsControl.h"
#include "platform/ui/Slider.h"

#include "bench/support/OffscreenBenchMain.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <QCoro/QCoroTask>

#include <memory>

namespace {

using namespace Quorbel;
using namespace Quorbel::Editor;

const IO::WFile& PhotoFile()
{
    static const IO::WFile file = [] {
        IO::WFile f(QStringLiteral("Pictures/bench.png"));
        QDir().mkpath(QFileInfo(f.FileFullPath()).absolutePath());
        QImage(QStringLiteral(QUORBEL_BENCH_PHOTO))
            .scaled(4000, 3000, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .save(f.FileFullPath(), "PNG");
        return f;
    }();
    return file;
}

template<typename Page>
std::unique_ptr<Page> Shown()
{
    auto page = std::make_unique<Page>();
    page->SourceImageFile = PhotoFile();
    page->DestinationPipe = IO::Pipe<IO::WFile>(QStringLiteral("splash bench"));
    page->resize(1280, 800);
    page->show();
    QCoreApplication::processEvents();
    return page;
}

void TintoraHueToFrame(benchmark::State& state)
{
    const auto page = Shown<TintoraPage>();
    QCoro::waitFor(page->InitializeOnLoaded());
    page->EffectProcessing(2000, 1500);
    page->CompositionTarget_Rendering();
    Platform::Slider* slider = page->gridSettings->slider[0]->PropsSlider;
    double value = 40;
    for (auto _ : state) {
        value = value == 40 ? 60 : 40;
        slider->SetValue(value);
        page->CompositionTarget_Rendering();
    }
}
BENCHMARK(TintoraHueToFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void TinyPlanetStepToFrame(benchmark::State& state)
{
    const auto page = Shown<TinyPlanet>();
    QCoro::waitFor(page->PrepearObjects());
    page->CompositionTarget_Rendering();
    Platform::Slider* slider = page->sliderContol->PropsSlider;
    double value = 40;
    for (auto _ : state) {
        value = value == 40 ? 60 : 40;
        slider->SetValue(value);
        page->CompositionTarget_Rendering();
    }
}
BENCHMARK(TinyPlanetStepToFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    return Quorbel::Bench::RunOffscreenBenchmarks(argc, argv, QUORBEL_SOURCE_ASSETS);
}
