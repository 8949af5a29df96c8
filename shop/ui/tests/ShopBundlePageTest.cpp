#include "shop/ui/ShopBundlePage.h"

#include "api/client/Merovant.h"
#include "api/records/shop/ShopBoundeFull.h"
#include "api/requests/RequestSettings.h"
#include "api/secrets/InMemoryKeyring.h"
#include "api/tests/support/FakeCommunityService.h"
#include "api/tests/support/FakeSignIn.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "platform/ui/DispatcherTimer.h"
#include "platform/ui/Frame.h"
#include "shell/window/CoreFrame.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "shell/widgets/LoadingControl.h"
#include "shell/popups/MessagePopup.h"
#include "shell/popups/ShowMessage.h"
#include "foundation/reports/CrashlyticsManager.h"
#include "shell/tests/window/ShellTestApp.h"
#include "shop/catalogue/ShopItemsManager.h"
#include "shop/ui/ShopClient.h"
#include "shop/ui/ShopItemPopup.h"
#include "shop/ui/tests/FakePackageCache.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace Quorbel::Shop {
namespace {

using namespace std::chrono_literals;
using Quorbel::Testing::FakeAnswer;
using Quorbel::Testing::FakeCommunityService;
using Quorbel::Testing::FakeSignIn;
using Quorbel::Testing::LaunchedApp;
using Quorbel::Testing::PumpShell;
using Quorbel::Testing::PumpShellUntil;
using Quorbel::Testing::Settle;
using Testing::FakePackageCache;
using S = ShopItemState;

const QString BundlePath = QStringLiteral("/shop/bundles/b1.json");

nlohmann::json ItemRecord(const std::string& uid)
{
    return {{"data", {{"shop_item_uid", uid}, {"name", "Package " + uid}, {"mini_description", "Stickers"}}}};
}

nlohmann::json BundleAnswer(const nlohmann::json& items)
{
    return {{"status", "success"},
            {"response", {{"id", "b1"}, {"name", "Spring"}, {"description", "Three packs"}, {"shop_items", items}}}};
}

int InstallEvents()
{
    int count = 0;
    for (const QString& event : CrashlyticsManager::Instance().eventsList())
        count += event.contains(QStringLiteral("\"shop_package_install\"")) ? 1 : 0;
    return count;
}

class ShopBundlePageTest : public testing::Test {
protected:
    void SetUp() override
    {
        ShopBundlePage::RegisterPageType();
        IShopPackageCache::SetCurrent(cache);
        RequestSettings request;
        request.DefaultBaseAddress = service.BaseUrl();
        RequestSettings::SetCurrent(request);
        // The stand-in is also the static content host of packages and pictures.
        ShopItem::SetDefaultStaticContentBase(service.BaseUrl().toString());
        ShopItem::SetStaticImageBase(service.BaseUrl().toString() + QStringLiteral("shop/"));
        ServeBundle(BundleAnswer({ItemRecord("p1"), ItemRecord("p2"), ItemRecord("p3")}));
        if (!AnalyticsManager::Instance().SessionStart) {
            AnalyticsManager::Instance().NewSession();
            ASSERT_TRUE(PumpShellUntil([] { return AnalyticsManager::Instance().SessionStart; }));
        }
    }
    void TearDown() override
    {
        IShopPackageCache::SetCurrent(nullptr);
        ShopClient::Set(nullptr);
        RequestSettings::SetCurrent(RequestSettings{});
        ShopItem::SetDefaultStaticContentBase(contentBase);
        ShopItem::SetStaticImageBase(imageBase);
        ShopItemsManager::Instance()->set_ShopItems(std::nullopt);
    }

    void ServeBundle(const nlohmann::json& answer)
    {
        service.Route("GET", BundlePath, [answer](const auto&) { return FakeAnswer::Json(answer); });
    }

    static Platform::Frame* Root() { return AppModel::CurrentModel().RootFrame(); }

