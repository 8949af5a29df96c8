// Opening the shop's home page on its New tab until the first hot card shows
// its tiles: a catalogue of 300 items is stored already (as after an earlier
// visit), the hot cards, browse categories, bundles and banners come from the
// local stand-in of the community service on 127.0.0.1. Each round starts
// with a new catalogue controller, as after a refresh. Everything lies in a
// temporary QUORBEL_HOME that is removed at the end.
//
//   shop_home_bench [Google Benchmark flags]
#include "api/client/Merovant.h"
#include "api/client/MerovantSettings.h"
#include "api/records/shop/IShopItemsManager.h"
#include "api/requests/RequestSettings.h"
#include "api/tests/support/FakeCommunityService.h"
#include "bench/support/PumpUntil.h"
#include "platform/ui/Frame.h"
#include "shell/window/ActivationRequest.h"
#include "shell/application/App.h"
#include "shell/window/AppModel.h"
#include "foundation/storage/StorageManager.h"
#include "shop/catalogue/ShopController.h"
#include "shop/catalogue/ShopItemsManager.h"
#include "shop/ui/ShopBundlePage.h"
#include "shop/ui/ShopCategoryPage.h"
#include "shop/ui/ShopHotItemsPage.h"
#include "shop/ui/ShopItemPopup.h"
#include "shop/ui/ShopPage.h"
#include "shop/ui/ShopSearchPage.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>

