/*
 * Checks reading and writing of the notification switches for the in-app and push channels. Plain
 * switches must be booleans, while some push members may hold JSON of other types and are kept as
 * sent.
 */
#include "api/records/community/NotificationSettingsData.h"

#include "core/json/QtJson.h"

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

TEST(NotificationSettingsData, ReadsTheSwitchesAndKeepsTheFreeMembersAsSent)
{
    // The push part mixes switches with a number and an object, and leaves out like_added, so both
    // kinds of member and a missing one are covered.
    const auto answer = nlohmann::json::parse(R"({
        "status": "success",
        "notification_settings": {
            "in_app": {"comment_added": true, "like_added": true, "rwk_used": false},
            "push": {"follow_added": true, "photo_viewed": 3, "friend_joined": {"on": true, "since": "2020"},
                     "user_tag_added": true}
        }
    })").get<NotificationSettingsData>();
    ASSERT_TRUE(answer.notification_settings && answer.notification_settings->in_app);
    const InAppNotification& inApp = *answer.notification_settings->in_app;
    EXPECT_TRUE(inApp.comment_added);
    EXPECT_TRUE(inApp.like_added);
    EXPECT_FALSE(inApp.mention_added) << "a missing switch is off";
    ASSERT_TRUE(answer.notification_settings->push);
    const PushNotification& push = *answer.notification_settings->push;
    EXPECT_TRUE(push.follow_added);
    EXPECT_TRUE(push.user_tag_added);
    EXPECT_FALSE(push.like_added);
    EXPECT_EQ(push.photo_viewed, 3);

    const nlohmann::json written = *answer.notification_settings;
    EXPECT_EQ(written.at("push").at("friend_joined"), nlohmann::json::parse(R"({"on": true, "since": "2020"})"));
    EXPECT_EQ(written.at("push").at("photo_viewed"), 3);
    // Three switches were sent but seven are written, since the missing ones are written as well.
    EXPECT_EQ(written.at("in_app").size(), 7u);

    // An empty in_app object still gives a settings object with its switches off, whereas a
    // missing push gives null.
    const auto withoutPush = nlohmann::json::parse(R"({"notification_settings": {"in_app": {}}})")
                                 .get<NotificationSettingsData>();
    ASSERT_TRUE(withoutPush.notification_settings);
    EXPECT_TRUE(withoutPush.notification_settings->in_app);
    EXPECT_FALSE(withoutPush.notification_settings->push);
    // Text in place of a boolean throws instead of reading as off.
    EXPECT_THROW(nlohmann::json::parse(R"({"in_app": {"like_added": "yes"}})").get<NotificationSettings>(),
                 nlohmann::json::type_error);
}

} // namespace
} // namespace Quorbel
