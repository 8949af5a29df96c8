#include "shop/ui/tests/ShopPagesFixture.h"

#include "api/answers/FailureText.h"
#include "controls/network/NetworkErrorControl.h"
#include "core/async/FireAndForget.h"
#include "core/tests/support/HeldPort.h"
#include "shell/widgets/LoadingControl.h"
#include "shop/catalogue/ShopDataModel.h"
#include "shop/ui/ShopTabPage.h"
#include "texts/AppResources.h"

#include <QLabel>
#include <QTest>

namespace Quorbel::Shop {
namespace {

using namespace Testing;

// Ends once every settings refresh started before it has ended (the client
// runs them one after another): the one the client starts with included.
QCoro::Task<void> SettleSettings(bool& settled)
{
    auto refreshing = Merovant::Instance().RefreshAppSettingsAsync();
    co_await refreshing;
    settled = true;
}

// The shop's pages while the service cannot be had: every shop route fails
// with a status, or nothing listens at the service's address at all. Each
// list says so with the error bar, and its Retry brings the lists once the
// service answers again.
class ShopOfflineTest : public ShopPagesFixture {
protected:
    enum class Outage { Unreachable, Failing };

    const Quorbel::Testing::HeldPort closed;

    void Fail(Outage outage)
    {
        if (outage == Outage::Unreachable) {
            // Nobody listens at the port the fixture holds.
            QUrl nowhere = service.BaseUrl();
            nowhere.setPort(closed.Port());
            SetBase(nowhere);
            return;
        }
        for (const char* path : {"/shop/items.json", "/shop/cards.json", "/shop/categories", "/shop/bundles.json",
                                 "/apps.json"})
            service.Route("GET", QString::fromLatin1(path),
                          [](const FakeRequest&) { return *FakeCommunityService::FailureOf(QStringLiteral("500")); });
    }

    // The service answers again.
    void Restore()
    {
        SetBase(service.BaseUrl());
        ServeShop();
    }

    static void SetBase(const QUrl& base)
    {
        RequestSettings request;
        request.DefaultBaseAddress = base;
        RequestSettings::SetCurrent(request);
    }

    static bool Shown(const NetworkErrorControl* bar, const QWidget* page) { return bar->isVisibleTo(page); }

