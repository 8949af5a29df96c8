/*
 * Puts a launched shell app and its shop singletons on a local service for one test and resets
 * them afterwards. SetUp points the request and content addresses at the service, waits out the
 * client's settings refresh, and only then sets the promotions and the routes; tests open pages
 * through the root frame after that. The JSON helpers build the records and answers, and the
 * catalogue is the shared source that several routes read. Opened packages are checked through the
 * recorded analytics events.
 */
#pragma once

// The shop's pages as the program opens them, against the local stand-in of
// the community service: a catalogue, hot cards, browse categories, bundles,
// banners, searches and cards.
#include "api/client/Merovant.h"
#include "api/client/MerovantSettings.h"
#include "api/records/shop/IShopItemsManager.h"
#include "api/requests/RequestSettings.h"
#include "api/tests/support/FakeCommunityService.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "platform/ui/Frame.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "shell/window/AppModel.h"
#include "foundation/reports/CrashlyticsManager.h"
#include "shell/tests/window/ShellTestApp.h"
#include "shop/catalogue/ShopController.h"
#include "shop/catalogue/ShopItemsManager.h"
#include "shop/ui/ShopBundlePage.h"
#include "shop/ui/ShopCategoryPage.h"
#include "shop/ui/ShopHotItemsPage.h"
#include "shop/ui/ShopItemPopup.h"
#include "shop/ui/ShopItemsControl.h"
#include "shop/ui/ShopPage.h"
#include "shop/ui/ShopSearchPage.h"
#include "shop/ui/ShopThemePage.h"
#include "shop/tests/ShopTestSupport.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace Quorbel::Shop::Testing {

using Quorbel::Testing::FakeAnswer;
using Quorbel::Testing::FakeCommunityService;
using Quorbel::Testing::FakeRequest;
using Quorbel::Testing::LaunchedApp;
using Quorbel::Testing::PumpShell;
using Quorbel::Testing::PumpShellUntil;
using Quorbel::Testing::SendBack;

// The item's fields go under "data" with the tags beside it. The props are sent as a string that
// itself holds JSON, not as a nested object, so pass text such as {"has_mask":true}. Without tags
// the field is sent as null rather than left out.
inline nlohmann::json ShopItemRecord(const std::string& uid, const std::string& props, nlohmann::json tags = nullptr)
{
    return {{"data", {{"shop_item_uid", uid}, {"name", "Package " + uid}, {"mini_description", "Stickers"},
                      {"props_json", props}}},
            {"tags", std::move(tags)}};
}

// The payload goes under "response". Routes whose payload has another key, such as "data" for the
// categories, build their answer themselves.
inline FakeAnswer ShopList(const nlohmann::json& response, int delayMs = 0)
{
    FakeAnswer answer = FakeAnswer::Json({{"status", "success"}, {"response", response}});
    answer.DelayMs = delayMs;
    return answer;
}

// GoogleTest builds a new fixture object for each test, so the members start fresh while
// singletons and static addresses carry over. What a test changes in those has to be put back in
// TearDown.
class ShopPagesFixture : public testing::Test {
public:
    static Platform::Frame* Root() { return AppModel::CurrentModel().RootFrame(); }

protected:
    void SetUp() override
    {
        // The frame finds pages by their type name, so the types are registered before a test can
        // navigate.
        for (auto registration : {&ShopPage::RegisterPageType, &ShopCategoryPage::RegisterPageType,
                                  &ShopHotItemsPage::RegisterPageType, &ShopSearchPage::RegisterPageType,
                                  &ShopThemePage::RegisterPageType, &ShopBundlePage::RegisterPageType})
            registration();
        // Done before the settings refresh below, whose answer is meant to come from the local
        // service.
        RequestSettings request;
        request.DefaultBaseAddress = service.BaseUrl();
        RequestSettings::SetCurrent(request);
        ShopItem::SetDefaultStaticContentBase(service.BaseUrl().toString());
        ShopItem::SetStaticImageBase(service.BaseUrl().toString() + QStringLiteral("shop/"));
        IShopItemsManager::SetCurrent(ShopItemsManager::Instance());
        ShopController::CleanUp();
        // The client's own settings refreshes, the one it starts with among
        // them, end before the test's settings are put in place: on a loaded
        // machine that first answer could come after them and replace them
        // (the service's settings name no promoted packages).
        Settle(Merovant::Instance().RefreshAppSettingsAsync());
        // "nobody" matches no catalogue record, so the promoted list has a uid that cannot be
        // found between two that can.
        Promote(true, {"f0", "nobody", "f1"});
        ServeShop();
        // The session belongs to a singleton, so it is started only when none is running. If it
        // does not start, the fatal assertion keeps the test body from running.
        if (!AnalyticsManager::Instance().SessionStart) {
            AnalyticsManager::Instance().NewSession();
            ASSERT_TRUE(PumpShellUntil([] { return AnalyticsManager::Instance().SessionStart; }));
        }
    }

    // Runs before the members are destroyed, so the service still exists while the globals that
    // name it are reset. GoogleTest also calls it after a fatal failure in SetUp.
    void TearDown() override
    {
        ShopController::CleanUp();
        ShopController::SetSimilarItemsLookup({});
        ShopItemsManager::Instance()->set_ShopItems(std::nullopt);
        IShopItemsManager::SetCurrent(nullptr);
        Merovant::Instance().SetSettingsItem(nullptr);
        RequestSettings::SetCurrent(RequestSettings{});
        // These were read before SetUp changed the statics. Without the reset the next fixture
        // would take this service's address for the original one.
        ShopItem::SetDefaultStaticContentBase(contentBase);
        ShopItem::SetStaticImageBase(imageBase);
    }

