/*
 * Checks how the home page keeps its two notification counts, own and following, in step between
 * the stored settings, the polls and the badges of its sections. The own count is a stored base
 * plus what a poll finds, while the following count is taken from the poll as it is. The bell
 * opens the panel on the unread kind and marks it read, and signing out wipes both counts. Stored
 * counts must be set before the page launches, because it reads them then. One further test
 * measures the news popup against the window.
 */
#include "home/tests/HomePageFixture.h"

#include "controls/popups/WhatsNewControl.h"
#include "foundation/settings/LocalStorageManager.h"

#include <cstdlib>

namespace Quorbel {
namespace {

using Testing::FakeNotificationsPage;
using Testing::FakeSectionPage;
using Testing::GroupsOf;

class HomeNotificationsTest : public Testing::HomePageFixture {
protected:
    // Call this before LaunchHome: the values stand for what an earlier run left behind.
    void StoreCounts(int own, int following)
    {
        LocalStorageManager::SetValue(NotificationCounts::OwnKey, own);
        LocalStorageManager::SetValue(NotificationCounts::FollowingKey, following);
    }
    // Null when the frame is absent or holds another page. The panel page exists even while the
    // panel is shut, so tests can look at its calls before the first opening.
    static FakeNotificationsPage* Panel(HomePage* home)
    {
        auto* const frame = home->findChild<Platform::Frame*>(QStringLiteral("NotificationsFrame"));
        return frame ? dynamic_cast<FakeNotificationsPage*>(frame->Content()) : nullptr;
    }
    // The bell of the explore page.
    static void Bell(HomePage* home)
    {
        // Calls the handler home gave to the section, the same path a real bell click takes, then
        // pumps so that the opening can finish.
        Section(home, HomePageTab::Explore)->handlers.NotificationButtonClicked();
        Testing::PumpShortly();
    }
};

// Own starts at 3 and the poll brings groups of 2 and 1, so the badge shows 3 + 2 + 1 = 6.
// Following starts at 4 and the poll's 1 replaces it. A second identical poll must give 6 again;
// if the sum had become the new base it would show 9.
TEST_F(HomeNotificationsTest, BothBadgesShowTheStoredCountsAndFollowEachPoll)
{
    StoreCounts(3, 4);
    notifications->own = GroupsOf({2, 1});
    notifications->following = GroupsOf({1});
    HomePage* const home = LaunchHome();
    ASSERT_TRUE(home);
    FakeSectionPage* const explore = Section(home, HomePageTab::Explore);
    FakeSectionPage* const feed = Section(home, HomePageTab::MyNetwork);
    // Both section pages carry badges and must agree with each other.
    EXPECT_EQ(std::pair(explore->own, explore->following), std::pair(3, 4));
    EXPECT_EQ(std::pair(feed->own, feed->following), std::pair(3, 4));

    badges->Tick();
    ASSERT_TRUE(Testing::PumpUntil([&] { return explore->own == 6; }));
    EXPECT_EQ(explore->following, 1);
    EXPECT_EQ(std::pair(feed->own, feed->following), std::pair(6, 1));
    badges->Tick();
    Testing::PumpUntil([&] { return notifications->ownRequests == 2; });
    // The request has been made but its answer may not be in yet; pumping lets a wrong sum reach
    // the badge before the check.
    Testing::PumpShortly();
    EXPECT_EQ(explore->own, 6) << "the base does not move between polls";

    // A poll while the panel is open refreshes the panel and counts nothing.
    SignIn();
    Bell(home);
    ASSERT_TRUE(home->IsNotificationsPanelOpen());
    notifications->own = GroupsOf({5});
    badges->Tick();
    Testing::PumpShortly();
    // Still 2, so the group of 5 was never asked for by the counting poll.
    EXPECT_EQ(notifications->ownRequests, 2);
    EXPECT_TRUE(Panel(home)->calls.endsWith(QStringLiteral("UpdateNotifications")));
}

// Shows the order in which the bell picks the list to open: own news while there are any, then
// following news, then the plain own list. Each of the first two openings clears only its own
// count, so 3 and 2 become 0 and 2, then 0 and 0.
TEST_F(HomeNotificationsTest, TheBellOpensThePanelOnTheNewsItMarksRead)
{
    StoreCounts(3, 2);
    HomePage* const home = LaunchHome();
    ASSERT_TRUE(home);
    FakeSectionPage* const explore = Section(home, HomePageTab::Explore);
    FakeNotificationsPage* const panel = Panel(home);
    ASSERT_TRUE(panel);

    // Nobody signed in and no sign-in offered: the panel stays shut.
    Bell(home);
    EXPECT_FALSE(home->IsNotificationsPanelOpen());
    // A refused opening must not mark anything read.
    EXPECT_EQ(home->Counts().Own(), 3);
    EXPECT_TRUE(panel->calls.isEmpty());

    SignIn();
    // The own news go first; the following count stays on the badge.
    Bell(home);
    ASSERT_TRUE(home->IsNotificationsPanelOpen());
    EXPECT_EQ(panel->calls, QStringList{"InsertMe"});
    EXPECT_EQ(std::pair(explore->own, explore->following), std::pair(0, 2));
    // The stored value is cleared too, or the next launch would bring the old count back.
    EXPECT_EQ(LocalStorageManager::GetValue<int>(NotificationCounts::OwnKey), 0);

    // Back closes only the panel.
    EXPECT_TRUE(Testing::SendBackKey());
    // The panel takes the back request first, so the page beneath stays where it is.
    EXPECT_FALSE(home->IsNotificationsPanelOpen());
    EXPECT_EQ(Root()->Content(), home);

    Bell(home);
    EXPECT_EQ(panel->calls.last(), QStringLiteral("InsertFollowing"));
    EXPECT_EQ(std::pair(explore->own, explore->following), std::pair(0, 0));
    EXPECT_EQ(LocalStorageManager::GetValue<int>(NotificationCounts::FollowingKey), 0);
    // The panel's own way to close, beside the back key.
    panel->handlers.CloseNotifications();
    EXPECT_FALSE(home->IsNotificationsPanelOpen());

    // Nothing new: the panel opens on the own list.
    Bell(home);
    EXPECT_TRUE(home->IsNotificationsPanelOpen());
    EXPECT_EQ(panel->calls.last(), QStringLiteral("CheckOwnNotificationsButton"));
}

TEST_F(HomeNotificationsTest, WhatsNewShowsItsNewsInTheMiddleOfTheWindowOverAllOfIt)
{
    HomePage* const home = LaunchHome();
    ASSERT_TRUE(home);
    QWidget* const window = home->window();
    window->resize(1280, 800);
    // News longer than the box holds.
    auto entry = std::make_shared<WhatsNewData>();
    entry->id = QStringLiteral("news-1");
    entry->data = std::make_shared<WhatsNewDataItem>();
    entry->data->title = QStringLiteral("New");
    // The text must overflow the box; with short news the size checks could not show that the
    // limits hold.
    for (int i = 0; i < 120; ++i)
        entry->data->text += QStringLiteral("Fresh brushes, frames and stickers wait in the shop. ");
    home->ShowWhatsNewPopup({entry});
    // Looked up from the window, since the popup has to cover more than the home page.
    auto* const popup = window->findChild<WhatsNewControl*>();
    ASSERT_TRUE(popup);
    Testing::PumpShortly();
    // The tap area lies over the whole window; the news stand in its middle,
    // at most 400 by 650 and 12 clear of each side.
    const QRect over(popup->mapTo(window, QPoint()), popup->size());
    // Both rectangles are in window coordinates, so their centres can be compared directly.
    const QRect box(popup->Content()->mapTo(window, QPoint()), popup->Content()->size());
    EXPECT_GE(over.width(), window->width() - 1) << over.width();
    // A QRect's bottom is top + height - 1, so a popup covering a window 800 high ends at 799.
    EXPECT_GE(over.bottom(), window->height() - 1) << over.bottom();
    // At 800 high, 776 remain after the two margins of 12, so the limit of 650 decides the height.
    EXPECT_EQ(box.size(), QSize(400, 650));
    // One pixel of play, as the centre of a rectangle is rounded to whole pixels.
    EXPECT_LE(std::abs(box.center().x() - over.center().x()), 1) << box.center().x();
    EXPECT_LE(std::abs(box.center().y() - over.center().y()), 1) << box.center().y();
    // The smallest window is shorter than the news: they keep 12 clear of
    // its edges.
    window->resize(1280, 640);
    Testing::PumpShortly();
    const QRect shorter(popup->Content()->mapTo(window, QPoint()), popup->Content()->size());
    EXPECT_EQ(shorter.top(), popup->mapTo(window, QPoint()).y() + 12);
    // Now the margins decide: with the popup starting at 0, the box runs from 12 to 627, which is
    // 616 high instead of 650.
    EXPECT_EQ(shorter.bottom(), window->height() - 1 - 12);
}

// The panel can report news as seen without the bell being used. Only the following count drops;
// the own count of 1 stays.
TEST_F(HomeNotificationsTest, FollowingNewsSeenInThePanelClearTheirBadge)
{
    StoreCounts(1, 5);
    HomePage* const home = LaunchHome();
    ASSERT_TRUE(home);
    Panel(home)->handlers.FollowingNotificationsAreSeen();
    EXPECT_EQ(std::pair(Section(home, HomePageTab::Explore)->own, Section(home, HomePageTab::Explore)->following),
              std::pair(1, 0));
    EXPECT_EQ(LocalStorageManager::GetValue<int>(NotificationCounts::FollowingKey), 0);
}

TEST_F(HomeNotificationsTest, SignOutClearsTheCountsTheirKeysAndTheProfile)
{
    StoreCounts(3, 2);
    SignIn();
    HomePage* const home = LaunchHome();
    ASSERT_TRUE(home);
    // Activation started the poll for the signed-in user.
    ASSERT_TRUE(Testing::PumpUntil([this] { return badges->calls.contains(QStringLiteral("StartTimer 0")); }));
    home->ShowSection(HomePageTab::Profile);
    auto* const profile = dynamic_cast<Testing::FakeProfilePage*>(home->SectionFrame(HomePageTab::Profile)->Content());
    ASSERT_TRUE(profile);
    EXPECT_TRUE(profile->calls.contains(QStringLiteral("SetUser %1 %2").arg(Testing::FakeSignIn::UserId,
                                                                          Testing::FakeSignIn::UserName)));
    // isVisibleTo asks whether the page would show along with home, so the result does not depend
    // on the window being on screen.
    EXPECT_TRUE(profile->isVisibleTo(home));

    const auto signedOut = Testing::Settle(client->LogOutAsync());
    // Home reacts to this signal, which the test sends itself with the result of the sign-out.
    emit client->OnLogOut(signedOut.Value());
    EXPECT_EQ(home->Counts().Own(), 0);
    // The base has to go along with the count: a leftover base of 3 would turn the next poll's 2
    // into 5.
    EXPECT_EQ(home->Counts().OwnBase(), 0);
    EXPECT_EQ(home->Counts().Following(), 0);
    // The keys are removed, not set to 0 as they are when news are read, so nothing of the former
    // user's counts stays in the settings.
    EXPECT_FALSE(LocalStorageManager::ContainsKey(NotificationCounts::OwnKey));
    EXPECT_FALSE(LocalStorageManager::ContainsKey(NotificationCounts::FollowingKey));
    EXPECT_EQ(std::pair(Section(home, HomePageTab::Explore)->own, Section(home, HomePageTab::Explore)->following),
              std::pair(0, 0));
    // The profile section offers the sign-in again, and the tab stays.
    EXPECT_FALSE(profile->isVisibleTo(home));
    // Signing out swaps what the section shows but does not send the user to another tab.
    EXPECT_EQ(home->SelectedTab(), HomePageTab::Profile);
    EXPECT_TRUE(home->get_IsProfileTabIconsVisibile());

    // The next poll counts from 0.
    notifications->own = GroupsOf({2});
    badges->Tick();
    ASSERT_TRUE(Testing::PumpUntil([home] { return home->Counts().Own() == 2; }));

    // Signing in again on the section's sign-in page brings the profile back.
    auto* const login = dynamic_cast<Testing::FakeLoginPage*>(
        home->findChild<Platform::Frame*>(QStringLiteral("LoginFrame"))->Content());
    // Home must have set this callback, since the test calls it directly in place of a real
    // sign-in form.
    ASSERT_TRUE(login && login->completed);
    SignIn();
    LoginStateEventArgs signedIn;
    signedIn.Success = true;
    login->completed(signedIn);
    EXPECT_TRUE(profile->isVisibleTo(home));
    // The sign-in page was reset exactly once over the whole sign-out and return.
    EXPECT_EQ(login->resets, 1);
}

} // namespace
} // namespace Quorbel
