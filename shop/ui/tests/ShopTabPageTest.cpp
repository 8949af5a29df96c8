/*
 * Drives ShopTabPage against the fixture's catalogue and service and checks which empty-list text
 * shows, when a data model is built and when the service is asked again. The shop's controller and
 * item manager outlive a single page, so a case that needs a fresh load drops what both hold
 * before it makes its page. Loading is asynchronous, so the checks on loaded items pump the shell
 * until the model says it is ready. The width test needs neither a page nor the service.
 */
#include "shop/ui/tests/ShopPagesFixture.h"

#include "shop/catalogue/ShopDataModel.h"
#include "shop/packages/ShopDownloader.h"
#include "shop/ui/ShopItemsControl.h"
#include "shop/ui/ShopTabPage.h"

#include <QBuffer>
#include <QLabel>

namespace Quorbel::Shop {
namespace {

using namespace Testing;

class ShopTabPageTest : public ShopPagesFixture {
protected:
    void ServeCatalogue(nlohmann::json items)
    {
        catalogue = std::move(items);
    }
};

TEST_F(ShopTabPageTest, EmptyListsShowTheirKindsText)
{
    // allHave and noOwn say which of the two blocks must show; with both false, as in the last
    // row, a catalogue that has items must show neither.
    struct Case {
        ShopItemsType type;
        bool emptyCatalogue;
        bool allHave;
        bool noOwn;
    };
    const std::vector<Case> cases{
        {ShopItemsType::New, true, true, false},      {ShopItemsType::Free, true, true, false},
        {ShopItemsType::MyItems, false, false, true}, {ShopItemsType::New, false, false, false},
    };
    // The loop overwrites the fixture's catalogue, so the full one is kept aside for the cases
    // that want items.
    const nlohmann::json full = catalogue;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        SCOPED_TRACE(c.emptyCatalogue);
        // Drops the controller and the items of the case before, so that the new page loads from
        // the catalogue set for its own case.
        ShopController::CleanUp();
        ShopItemsManager::Instance()->set_ShopItems(std::nullopt);
        // Only unusable items: nothing is kept, so New and Free are empty.
        ServeCatalogue(c.emptyCatalogue ? nlohmann::json::array({ShopItemRecord("ad_remover", R"({"has_frame":true})")})
                                        : full);
        ShopTabPage tab;
        tab.resize(800, 600);
        tab.show();
        tab.SetType(c.type);
        ASSERT_TRUE(tab.DataModel());
        ASSERT_TRUE(PumpShellUntil([&] { return !tab.DataModel()->ItemsLoading() && !tab.DataModel()->IsLoadRunning()
                                                 && service.RequestCount(QStringLiteral("/shop/items.json")) > 0; },
                                   Quorbel::Testing::BusyMachineMs));
        // The block a case expects shows once the emptied list has been laid out.
        PumpShellUntil([&] { return (!c.allHave || tab.AllHaveBlock->isVisibleTo(&tab))
                                    && (!c.noOwn || tab.NoOwnItemsBlock->isVisibleTo(&tab)); },
                       Quorbel::Testing::BusyMachineMs);
        // A case that expects no block passes the wait above at once; these 50 ms give a block
        // shown by mistake the time to appear before the checks.
        PumpShell(50);
        EXPECT_EQ(tab.AllHaveBlock->isVisibleTo(&tab), c.allHave);
        EXPECT_EQ(tab.NoOwnItemsBlock->isVisibleTo(&tab), c.noOwn);
        if (c.allHave) {
            EXPECT_EQ(tab.AllHaveBlock->text(), "Look at you! You have downloaded everything in this section.");
        }
        if (c.noOwn) {
            EXPECT_EQ(tab.NoOwnItemsBlock->findChild<QLabel*>()->text(), "There are no installed packages to show.");
        }
        EXPECT_EQ(tab.ShopListView->DataModel().size(), tab.DataModel()->rowCount());
    }
}

TEST_F(ShopTabPageTest, OnlyItsThreeKindsBuildAModelAndAnEarlyCompletionIsReplayed)
{
    ShopTabPage tab;
    for (const ShopItemsType type : {ShopItemsType::Theme, ShopItemsType::None, ShopItemsType::ShopSearch}) {
        tab.SetType(type);
        EXPECT_EQ(tab.DataModel(), nullptr) << static_cast<int>(type);
    }
    // A completion while no model exists waits for the model.
    tab.ModelLoaded();
    EXPECT_TRUE(tab.TryLoad);
    tab.SetType(ShopItemsType::MyItems);
    EXPECT_FALSE(tab.TryLoad);
    // isVisibleTo tells whether the block would show if the tab did, so the check works although
    // this tab is never shown.
    EXPECT_TRUE(tab.NoOwnItemsBlock->isVisibleTo(&tab)) << "decided at once for the still empty list";

    // A list that has items stays whatever Type says next.
    ShopTabPage loaded;
    loaded.SetType(ShopItemsType::New);
    ASSERT_TRUE(PumpShellUntil([&] { return loaded.DataModel()->rowCount() > 0; }));
    ShopDataModel* const model = loaded.DataModel();
    loaded.SetType(ShopItemsType::Free);
    EXPECT_EQ(loaded.DataModel(), model);
    EXPECT_FALSE(loaded.AllHaveBlock->isVisibleTo(&loaded));

    // A refresh drops the controller: the service is asked again.
    PumpShell(300); // the first load's traffic has ended
    // The count is read only after the first load has gone quiet: the wait below wants exactly one
    // request more, and a late one of the first load would be taken for the refresh.
    const int before = service.RequestCount(QStringLiteral("/shop/items.json"));
    auto refreshing = loaded.Refresh();
    Settle(refreshing);
    EXPECT_FALSE(loaded.IsRefreshing());
    ASSERT_TRUE(PumpShellUntil([&] { return service.RequestCount(QStringLiteral("/shop/items.json")) == before + 1; }));
    EXPECT_EQ(loaded.DataModel(), model);
    EXPECT_GT(model->rowCount(), 0);
}

TEST(ShopItemsControlWidths, ComeFromTheItemGridSizing)
{
    struct Case {
        double width;
        double itemWidth;
    };
    ShopItemsControl control;
    // Two items of 489 leave 22 of the 1000, two of 314 leave 22 of the 650, and four of 339.5
    // leave 42 of the 1400.
    for (const Case& c : {Case{1000, 489}, Case{1400, 339.5}, Case{650, 314}}) {
        control.ShopItemsControl_SizeChanged(c.width);
        EXPECT_DOUBLE_EQ(control.ShopItemWidth(), c.itemWidth) << c.width;
        EXPECT_DOUBLE_EQ(control.GridLeftMargin(), 12);
    }
    // A host that sizes its cells keeps its own width.
    control.SetCellSize(200, 100);
    control.ShopItemsControl_SizeChanged(1000);
    EXPECT_DOUBLE_EQ(control.ShopItemWidth(), 200);
}

} // namespace
} // namespace Quorbel::Shop
