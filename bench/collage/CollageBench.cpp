// The collage editor on a 2 × 2 layout of four 12 MP photos (4000 × 3000
// JPEGs made at start in a temporary QUORBEL_HOME):
//   - Done: from the click to the PNG in the destination pipe at the full
//     output size; the counter peak_rss_mb is the process's peak resident
//     memory after the rounds, baseline_rss_mb the peak before the first Done;
//   - the whole Done a user waits for: from the click to the editor showing
//     the collage, by way of the start page, which opens the editor with the
//     result pipe as the home page does; render_ms is the part up to the
//     result in the pipe;
//   - the previews of nine layouts drawn from the four photos;
//   - one pan step of the selected cell with the canvas redrawn.
//
//   collage_bench [Google Benchmark flags]
#include "bench/support/PumpUntil.h"
#include "composition/collage/CollageEditor.h"
#include "composition/collage/CollageShapeItem.h"
#include "composition/collage/MyGrid.h"
#include "resources/Detail.h"
#include "resources/DetailArgs.h"
#include "editor/core/Editor.h"
#include "import/chooser/CollageFunctions.h"
#include "platform/ui/Frame.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PageRegistry.h"
#include "platform/ui/ToolCanvas.h"
#include "shell/window/ActivationRequest.h"
#include "shell/application/App.h"
#include "shell/window/AppModel.h"
#include "shell/pages/CorePage.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <functional>

namespace {

using namespace Quorbel;
using Bench::PumpUntil;

// Linux gives ru_maxrss in kilobytes, so 1024 makes megabytes of it. It is a high-water mark for
// the whole process: it never falls when memory is freed, and it includes whatever ran earlier.
double PeakRssMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// The page the collage editor returns to. Like the home page, it opens the
// editor when it becomes active with a picture waiting in the result pipe.
class StandIn final : public CorePage {
public:
    // Name of the pipe to look in. While it is empty the page stays where it is, which the
    // benchmarks that end on the start page rely on; only BM_DoneToEditorShown sets it.
    static inline QString ResultPipe;

protected:
    void OnActivate() override
    {
        CorePage::OnActivate();
        // The start page also becomes active before any collage is made, and then there is nothing
        // to open the editor with.
        if (ResultPipe.isEmpty() || IO::Pipe<IO::WFile>(ResultPipe).IsEmpty())
            return;
        get_Frame()->Navigate(QStringLiteral("Editor"),
                              QVariantMap{{"EditorOpenTime", QDateTime::currentDateTime()},
                                          {"DestinationImagePipe", ResultPipe}});
    }
};

// Says when the editor's picture has been painted.
class EditorPictureWatch final : public QObject {
public:
    // A filter on the application sees the events of all widgets, so the watch needs no pointer to
    // an editor that does not exist yet.
    EditorPictureWatch() { qApp->installEventFilter(this); }
    ~EditorPictureWatch() override { qApp->removeEventFilter(this); }
    bool Drawn() const { return drawn; }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Returns false on every path, so each event still reaches its target. Once the picture
        // has been seen, the search below is skipped.
        if (drawn || event->type() != QEvent::Paint)
            return false;
        // A view painted before its picture is set does not count.
        const auto* view = qobject_cast<const Platform::ImageView*>(watched);
        if (!view || view->Source().isNull())
            return false;
        // Other pages may hold image views too, so only one with an editor among its ancestors
        // counts.
        for (const QObject* above = view->parent(); above; above = above->parent()) {
            if (qobject_cast<const Editor::Editor*>(above)) {
                drawn = true;
                break;
            }
        }
        return false;
    }

private:
    bool drawn = false;
};

// Each path gives the four corners of one quarter of a 1 by 1 square: the first spans 0 to 0.5 in
// both directions, the last 0.5 to 1. The cell count must agree with the number of paths, and
// Photos makes one picture for each cell.
std::shared_ptr<Resources::Detail> TwoByTwo()
{
    auto detail = std::make_shared<Resources::Detail>();
    detail->width = 1;
    detail->height = 1;
    detail->cellCount = 4;
    detail->paths = {"0,0 0,0.5 0.5,0.5 0.5,0", "0.5,0 0.5,0.5 1,0.5 1,0", "0,0.5 0,1 0.5,1 0.5,0.5",
                     "0.5,0.5 0.5,1 1,1 1,0.5"};
    detail->controls = {"0,2,v 1,0,v", "2,2,v 3,0,v", "0,1,h 2,3,h", "1,1,h 3,3,h"};
    return detail;
}