    static void Promote(bool on, QStringList uids)
    {
        // A new object replaces the settings as a whole, so a second call does not add to the uids
        // of the first.
        auto settings = std::make_shared<MerovantSettings>();
        settings->promote_shop_items_in_social = on;
        settings->promoting_shop_items_uids = std::move(uids);
        Merovant::Instance().SetSettingsItem(settings);
    }

    // Nine frames f0..f8, two stickers tagged "summer" (s1, s2), one mask m1.
    void ServeShop()
    {
        // Tests and routes pick records by index, so the order matters: 0 to 8 are f0 to f8, 9 is
        // s1, 10 is s2 and 11 is m1. New records belong at the end.
        catalogue = nlohmann::json::array();
        for (int i = 0; i < 9; ++i)
            catalogue.push_back(ShopItemRecord("f" + std::to_string(i), R"({"has_frame":true})"));
        catalogue.push_back(ShopItemRecord("s1", R"({"has_clipart":true})", {"summer"}));
        catalogue.push_back(ShopItemRecord("s2", R"({"has_clipart":true})", {"summer", "beach"}));
        catalogue.push_back(ShopItemRecord("m1", R"({"has_mask":true})", {"winter"}));
        // The catalogue is read when the request arrives, not here, so a test that changes it
        // before opening a page gets the changed list.
        service.Route("GET", QStringLiteral("/shop/items.json"), [this](const FakeRequest&) { return ShopList(catalogue); });
        // The request's type picks the cards: "search" gets two that both lead to k1, other types
        // get the hot cards. The long hot card lists eleven uids, of which "zz" has no catalogue
        // record.
        service.Route("GET", QStringLiteral("/shop/cards.json"), [](const FakeRequest& request) {
            if (request.QueryValue("type") == "search")
                return ShopList(nlohmann::json::array({{{"id", "k"}, {"title", "Masks"}, {"action", "quorbel://shop?show=k1"}},
                                                        {{"id", "w"}, {"title", "Whole"}, {"action", "k1"}}}));
            // A long card (view-more) and a short one.
            return ShopList(nlohmann::json::array(
                {{{"id", "h1"}, {"title", "Hot frames"},
                  {"data", {{{"content", {"f8", "f7", "f6", "f5", "f4", "f3", "f2", "f1", "f0", "s1", "zz"}}}}}},
                 {{"id", "h2"}, {"title", "Summer"}, {"data", {{{"content", {"s2", "s1"}}}}}}}));
        });
        service.Route("GET", QStringLiteral("/shop/categories"), [](const FakeRequest&) {
            return FakeAnswer::Json({{"status", "success"},
                                     {"data", nlohmann::json::array({{{"name", "All frames"}, {"localName", "Frames"}},
                                                                     {{"name", "Stickers"}, {"localName", "Stickers"}}})}});
        });
        service.Route("GET", QStringLiteral("/shop/bundles.json"), [](const FakeRequest&) {
            return ShopList(nlohmann::json::array({{{"id", "b1"}, {"name", "Spring"}, {"price", 1.99}},
                                                   {{"id", "b2"}, {"name", "Gift"}, {"price", 0}}}));
        });
        // The two entries name their package in different forms, one as a link with id=m1 and one
        // as the bare uid s2.
        service.Route("GET", QStringLiteral("/apps.json"), [](const FakeRequest&) {
            return ShopList(nlohmann::json::array({{{"id", "n1"}, {"data", {{"action", "quorbel://shop?id=m1"}}}},
                                                   {{"id", "n2"}, {"data", {{"action", "s2"}}}}}));
        });
        // Index 11 is m1, so k1 lists that single mask. The explicit array keeps one record a
        // list, which compilers do not agree on for a plain brace pair.
        service.Route("GET", QStringLiteral("/shop/show/k1.json"),
                      [this](const FakeRequest&) { return ShopList(nlohmann::json::array({catalogue[11]})); });
        service.Route("GET", QStringLiteral("/shop/bundles/b1.json"), [](const FakeRequest&) {
            return FakeAnswer::Json({{"status", "success"}, {"response", {{"id", "b1"}, {"name", "Spring"}}}});
        });
    }

    // Opens the shop as its button does, with the opener's parameters.
    ShopPage* OpenShop(const QVariantMap& parameter = {})
    {
        // Gives null when the frame shows another page. A function that returns a value cannot use
        // ASSERT, so callers check the pointer.
        Root()->Navigate(QString::fromLatin1(ShopPage::PageType), parameter);
        auto* page = qobject_cast<ShopPage*>(Root()->Content());
        EXPECT_TRUE(page);
        return page;
    }

    static int OpenEvents(const QString& source, const QString& uid)
    {
        // The fragments include the closing quote, so "shop" does not also count events from
        // "shop_search". The list belongs to a singleton that outlives one fixture, so compare
        // with a count taken beforehand.
        int count = 0;
        for (const QString& event : CrashlyticsManager::Instance().eventsList()) {
            count += event.contains(QStringLiteral("\"shop_package_open\"")) &&
                             event.contains(QStringLiteral("\"source\":\"%1\"").arg(source)) &&
                             event.contains(QStringLiteral("\"package_id\":\"%1\"").arg(uid))
                         ? 1
                         : 0;
        }
        return count;
    }

    // A null item gives an empty string.
    static QString Uid(const std::shared_ptr<ShopItem>& item) { return item ? item->data()->shop_item_uid : QString(); }

    // Declared first, so the app is there before the service is built and is destroyed after it.
    const LaunchedApp launched;
    FakeCommunityService service;
    nlohmann::json catalogue;
    const QString contentBase = ShopItem::DefaultStaticContentBase();
    const QString imageBase = ShopItem::StaticImageBase();
};

} // namespace Quorbel::Shop::Testing
