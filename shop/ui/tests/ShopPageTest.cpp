/*
 * Drives the shop's pages in a launched app: each fixture test sets up the settings and the
 * service's routes, opens a page, clicks its widgets and pumps the shell until the expected
 * content has come. What a page reads while opening, such as the promotion setting, has to be in
 * place before OpenShop. Popups, the back control and the pages they lead to are checked through
 * the shell's current content. Requests and open events are mostly counted against a number read
 * beforehand. The test of the category entries needs no app and calls the function directly.
 */
#include "shop/ui/tests/ShopPagesFixture.h"
#include "platform/ui/WindowBackBar.h"
#include "texts/AppResources.h"
#include "tests/support/MarkupShown.h"
#include "tests/support/TextContrast.h"

#include "api/records/shop/ShopBoundeFull.h"
#include "api/secrets/InMemoryKeyring.h"
#include "controls/banners/BannerCard.h"
#include "controls/banners/MainBannerControl.h"
#include "navigation/links/HookManager.h"
#include "shop/catalogue/ShopBundleDataModel.h"
#include "api/answers/FailureText.h"
#include "api/lists/ModelStates.h"
#include "shop/catalogue/ShopDataModel.h"
#include "shop/ui/ShopClient.h"
#include "shop/ui/ShopItemPopup.h"
#include "shop/ui/ShopItemsControl.h"
#include "shop/ui/ShopThemePage.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace Quorbel::Shop {
namespace {

using namespace Testing;

// The identifiers of a grid's entries, "<ad>" for an ad entry.
QStringList EntryUids(const QList<std::shared_ptr<ShopItem>>& items)
{
    // One string for each entry in list order, so a single comparison checks order, count and the
    // places of the ads.
    QStringList uids;
    for (const auto& item : items)
        uids << (item ? item->data()->shop_item_uid : QStringLiteral("<ad>"));
    return uids;
}

// Searches the whole window, not one page, so a caller compares the count with one taken before
// its click.
int OpenPopups(const LaunchedApp& launched) { return static_cast<int>(launched.app->Window()->findChildren<ShopItemPopup*>().size()); }

// Adds the opening that several tests here share; everything else they use comes from the fixture.
class ShopPageTest : public ShopPagesFixture {
protected:
    // The shop on its New tab with the hot cards shown.
    ShopPage* OpenOnHotCards()
    {
        // Has to come before OpenShop: the page picks its tab from this setting as it opens.
        Promote(false, {});
        ShopPage* page = OpenShop();
        // The null check comes first so that the wait never touches a page that did not open.
        // ASSERT cannot be used in a function that returns a value, so callers assert the returned
        // pointer themselves.
        EXPECT_TRUE(page && PumpShellUntil([&] { return page->HotTiles(1).size() == 2; }));
        return page;
    }
};

TEST_F(ShopPageTest, OpensOnTheTabTheSettingsPick)
{
    // Pointers to members let a row name a view before its page exists, since each round opens a
    // page of its own.
    struct Case {
        bool promote;
        QWidget* ShopPage::*shown;
        bool promotedButton;
    };
    for (const Case& c : {Case{true, &ShopPage::PromotingItemsView, true}, Case{false, &ShopPage::HotView, false}}) {
        SCOPED_TRACE(c.promote);
        ShopController::CleanUp();
        // Three uids are named, but "nobody" is not in the catalogue, so two entries are expected
        // below.
        Promote(c.promote, {"f1", "nobody", "s2"});
        ShopPage* const page = OpenShop();
        ASSERT_TRUE(page);
        // Goes through all three views, so the round also fails when a second one is visible
        // beside the right one.
        for (QWidget* view : {page->PromotingItemsView, page->HotView, page->BrowseView})
            EXPECT_EQ(view->isVisibleTo(page), view == page->*c.shown) << view->objectName().toStdString();
        EXPECT_EQ(page->PromotedBtn->isVisibleTo(page), c.promotedButton);
        EXPECT_EQ(page->PromotedBtn->isChecked(), c.promote);
        EXPECT_EQ(page->NewBtn->isChecked(), !c.promote);
        if (c.promote) {
            // The promoted list waits for the catalogue and leaves out a uid
            // it does not know.
            ShopItemsControl* const list = page->PromotingItemsPage()->ShopListView;
            ASSERT_TRUE(PumpShellUntil([&] { return list->DataModel().size() == 2; }));
            // The entries keep the order in which the settings name them.
            EXPECT_EQ(EntryUids(list->DataModel()), (QStringList{"f1", "s2"}));
        }
        // Leaves the shop and lets the shell finish before the next round opens it with other
        // settings.
        Root()->GoBack();
        PumpShell();
    }
}

TEST_F(ShopPageTest, EveryTextReads)
{
    Promote(true, {"f1", "nobody", "s2"});
    ShopPage* const page = OpenShop();
    ASSERT_TRUE(page);
    page->window()->resize(1280, 800);
    // A graphics effect on the page changes how its texts are drawn, so the check waits until
    // there is none.
    ASSERT_TRUE(PumpShellUntil([page] { return !page->graphicsEffect(); }));
    PumpShell(200);
    // Compared with an empty list rather than by size, so a failure prints the texts it found.
    EXPECT_EQ(Quorbel::Testing::UnreadableTexts(*page), std::vector<std::string>());
}

// Names, titles and descriptions come from the service and show as the
// characters they are on every list of the shop: the hot cards and their
// tiles, a list page's items, the categories and the bundles.
TEST_F(ShopPageTest, TheServicesTextsOnItsListsShowAsText)
{
    // Wraps a text in tags that a Qt label would render if it took the text as rich text: "Hot"
    // becomes "<b>Hot</b> <font color=red>x</font>".
    const auto marked = [](const std::string& text) { return "<b>" + text + "</b> <font color=red>x</font>"; };
    // Changes the fixture's own records through a reference, which must happen before the page
    // opens and loads them.
    for (nlohmann::json& record : catalogue) {
        record["data"]["name"] = marked(record["data"]["name"].get<std::string>());
        record["data"]["mini_description"] = "<i>Stickers</i>";
    }
    // The first card names ten uids, more than the six its tiles show, so its last tile is the
    // view-more one clicked below. The second has two, the number OpenOnHotCards waits for.
    service.Route("GET", QStringLiteral("/shop/cards.json"), [marked](const FakeRequest&) {
        return ShopList(nlohmann::json::array(
            {{{"id", "h1"}, {"title", marked("Hot")},
              {"data", {{{"content", {"f8", "f7", "f6", "f5", "f4", "f3", "f2", "f1", "f0", "s1"}}}}}},
             {{"id", "h2"}, {"title", marked("Summer")}, {"data", {{{"content", {"s2", "s1"}}}}}}}));
    });
    // Two categories here and two bundles below match the counts awaited on the Free tab.
    service.Route("GET", QStringLiteral("/shop/categories"), [marked](const FakeRequest&) {
        return FakeAnswer::Json({{"status", "success"},
                                 {"data", nlohmann::json::array({{{"name", marked("All")}, {"localName", marked("All")}},
                                                                 {{"name", "Stickers"}, {"localName", marked("S")}}})}});
    });
    service.Route("GET", QStringLiteral("/shop/bundles.json"), [marked](const FakeRequest&) {
        return ShopList(nlohmann::json::array({{{"id", "b1"}, {"name", marked("Spring")}, {"price", 1.99}},
                                               {{"id", "b2"}, {"name", marked("Gift")}, {"price", 0}}}));
    });
    ShopPage* page = OpenOnHotCards();
    ASSERT_TRUE(page);
    page->window()->resize(1280, 800);
    PumpShell(100);
    EXPECT_EQ(Quorbel::Testing::LabelsRenderingMarkup(*page), QStringList());

    // Goes on to the list page, whose cells are other widgets than the tiles checked so far.
    QTest::mouseClick(page->HotTiles(0).last(), Qt::LeftButton);
    auto* hot = qobject_cast<ShopHotItemsPage*>(Root()->Content());
    ASSERT_TRUE(hot);
    ASSERT_TRUE(PumpShellUntil([&] { return hot->ShopListView->DataModel().size() == 10; }));
    PumpShell(100);
    EXPECT_EQ(Quorbel::Testing::LabelsRenderingMarkup(*hot), QStringList());
    EXPECT_TRUE(SendBack());

    // Asks the shell for the page again, so that the rest runs against the one now shown.
    page = qobject_cast<ShopPage*>(Root()->Content());
    ASSERT_TRUE(page);
    QTest::mouseClick(page->FreeBtn, Qt::LeftButton);
    // Categories and bundles come from separate requests; checking after only one had arrived
    // would leave the other's labels untested.
    ASSERT_TRUE(PumpShellUntil([&] { return page->BrowseButtons().size() == 2 && page->BundleButtons().size() == 2; }));
    PumpShell(100);
    EXPECT_EQ(Quorbel::Testing::LabelsRenderingMarkup(*page), QStringList());
}

TEST_F(ShopPageTest, AHotTileOpensOnePopupAndBackClosesItBeforeLeaving)
{
    // f0's similar packages: s2, not downloaded.
    auto client = Merovant::Create(std::make_shared<InMemoryKeyring>());
    // Ties f0 to s2 as its only similar package, which is why the popup must offer exactly one
    // pick later on.
    auto entry = std::make_shared<ShopMiniItem>();
    entry->data = ShopMiniItem::ShopMiniData{QStringLiteral("f0")};
    entry->similar_items = QStringList{QStringLiteral("s2")};
    client->ShopItems = QList<std::shared_ptr<ShopMiniItem>>{entry};
    // The client is shared through ShopClient, so it is set before the page opens and taken away
    // again at the end of the test.
    ShopClient::Set(client);

    ShopPage* const page = OpenOnHotCards();
    ASSERT_TRUE(page);
    // The long card: six items in catalogue order, then view-more.
    const QList<QPushButton*> tiles = page->HotTiles(0);
    // Six items and the view-more tile make 7, although the card holds ten uids.
    ASSERT_EQ(tiles.size(), 7);
    EXPECT_EQ(tiles.last()->objectName(), "ViewMoreTile");
    // Both counts are read before the click, so the checks below measure only what the click adds.
    const int shopOpens = OpenEvents("shop", "f0");
    const int popups = OpenPopups(launched);
    QTest::mouseClick(tiles.first(), Qt::LeftButton);
    ASSERT_TRUE(page->OpenPopup());
    EXPECT_EQ(Uid(page->OpenPopup()->Item()), "f0");
    // The tile at index 1 stands for another item, so a popup that still shows f0 proves the tap
    // was ignored.
    QTest::mouseClick(page->HotTiles(0).at(1), Qt::LeftButton);
    EXPECT_EQ(Uid(page->OpenPopup()->Item()), "f0") << "a second tap opens nothing";
    // Together with the event count this catches a second popup that was opened without becoming
    // the page's own.
    EXPECT_EQ(OpenPopups(launched), popups + 1);
    EXPECT_EQ(OpenEvents("shop", "f0"), shopOpens + 1);

    // Picking the similar package closes this popup and opens one for it.
    ShopItemPopup* const first = page->OpenPopup();
    // The first popup is remembered so that the one replacing it can be told apart by its address.
    ASSERT_TRUE(PumpShellUntil([&] { return first->IsShowingSimilar(); }, 4000));
    const QList<QPushButton*> picks = first->SimilarPackagesGrid->findChildren<QPushButton*>();
    ASSERT_EQ(picks.size(), 1);
    const int similarOpens = OpenEvents("similar_packages", "s2");
    picks.first()->click();
    // Both halves are needed: the page may have no popup for a moment between the two, and the old
    // one may still be there at first.
    ASSERT_TRUE(PumpShellUntil([&] { return page->OpenPopup() && page->OpenPopup() != first; }));
    EXPECT_EQ(Uid(page->OpenPopup()->Item()), "s2");
    EXPECT_EQ(OpenEvents("similar_packages", "s2"), similarOpens + 1);

    // The first back closes the popup and leaves the page in place; only the second one leaves the
    // shop.
    EXPECT_TRUE(SendBack());
    ASSERT_TRUE(PumpShellUntil([&] { return !page->OpenPopup(); }));
    EXPECT_EQ(Root()->Content(), page);
    EXPECT_TRUE(SendBack());
    EXPECT_NE(Root()->Content(), page);
    // Removes the client set above so that it does not reach later tests.
    ShopClient::Set(nullptr);
}

TEST_F(ShopPageTest, ViewMoreAndABrowseCategoryOpenTheirPages)
{
    ShopPage* page = OpenOnHotCards();
    ASSERT_TRUE(page);
    QTest::mouseClick(page->HotTiles(0).last(), Qt::LeftButton);
    auto* hot = qobject_cast<ShopHotItemsPage*>(Root()->Content());
    ASSERT_TRUE(hot);
    // The page lists all ten uids of the card, including the four its tiles leave out.
    ASSERT_TRUE(PumpShellUntil([&] { return hot->ShopListView->DataModel().size() == 10; }));
    EXPECT_EQ(EntryUids(hot->ShopListView->DataModel()),
              (QStringList{"f0", "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "s1"}));
    // Index 9 is the tenth entry, one that had no tile of its own on the card, so its popup shows
    // that the full list can be opened from.
    QTest::mouseClick(hot->ShopListView->Cell(9), Qt::LeftButton);
    ASSERT_TRUE(hot->OpenPopup());
    EXPECT_EQ(Uid(hot->OpenPopup()->Item()), "s1");
    EXPECT_TRUE(SendBack());
    ASSERT_TRUE(PumpShellUntil([&] { return !hot->OpenPopup(); }));
    EXPECT_EQ(Root()->Content(), hot);
    EXPECT_TRUE(SendBack());

    // The shell's content is read again after going back, because the steps on the Free tab need
    // the page now shown.
    page = qobject_cast<ShopPage*>(Root()->Content());
    ASSERT_TRUE(page);
    QTest::mouseClick(page->FreeBtn, Qt::LeftButton);
    EXPECT_TRUE(page->BrowseView->isVisibleTo(page));
    ASSERT_TRUE(PumpShellUntil([&] { return page->BrowseButtons().size() == 2; }));
    // The category fills itself from the store by its kind.
    ASSERT_TRUE(PumpShellUntil([&] { return page->BrowseButtons().size() == 2; }));
    PumpShell(200);
    QTest::mouseClick(page->BrowseButtons().first(), Qt::LeftButton);
    auto* category = qobject_cast<ShopCategoryPage*>(Root()->Content());
    ASSERT_TRUE(category);
    ShopItemsControl* const list = category->ShopListView;
    // Nine items and the ad entry after the ninth make 10, with the ad at index 9.
    ASSERT_TRUE(PumpShellUntil([&] { return list->DataModel().size() == 10; }));
    EXPECT_EQ(EntryUids(list->DataModel()).last(), "<ad>");
    ASSERT_TRUE(list->AdCell(9));
    PumpShell(100);
    // The last real item stays visible, which shows that only the ad's cell is hidden and not the
    // end of the list.
    EXPECT_TRUE(list->Cell(8)->isVisible());
    EXPECT_FALSE(list->AdCell(9)->isVisible()) << "no ad, no empty cell";
    EXPECT_FALSE(category->adSectionLeft->isVisibleTo(category));
    EXPECT_FALSE(category->adSectionRight->isVisibleTo(category));
}

// Back from a page a tab opened, the shop shows that tab again, not the one
// it opens on.
TEST_F(ShopPageTest, BackFromAPageOfATabReturnsToThatTab)
{
    // A row holds members and a function instead of widgets, because the page is opened inside the
    // loop.
    struct Case {
        const char* name;
        QPushButton* ShopPage::*tab;
        QWidget* ShopPage::*view;
        // Gives the button that opens the next page, or null while the tab is still loading:
        // value() answers an index outside the list with null, also the -1 that an empty list
        // yields. This lets the wait below call it again and again.
        std::function<QPushButton*(ShopPage&)> opener;
    } const cases[] = {
        {"a FREE category", &ShopPage::FreeBtn, &ShopPage::BrowseView,
         [](ShopPage& shop) { return shop.BrowseButtons().value(0); }},
        {"New's view more", &ShopPage::NewBtn, &ShopPage::HotView,
         [](ShopPage& shop) { return shop.HotTiles(0).value(shop.HotTiles(0).size() - 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShopController::CleanUp();
        // With promotion on, the shop opens on a tab that neither case uses, so falling back to
        // the opening tab cannot pass for returning.
        Promote(true, {"f1"});
        ShopPage* page = OpenShop();
        ASSERT_TRUE(page);
        ASSERT_TRUE(page->PromotedBtn->isChecked());
        QTest::mouseClick(page->*c.tab, Qt::LeftButton);
        ASSERT_TRUE(PumpShellUntil([&] { return c.opener(*page) != nullptr; }));
        PumpShell(200);
        QTest::mouseClick(c.opener(*page), Qt::LeftButton);
        // Opening the page is expected to be done when the click returns, so nothing is pumped
        // before this check.
        ASSERT_NE(Root()->Content(), page);
        EXPECT_TRUE(SendBack());
        page = qobject_cast<ShopPage*>(Root()->Content());
        ASSERT_TRUE(page);
        // The checked button and the visible view are tested separately, since one could be
        // restored without the other.
        EXPECT_TRUE((page->*c.tab)->isChecked());
        for (QWidget* view : {page->PromotingItemsView, page->HotView, page->BrowseView})
            EXPECT_EQ(view->isVisibleTo(page), view == page->*c.view) << view->objectName().toStdString();
        Root()->GoBack();
        PumpShell();
    }
}

TEST_F(ShopPageTest, TheItemPagesBackArrowClosesAnOpenPopupFirstThenGoesBack)
{
    ShopPage* page = OpenOnHotCards();
    ASSERT_TRUE(page);
    // Two ways to an item page. Both start from the home page, so the loop has to end each round
    // back on it.
    const struct {
        const char* what;
        std::function<void(ShopPage&)> open;
    } roads[] = {
        {"view more", [](ShopPage& shop) { QTest::mouseClick(shop.HotTiles(0).last(), Qt::LeftButton); }},
        {"a browse category",
         [](ShopPage& shop) {
             QTest::mouseClick(shop.FreeBtn, Qt::LeftButton);
             // ASSERT needs a function that returns void, and on failure it leaves only this
             // lambda. The assertion on the page in the loop then stops the test.
             ASSERT_TRUE(PumpShellUntil([&] { return shop.BrowseButtons().size() == 2; }));
             PumpShell(200);
             QTest::mouseClick(shop.BrowseButtons().first(), Qt::LeftButton);
         }},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.what);
        road.open(*page);
        // The common base of both pages, so one set of steps serves the two roads.
        auto* items = qobject_cast<ShopItemGridPage*>(Root()->Content());
        ASSERT_TRUE(items);
        // The window's back strip is the page's one back.
        QAbstractButton* const back = launched.app->Window()->BackBar->BackButton;
        ASSERT_TRUE(PumpShellUntil([back] { return back->isVisible(); }));
        // The text by which a back arrow is recognised, with a plain fallback when the resource
        // has no entry.
        const QString arrow = AppResources::GetString(QStringLiteral("gen_back")).value_or(QStringLiteral("Back"));
        for (const QAbstractButton* button : items->findChildren<QAbstractButton*>())
            EXPECT_NE(button->toolTip(), arrow) << "a second back arrow on the page";
        // The list fills after the page is shown, so the click has to wait for its first cell.
        ASSERT_TRUE(PumpShellUntil([&] { return items->ShopListView->Cell(0) != nullptr; }));
        QTest::mouseClick(items->ShopListView->Cell(0), Qt::LeftButton);
        ASSERT_TRUE(items->OpenPopup());

        QTest::mouseClick(back, Qt::LeftButton);
        ASSERT_TRUE(PumpShellUntil([&] { return !items->OpenPopup(); }));
        // Closing the popup and leaving the page must take two taps; doing both on one would
        // already show the shop here.
        EXPECT_EQ(Root()->Content(), items) << "the first tap only closes the popup";
        QTest::mouseClick(back, Qt::LeftButton);
        ASSERT_TRUE(PumpShellUntil([&] { return qobject_cast<ShopPage*>(Root()->Content()) != nullptr; }));
        // The next road starts from the page that came back, not from the one held before leaving.
        page = qobject_cast<ShopPage*>(Root()->Content());
    }
}

// Calls Entries directly, with its second argument false for a desktop and true for a phone.
TEST(ShopCategoryEntries, AnAdEntryFollowsEveryNinthItemOffAPhone)
{
    // Counts on both sides of the step: 0 and 8 give no ad, 9 gives one at the very end, 10 has an
    // item after it, and 18 gives two.
    for (const int count : {0, 8, 9, 10, 18}) {
        auto data = std::make_shared<ShopMiniItem::CategoryData>();
        auto items = std::make_shared<QList<std::shared_ptr<ShopItem>>>();
        // Blank items are enough, since only null and non-null entries are told apart here.
        for (int i = 0; i < count; ++i)
            items->append(std::make_shared<ShopItem>());
        data->set_Items(items);
        const auto desktop = ShopCategoryPage::Entries(data, false);
        const auto phone = ShopCategoryPage::Entries(data, true);
        // Whole-number division counts the full groups of nine: 18 items give 18 + 2 = 20 entries,
        // and 10 give 11.
        EXPECT_EQ(desktop.size(), count + count / 9) << count;
        EXPECT_EQ(phone.size(), count) << count;
        // Each group takes ten places, nine items and a null, so for 18 items the nulls sit at
        // indexes 9 and 19.
        for (qsizetype i = 0; i < desktop.size(); ++i)
            EXPECT_EQ(desktop.at(i) == nullptr, (i + 1) % 10 == 0) << count << " at " << i;
        EXPECT_EQ(std::count(phone.begin(), phone.end(), nullptr), 0);
    }
    // Without category data the answer is an empty list, so a caller needs no check of its own.
    EXPECT_TRUE(ShopCategoryPage::Entries(nullptr, false).isEmpty());
}

TEST_F(ShopPageTest, APageWhoseRecordIsNotInItsPipeShowsAnEmptyList)
{
    // As a page restored in a later run: the pipe it names holds nothing.
    for (const char* type : {ShopCategoryPage::PageType, ShopHotItemsPage::PageType}) {
        SCOPED_TRACE(type);
        Root()->Navigate(QString::fromLatin1(type), QVariantMap{{QStringLiteral("PageData"), QStringLiteral("ShopPageData gone")}});
        auto* page = qobject_cast<ShopItemGridPage*>(Root()->Content());
        ASSERT_TRUE(page);
        // Nothing is expected to arrive, so there is no condition to wait for; a fixed pump gives
        // a wrong entry the time to appear.
        PumpShell(100);
        EXPECT_TRUE(page->ShopListView->DataModel().isEmpty());
        // The control answers null for a cell it does not have, which other tests here use to wait
        // for the first cell.
        EXPECT_EQ(page->ShopListView->Cell(0), nullptr);
        Root()->GoBack();
    }
}

TEST_F(ShopPageTest, BannersOpenTheirItemsAndBundlesTheBundlePage)
{
    ShopPage* const page = OpenOnHotCards();
    ASSERT_TRUE(page);
    // Loaded fills the carousel.
    ASSERT_TRUE(PumpShellUntil([&] { return page->BannerCtrl->Banners() && page->BannerCtrl->Banners()->Count() > 0; }));
    EXPECT_TRUE(page->MainBannerGrid->isVisibleTo(page));
    // Opening the shop may ask for the banners only once. The absolute count works because this is
    // the first visit in the test.
    EXPECT_EQ(service.RequestCount(QStringLiteral("/apps.json")), 1);
    struct Case {
        const char* action;
        const char* uid;
    };
    // A banner's action can be a link with the item's id or the bare uid; both must end in that
    // item's popup.
    for (const Case& c : {Case{"quorbel://shop?id=m1", "m1"}, Case{"s2", "s2"}}) {
        SCOPED_TRACE(c.action);
        BannerCard* tapped = nullptr;
        for (BannerCard* card : page->BannerCtrl->Cards()) {
            // The action alone is not enough: a card that is not visible could not take the click
            // that follows.
            if (card->Tag->action == c.action && card->isVisible())
                tapped = card;
        }
        ASSERT_TRUE(tapped);
        // Clicks near the card's corner; without a position QTest would click its centre.
        QTest::mouseClick(tapped, Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_TRUE(PumpShellUntil([&] { return page->OpenPopup(); }));
        EXPECT_EQ(Uid(page->OpenPopup()->Item()), c.uid);
        EXPECT_TRUE(SendBack());
        // The popup has to be gone before the next banner, since a tap beside an open one opens
        // nothing.
        ASSERT_TRUE(PumpShellUntil([&] { return !page->OpenPopup(); }));
    }

    // The Free tab: the bundles above the categories; a bundle opens its page.
    QTest::mouseClick(page->FreeBtn, Qt::LeftButton);
    ASSERT_TRUE(PumpShellUntil([&] { return page->BundleButtons().size() == 2; }));
    EXPECT_TRUE(page->BundleList->isVisibleTo(page));
    EXPECT_EQ(page->BundleModel()->Type(), ShopItemsType::None);
    QTest::mouseClick(page->BundleButtons().first(), Qt::LeftButton);
    auto* bundle = qobject_cast<ShopBundlePage*>(Root()->Content());
    ASSERT_TRUE(bundle);
    // Checks that the record reached the page before its fields are read; the id and name below
    // show it is the bundle of the button clicked.
    ASSERT_TRUE(bundle->ShopBundle());
    EXPECT_EQ(bundle->ShopBundle()->id, "b1");
    EXPECT_EQ(bundle->ShopBundle()->name, "Spring");
}

// Follows a link the way the app does, then checks that a popup opened and closed over the page
// costs no new request.
TEST_F(ShopPageTest, AThemeLinkListsOnlyItsTagAndComingBackAsksNothing)
{
    auto following = HookManager::Instance().NavigateAsync(Root(), QStringLiteral("quorbel://shop?category=summer"),
                                                           nullptr, {}, nullptr, {});
    // Runs the navigation to its end, so the theme page is the shell's content on the next line.
    Settle(following);
    auto* theme = qobject_cast<ShopThemePage*>(Root()->Content());
    ASSERT_TRUE(theme);
    EXPECT_EQ(theme->Category(), "summer");
    ASSERT_TRUE(theme->ThemeModel());
    ASSERT_TRUE(PumpShellUntil([&] { return theme->ItemsView->DataModel().size() == 2; }));
    EXPECT_EQ(EntryUids(theme->ItemsView->DataModel()), (QStringList{"s1", "s2"}));
    // Kept to compare addresses later: the same pointer shows that the model was not built again.
    ShopDataModel* const model = theme->ThemeModel();
    // What the page asked for while it opened may still be on its way.
    PumpShell(400);
    // Read only after the pump above; a request still under way from the opening would otherwise
    // count against the popup.
    const int requests = service.RequestCount(QStringLiteral("/shop/items.json"));

    // A popup over the page and back: the page is activated again and keeps
    // its model; a second tap while the popup is open opens nothing.
    QTest::mouseClick(theme->ItemsView->Cell(0), Qt::LeftButton);
    ASSERT_TRUE(theme->OpenPopup());
    // The popup deactivates the page without navigating away, so closing it activates the page
    // again, and that is when a reload could slip in.
    EXPECT_FALSE(theme->IsActivated());
    QTest::mouseClick(theme->ItemsView->Cell(1), Qt::LeftButton);
    EXPECT_EQ(Uid(theme->OpenPopup()->Item()), "s1");
    EXPECT_TRUE(SendBack());
    // Waits for the activation as well as the closing, so that anything the page asks for on
    // return has had its start before the count is compared.
    ASSERT_TRUE(PumpShellUntil([&] { return !theme->OpenPopup() && theme->IsActivated(); }));
    EXPECT_EQ(theme->ThemeModel(), model);
    EXPECT_EQ(theme->ItemsView->DataModel().size(), 2);
    EXPECT_EQ(service.RequestCount(QStringLiteral("/shop/items.json")), requests);
    EXPECT_EQ(Root()->Content(), theme);
}

// A theme with no packages says so; one whose catalogue could not be had
// shows its error and not that text, which would be untrue.
TEST_F(ShopPageTest, AThemeWithoutPackagesSaysSoAndAFailedOneShowsItsError)
{
    // The three outcomes: a failed catalogue, a theme with one package and a theme with none. Only
    // the last may show the empty text, although the first lists nothing either.
    const struct {
        const char* theme;
        bool catalogueFails;
        int items;
        bool emptyText;
    } cases[] = {
        // First, while nothing of the catalogue is held yet.
        {"summer", true, 0, false},
        {"winter", false, 1, false},
        {"autumn", false, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.theme);
        ShopController::CleanUp();
        // Called in every round, because the 0 also has to end the lasting failure set up with -1
        // in the first; otherwise "winter" and "autumn" would fail too.
        service.Fail(QStringLiteral("/shop/items.json"), FakeAnswer::Json({{"status", "error"}}, 500),
                     c.catalogueFails ? -1 : 0);
        Root()->Navigate(QString::fromLatin1(ShopThemePage::PageType),
                         QVariantMap{{ShopThemePage::CategoryKey, QString::fromLatin1(c.theme)}});
        auto* theme = qobject_cast<ShopThemePage*>(Root()->Content());
        ASSERT_TRUE(theme);
        ASSERT_TRUE(theme->ThemeModel());
        const auto* states = theme->ThemeModel()->States();
        ASSERT_TRUE(PumpShellUntil([&] {
            // The list size alone would not do: for 0 items it matches before any answer has come.
            // The states tell when loading has ended and how.
            return !states->IsLoading() && (theme->ItemsView->DataModel().size() == c.items)
                   && (c.catalogueFails ? states->NetworkErrorVisibility() == Platform::Visibility::Visible
                                        : states->contentNoDataVisibilitydef() == Platform::Visibility::Visible);
        }));
        // For "summer" the list is empty and the text must still stay hidden, which is what sets a
        // failure apart from a theme without packages.
        EXPECT_EQ(theme->EmptyBlock->isVisibleTo(theme), c.emptyText);
        // The block carries its text in all three rounds, whether it is shown or not.
        EXPECT_EQ(theme->EmptyBlock->text(), AppResources::shop_theme_empty());
        // The error bar says what ended the catalogue request, as the home page's lists do.
        if (c.catalogueFails) {
            EXPECT_EQ(FailureText::Of(states->Failure()), FailureText::ServiceFailed());
        }
    }
}

} // namespace
} // namespace Quorbel::Shop