    // Opens the page as the shop's home page does, with the short record.
    ShopBundlePage* Open()
    {
        ShopBoundleMini mini;
        mini.id = QStringLiteral("b1");
        mini.name = QStringLiteral("Spring");
        Root()->Navigate(QString::fromLatin1(ShopBundlePage::PageType),
                         QVariantMap{{ShopBundlePage::ShopBundleKey, ShopBundlePage::BundleParameter(mini)}});
        auto* const page = qobject_cast<ShopBundlePage*>(Root()->Content());
        EXPECT_TRUE(page);
        if (page)
            page->timer->SetInterval(20ms);
        return page;
    }

    QString Url(const char* uid) const { return service.BaseUrl().toString() + "shop/package_v1/" + uid; }

    int ErrorPopups() const
    {
        int count = 0;
        for (const MessagePopup* popup : launched.app->Window()->findChildren<MessagePopup*>())
            count += popup->Text() == ShowMessage::NetworkErrorText() ? 1 : 0;
        return count;
    }

    const LaunchedApp launched;
    FakeCommunityService service;
    std::shared_ptr<FakePackageCache> cache = std::make_shared<FakePackageCache>();
    const QString contentBase = ShopItem::DefaultStaticContentBase();
    const QString imageBase = ShopItem::StaticImageBase();
};

TEST_F(ShopBundlePageTest, InstallsEveryPackageAndIsInstalledOnlyOnceAllAreCached)
{
    const int installEvents = InstallEvents();
    ShopBundlePage* const page = Open();
    ASSERT_TRUE(page);
    ASSERT_TRUE(PumpShellUntil([&] { return page->ItemState() == S::StateInstall; }));
    EXPECT_EQ(service.RequestCount(BundlePath), 1);
    ASSERT_TRUE(page->Cell(2));
    EXPECT_FALSE(page->Cell(3));
    EXPECT_EQ(page->StateButton->text(), QStringLiteral("Install"));

    page->StateButton->click();
    EXPECT_EQ(page->ItemState(), S::StateDownloading);
    EXPECT_EQ(page->StateButton->text(), QStringLiteral("Downloading…"));
    EXPECT_FALSE(page->StateButton->isEnabled());
    EXPECT_TRUE(page->DownloadingControl->isVisibleTo(page));
    EXPECT_EQ(cache->fetches, 3);
    const int errors = ErrorPopups();
    cache->Finish(Url("p1"), true);
    cache->Finish(Url("p2"), false);
    cache->Finish(Url("p3"), true);
    PumpShell(150);
    EXPECT_EQ(ErrorPopups(), errors + 1);
    EXPECT_EQ(page->ItemState(), S::StateInstall);
    EXPECT_TRUE(page->StateButton->isEnabled());
    EXPECT_EQ(page->StateButton->text(), QStringLiteral("Install"));
    EXPECT_TRUE(page->timer->IsEnabled()) << "the watch goes on after a failure";

    page->StateButton->click();
    EXPECT_EQ(page->ItemState(), S::StateDownloading);
    cache->Finish(Url("p2"), true);
    ASSERT_TRUE(PumpShellUntil([&] { return page->ItemState() == S::StateInstalled; }));
    EXPECT_FALSE(page->StateButton->isVisibleTo(page));
    EXPECT_FALSE(page->timer->IsEnabled());
    EXPECT_EQ(ErrorPopups(), errors + 1);
    EXPECT_EQ(InstallEvents(), installEvents) << "nobody is signed in";
    EXPECT_EQ(service.RequestCount(BundlePath), 1);
}

// A bundle whose packages are all on the device, one of them damaged: the
// bundle is not installed, and its Install fetches the damaged one anew.
TEST_F(ShopBundlePageTest, ADamagedPackageLeavesTheBundleToInstall)
{
    cache->cached = {Url("p1"), Url("p2"), Url("p3")};
    cache->damaged = {Url("p2")};
    ShopBundlePage* const page = Open();
    ASSERT_TRUE(page);
    // Each package looked at in the cache, and the state set from it.
    ASSERT_TRUE(PumpShellUntil([&] { return cache->cacheTests >= 3; }));
    PumpShell();
    ASSERT_EQ(page->ItemState(), S::StateInstall) << "a bundle with a damaged package is called installed";
    page->StateButton->click();
    EXPECT_EQ(page->ItemState(), S::StateDownloading);
    cache->Finish(Url("p2"), true);
    ASSERT_TRUE(PumpShellUntil([&] { return page->ItemState() == S::StateInstalled; }));
}

TEST_F(ShopBundlePageTest, BundlesWithoutPackagesOrWithTheirOwnListAskForNothingMore)
{
    ServeBundle(BundleAnswer(nlohmann::json::array()));
    ShopBundlePage* const page = Open();
    ASSERT_TRUE(page);
    ASSERT_TRUE(PumpShellUntil([&] { return page->ItemState() == S::StateInstalled; }));
    EXPECT_FALSE(page->StateButton->isVisibleTo(page));
    EXPECT_EQ(cache->fetches, 0);

    // A full record: its items' saved flags decide, and nothing is requested.
    ShopBundlePage own;
    auto bundle = std::make_shared<ShopBoundeFull>();
    auto items = std::make_shared<QList<std::shared_ptr<ShopItem>>>();
    for (const bool installed : {true, false}) {
        auto item = std::make_shared<ShopItem>();
        item->set_IsInstalled(installed);
        items->append(item);
    }
    bundle->set_ShopItems(items);
    own.SetShopBundle(bundle);
    EXPECT_EQ(own.ItemState(), S::StateInstall);
    items->last()->set_IsInstalled(true);
    ShopBundlePage allInstalled;
    allInstalled.SetShopBundle(bundle);
    EXPECT_EQ(allInstalled.ItemState(), S::StateInstalled);
    PumpShell();
    EXPECT_EQ(service.RequestCount(BundlePath), 1);
}

// The bundle's answer must be the bundle asked for: another bundle's record,
// a list of bundles or a record without its id is refused and the page keeps
// the record it was opened with.
TEST_F(ShopBundlePageTest, AnAnswerForAnotherBundleIsRefusedAndThePageKeepsItsOwn)
{
    const nlohmann::json items = {ItemRecord("p1"), ItemRecord("p2")};
    nlohmann::json nameless = BundleAnswer(items);
    nameless["response"].erase("id");
    nlohmann::json another = BundleAnswer(items);
    another["response"]["id"] = "b2";
    another["response"]["name"] = "Autumn";
    const struct {
        const char* name;
        nlohmann::json answer;
    } cases[] = {
        {"another bundle", another},
        {"a list of bundles", {{"status", "success"}, {"response", {BundleAnswer(items)["response"], another["response"]}}}},
        {"a bundle without its id", nameless},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ServeBundle(c.answer);
        const int asked = service.RequestCount(BundlePath);
        ShopBundlePage* const page = Open();
        ASSERT_TRUE(page);
        ASSERT_TRUE(PumpShellUntil([&] { return service.RequestCount(BundlePath) == asked + 1; }));
        PumpShell(100);
        EXPECT_EQ(page->BundleNameTBlock->text(), QStringLiteral("Spring"));
        EXPECT_FALSE(page->Cell(0)) << "no packages of another record";
        EXPECT_EQ(cache->fetches, 0);
    }
}

TEST_F(ShopBundlePageTest, TheWatchSkipsATickWhileThePreviousRunsAndEndsWhenThePageIsLeft)
{
    ShopBundlePage* const page = Open();
    ASSERT_TRUE(page);
    ASSERT_TRUE(PumpShellUntil([&] { return page->ItemState() == S::StateInstall; }));
    // Cache tests that never end: ticks come every 20 ms meanwhile.
    cache->gate.emplace();
    const int testsBefore = cache->cacheTests;
    page->StateButton->click();
    ASSERT_TRUE(page->timer->IsEnabled());
    PumpShell(250);
    EXPECT_EQ(cache->cacheTests - testsBefore, 1) << "one pass at a time";
    for (const char* uid : {"p1", "p2", "p3"})
        cache->Finish(Url(uid), true);
    std::exchange(cache->gate, std::nullopt)->TrySetResult();
    ASSERT_TRUE(PumpShellUntil([&] { return page->ItemState() == S::StateInstalled; }));
    EXPECT_FALSE(page->timer->IsEnabled());

    // Installing again and leaving the page ends the watch with it.
    ShopBundlePage* const again = Open();
    ASSERT_TRUE(again);
    cache->cached.clear();
    ASSERT_TRUE(PumpShellUntil([&] { return again->ItemState() == S::StateInstall; }));
    again->StateButton->click();
    ASSERT_TRUE(again->timer->IsEnabled());
    const QPointer<ShopBundlePage> left(again);
    ASSERT_TRUE(Root()->GoBack());
    // The frame lets the page go later; from the moment it was left it polls no more.
    ASSERT_FALSE(left.isNull());
    EXPECT_FALSE(left->timer->IsEnabled());
}

TEST_F(ShopBundlePageTest, TheBundleTravelsAsPlainValuesSoARestoredSessionOpensItAgain)
{
    ShopBundlePage* const page = Open();
    ASSERT_TRUE(page);
    ASSERT_TRUE(PumpShellUntil([&] { return page->ItemState() == S::StateInstall; }));
    const QString state = Root()->GetNavigationState();
    CoreFrame restored;
    restored.SetNavigationState(state);
    auto* const reopened = qobject_cast<ShopBundlePage*>(restored.Content());
    ASSERT_TRUE(reopened);
    ASSERT_TRUE(PumpShellUntil([&] { return reopened->ItemState() == S::StateInstall; }));
    EXPECT_EQ(reopened->ShopBundle()->name, QStringLiteral("Spring"));
    EXPECT_EQ(reopened->ShopBundle()->ShopItems()->size(), 3);
    EXPECT_EQ(service.RequestCount(BundlePath), 2);
}

TEST_F(ShopBundlePageTest, APackageOpenedWhileTheBundleDownloadsJoinsTheSameTransfer)
{
    // The real package cache, on the stand-in's static content.
    IShopPackageCache::SetCurrent(nullptr);
    for (const char* uid : {"p1", "p2", "p3"}) {
        service.Route("GET", QStringLiteral("/shop/package_v1/") + uid, [](const auto&) {
            FakeAnswer answer = FakeAnswer::Raw("-1\r\n", 200, "application/octet-stream");
            answer.DelayMs = 400;
            return answer;
        });
    }
    ShopBundlePage* const page = Open();
    ASSERT_TRUE(page);
    ASSERT_TRUE(PumpShellUntil([&] { return page->ItemState() == S::StateInstall; }));
    page->StateButton->click();
    ASSERT_TRUE(page->Cell(0));
    page->Cell(0)->click();
    ShopItemPopup* const popup = page->OpenPopup();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(PumpShellUntil([&] { return popup->ItemState() != S::NoState; }));
    EXPECT_EQ(popup->ItemState(), S::StateDownloading) << "the spinner shows at once";
    ASSERT_TRUE(PumpShellUntil([&] { return popup->ItemState() == S::StateInstalled; }));
    EXPECT_EQ(service.RequestCount(QStringLiteral("/shop/package_v1/p1")), 1);
    ASSERT_TRUE(PumpShellUntil([&] { return page->ItemState() == S::StateInstalled; }, 4000));
}

TEST_F(ShopBundlePageTest, InstallIsLoggedPerPackageOnlyForASignedInUser)
{
    FakeSignIn::AddRoutes(service);
    auto client = Merovant::Create(std::make_shared<InMemoryKeyring>());
    auto signingIn =
        client->SignInAsync(Merovant::NetworkType::Site, FakeSignIn::UserName, FakeSignIn::Password);
    Settle(signingIn);
    ASSERT_TRUE(client->IsRegistered());
    for (const bool signedIn : {false, true}) {
        SCOPED_TRACE(signedIn);
        ShopClient::Set(signedIn ? client : nullptr);
        cache->cached.clear();
        ShopBundlePage* const page = Open();
        ASSERT_TRUE(page);
        ASSERT_TRUE(PumpShellUntil([&] { return page->ItemState() == S::StateInstall; }));
        const int before = InstallEvents();
        page->StateButton->click();
        EXPECT_EQ(InstallEvents() - before, signedIn ? 3 : 0);
        for (const char* uid : {"p1", "p2", "p3"})
            cache->Finish(Url(uid), true);
        ASSERT_TRUE(PumpShellUntil([&] { return page->ItemState() == S::StateInstalled; }));
    }
}

} // namespace
} // namespace Quorbel::Shop
