/*
 * Runs whole social sign-ins through SocialAccountsManager against two local fakes, one for the
 * community and one for the provider, with a scripted browser between them. A full run opens the
 * provider's page, exchanges the answer for a token, reads the user-info record with it and hands
 * both to the community, which may lead on to a sign-up. The tests read the result, the requests
 * both fakes recorded and the keyring. The recorded counts keep growing within a test, so a loop
 * has to compare differences.
 */
#include "api/answers/FailureText.h"
#include "api/oauth/LoopbackBrowserBroker.h"
#include "api/oauth/SocialAccountsManager.h"
#include "api/tests/client/ClientFixture.h"
#include "api/tests/support/FakeOauthProvider.h"
#include "api/tests/support/FakeRequestSession.h"
#include "foundation/settings/LocalStorageManager.h"
#include "texts/AppResources.h"

#include <QFile>
#include <QTemporaryDir>

#include <any>

namespace Quorbel {
namespace {

using namespace Testing;

// The community fake with its accounts, and Google as a second fake whose
// user-info answer names the user.
class SocialAccountsManagerTest : public ClientFixture {
protected:
    void SetUp() override
    {
        // Runs first, because the keyring and the community fake used below belong to the base
        // fixture.
        ClientFixture::SetUp();
        // A fixed answer keeps the outcomes independent of the network of the machine that runs
        // the tests.
        Merovant::SetConnectivityProbe([] { return true; });
        provider.PointAt(OutsideAccount::Google, QStringLiteral("http://127.0.0.1/back"));
        provider.PointAt(OutsideAccount::Instagram, QStringLiteral("http://127.0.0.1/back"));
        // The handler reads userInfoStatus when a request arrives, so a test can change the status
        // after set-up. It also echoes the authorization header into the record as token_seen,
        // which lets a test see which token the manager sent.
        provider.Service.Route("GET", "/oauth2/v1/userinfo", [this](const FakeRequest& request) {
            return FakeAnswer::Json({{"id", "g-42"}, {"email", "ann@example.org"}, {"name", "Ann"},
                                     {"token_seen", request.Header("authorization").value_or("").toStdString()}},
                                    userInfoStatus);
        });
        // PointAt covers the sign-in addresses; the user-info request goes through this session,
        // which needs its own base address for Google.
        auto addresses = std::make_shared<FakeRequestSession>();
        addresses->ServiceAddresses.SetBaseAddress(OutsideService::Google, provider.Service.BaseUrl());
        client = NewClient();
        manager = std::make_unique<SocialAccountsManager>(client, keyring,
                                                          std::make_shared<LoopbackBrowserBroker>(provider.Browser()),
                                                          addresses);
    }

    void TearDown() override
    {
        // The probe is shared by the whole process. The outcomes test installs one that refers to
        // a row of its local table, so it must be gone before anything asks again.
        Merovant::SetConnectivityProbe({});
        ClientFixture::TearDown();
    }

    int CommunityRequests(const QString& path) const { return service.RequestCount(path); }

