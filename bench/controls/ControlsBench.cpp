// Layout cost of the community text controls: a section of 200 hashtag chips
// spread over three rows, and a 2,000-word caption laid out at a feed width.
// Each iteration builds and lays out from scratch, as a new list row does.
// And one scrolling frame of a 1,000-item pull-to-refresh grid.
// Runs with a temporary QUORBEL_HOME that is removed at the end.

#include "api/records/community/ActionableExplore.h"
#include "api/records/community/ExploreDataItem.h"
#include "controls/lists/RefreshableGridView.h"
#include "controls/text/RichText.h"
#include "controls/text/TagsControl.h"

#include "bench/support/OffscreenBenchMain.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QPixmap>
#include <QScrollBar>
#include <QStandardItemModel>

#include <algorithm>

#include <memory>

namespace Quorbel {
namespace {

void BM_TwoHundredChipsInThreeRows(benchmark::State& state)
{
    auto section = std::make_shared<ActionableExplore>();
    // One row fewer on the desktop: four asked gives three.
    section->row_size = 4;
    section->has_background = true;
    section->data = std::make_shared<QList<std::shared_ptr<ExploreDataItem>>>();
    for (int i = 0; i < 200; ++i) {
        auto item = std::make_shared<ExploreDataItem>();
        item->title = QStringLiteral("#tag%1").arg(i * 37 % 1000);
        item->text_color = QStringLiteral("FFFFFF");
        section->data->append(item);
    }
    for (auto _ : state) {
        TagsControl control;
        control.set_HashtagsData(section);
        control.resize(control.sizeHint());
        control.adjustSize();
        benchmark::DoNotOptimize(control.HashtagsDataModel().size());
    }
}
BENCHMARK(BM_TwoHundredChipsInThreeRows)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TwoThousandWordCaption(benchmark::State& state)
{
    QString caption;
    for (int i = 0; i < 2000; ++i)
        caption += i % 10 == 3 ? QStringLiteral("#tag%1 ").arg(i) : i % 17 == 5 ? QStringLiteral("@user_%1 ").arg(i)
                                                                                 : QStringLiteral("word%1 ").arg(i);
    for (auto _ : state) {
        RichText control;
        control.set_MaxLineCount(40);
        control.set_Text(caption);
        control.resize(600, 800);
        benchmark::DoNotOptimize(control.LineCount());
    }
}
BENCHMARK(BM_TwoThousandWordCaption)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TwoThousandWordCaptionNoLimit(benchmark::State& state)
{
    QString caption;
    for (int i = 0; i < 2000; ++i)
        caption += i % 10 == 3 ? QStringLiteral("#tag%1 ").arg(i) : QStringLiteral("word%1 ").arg(i);
    for (auto _ : state) {
        RichText control;
        control.set_Text(caption);
        control.resize(600, 800);
        benchmark::DoNotOptimize(control.LineCount());
    }
}
BENCHMARK(BM_TwoThousandWordCaptionNoLimit)->Unit(benchmark::kMillisecond)->UseRealTime();

// One frame of a 1,000-item grid of 120 px tiles scrolled by a finger's
// step: the scroll and a synchronous repaint of the viewport. The slowest
// frame is reported beside the mean.
void BM_ThousandItemGridScrollFrame(benchmark::State& state)
{
    QStandardItemModel model;
    for (int i = 0; i < 1000; ++i) {
        QPixmap tile(120, 120);
        tile.fill(QColor::fromHsv(i * 37 % 360, 160, 220));
        auto* item = new QStandardItem(QIcon(tile), QStringLiteral("photo %1").arg(i));
        model.appendRow(item);
    }
    RefreshableGridView grid;
    grid.setIconSize({120, 120});
    grid.setGridSize({132, 150});
    grid.setUniformItemSizes(true);
    grid.setModel(&model);
    grid.resize(800, 600);
    grid.show();
    QCoreApplication::processEvents();
    QScrollBar* const bar = grid.verticalScrollBar();
    double slowest = 0;
    for (auto _ : state) {
        QElapsedTimer frame;
        frame.start();
        const int next = bar->value() + 40;
        bar->setValue(next > bar->maximum() ? 0 : next);
        grid.viewport()->repaint();
        slowest = std::max(slowest, frame.nsecsElapsed() / 1e6);
    }
    state.counters["slowest_ms"] = slowest;
    state.counters["scroll_range_px"] = bar->maximum();
}
BENCHMARK(BM_ThousandItemGridScrollFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace Quorbel

int main(int argc, char** argv)
{
    return Quorbel::Bench::RunOffscreenBenchmarks(argc, argv, QUORBEL_SOURCE_ASSETS);
}
