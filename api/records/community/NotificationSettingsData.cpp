/*
 * Converts the notification settings between JSON and nested records: the answer holds the
 * settings, which hold one record for in-app and one for push notifications. The switches go
 * through two small templates that pair a JSON name with a pointer to the bool member. Two push
 * members are not treated as switches and keep whatever JSON value arrived.
 */
#include "api/records/community/NotificationSettingsData.h"

#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"

namespace Quorbel {
namespace {

// The seven switches both records share, in the order the service writes
// them (push puts its two extra members among them).
template <typename Record>
void WriteSwitch(nlohmann::json& json, const char* name, const Record& value, bool Record::*member)
{
    // Record is deduced from both value and member, and the two must agree. The switches therefore
    // have to be declared in the record itself: a pointer to a member inherited from a base names
    // the base, and the call would not compile.
    json[name] = value.*member;
}

template <typename Record>
void ReadSwitch(const nlohmann::json& json, const char* name, Record& value, bool Record::*member)
{
    Json::ReadMember(json, name, value.*member);
}

// A member of any JSON type, kept as read; a missing one stays null.
nlohmann::json ReadAny(const nlohmann::json& json, const char* name)
{
    // An array, a text or a null in place of an object gives null, the same result as a missing
    // name.
    if (!json.is_object())
        return nullptr;
    const auto it = json.find(name);
    // A default-constructed value is JSON null. A found member is returned as a copy, so it does
    // not depend on the source document staying alive.
    return it == json.end() ? nlohmann::json() : *it;
}

} // namespace

void to_json(nlohmann::json& json, const InAppNotification& value)
{
    using R = InAppNotification;
    // nlohmann::json sorts object keys by name, so the order of these calls does not decide the
    // order in the output.
    WriteSwitch(json, "comment_added", value, &R::comment_added);
    WriteSwitch(json, "follow_added", value, &R::follow_added);
    WriteSwitch(json, "rwk_used", value, &R::rwk_used);
    WriteSwitch(json, "like_added", value, &R::like_added);
    WriteSwitch(json, "mention_added", value, &R::mention_added);
    WriteSwitch(json, "photo_reposted", value, &R::photo_reposted);
    WriteSwitch(json, "user_tag_added", value, &R::user_tag_added);
}

void from_json(const nlohmann::json& json, InAppNotification& value)
{
    using R = InAppNotification;
    ReadSwitch(json, "comment_added", value, &R::comment_added);
    ReadSwitch(json, "follow_added", value, &R::follow_added);
    ReadSwitch(json, "rwk_used", value, &R::rwk_used);
    ReadSwitch(json, "like_added", value, &R::like_added);
    ReadSwitch(json, "mention_added", value, &R::mention_added);
    ReadSwitch(json, "photo_reposted", value, &R::photo_reposted);
    ReadSwitch(json, "user_tag_added", value, &R::user_tag_added);
}

void to_json(nlohmann::json& json, const PushNotification& value)
{
    using R = PushNotification;
    WriteSwitch(json, "comment_added", value, &R::comment_added);
    WriteSwitch(json, "follow_added", value, &R::follow_added);
    // Written directly, as it is no bool member for WriteSwitch. If the member was missing when
    // read, it goes out as an explicit null.
    json["friend_joined"] = value.friend_joined;
    WriteSwitch(json, "rwk_used", value, &R::rwk_used);
    WriteSwitch(json, "like_added", value, &R::like_added);
    WriteSwitch(json, "mention_added", value, &R::mention_added);
    WriteSwitch(json, "photo_reposted", value, &R::photo_reposted);
    json["photo_viewed"] = value.photo_viewed;
    WriteSwitch(json, "user_tag_added", value, &R::user_tag_added);
}

void from_json(const nlohmann::json& json, PushNotification& value)
{
    using R = PushNotification;
    ReadSwitch(json, "comment_added", value, &R::comment_added);
    ReadSwitch(json, "follow_added", value, &R::follow_added);
    // Assigned on every read: a missing member replaces an earlier value with null.
    value.friend_joined = ReadAny(json, "friend_joined");
    ReadSwitch(json, "rwk_used", value, &R::rwk_used);
    ReadSwitch(json, "like_added", value, &R::like_added);
    ReadSwitch(json, "mention_added", value, &R::mention_added);
    ReadSwitch(json, "photo_reposted", value, &R::photo_reposted);
    value.photo_viewed = ReadAny(json, "photo_viewed");
    ReadSwitch(json, "user_tag_added", value, &R::user_tag_added);
}

void to_json(nlohmann::json& json, const NotificationSettings& value)
{
    // Each half is assigned as a whole, and its type selects the matching conversion.
    json["in_app"] = value.in_app;
    json["push"] = value.push;
}

void from_json(const nlohmann::json& json, NotificationSettings& value)
{
    Json::ReadMember(json, "in_app", value.in_app);
    Json::ReadMember(json, "push", value.push);
}

void to_json(nlohmann::json& json, const NotificationSettingsData& value)
{
    // The base members are written through the cast, which also keeps this overload from calling
    // itself.
    to_json(json, static_cast<const Responce&>(value));
    json["notification_settings"] = value.notification_settings;
}

void from_json(const nlohmann::json& json, NotificationSettingsData& value)
{
    // The base is read from the same JSON object, as its members stand beside
    // notification_settings and not in an object of their own.
    from_json(json, static_cast<Responce&>(value));
    Json::ReadMember(json, "notification_settings", value.notification_settings);
}

} // namespace Quorbel
