/*
 * Runs the sign-in of the outside services end to end against a fake provider: a page opened
 * through the loopback broker, a redirect back to a local listener, a token exchange, and a token
 * kept in the keyring. The fixture shares one keyring and one broker among the authorizers it
 * makes, so a test can look at what was stored and at what the provider received. The provider's
 * Decision, TokenAnswer and check fields steer each run and are set before the step they affect.
 * Tests that act while the browser is away first wait for the /authorize request, because the
 * listener's port is known from its redirect_uri.
 */
#include "api/answers/FailureText.h"
#include "api/oauth/AuthorizationUnavailableException.h"
#include "api/oauth/AuthorizerFor.h"
#include "api/oauth/ClarifaiOAuth2Authorizer.h"
#include "api/oauth/ClarifaiUtil.h"
#include "api/oauth/FacebookOauth2Authorizer.h"
#include "api/oauth/FacebookOauthUtil.h"
#include "api/oauth/GoogleOauthUtil.h"
#include "api/oauth/InstagramOAuth2Authorizer.h"
#include "api/oauth/InstagramOAuthUtils.h"
#include "api/oauth/LoopbackBrowserBroker.h"
#include "api/oauth/LoopbackPeerOwner.h"
#include "api/outside/KeyringOutsideTokens.h"
#include "api/secrets/InMemoryKeyring.h"
#include "api/tests/outside/AwaitTask.h"
#include "api/tests/outside/SecretOnDisk.h"
#include "api/tests/support/FakeOauthProvider.h"
#include "api/tests/support/FakeRequestSession.h"
#include "foundation/settings/LocalStorageManager.h"
#include "texts/AppResources.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QTcpSocket>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

using namespace Testing;

// Gives each test a fresh provider, keyring and broker. Member order matters: the broker is built
// from the provider's browser, so the provider must be declared before it.
class Oauth2AuthorizerTest : public ::testing::Test {
protected:
    Oauth2AuthorizerTest()
    {
        // The community fake: its address must never see the exchange.
        auto session = std::make_shared<FakeRequestSession>();
        session->BaseAddress = community.BaseUrl();
        session->UserKey = QStringLiteral("user-key-1");
        // The session is moved away here, so its address and key are set first. The returned
        // object is held as a member so that the installation lasts as long as the test.
        installed = FakeRequestSession::Install(std::move(session));
        for (OutsideAccount account : {OutsideAccount::Google, OutsideAccount::Facebook, OutsideAccount::Instagram,
                                       OutsideAccount::Clarifai})
            provider.PointAt(account, QStringLiteral("http://127.0.0.1/back"));
    }

    // Builds an authorizer on the fixture's own keyring and broker, which is what lets a test peek
    // at the stored token or change the broker's wait.
    template <typename A, typename U>
    std::shared_ptr<A> Make(const U& util)
    {
        return std::make_shared<A>(util, keyring, broker);
    }

    // Asks the provider anew on each call, so it can be polled inside PumpUntil. Check that the
    // list is not empty before taking an element.
    QList<FakeRequest> To(const QString& path) const { return provider.Service.RequestsTo(path); }

    FakeCommunityService community;
    FakeOauthProvider provider;
    std::unique_ptr<FakeRequestSession::Installation> installed;
    std::shared_ptr<InMemoryKeyring> keyring = std::make_shared<InMemoryKeyring>();
    std::shared_ptr<LoopbackBrowserBroker> broker = std::make_shared<LoopbackBrowserBroker>(provider.Browser());
};

