// The cut-out page on a 12 MP photo (the coffee photo enlarged), as a user
// runs it in a 1400 x 1000 window:
//   BM_PaintFrame      one frame of painting: the pointer move that adds a
//                      touch, then the render tick that draws the engine
//   BM_StrokeRelease   the release that ends a stroke and draws it
//   BM_ApplySelection  "Cut out" to the result shown: the strokes closed, the
//                      mask reduced, refined, enlarged and loaded, the first
//                      frame of the cut drawn; on the photo at 12 MP and at
//                      the editor's working size of a 12 MP photo (4 MP),
//                      which is what the editor hands the page
//   BM_ApplyParts      the parts of that on their own: the mask reduced, the
//                      engine, the mask enlarged, the mask premultiplied
//                      and loaded as the layer's texture, the frame drawn
//
//   cutout_page_bench
#include "retouch/cutout/CutOutEngine.h"
#include "retouch/cutout/CutOutPage.h"

#include "core/files/WFile.h"
#include "core/pipes/Pipe.h"
#include "effects-core/MemoryTiers.h"
#include "effects-core/WorkingImageScaler.h"
#include "platform/drawing/MaskBrushInfo.h"
#include "platform/ui/ToolCanvas.h"
#include "shell/tests/window/ShellTestApp.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>

#include <cmath>
#include <memory>

using namespace Quorbel;

namespace {

constexpr double kTwelveMegapixels = 12'000'000;
// The editor's working copy of a 12 MP photo on a desktop.
constexpr double kWorkingSize = 2364.0 * 1773.0;

struct Photo {
    QImage image;
    std::vector<QPointF> outline;
};

// The coffee photo at about `pixels` pixels with its traced outline.
Photo MakeCoffee(double pixels)
{
    const QString folder = QStringLiteral(CUTOUT_BENCH_DATA);
    const QImage small(folder + QStringLiteral("/coffee.png"));
    const double k = std::sqrt(pixels / (double(small.width()) * small.height()));
    Photo p{small.scaled(int(small.width() * k), int(small.height() * k), Qt::IgnoreAspectRatio,
                         Qt::SmoothTransformation),
            {}};
    QFile file(folder + QStringLiteral("/coffee.poly"));
    file.open(QIODevice::ReadOnly);
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList xy = line.split(u' ', Qt::SkipEmptyParts);
        p.outline.emplace_back(xy[0].toDouble() * k, xy[1].toDouble() * k);
    }
    return p;
}

const Photo& CoffeeAt12MP()
{
    static const Photo photo = MakeCoffee(kTwelveMegapixels);
    return photo;
}

const Photo& CoffeeAtWorkingSize()
{
    static const Photo photo = MakeCoffee(kWorkingSize);
    return photo;
}

