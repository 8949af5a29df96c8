// The hashtag page's relayout when its window is resized: the page with thirty
// photos in each tab, the window switched between two widths that change the
// grid's column count and the ad rows, timed until the page, its header and
// both lists have laid themselves out and painted once. And the search page:
// Enter in the search box until the first results are drawn, against the
// local fake, which answers at once (so the time is the page's own).

#include "api/records/community/ExploreDataItem.h"
#include "api/records/community/ExploreItemPipe.h"
#include "api/tests/support/FakeCommunityService.h"
#include "api/tests/support/FakeHashtags.h"
#include "api/tests/support/FakeRequestSession.h"
#include "api/tests/support/FakeSearch.h"
#include "bench/support/AppOnFakeService.h"
#include "bench/support/OffscreenBenchMain.h"
#include "bench/support/PumpUntil.h"
#include "shell/popups/PopupFrame.h"
#include "social/hashtags/HashtagPage.h"
#include "social/hashtags/HashtagPhotoGrid.h"
#include "social/search/SearchCardList.h"
#include "social/search/SearchResultsPage.h"

#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QRadioButton>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace Quorbel;

QPointer<HashtagPage> page;
QPointer<SearchResultsPage> search;

void Relayout()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    for (HashtagPhotoGrid* grid : {page->PopularSection, page->RecentSection})
        grid->doItemsLayout();
    page->window()->repaint();
}

void BM_ResizeRelayout(benchmark::State& state)
{
    const QSize sizes[] = {{1400, 900}, {900, 900}};
    int turn = 0;
    for (auto _ : state) {
        page->window()->resize(sizes[turn++ % 2]);
        Relayout();
    }
    state.counters["photos_per_tab"] = static_cast<double>(page->PopularItems()->rowCount());
}
BENCHMARK(BM_ResizeRelayout)->Unit(benchmark::kMillisecond)->Iterations(40);

// The search page's cards laid out again and drawn, pictures in, between a
// width of three columns and one of two.
void BM_SearchResizeRelayout(benchmark::State& state)
{
    const QSize sizes[] = {{1280, 800}, {900, 800}};
    int turn = 0;
    for (auto _ : state) {
        search->window()->resize(sizes[turn++ % 2]);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        search->ResultsView->doItemsLayout();
        search->window()->repaint();
    }
    state.counters["cards"] = static_cast<double>(search->ResultsView->model()->rowCount());
}
BENCHMARK(BM_SearchResizeRelayout)->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_SearchEnterToFirstResults(benchmark::State& state)
{
    int turn = 0;
    for (auto _ : state) {
        // A new query each time, so every Enter searches.
        search->SearchTextBox->setText(QStringLiteral("sea%1").arg(turn++));
        QMetaObject::invokeMethod(search->SearchTextBox, "returnPressed");
        const bool shown = Bench::PumpUntil([] {
            const QAbstractItemModel* list = search->ResultsView->model();
            return list && list->rowCount() > 0;
        }, 5000);
        search->window()->repaint();
        if (!shown)
            state.SkipWithError("no results");
    }
}
BENCHMARK(BM_SearchEnterToFirstResults)->Unit(benchmark::kMillisecond)->Iterations(30);

// The hashtag page with thirty photos in each tab and the search page with
// its first results, both shown.
bool OpenPages()
{
    HashtagPage::RegisterPageType();
    auto item = std::make_shared<ExploreDataItem>();
    item->title = QStringLiteral("summer");
    auto* frame = new PopupFrame;
    frame->ShowOnRoot();
    frame->window()->resize(1400, 900);
    frame->Navigate(HashtagPage::PageType,
                    QVariantMap{{QStringLiteral("CurrentItem"), ExploreItemPipe::Put(std::move(item))}});
    page = qobject_cast<HashtagPage*>(frame->Content());
    const auto full = [](const HashtagPage::PhotoList* list) { return list && list->rowCount() >= 30 && !list->IsLoadRunning(); };
    if (!page || !Bench::PumpUntil([&] { return full(page->PopularItems()); }, 10000))
        return false;
    page->btnRecent->setChecked(true);
    if (!Bench::PumpUntil([&] { return full(page->RecentItems()); }, 10000))
        return false;
    SearchResultsPage::RegisterPageType();
    auto* searchFrame = new PopupFrame;
    searchFrame->ShowOnRoot();
    searchFrame->Navigate(SearchResultsPage::PageType, QVariantMap{{QStringLiteral("TabToSelect"), QStringLiteral("all")}});
    search = qobject_cast<SearchResultsPage*>(searchFrame->Content());
    if (!search || !Bench::PumpUntil([] { return search->ResultsView->model() && search->ResultsView->model()->rowCount() > 0; }, 10000))
        return false;
    // The pictures arrive before the timing starts.
    Bench::PumpUntil([] { return false; }, 1500);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    static std::unique_ptr<Bench::AppOnFakeSession> program;
    return Bench::RunOffscreenBenchmarks(argc, argv, QUORBEL_SOURCE_ASSETS, [] {
        program = std::make_unique<Bench::AppOnFakeSession>();
        Testing::FakeHashtags::AddRoutes(program->Service());
        Testing::FakeSearch::AddRoutes(program->Service());
        auto session = std::make_shared<Testing::FakeRequestSession>();
        session->Registered = true;
        session->UserKey = QStringLiteral("k3y");
        return program->Launch(session) && OpenPages();
    }, [] { program->Close(); });
}
