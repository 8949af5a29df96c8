/*
 * Drives the shop's search page both inside the home page and on its own, and checks which view it
 * shows, which model it follows and which requests reach the service. The fixture adds a search
 * route whose delays decide the order of the answers, so late, empty and replaced searches can be
 * replayed. Tests type or click, pump the event loop until a condition holds, then compare the
 * page with the service's request log. Delays have to be set before the page opens, because the
 * page asks for its featured items on opening.
 */
#include "shop/ui/tests/ShopPagesFixture.h"

#include "shop/catalogue/ShopCardDataModel.h"
#include "shop/catalogue/ShopDataModel.h"
#include "shop/ui/ShopItemPopup.h"
#include "shop/ui/ShopItemsControl.h"
#include "tests/support/MarkupShown.h"
#include "texts/AppResources.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace Quorbel::Shop {
namespace {

using namespace Testing;
using Platform::Visibility;

class ShopSearchPageTest : public ShopPagesFixture {
protected:
    // The base goes first: it fills the catalogue that the search route picks from, and it turns
    // promotion on, which the next call turns off again.
    void SetUp() override
    {
        ShopPagesFixture::SetUp();
        Promote(false, {});
        // "a" answers late, after "ab" has answered.
        service.Route("GET", QStringLiteral("/shop/search.json"), [this](const FakeRequest& request) {
            // Featured requests are told by their type before the text is looked at. "a" finds f0
            // (index 0) after 400 ms, "ab" finds s1 (index 9) without delay, and other text gets a
            // success answer with an empty list.
            const QString q = request.QueryValue("q");
            nlohmann::json apps = nlohmann::json::array();
            int delay = 0;
            if (request.QueryValue("type") == "featured") {
                apps.push_back(catalogue[11]);
                delay = featuredDelayMs;
            } else if (q == "a") {
                apps.push_back(catalogue[0]);
                delay = 400;
            } else if (q == "ab") {
                apps.push_back(catalogue[9]);
            }
            // The results lie at the top level under "apps", so ShopList, which puts them under
            // "response", does not fit here.
            FakeAnswer answer = FakeAnswer::Json({{"status", "success"}, {"apps", apps}});
            answer.DelayMs = delay;
            return answer;
        });
    }

    // Lists the searched texts in the order of the service's log. Requests without "q", such as
    // the featured one, are left out, so tests can compare the whole list.
    QStringList SearchQueries() const
    {
        QStringList queries;
        for (const FakeRequest& request : service.Requests()) {
            if (request.Path == QStringLiteral("/shop/search.json") && request.Query.hasQueryItem("q"))
                queries << request.QueryValue("q");
        }
        return queries;
    }

    // The home page with its search entry focused, the results dropped down.
    std::pair<ShopPage*, ShopSearchPage*> OpenSearch()
    {
        // A failed opening gives two null pointers, so callers assert on the second before using
        // either.
        ShopPage* const page = OpenShop();
        if (!page || !page->SearchPage())
            return {};
        QTest::mouseClick(page->SearchTextBox, Qt::LeftButton);
        page->SearchTextBox->setFocus();
        EXPECT_TRUE(PumpShellUntil([&] { return page->SearchPageGrid->isVisible(); }));
        ShopSearchPage* const search = page->SearchPage();
        // Waits for the featured model to exist and for both cards, but not for the featured
        // items. A test that needs those waits for them itself.
        EXPECT_TRUE(PumpShellUntil([&] { return search->FeaturedDataModel() && search->CardButtons().size() == 2; }));
        return {page, search};
    }

