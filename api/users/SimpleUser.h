#pragma once

#include "api/answers/Responce.h"
#include "api/users/UserStates.h"
#include "platform/ui/Visibility.h"
#include "texts/TextDirection.h"

#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace Quorbel {

class ICommand;

// A user as lists, cards, comments and photos show it, with the values the
// pages bind to and the follow and unfollow operation.
//
// JSON (after the inherited members): _id, followers_count, id, is_blocked,
// is_follow, is_verified, name, photo, photos_count, stickers_count, username.
// Missing members keep their empty values; unknown ones are ignored.
class SimpleUser : public Responce, public std::enable_shared_from_this<SimpleUser> {
public:
    SimpleUser() = default;
    SimpleUser(const SimpleUser& other);
    SimpleUser& operator=(const SimpleUser& other);
    ~SimpleUser() override;

    static inline const QString DefaultAvatarPath = QStringLiteral("/Assets/def_avatar.png");
    static inline const QString defAvataraUri = QStringLiteral("ms-appx:///Assets/def_avatar.png");

    const QString& get__id() const { return m__id; }
    void set__id(const QString& value); // "_id"
    int followers_count = 0;
    const QString& id() const { return m_id; }
    void set_id(const QString& value); // "id", "IsSelf", "ID"
    bool is_blocked() const { return m_isBlocked; }
    void set_is_blocked(bool value); // "is_blocked"
    const std::optional<bool>& Is_follow() const { return m_isFollow; }
    // Stores the value and sets the follow buttons' states; on the signed-in
    // user's own record both buttons collapse and nothing is raised, else
    // "Is_follow", "IsFollowingVisibility", "InvIsFollowingVisibility".
    void set_Is_follow(std::optional<bool> value);
    const std::optional<bool>& is_verified() const { return m_isVerified; }
    void set_is_verified(std::optional<bool> value); // "is_verified"
    const QString& name() const { return m_name; }
    void set_name(const QString& value); // "name"
    // The packaged default picture path when there is no picture or it is
    // one of the service's default avatars; else the held address.
    QString photo() const;
    // The address as held, which is what the JSON carries.
    const QString& HeldPhoto() const { return m_photo; }
    // A null value is ignored; others get the "?c120x120" size unless they
    // name a size already ("?sz=", "?type=", "?c120x120"). Raises "photo".
    void set_photo(const QString& value);
    int Photos_count() const { return m_photosCount; }
    void set_Photos_count(int value);
    int Stickers_public_count() const { return m_stickersCount; }
    void set_Stickers_public_count(int value);
    const QString& username() const { return m_username; }
    void set_username(const QString& value); // "username", "usernameShowXAml"

    QString get_ID() const override { return m_id; }
    // The client is registered and this is the signed-in user (same id).
    bool IsSelf() const;
    Platform::Visibility InvIsSelfVisibility() const { return Platform::ToVisibility(!IsSelf()); }
    Platform::Visibility IsFollowingVisibility() const;
    Platform::Visibility InvIsFollowingVisibility() const;
    int UserPostsCount() const { return m_photosCount + m_stickersCount; }
    Platform::Visibility PhotosTitleVisibility() const;
    Platform::Visibility StickersVisibility() const { return Platform::ToVisibility(m_stickersCount >= 1); }
    Platform::Visibility StickersSeeAllVisibility() const { return Platform::ToVisibility(m_stickersCount >= 4); }
    QString usernameShowXAml() const { return TextDirection::UserName(m_username); }
    // Made from photo() on the first read and kept. A picture that has no
    // absolute address (the packaged default) gives the package address.
    QUrl PhotoUrl() const;
    // The same address made from photo() as it stands now: for one's own
    // picture, which changes under the pages that show it.
    QUrl CurrentPhotoUrl() const;

    // Made on first read and kept.
    UserStates& States() const;
    void set_States(std::shared_ptr<UserStates> value); // "States"

    // Without one set, every read gives a new command over Follow (UnFollow),
    // enabled per CanRequest.
    std::shared_ptr<ICommand> FollowCommand();
    void set_FollowCommand(std::shared_ptr<ICommand> value); // "FollowCommand"
    std::shared_ptr<ICommand> UnFollowCommand();
    void set_UnFollowCommand(std::shared_ptr<ICommand> value); // "UnFollowCommand"

    // False while a follow or unfollow request of this user runs, true after.
    const std::optional<bool>& IsRequest() const { return m_isRequest; }
    void set_IsRequest(std::optional<bool> value); // "IsRequest"
    bool CanRequest() const { return m_isRequest.value_or(true); }

    // The commands' actions: they start FollowOrUnFollow and return at once;
    // a page that must tell a failure awaits FollowOrUnFollow itself.
    void Follow();
    void UnFollow();
    // Asks for the sign-in when needed, then follows or unfollows on the
    // service. Gives what the page that asked tells the user of a failure
    // (the blocked text, else the failure mapping's words); empty when the
    // service agreed or the user did not sign in. The record tells no one.
    // When the answer was lost the follow may have been made: the flag is
    // then read back from the service before the request ends.
    QCoro::Task<QString> FollowOrUnFollow(bool follow);

    // Nothing here; the full user record saves the signed-in user.
    virtual void SaveUserChangedInfo() {}

protected:
    // The id and user name of the signed-in user match this record.
    bool IsSignedInUsersRecord() const;

private:
    void SetFollowState(bool following);
    QCoro::Task<void> ReloadFollowState();

    QString m__id;
    QString m_id;
    bool m_isBlocked = false;
    std::optional<bool> m_isFollow;
    std::optional<bool> m_isVerified;
    QString m_name;
    QString m_photo;
    int m_photosCount = 0;
    int m_stickersCount = 0;
    QString m_username;
    mutable std::optional<QUrl> m_photoUrl;
    mutable std::shared_ptr<UserStates> m_states;
    std::shared_ptr<ICommand> m_followCommand;
    std::shared_ptr<ICommand> m_unFollowCommand;
    std::optional<bool> m_isRequest;
};

void to_json(nlohmann::json& json, const SimpleUser& value);
void from_json(const nlohmann::json& json, SimpleUser& value);

} // namespace Quorbel
