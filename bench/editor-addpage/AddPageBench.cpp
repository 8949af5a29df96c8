// Speed of the add page on a 4000 × 3000 picture with ten items: one frame of
// dragging the current item, one frame of a draw-mode stroke on it, and Save
// (every layer drawn at the picture's size and written to a PNG).
//
//   addpage_bench
#include "bench/drawing/BenchPhoto.h"
#include "core/files/WFile.h"
#include "editor/sprites/Sprite.h"
#include "editor/toolpages/AddPage.h"
#include "editor/toolpages/ToolPageMessage.h"
#include "platform/drawing/DrawEngine.h"
#include "platform/drawing/Layer.h"
#include "platform/ui/ToolCanvas.h"
#include "foundation/info/AppInfo.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoro/QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGraphicsRectItem>
#include <QImage>
#include <QTemporaryDir>

#include <memory>

using Quorbel::Editor::AddPage;
using Quorbel::Editor::BrushType;
using Quorbel::Editor::Sprite;
using Quorbel::IO::WFile;

namespace {

WFile WritePicture(const QImage& image, const QString& name)
{
    WFile file(QStringLiteral("Temp/") + name);
    QDir().mkpath(QFileInfo(file.FileFullPath()).absolutePath());
    image.save(file.FileFullPath(), "PNG");
    return file;
}

// The page with its picture and ten photos laid over it, the last current.
struct BenchPage {
    BenchPage()
    {
        AddPage::IsPhone = [] { return false; };
        Quorbel::Editor::ToolPageMessage::ShowError = [](const QString& message) { qWarning("%s", qPrintable(message)); };
        page.resize(1200, 900);
        page.show();
        page.SourceImageFile = WritePicture(LumetraC::Bench::Photo({4000, 3000}), "bench-picture.png");
        QCoro::waitFor(page.PrepearObjects());
        for (int i = 0; i < 10; ++i) {
            QImage item(600, 450, QImage::Format_ARGB32);
            item.fill(QColor(30 + 20 * i, 200 - 15 * i, 120, 230));
            const WFile file = WritePicture(item, QStringLiteral("bench-item-%1.png").arg(i));
            QCoro::waitFor(page.AddAnotherPhoto(file, BrushType::Sticker, nullptr));
        }
        // The items' pop-in runs on the event loop.
        QElapsedTimer popIn;
        popIn.start();
        while (popIn.elapsed() < 700)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        current = dynamic_cast<Sprite*>(page.CurrentSprite());
        for (int i = 0; i < 10; ++i)
            dynamic_cast<Sprite*>(page.SpriteArray()[static_cast<std::size_t>(i)])->SpriteRender();
        page.DrawEngine()->Draw();
    }

    AddPage page;
    Sprite* current = nullptr;
};

BenchPage& Page()
{
    static BenchPage page;
    return page;
}

// One frame of a drag: the item moves 6 display units and the page's engine
// draws.
void BM_AddPageDragFrame(benchmark::State& state)
{
    BenchPage& bench = Page();
    double dx = 6;
    for (auto _ : state) {
        const double x = bench.current->TranslationX();
        if (x > 200 || x < -200)
            dx = -dx;
        bench.current->SetTranslationX(x + dx);
        bench.current->SpriteRender();
        bench.page.DrawEngine()->Draw();
    }
    const QRect redrawn = bench.page.DrawEngine()->LastRedrawnRegion().boundingRect();
    state.counters["redrawn_px"] = redrawn.width() * redrawn.height();
}
BENCHMARK(BM_AddPageDragFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One frame of a draw-mode stroke: the page takes the pointer's next point
// over the current item and its engine draws.
void BM_AddPageStrokeFrame(benchmark::State& state)
{
    BenchPage& bench = Page();
    QCoro::waitFor(bench.page.DrawButton_OnClick());
    const QPointF left = bench.page.ImageAreaGrid->mapFromScene(bench.current->ContentRect()->mapToScene(
        QPointF(bench.current->Width() * 0.1, bench.current->Height() * 0.5)));
    const double span = bench.current->Width() * 0.8;
    int step = 0;
    for (auto _ : state) {
        bench.page.StrokeTo(left + QPointF(span * (step % 40) / 40.0, (step % 7) - 3));
        bench.page.DrawEngine()->Draw();
        if (++step % 40 == 0)
            bench.page.EndStroke();
    }
    bench.page.EndStroke();
    QCoro::waitFor(bench.page.CloseButton_OnClick());
}
BENCHMARK(BM_AddPageStrokeFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Save: every layer at 4000 × 3000 into a new PNG.
void BM_AddPageSave(benchmark::State& state)
{
    BenchPage& bench = Page();
    for (auto _ : state) {
        const bool saved = QCoro::waitFor(bench.page.Save());
        if (!saved)
            state.SkipWithError("Save answered false");
    }
}
BENCHMARK(BM_AddPageSave)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The bench writes its pictures into a home of its own, removed at the end.
    QTemporaryDir home;
    qputenv("QUORBEL_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    // The editing size limit is the desktop's.
    Quorbel::AppInfo::Init(Quorbel::AppInfo::DesktopPlatform);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
