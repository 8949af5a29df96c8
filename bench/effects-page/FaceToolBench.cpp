// The face tool on a 12-megapixel photo, as the user meets it: from the
// choice of an effect to its full-size result drawn ("Face Fix", "Suntan",
// "Teeth whiten"), one frame of a brush stroke (the pointer move and the
// frame it asks for), and Done (the composition scaled back and written as
// PNG). Prints the median of five runs of each after a warm-up.
//
// The photo is the core tests' rocket.jpg enlarged to 4000 x 3000; the page
// runs offscreen in a temporary QUORBEL_HOME.
#include "core/files/WFile.h"
#include "core/pipes/Pipe.h"
#include "effects-core/MemoryTiers.h"
#include "effects-core/WorkingImage.h"
#include "effects-core/WorkingImageScaler.h"
#include "effects/page/EffectPreviewPipeline.h"
#include "effects/preview/EffectPreview.h"
#include "platform/ui/PointerEventArgs.h"
#include "retouch/face-tool/FaceCatalogue.h"
#include "retouch/face-tool/FaceTool.h"
#include "shell/tests/window/ShellTestApp.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace {

using namespace Quorbel;
using namespace Quorbel::Editor;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Runs the task to its end on the event loop.
template <class T>
void Wait(QApplication& app, QCoro::Task<T>& task)
{
    bool running = true;
    auto watch = [](QCoro::Task<T>& t, bool& flag) -> QCoro::Task<void> {
        try {
            co_await t;
        } catch (...) {
        }
        flag = false;
    }(task, running);
    while (running) {
        app.processEvents(QEventLoop::AllEvents, 5);
    }
}

double Time(QApplication& app, const std::function<QCoro::Task<void>()>& start)
{
    QElapsedTimer clock;
    clock.start();
    auto task = start();
    Wait(app, task);
    return clock.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    setenv("QUORBEL_HOME", home.path().toLocal8Bit().constData(), 1);
    setenv("QUORBEL_ASSETS", QUORBEL_SOURCE_ASSETS, 1);
    if (!getenv("QT_QPA_PLATFORM")) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication app(argc, argv);
    // The shell the page counts its photo record and analytics in.
    Quorbel::Testing::LaunchedApp shell;

    QFile photoFile(QStringLiteral(QUORBEL_BENCH_PHOTO));
    if (!photoFile.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "the bench photo is missing\n");
        return 1;
    }
    const auto photo = Effects::WorkingImage::Decode(photoFile.readAll());
    const auto large = Effects::WorkingImageScaler::Resample(*photo, 4000, 3000);
    QImage picture(large->PixelWidth(), large->PixelHeight(), QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        std::memcpy(picture.scanLine(y), large->ImageBuffer().data() + std::size_t(y) * picture.width() * 4,
                    std::size_t(picture.width()) * 4);
    }
    const IO::WFile source(QStringLiteral("Photos/face-bench.bmp"));
    QDir().mkpath(QFileInfo(source.FileFullPath()).absolutePath());
    picture.save(source.FileFullPath(), "BMP");

    FaceTool::FaceTool page;
    page.resize(1280, 800);
    page.show();
    page.SourceImageFile = source;
    page.DestinationPipe = IO::Pipe<IO::WFile>(QStringLiteral("face bench pipe"));
    {
        QFile file(source.FileFullPath());
        file.open(QIODevice::ReadOnly);
        auto stream = std::make_unique<QBuffer>();
        stream->setData(file.readAll());
        stream->open(QIODevice::ReadOnly);
        auto editing = page.working.Edit(std::move(stream), Effects::MemoryTiers::AppMemoryMiB());
        Wait(app, editing);
        auto setting = page.OnNavigatedTo();
        Wait(app, setting);
    }
    const auto& full = page.working._source_images.back();
    std::printf("memory tier %lld MiB, working image %dx%d, %zu levels\n",
                static_cast<long long>(Effects::MemoryTiers::AppMemoryMiB()), full->PixelWidth(),
                full->PixelHeight(), page.working._source_images.size());

    const auto settle = [&] {
        while (!page.Pipeline().IsIdle()) {
            app.processEvents(QEventLoop::AllEvents, 5);
        }
    };
    const auto choice = [&](const QString& title) {
        std::vector<double> runs;
        const auto [m, i] = FaceTool::FaceCatalogue::GetEffectIndex(title);
        for (int repeat = 0; repeat < 6; ++repeat) {
            // From "None", so every run prepares its effect afresh.
            const double ms = Time(app, [&] { return page.ChooseAsync(m, i); });
            settle();
            if (repeat > 0) {
                runs.push_back(ms);
            }
            auto resetting = page.ChooseAsync(0, 0);
            Wait(app, resetting);
            settle();
        }
        std::printf("%-14s choice to full size drawn: %8.1f ms\n", title.toUtf8().constData(), Median(runs));
    };
    for (const QString& title :
         {FaceTool::FaceCatalogue::FaceFix, FaceTool::FaceCatalogue::Suntan, FaceTool::FaceCatalogue::TeethWhiten}) {
        choice(title);
    }

    // One stroke frame: a pointer move of the brush and the frame drawn.
    auto choosing = page.ChooseAsync(0, 4);
    Wait(app, choosing);
    settle();
    Effects::EffectPreview& preview = *page.parentGridSwapChain;
    const auto pointer = [&](double x) {
        Platform::PointerRoutedEventArgs e;
        e.Pointer.PointerId = 1;
        e.Pointer.Position = preview.FromPicture(QPointF(x, 1500));
        e.Pointer.IsInContact = true;
        e.OriginalSource = &preview;
        return e;
    };
    std::vector<double> frames;
    auto press = pointer(800);
    preview.imgGridxlp_PointerPressed(press);
    for (double x = 820; x < 3200; x += 20) {
        auto move = pointer(x);
        QElapsedTimer clock;
        clock.start();
        preview.imgGridxlp_PointerMoved(move);
        preview.CompositionTarget_Rendering();
        frames.push_back(clock.nsecsElapsed() / 1e6);
    }
    auto release = pointer(3200);
    preview.imgGridxlp_PointerReleased(release);
    std::printf("stroke frame (median of %zu, worst): %8.2f ms, %8.2f ms\n", frames.size(), Median(frames),
                *std::max_element(frames.begin(), frames.end()));

    // Done out of draw mode: compose, scale back, write the PNG.
    page.DrawBtn->setChecked(false);
    QElapsedTimer clock;
    clock.start();
    auto saving = page.Save();
    Wait(app, saving);
    std::printf("save: %8.1f ms\n", clock.nsecsElapsed() / 1e6);
    return 0;
}
