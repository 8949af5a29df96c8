#include "api/tests/support/FakeFeed.h"
#include "tests/support/TextContrast.h"
#include "api/tests/support/FakeHashtags.h"
#include "api/tests/support/FakeSearch.h"
#include "home/tests/HomePageFixture.h"
#include "social/tests/HomeTabPagesFixture.h"
#include "shell/popups/ExitAppPopup.h"
#include "social/explore/ActionableExplorePage.h"
#include "social/feed/MyNetworkDataModel.h"
#include "social/feed/MyNetworkPage.h"
#include "social/hashtags/HashtagPage.h"
#include "social/feed/FeedStickerCards.h"
#include "social/photos/PhotoTileList.h"
#include "social/search/SearchResultsPage.h"
#include "social/tests/explore/ExploreFakes.h"
#include "texts/TextDirection.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace Quorbel {
namespace {

using namespace Testing;

// The real home page signed in against the fake, with its real feed and
// explore pages and the real pages they open: a page opened from a tab lies
// above the home page, a badge poll meanwhile finds the tabs' pages alive,
// and back brings the tab back as it was left.
class HomeTabPagesTest : public HomeTabPagesFixture {
protected:
    void SetUp() override
    {
        HomeTabPagesFixture::SetUp();
        notifications->own = GroupsOf({2});
    }

    // The tab chosen by its button, once its list shows more than fits.
    static QAbstractScrollArea* OpenTab(HomePage& home, HomePageTab tab)
    {
        QTest::mouseClick(home.TabButton(tab), Qt::LeftButton);
        QAbstractScrollArea* list = nullptr;
        PumpUntil([&] {
            Platform::Page* const page = home.SectionFrame(tab)->Content();
            if (auto* const feed = qobject_cast<MyNetworkPage*>(page))
                list = feed->Feed() && !feed->Feed()->IsLoadRunning() ? feed->MyNetworkGridView : nullptr;
            else if (auto* const explore = qobject_cast<ActionableExplorePage*>(page))
                list = explore->IsRefreshing() ? nullptr : explore->ActioableListView;
            return list && list->isVisible() && list->verticalScrollBar()->maximum() > 200;
        }, std::chrono::milliseconds(6000));
        return list && list->verticalScrollBar()->maximum() > 200 ? list : nullptr;
    }