bool PumpUntil(const std::function<bool()>& done, int ms = 60000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

struct CutOutPageOnAPhoto {
    explicit CutOutPageOnAPhoto(const Photo& photo = CoffeeAt12MP()) : photo(photo)
    {
        IO::WFile file(QStringLiteral("Temp/photo.png"));
        QDir().mkpath(QDir::cleanPath(file.FileFullPath() + QStringLiteral("/..")));
        photo.image.save(file.FileFullPath(), "PNG");
        page.SourceImageFile = file;
        page.DestinationPipe = IO::Pipe<IO::WFile>(QStringLiteral("cut-out bench result"));
        page.resize(1400, 1000);
        page.show();
        QCoreApplication::processEvents();
        auto preparing = page.PrepearObjects();
        PumpUntil([this] { return page.IsReady() && page.HasReducedPhoto(); });
        QCoreApplication::processEvents();
    }

    void Send(QEvent::Type type, QPointF layer, Qt::MouseButtons buttons)
    {
        QWidget* viewport = page.SwpAreaGrid->viewport();
        const QPointF at = page.ViewportPoint(layer);
        QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    }
    // Along the outline, a move about every four view pixels.
    void StrokeAlongTheOutline()
    {
        const std::vector<QPointF>& outline = photo.outline;
        Send(QEvent::MouseButtonPress, outline.front(), Qt::LeftButton);
        const double step = 4 / page.Scale();
        for (std::size_t i = 1; i <= outline.size(); ++i) {
            const QPointF from = outline[i - 1];
            const QPointF to = outline[i % outline.size()];
            const int n = std::max(1, int(QLineF(from, to).length() / step));
            for (int k = 1; k <= n; ++k)
                Send(QEvent::MouseMove, from + (to - from) * k / double(n), Qt::LeftButton);
            page.CompositionTarget_Rendering();
        }
        Send(QEvent::MouseButtonRelease, outline.front() + QPointF(3, 3), Qt::NoButton);
    }

    const Photo& photo;
    Editor::CutOutPage page;
};

void BM_PaintFrame(benchmark::State& state)
{
    CutOutPageOnAPhoto cut;
    if (!cut.page.IsReady()) {
        state.SkipWithError("the cut-out page did not load");
        return;
    }
    QPointF at(1000, 1400);
    cut.Send(QEvent::MouseButtonPress, at, Qt::LeftButton);
    const double step = 4 / cut.page.Scale();
    double direction = 1;
    for (auto _ : state) {
        if (at.x() + step * direction > 3800 || at.x() + step * direction < 600)
            direction = -direction;
        at.rx() += step * direction;
        at.ry() = 1400 + 400 * std::sin(at.x() / 300);
        cut.Send(QEvent::MouseMove, at, Qt::LeftButton);
        cut.page.CompositionTarget_Rendering();
    }
    cut.Send(QEvent::MouseButtonRelease, at, Qt::NoButton);
    state.counters["brush_px"] = cut.page.BrushInfo().BrushWidth;
}
BENCHMARK(BM_PaintFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StrokeRelease(benchmark::State& state)
{
    CutOutPageOnAPhoto cut;
    double y = 300;
    for (auto _ : state) {
        state.PauseTiming();
        y = y > 2600 ? 300 : y + 40;
        cut.Send(QEvent::MouseButtonPress, {500, y}, Qt::LeftButton);
        for (int i = 1; i <= 100; ++i)
            cut.Send(QEvent::MouseMove, {500.0 + i * 30, y + (i % 2)}, Qt::LeftButton);
        state.ResumeTiming();
        cut.Send(QEvent::MouseButtonRelease, {3500, y}, Qt::NoButton);
    }
}
BENCHMARK(BM_StrokeRelease)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

// range(0): 1 for the photo at 12 MP, 0 at the working size.
void BM_ApplySelection(benchmark::State& state)
{
    const Photo& photo = state.range(0) ? CoffeeAt12MP() : CoffeeAtWorkingSize();
    for (auto _ : state) {
        state.PauseTiming();
        auto cut = std::make_unique<CutOutPageOnAPhoto>(photo);
        cut->StrokeAlongTheOutline();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        cut->page.done1->click();
        PumpUntil([&] { return !cut->page.IsBusy(); });
        cut->page.CompositionTarget_Rendering();
        state.PauseTiming();
        const bool cutOut = cut->page.IsResultStage();
        cut.reset();
        if (!cutOut) {
            // Timing stays paused: a skipped benchmark must not resume it.
            state.SkipWithError("no result");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ApplySelection)->ArgName("twelve_mp")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()
    ->Iterations(3);

void BM_ApplyParts(benchmark::State& state)
{
    using Editor::Effects::MyImage;
    using Editor::Effects::WorkingImageScaler;
    CutOutPageOnAPhoto cut;
    cut.StrokeAlongTheOutline();
    const int lw = int(cut.page.LayerWidth());
    const int lh = int(cut.page.LayerHeight());
    const std::vector<uint8_t> painted = cut.page.MaskPixels();
    const QImage photo = CoffeeAt12MP().image.convertToFormat(QImage::Format_ARGB32);
    const MyImage full(std::vector<uint8_t>(photo.constBits(), photo.constBits() + photo.sizeInBytes()), lw, lh);
    const QSize size =
        Editor::Effects::MemoryTiers::WorkingSize(Editor::Effects::MemoryTiers::CutOut(), 1024, lw, lh).value();
    const auto reducedPhoto = WorkingImageScaler::Resample(full, size.width(), size.height());
    const int w = size.width();
    const int h = size.height();
    const int brush = int(cut.page.BrushInfo().BrushWidth * w / lw);
    const Editor::CutOutEngine engine;
    double reduceMs = 0, engineMs = 0, enlargeMs = 0, textureMs = 0;
    QElapsedTimer t;
    // Each part as the page's refinement does it.
    for (auto _ : state) {
        t.start();
        MyImage mask(w, h);
        WorkingImageScaler::ResampleInto(painted, lw, lh, mask.ImageBuffer(), w, h);
        reduceMs += t.nsecsElapsed() / 1e6;
        t.start();
        std::vector<uint8_t> maskIn(std::size_t(w) * h);
        const auto bytes = mask.ImageBuffer();
        for (std::size_t i = 0; i < maskIn.size(); ++i)
            maskIn[i] = bytes[4 * i + 2] >= 3 ? 255 : 0;
        const std::vector<uint8_t> refined = engine.Refine(reducedPhoto->ImageBuffer(), maskIn, w, h, brush);
        for (std::size_t i = 0; i < refined.size(); ++i) {
            bytes[4 * i] = bytes[4 * i + 1] = 0;
            bytes[4 * i + 2] = refined[i] ? 255 : 0;
            bytes[4 * i + 3] = refined[i];
        }
        engineMs += t.nsecsElapsed() / 1e6;
        t.start();
        QImage back(lw, lh, QImage::Format_ARGB32);
        WorkingImageScaler::ResampleInto(bytes, w, h, {back.bits(), std::size_t(back.sizeInBytes())}, lw, lh);
        enlargeMs += t.nsecsElapsed() / 1e6;
        t.start();
        // Premultiplied on the refinement's thread, then shared by the layer.
        back.convertTo(QImage::Format_ARGB32_Premultiplied);
        cut.page.LoadMaskTexture(back);
        cut.page.CompositionTarget_Rendering();
        textureMs += t.nsecsElapsed() / 1e6;
    }
    const double n = double(state.iterations());
    state.counters["reduce_ms"] = reduceMs / n;
    state.counters["engine_ms"] = engineMs / n;
    state.counters["enlarge_ms"] = enlargeMs / n;
    state.counters["texture_ms"] = textureMs / n;
    state.counters["work_w"] = w;
    state.counters["work_h"] = h;
}
BENCHMARK(BM_ApplyParts)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    qputenv("QUORBEL_HOME", home.path().toLocal8Bit());
    qputenv("QUORBEL_API_BASE", "http://127.0.0.1:9/");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The page reads the memory budget from the application's information.
    Testing::LaunchedApp launched;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
