#pragma once

#include "api/users/Location.h"
#include "api/users/SimpleUser.h"

#include <QStringList>

#include <memory>
#include <optional>

namespace Quorbel {

// The full profile of a user; also the signed-in user, whose key is the API
// key of the community service.
//
// JSON (after those of SimpleUser): cover, email, following_count, interests,
// key, likes_count, location, locations_count, mature, provider, registered,
// status_message, streams_count, tags, tags_count, username_changed.
class User : public SimpleUser {
public:
    User() = default;
    User(const User&) = default;
    User& operator=(const User&) = default;

    const QString& cover() const { return m_cover; }
    void set_cover(const QString& value); // "cover"
    QString email;
    // Read from JSON without a notification; Following_count changes it.
    int following_count = 0;
    int Following_count() const { return following_count; }
    // Saves the signed-in user, then "Following_count", "following_count",
    // "NoFollowingStateVisibility".
    void set_Following_count(int value);
    std::optional<QStringList> interests;
    // The API key; present only for the signed-in user.
    QString key;
    int likes_count() const { return m_likesCount; }
    void set_likes_count(int value); // "likes_count"
    const std::shared_ptr<Location>& location() const { return m_location; }
    void set_location(std::shared_ptr<Location> value); // "location"
    int locations_count = 0;
    bool mature = false;
    // "site", "facebook", "google", "microsoft", "dropbox", "instagram".
    QString provider;
    bool registered = false;
    const QString& status_message() const { return m_statusMessage; }
    void set_status_message(const QString& value); // "status_message"
    int streams_count = 0;
    int Streams_count() const { return streams_count; }
    // Saves the signed-in user, then "Streams_count", "streams_count",
    // "NoStreamsStateVisibility", "InvNoStreamsStateVisibility".
    void set_Streams_count(int value);
    const std::optional<QStringList>& Tags() const { return m_tags; }
    void set_Tags(std::optional<QStringList> value); // "Tags"
    int tags_count = 0;
    bool username_changed() const { return m_usernameChanged; }
    void set_username_changed(bool value); // "CanChangeUsername"
    bool CanChangeUsername() const { return !m_usernameChanged; }

    QString FollowersText() const;
    QString FollowingText() const;
    QString PostText() const;
    QString SavedText() const;
    Platform::Visibility NoPhotoStateVisibility() const;
    Platform::Visibility NoFollowersStateVisibility() const;
    Platform::Visibility NoFollowingStateVisibility() const;
    Platform::Visibility NoStreamsStateVisibility() const;
    Platform::Visibility InvNoStreamsStateVisibility() const;
    // This is the signed-in user: same id, or else the same user name.
    bool IsSelfUser() const;

    // The same account: equal keys.
    bool Equals(const User& other) const { return key == other.key; }

    // When this is the signed-in user: saves it (in the background) and
    // raises "SaveUserChangedInfo".
    void SaveUserChangedInfo() override;

    // "{0:#,#}" below 10000, one decimal and "K" below a million, else two
    // decimals and "M"; "0" for zero.
    static QString ShortCount(int count);

private:
    QString m_cover;
    int m_likesCount = 0;
    std::shared_ptr<Location> m_location;
    QString m_statusMessage;
    std::optional<QStringList> m_tags;
    bool m_usernameChanged = false;
};

void to_json(nlohmann::json& json, const User& value);
void from_json(const nlohmann::json& json, User& value);

} // namespace Quorbel
