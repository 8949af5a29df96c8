// One frame of a clone stroke on a 4000 × 3000 photo, as the page runs it:
// the pointer move that adds a touch to the stroke, then the render tick that
// draws the engine into the on-screen panel (the brush paints the new dabs,
// the engine composes the changed part). Brush sizes as the panel gives them
// at the fit of a 1400 × 1000 window: the default, and the largest.
//
//   clone_stroke_bench
#include "bench/drawing/BenchPhoto.h"
#include "retouch/clone/ClonePage.h"

#include "controls/panels/BrushSizeSettingsControl.h"
#include "core/files/WFile.h"
#include "core/pipes/Pipe.h"
#include "platform/drawing/CloneBrushInfo.h"
#include "platform/drawing/DrawEngine.h"
#include "platform/ui/ToolCanvas.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <cmath>

using namespace Quorbel;

namespace {

IO::WFile Write(const QImage& image, const char* name)
{
    IO::WFile file(QStringLiteral("Temp/") + QString::fromLatin1(name));
    QDir().mkpath(QDir::cleanPath(file.FileFullPath() + QStringLiteral("/..")));
    image.save(file.FileFullPath(), "PNG");
    return file;
}

struct ClonePageOnAPhoto {
    ClonePageOnAPhoto()
    {
        page.SourceImageFile = Write(LumetraC::Bench::Photo({4000, 3000}), "photo.png");
        page.DestinationPipe = IO::Pipe<IO::WFile>(QStringLiteral("clone bench result"));
        page.resize(1400, 1000);
        page.show();
        QCoreApplication::processEvents();
        auto preparing = page.PrepearObjects();
        QElapsedTimer timer;
        timer.start();
        while (!page.IsReady() && timer.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::processEvents();
    }

    void Send(QEvent::Type type, QPointF picture, Qt::MouseButtons buttons)
    {
        QWidget* viewport = page.SwpAreaGrid->viewport();
        const QPointF at = page.ViewportPoint(picture);
        QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    }

    Editor::ClonePage page;
};

void BM_CloneStrokeFrame(benchmark::State& state)
{
    ClonePageOnAPhoto clone;
    if (!clone.page.IsReady()) {
        state.SkipWithError("the clone page did not load");
        return;
    }
    if (state.range(0) > 0)
        clone.page.BrushControl->SetSlidersValue(100, 75, double(state.range(0)));
    // The source, then a stroke 300 picture pixels to its right.
    clone.Send(QEvent::MouseButtonPress, {1000, 1500}, Qt::LeftButton);
    clone.Send(QEvent::MouseButtonRelease, {1000, 1500}, Qt::NoButton);
    QPointF at(1300, 1500);
    clone.Send(QEvent::MouseButtonPress, at, Qt::LeftButton);
    clone.page.CompositionTarget_Rendering();
    // A move of about four view pixels a frame, back and forth across the photo.
    const double step = 4 / clone.page.Scale();
    double direction = 1;
    double redrawn = 0;
    for (auto _ : state) {
        if (at.x() + step * direction > 3800 || at.x() + step * direction < 1300)
            direction = -direction;
        at.rx() += step * direction;
        at.ry() = 1500 + 400 * std::sin(at.x() / 300);
        clone.Send(QEvent::MouseMove, at, Qt::LeftButton);
        clone.page.CompositionTarget_Rendering();
        // The part of the panel each frame composed anew: the new dabs.
        for (const QRect& r : clone.page.Engine()->LastRedrawnRegion())
            redrawn += double(r.width()) * r.height();
    }
    clone.Send(QEvent::MouseButtonRelease, at, Qt::NoButton);
    state.counters["redrawn_px"] = benchmark::Counter(redrawn, benchmark::Counter::kAvgIterations);
    state.counters["brush_px"] = clone.page.BrushInfo().BrushWidth;
    state.counters["fit"] = clone.page.Scale();
}
// 0: the panel's starting size; 100: its largest.
BENCHMARK(BM_CloneStrokeFrame)->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    qputenv("QUORBEL_HOME", home.path().toLocal8Bit());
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
