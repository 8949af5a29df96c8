// The feed's speed: from opening the feed to its first page of cards drawn
// (the local service answers at once; the pictures load afterwards and are
// not waited for), and one scroll frame over 500 cards with their pictures
// cached, the slowest frame beside the mean. Explore's: from opening the
// page to its sections (location, sections and the photo section's first
// page asked of the local service) drawn as rows above its photos.

#include "api/client/ClientDefaults.h"
#include "api/client/Merovant.h"
#include "api/lists/InternetAccess.h"
#include "api/records/community/Photo.h"
#include "api/requests/PagingRequestController.h"
#include "api/requests/RequestSettings.h"
#include "api/urls/IUrlRequest.h"
#include "api/urls/RequestParameters.h"
#include "api/secrets/InMemoryKeyring.h"
#include "api/tests/support/FakeCommunityService.h"
#include "api/tests/support/FakeFeed.h"
#include "bench/support/OffscreenBenchMain.h"
#include "bench/support/PumpUntil.h"
#include "shell/window/ActivationRequest.h"
#include "shell/application/App.h"
#include "shell/window/AppModel.h"
#include "shell/popups/PopupFrame.h"
#include "api/records/community/ShopItemPromotingInPhotoCollectionDataModel.h"
#include "social/explore/ActionableExplorePage.h"
#include "social/feed/ColumnRules.h"
#include "social/feed/MyNetworkDataModel.h"
#include "social/feed/MyNetworkPage.h"
#include "social/photos/PhotoTileList.h"

#include <QElapsedTimer>
#include <QLayout>
#include <QPointer>
#include <QScrollBar>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using namespace Quorbel;

constexpr int Cards = 500;
// Pixels scrolled per frame.
constexpr int Step = 40;
Testing::FakeCommunityService* service = nullptr;

// What the benches run against; it goes before the application object does.
struct Setting {
    std::unique_ptr<Testing::FakeCommunityService> fake;
    std::shared_ptr<Merovant> client;
    std::unique_ptr<App> application;
};
Setting& Held()
{
    static Setting setting;
    return setting;
}
void Release()
{
    MyNetworkPage::SetClient(nullptr);
    ActionableExplorePage::SetClient(nullptr);
    Held() = Setting{};
}

bool PumpUntil(const std::function<bool()>& done) { return Bench::PumpUntil(done, 5000); }

// Each iteration opens the page of pageType in a new frame of size, waits
// until shown holds for it and paints it; closing the frame is not timed.
template<typename PageT>
void TimeOpening(benchmark::State& state, const QString& pageType, QSize size,
                 const std::function<bool(PageT&)>& shown, const char* failure)
{
    for (auto _ : state) {
        const QPointer<PopupFrame> frame = new PopupFrame;
        frame->resize(size);
        frame->ShowOnRoot();
        frame->Navigate(pageType);
        auto* const page = qobject_cast<PageT*>(frame->Content());
        if (!page || !PumpUntil([&] { return shown(*page); })) {
            state.SkipWithError(failure);
            break;
        }
        page->repaint();
        state.PauseTiming();
        frame->Close();
        PumpUntil([&] { return frame.isNull(); });
        state.ResumeTiming();
    }
}

