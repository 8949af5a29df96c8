/*
 * Checks the addresses and client credentials that six OAuth utilities hand out, from packaged
 * defaults, from settings and from an environment variable. The first test runs one table of
 * expectations over all six services, then writes settings over the defaults. The second sends the
 * endpoints of two services to a local base address and checks which source wins. Settings and
 * environment outlive a single check, so the order of setting and removing values matters.
 */
#include "api/oauth/ClarifaiUtil.h"
#include "api/oauth/DropBoxOauthUtil.h"
#include "api/oauth/FacebookOauthUtil.h"
#include "api/oauth/GoogleOauthUtil.h"
#include "api/oauth/InstagramOAuthUtils.h"
#include "api/oauth/LiveOauthUtil.h"
#include "foundation/settings/LocalStorageManager.h"

#include <QUrl>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

TEST(Oauth2Util, EveryServiceReadsItsAddressesFromSettingsWithPackagedDefaults)
{
    struct Case {
        // A reference, so each row works on the service's own instance; a member held by value
        // would slice it down to the base class.
        const Oauth2Util& util;
        const char* tokenKey;
        bool hasCheck;
        bool ownRedirect;
        bool plainHttpRedirect;
        bool secret;
    } const cases[] = {
        {FacebookOauthUtil::Instance(), "facebookAccessToken", true, true, false, true},
        {GoogleOauthUtil::Instance(), "googleAccessToken", true, true, true, true},
        {LiveOauthUtil::Instance(), "liveAccessToken", true, true, false, false},
        {DropBoxOauthUtil::Instance(), "dropboxAccessToken", false, false, false, false},
        {InstagramOAuthUtils::Instance(), "InstagramAccessToken", false, false, false, true},
        {ClarifaiUtil::Instance(), "ClarifaiAccessToken", false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tokenKey);
        EXPECT_EQ(c.util.keyAccessToken(), c.tokenKey);
        EXPECT_EQ(c.util.oauth2AccessTokenVerifyUrl().isEmpty(), !c.hasCheck);
        // Equality with the packaged common redirect must hold exactly when the row has no
        // redirect of its own, so a service that wrongly falls back to the common one fails here
        // too.
        EXPECT_EQ(c.util.redirectUrl() == Oauth2Util::PackagedCommonRedirect, !c.ownRedirect);
        EXPECT_EQ(QUrl(c.util.redirectUrl()).scheme(), c.plainHttpRedirect ? "http" : "https");
        EXPECT_EQ(QUrl(c.util.oauth2AccessTokenEndPoint()).scheme(), "https");
        EXPECT_EQ(!c.util.oauth2ClientSecret().isEmpty(), c.secret);
        EXPECT_EQ(c.util.oauth2ClientId(), PackagedClientId(c.util.Account()));

        // A deployment points the service elsewhere, or leaves it out.
        LocalStorageManager::SetValue(c.util.SettingKey("TokenEndPoint"), QStringLiteral("https://t.example/tok"));
        LocalStorageManager::SetValue(Oauth2Util::CommonRedirectKey, QStringLiteral("https://r.example/"));
        // An empty value is stored, not removed. Facebook's secret was not empty above, so the ""
        // read back below shows that a stored empty value counts and does not fall back to the
        // default.
        LocalStorageManager::SetValue(ClientSecretKey(c.util.Account()), QString());
        EXPECT_EQ(c.util.oauth2AccessTokenEndPoint(), "https://t.example/tok");
        EXPECT_EQ(c.util.redirectUrl() == "https://r.example/", !c.ownRedirect);
        EXPECT_EQ(c.util.oauth2ClientSecret(), "");
        LocalStorageManager::RemoveValue(Oauth2Util::CommonRedirectKey);
    }
    EXPECT_TRUE(GoogleOauthUtil::Instance().oauth2ClientId().endsWith(".apps.googleusercontent.com"));
    EXPECT_EQ(InstagramOAuthUtils::keyUserId, "InstagramUserId");
}

// A run with a stand-in for the outside services signs in there too: every
// endpoint a service has goes to the stand-in under the service's own path,
// an endpoint it lacks stays missing, its redirect stays, and a setting still
// comes first.
TEST(Oauth2Util, AStandInRunSignsInAtTheStandIn)
{
    const QByteArray before = qgetenv("QUORBEL_OUTSIDE_BASE");
    qputenv("QUORBEL_OUTSIDE_BASE", "http://127.0.0.1:5/outside");
    const FacebookOauthUtil& facebook = FacebookOauthUtil::Instance();
    const DropBoxOauthUtil& dropbox = DropBoxOauthUtil::Instance();
    // A stored endpoint comes before the environment, and the table test stores one under these
    // same keys, so both go before anything is read.
    LocalStorageManager::RemoveValue(facebook.SettingKey("TokenEndPoint"));
    LocalStorageManager::RemoveValue(dropbox.SettingKey("TokenEndPoint"));
    EXPECT_EQ(facebook.oauth2AuthorizationEndPoint(), "http://127.0.0.1:5/outside/oauth/Facebook/AuthorizationEndPoint");
    EXPECT_EQ(facebook.oauth2AccessTokenEndPoint(), "http://127.0.0.1:5/outside/oauth/Facebook/TokenEndPoint");
    EXPECT_EQ(facebook.oauth2AccessTokenVerifyUrl(), "http://127.0.0.1:5/outside/oauth/Facebook/TokenVerifyUrl");
    EXPECT_EQ(facebook.redirectUrl(), "https://m.facebook.com/connect/login_success.html");
    EXPECT_EQ(QUrl(dropbox.oauth2AuthorizationEndPoint()).host(), "127.0.0.1");
    // Dropbox has no verify address, and an empty one must not become a path under the base.
    EXPECT_TRUE(dropbox.oauth2AccessTokenVerifyUrl().isEmpty());
    LocalStorageManager::SetValue(facebook.SettingKey("TokenEndPoint"), QStringLiteral("https://t.example/tok"));
    EXPECT_EQ(facebook.oauth2AccessTokenEndPoint(), "https://t.example/tok");
    LocalStorageManager::RemoveValue(facebook.SettingKey("TokenEndPoint"));
    // A base that is no stand-in (not this machine, not https) is not taken.
    qputenv("QUORBEL_OUTSIDE_BASE", "http://example.com/outside");
    // The same instance gave the local address a moment ago, so the base is looked up again on
    // later calls.
    EXPECT_EQ(facebook.oauth2AuthorizationEndPoint(), "https://www.facebook.com/dialog/oauth");
    // A null array means the variable was not set, which is different from set but empty, so it is
    // unset again rather than written back as "".
    if (before.isNull())
        qunsetenv("QUORBEL_OUTSIDE_BASE");
    else
        qputenv("QUORBEL_OUTSIDE_BASE", before);
}

} // namespace
} // namespace Quorbel