// Made on the first call and shared by all benchmarks after that. The files go below QUORBEL_HOME,
// so main must have set it by then. The first call is costly and has to stay outside timed code,
// as it does in OpenCollage's callers and in the previews benchmark.
QList<Resources::CollageImageItem>& Photos()
{
    static QList<Resources::CollageImageItem> photos = [] {
        QList<Resources::CollageImageItem> made;
        for (int i = 0; i < 4; ++i) {
            IO::WFile file(QStringLiteral("Temp/bench%1.jpg").arg(i));
            QDir().mkpath(QFileInfo(file.FileFullPath()).absolutePath());
            QImage image(4000, 3000, QImage::Format_RGB32);
            QPainter painter(&image);
            QLinearGradient gradient(0, 0, 4000, 3000);
            // The hues stay in range: the last photo runs from 3 * 80 = 240 to 280.
            gradient.setColorAt(0, QColor::fromHsv(i * 80, 200, 230));
            gradient.setColorAt(1, QColor::fromHsv(i * 80 + 40, 120, 60));
            painter.fillRect(image.rect(), gradient);
            // Painting has to be finished before the image is saved and scaled.
            painter.end();
            image.save(file.FileFullPath(), "JPEG", 90);
            // The item carries a small copy beside the full-size file; 190 x 143 keeps the 4:3
            // shape, as 190 * 3 / 4 = 142.5.
            made.push_back({image.scaled(190, 143), QStringLiteral("bench%1").arg(i), file, QString()});
        }
        return made;
    }();
    return photos;
}

// The editor opened as the home page opens it, its four cells filled.
Editor::Collage::CollageEditor* OpenCollage(Platform::Frame& frame)
{
    auto args = std::make_shared<Resources::DetailArgs>();
    args->Item = TwoByTwo();
    args->CollageImageSource = Photos();
    const IO::Pipe<Resources::DetailArgsPtr> choice(QStringLiteral("CollageEditor CollageCategoryArgs"));
    // Emptied first, so that the page finds this round's choice and not one left from before.
    choice.Clear();
    choice.Write(args);
    // The page gets the pipes by name. The destination must be the name the benchmarks read their
    // result from, or they would wait in vain.
    frame.Navigate(QStringLiteral("CollageEditor"), QVariantMap{{"CollageCategoryArgs", choice.Name()},
                                                               {"DestinationPipe", "bench collage result"},
                                                               {"IsGrid", true}});
    // Navigate must have put the page in place by the time it returns. Another page, or cells
    // still loading at the time limit, gives null, which each caller checks.
    auto* page = qobject_cast<Editor::Collage::CollageEditor*>(frame.Content());
    if (!page || !PumpUntil([page] { return !page->myGrid->IsLoading(); }))
        return nullptr;
    return page;
}

