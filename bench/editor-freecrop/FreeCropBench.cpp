// Done on the free-crop page, as the user reaches it: the page is opened on
// a 4000 x 3000 photo (the core tests' rocket.jpg enlarged), painted with the
// widest brush, and Save runs: the off-screen render with the paint cutting
// the picture, the trim to the box of what is kept, the PNG of that box and
// the hand-over into the pipe. Arg 0 keeps a dot of about 400 pixels, arg 1
// nearly the whole picture (zigzag strokes over it).
#include "controls/sliders/SliderControl.h"
#include "core/files/WFile.h"
#include "editor/core/EditorComponent.h"
#include "editor/toolpages/FreeCrop.h"
#include "platform/drawing/BlendModes.h"
#include "platform/drawing/Layer.h"
#include "shell/window/CoreFrame.h"
#include "platform/ui/PageRegistry.h"
#include "platform/ui/Slider.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>

#include <QCoro/QCoroTask>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

using namespace Quorbel;

bool PumpUntil(const std::function<bool()>& done, int limitMs = 20000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

struct OpenedPage {
    std::unique_ptr<CoreFrame> frame = std::make_unique<CoreFrame>();
    Editor::FreeCrop* page = nullptr;
};

std::unique_ptr<OpenedPage> Open(const IO::WFile& photo)
{
    auto opened = std::make_unique<OpenedPage>();
    opened->frame->resize(1280, 900);
    opened->frame->show();
    opened->frame->Navigate(QStringLiteral("FreeCrop"),
                            QVariantMap{{"SourceImageFile", Editor::EditorComponent::FileToParameter(photo)},
                                        {"DestinationPipe", QStringLiteral("bench result")}});
    opened->page = qobject_cast<Editor::FreeCrop*>(opened->frame->Content());
    if (!opened->page || !PumpUntil([&] { return opened->page->IsPrepared(); }))
        return nullptr;
    opened->page->SwpAreaGrid->setFixedSize(1000, 750);
    PumpUntil([&] { return opened->page->Scale() == 0.25; });
    return opened;
}

void Paint(Editor::FreeCrop& page, bool whole)
{
    page.sizeContol->PropsSlider->SetValue(100);
    const QRectF area = page.swpParentGrid->geometry();
    if (!whole) {
        page.SwapChain_PointerPressed(area.center(), true);
        page.SwapChain_PointerReleased();
        return;
    }
    // Rows of strokes one brush apart: the paint covers the picture.
    for (double y = area.top() + 10; y < area.bottom(); y += 80) {
        page.SwapChain_PointerPressed(QPointF(area.left() + 10, y), true);
        for (double x = area.left() + 10; x < area.right(); x += 20)
            page.SwapChain_PointerMoved(QPointF(x, y), true);
        page.SwapChain_PointerReleased();
    }
}

IO::WFile& Photo()
{
    static IO::WFile photo = [] {
        QImage image(QStringLiteral(QUORBEL_BENCH_PHOTO));
        image = image.scaled(4000, 3000, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        IO::WFile file(QStringLiteral("Temp/bench-photo.png"));
        QDir().mkpath(QFileInfo(file.FileFullPath()).absolutePath());
        image.save(file.FileFullPath(), "PNG");
        return file;
    }();
    return photo;
}

void BM_FreeCropDone12MP(benchmark::State& state)
{
    std::unique_ptr<OpenedPage> opened = Open(Photo());
    if (!opened) {
        state.SkipWithError("the page did not open");
        return;
    }
    Editor::FreeCrop& page = *opened->page;
    Paint(page, state.range(0) != 0);
    QSize kept;
    for (auto _ : state) {
        const bool saved = QCoro::waitFor(page.Save());
        state.PauseTiming();
        if (!saved) {
            state.SkipWithError("nothing was saved");
            break;
        }
        const IO::Pipe<IO::WFile> result(QStringLiteral("bench result"));
        const IO::WFile file = result.Read();
        kept = QImage(file.FileFullPath()).size();
        QFile::remove(file.FileFullPath());
        // Back to the screen's look, for the next Done.
        page.MaskLayer()->SetAlpha(0.6f);
        page.MaskLayer()->SetBlendMode(LumetraC::BlendModes::Normal);
        state.ResumeTiming();
    }
    state.counters["kept_w"] = kept.width();
    state.counters["kept_h"] = kept.height();
}
BENCHMARK(BM_FreeCropDone12MP)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Everything the page writes stays in a folder of the bench's own.
    QTemporaryDir home;
    qputenv("QUORBEL_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    Platform::PageRegistry::Register<Editor::FreeCrop>("FreeCrop");
    Editor::EditorComponent::IsOnline = [] { return false; };
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
