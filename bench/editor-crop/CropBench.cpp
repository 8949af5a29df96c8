// The crop page as the editor opens it, on a 4000 x 3000 photo (the core
// tests' rocket.jpg enlarged) in a
// 1280 x 800 window (the page first brings a picture over the editing size
// limit within it, as it does for every picture). Measured:
// - Done's save: from its start to the cut PNG in the destination pipe, the
//   picture turned by 7 degrees under a box covering most of it;
// - one frame of a handle drag: the handle rule, the covering correction,
//   the engine's draw and the canvas painted.
// Runs offscreen in a fresh QUORBEL_HOME, with the community service pointed
// at a closed local port.
#include "editor/toolpages/CropPage.h"

#include "controls/sliders/CicleSlider.h"
#include "core/pipes/Pipe.h"
#include "platform/drawing/Layer.h"
#include "platform/ui/PageRegistry.h"
#include "platform/ui/ToolCanvas.h"
#include "shell/tests/window/ShellTestApp.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPushButton>

#include <QCoro/QCoroTask>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

using namespace Quorbel;

const QString Pipe = QStringLiteral("crop bench pipe");


Editor::CropPage* g_page = nullptr;

void BM_CropDone(benchmark::State& state)
{
    IO::Pipe<IO::WFile> pipe(Pipe);
    for (auto _ : state) {
        // What Done awaits; the page stays, so that it can save again.
        if (!QCoro::waitFor(g_page->Save()) || pipe.IsEmpty()) {
            state.SkipWithError("the save wrote nothing");
            return;
        }
        state.PauseTiming();
        const IO::WFile file = pipe.Read();
        state.counters["width"] = QImage(file.FileFullPath()).width();
        QFile::remove(file.FileFullPath());
        state.ResumeTiming();
    }
}

void BM_HandleDragFrame(benchmark::State& state)
{
    double step = -1;
    for (auto _ : state) {
        Platform::ManipulationDeltaRoutedEventArgs e;
        e.Delta.Translation = QPointF(step, step);
        g_page->V_ManipulationDelta(QStringLiteral("5"), e);
        g_page->CompositionTarget_Rendering();
        g_page->Canvas->viewport()->repaint();
        step = -step;
    }
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    qputenv("QUORBEL_HOME", home.path().toLocal8Bit());
    qputenv("QUORBEL_API_BASE", "http://127.0.0.1:9/");
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    Testing::LaunchedApp launched;
    Platform::PageRegistry::Register<Editor::CropPage>(QStringLiteral("CropPage"));

    IO::WFile file(QStringLiteral("Temp/photo.png"));
    QDir().mkpath(QFileInfo(file.FileFullPath()).absolutePath());
    const QImage photo(QStringLiteral(QUORBEL_BENCH_PHOTO));
    if (photo.isNull() || !photo.scaled(4000, 3000, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                               .save(file.FileFullPath(), "PNG")) {
        std::fprintf(stderr, "the bench photo is missing\n");
        return 1;
    }
    QWidget* window = launched.app->Window();
    window->resize(1280, 800);
    window->show();
    auto& frame = *AppModel::CurrentModel().RootFrame();
    frame.Navigate(QStringLiteral("CropPage"),
                   QVariantMap{{"SourceImageFile", Editor::EditorComponent::FileToParameter(file)},
                               {"DestinationPipe", Pipe}});
    g_page = qobject_cast<Editor::CropPage*>(frame.Content());
    if (!g_page || !Testing::PumpShellUntil([] { return g_page->IsPictureLoaded() && g_page->DefaultScale() > 0; },
                                            30000)) {
        std::fprintf(stderr, "the crop page did not set up\n");
        return 1;
    }
    g_page->RotateSlider->Value(7);
    const auto& layer = *g_page->ImageLayer();
    std::printf("picture on the page: %ld x %ld; box after a 7-degree turn: %s picture pixels\n",
                std::lround(g_page->Density() * layer.Width()), std::lround(g_page->Density() * layer.Height()),
                qPrintable(g_page->SizeView->text()));
    benchmark::RegisterBenchmark("CropDone", BM_CropDone)->Unit(benchmark::kMillisecond)->Iterations(5);
    benchmark::RegisterBenchmark("HandleDragFrame", BM_HandleDragFrame)->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_page = nullptr;
    return 0;
}
