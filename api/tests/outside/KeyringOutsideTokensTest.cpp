/*
 * Runs a token store over an in-memory keyring and checks which keyring entry an outside account's
 * sign-in, read and removal touch. Sign-in goes through a broker function handed to the
 * constructor; the tests wait for its tasks with Await before they look at the keyring. The last
 * test leaves tokens aside and checks that a client id comes from the stored settings, with a
 * packaged value for an account that has none stored.
 */
#include "api/outside/KeyringOutsideTokens.h"

#include "api/secrets/InMemoryKeyring.h"
#include "api/tests/outside/AwaitTask.h"
#include "foundation/settings/LocalStorageManager.h"

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

using Testing::Await;
using Testing::Settle;

// token is taken by value, so the coroutine frame owns it and the answer does not hang on a
// variable of the caller.
QCoro::Task<std::optional<QString>> Answer(std::optional<QString> token) { co_return token; }

TEST(KeyringOutsideTokens, ASignInStoresTheBrokersTokenUnderTheAccountsKeyAndACancelStoresNothing)
{
    struct Case {
        const char* name;
        // nullopt stands for a cancelled sign-in. The third case answers with a single space, so a
        // blank token has to count as no token as well.
        std::optional<QString> brokerAnswer;
        bool signedIn;
    } const cases[] = {
        {"granted", QStringLiteral("tok-1"), true},
        {"cancelled", std::nullopt, false},
        {"empty token", QStringLiteral(" "), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new keyring for each case, so the token stored by "granted" cannot show up in the
        // cases after it.
        const auto keyring = std::make_shared<InMemoryKeyring>();
        QList<OutsideAccount> asked;
        KeyringOutsideTokens tokens(keyring, [&](OutsideAccount account) {
            asked.append(account);
            return Answer(c.brokerAnswer);
        });
        EXPECT_EQ(Await(tokens.SignInAsync(OutsideAccount::Instagram)), c.signedIn);
        // Comparing the whole list also catches a second call to the broker, not just a wrong
        // account.
        EXPECT_EQ(asked, QList<OutsideAccount>{OutsideAccount::Instagram});
        EXPECT_EQ(keyring->Peek("InstagramAccessToken"), c.signedIn ? c.brokerAnswer : std::nullopt);
        EXPECT_EQ(Await(tokens.ReadTokenAsync(OutsideAccount::Instagram)), c.signedIn ? c.brokerAnswer : std::nullopt);
        EXPECT_EQ(Await(tokens.ReadTokenAsync(OutsideAccount::Facebook)), std::nullopt);
    }
}

TEST(KeyringOutsideTokens, TokensAreReadAfreshAndRemovedByAccount)
{
    const auto keyring = std::make_shared<InMemoryKeyring>();
    KeyringOutsideTokens tokens(keyring);
    // Built without a broker function, the store ends a sign-in with false instead of failing.
    EXPECT_FALSE(Await(tokens.SignInAsync(OutsideAccount::Facebook)));
    Await(keyring->WriteAsync("liveAccessToken", "live-1"));
    Await(keyring->WriteAsync("dropboxAccessToken", "box-1"));
    EXPECT_EQ(Await(tokens.ReadTokenAsync(OutsideAccount::Live)), QString("live-1"));
    // This write goes round the token store, so "live-2" is read below only if the store keeps no
    // copy of "live-1".
    Await(keyring->WriteAsync("liveAccessToken", "live-2"));
    EXPECT_EQ(Await(tokens.ReadTokenAsync(OutsideAccount::Live)), QString("live-2"));
    Await(tokens.RemoveTokenAsync(OutsideAccount::Live));
    EXPECT_EQ(keyring->Peek("liveAccessToken"), std::nullopt);
    EXPECT_EQ(keyring->Peek("dropboxAccessToken"), QString("box-1"));
    // An entry that is present but empty reads as no token, the same as a missing one.
    Await(keyring->WriteAsync("ClarifaiAccessToken", ""));
    EXPECT_EQ(Await(tokens.ReadTokenAsync(OutsideAccount::Clarifai)), std::nullopt);
}

TEST(OutsideAccount, ClientIdsAreSettingsWithThePackagedDefaults)
{
    EXPECT_EQ(ClientId(OutsideAccount::Facebook), "734216890471382");
    EXPECT_EQ(ClientId(OutsideAccount::Dropbox), "h5rtk8pexs2nvla");
    LocalStorageManager::SetValue(ClientIdKey(OutsideAccount::Facebook), QStringLiteral("999000111222333"));
    // A null string still counts as a stored value, which is what sets Dropbox apart from
    // Instagram below, where nothing is stored in this test.
    LocalStorageManager::SetValue(ClientIdKey(OutsideAccount::Dropbox), QString());
    EXPECT_EQ(ClientId(OutsideAccount::Facebook), "999000111222333");
    // An empty stored id is a service that is not set up, not the default.
    EXPECT_EQ(ClientId(OutsideAccount::Dropbox), "");
    EXPECT_EQ(ClientId(OutsideAccount::Instagram), PackagedClientId(OutsideAccount::Instagram));
}

} // namespace
} // namespace Quorbel
