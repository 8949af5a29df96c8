/*
 * Checks the Facebook login page on the launched shell: its ring turns while the sign-in runs,
 * leaving by GoBack cancels the sign-in's token, and the permissions asked for match an exact
 * string.
 */
#include "social/outside/FacebookLoginPage.h"

#include "shell/window/AppModel.h"
#include "shell/tests/window/ShellTestApp.h"
#include "social/outside/BusyRing.h"

#include <QPointer>

#include <gtest/gtest.h>

namespace Quorbel::Social {
namespace {

using Testing::LaunchedApp;
using Testing::PumpShellUntil;

TEST(FacebookLoginPageTest, ShowsATurningRingAndCancelsItsSignInWhenLeft)
{
    const LaunchedApp launched;
    FacebookLoginPage::RegisterPageType();
    Platform::Frame* frame = AppModel::CurrentModel().RootFrame();
    ASSERT_TRUE(frame->Navigate(QString::fromLatin1(FacebookLoginPage::PageType)));
    const QPointer<FacebookLoginPage> page = qobject_cast<FacebookLoginPage*>(frame->Content());
    ASSERT_TRUE(page);
    // A copy held apart from the page, so it can still be asked once the page is gone.
    const CancellationToken token = page->SignInToken();
    ASSERT_TRUE(PumpShellUntil([&] { return page->ProgressRing->isVisible() && page->ProgressRing->IsTurning(); }));
    EXPECT_FALSE(token.IsCancellationRequested());

    ASSERT_TRUE(frame->GoBack());
    ASSERT_TRUE(PumpShellUntil([&] { return token.IsCancellationRequested(); }));
    // Leaving may delete the page, so the pointer is tested before the ring is read.
    EXPECT_TRUE(page.isNull() || !page->ProgressRing->IsTurning());
}

TEST(FacebookLoginPageTest, AsksForThePhotoAndFriendsPermissions)
{
    EXPECT_EQ(FacebookLoginPage::Permissions(),
              (QMap<QString, QString>{
                  {"scope", "user_photos, friends_photos, read_stream, email, publish_actions, user_friends"}}));
}

} // namespace
} // namespace Quorbel::Social