    // The client's own settings refreshes settled, the program's defaults in
    // place (they name no promoted package), and the service's next settings
    // naming `uids`; returns how often the settings were asked for so far.
    int SettingsNotYetCame(const nlohmann::json& uids)
    {
        bool settled = false;
        FireAndForget(SettleSettings(settled));
        EXPECT_TRUE(PumpShellUntil([&] { return settled; }, Quorbel::Testing::BusyMachineMs));
        Merovant::Instance().SetSettingsItem(std::make_shared<MerovantSettings>(MerovantSettings::ClientDefault()));
        service.Route("GET", FakeCommunityService::SettingsPath, [this, uids](const FakeRequest&) {
            nlohmann::json settings = service.SettingsAnswer();
            settings["promote_shop_items_in_social"] = true;
            settings["promoting_shop_items_uids"] = uids;
            return FakeAnswer::Json(settings);
        });
        return service.RequestCount(FakeCommunityService::SettingsPath);
    }
};

TEST_F(ShopOfflineTest, EachTabOfTheHomeSaysSoAndRetryBringsItsLists)
{
    for (const Outage outage : {Outage::Unreachable, Outage::Failing}) {
        SCOPED_TRACE(outage == Outage::Unreachable ? "unreachable" : "failing");
        // No stored catalogue to fall back on (an empty one is none).
        ShopItemsManager::Instance()->set_ShopItems(IShopItemsManager::Items{});
        ShopController::CleanUp();
        Fail(outage);
        ShopPage* const page = OpenShop();
        ASSERT_TRUE(page);
        ShopCategoryPage* const promoted = page->PromotingItemsPage();
        // Promoted, the tab it opens on, then New and Free.
        ASSERT_TRUE(PumpShellUntil([&] { return Shown(promoted->ListError, promoted); }, Quorbel::Testing::BusyMachineMs));
        EXPECT_TRUE(promoted->ShopListView->DataModel().isEmpty());
        ASSERT_TRUE(PumpShellUntil([&] { return Shown(page->HotError, page->HotView); }, Quorbel::Testing::BusyMachineMs));
        ASSERT_TRUE(PumpShellUntil([&] { return Shown(page->BrowseError, page->BrowseView); }, Quorbel::Testing::BusyMachineMs));
        EXPECT_TRUE(page->HotTiles(0).isEmpty());
        EXPECT_TRUE(page->BrowseButtons().isEmpty());
        EXPECT_FALSE(page->HotError->NoNetworkTextBlock->text().isEmpty());

        Restore();
        QTest::mouseClick(promoted->ListError->RetryButton, Qt::LeftButton);
        ASSERT_TRUE(PumpShellUntil([&] { return promoted->ShopListView->DataModel().size() == 2; }, Quorbel::Testing::BusyMachineMs));
        EXPECT_FALSE(Shown(promoted->ListError, promoted));

        page->NewBtn->click();
        QTest::mouseClick(page->HotError->RetryButton, Qt::LeftButton);
        ASSERT_TRUE(PumpShellUntil([&] { return page->HotTiles(1).size() == 2; }, Quorbel::Testing::BusyMachineMs));
        EXPECT_FALSE(Shown(page->HotError, page->HotView));
        page->FreeBtn->click();
        QTest::mouseClick(page->BrowseError->RetryButton, Qt::LeftButton);
        ASSERT_TRUE(PumpShellUntil([&] { return page->BrowseButtons().size() == 2; }, Quorbel::Testing::BusyMachineMs));
        EXPECT_FALSE(Shown(page->BrowseError, page->BrowseView));
        Root()->GoBack();
        PumpShell();
    }
}

// While the service stalls, each tab of the home shows at once that it is
// loading, then, once the time-out has run, why nothing came, with Retry.
TEST_F(ShopOfflineTest, WhileTheServiceStallsEachTabSaysItLoadsThenThatItTimedOut)
{
    ShopItemsManager::Instance()->set_ShopItems(IShopItemsManager::Items{});
    ShopController::CleanUp();
    RequestSettings quick = RequestSettings::Current();
    quick.TransferTimeoutMs = 1500;
    RequestSettings::SetCurrent(quick);
    for (const char* path : {"/shop/items.json", "/shop/cards.json", "/shop/categories", "/shop/bundles.json"})
        service.Route("GET", QString::fromLatin1(path), [](const FakeRequest&) { return FakeAnswer::Stall(); });
    ShopPage* const page = OpenShop();
    ASSERT_TRUE(page);
    ShopCategoryPage* const promoted = page->PromotingItemsPage();
    const auto loading = [&] {
        return promoted->ListLoading->isVisibleTo(promoted) && page->ProgressRingCtrl->isVisibleTo(page->HotView)
               && page->BrowseLoading->isVisibleTo(page->BrowseView);
    };
    ASSERT_TRUE(PumpShellUntil(loading, Quorbel::Testing::BusyMachineMs));
    EXPECT_EQ(promoted->ListLoading->accessibleName(), AppResources::gen_loading());
    EXPECT_FALSE(Shown(promoted->ListError, promoted));
    EXPECT_FALSE(Shown(page->HotError, page->HotView));
    EXPECT_FALSE(Shown(page->BrowseError, page->BrowseView));

    const struct {
        const char* tab;
        NetworkErrorControl* bar;
        QWidget* view;
        QWidget* ring;
    } tabs[] = {{"Popular", promoted->ListError, promoted, promoted->ListLoading},
                {"New", page->HotError, page->HotView, page->ProgressRingCtrl},
                {"Free", page->BrowseError, page->BrowseView, page->BrowseLoading}};
    for (const auto& tab : tabs) {
        SCOPED_TRACE(tab.tab);
        ASSERT_TRUE(PumpShellUntil([&] { return Shown(tab.bar, tab.view); }, Quorbel::Testing::BusyMachineMs));
        EXPECT_FALSE(tab.ring->isVisibleTo(tab.view));
        EXPECT_EQ(tab.bar->NoNetworkTextBlock->text(), AppResources::error_timed_out());
        EXPECT_TRUE(tab.bar->RetryButton->isVisibleTo(tab.view));
    }
}

// Until the service's settings come, the program's defaults promote without
// naming any package: Popular says it could not be had, and its Retry asks
// for the settings again and lists what they name.
TEST_F(ShopOfflineTest, PopularBeforeTheSettingsCameSaysSoAndRetryAsksForThem)
{
    const int asked = SettingsNotYetCame({"f1", "f0"});
    ShopPage* const page = OpenShop();
    ASSERT_TRUE(page);
    ShopCategoryPage* const promoted = page->PromotingItemsPage();
    ASSERT_TRUE(page->PromotedBtn->isChecked());
    ASSERT_TRUE(PumpShellUntil([&] { return Shown(promoted->ListError, promoted); }, Quorbel::Testing::BusyMachineMs));
    EXPECT_TRUE(promoted->ShopListView->DataModel().isEmpty());
    EXPECT_EQ(service.RequestCount(FakeCommunityService::SettingsPath), asked);

    QTest::mouseClick(promoted->ListError->RetryButton, Qt::LeftButton);
    ASSERT_TRUE(PumpShellUntil([&] { return promoted->ShopListView->DataModel().size() == 2; }, Quorbel::Testing::BusyMachineMs));
    EXPECT_EQ(Uid(promoted->ShopListView->DataModel().at(0)), QStringLiteral("f1"));
    EXPECT_FALSE(Shown(promoted->ListError, promoted));
    EXPECT_EQ(service.RequestCount(FakeCommunityService::SettingsPath), asked + 1);
}

// Settings that failed at start leave Popular without its list: it says
// what ended them in the failure mapping's words, not a bare "Connection
// failed".
TEST_F(ShopOfflineTest, PopularWhoseSettingsFailedSaysWhy)
{
    bool settled = false;
    FireAndForget(SettleSettings(settled));
    ASSERT_TRUE(PumpShellUntil([&] { return settled; }, Quorbel::Testing::BusyMachineMs));
    const RequestSettings usual = RequestSettings::Current();
    const std::shared_ptr<void> restore(nullptr, [usual](void*) { RequestSettings::SetCurrent(usual); });
    struct Case {
        const char* name;
        FakeAnswer failure;
        int timeOutMs;
        QString said;
    } const cases[] = {
        {"500", *FakeCommunityService::FailureOf(QStringLiteral("500")), 30000, FailureText::ServiceFailed()},
        {"not the settings", *FakeCommunityService::FailureOf(QStringLiteral("garbage")), 30000,
         FailureText::Unreadable()},
        {"no answer in time", FakeAnswer::Stall(), 300, FailureText::TimedOut()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RequestSettings request = RequestSettings::Current();
        request.TransferTimeoutMs = c.timeOutMs;
        RequestSettings::SetCurrent(request);
        service.Fail(FakeCommunityService::SettingsPath, c.failure, 1);
        settled = false;
        FireAndForget(SettleSettings(settled));
        ASSERT_TRUE(PumpShellUntil([&] { return settled; }, Quorbel::Testing::BusyMachineMs));
        ASSERT_TRUE(Merovant::Instance().SettingsFailure());
        Merovant::Instance().SetSettingsItem(std::make_shared<MerovantSettings>(MerovantSettings::ClientDefault()));

        ShopPage* const page = OpenShop();
        ASSERT_TRUE(page);
        ShopCategoryPage* const promoted = page->PromotingItemsPage();
        ASSERT_TRUE(PumpShellUntil([&] { return Shown(promoted->ListError, promoted); }, Quorbel::Testing::BusyMachineMs));
        EXPECT_EQ(promoted->ListError->NoNetworkTextBlock->text(), c.said);
        Root()->GoBack();
        PumpShell();
    }
}

// The settings failed with the rest of the service: once another tab's
// Retry finds it back, Popular asks for them too rather than keep a failure
// that has gone.
TEST_F(ShopOfflineTest, AnotherTabsRetryAlsoBringsPopularWhoseSettingsNeverCame)
{
    const int asked = SettingsNotYetCame({"f0"});
    service.Fail(QStringLiteral("/shop/categories"), *FakeCommunityService::FailureOf(QStringLiteral("500")), 1);
    ShopController::CleanUp();
    ShopPage* const page = OpenShop();
    ASSERT_TRUE(page);
    ShopCategoryPage* const promoted = page->PromotingItemsPage();
    ASSERT_TRUE(PumpShellUntil([&] { return Shown(promoted->ListError, promoted); }, Quorbel::Testing::BusyMachineMs));
    page->FreeBtn->click();
    ASSERT_TRUE(PumpShellUntil([&] { return Shown(page->BrowseError, page->BrowseView); }, Quorbel::Testing::BusyMachineMs));

    QTest::mouseClick(page->BrowseError->RetryButton, Qt::LeftButton);
    ASSERT_TRUE(PumpShellUntil([&] { return page->BrowseButtons().size() == 2; }, Quorbel::Testing::BusyMachineMs));
    page->PromotedBtn->click();
    ASSERT_TRUE(PumpShellUntil([&] { return promoted->ShopListView->DataModel().size() == 1; }, Quorbel::Testing::BusyMachineMs));
    EXPECT_FALSE(Shown(promoted->ListError, promoted));
    EXPECT_EQ(service.RequestCount(FakeCommunityService::SettingsPath), asked + 1);
}

// A list that answered, even with nothing in it, is no failure: no bar.
TEST_F(ShopOfflineTest, AnEmptyAnswerIsNoFailure)
{
    Promote(false, {});
    service.Route("GET", QStringLiteral("/shop/categories"), [](const FakeRequest&) {
        return FakeAnswer::Json({{"status", "success"}, {"data", nlohmann::json::array()}});
    });
    service.Route("GET", QStringLiteral("/shop/cards.json"),
                  [](const FakeRequest&) { return ShopList(nlohmann::json::array()); });
    ShopPage* const page = OpenShop();
    ASSERT_TRUE(page);
    ASSERT_TRUE(PumpShellUntil([&] { return service.RequestCount(QStringLiteral("/shop/cards.json")) > 0; }));
    ASSERT_TRUE(PumpShellUntil([&] { return service.RequestCount(QStringLiteral("/shop/categories")) > 0; }));
    PumpShell(300);
    EXPECT_FALSE(Shown(page->HotError, page->HotView));
    EXPECT_FALSE(Shown(page->BrowseError, page->BrowseView));
}

// A tab list that cannot be had shows the bar instead of its empty text;
// the installed packages of the stored catalogue are listed all the same.
TEST_F(ShopOfflineTest, ATabListSaysItFailedAndTheInstalledPackagesStayListed)
{
    ShopItemsManager::Instance()->set_ShopItems(IShopItemsManager::Items{});
    Fail(Outage::Unreachable);
    {
        ShopTabPage tab;
        tab.resize(600, 500);
        tab.show();
        tab.SetType(ShopItemsType::Free);
        ASSERT_TRUE(PumpShellUntil([&] { return Shown(tab.ListError, &tab); }, Quorbel::Testing::BusyMachineMs));
        EXPECT_FALSE(tab.AllHaveBlock->isVisibleTo(&tab)) << "a failure is not an empty list";

        Restore();
        QTest::mouseClick(tab.ListError->RetryButton, Qt::LeftButton);
        ASSERT_TRUE(PumpShellUntil([&] { return tab.DataModel() && tab.DataModel()->rowCount() > 0; }, Quorbel::Testing::BusyMachineMs));
        EXPECT_FALSE(Shown(tab.ListError, &tab));
    }

    // The catalogue was stored with one package installed; then the service
    // went away.
    ShopController::CleanUp();
    {
        auto installed = ShopController::Instance()->GetItemsAsync();
        const ShopController::Items items = Quorbel::Testing::Settle(installed).Value();
        ASSERT_FALSE(items.isEmpty());
        items.first()->set_IsInstalled(true);
        ShopItemsManager::Instance()->set_ShopItems(items);
    }
    ShopController::CleanUp();
    Fail(Outage::Unreachable);
    ShopTabPage own;
    own.SetType(ShopItemsType::MyItems);
    ASSERT_TRUE(PumpShellUntil([&] { return own.DataModel() && own.DataModel()->rowCount() == 1; }, Quorbel::Testing::BusyMachineMs));
    EXPECT_FALSE(Shown(own.ListError, &own));
}

} // namespace
} // namespace Quorbel::Shop