    // Types text that finds nothing into the home page's search box: the
    // text shows over the featured items.
    void ExpectTheTextOverTheFeaturedItemsFor(const QString& text)
    {
        // The text goes in key by key, so "zzz" passes through "z" and "zz", which find nothing
        // either. A fatal assertion in here ends only this helper, not the calling test.
        auto [page, search] = OpenSearch();
        ASSERT_TRUE(search);
        QTest::keyClicks(page->SearchTextBox, text);
        ASSERT_TRUE(PumpShellUntil([&] { return search->SearchNoResultView->isVisibleTo(search); }));
        // isVisibleTo asks whether the view would show if the search page did, so the result does
        // not depend on the window being shown.
        EXPECT_FALSE(search->SearchResultView->isVisibleTo(search));
        EXPECT_EQ(search->SearchResBlock->text(), text);
        // The text is said to be a search that found nothing.
        QStringList shown;
        for (const QLabel* label : search->SearchNoResultView->findChildren<QLabel*>()) {
            if (label->isVisibleTo(search))
                shown << label->text();
        }
        // Only the first two visible labels are compared, so later ones do not matter. With fewer
        // than two, mid returns what there is and the comparison fails without reading out of
        // range.
        EXPECT_EQ(shown.mid(0, 2), (QStringList{AppResources::shop_search_no_results(), text}));
        EXPECT_EQ(search->PageModel(), search->FeaturedDataModel());
        // The featured items and the search come on requests of their own and
        // may answer in either order: the view follows the featured list.
        ASSERT_TRUE(PumpShellUntil([&] { return !search->NoResultFeaturedView->DataModel().isEmpty(); }));
        EXPECT_EQ(Uids(search->NoResultFeaturedView->DataModel()), QStringList{"m1"});
        EXPECT_TRUE(search->SearchNoResultView->isVisibleTo(search));
    }