void BM_FirstFeedPageDrawn(benchmark::State& state)
{
    TimeOpening<MyNetworkPage>(
        state, MyNetworkPage::PageType, {1000, 900},
        [](MyNetworkPage& page) { return page.Feed() && page.Feed()->rowCount() > 0; }, "the feed showed no card");
}
BENCHMARK(BM_FirstFeedPageDrawn)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void BM_ExploreSectionsDrawn(benchmark::State& state)
{
    TimeOpening<ActionableExplorePage>(
        state, ActionableExplorePage::PageType, {1280, 800},
        [](ActionableExplorePage& page) {
            return !page.IsRefreshing() && page.HeaderGrid->layout()->count() >= 3 && page.DataModel()
                   && page.DataModel()->rowCount() > 0;
        },
        "explore showed no sections");
}
BENCHMARK(BM_ExploreSectionsDrawn)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void BM_ScrollFrameOverFiveHundredCards(benchmark::State& state)
{
    auto request = std::make_shared<PagingRequestController>(
        [](IUrlRequest& r) { return Testing::FakeFeed::SearchPath + u'?' + r.RequestProparties()->ToQueryText(); },
        BaseRequestController::Type::Get);
    request->OffestKey = QStringLiteral("offset");
    request->PageSizeKey = QStringLiteral("limit");
    request->SetPageSize(Cards);
    MyNetworkDataModel cards(request, MyNetworkDataModel::AnswerType::PhotoList);
    cards.fetchMore({});
    if (!PumpUntil([&] { return cards.rowCount() == Cards && !cards.IsLoadRunning(); })) {
        state.SkipWithError("the 500 cards did not come");
        return;
    }
    PhotoTileList list(true);
    list.resize(1000, 900);
    list.setModel(&cards);
    list.SetTileSize(ColumnRules::FeedCard(700), ColumnRules::FeedSpacing);
    list.show();
    QScrollBar* const bar = list.verticalScrollBar();
    // One pass over the range the frames scroll first, so that its
    // pictures are loaded and held (the frames measure drawing, not loads).
    const int range = static_cast<int>(state.max_iterations) * Step;
    for (int value = 0; value <= range; value += 200) {
        bar->setValue(value);
        list.viewport()->repaint();
        Bench::PumpUntil([] { return false; }, 20);
    }
    bar->setValue(0);
    double slowest = 0;
    int step = 0;
    for (auto _ : state) {
        QElapsedTimer frame;
        frame.start();
        bar->setValue((step++ * Step) % std::max(1, bar->maximum()));
        list.viewport()->repaint();
        slowest = std::max(slowest, frame.nsecsElapsed() / 1e6);
    }
    state.counters["slowest_ms"] = slowest;
    state.counters["scroll_range_px"] = bar->maximum();
    // How many of the cards the frames passed had their picture to draw.
    int held = 0;
    int passed = 0;
    for (int row = 0; row < cards.rowCount(); ++row) {
        if (list.visualRect(cards.index(row)).top() + bar->value() > range)
            break;
        ++passed;
        held += !list.Picture(cards.At(row)->urlR640x640().toString()).isNull();
    }
    state.counters["cards_passed"] = passed;
    state.counters["cards_with_picture"] = held;
}
BENCHMARK(BM_ScrollFrameOverFiveHundredCards)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(500);

} // namespace

int main(int argc, char** argv)
{
    const auto ready = [] {
        std::unique_ptr<Testing::FakeCommunityService>& fake = Held().fake;
        std::shared_ptr<Merovant>& client = Held().client;
        std::unique_ptr<App>& application = Held().application;
        qAddPostRoutine(&Release);
        fake = std::make_unique<Testing::FakeCommunityService>();
        service = fake.get();
        Testing::FakeFeed::AddRoutes(*fake);
        Testing::FakeFeed::AddExploreRoutes(*fake);
        // Enough photos for the long list.
        fake->Route("GET", Testing::FakeFeed::SearchPath, [](const Testing::FakeRequest& request) {
            return Testing::FakeAnswer::Json(
                Testing::FakeFeed::PhotoPage(service->BaseUrl(), QStringLiteral("search"), Cards, request));
        });
        RequestSettings settings;
        settings.DefaultBaseAddress = fake->BaseUrl();
        RequestSettings::SetCurrent(settings);
        ClientDefaults::SetCurrent(ClientDefaults::FromLocalSettings());
        Network::DataModel::InternetAccess::SetProbe([] { return true; });
        client = Merovant::Create(std::make_shared<InMemoryKeyring>());
        client->Install();
        MyNetworkPage::SetClient(client);
        MyNetworkPage::RegisterPageType();
        ActionableExplorePage::SetClient(client);
        ActionableExplorePage::RegisterPageType();
        application = std::make_unique<App>();
        application->OnLaunched({ActivationKind::Launch, {}});
        return PumpUntil([] { return AppModel::IsInitialized() && AppModel::CurrentModel().RootFrame(); });
    };
    return Bench::RunOffscreenBenchmarks(argc, argv, QUORBEL_SOURCE_ASSETS, ready);
}
