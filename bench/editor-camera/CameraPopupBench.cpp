// The camera popup over the scripted camera, whose photo is a 4000 x 3000
// JPEG, shown offscreen at 1280 x 800:
//   CameraShutterToReview   the shutter to the photo shown for review
//   CameraAcceptToResult    Accept to the temporary JPEG handed back
#include "editor/popups/CameraPopup.h"

#include "bench/support/PumpUntil.h"
#include "platform/camera/testing/FakeCameraSource.h"
#include "shell/tests/window/ShellTestApp.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>

namespace {

using namespace Quorbel;
using Platform::Testing::FakeCameraSource;

// Keeps the pending TakePhoto task together with its popup. The QPointer turns null when the popup
// is deleted, which the wait conditions test before touching it.
struct OpenPopup {
    QCoro::Task<std::optional<IO::WFile>> taking;
    QPointer<Editor::CameraPopup> popup;
};

// A deleted popup counts as not reviewing, so a wait on it runs on instead of crashing. The
// loading sign must be gone too, not just the preview section shown.
bool Reviewing(const Editor::CameraPopup* popup)
{
    return popup && !popup->sectionPreview->isHidden() && popup->loading->isHidden();
}

std::unique_ptr<OpenPopup> LiveCamera()
{
    auto open = std::make_unique<OpenPopup>(OpenPopup{Editor::CameraPopup::TakePhoto(false), nullptr});
    // Found without pumping events first, so TakePhoto must have put the popup under the window
    // before it first suspends.
    open->popup = AppModel::CurrentModel().Window()->findChild<Editor::CameraPopup*>();
    Bench::PumpUntil([&] {
        return open->popup && !open->popup->sectionCamera->isHidden() && open->popup->loading->isHidden();
    });
    return open;
}

void CameraShutterToReview(benchmark::State& state)
{
    // One popup serves all passes; going back to the live camera is untimed, so each shot starts
    // from a ready camera.
    const auto open = LiveCamera();
    for (auto _ : state) {
        open->popup->btnCapture->click();
        if (!Bench::PumpUntil([&] { return Reviewing(open->popup); }))
            state.SkipWithError("no review");
        state.PauseTiming();
        open->popup->btnBack->click();
        Bench::PumpUntil([&] { return open->popup->loading->isHidden() && !open->popup->sectionCamera->isHidden(); });
        state.ResumeTiming();
    }
    open->popup->closeWithoutAnimation = true;
    open->popup->Close();
    // The task has to finish before the popup's holder is destroyed at the end of this function.
    Bench::PumpUntil([&] { return open->taking.isReady(); });
}

void CameraAcceptToResult(benchmark::State& state)
{
    for (auto _ : state) {
        // Accepting ends the task, so every pass needs a new popup, opened and brought to review
        // off the clock.
        state.PauseTiming();
        auto open = LiveCamera();
        open->popup->btnCapture->click();
        Bench::PumpUntil([&] { return Reviewing(open->popup); });
        state.ResumeTiming();
        open->popup->btnAccept->click();
        if (!Bench::PumpUntil([&] { return open->taking.isReady(); }))
            state.SkipWithError("no result");
        state.PauseTiming();
        const std::optional<IO::WFile> photo = QCoro::waitFor(open->taking);
        // Deleting each result keeps the photos from piling up in the temporary home over many
        // passes.
        if (photo)
            QFile::remove(photo->FileFullPath());
        state.ResumeTiming();
    }
}

BENCHMARK(CameraShutterToReview)->Unit(benchmark::kMillisecond);
BENCHMARK(CameraAcceptToResult)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Declared first, so the directory is removed only after the application objects below are
    // gone.
    QTemporaryDir home;
    qputenv("QUORBEL_HOME", home.path().toLocal8Bit());
    qputenv("QUORBEL_API_BASE", "http://127.0.0.1:9/");
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Takes the benchmark flags out of argv before QApplication reads what is left.
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    Testing::LaunchedApp launched;
    launched.app->Window()->resize(1280, 800);
    auto source = std::make_shared<FakeCameraSource>();
    // The camera is plugged in before the source is installed, so the first popup already finds
    // it.
    source->Plug(FakeCameraSource::Camera(QStringLiteral("bench"), Platform::CameraPanel::Back, {4000, 3000}));
    Platform::ICameraSource::Install(source);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Platform::ICameraSource::Install(nullptr);
    return 0;
}
