/*
 * Launches the home page with fake sections and popups, then sends it back keys, tab clicks, links
 * and client signals. Back is handled in layers, where an open leaderboard goes before the
 * question about leaving the program. Tab clicks and links both end in the selected section, while
 * shop links and shop cards end in one popup slot. Since the work behind these is partly
 * asynchronous, the tests settle or pump the event loop before they judge a result.
 */
#include "api/records/shop/ShopItem.h"
#include "navigation/links/HookManager.h"
#include "home/page/HomeChooserPanel.h"
#include "foundation/analytics/AnalyticsSessionIds.h"
#include "home/tests/HomePageFixture.h"
#include "shell/popups/ExitAppPopup.h"

#include <QAbstractButton>
#include <QPushButton>

namespace Quorbel {
namespace {

using Testing::FakeSectionPage;
using Testing::FakeShopItemPopup;

class HomeBackAndHandOffsTest : public Testing::HomePageFixture {
protected:
    // Null when nothing lies on top or when the top element is something else, so the tests use it
    // both to find the question and to check that it has gone.
    static ExitAppPopup* ExitQuestion()
    {
        return qobject_cast<ExitAppPopup*>(AppModel::CurrentModel().RootGridPresenter()->TopElement());
    }
    // Waits until the link has been followed, so the caller can check the page on the next line.
    static void Link(const QString& link)
    {
        auto following = HookManager::Instance().NavigateAsync(Root(), link, nullptr, {}, nullptr, {});
        Testing::Settle(following);
    }
    // Only the uid is filled in, as that is what the tests tell items apart by.
    static std::shared_ptr<ShopItem> Item(const QString& uid)
    {
        auto item = std::make_shared<ShopItem>();
        item->data()->shop_item_uid = uid;
        return item;
    }
};

TEST_F(HomeBackAndHandOffsTest, BackAsksBeforeLeavingAndNoKeepsTheProgram)
{
    HomePage* const home = LaunchHome();
    ASSERT_TRUE(home);
    int exits = 0;
    QObject::connect(&AppModel::CurrentModel(), &AppModel::ExitRequested, [&exits] { ++exits; });

    EXPECT_TRUE(Testing::SendBackKey());
    ASSERT_TRUE(ExitQuestion());
    ExitQuestion()->btnCancel->click();
    ASSERT_TRUE(Testing::PumpUntil([] { return !ExitQuestion(); }));
    // Gives a late exit request time to arrive; without this the zero below could be checked too
    // early.
    Testing::PumpShortly();
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(Root()->Content(), home);

    // On the contests, back first closes an open leaderboard.
    home->ShowSection(HomePageTab::Contest);
    FakeSectionPage* const contests = Section(home, HomePageTab::Contest);
    contests->leaderboard = true;
    EXPECT_TRUE(Testing::SendBackKey());
    // This back was used up by the leaderboard, so the question must not show until the next one.
    EXPECT_FALSE(contests->leaderboard);
    EXPECT_FALSE(ExitQuestion());

    EXPECT_TRUE(Testing::SendBackKey());
    ASSERT_TRUE(ExitQuestion());
    ExitQuestion()->btnConfirm->click();
    ASSERT_TRUE(Testing::PumpUntil([&exits] { return exits == 1; }));
}

// Only the plus button and the panel's own buttons close the create panel:
// back over it asks to leave, and a No leaves the panel as it was.
TEST_F(HomeBackAndHandOffsTest, BackOverTheOpenCreatePanelAsksToLeaveAndKeepsThePanel)
{
    HomePage* const home = LaunchHome();
    ASSERT_TRUE(home);
    HomeChooserPanel* const panel = home->ChooserPanel();
    home->MainPlusBorder->click();
    ASSERT_TRUE(panel->IsOpen());

    EXPECT_TRUE(Testing::SendBackKey());
    ASSERT_TRUE(ExitQuestion());
    // The question lies over the panel and does not close it, so a No has nothing to restore.
    EXPECT_TRUE(panel->IsOpen());
    ExitQuestion()->btnCancel->click();
    ASSERT_TRUE(Testing::PumpUntil([] { return !ExitQuestion(); }));
    EXPECT_TRUE(panel->IsOpen());
    // The button's checked state must match the open panel.
    EXPECT_TRUE(home->MainPlusBorder->isChecked());
}

// A tap on the selected tab has two stages: a page that is scrolled down goes to its top, and a
// page already there refreshes. Explore is marked as not on top, so its first tap gives
// ScrollToTop and its second Refresh.
TEST_F(HomeBackAndHandOffsTest, TabsShowTheirSectionsAndARetapRefreshesIt)
{
    HomePage* const home = LaunchHome();
    ASSERT_TRUE(home);
    EXPECT_EQ(home->SelectedTab(), HomePageTab::Explore);
    EXPECT_TRUE(home->TabButton(HomePageTab::Explore)->isChecked());
    EXPECT_FALSE(home->get_IsProfileTabIconsVisibile());
    FakeSectionPage* const explore = Section(home, HomePageTab::Explore);
    // The first tap on the page opened on explore is already a re-tap.
    explore->onTop = false;
    home->TabButton(HomePageTab::Explore)->click();
    EXPECT_EQ(explore->calls.last(), QStringLiteral("ScrollToTop"));
    home->TabButton(HomePageTab::Explore)->click();
    EXPECT_EQ(explore->calls.last(), QStringLiteral("Refresh"));

    home->TabButton(HomePageTab::Profile)->click();
    EXPECT_EQ(home->SelectedTab(), HomePageTab::Profile);
    EXPECT_TRUE(home->get_IsProfileTabIconsVisibile());
    home->TabButton(HomePageTab::Contest)->click();
    FakeSectionPage* const contests = Section(home, HomePageTab::Contest);
    // The whole list is compared, so a refresh slipped in by the tab change would fail here.
    EXPECT_EQ(contests->calls, QStringList{"ResetAds"}) << "the tap that changed the tab refreshes nothing";
    home->TabButton(HomePageTab::Contest)->click();
    // This page was never marked as scrolled away, so its first re-tap refreshes at once.
    EXPECT_EQ(contests->calls.last(), QStringLiteral("Refresh"));
    EXPECT_FALSE(home->get_IsProfileTabIconsVisibile());

    // Links: the contests are shown each time; the feed and explore links
    // leave the section.
    home->ShowSection(HomePageTab::Profile);
    Link(QStringLiteral("quorbel://mynetwork"));
    Link(QStringLiteral("quorbel://explore"));
    // Checked after both links, so neither of them moved the selection away from the profile.
    EXPECT_EQ(home->SelectedTab(), HomePageTab::Profile);
    Link(QStringLiteral("quorbel://challenges"));
    EXPECT_EQ(home->SelectedTab(), HomePageTab::Contest);
}

TEST_F(HomeBackAndHandOffsTest, OneShopItemPopupAtATimeAndASimilarItemOpensTheNext)
{
    HomePage* const home = LaunchHome();
    ASSERT_TRUE(home);
    Link(QStringLiteral("quorbel://shop?id=pk-1"));
    ASSERT_EQ(FakeShopItemPopup::made.size(), 1);
    FakeShopItemPopup* const first = FakeShopItemPopup::made.first();
    EXPECT_EQ(first->uid, QStringLiteral("pk-1"));
    EXPECT_EQ(first->source, QStringLiteral("banner"));
    // Opening the popup also starts a shop session id for analytics.
    EXPECT_FALSE(AnalyticsSessionIds::Shop_sid().isEmpty());
    Link(QStringLiteral("quorbel://shop?id=pk-2"));
    EXPECT_EQ(FakeShopItemPopup::made.size(), 1) << "dropped while a popup is open";

    // Closing with an item hands that item on: the slot is freed and filled again at once, so the
    // count goes from 1 to 2 without another link.
    first->Close(Item(QStringLiteral("pk-3")));
    ASSERT_EQ(FakeShopItemPopup::made.size(), 2);
    FakeShopItemPopup* const similar = FakeShopItemPopup::made.last();
    EXPECT_EQ(similar->item->data()->shop_item_uid, QStringLiteral("pk-3"));
    EXPECT_EQ(home->OpenShopItemPopup(), similar);
    // Closing without an item ends the chain and leaves the slot empty for the next click.
    similar->Close();
    EXPECT_EQ(home->OpenShopItemPopup(), nullptr);

    // A shop card of the explore page.
    Section(home, HomePageTab::Explore)->handlers.ShopItemClicked(Item(QStringLiteral("pk-4")));
    ASSERT_EQ(FakeShopItemPopup::made.size(), 3);
    // The popup is sized from the home page's own size, not the window's.
    EXPECT_EQ(FakeShopItemPopup::made.last()->size, IShopItemPopup::SizeFor(home->size(), false));
}

// Width and height are limited separately, to 420 and 670. A page of 1000 by 500 gives 420 by 500,
// and one of 300 by 500 is under both limits and is used whole. With the flag set, 360 by 640
// gives 310 by 590, which is 50 less in both directions.
TEST(ShopItemPopupSizeTest, FitsThePage)
{
    EXPECT_EQ(IShopItemPopup::SizeFor({300, 500}, false), QSize(300, 500));
    EXPECT_EQ(IShopItemPopup::SizeFor({1000, 900}, false), QSize(420, 670));
    EXPECT_EQ(IShopItemPopup::SizeFor({1000, 500}, false), QSize(420, 500));
    EXPECT_EQ(IShopItemPopup::SizeFor({360, 640}, true), QSize(310, 590));
}

TEST_F(HomeBackAndHandOffsTest, OnBoardingOpensTheFindFriendsPageOnce)
{
    HomePage* const home = LaunchHome();
    ASSERT_TRUE(home);
    // Taken before the signal so that the check does not depend on how deep the launch left the
    // stack.
    const int depth = Root()->BackStackDepth();
    emit client->StartOnBoarding({});
    EXPECT_EQ(Root()->CurrentSourcePageType(), QStringLiteral("FindFriendsPage"));
    // The page that answered has let go of the request.
    emit client->StartOnBoarding({});
    // One step deeper after two signals: the second request did not open another page.
    EXPECT_EQ(Root()->BackStackDepth(), depth + 1);
}

} // namespace
} // namespace Quorbel