namespace {

using namespace Quorbel;
using namespace Quorbel::Shop;
using Quorbel::Testing::FakeAnswer;
using Quorbel::Testing::FakeCommunityService;
using Quorbel::Testing::FakeRequest;

// Both the item ids and the hot cards' wrap-around use this value, so ids run from pack_0 to
// pack_299 and a card can't name an item the catalogue lacks.
constexpr int CatalogueSize = 300;

// Rounds end within seconds; a round that takes longer has failed.
bool PumpUntil(const std::function<bool()>& done, int limitMs = 5000) { return Bench::PumpUntil(done, limitMs); }

// The result is used twice in main, as the answer of the items route and as the list stored
// beforehand, so what is stored and what the service sends agree.
nlohmann::json Catalogue()
{
    nlohmann::json items = nlohmann::json::array();
    for (int i = 0; i < CatalogueSize; ++i) {
        const std::string uid = "pack_" + std::to_string(i);
        // props_json is a string that itself holds JSON, not a nested object. Odd items are frames
        // and even ones cliparts: pack_1 gets has_frame, pack_2 has_clipart.
        items.push_back({{"data", {{"shop_item_uid", uid}, {"name", "Pack " + std::to_string(i)},
                                   {"props_json", i % 2 ? R"({"has_frame":true})" : R"({"has_clipart":true})"}}},
                         {"tags", {"bench"}}});
    }
    return items;
}

// Wraps a list in the envelope that carries it under "response". The categories route builds its
// answer by hand because its list sits under "data" instead.
FakeAnswer List(const nlohmann::json& response)
{
    return FakeAnswer::Json({{"status", "success"}, {"response", response}});
}

// The handlers capture their JSON by value: they run long after this function has returned, when
// the local cards array is gone.
void Serve(FakeCommunityService& service, const nlohmann::json& catalogue)
{
    service.Route("GET", QStringLiteral("/shop/items.json"), [catalogue](const FakeRequest&) { return List(catalogue); });
    nlohmann::json cards = nlohmann::json::array();
    for (int card = 0; card < 8; ++card) {
        nlohmann::json content = nlohmann::json::array();
        // Card 1 holds pack_37, pack_48 and so on up to pack_158. Card 7 starts at 259 and wraps
        // after pack_292 to pack_3. The twelve steps span 121, less than the catalogue size, so no
        // card repeats an item.
        for (int i = 0; i < 12; ++i)
            content.push_back("pack_" + std::to_string((card * 37 + i * 11) % CatalogueSize));
        cards.push_back({{"id", "hot" + std::to_string(card)}, {"title", "Hot " + std::to_string(card)},
                         {"data", {{{"content", content}}}}});
    }
    service.Route("GET", QStringLiteral("/shop/cards.json"), [cards](const FakeRequest&) { return List(cards); });
    service.Route("GET", QStringLiteral("/shop/categories"), [](const FakeRequest&) {
        return FakeAnswer::Json({{"status", "success"},
                                 {"data", nlohmann::json::array({{{"name", "Frames"}, {"localName", "Frames"}},
                                                                 {{"name", "Stickers"}, {"localName", "Stickers"}}})}});
    });
    service.Route("GET", QStringLiteral("/shop/bundles.json"), [](const FakeRequest&) {
        return List(nlohmann::json::array({{{"id", "b1"}, {"name", "Spring"}, {"price", 1.99}}}));
    });
    service.Route("GET", QStringLiteral("/apps.json"), [](const FakeRequest&) {
        return List(nlohmann::json::array({{{"id", "n1"}, {"data", {{"action", "quorbel://shop?id=pack_1"}}}}}));
    });
}

// The flag is set only after the write has ended; if the write throws, it stays false and the
// caller's wait runs out. The items are taken by value so that they live in the coroutine's frame
// across the suspension.
QCoro::Task<void> StoreCatalogue(nlohmann::json items, bool* stored)
{
    auto writing = StorageManager<nlohmann::json>::Instance().SetValue(ShopItemsManager::ShopRequestCachePath, items);
    co_await writing;
    *stored = true;
}

// Timed are the controller's reset, the navigation and the event loop's turns until tiles exist.
// The root frame and the registered page types must be in place, which main sees to.
void BM_OpenShopToFirstHotCard(benchmark::State& state)
{
    Platform::Frame* const root = AppModel::CurrentModel().RootFrame();
    for (auto _ : state) {
        ShopController::CleanUp();
        root->Navigate(QString::fromLatin1(ShopPage::PageType));
        auto* page = qobject_cast<ShopPage*>(root->Content());
        // A null page means the navigation ended on something else; it is tested first, so the
        // wait never dereferences it.
        if (!page || !PumpUntil([&] { return !page->HotTiles(0).isEmpty(); })) {
            state.SkipWithError("no hot card was shown");
            break;
        }
        // The way back is left out of the timing, as is the last wait, whose condition is never
        // true and which therefore lasts its full 200 ms.
        state.PauseTiming();
        root->GoBack();
        // The old page's pointer is only compared here, never followed, as the page may be gone by
        // now.
        PumpUntil([&] { return root->Content() != page; });
        // Let the background refresh of the stored list end between rounds.
        PumpUntil([] { return false; }, 200);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenShopToFirstHotCard)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    // A platform chosen by the caller is kept. The choice has to stand before QApplication is
    // constructed, which reads it.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QUORBEL_ASSETS", QUORBEL_SOURCE_ASSETS);
    // Declared ahead of the application objects, so it is destroyed after them and the folder
    // outlasts their shutdown.
    const QTemporaryDir home(QDir::tempPath() + "/quorbel-bench-XXXXXX");
    if (!home.isValid())
        return 1;
    qputenv("QUORBEL_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    FakeCommunityService service;
    // The service's address is known only once it exists, and it is set in the environment, the
    // request settings and the shop items before the App is launched.
    qputenv("QUORBEL_API_BASE", service.BaseUrl().toString().toLocal8Bit());
    RequestSettings request;
    request.DefaultBaseAddress = service.BaseUrl();
    RequestSettings::SetCurrent(request);
    ShopItem::SetDefaultStaticContentBase(service.BaseUrl().toString());
    ShopItem::SetStaticImageBase(QStringLiteral("http://127.0.0.1:9/shop/"));
    const nlohmann::json catalogue = Catalogue();
    Serve(service, catalogue);

    App application;
    application.OnLaunched({ActivationKind::Launch, {}});
    // The model is asked for its frame only once it is initialized; the benchmark later takes that
    // frame without a check.
    PumpUntil([] { return AppModel::IsInitialized() && AppModel::CurrentModel().RootFrame(); });
    for (auto registration : {&ShopPage::RegisterPageType, &ShopCategoryPage::RegisterPageType,
                              &ShopHotItemsPage::RegisterPageType, &ShopSearchPage::RegisterPageType,
                              &ShopBundlePage::RegisterPageType})
        registration();
    IShopItemsManager::SetCurrent(ShopItemsManager::Instance());
    auto settings = std::make_shared<MerovantSettings>();
    settings->promote_shop_items_in_social = false;
    Merovant::Instance().SetSettingsItem(settings);
    bool stored = false;
    // The task is kept in a variable while the loop is pumped, and it writes through the pointer
    // to stored, which is declared first and so outlives it.
    auto storing = StoreCatalogue(catalogue, &stored);
    if (!PumpUntil([&] { return stored; }))
        return 1;

    // QApplication has already removed Qt's own options from argc and argv, so what is left here
    // is for the benchmark library, and an unknown flag ends the run.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