TEST_F(Oauth2AuthorizerTest, TheBrowserSignInSendsStateAndVerifierAndKeepsTheTokenOnlyInTheKeyring)
{
    // An id that needs escaping must reach the service as it is.
    LocalStorageManager::SetValue(ClientIdKey(OutsideAccount::Google), QStringLiteral("id&x=1 +"));
    const auto authorizer = Make<Oauth2Authorizer>(GoogleOauthUtil::Instance());
    EXPECT_TRUE(Await(authorizer->StartAuthorizeAsync(RequestParameters{{"scope", "a b"}}, {}, false)));

    ASSERT_EQ(To("/authorize").size(), 1);
    const FakeRequest page = To("/authorize")[0];
    EXPECT_EQ(page.QueryValue("client_id"), "id&x=1 +");
    EXPECT_EQ(page.QueryValue("response_type"), "code");
    EXPECT_EQ(page.QueryValue("scope"), "a b");
    EXPECT_EQ(page.QueryValue("code_challenge_method"), "S256");
    // The port in this address is the one the listener got. The same text must come back in the
    // token exchange below, or the provider could not match the two.
    const QUrl redirect(page.QueryValue("redirect_uri"));
    EXPECT_EQ(redirect.host(), "127.0.0.1");
    EXPECT_GT(redirect.port(), 0) << "a free port for a redirect that names none";
    EXPECT_EQ(redirect.path(), "/back");
    EXPECT_GE(page.QueryValue("state").size(), 16);

    ASSERT_EQ(To("/token").size(), 1);
    const FakeRequest exchange = To("/token")[0];
    const QList<QPair<QString, QString>> fields = exchange.FormFields();
    QStringList names;
    for (const auto& field : fields)
        names.append(field.first);
    // The comparison covers order as well as names, so an added, missing or moved field fails
    // here.
    EXPECT_EQ(names, (QStringList{"client_id", "client_secret", "grant_type", "redirect_uri", "code", "code_verifier"}));
    EXPECT_EQ(exchange.FormField("client_id"), "id&x=1 +");
    EXPECT_EQ(exchange.FormField("grant_type"), "authorization_code");
    EXPECT_EQ(exchange.FormField("code"), provider.Code);
    EXPECT_EQ(exchange.FormField("redirect_uri"), redirect.toString());
    const QByteArray verifier = exchange.FormField("code_verifier").toLatin1();
    // PKCE allows no verifier shorter than 43 characters.
    EXPECT_GE(verifier.size(), 43);
    // The page carries only the hash of the verifier and the exchange carries the verifier itself.
    // The service recomputes SHA-256 and compares it in URL-safe base64 without padding, so a
    // trailing = or a + here would break the match.
    EXPECT_EQ(page.QueryValue("code_challenge").toLatin1(),
              QCryptographicHash::hash(verifier, QCryptographicHash::Sha256)
                  .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    // Neither the community's headers nor the user's key go to the service.
    for (const char* header : {"app", "market", "versioncode", "platform"})
        EXPECT_FALSE(exchange.Header(header).has_value()) << header;
    EXPECT_FALSE(exchange.RawTarget.contains("user-key-1"));
    EXPECT_EQ(community.Requests().size(), 0);

    EXPECT_EQ(keyring->Peek("googleAccessToken"), QString("tok-1"));
    // Joined into one text so that a failure prints the names of the files that hold the token.
    EXPECT_EQ(FilesHolding("tok-1").join(", ").toStdString(), "");
    EXPECT_EQ(FilesHolding(verifier).join(", ").toStdString(), "");

    // The browser is told it is done, though the listener has gone by now.
    ASSERT_TRUE(PumpUntil([&] { return provider.Landed.has_value(); }));
    EXPECT_EQ(provider.Landed->status, 200);
    EXPECT_TRUE(provider.Landed->body.contains(AppResources::signin_browser_done().toHtmlEscaped().toUtf8()))
        << provider.Landed->body.toStdString();
}

TEST_F(Oauth2AuthorizerTest, ADeniedRedirectStoresNothingAndTellsTheBrowser)
{
    provider.Decision = FakeOauthProvider::Page::Deny;
    const auto authorizer = Make<FacebookOauth2Authorizer>(FacebookOauthUtil::Instance());
    // A refusal by the user ends the task canceled, not faulted, so callers can tell it from an
    // exchange that went wrong.
    EXPECT_TRUE(Settle(authorizer->StartAuthorizeAsync(std::nullopt, {}, false)).IsCanceled());
    EXPECT_EQ(To("/token").size(), 0);
    EXPECT_EQ(keyring->Peek("facebookAccessToken"), std::nullopt);
    ASSERT_TRUE(PumpUntil([&] { return provider.Landed.has_value(); }));
    EXPECT_TRUE(provider.Landed->body.contains(AppResources::signin_browser_not_finished().toHtmlEscaped().toUtf8()));
}

// While the browser is away, anything on this machine can reach the listener
// and read the state in the opener's arguments.
TEST_F(Oauth2AuthorizerTest, TheListenerRefusesWhatIsNotTheRedirectAndGoesOnWaitingForIt)
{
    provider.Decision = FakeOauthProvider::Page::Stall;
    bool otherUser = false;
    // The lambda reads the flag by reference, so each case below can switch the visitor's identity
    // without a new listener. The visits come from this very process, so adding 1 to the real
    // owner yields a user that is not ours; an unknown owner stays unknown.
    broker->SetPeerOwner([&otherUser](const QAbstractSocket& socket) -> std::optional<uint> {
        const std::optional<uint> owner = LoopbackPeerOwner::Of(socket);
        return otherUser && owner ? std::optional<uint>(*owner + 1) : owner;
    });
    const auto authorizer = Make<Oauth2Authorizer>(GoogleOauthUtil::Instance());
    // Left unsettled on purpose: the visits below have to reach the listener while this task still
    // waits.
    auto signing = authorizer->StartAuthorizeAsync(std::nullopt, {}, false);
    ASSERT_TRUE(PumpUntil([&] { return To("/authorize").size() == 1; }));
    const FakeRequest page = To("/authorize")[0];
    const QUrl redirect(page.QueryValue("redirect_uri"));
    // Encoded because it is pasted into raw query text below, where a reserved character would
    // change its meaning.
    const QString state = QString::fromLatin1(QUrl::toPercentEncoding(page.QueryValue("state")));
    // Keeps the host and port of the real redirect and swaps the path and query, so each visit
    // reaches the same listener.
    const auto at = [&redirect](const QString& path, const QString& query) {
        QUrl address = redirect;
        address.setPath(path);
        address.setQuery(query);
        return address;
    };

    struct Case {
        const char* name;
        QUrl address;
        bool otherUser;
        int status;
        QString text;
    } const cases[] = {
        {"a forged state", at("/back", "code=forged&state=someone-else"), false, 400, AppResources::signin_browser_refused()},
        {"no state", at("/back", "code=forged"), false, 400, AppResources::signin_browser_refused()},
        {"another user, with the state", at("/back", "code=forged&state=" + state), true, 403,
         AppResources::signin_browser_other_user()},
        {"another path", at("/favicon.ico", "state=" + state), false, 404, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the visit, since the owner is looked up while the listener handles it.
        otherUser = c.otherUser;
        const FakeOauthProvider::Landing answer = provider.Visit(c.address);
        EXPECT_EQ(answer.status, c.status);
        EXPECT_TRUE(answer.body.contains(c.text.toHtmlEscaped().toUtf8())) << answer.body.toStdString();
    }
    otherUser = false;
    // Four refusals must neither finish nor fail the sign-in, and the forged code must not have
    // been exchanged; otherwise one stray request could end a user's sign-in.
    EXPECT_FALSE(signing.isReady());
    EXPECT_EQ(To("/token").size(), 0);

    // The real redirect still signs in, with its own code.
    const FakeOauthProvider::Landing done =
        provider.Visit(at("/back", "code=" + QString::fromLatin1(QUrl::toPercentEncoding(provider.Code)) + "&state=" + state));
    EXPECT_EQ(done.status, 200);
    const auto outcome = Settle(signing);
    ASSERT_TRUE(outcome.IsCompletedSuccessfully());
    EXPECT_TRUE(outcome.Value());
    ASSERT_EQ(To("/token").size(), 1);
    // The exchange uses the code of the accepted redirect, which shows that nothing from the
    // forged visits was kept.
    EXPECT_EQ(To("/token")[0].FormField("code"), provider.Code);
    EXPECT_EQ(keyring->Peek("googleAccessToken"), QString("tok-1"));
}

TEST_F(Oauth2AuthorizerTest, ABrowserThatNeverComesBackEndsTheWaitAndTheListener)
{
    provider.Decision = FakeOauthProvider::Page::Stall;
    // Stall means the page does not redirect, so the wait is cut to 50 ms to let the time-out
    // arrive quickly.
    broker->SetWait(std::chrono::milliseconds(50));
    const auto authorizer = Make<Oauth2Authorizer>(GoogleOauthUtil::Instance());
    const auto outcome = Settle(authorizer->StartAuthorizeAsync(std::nullopt, {}, false));
    ASSERT_TRUE(outcome.IsFaulted());
    try {
        // Rethrown to reach the typed Reason. An exception of another type leaves the catch and
        // fails the test.
        std::rethrow_exception(outcome.Exception());
    } catch (const AuthorizationUnavailableException& e) {
        EXPECT_EQ(e.Reason(), AuthorizationUnavailableException::Why::TimedOut);
    }
    const QUrl redirect(To("/authorize")[0].QueryValue("redirect_uri"));
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(redirect.port()));
    // The port was open during the sign-in, so a connection that succeeds now would mean the
    // listener outlived the time-out.
    EXPECT_FALSE(probe.waitForConnected(1000));
}

TEST_F(Oauth2AuthorizerTest, CancelWhileTheBrowserIsOpenEndsCanceledAndStopsListening)
{
    provider.Decision = FakeOauthProvider::Page::Stall;
    CancellationTokenSource cancel;
    const auto authorizer = Make<Oauth2Authorizer>(GoogleOauthUtil::Instance());
    auto signing = authorizer->StartAuthorizeAsync(std::nullopt, cancel.Token(), false);
    ASSERT_TRUE(PumpUntil([&] { return To("/authorize").size() == 1; }));
    const QUrl redirect(To("/authorize")[0].QueryValue("redirect_uri"));
    cancel.Cancel();
    EXPECT_TRUE(Settle(signing).IsCanceled());

    // The listener is gone: a late redirect finds nobody.
    ASSERT_TRUE(PumpUntil([&] {
        // A new socket for each try: the listener may close a little after the task ends, so an
        // early connection can still succeed and the loop tries again.
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(redirect.port()));
        return !probe.waitForConnected(200);
    }));
    EXPECT_EQ(keyring->Peek("googleAccessToken"), std::nullopt);

    // A token cancelled before the start fails at once; no page opens.
    const auto late = Make<Oauth2Authorizer>(GoogleOauthUtil::Instance());
    // The source stays cancelled, so its token is already spent for this second authorizer. The
    // page count of 1 below is the first sign-in's page.
    EXPECT_TRUE(Settle(late->StartAuthorizeAsync(std::nullopt, cancel.Token(), false)).IsCanceled());
    EXPECT_EQ(provider.PagesOpened, 1);
}

