// Done on the frame page with a 3000 × 3000 frame over a 4000 × 3000 photo:
// the off-screen draw at the frame's pixel size, the PNG encoding and the
// write of the temporary file, as Save runs them. Also the draw alone, to
// show where the time goes. Everything is written under a temporary
// QUORBEL_HOME that is removed at the end.
//
//   frame_save_bench
#include "bench/drawing/BenchPhoto.h"
#include "bench/support/RunToEnd.h"
#include "editor/toolpages/Frame.h"

#include "resources/DetailArgs.h"
#include "core/files/WFile.h"
#include "core/pipes/Pipe.h"
#include "platform/drawing/DrawEngine.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

using namespace Quorbel;
using Quorbel::Bench::RunToEnd;

namespace {

constexpr int FrameSide = 3000;

// A frame with a clear window inside an opaque, patterned border.
QImage FrameImage()
{
    QImage frame = LumetraC::Bench::Photo({FrameSide, FrameSide});
    QPainter painter(&frame);
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.drawEllipse(QRectF(300, 300, FrameSide - 600, FrameSide - 600));
    return frame;
}

IO::WFile Write(const QImage& image, const char* name)
{
    IO::WFile file(QStringLiteral("Temp/") + QString::fromLatin1(name));
    QDir().mkpath(QDir::cleanPath(file.FileFullPath() + QStringLiteral("/..")));
    image.save(file.FileFullPath(), "PNG");
    return file;
}

// The page shown, loaded and ready, in a window of a usual size.
struct FramePage {
    FramePage()
    {
        const IO::WFile picture = Write(LumetraC::Bench::Photo({4000, 3000}), "photo.png");
        page.SourceImageFile = picture;
        page.DestinationPipe = IO::Pipe<IO::WFile>(QStringLiteral("frame bench result"));
        page.CategoryPageArgs = std::make_shared<Resources::DetailArgs>();
        page.CategoryPageArgs->Result = Write(FrameImage(), "frame.png");
        page.resize(1400, 1000);
        page.show();
        page.ImageAreaGrid_Loaded();
        QElapsedTimer timer;
        timer.start();
        while (!page.IsReady() && !page.HasFailed() && timer.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    Editor::Frame page;
};

void BM_FrameSave(benchmark::State& state)
{
    FramePage frame;
    if (!frame.page.IsReady()) {
        state.SkipWithError("the frame page did not load");
        return;
    }
    const IO::Pipe<IO::WFile> results = *frame.page.DestinationPipe;
    for (auto _ : state) {
        if (!RunToEnd(frame.page.Save())) {
            state.SkipWithError("Save answered false");
            return;
        }
        state.PauseTiming();
        QFile::remove(results.Read().FileFullPath());
        results.Clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FrameSave)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

// The draw into the 3000 × 3000 target only, which Save starts with.
void BM_FrameSaveDrawOnly(benchmark::State& state)
{
    FramePage frame;
    if (!frame.page.IsReady() || !RunToEnd(frame.page.Save())) {
        state.SkipWithError("the frame page did not save");
        return;
    }
    // Save left the engine bound to a target of the frame's size.
    for (auto _ : state)
        frame.page.Engine()->Draw();
}
BENCHMARK(BM_FrameSaveDrawOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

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