    // Declared before the manager, so it is destroyed after it; the manager's broker holds a
    // browser that comes from this fake.
    FakeOauthProvider provider;
    int userInfoStatus = 200;
    std::shared_ptr<Merovant> client;
    std::unique_ptr<SocialAccountsManager> manager;
};

TEST_F(SocialAccountsManagerTest, OutcomesOfTheOutsideRoad)
{
    // The three counts are what a single row adds, not totals. Both flags false means the sign-in
    // failed without being canceled, as when the provider answers 401.
    struct Case {
        const char* name;
        bool online;
        bool signInToQuorbel;
        int userInfoStatus;
        bool success;
        bool canceled;
        int pages;
        int signIns;
        int signUps;
        // The token endpoint's failure, and what the page then says.
        int tokenStatus;
        // Left empty, the text is not checked for that row.
        QString failure;
    } const cases[] = {
        {"offline: no page, canceled", false, true, 200, false, true, 0, 0, 0, 200, {}},
        {"record only: nothing sent to the community", true, false, 200, true, false, 1, 0, 0, 200, {}},
        {"user_doesnt_exist: signed up", true, true, 200, true, false, 1, 1, 1, 200, {}},
        {"provider refuses the record", true, true, 401, false, false, 1, 0, 0, 200, {}},
        // Last: the token endpoint keeps failing from here on.
        {"the token exchange fails", true, true, 200, false, false, 1, 0, 0, 500, FailureText::ServiceFailed()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The sign-up row leaves the client registered, so each row starts by logging out.
        Run(client->LogOutAsync());
        Merovant::SetConnectivityProbe([&c] { return c.online; });
        userInfoStatus = c.userInfoStatus;
        if (c.tokenStatus != 200) {
            // Copied into the handler by value, because the handler stays installed after this
            // pass of the loop has ended.
            const int status = c.tokenStatus;
            provider.TokenAnswer = [status](const FakeRequest&) { return FakeAnswer::Json({{"error", "down"}}, status); };
        }
        // Taken before the sign-in so that earlier rows do not count. The record-only row brings
        // the pages to 1 and the sign-up row to 2, a difference of 1 for each.
        const int pages = provider.PagesOpened;
        const int signIns = CommunityRequests("/users/signin.json");
        const int signUps = CommunityRequests("/users/signup.json");

        const LoginStateEventArgs result =
            Run(manager->HandleOtherSocialsSignIn(NetworkType::Google, {}, c.signInToQuorbel, {}, {}, true));
        EXPECT_EQ(result.Success, c.success);
        EXPECT_EQ(result.Canceled, c.canceled);
        EXPECT_EQ(provider.PagesOpened - pages, c.pages) << "Google always shows its page";
        EXPECT_EQ(CommunityRequests("/users/signin.json") - signIns, c.signIns);
        EXPECT_EQ(CommunityRequests("/users/signup.json") - signUps, c.signUps);
        if (!c.failure.isEmpty()) {
            EXPECT_EQ(result.FailureText(), c.failure);
        }
        // With signInToQuorbel false the record itself is the result. The cast throws when Data
        // holds any other type, which fails the test.
        if (c.success && !c.signInToQuorbel) {
            const auto record = std::any_cast<std::shared_ptr<NetworkData>>(result.Data);
            EXPECT_TRUE(record->Json.contains("\"g-42\""));
            // This text gets into the record only through the token_seen echo, so it proves that
            // the newest token went out as a bearer header.
            EXPECT_TRUE(record->Json.contains(QStringLiteral("Bearer tok-%1").arg(provider.TokensIssued)));
        }
    }
    // No token ever went in an address, to either service.
    ASSERT_GT(provider.TokensIssued, 0);
    // RawTarget is the address as it was requested. The check above that tokens were issued keeps
    // this loop from passing merely because there was nothing to leak.
    for (const FakeRequest& request : provider.Service.Requests() + service.Requests())
        EXPECT_FALSE(request.RawTarget.contains("tok-")) << request.RawTarget.toStdString();
}

TEST_F(SocialAccountsManagerTest, TheSignUpAfterAnUnknownUserCarriesTheRecordAndAnEmptyUserName)
{
    const LoginStateEventArgs result = Run(manager->HandleOtherSocialsSignIn(NetworkType::Google, {}, true));
    // The test stops here on failure, since first() below needs at least one recorded request.
    ASSERT_TRUE(result.Success);
    const FakeRequest signIn = service.RequestsTo("/users/signin.json").first();
    EXPECT_EQ(signIn.FormField("provider"), "google");
    EXPECT_EQ(signIn.FormField("token"), "tok-1");
    EXPECT_TRUE(signIn.FormField("auth").contains("g-42"));
    const FakeRequest signUp = service.RequestsTo("/users/signup.json").first();
    EXPECT_EQ(signUp.FormField("username"), "");
    EXPECT_TRUE(client->IsRegistered());
    // The scope is Google's three, whatever the caller asked.
    EXPECT_EQ(provider.Service.RequestsTo("/authorize").first().QueryValue("scope"), SocialAccountsManager::GoogleScopes());
}

TEST_F(SocialAccountsManagerTest, ASecondSignInWhileOneRunsJoinsItWithoutASecondPage)
{
    // A page that stalls keeps the first sign-in open while the second one starts.
    provider.Decision = FakeOauthProvider::Page::Stall;
    CancellationTokenSource cancel;
    auto first = manager->HandleOtherSocialsSignIn(NetworkType::Google, cancel.Token(), true);
    // Waiting for the page makes sure that the first sign-in is really under way before the second
    // call.
    ASSERT_TRUE(PumpUntil([&] { return provider.PagesOpened == 1; }));
    auto second = manager->HandleOtherSocialsSignIn(NetworkType::Google, {}, true);
    // Only the first call was given this token. The second still ends as canceled, which shows
    // that both wait on one shared run.
    cancel.Cancel();
    EXPECT_TRUE(Run(std::move(first)).Canceled);
    EXPECT_TRUE(Run(std::move(second)).Canceled);
    EXPECT_EQ(provider.PagesOpened, 1);
}

TEST_F(SocialAccountsManagerTest, TokensOnlyOfTheSignInProvidersAndSignOutForgetsThem)
{
    // The Dropbox token really is in the keyring, so the empty answer below comes from the kind of
    // network and not from a missing token.
    Run(keyring->WriteAsync("dropboxAccessToken", "box-1"));
    Run(keyring->WriteAsync("googleAccessToken", "g-1"));
    EXPECT_EQ(Run(manager->GetAccessToken(NetworkType::DropBox)), std::nullopt);
    EXPECT_EQ(Run(manager->GetAccessToken(NetworkType::Google)), QString("g-1"));
    EXPECT_FALSE(Run(manager->StartAuthorizeAsync(NetworkType::DropBox, {}, {}, true)));

    manager->StartAuthorizeLogOutAsync(NetworkType::Google);
    // The log-out is started without waiting for it, so the keyring is polled until the token has
    // gone.
    ASSERT_TRUE(PumpUntil([&] { return !keyring->Peek("googleAccessToken"); }));
    EXPECT_EQ(keyring->Peek("dropboxAccessToken"), QString("box-1"));

    // Instagram's sign-in stores a token but brings no record to sign in with.
    const LoginStateEventArgs instagram = Run(manager->HandleOtherSocialsSignIn(NetworkType::Instagram, {}, true));
    // Together with the token found below, this shows that the exchange worked and the sign-in
    // stopped only afterwards.
    EXPECT_FALSE(instagram.Success);
    EXPECT_TRUE(keyring->Peek("InstagramAccessToken").has_value());

    // A stored empty client id counts as a service that is not set up, and the sign-in reports
    // that as its reason.
    LocalStorageManager::SetValue(ClientIdKey(OutsideAccount::Google), QString());
    const LoginStateEventArgs notSetUp = Run(manager->HandleOtherSocialsSignIn(NetworkType::Google, {}, true));
    EXPECT_FALSE(notSetUp.Success);
    ASSERT_TRUE(notSetUp.Responce);
    EXPECT_EQ(notSetUp.Responce->reason(), "not_set_up");
    // Without this the Google sign-ins below would end with not_set_up before they reached the
    // browser.
    LocalStorageManager::RemoveValue(ClientIdKey(OutsideAccount::Google));

    // No browser: the page says the sign-in page could not be opened.
    SocialAccountsManager browserless(client, keyring, std::make_shared<LoopbackBrowserBroker>([](const QUrl&) {
                                          return false;
                                      }));
    const LoginStateEventArgs noPage = Run(browserless.HandleOtherSocialsSignIn(NetworkType::Google, {}, true));
    EXPECT_FALSE(noPage.Success);
    ASSERT_TRUE(noPage.Responce);
    EXPECT_EQ(noPage.Responce->reason(), "no_page");

    // A browser that never comes back: the wait ends, and the page says why.
    auto away = std::make_shared<LoopbackBrowserBroker>([](const QUrl&) { return true; });
    // The opener claims success but no redirect ever arrives, so only this limit ends the sign-in.
    // It is short to keep the test quick.
    away->SetWait(std::chrono::milliseconds(20));
    SocialAccountsManager waiting(client, keyring, away);
    const LoginStateEventArgs timedOut = Run(waiting.HandleOtherSocialsSignIn(NetworkType::Google, {}, true));
    EXPECT_FALSE(timedOut.Success);
    // Running out of time is a failure with a reason and a text of its own, kept apart from a
    // cancel by the user.
    EXPECT_FALSE(timedOut.Canceled);
    ASSERT_TRUE(timedOut.Responce);
    EXPECT_EQ(timedOut.Responce->reason(), "timed_out");
    EXPECT_EQ(timedOut.FailureText(), AppResources::error_signin_timed_out());

    // The desktop's opener starts but finds no browser to show the page (as
    // xdg-open exits 3 or 4): the page says so as well, and the next
    // sign-in starts anew instead of waiting on a page that never opened.
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    const QString asked = bin.filePath(QStringLiteral("asked"));
    QFile opener(bin.filePath(QStringLiteral("xdg-open")));
    ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
    // The script appends its first argument as one line to the file asked, then exits with 3. Only
    // %1 is replaced by arg(); the %s is left for the shell's printf.
    opener.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$1\" >>'%1'\nexit 3\n").arg(asked).toUtf8());
    // Closing writes out the buffered script, and Linux does not run a file that is still open for
    // writing.
    opener.close();
    opener.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    // The directory goes in front, so a lookup of xdg-open finds this script before an installed
    // one.
    qputenv("PATH", bin.path().toLocal8Bit() + ':' + path);
    SocialAccountsManager desktop(client, keyring, std::make_shared<LoopbackBrowserBroker>());
    // Had the first failure left its run open, the second attempt would join it, as in the joining
    // test, and the opener would be asked only once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const LoginStateEventArgs failed = Run(desktop.HandleOtherSocialsSignIn(NetworkType::Google, {}, true));
        EXPECT_FALSE(failed.Success);
        ASSERT_TRUE(failed.Responce);
        EXPECT_EQ(failed.Responce->reason(), "no_page");
    }
    qputenv("PATH", path);
    QFile record(asked);
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    // trimmed() drops the last newline; without it, split() would return a third, empty entry for
    // two recorded pages.
    const QList<QByteArray> pages = record.readAll().trimmed().split('\n');
    ASSERT_EQ(pages.size(), 2) << "each sign-in asked the opener for its page";
    EXPECT_TRUE(pages[0].startsWith(provider.Service.BaseUrl().toString().toUtf8())) << pages[0].toStdString();
}

} // namespace
} // namespace Quorbel