// Sets ended once the task has ended, however it ended.
template <typename T>
QCoro::Task<void> WatchEnd(QCoro::Task<T>& task, bool& ended)
{
    // The way the task ends does not matter here, so an exception is swallowed and sets the flag
    // as a normal return does. Both arguments are references and must outlive this coroutine.
    try {
        co_await task;
    } catch (...) {
        ended = true;
        co_return;
    }
    ended = true;
}

// The program's end ends a wait for a browser that never came back, as its
// close does, and stops the listener: nothing of the sign-in outlives the run.
TEST_F(Oauth2AuthorizerTest, TheProgramsEndEndsTheWaitForTheBrowser)
{
    provider.Decision = FakeOauthProvider::Page::Stall;
    const auto authorizer = Make<Oauth2Authorizer>(GoogleOauthUtil::Instance());
    auto signing = authorizer->StartAuthorizeAsync(std::nullopt, {}, false);
    ASSERT_TRUE(PumpUntil([&] { return To("/authorize").size() == 1; }));
    const QUrl redirect(To("/authorize")[0].QueryValue("redirect_uri"));
    bool ended = false;
    auto watching = WatchEnd(signing, ended);
    // Raises the signal without ending the application, so the event loop can still be pumped
    // below and later tests can run. The direct connection emits it within this call.
    ASSERT_TRUE(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection));
    ASSERT_TRUE(PumpUntil([&] { return ended; }));
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(redirect.port()));
    EXPECT_FALSE(probe.waitForConnected(1000));
    EXPECT_EQ(keyring->Peek("googleAccessToken"), std::nullopt);
}