    static QPushButton* Chip(MyNetworkPage& feed, const QString& text)
    {
        for (QPushButton* chip : feed.hashtagGridView->findChildren<QPushButton*>())
            if (TextDirection::WithoutIsolates(chip->text()) == text && chip->isVisible())
                return chip;
        return nullptr;
    }
};

// Runs the view's pending layout now, as its next paint would.
void LayOutNow(QAbstractItemView& view)
{
    struct Access : QAbstractItemView {
        using QAbstractItemView::executeDelayedItemsLayout;
    };
    (view.*&Access::executeDelayedItemsLayout)();
    PumpShortly();
}

struct Road {
    const char* name;
    HomePageTab tab;
    // Opens the page from the tab's page, as the user does.
    std::function<void(Platform::Page&)> open;
    QString opened;
};

TEST_F(HomeTabPagesTest, EveryTextOfTheHomePagesExploreTabReads)
{
    HomePage* const home = LaunchHome();
    ASSERT_TRUE(home);
    home->window()->resize(1280, 800);
    ASSERT_TRUE(OpenTab(*home, HomePageTab::Explore));
    PumpUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(UnreadableTexts(*home), std::vector<std::string>());
}

TEST_F(HomeTabPagesTest, APageOpenedFromATabLiesAboveTheHomePageAndBackBringsTheTabBackWhereItWas)
{
    SignIn();
    HomePage* const home = LaunchHome();
    ASSERT_TRUE(home);
    home->window()->resize(1000, 700);
    const QList<Road> roads{
        {"a followed hashtag's chip on the feed", HomePageTab::MyNetwork,
         [](Platform::Page& page) {
             auto& feed = dynamic_cast<MyNetworkPage&>(page);
             QPushButton* chip = nullptr;
             PumpUntil([&] { return (chip = Chip(feed, QStringLiteral("#dogs"))) != nullptr; });
             ASSERT_TRUE(chip);
             QTest::mouseClick(chip, Qt::LeftButton);
         },
         HashtagPage::PageType},
        {"a search from explore's search box", HomePageTab::Explore,
         [](Platform::Page& page) {
             QTest::mouseClick(dynamic_cast<ActionableExplorePage&>(page).SearchBorder, Qt::LeftButton);
             SearchResultsPage* search = nullptr;
             PumpUntil([&] { return (search = qobject_cast<SearchResultsPage*>(Root()->Content())) != nullptr; });
             ASSERT_TRUE(search);
             search->SearchTextBox->setFocus();
             QTest::keyClicks(search->SearchTextBox, QStringLiteral("sky"));
             QTest::keyClick(search->SearchTextBox, Qt::Key_Return);
         },
         SearchResultsPage::PageType},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        QAbstractScrollArea* const list = OpenTab(*home, road.tab);
        ASSERT_TRUE(list);
        const QPointer<Platform::Page> tabPage = home->SectionFrame(road.tab)->Content();
        list->verticalScrollBar()->setValue(150);
        road.open(*tabPage);
        PumpUntil([&] {
            return Root()->CurrentSourcePageType() == road.opened
                   || home->SectionFrame(road.tab)->CurrentSourcePageType() == road.opened;
        });
        PumpShortly();
        // The badge poll at once, on the home page under the opened one.
        const int polls = notifications->ownRequests;
        badges->Tick();
        ASSERT_TRUE(PumpUntil([&] { return notifications->ownRequests > polls; }));
        PumpShortly();
        EXPECT_EQ(Root()->CurrentSourcePageType().toStdString(), road.opened.toStdString());
        EXPECT_EQ(home->SectionFrame(road.tab)->Content(), tabPage.data());

        SendBackKey();
        ASSERT_TRUE(PumpUntil([&] { return Root()->Content() == home && home->IsActivated(); }));
        EXPECT_FALSE(ExitAppPopup::IsExitAppPopupOpened);
        EXPECT_EQ(home->SelectedTab(), road.tab);
        ASSERT_TRUE(tabPage);
        EXPECT_EQ(home->SectionFrame(road.tab)->Content(), tabPage.data());
        EXPECT_TRUE(list->isVisible());
        EXPECT_EQ(list->verticalScrollBar()->value(), 150);
    }
}

// A feed whose last row shows in part has not asked for its next page yet;
// the hashtag page opened over it and the way back leave the home page as it
// was: not made smaller by the window's back strip on the way, so the list
// neither loads on its own nor gains sticker rows above its cards.
TEST_F(HomeTabPagesTest, ThePageLeftForAHashtagAndBackKeepsItsSizeAndLoadsNothingMore)
{
    SignIn();
    HomePage* const home = LaunchHome();
    ASSERT_TRUE(home);
    home->window()->resize(1000, 700);
    QAbstractScrollArea* const list = OpenTab(*home, HomePageTab::MyNetwork);
    ASSERT_TRUE(list);
    auto* const feed = qobject_cast<MyNetworkPage*>(home->SectionFrame(HomePageTab::MyNetwork)->Content());
    ASSERT_TRUE(feed);
    QScrollBar* const bar = list->verticalScrollBar();
    // The chips and the sticker row above the cards come with their own
    // answers and make the list's view smaller: at rest only once they show.
    ASSERT_TRUE(PumpUntil([&] {
        return Chip(*feed, QStringLiteral("#dogs")) != nullptr && !feed->StickerCards->Cards().empty();
    }));
    PumpShortly();
    // Near the end, not at it: the view asks for more only at the very end
    // or when it lays its rows out again, as it does once after a page came
    // in. So each try first lets a layout still pending run (it may ask for
    // the next page, which then loads), then scrolls; the feed is at rest
    // once a scroll leaves no load running and no further request made.
    int pages = -1;
    for (int tries = 0; tries < 5 && pages < 0; ++tries) {
        PumpUntil([&] { return !feed->Feed()->IsLoadRunning(); });
        LayOutNow(*feed->MyNetworkGridView);
        PumpUntil([&] { return !feed->Feed()->IsLoadRunning(); });
        const int before = service.RequestCount(FakeFeed::NetworkPath);
        bar->setValue(bar->maximum() - 40);
        PumpShortly();
        if (!feed->Feed()->IsLoadRunning() && service.RequestCount(FakeFeed::NetworkPath) == before)
            pages = before;
    }
    ASSERT_GE(pages, 0) << "the feed at rest";
    ASSERT_TRUE(feed->Feed()->canFetchMore({}));
    const int stickerRows = static_cast<int>(feed->StickerCards->Cards().size());
    const int scrolled = bar->value();
    const QRect placed(home->mapTo(home->window(), QPoint(0, 0)), home->size());

    QPushButton* chip = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (chip = Chip(*feed, QStringLiteral("#dogs"))) != nullptr; }));
    QTest::mouseClick(chip, Qt::LeftButton);
    ASSERT_TRUE(PumpUntil([] { return Root()->CurrentSourcePageType() == HashtagPage::PageType; }));
    PumpUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(home->size(), placed.size()) << "the home page under the hashtag page";

    SendBackKey();
    ASSERT_TRUE(PumpUntil([&] { return Root()->Content() == home && home->IsActivated(); }));
    // The home page comes back with its entrance slide: it is in its place
    // once the slide has ended, and then stays there.
    const auto homeRect = [&] { return QRect(home->mapTo(home->window(), QPoint(0, 0)), home->size()); };
    PumpUntil([&] { return homeRect() == placed; });
    PumpUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(homeRect(), placed);
    EXPECT_FALSE(feed->Feed()->IsLoadRunning()) << "no page asked for on the way";
    EXPECT_EQ(service.RequestCount(FakeFeed::NetworkPath), pages) << "no page loaded on the way";
    EXPECT_EQ(feed->StickerCards->Cards().size(), stickerRows);
    EXPECT_EQ(bar->value(), scrolled);
}

} // namespace
} // namespace Quorbel
