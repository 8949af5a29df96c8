// The shop's pages that have no back control of their own, reached by their
// buttons from the real editor over the real home page, each left by a click
// on the window's own back button.
#include "shop/ui/ShopBundlePage.h"
#include "shop/ui/ShopItemPopup.h"
#include "shop/ui/ShopPage.h"

#include "api/records/shop/IShopItemsManager.h"
#include "editor/core/Editor.h"
#include "editor/tests/support/OpenEditor.h"
#include "editor/tests/support/PictureFiles.h"
#include "platform/ui/WindowBackBar.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "home/tests/HomePageFixture.h"
#include "shop/catalogue/ShopController.h"
#include "shop/catalogue/ShopItemsManager.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <nlohmann/json.hpp>

#include <functional>

namespace Quorbel::Shop {
namespace {

using Quorbel::Testing::FakeAnswer;
using Quorbel::Testing::FakeRequest;

// Wraps a list in the success envelope that the routes below answer with.
FakeAnswer List(const nlohmann::json& response)
{
    return FakeAnswer::Json({{"status", "success"}, {"response", response}});
}

// Adds the shop to the home page fixture: the page types the buttons navigate to, the item manager
// and the shop's answers. The tests then click through real widgets and read positions in window
// coordinates.
class ShopWindowBackButtonTest : public Quorbel::Testing::HomePageFixture {
protected:
    void SetUp() override
    {
        HomePageFixture::SetUp();
        // Navigation finds pages by their registered type, so the editor, the shop and the bundle
        // page have to be registered before a button asks for one.
        Platform::PageRegistry::Register<Editor::Editor>("Editor");
        ShopPage::RegisterPageType();
        ShopBundlePage::RegisterPageType();
        IShopItemsManager::SetCurrent(ShopItemsManager::Instance());
        // A controller left by an earlier test would keep its own lists; dropping it makes this
        // test load from the routes below.
        ShopController::CleanUp();
        service.Route("GET", QStringLiteral("/shop/items.json"), [](const FakeRequest&) {
            return List(nlohmann::json::array());
        });
        // Two bundles, both with price 0: the Free tab's road waits for exactly two bundle
        // buttons.
        service.Route("GET", QStringLiteral("/shop/bundles.json"), [](const FakeRequest&) {
            return List(nlohmann::json::array({{{"id", "b1"}, {"name", "Spring"}, {"price", 0}},
                                               {{"id", "b2"}, {"name", "Gift"}, {"price", 0}}}));
        });
        // Only b1 gets an answer for its own page, as the road opens the first bundle alone.
        service.Route("GET", QStringLiteral("/shop/bundles/b1.json"), [](const FakeRequest&) {
            return FakeAnswer::Json({{"status", "success"}, {"response", {{"id", "b1"}, {"name", "Spring"}}}});
        });
        // The analytics manager is shared by the whole test program, so a session is started only
        // when none runs yet, and the test goes on once the start is recorded.
        if (!AnalyticsManager::Instance().SessionStart) {
            AnalyticsManager::Instance().NewSession();
            ASSERT_TRUE(Quorbel::Testing::PumpUntil([] { return AnalyticsManager::Instance().SessionStart; }));
        }
    }

    void TearDown() override
    {
        // The shop's shared state is cleared before the home page fixture takes down its own part,
        // so the next test finds no items and no current manager.
        ShopController::CleanUp();
        ShopItemsManager::Instance()->set_ShopItems(std::nullopt);
        IShopItemsManager::SetCurrent(nullptr);
        HomePageFixture::TearDown();
    }

    QWidget* Bar() const { return app->Window()->BackBar; }
    // The widget's rectangle in the window's coordinates, so that it can be compared with the
    // window's own rectangle whatever the nesting between them.
    QRect Placed(const QWidget* widget) const
    {
        return QRect(widget->mapTo(app->Window(), QPoint(0, 0)), widget->size());
    }
};

TEST_F(ShopWindowBackButtonTest, TheShopAndABundlePageAreLeftByTheWindowsBackButton)
{
    ASSERT_TRUE(LaunchHome());
    app->Window()->show();
    const IO::WFile picture = Quorbel::Testing::WritePicture(Quorbel::Testing::Picture(24, 16, 3), "back-road.png");
    ASSERT_TRUE(Quorbel::Testing::OpenEditorWith(picture));

    // Each road starts in the shown editor and answers null when a step fails, which the loop
    // reports under the road's name.
    struct Road {
        const char* name;
        // Opens the page by its button; answers the page opened.
        std::function<Platform::Page*()> open;
    } const roads[] = {
        {"the shop from the editor's Shop button",
         [] () -> Platform::Page* {
             auto* const button = Quorbel::Testing::ShownEditor()->findChild<QPushButton*>(QStringLiteral("ShopButton"));
             if (!button)
                 return nullptr;
             QTest::mouseClick(button, Qt::LeftButton);
             return qobject_cast<ShopPage*>(Root()->Content());
         }},
        {"a bundle's page from the shop's Free tab",
         [] () -> Platform::Page* {
             QTest::mouseClick(Quorbel::Testing::ShownEditor()->findChild<QPushButton*>(QStringLiteral("ShopButton")),
                               Qt::LeftButton);
             auto* const shop = qobject_cast<ShopPage*>(Root()->Content());
             if (!shop)
                 return nullptr;
             QTest::mouseClick(shop->FreeBtn, Qt::LeftButton);
             // The bundles come with an answer of the service; first() needs a list that is no
             // longer empty.
             if (!Quorbel::Testing::PumpUntil([shop] { return shop->BundleButtons().size() == 2; }))
                 return nullptr;
             QTest::mouseClick(shop->BundleButtons().first(), Qt::LeftButton);
             return qobject_cast<ShopBundlePage*>(Root()->Content());
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        // Taken before the road opens anything, so it marks the editor's own place in the back
        // stack.
        const int depth = Root()->BackStackDepth();
        // Going back may delete the page; the QPointer then turns null instead of dangling.
        const QPointer<Platform::Page> page = road.open();
        ASSERT_TRUE(page);
        ASSERT_TRUE(Quorbel::Testing::PumpUntil([this] { return Bar()->isVisible(); }));
        // Below the strip, down to the window's foot, once its transition ends.
        const QRect below = app->Window()->rect().adjusted(0, Bar()->height(), 0, 0);
        EXPECT_TRUE(Quorbel::Testing::PumpUntil([&] { return page && Placed(page) == below; },
                                                std::chrono::milliseconds(2000)));
        // Back, page by page, to the editor the road started from.
        while (Root()->BackStackDepth() > depth) {
            const int above = Root()->BackStackDepth();
            QTest::mouseClick(app->Window()->BackBar->BackButton, Qt::LeftButton);
            // The next click must wait for the depth to fall, or it would hit the page that is
            // still leaving.
            ASSERT_TRUE(Quorbel::Testing::PumpUntil([&] { return Root()->BackStackDepth() < above; }));
        }
        // The next road clicks the editor's Shop button, so the editor has to be shown and active
        // again first.
        ASSERT_TRUE(Quorbel::Testing::PumpUntil([] {
            const Editor::Editor* const editor = Quorbel::Testing::ShownEditor();
            return editor && editor->IsActivated();
        }));
        EXPECT_FALSE(page && page->isVisible());
    }
}

} // namespace
} // namespace Quorbel::Shop