// An answer that yields no token ends the sign-in failed with what went
// wrong, told apart the way the user is told.
TEST_F(Oauth2AuthorizerTest, TokenAnswersAreReadAsTheServiceSendsThemAndAFailedExchangeSaysWhy)
{
    // The refused case carries a token in its body with status 400: the status decides first, and
    // fb-4 must not be stored. A null or missing token under status 200 counts as unreadable
    // instead.
    struct Case {
        const char* name;
        FakeAnswer answer;
        // Empty when no token may be kept; the test then expects a faulted task and compares the
        // failure text.
        std::optional<QString> stored;
        QString failure; // FailureText::Of the outcome when nothing is stored
        bool unreachable = false;
    } const cases[] = {
        {"form text", FakeAnswer::Raw("access_token=fb-1&expires=5", 200, "text/plain"), QStringLiteral("fb-1"), {}},
        {"form text alone", FakeAnswer::Raw("access_token=fb-2", 200, "text/plain"), QStringLiteral("fb-2"), {}},
        {"JSON", FakeAnswer::Json({{"access_token", "fb-3"}}), QStringLiteral("fb-3"), {}},
        {"refused", FakeAnswer::Json({{"access_token", "fb-4"}}, 400), std::nullopt, FailureText::ServiceRefused()},
        {"failed", FakeAnswer::Json({{"error", "down"}}, 500), std::nullopt, FailureText::ServiceFailed()},
        {"null token", FakeAnswer::Json({{"access_token", nullptr}}), std::nullopt, FailureText::Unreadable()},
        {"no token", FakeAnswer::Json({{"error", "bad"}}), std::nullopt, FailureText::Unreadable()},
        {"not JSON", FakeAnswer::Raw("<html>", 200, "text/html"), std::nullopt, FailureText::Unreadable()},
        {"no connection", FakeAnswer::Json({{"access_token", "fb-5"}}), std::nullopt, FailureText::NoConnection(), true},
    };
    const QString endPoint = QStringLiteral("Outside.%1.TokenEndPoint").arg(SettingsName(OutsideAccount::Facebook));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        provider.PointAt(OutsideAccount::Facebook);
        // This case has a good token answer ready but sends the exchange to another port, so the
        // failure can only stem from the connection. The address is overridden after PointAt so
        // that it applies to this sign-in.
        if (c.unreachable)
            LocalStorageManager::SetValue(endPoint, QStringLiteral("http://127.0.0.1:9/token"));
        // Holds the case by reference, so the sign-in has to settle within this round of the loop.
        provider.TokenAnswer = [&c](const FakeRequest&) { return c.answer; };
        const auto authorizer = Make<FacebookOauth2Authorizer>(FacebookOauthUtil::Instance());
        const auto outcome = Settle(authorizer->StartAuthorizeAsync(std::nullopt, {}, false));
        if (c.stored) {
            ASSERT_TRUE(outcome.IsCompletedSuccessfully());
            EXPECT_TRUE(outcome.Value());
        } else {
            ASSERT_TRUE(outcome.IsFaulted());
            // Compared as the text the user would see, so two kinds of failure that share a text
            // are not told apart here.
            EXPECT_EQ(FailureText::Of(outcome.Exception()), c.failure);
        }
        EXPECT_EQ(keyring->Peek("facebookAccessToken"), c.stored);
        // The keyring is shared by all the cases; a token left behind would make the next failing
        // case find something stored.
        Await(keyring->DeleteAsync("facebookAccessToken"));
    }
}

