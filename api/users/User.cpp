/*
 * Extends the short user record with the profile members, the texts and visibilities a profile
 * page shows, and the saving of the signed-in user. Changing the following or streams count
 * through its setter hands the record to the session for saving, but only when it is the signed-in
 * user's own. JSON reading fills those two counts directly, so loading a record starts no save.
 * The visibilities and texts are computed from the counts on each call.
 */
#include "api/users/User.h"

#include "api/users/IUserSession.h"
#include "api/users/UserJson.h"
#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"
#include "texts/AppResources.h"

#include <QLocale>

namespace Quorbel {

using Platform::Visibility;

namespace {

// The number with at most `decimals` decimals, trailing zeros dropped, in
// groups of three digits.
QString Grouped(double value, int decimals)
{
    // The English locale is fixed, so the separators do not follow the device: 1234 gives "1,234".
    QString text = QLocale(QLocale::English).toString(value, 'f', decimals);
    // Zeros are cut only behind a decimal point: "10.0" becomes "10", while a whole "100" keeps
    // its zeros.
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

QString CountWithUnit(int count, const QString& unit)
{
    return QStringLiteral("%1 %2").arg(User::ShortCount(count), unit);
}

} // namespace

// Below 10000 the number is written out, then shortened to thousands with one decimal or millions
// with two: 9999 gives "9,999", 10000 gives "10K", 12345 gives "12.3K" and 1250000 gives "1.25M".
QString User::ShortCount(int count)
{
    if (count == 0)
        return QStringLiteral("0");
    if (count < 10000)
        return Grouped(count, 0);
    if (count < 1000000)
        return Grouped(count / 1000.0, 1) + QLatin1Char('K');
    return Grouped(count / 1000000.0, 2) + QLatin1Char('M');
}

void User::set_cover(const QString& value)
{
    // The isNull test lets a change between null and empty through, which == alone would hide.
    if (m_cover == value && m_cover.isNull() == value.isNull())
        return;
    m_cover = value;
    OnPropertyChanged(QStringLiteral("cover"));
}

// Used by FollowOrUnFollow on the signed-in user. The new count is stored before the save starts,
// so the session is handed a record that already has it.
void User::set_Following_count(int value)
{
    if (following_count == value)
        return;
    following_count = value;
    SaveUserChangedInfo();
    OnPropertyChanged(QStringLiteral("Following_count"));
    OnPropertyChanged(QStringLiteral("following_count"));
    OnPropertyChanged(QStringLiteral("NoFollowingStateVisibility"));
}

void User::set_likes_count(int value)
{
    if (m_likesCount == value)
        return;
    m_likesCount = value;
    OnPropertyChanged(QStringLiteral("likes_count"));
}

// Compares pointers, not contents: an equal place in another object counts as a change, and
// editing the held object in place raises nothing.
void User::set_location(std::shared_ptr<Location> value)
{
    if (m_location == value)
        return;
    m_location = std::move(value);
    OnPropertyChanged(QStringLiteral("location"));
}

void User::set_status_message(const QString& value)
{
    if (m_statusMessage == value && m_statusMessage.isNull() == value.isNull())
        return;
    m_statusMessage = value;
    OnPropertyChanged(QStringLiteral("status_message"));
}

// Saves in the same way as set_Following_count.
void User::set_Streams_count(int value)
{
    if (streams_count == value)
        return;
    streams_count = value;
    SaveUserChangedInfo();
    OnPropertyChanged(QStringLiteral("Streams_count"));
    OnPropertyChanged(QStringLiteral("streams_count"));
    OnPropertyChanged(QStringLiteral("NoStreamsStateVisibility"));
    OnPropertyChanged(QStringLiteral("InvNoStreamsStateVisibility"));
}

// No tags at all and an empty list are different values here.
void User::set_Tags(std::optional<QStringList> value)
{
    if (m_tags == value)
        return;
    m_tags = std::move(value);
    OnPropertyChanged(QStringLiteral("Tags"));
}

// Raises even when the value stays the same.
void User::set_username_changed(bool value)
{
    m_usernameChanged = value;
    OnPropertyChanged(QStringLiteral("CanChangeUsername"));
}

QString User::FollowersText() const
{
    return CountWithUnit(followers_count, AppResources::social_followers());
}

QString User::FollowingText() const
{
    return CountWithUnit(following_count, AppResources::social_following());
}

QString User::PostText() const
{
    QString text = AppResources::profile_posts_number();
    return text.replace(QLatin1String("%s"), QString::number(Photos_count() + Stickers_public_count()));
}

QString User::SavedText() const
{
    QString text = AppResources::profile_saved_number();
    // A negative count is shown as 0, in line with NoStreamsStateVisibility, which treats it as
    // having none.
    return text.replace(QLatin1String("%s"), QString::number(std::max(streams_count, 0)));
}

Visibility User::NoPhotoStateVisibility() const
{
    return Platform::ToVisibility(Photos_count() == 0 && Stickers_public_count() == 0);
}

Visibility User::NoFollowersStateVisibility() const
{
    return Platform::ToVisibility(followers_count == 0);
}

Visibility User::NoFollowingStateVisibility() const
{
    return Platform::ToVisibility(following_count == 0);
}

Visibility User::NoStreamsStateVisibility() const
{
    return Platform::ToVisibility(streams_count <= 0);
}

// Not the plain opposite of NoStreamsStateVisibility: on another user's record with streams, both
// are collapsed.
Visibility User::InvNoStreamsStateVisibility() const
{
    return Platform::ToVisibility(streams_count > 0 && IsSelfUser());
}

// Wider than IsSelf, since a matching user name is enough when the ids differ.
bool User::IsSelfUser() const
{
    const IUserSession* session = IUserSession::Current();
    if (!session || !session->IsRegistered())
        return false;
    const std::shared_ptr<User> self = session->SignedInUser();
    return self && (self->id() == id() || self->username() == username());
}

// Does nothing for any record but the signed-in user's, so viewing or changing another profile
// cannot replace the stored user.
void User::SaveUserChangedInfo()
{
    IUserSession* session = IUserSession::Current();
    if (!session || !session->IsRegistered())
        return;
    const std::shared_ptr<User> self = session->SignedInUser();
    // Compares the id only; a matching user name, enough for IsSelfUser, does not lead to a save.
    if (!self || self->id() != id())
        return;
    // Hands over this very object when a shared_ptr owns it. A record on the stack or inside
    // another object has no owner to share, so a copy is passed that can outlive it.
    std::shared_ptr<User> me = std::dynamic_pointer_cast<User>(weak_from_this().lock());
    session->StartSaveUserData(me ? me : std::make_shared<User>(*this));
    OnPropertyChanged(QStringLiteral("SaveUserChangedInfo"));
}

// The output includes the API key; SignedInUserFile erases it before the text reaches the disk.
void to_json(nlohmann::json& json, const User& value)
{
    to_json(json, static_cast<const SimpleUser&>(value));
    json["cover"] = value.cover();
    json["email"] = value.email;
    json["following_count"] = value.following_count;
    json["interests"] = value.interests;
    json["key"] = value.key;
    json["likes_count"] = value.likes_count();
    json["location"] = value.location() ? nlohmann::json(*value.location()) : nlohmann::json();
    json["locations_count"] = value.locations_count;
    json["mature"] = value.mature;
    json["provider"] = value.provider;
    json["registered"] = value.registered;
    json["status_message"] = value.status_message();
    json["streams_count"] = value.streams_count;
    json["tags"] = value.Tags();
    json["tags_count"] = value.tags_count;
    json["username_changed"] = value.username_changed();
}

// The base members come first, so the id is in place before the profile members are read.
void from_json(const nlohmann::json& json, User& value)
{
    from_json(json, static_cast<SimpleUser&>(value));
    Users::ReadProperty<QString>(json, "cover", value, &User::set_cover);
    Json::ReadMember(json, "email", value.email);
    // Written straight to the field: the setter would start a save while the record is only half
    // read.
    Json::ReadMember(json, "following_count", value.following_count);
    Json::ReadMember(json, "interests", value.interests);
    Json::ReadMember(json, "key", value.key);
    Users::ReadProperty<int>(json, "likes_count", value, &User::set_likes_count);
    // A missing or null location keeps the one held. Otherwise a new object is made, which
    // set_location sees as a change even if the contents are equal.
    if (json.is_object() && json.contains("location") && !json.at("location").is_null())
        value.set_location(std::make_shared<Location>(json.at("location").get<Location>()));
    Json::ReadMember(json, "locations_count", value.locations_count);
    Json::ReadMember(json, "mature", value.mature);
    Json::ReadMember(json, "provider", value.provider);
    Json::ReadMember(json, "registered", value.registered);
    Users::ReadProperty<QString>(json, "status_message", value, &User::set_status_message);
    // Also bypasses its setter, for the same reason as following_count.
    Json::ReadMember(json, "streams_count", value.streams_count);
    Users::ReadProperty<std::optional<QStringList>>(json, "tags", value, &User::set_Tags);
    Json::ReadMember(json, "tags_count", value.tags_count);
    Users::ReadProperty<bool>(json, "username_changed", value, &User::set_username_changed);
}

} // namespace Quorbel
