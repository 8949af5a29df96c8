/*
 * Checks the settings the client falls back on, the settings it reads from a service answer, and
 * which addresses it accepts from either source. Built-in values come from ClientDefaults, and the
 * accessors of the settings fall back on them when a member is absent. The last test goes one step
 * further back and checks how ClientDefaults itself is put together from local storage and the
 * request settings.
 */
#include "api/client/ClientDefaults.h"
#include "api/client/Merovant.h"
#include "api/client/MerovantSettings.h"
#include "api/requests/RequestSettings.h"
#include "foundation/settings/LocalStorageManager.h"

#include <gtest/gtest.h>

using namespace Quorbel;

namespace {

TEST(MerovantSettingsTest, TheClientsOwnDefaults)
{
    const MerovantSettings settings = MerovantSettings::ClientDefault();
    EXPECT_TRUE(settings.promote_shop_items_in_social);
    ASSERT_TRUE(settings.api);
    EXPECT_EQ(settings.api->Base_url(), ClientDefaults::Current().MainApiAddress);
    EXPECT_EQ(settings.api->Upload_url(), ClientDefaults::Current().UploadAddress);
    EXPECT_EQ(settings.TagsArray().size(), 33);
    EXPECT_EQ(settings.TagsArray().front(), "color splash");
    EXPECT_EQ(settings.Resource_url(), ClientDefaults::Current().ResourceAddress);
    EXPECT_EQ(settings.DefaulAvatarUrl(), ClientDefaults::Current().DefaultAvatar);
    EXPECT_FALSE(settings.ShuffledPromotingShopItems());
    // Either of two tags may be given, so the test accepts both instead of fixing one.
    EXPECT_TRUE(settings.MyNetworkTag() == "blackandwhite" || settings.MyNetworkTag() == "retro");

    // Read from text, nothing but what the text holds.
    const auto read = nlohmann::json::parse("{}").get<MerovantSettings>();
    // Defaults are not mixed into parsed settings: the same flag that is true in ClientDefault is
    // false when the text is an empty object.
    EXPECT_FALSE(read.promote_shop_items_in_social);
    EXPECT_FALSE(read.api);
}

TEST(MerovantSettingsTest, TagsAreSplitAtEveryCommaOncePerObject)
{
    // Empty parts and spaces are kept, so \"a,,b\" gives three tags and an empty text gives one
    // empty tag.
    const std::vector<std::pair<QString, QStringList>> cases{
        {"a,,b", {"a", "", "b"}}, {"", {""}}, {" x , y", {" x ", " y"}}};
    for (const auto& [tags, expected] : cases) {
        MerovantSettings settings;
        settings.gallery_promo_tags = tags;
        EXPECT_EQ(settings.TagsArray(), expected) << tags.toStdString();
        // The first call keeps its split list, so a later change of the text does not show. This
        // is why each case needs a new object.
        settings.gallery_promo_tags = "changed";
        EXPECT_EQ(settings.TagsArray(), expected);
    }
}

TEST(MerovantSettingsTest, JsonRoundTripKeepsTheMembers)
{
    // In these nested braces nlohmann makes an object of a list whose elements are all pairs
    // starting with a string, and an array of anything else; {\"pro\"} is therefore an array of
    // one.
    const nlohmann::json answer = {
        {"status", "success"},
        {"api", {{"base_url", "https://api.example.test/"}}},
        {"contests", {{{"version", 2}, {"tabs", {{{"title", "Vote"}, {"hide_after_submit", true}}}}}}},
        {"experiments", {{{"name", "feed"}, {"variant", "b"}}}},
        {"log", {{"log_info", true}, {"session_timeout", 0}}},
        {"segments", {"pro"}},
        {"use_feature_required_signup", true},
        {"watermark", {{"enabled", true}, {"scale", 0.5}, {"watermark_url", "https://cdn.test/w.png"}}},
        {"windows_ads", {{{"name", "video"}, {"enabled", true}, {"interval", 3}}}},
        {"promoting_shop_items_uids", {"a", "b", "c"}},
    };
    const auto settings = answer.get<MerovantSettings>();
    ASSERT_TRUE(settings.log);
    // A stored zero is a real value and must not be taken for a missing one, which would give
    // 10000 as below.
    EXPECT_EQ(settings.log->SessionTimeout(), 0);
    EXPECT_EQ(AnalyticsLog{}.SessionTimeout(), 10000);
    ASSERT_TRUE(settings.contests);
    EXPECT_TRUE(settings.contests->front().tabs.front().hide_after_submit);
    EXPECT_EQ(settings.watermark->watermark_url, QUrl("https://cdn.test/w.png"));
    EXPECT_EQ(settings.api->Base_url(), QUrl("https://api.example.test/"));
    // Only base_url was in the answer. The retry address falls back to the client's main address,
    // not to the base_url beside it.
    EXPECT_EQ(settings.api->Retry_url(), ClientDefaults::Current().MainApiAddress);
    QStringList shuffled = *settings.ShuffledPromotingShopItems();
    // The order is drawn once per object and then kept, so two calls agree. The list is sorted
    // before the next check because the drawn order is not predictable.
    EXPECT_EQ(*settings.ShuffledPromotingShopItems(), shuffled);
    shuffled.sort();
    EXPECT_EQ(shuffled, (QStringList{"a", "b", "c"}));

    const auto again = nlohmann::json(settings).get<MerovantSettings>();
    // Compares the two written forms, so a member lost or altered between writing and reading
    // shows up as a difference.
    EXPECT_EQ(nlohmann::json(again), nlohmann::json(settings));
}

TEST(MerovantSettingsTest, OnlyHttpsOrLoopbackServiceAddressesAreTaken)
{
    // Plain http passes only for a loopback host, given as a name, an IPv4 or an IPv6 address. An
    // https address without a host is refused too.
    const std::vector<std::pair<QString, bool>> cases{
        {"https://api.example.test/", true}, {"http://127.0.0.1:8080/", true}, {"http://[::1]:80/", true},
        {"http://localhost:9/", true},       {"http://api.example.test/", false}, {"ftp://api.example.test/", false},
        {"https:///nohost", false},          {"not an address", false},           {"", false}};
    for (const auto& [address, accepted] : cases) {
        EXPECT_EQ(Merovant::IsAcceptableBaseAddress(address), accepted) << address.toStdString();
        MerovantSettings settings;
        settings.api = Api{address, {}, {}, {}};
        // The result is true when the address was refused, and the settings are then changed in
        // place: base_url is emptied while the api record stays.
        EXPECT_EQ(Merovant::RefuseUnsafeBaseAddress(settings), !accepted);
        EXPECT_EQ(settings.api->base_url.has_value(), accepted);
    }
}

} // namespace

namespace {

TEST(ClientDefaultsTest, LocalSettingsReplaceTheBuiltInAddressesOnlyWithHttps)
{
    LocalStorageManager::SetValue(ClientDefaults::UploadAddressKey, SettingValue(QString("https://up.example.test/")));
    LocalStorageManager::SetValue(ClientDefaults::ResourceAddressKey, SettingValue(QString("http://res.example.test/")));
    // A number stored where text is expected counts as no setting, so the built-in avatar is used.
    LocalStorageManager::SetValue(ClientDefaults::DefaultAvatarKey, SettingValue(qint32(7)));
    const ClientDefaults read = ClientDefaults::FromLocalSettings();
    const ClientDefaults builtIn;
    EXPECT_EQ(read.UploadAddress, QUrl("https://up.example.test/"));
    EXPECT_EQ(read.ResourceAddress, builtIn.ResourceAddress);
    EXPECT_EQ(read.DefaultAvatar, builtIn.DefaultAvatar);
    // The main address follows the request settings, which is how a test or a start pointed at
    // another service redirects the client.
    EXPECT_EQ(read.MainApiAddress, RequestSettings::Current().DefaultBaseAddress);
}

} // namespace
