// The mask page on a 4000 × 3000 photo with the packaged vignette laid over
// it: one painting move with the frame draw that shows it (the user's stroke,
// move by move), and Done's Save (the off-screen draw of the four layers, the
// PNG encoding and the temporary file). Everything is written under a
// temporary QUORBEL_HOME that is removed at the end.
//
//   mask_page_bench
#include "bench/mask/MaskBenchSupport.h"
#include "bench/support/RunToEnd.h"
#include "retouch/mask/MaskPage.h"

#include "core/files/WFile.h"
#include "core/pipes/Pipe.h"
#include "platform/ui/ToolCanvas.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <memory>

using namespace Quorbel;
using Quorbel::Bench::PumpUntil;
using Quorbel::Bench::RunToEnd;
using Editor::Mask::MaskPage;

namespace {

// The page shown and set up, with the first packaged mask laid over the photo.
struct MaskedPage {
    MaskedPage()
    {
        page.SourceImageFile = Bench::TwelveMegapixelPhoto();
        page.DestinationPipe = IO::Pipe<IO::WFile>(QStringLiteral("mask bench result"));
        page.resize(1400, 1000);
        page.show();
        RunToEnd(page.PrepearObjects());
        if (!PumpUntil([this] { return page.IsMenuBuilt(); }))
            return;
        page.PanelOfMask_ItemSelected(1, 0);
        ready = PumpUntil([this] { return page.MaskLayer() && !page.IsLoadingMask(); });
    }

    void Mouse(QEvent::Type type, QPointF at, Qt::MouseButtons buttons)
    {
        QWidget* viewport = page.SwpAreaGrid->viewport();
        QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    }

    MaskPage page;
    bool ready = false;
};

void BM_MaskStrokeFrame(benchmark::State& state)
{
    MaskedPage masked;
    if (!masked.ready) {
        state.SkipWithError("the mask page did not set up");
        return;
    }
    MaskPage& page = masked.page;
    page.DrawBtn_Checked();
    page.CompositionTarget_Rendering();
    const QPointF start(300, 300);
    masked.Mouse(QEvent::MouseButtonPress, start, Qt::LeftButton);
    int step = 0;
    for (auto _ : state) {
        ++step;
        // Back and forth across the picture, 3 view pixels a move.
        const double x = 300 + (step % 200) * 3.0;
        masked.Mouse(QEvent::MouseMove, QPointF(x, 300 + (step / 200 % 2) * 40), Qt::LeftButton);
        page.CompositionTarget_Rendering();
    }
    masked.Mouse(QEvent::MouseButtonRelease, start, Qt::NoButton);
    if (page.StrokeCount() != 1)
        state.SkipWithError("the moves made no stroke");
}
BENCHMARK(BM_MaskStrokeFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MaskSave(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto masked = std::make_unique<MaskedPage>();
        if (!masked->ready) {
            state.SkipWithError("the mask page did not set up");
            return;
        }
        state.ResumeTiming();
        if (!RunToEnd(masked->page.Save())) {
            state.SkipWithError("Save answered false");
            return;
        }
        state.PauseTiming();
        const IO::Pipe<IO::WFile> results = *masked->page.DestinationPipe;
        QFile::remove(results.Read().FileFullPath());
        results.Clear();
        masked.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MaskSave)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    qputenv("QUORBEL_HOME", home.path().toLocal8Bit());
    qputenv("QUORBEL_ASSETS", QUORBEL_SOURCE_ASSETS);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
