// The motion page on a 12-megapixel photo (the core tests' rocket.jpg
// enlarged to 4000 x 3000), shown offscreen at 1280 x 800, with an area
// outlined and dragged by mouse input on its panel:
//   DriftelSave   Done's work: the trail rendered at 4000 x 3000 and written
//                 as PNG (a new page per run, set up untimed)
#include "core/pipes/Pipe.h"
#include "editor/tests/support/MouseInput.h"
#include "editor/toolpages/motion/Driftel.h"

#include "bench/support/OffscreenBenchMain.h"
#include "bench/support/TwelveMegapixelPhoto.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QImage>

#include <QCoro/QCoroTask>

#include <cmath>
#include <memory>

namespace {

using namespace Quorbel;
using namespace Quorbel::Editor;

const IO::WFile& PhotoFile()
{
    return Quorbel::Bench::TwelveMegapixelPhoto(QUORBEL_BENCH_PHOTO);
}

// A page with a circle of a fifth of the panel outlined and dragged right.
std::unique_ptr<Driftel> DraggedPage()
{
    auto page = std::make_unique<Driftel>();
    page->SourceImageFile = PhotoFile();
    page->DestinationPipe = IO::Pipe<IO::WFile>(QStringLiteral("motion bench"));
    page->resize(1280, 800);
    page->show();
    QCoreApplication::processEvents();
    QCoro::waitFor(page->SetUpAsync());
    QWidget* panel = page->Driftel_Page;
    const QPointF c(panel->width() / 2.0, panel->height() / 2.0);
    const double r = panel->height() / 10.0;
    std::vector<QPointF> outline;
    for (int i = 0; i <= 32; ++i)
        outline.push_back(c + QPointF(r * std::cos(i * M_PI / 16), r * std::sin(i * M_PI / 16)));
    Quorbel::Testing::MouseGesture(panel, outline);
    std::vector<QPointF> drag;
    for (int i = 0; i <= 20; ++i)
        drag.push_back(c + QPointF(i * r * 0.15, i * r * 0.05));
    Quorbel::Testing::MouseGesture(panel, drag);
    return page;
}

void DriftelSave(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto page = DraggedPage();
        if (!page->Motion() || !page->Motion()->MotionMode()) {
            state.SkipWithError("the outline did not close");
            break;
        }
        state.ResumeTiming();
        const bool saved = QCoro::waitFor(page->Save());
        benchmark::DoNotOptimize(saved);
        state.PauseTiming();
        const IO::WFile file = IO::Pipe<IO::WFile>(QStringLiteral("motion bench")).Read();
        QFile::remove(file.FileFullPath());
        page.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(DriftelSave)->Unit(benchmark::kMillisecond)->Iterations(4);

} // namespace

int main(int argc, char** argv)
{
    return Quorbel::Bench::RunOffscreenBenchmarks(argc, argv, QUORBEL_SOURCE_ASSETS);
}
