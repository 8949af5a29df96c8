// The shape mask page on a 4000 × 3000 photo with its first shape shown: a
// release of the background's opacity slider (background unblurred, and
// blurred by 35) until the new background is
// rendered (the two-layer off-screen draw at the photo's size and the copy
// shown behind the surface), and Done's Save (the two off-screen draws of the
// result, the PNG encoding and the temporary file). Everything is written
// under a temporary QUORBEL_HOME that is removed at the end.
//
//   shape_mask_bench
#include "bench/mask/MaskBenchSupport.h"
#include "bench/support/RunToEnd.h"
#include "retouch/shape-mask/ShapeMask.h"

#include "controls/sliders/SliderControl.h"
#include "core/files/WFile.h"
#include "core/pipes/Pipe.h"
#include "effects-core/settings/EffectSettingsControl.h"
#include "platform/ui/Slider.h"
#include "shell/tests/window/ShellTestApp.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QSlider>
#include <QTemporaryDir>

#include <memory>

using namespace Quorbel;
using Quorbel::Bench::PumpUntil;
using Quorbel::Bench::RunToEnd;
using Editor::ShapeMasks::ShapeMask;

namespace {

// The page shown and set up on the photo, its first shape laid over it.
struct ShapedPage {
    ShapedPage()
    {
        page.SourceImageFile = Bench::TwelveMegapixelPhoto();
        page.DestinationPipe = IO::Pipe<IO::WFile>(QStringLiteral("shape mask bench result"));
        page.resize(1400, 1000);
        page.show();
        RunToEnd(page.SetUpOrLeave());
        ready = PumpUntil([this] { return page.IsReady() || page.HasFailed(); }) && page.IsReady();
    }

    ShapeMask page;
    bool ready = false;
};

void BM_ShapeMaskSliderRelease(benchmark::State& state)
{
    ShapedPage shaped;
    if (!shaped.ready) {
        state.SkipWithError("the shape mask page did not set up");
        return;
    }
    ShapeMask& page = shaped.page;
    // With a blurred background each render blurs the photo-sized layer too.
    page.gridSettings->slider.at(ShapeMask::BlurSlider)->PropsSlider->SetValue(double(state.range(0)));
    page.SliderReleased(ShapeMask::BlurSlider);
    QSlider* inner = page.gridSettings->slider.at(ShapeMask::OpacitySlider)->PropsSlider->InnerSlider();
    int step = 0;
    for (auto _ : state) {
        ++step;
        page.gridSettings->slider.at(ShapeMask::OpacitySlider)->PropsSlider->SetValue(step % 2 ? 35 : 80);
        const qint64 shown = page.BackgroundPicture().cacheKey();
        const QPointF at = inner->rect().center();
        QMouseEvent release(QEvent::MouseButtonRelease, at, inner->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(inner, &release);
        if (!PumpUntil([&] { return page.BackgroundPicture().cacheKey() != shown; })) {
            state.SkipWithError("the release rendered no background");
            return;
        }
    }
    state.counters["photo_px"] = double(page.LayerWidth()) * page.LayerHeight();
}
BENCHMARK(BM_ShapeMaskSliderRelease)->Arg(0)->Arg(35)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

void BM_ShapeMaskSave(benchmark::State& state)
{
    double pixels = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto shaped = std::make_unique<ShapedPage>();
        if (!shaped->ready) {
            state.SkipWithError("the shape mask page did not set up");
            return;
        }
        pixels = double(shaped->page.LayerWidth()) * shaped->page.LayerHeight();
        state.ResumeTiming();
        if (!RunToEnd(shaped->page.Save())) {
            state.SkipWithError("Save answered false");
            return;
        }
        state.PauseTiming();
        const IO::Pipe<IO::WFile> results = *shaped->page.DestinationPipe;
        QFile::remove(results.Read().FileFullPath());
        results.Clear();
        shaped.reset();
        state.ResumeTiming();
    }
    state.counters["photo_px"] = pixels;
}
BENCHMARK(BM_ShapeMaskSave)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    qputenv("QUORBEL_HOME", home.path().toLocal8Bit());
    qputenv("QUORBEL_ASSETS", QUORBEL_SOURCE_ASSETS);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QUORBEL_API_BASE", "http://127.0.0.1:9/");
    QApplication app(argc, argv);
    // The program's model: the editing size limit and the messages need it.
    Testing::LaunchedApp launched;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
