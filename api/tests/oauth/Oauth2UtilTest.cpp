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
        EXPECT_EQ(c.util.redirectUrl() == Oauth2Util::PackagedCommonRedirect, !c.ownRedirect);
        EXPECT_EQ(QUrl(c.util.redirectUrl()).scheme(), c.plainHttpRedirect ? "http" : "https");
        EXPECT_EQ(QUrl(c.util.oauth2AccessTokenEndPoint()).scheme(), "https");
        EXPECT_EQ(!c.util.oauth2ClientSecret().isEmpty(), c.secret);
        EXPECT_EQ(c.util.oauth2ClientId(), PackagedClientId(c.util.Account()));

        // A deployment points the service elsewhere, or leaves it out.
        LocalStorageManager::SetValue(c.util.SettingKey("TokenEndPoint"), QStringLiteral("https://t.example/tok"));
        LocalStorageManager::SetValue(Oauth2Util::CommonRedirectKey, QStringLiteral("https://r.example/"));
        LocalStorageManager::SetValue(ClientSecretKey(c.util.Account()), QString());
        EXPECT_EQ(c.util.oauth2AccessTokenEndPoint(), "https://t.example/tok");
        EXPECT_EQ(c.util.redirectUrl() == "https://r.example/", !c.ownRedirect);
        EXPECT_EQ(c.util.oauth2ClientSecret(), "");
        LocalStorageManager::RemoveValue(Oauth2Util::CommonRedirectKey);
    }
    EXPECT_TRUE(GoogleOauthUtil::Instance().oauth2ClientId().endsWith(".apps.googleusercontent.com"));
    EXPECT_EQ(InstagramOAuthUtils::keyUserId, "InstagramUserId");
}

} // namespace
} // namespace Quorbel