void BM_DoneOfFourTwelveMegapixelPhotos(benchmark::State& state)
{
    App app;
    app.OnLaunched({ActivationKind::Launch, {}});
    Platform::Frame& frame = *AppModel::CurrentModel().RootFrame();
    frame.Navigate(QStringLiteral("CollageStart"), {});
    const IO::Pipe<IO::WFile> result(QStringLiteral("bench collage result"));
    double baseline = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Editor::Collage::CollageEditor* page = OpenCollage(frame);
        if (!page) {
            state.SkipWithError("the collage did not open");
            return;
        }
        // A result left from the round before would end the wait below at once, with next to
        // nothing measured.
        result.Clear();
        baseline = std::max(baseline, PeakRssMb());
        state.ResumeTiming();
        page->collage_done->click();
        const bool written = PumpUntil([&] { return !result.IsEmpty(); });
        state.PauseTiming();
        if (!written) {
            state.SkipWithError("no collage was written");
            return;
        }
        // Reading the PNG back is only a check of the output size, so it happens with the timer
        // paused.
        const QImage output(result.Read().FileFullPath());
        state.counters["output_side"] = output.width();
        // The next round opens its collage from the start page, so this one must have returned
        // there first.
        PumpUntil([&] { return frame.CurrentSourcePageType() == "CollageStart"; });
        state.ResumeTiming();
    }
    state.counters["baseline_rss_mb"] = baseline;
    state.counters["peak_rss_mb"] = PeakRssMb();
}
BENCHMARK(BM_DoneOfFourTwelveMegapixelPhotos)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DoneToEditorShown(benchmark::State& state)
{
    App app;
    app.OnLaunched({ActivationKind::Launch, {}});
    Platform::Frame& frame = *AppModel::CurrentModel().RootFrame();
    frame.window()->resize(1280, 800);
    // Qt sends paint events only to visible widgets, so without a shown window the watch would
    // never fire.
    frame.window()->show();
    frame.Navigate(QStringLiteral("CollageStart"), {});
    const IO::Pipe<IO::WFile> result(QStringLiteral("bench collage result"));
    // From here on the start page goes straight on to the editor when it finds a result.
    StandIn::ResultPipe = result.Name();
    double renderMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Editor::Collage::CollageEditor* page = OpenCollage(frame);
        if (!page) {
            state.SkipWithError("the collage did not open");
            break;
        }
        result.Clear();
        // New in each round, since a watch that has fired stays fired.
        EditorPictureWatch watch;
        QElapsedTimer clock;
        state.ResumeTiming();
        clock.start();
        page->collage_done->click();
        // The editor may already be open, and the pipe emptied, by the time the condition is
        // looked at, so its page counts as a written result too.
        if (!PumpUntil([&] { return !result.IsEmpty() || frame.CurrentSourcePageType() == "Editor"; })) {
            state.SkipWithError("no collage was written");
            break;
        }
        renderMs += clock.nsecsElapsed() / 1e6;
        const bool shown = PumpUntil([&] { return watch.Drawn(); });
        state.PauseTiming();
        if (!shown) {
            state.SkipWithError("the editor did not show the collage");
            break;
        }
        // Back to the start page for the next round, the editor closed.
        frame.Navigate(QStringLiteral("CollageStart"), {});
        PumpUntil([&] { return frame.CurrentSourcePageType() == "CollageStart"; });
        state.ResumeTiming();
    }
    // The name outlives this benchmark, and a later one's start page would act on it. The failures
    // inside the loop break instead of returning, so that this line is reached.
    StandIn::ResultPipe.clear();
    // The sum is divided by the rounds: 3600 ms over 3 rounds shows as 1200.
    state.counters["render_ms"] = benchmark::Counter(renderMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DoneToEditorShown)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_PreviewsOfNineLayouts(benchmark::State& state)
{
    QList<QImage> brushes;
    // The small copies are used, so no JPEG is decoded here.
    for (const Resources::CollageImageItem& photo : Photos())
        brushes.push_back(photo.Canvas);
    const std::shared_ptr<Resources::Detail> layout = TwoByTwo();
    for (auto _ : state) {
        // One iteration draws all nine, so the time of a single preview is a ninth of the result.
        for (int i = 0; i < 9; ++i)
            benchmark::DoNotOptimize(Controls::CollageFunctions::CrateIconSourceAsync(nullptr, *layout, 70, 3, brushes, false));
    }
}
BENCHMARK(BM_PreviewsOfNineLayouts)->Unit(benchmark::kMillisecond);

void BM_CellPanFrame(benchmark::State& state)
{
    App app;
    app.OnLaunched({ActivationKind::Launch, {}});
    Platform::Frame& frame = *AppModel::CurrentModel().RootFrame();
    frame.Navigate(QStringLiteral("CollageStart"), {});
    Editor::Collage::CollageEditor* page = OpenCollage(frame);
    if (!page) {
        state.SkipWithError("the collage did not open");
        return;
    }
    // Comes before the image below is made, which takes its size from the viewport.
    page->resize(1280, 800);
    Editor::Collage::CollageShapeItem* cell = page->myGrid->Cells().front();
    page->myGrid->SetSelectedControl(cell);
    cell->SetZoom(2);
    QImage screen(page->canvas->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    double step = 4;
    for (auto _ : state) {
        // The steps alternate between (4, 2) and (-4, -2), so every second frame undoes the one
        // before and the cell does not drift, however many iterations run.
        cell->ManipulationDelta(QPointF(step, step / 2), 1, 0);
        step = -step;
        QPainter painter(&screen);
        // Drawn straight into an image, so this benchmark needs no window on screen.
        page->canvas->render(&painter);
    }
}
BENCHMARK(BM_CellPanFrame)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Declared before the application, so the directory is removed only after the application is
    // gone.
    const QTemporaryDir home;
    qputenv("QUORBEL_HOME", home.path().toUtf8());
    qputenv("QUORBEL_ASSETS", QUORBEL_SOURCE_ASSETS);
    qputenv("QUORBEL_API_BASE", "http://127.0.0.1:9/");
    // Read when QApplication is made, so it must be set before that. A platform chosen by the user
    // is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // These names are the ones Navigate and the page checks above use.
    Platform::PageRegistry::Register<StandIn>("CollageStart");
    Platform::PageRegistry::Register<Editor::Collage::CollageEditor>("CollageEditor");
    Platform::PageRegistry::Register<Editor::Editor>("Editor");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