    // Milliseconds the featured answer is held back. The route reads it when the request arrives,
    // so a change after that has no effect on the answer.
    int featuredDelayMs = 0;
};

TEST_F(ShopSearchPageTest, TypingSearchesAtOnceAndTheTextItReplacedIsDropped)
{
    auto [page, search] = OpenSearch();
    ASSERT_TRUE(search);
    EXPECT_TRUE(search->SearchDefaultGrid->isVisibleTo(search));
    // "a" is asked for, and "b" comes while its answer is still on its way.
    QTest::keyClicks(page->SearchTextBox, "a");
    // The service has to have "a" before "b" is typed; otherwise there would be no running request
    // to replace.
    ASSERT_TRUE(PumpShellUntil([&] { return SearchQueries().size() == 1; }));
    // QPointer turns null when its object is destroyed, so the wait below can see the old model go
    // without touching freed memory.
    const QPointer<ShopDataModel> replaced = search->SearchShopDataModel();
    QTest::keyClicks(page->SearchTextBox, "b");
    // The replaced search ends with its text: it is gone, nothing of it lives on.
    ASSERT_TRUE(PumpShellUntil([&] { return replaced.isNull(); }));
    EXPECT_EQ(search->SearchingText(), "ab");
    EXPECT_TRUE(search->SearchGrid->isVisibleTo(search));
    EXPECT_FALSE(search->SearchDefaultGrid->isVisibleTo(search));
    // A single item could be f0 from "a" as well as s1 from "ab". The uid check after the pause
    // tells them apart, since 600 ms outlasts the 400 ms delay of "a".
    ASSERT_TRUE(PumpShellUntil([&] { return search->SearchGridView->DataModel().size() == 1; }));
    // Well after "a" has answered: still only "ab"'s results.
    PumpShell(600);
    EXPECT_EQ(Uids(search->SearchGridView->DataModel()), QStringList{"s1"});
    EXPECT_EQ(search->PageModel(), search->SearchShopDataModel());
    EXPECT_TRUE(search->SearchResultView->isVisibleTo(search));
    EXPECT_FALSE(search->SearchNoResultView->isVisibleTo(search));
    EXPECT_EQ(SearchQueries(), (QStringList{"a", "ab"}));

    // Blank text: the default view, and no request.
    page->SearchTextBox->clear();
    QTest::keyClicks(page->SearchTextBox, "   ");
    EXPECT_TRUE(search->SearchDefaultGrid->isVisibleTo(search));
    EXPECT_FALSE(search->SearchGrid->isVisibleTo(search));
    EXPECT_EQ(search->PageModel(), search->CardDataModel());
    // Gives a request for the blanks time to reach the service, so that the unchanged list means
    // something.
    PumpShell(100);
    EXPECT_EQ(SearchQueries(), (QStringList{"a", "ab"}));
}

TEST_F(ShopSearchPageTest, ASearchWithoutResultsShowsTheTextOverTheFeaturedItems)
{
    ExpectTheTextOverTheFeaturedItemsFor("zzz");
}

// The text typed and a card's title from the service show as their
// characters over the results.
TEST_F(ShopSearchPageTest, TheSearchedTextAndACardsTitleShowAsText)
{
    // Takes the place of the fixture's cards route, and so has to come before the page is opened
    // and loads its cards. It keeps two cards because OpenSearch waits for exactly two.
    service.Route("GET", QStringLiteral("/shop/cards.json"), [](const FakeRequest&) {
        return ShopList(nlohmann::json::array({{{"id", "k"}, {"title", "<b>Masks</b> <i>now</i>"}, {"action", "k1"}},
                                               {{"id", "w"}, {"title", "Whole"}, {"action", "k1"}}}));
    });
    auto [page, search] = OpenSearch();
    ASSERT_TRUE(search);
    QTest::keyClicks(page->SearchTextBox, QStringLiteral("<b>zzz</b>"));
    ASSERT_TRUE(PumpShellUntil([&] { return search->SearchNoResultView->isVisibleTo(search); }));
    // A QLabel in its default format would take the typed tags for rich text and show a bold
    // "zzz", so the labels are checked and not just the string.
    EXPECT_EQ(Quorbel::Testing::LabelsRenderingMarkup(*search), QStringList());

    page->SearchTextBox->clear();
    ASSERT_TRUE(PumpShellUntil([&] { return search->CardButtons().size() == 2; }));
    QTest::mouseClick(search->CardButtons().first(), Qt::LeftButton);
    ASSERT_TRUE(search->CardView->isVisibleTo(search));
    // This proves that the title arrives unaltered; whether a label renders it as markup is left
    // to the next check.
    EXPECT_EQ(search->CardViewHeader->text(), QStringLiteral("<b>Masks</b> <i>now</i>"));
    EXPECT_EQ(Quorbel::Testing::LabelsRenderingMarkup(*search), QStringList());
}

TEST_F(ShopSearchPageTest, FeaturedItemsThatComeAfterAnEmptySearchShowUnderItsText)
{
    // Well after the empty answer.
    featuredDelayMs = 500;
    ExpectTheTextOverTheFeaturedItemsFor("zzz");
}

TEST_F(ShopSearchPageTest, TheHomePageOpensTheItemsItsSearchListsAndTheSearchPageLogsItsOwn)
{
    auto [page, search] = OpenSearch();
    ASSERT_TRUE(search);
    EXPECT_TRUE(search->HasItemListener());
    ASSERT_TRUE(PumpShellUntil([&] { return search->FeaturedView->Cell(0); }));
    // Taken before the click, because events from earlier openings stay in the list.
    const int homeOpens = OpenEvents("shop", "m1");
    QTest::mouseClick(search->FeaturedView->Cell(0), Qt::LeftButton);
    // OpenPopup reads the popup that is open now and does not open one; the click has already done
    // that.
    ASSERT_TRUE(page->OpenPopup());
    EXPECT_EQ(search->OpenPopup(), nullptr) << "the listening home page opens it";
    EXPECT_EQ(OpenEvents("shop", "m1"), homeOpens + 1);
    EXPECT_TRUE(SendBack());
    ASSERT_TRUE(PumpShellUntil([&] { return !page->OpenPopup(); }));

    // On its own (a phone's road) the page opens the popup itself.
    Root()->Navigate(QString::fromLatin1(ShopSearchPage::PageType));
    // This is a page of its own, not the one embedded in the home page, so it has no listener and
    // logs under "shop_search".
    auto* alone = qobject_cast<ShopSearchPage*>(Root()->Content());
    ASSERT_TRUE(alone);
    EXPECT_FALSE(alone->HasItemListener());
    ASSERT_TRUE(PumpShellUntil([&] { return alone->FeaturedView->Cell(0); }));
    const int searchOpens = OpenEvents("shop_search", "m1");
    QTest::mouseClick(alone->FeaturedView->Cell(0), Qt::LeftButton);
    ASSERT_TRUE(alone->OpenPopup());
    EXPECT_EQ(OpenEvents("shop_search", "m1"), searchOpens + 1);
}

TEST_F(ShopSearchPageTest, CardsOpenTheirItemsAndBackClosesTheCardViewFirst)
{
    Root()->Navigate(QString::fromLatin1(ShopSearchPage::PageType));
    auto* search = qobject_cast<ShopSearchPage*>(Root()->Content());
    ASSERT_TRUE(search);
    ASSERT_TRUE(PumpShellUntil([&] { return search->CardButtons().size() == 2; }));
    struct Case {
        int card;
        const char* title;
    };
    // "quorbel://shop?show=k1" and "k1" (no "="): both ask for k1.
    // The same card twice in a row, then the other.
    for (const Case& c : {Case{0, "Masks"}, Case{0, "Masks"}, Case{1, "Whole"}}) {
        SCOPED_TRACE(c.title);
        QTest::mouseClick(search->CardButtons().at(c.card), Qt::LeftButton);
        ASSERT_TRUE(search->CardItemDataModel());
        EXPECT_EQ(search->CardItemDataModel()->Query(), "k1");
        EXPECT_EQ(search->CardViewHeader->text(), c.title);
        EXPECT_TRUE(search->CardView->isVisibleTo(search));
        EXPECT_EQ(search->PageModel(), search->CardItemDataModel());
        // The header and the model are there right after the click, while the items come with the
        // service's answer and need a wait.
        ASSERT_TRUE(PumpShellUntil([&] { return search->CardItemsGridView->DataModel().size() == 1; }));
        EXPECT_EQ(Uids(search->CardItemsGridView->DataModel()), QStringList{"m1"});
        // Back closes the card view and stays.
        EXPECT_TRUE(SendBack());
        EXPECT_FALSE(search->CardView->isVisibleTo(search));
        EXPECT_TRUE(search->SearchDefaultGrid->isVisibleTo(search));
        EXPECT_EQ(search->PageModel(), search->CardDataModel());
        EXPECT_EQ(Root()->Content(), search);
    }
    // Three openings make three requests, though all ask for k1. A list kept from an earlier
    // opening would leave the count lower.
    EXPECT_EQ(service.RequestCount(QStringLiteral("/shop/show/k1.json")), 3);
    // With the card view closed, Back now leaves the page. Only the pointer's value is compared
    // afterwards, as the page may no longer exist.
    EXPECT_TRUE(SendBack());
    EXPECT_NE(Root()->Content(), search);
}

TEST_F(ShopSearchPageTest, LeavingWhileTheFeaturedItemsLoadDoesNotSpoilThemForTheNextVisit)
{
    // Long enough for the page to be left and opened again before the answer comes: the pause
    // between the visits is only 50 ms.
    featuredDelayMs = 300;
    Root()->Navigate(QString::fromLatin1(ShopSearchPage::PageType));
    auto* search = qobject_cast<ShopSearchPage*>(Root()->Content());
    ASSERT_TRUE(search && search->FeaturedDataModel());
    // Leaving before the load has begun would give the cancellation nothing to act on.
    ASSERT_TRUE(PumpShellUntil([&] { return search->FeaturedDataModel()->ItemsLoading() || search->FeaturedDataModel()->IsLoadRunning(); }));
    // Leaving saves the page's state, which cancels its featured request.
    Root()->GoBack();
    PumpShell(50);
    Root()->Navigate(QString::fromLatin1(ShopSearchPage::PageType));
    // The pointer is fetched again after navigating, because the page of the first visit is not to
    // be used once it has been left.
    search = qobject_cast<ShopSearchPage*>(Root()->Content());
    ASSERT_TRUE(search);
    ASSERT_TRUE(PumpShellUntil([&] { return search->FeaturedView->DataModel().size() == 1; }));
    // A cancelled load must not show up on the next visit as a network error.
    EXPECT_EQ(search->FeaturedDataModel()->States()->NetworkErrorVisibility(), Visibility::Collapsed);
    int featured = 0;
    for (const FakeRequest& request : service.Requests())
        featured += request.QueryValue("type") == "featured" ? 1 : 0;
    // The log covers both visits, so a repeated featured request on the second one would make this
    // 2.
    EXPECT_EQ(featured, 1);
}

} // namespace
} // namespace Quorbel::Shop
