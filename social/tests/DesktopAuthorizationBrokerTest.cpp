/*
 * Runs whole sign-ins through the desktop broker against a fake provider, with the page shown in
 * the broker's popup. The tests start the authorizer's task, wait for the popup, let the task
 * settle and then look at the fake's requests and the keyring. Between them they check that the
 * page stops at the redirect, that no outside browser is opened and that cancelling stores no
 * token.
 */
#include "social/outside/DesktopAuthorizationBroker.h"

#include "api/oauth/FacebookOauth2Authorizer.h"
#include "api/oauth/FacebookOauthUtil.h"
#include "api/oauth/LiveOauthUtil.h"
#include "api/oauth/Oauth2Authorizer.h"
#include "api/secrets/InMemoryKeyring.h"
#include "api/tests/support/FakeOauthProvider.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "core/tests/support/QtWarnings.h"
#include "shell/tests/window/ShellTestApp.h"
#include "social/outside/AuthorizationPagePopup.h"

#include <QPointer>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>

#include <gtest/gtest.h>

namespace Quorbel::Social {
namespace {

using namespace Testing;

// Facebook's redirect is on the web, so its sign-in runs in the page popup.
// The redirect here is a loopback host over https, which the popup must stop
// at before loading anything (whatever happens, nothing leaves the machine).
class DesktopAuthorizationBrokerTest : public ::testing::Test {
protected:
    DesktopAuthorizationBrokerTest()
    {
        provider.PointAt(OutsideAccount::Facebook, QStringLiteral("https://127.0.0.2/done"));
    }

    // googletest calls this before the first fixture is built, so the variable is set before the
    // engine starts.
    static void SetUpTestSuite()
    {
        // The browser engine's sandbox cannot run as root.
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }

    QCoro::Task<bool> SignIn()
    {
        // Kept in a member, as the returned task goes on using the authorizer after this method
        // has ended.
        authorizer = std::make_shared<FacebookOauth2Authorizer>(FacebookOauthUtil::Instance(), keyring, broker);
        return authorizer->StartAuthorizeAsync(std::nullopt, {}, false);
    }

    // Declared first, so it is built before the other members and destroyed after them.
    const LaunchedApp launched;
    FakeOauthProvider provider;
    std::shared_ptr<InMemoryKeyring> keyring = std::make_shared<InMemoryKeyring>();
    // The comma expression counts the call and then returns false; the tests read the counter.
    std::shared_ptr<DesktopAuthorizationBroker> broker =
        std::make_shared<DesktopAuthorizationBroker>([this](const QUrl&) { return ++browserOpened, false; });
    std::shared_ptr<Oauth2Authorizer> authorizer;
    int browserOpened = 0;
};

TEST_F(DesktopAuthorizationBrokerTest, APageSignInStopsAtTheRedirectAndKeepsTheToken)
{
    auto signing = SignIn();
    ASSERT_TRUE(PumpShellUntil([&] { return broker->OpenPopup() != nullptr; }));
    // Turns null when the popup is deleted, which the last check waits for.
    const QPointer<AuthorizationPagePopup> popup = broker->OpenPopup();
    ASSERT_TRUE(PumpShellUntil([&] { return signing.isReady(); }, 20000));
    EXPECT_TRUE(Settle(signing).Value());
    EXPECT_EQ(provider.Service.RequestsTo("/authorize").size(), 1);
    EXPECT_EQ(provider.Service.RequestsTo("/token").first().FormField("redirect_uri"), "https://127.0.0.2/done");
    EXPECT_EQ(keyring->Peek("facebookAccessToken"), QString("tok-1"));
    EXPECT_EQ(browserOpened, 0);
    EXPECT_TRUE(PumpShellUntil([&] { return popup.isNull(); }));
}

// The Microsoft account's code comes back on an https redirect, and the page
// stops there before any request: a host listening at the redirect address
// is never reached. Not plain http: the code would cross the network readable.
TEST_F(DesktopAuthorizationBrokerTest, TheMicrosoftSignInStopsAtItsHttpsRedirectBeforeAnyRequest)
{
    // Looked at before PointAt() below sets the test's own redirect.
    EXPECT_EQ(QUrl(LiveOauthUtil::Instance().redirectUrl()).scheme(), "https");
    QTcpServer redirectHost;
    // No port is named, so the system picks a free one, which is read back for the redirect.
    ASSERT_TRUE(redirectHost.listen(QHostAddress(QStringLiteral("127.0.0.2"))));
    int connections = 0;
    QObject::connect(&redirectHost, &QTcpServer::newConnection, [&] { ++connections; });
    const QString redirect = QStringLiteral("https://127.0.0.2:%1/redirect").arg(redirectHost.serverPort());
    provider.PointAt(OutsideAccount::Live, redirect);
    authorizer = std::make_shared<Oauth2Authorizer>(LiveOauthUtil::Instance(), keyring, broker);
    auto signing = authorizer->StartAuthorizeAsync(std::nullopt, {}, false);
    ASSERT_TRUE(PumpShellUntil([&] { return broker->OpenPopup() != nullptr; }));
    ASSERT_TRUE(PumpShellUntil([&] { return signing.isReady(); }, 20000));
    EXPECT_TRUE(Settle(signing).Value());
    EXPECT_EQ(provider.Service.RequestsTo("/token").first().FormField("redirect_uri"), redirect);
    // New connections are announced through the event loop, so a late one gets 300 ms to show up
    // before the count is read.
    PumpShell(300);
    EXPECT_EQ(connections, 0) << "the redirect host was asked";
    EXPECT_EQ(browserOpened, 0);
}

TEST_F(DesktopAuthorizationBrokerTest, TheCancelButtonEndsTheSignInCanceledAndThePageGoesBeforeItsProfile)
{
    const QtWarnings warnings;
    provider.Decision = FakeOauthProvider::Page::Stall;
    auto signing = SignIn();
    ASSERT_TRUE(PumpShellUntil([&] { return broker->OpenPopup() && broker->OpenPopup()->isVisible(); }));
    const QPointer<AuthorizationPagePopup> popup = broker->OpenPopup();
    QPushButton* cancel = popup->CancelButton;
    ASSERT_TRUE(PumpShellUntil([&] { return cancel->isVisible(); }));
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_TRUE(Settle(signing).IsCanceled());
    EXPECT_EQ(keyring->Peek("facebookAccessToken"), std::nullopt);
    // The warning would come while the popup is torn down, so its deletion is awaited before the
    // collected warnings are read. The collector has to exist before the popup opens.
    ASSERT_TRUE(PumpShellUntil([&] { return popup.isNull(); }));
    EXPECT_FALSE(QtWarnings::Collected().join(u'\n').contains(QStringLiteral("Release of profile requested")))
        << QtWarnings::Collected().join(u'\n').toStdString();
}

} // namespace
} // namespace Quorbel::Social