TEST_F(Oauth2AuthorizerTest, AStoredTokenIsCheckedAndARejectedOneLeadsToANewSignIn)
{
    // The 401 case has the same body as the accepted one, so the status alone must reject the
    // token. The last case turns that round: status 200 with an error in the body.
    struct Case {
        const char* name;
        int status;
        nlohmann::json answer;
        bool newSignIn;
    } const cases[] = {
        {"accepted", 200, {{"id", "user-1"}}, false},
        {"expired (401)", 401, {{"id", "user-1"}}, true},
        {"rejected in the body", 200, {{"error", {{"message", "expired"}}}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The token holds +, &, = and %2F, which form or URL decoding would alter, so the header
        // check below shows that it travels unchanged.
        Await(keyring->WriteAsync("googleAccessToken", "old+a&b=c%2F"));
        provider.CheckStatus = c.status;
        provider.CheckAnswer = c.answer;
        // The provider counts pages over all the cases, so each round compares against its own
        // start.
        const int pages = provider.PagesOpened;
        const auto authorizer = Make<Oauth2Authorizer>(GoogleOauthUtil::Instance());
        EXPECT_TRUE(Await(authorizer->StartAuthorizeAsync(CancellationToken::None())));
        const FakeRequest check = To("/check").last();
        EXPECT_EQ(check.Header("authorization"), QByteArray("Bearer old+a&b=c%2F"));
        EXPECT_FALSE(check.RawTarget.contains("old")) << "no token in the address";
        EXPECT_EQ(provider.PagesOpened - pages, c.newSignIn ? 1 : 0);
        // A new token is numbered by the provider's running count: the expired case stores tok-1
        // and the rejected one tok-2, while the accepted case leaves the old token in place.
        EXPECT_EQ(keyring->Peek("googleAccessToken"),
                  c.newSignIn ? QStringLiteral("tok-%1").arg(provider.TokensIssued) : QStringLiteral("old+a&b=c%2F"));
    }

    // A check answer that cannot be read is no refusal: it fails, no page opens.
    provider.CheckStatus = 200;
    // A bare JSON string parses but is not an object. The stored token is neither confirmed nor
    // refused by it, so sending the user to a new sign-in would be wrong.
    provider.CheckAnswer = "not a record";
    const int pages = provider.PagesOpened;
    const auto checking = Make<Oauth2Authorizer>(GoogleOauthUtil::Instance());
    const auto outcome = Settle(checking->StartAuthorizeAsync(CancellationToken::None()));
    ASSERT_TRUE(outcome.IsFaulted());
    EXPECT_EQ(FailureText::Of(outcome.Exception()), FailureText::Unreadable());
    EXPECT_EQ(provider.PagesOpened, pages);
}

TEST_F(Oauth2AuthorizerTest, AServiceWithoutAClientIdIsNotSetUpAndOpensNoPage)
{
    LocalStorageManager::SetValue(ClientIdKey(OutsideAccount::Instagram), QString());
    const auto authorizer = Make<InstagramOAuth2Authorizer>(InstagramOAuthUtils::Instance());
    const auto outcome = Settle(authorizer->StartAuthorizeAsync(std::nullopt, {}, false));
    ASSERT_TRUE(outcome.IsFaulted());
    try {
        std::rethrow_exception(outcome.Exception());
    } catch (const AuthorizationUnavailableException& e) {
        EXPECT_EQ(e.Reason(), AuthorizationUnavailableException::Why::NotSetUp);
    }
    EXPECT_EQ(provider.PagesOpened, 0);
    // Not even a request may go out: the missing id has to be noticed before the browser or the
    // service is involved.
    EXPECT_EQ(provider.Service.Requests().size(), 0);
}

TEST_F(Oauth2AuthorizerTest, InstagramKeepsTheUserIdBesideTheTokenAndSignOutForgetsBoth)
{
    const auto authorizer = Make<InstagramOAuth2Authorizer>(InstagramOAuthUtils::Instance());
    EXPECT_TRUE(Await(authorizer->StartAuthorizeAsync(std::nullopt, {}, false)));
    // Instagram takes no PKCE; its secret is sent.
    EXPECT_FALSE(To("/authorize")[0].Query.hasQueryItem("code_challenge"));
    EXPECT_EQ(To("/token")[0].FormField("client_secret"), PackagedClientSecret(OutsideAccount::Instagram));
    EXPECT_EQ(To("/token")[0].FormField("code"), provider.Code) << "the whole code, not what follows it";
    EXPECT_EQ(keyring->Peek("InstagramAccessToken"), QString("tok-1"));
    // The user id lives in the local settings and the token in the keyring, so signing out has two
    // stores to clear.
    EXPECT_EQ(LocalStorageManager::GetValue<QString>("InstagramUserId"), "insta-7");

    // A second authorizer, made without a broker, does the sign-out. What it forgets must
    // therefore come from the two stores and not from the object that signed in.
    Await(std::make_shared<InstagramOAuth2Authorizer>(InstagramOAuthUtils::Instance(), keyring)->Oauth2LogOut());
    EXPECT_EQ(keyring->Peek("InstagramAccessToken"), std::nullopt);
    EXPECT_FALSE(LocalStorageManager::ContainsKey("InstagramUserId"));
}

TEST_F(Oauth2AuthorizerTest, TheTaggingServiceGrantIsOnePostOfThreeFieldsWithoutAPage)
{
    // Made without a broker, since a client credentials grant has no user to ask and so no page or
    // redirect.
    const auto authorizer = std::make_shared<ClarifaiOAuth2Authorizer>(ClarifaiUtil::Instance(), keyring);
    EXPECT_TRUE(Await(authorizer->StartAuthorizeAsync(std::nullopt, {}, false)));
    // One request in total also rules out a check or authorize call beside the token exchange.
    ASSERT_EQ(provider.Service.Requests().size(), 1);
    EXPECT_EQ(To("/token")[0].FormFields(),
              (QList<QPair<QString, QString>>{{"client_id", ClientId(OutsideAccount::Clarifai)},
                                              {"client_secret", ClientSecret(OutsideAccount::Clarifai)},
                                              {"grant_type", "client_credentials"}}));
    EXPECT_EQ(keyring->Peek("ClarifaiAccessToken"), QString("tok-1"));
    EXPECT_EQ(provider.PagesOpened, 0);
}

TEST_F(Oauth2AuthorizerTest, TheOutsideServicesSignInThroughTheirOwnAuthorizer)
{
    // The sign-in function gets the same keyring as the token store, so a token written by an
    // authorizer can be read back through ReadTokenAsync.
    KeyringOutsideTokens tokens(keyring, OutsideSignIn(keyring, broker));
    EXPECT_TRUE(Await(tokens.SignInAsync(OutsideAccount::Instagram)));
    EXPECT_EQ(Await(tokens.ReadTokenAsync(OutsideAccount::Instagram)), QString("tok-1"));
    EXPECT_EQ(LocalStorageManager::GetValue<QString>("InstagramUserId"), "insta-7") << "Instagram's own authorizer";

    // A refusal on the page stores nothing and answers false.
    provider.Decision = FakeOauthProvider::Page::Deny;
    // The authorizer's own task ends canceled on a denied page, as tested above; at this level the
    // same refusal becomes a plain false.
    EXPECT_FALSE(Await(tokens.SignInAsync(OutsideAccount::Facebook)));
    EXPECT_EQ(keyring->Peek("facebookAccessToken"), std::nullopt);

    // A failed exchange reaches the caller as itself, not as a refusal.
    provider.Decision = FakeOauthProvider::Page::Grant;
    provider.TokenAnswer = [](const FakeRequest&) { return FakeAnswer::Json({{"error", "down"}}, 503); };
    const auto failed = Settle(tokens.SignInAsync(OutsideAccount::Facebook));
    ASSERT_TRUE(failed.IsFaulted());
    EXPECT_EQ(FailureText::Of(failed.Exception()), FailureText::ServiceFailed());
    EXPECT_EQ(keyring->Peek("facebookAccessToken"), std::nullopt);
}

} // namespace
} // namespace Quorbel
