/*
 * Holds the short form of a user, tells bound pages about changes and runs the follow and unfollow
 * requests. JSON reading goes through the setters for nearly all members, so a record being filled
 * raises the same notifications as one being edited. Several answers depend on who is signed in,
 * which is asked of the installed session at each call and not stored. A follow request marks the
 * record busy, sends, updates the flag and the signed-in user's count, and then frees the record
 * again. Follow state lives both in the flag and in the button states, and set_Is_follow is where
 * the two are brought together.
 */
#include "api/users/SimpleUser.h"

#include "api/answers/FailureText.h"
#include "api/answers/ResponceHandler.h"
#include "api/client/ClientDefaults.h"
#include "api/requests/RequestController.h"
#include "api/signin/ISignInGate.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "api/users/IUserSession.h"
#include "api/users/User.h"
#include "api/users/UserJson.h"
#include "core/async/FireAndForget.h"
#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"
#include "foundation/helpers/RelayCommand.h"
#include "texts/AppResources.h"

namespace Quorbel {

using Platform::Visibility;

namespace {

const QString SizeSuffix = QStringLiteral("?c120x120");

bool NamesItsSize(const QString& address)
{
    return address.contains(QLatin1String("?sz=")) || address.contains(QLatin1String("?type="))
        || address.contains(SizeSuffix);
}

// For optionals this keeps "not known" apart from false, so going from no value to false counts as
// a change.
template <typename T>
bool Differs(const T& held, const T& value)
{
    return !(held == value);
}

// Qt's == treats a null and an empty string as equal. The extra test makes a step from null to
// empty a change, which matters because other code here asks isNull().
bool Differs(const QString& held, const QString& value)
{
    return held != value || held.isNull() != value.isNull();
}

} // namespace

// The copy gets its own shared ownership, so weak_from_this never leads back to the source. The
// cached picture address, the button states and the commands are left out: states and commands
// belong to one record, and the copy makes its own on first read.
SimpleUser::SimpleUser(const SimpleUser& other)
    : Responce(other)
    , std::enable_shared_from_this<SimpleUser>()
    , followers_count(other.followers_count)
    , m__id(other.m__id)
    , m_id(other.m_id)
    , m_isBlocked(other.m_isBlocked)
    , m_isFollow(other.m_isFollow)
    , m_isVerified(other.m_isVerified)
    , m_name(other.m_name)
    , m_photo(other.m_photo)
    , m_photosCount(other.m_photosCount)
    , m_stickersCount(other.m_stickersCount)
    , m_username(other.m_username)
    , m_isRequest(other.m_isRequest)
{
}

// The target keeps its own button states and commands and raises no notifications; whoever assigns
// must refresh the bindings.
SimpleUser& SimpleUser::operator=(const SimpleUser& other)
{
    if (this == &other)
        return *this;
    Responce::operator=(other);
    followers_count = other.followers_count;
    m__id = other.m__id;
    m_id = other.m_id;
    m_isBlocked = other.m_isBlocked;
    m_isFollow = other.m_isFollow;
    m_isVerified = other.m_isVerified;
    m_name = other.m_name;
    m_photo = other.m_photo;
    m_photosCount = other.m_photosCount;
    m_stickersCount = other.m_stickersCount;
    m_username = other.m_username;
    // The cached address was made from the old picture, so the next PhotoUrl call has to build it
    // again.
    m_photoUrl.reset();
    m_isRequest = other.m_isRequest;
    return *this;
}

SimpleUser::~SimpleUser() = default;

void SimpleUser::set__id(const QString& value)
{
    if (!Differs(m__id, value))
        return;
    m__id = value;
    OnPropertyChanged(QStringLiteral("_id"));
}

// IsSelf and ID are computed from the id, so bindings to them are told as well.
void SimpleUser::set_id(const QString& value)
{
    if (!Differs(m_id, value))
        return;
    m_id = value;
    OnPropertyChanged(QStringLiteral("id"));
    OnPropertyChanged(QStringLiteral("IsSelf"));
    OnPropertyChanged(QStringLiteral("ID"));
}

void SimpleUser::set_is_blocked(bool value)
{
    if (m_isBlocked == value)
        return;
    m_isBlocked = value;
    OnPropertyChanged(QStringLiteral("is_blocked"));
}

// There is no test for an unchanged value, so the button states are set again on each call. The id
// must already be in place, since it decides whether this is the signed-in user's own record.
void SimpleUser::set_Is_follow(std::optional<bool> value)
{
    m_isFollow = value;
    const IUserSession* session = IUserSession::Current();
    if (session && session->IsRegistered()) {
        const std::shared_ptr<User> self = session->SignedInUser();
        if (self && self->id() == m_id) {
            States().SetFollowVisibility(Visibility::Collapsed);
            States().SetFollowingVisibility(Visibility::Collapsed);
            return;
        }
    }
    // An unknown flag counts as not following, so the follow button shows and the following button
    // is hidden.
    const bool following = value.value_or(false);
    States().SetFollowVisibility(Platform::ToVisibility(!following));
    States().SetFollowingVisibility(Platform::ToVisibility(following));
    OnPropertyChanged(QStringLiteral("Is_follow"));
    OnPropertyChanged(QStringLiteral("IsFollowingVisibility"));
    OnPropertyChanged(QStringLiteral("InvIsFollowingVisibility"));
}

void SimpleUser::set_is_verified(std::optional<bool> value)
{
    if (!Differs(m_isVerified, value))
        return;
    m_isVerified = value;
    OnPropertyChanged(QStringLiteral("is_verified"));
}

void SimpleUser::set_name(const QString& value)
{
    if (!Differs(m_name, value))
        return;
    m_name = value;
    OnPropertyChanged(QStringLiteral("name"));
}

// Compares the held address both as it stands and without the appended size. With a default avatar
// "a.png", a held "a.png?c120x120" is cut back to "a.png", matches, and gives the packaged
// picture. The uncut comparison covers a default address that carries the suffix itself.
QString SimpleUser::photo() const
{
    if (m_photo.isNull())
        return DefaultAvatarPath;
    const IUserSession* session = IUserSession::Current();
    // Without a session there are no settings to ask, so the client's built-in default is compared
    // instead.
    const QString settingsAvatar = session ? session->DefaultAvatarUrl() : ClientDefaults::Current().DefaultAvatar;
    // The size this record appended is no part of the address compared.
    const QString address = m_photo.endsWith(SizeSuffix) ? m_photo.chopped(SizeSuffix.size()) : m_photo;
    for (const QString& avatar : {settingsAvatar, ClientDefaults::Current().SecondDefaultAvatar}) {
        if (m_photo == avatar || address == avatar)
            return DefaultAvatarPath;
    }
    return m_photo;
}

void SimpleUser::set_photo(const QString& value)
{
    if (value.isNull())
        return;
    // The held address normally carries the suffix, so the new value is compared in that form:
    // setting "a.png" again over a held "a.png?c120x120" changes nothing and raises nothing.
    const QString compared = value.contains(SizeSuffix) ? value : value + SizeSuffix;
    if (compared == m_photo)
        return;
    m_photo = NamesItsSize(value) ? value : value + SizeSuffix;
    OnPropertyChanged(QStringLiteral("photo"));
}

// The count itself has no notification of its own; the names raised are the values computed from
// it.
void SimpleUser::set_Photos_count(int value)
{
    if (m_photosCount == value)
        return;
    m_photosCount = value;
    OnPropertyChanged(QStringLiteral("PhotosTitleVisibility"));
    OnPropertyChanged(QStringLiteral("NoPhotoStateVisibility"));
    OnPropertyChanged(QStringLiteral("UserPostsCount"));
}

void SimpleUser::set_Stickers_public_count(int value)
{
    if (m_stickersCount == value)
        return;
    m_stickersCount = value;
    OnPropertyChanged(QStringLiteral("StickersVisibility"));
    OnPropertyChanged(QStringLiteral("PhotosTitleVisibility"));
    OnPropertyChanged(QStringLiteral("StickersSeeAllVisibility"));
    OnPropertyChanged(QStringLiteral("NoPhotoStateVisibility"));
    OnPropertyChanged(QStringLiteral("UserPostsCount"));
}

void SimpleUser::set_username(const QString& value)
{
    if (!Differs(m_username, value))
        return;
    m_username = value;
    OnPropertyChanged(QStringLiteral("username"));
    OnPropertyChanged(QStringLiteral("usernameShowXAml"));
}

// Matches by id alone and needs a registered session, unlike IsSignedInUsersRecord below.
bool SimpleUser::IsSelf() const
{
    const IUserSession* session = IUserSession::Current();
    if (!session || !session->IsRegistered())
        return false;
    const std::shared_ptr<User> self = session->SignedInUser();
    return self && self->id() == m_id;
}

// One match is enough, the id or the user name, and registration is not asked. With nobody signed
// in, a record lacking its id or user name also answers true, so neither follow visibility shows
// for a record that is not filled yet.
bool SimpleUser::IsSignedInUsersRecord() const
{
    const IUserSession* session = IUserSession::Current();
    const std::shared_ptr<User> self = session ? session->SignedInUser() : nullptr;
    if (!self)
        return m_id.isNull() || m_username.isNull();
    return self->id() == m_id || self->username() == m_username;
}

Visibility SimpleUser::IsFollowingVisibility() const
{
    if (IsSignedInUsersRecord())
        return Visibility::Collapsed;
    return Platform::ToVisibility(m_isFollow.value_or(false));
}

Visibility SimpleUser::InvIsFollowingVisibility() const
{
    if (IsSignedInUsersRecord())
        return Visibility::Collapsed;
    return Platform::ToVisibility(!m_isFollow.value_or(false));
}

Visibility SimpleUser::PhotosTitleVisibility() const
{
    return Platform::ToVisibility(m_photosCount >= 1 && m_stickersCount >= 1);
}

QUrl SimpleUser::PhotoUrl() const
{
    // Only assignment clears this cache; set_photo leaves it, so a new picture reaches the page
    // through CurrentPhotoUrl.
    if (!m_photoUrl)
        m_photoUrl = CurrentPhotoUrl();
    return *m_photoUrl;
}

QUrl SimpleUser::CurrentPhotoUrl() const
{
    const QUrl address(photo());
    // The packaged default "/Assets/def_avatar.png" has no scheme and is therefore relative, which
    // sends it to the package address.
    return address.isValid() && !address.isRelative() ? address : QUrl(defAvataraUri);
}

// The reference is valid until set_States replaces the object or the record goes. After set_States
// with null, the next call makes a fresh one.
UserStates& SimpleUser::States() const
{
    if (!m_states)
        m_states = std::make_shared<UserStates>();
    return *m_states;
}

void SimpleUser::set_States(std::shared_ptr<UserStates> value)
{
    m_states = std::move(value);
    OnPropertyChanged(QStringLiteral("States"));
}

// A command made here holds a plain pointer to this record, so the record must live at least as
// long as the command.
std::shared_ptr<ICommand> SimpleUser::FollowCommand()
{
    if (m_followCommand)
        return m_followCommand;
    return std::make_shared<RelayCommand>([this] { Follow(); }, [this] { return CanRequest(); });
}

void SimpleUser::set_FollowCommand(std::shared_ptr<ICommand> value)
{
    m_followCommand = std::move(value);
    OnPropertyChanged(QStringLiteral("FollowCommand"));
}

// The same lifetime rule holds as for FollowCommand.
std::shared_ptr<ICommand> SimpleUser::UnFollowCommand()
{
    if (m_unFollowCommand)
        return m_unFollowCommand;
    return std::make_shared<RelayCommand>([this] { UnFollow(); }, [this] { return CanRequest(); });
}

void SimpleUser::set_UnFollowCommand(std::shared_ptr<ICommand> value)
{
    m_unFollowCommand = std::move(value);
    OnPropertyChanged(QStringLiteral("UnFollowCommand"));
}

void SimpleUser::set_IsRequest(std::optional<bool> value)
{
    m_isRequest = value;
    OnPropertyChanged(QStringLiteral("IsRequest"));
}

void SimpleUser::Follow()
{
    FireAndForget(FollowOrUnFollow(true));
}

void SimpleUser::UnFollow()
{
    FireAndForget(FollowOrUnFollow(false));
}

// Signs in first if needed, then sends one POST and turns its outcome into a text. An empty text
// also covers a sign-in that was declined, so it does not prove that the follow was made.
QCoro::Task<QString> SimpleUser::FollowOrUnFollow(bool follow)
{
    // The request may outlive a page that drops this record.
    const std::shared_ptr<SimpleUser> keep = weak_from_this().lock();
    const std::shared_ptr<ISignInGate> gate = ISignInGate::Current();
    const IUserSession* session = IUserSession::Current();
    bool signedIn = session && session->IsRegistered();
    // Without an installed gate nobody can be asked, and the call ends with the empty text.
    if (!signedIn && gate) {
        auto asking = gate->SignUp(false);
        signedIn = co_await asking;
    }
    if (!signedIn)
        co_return QString();

    RequestController controller(follow ? &QuorbelRequestUrlConstructor::GetAddFollowingUrl
                                        : &QuorbelRequestUrlConstructor::GetRemoveFollowingUrl,
                                 BaseRequestController::Type::Post);
    controller.Parameters().Set(QStringLiteral("id"), m_id);
    // Turns CanRequest off, which disables the commands made here. It comes after the sign-in, so
    // a declined sign-in leaves the record untouched.
    set_IsRequest(false);
    QString failure;
    // C++ does not allow co_await inside a catch block, so the handler only keeps the exception
    // and the reload runs after it.
    std::exception_ptr lost;
    try {
        auto sending = controller.DoRequestAsync();
        const HttpAnswer answer = co_await sending;
        const ResponceHandler<Responce> handler(answer);
        const std::shared_ptr<Responce>& result = handler.Result();
        if (!handler.Error()) {
            // The session is fetched again because the user may have signed in, out or changed
            // during the awaits.
            IUserSession* current = IUserSession::Current();
            // Following from a count of 10 gives 11, unfollowing gives 9. The setter also saves
            // the signed-in user's record.
            if (const std::shared_ptr<User> self = current ? current->SignedInUser() : nullptr)
                self->set_Following_count(self->Following_count() + (follow ? 1 : -1));
            SetFollowState(follow);
        } else if (result && result->reason() == QLatin1String("user_action_blocked")) {
            // The text carries a %s placeholder, which takes the name as the pages show it.
            failure = AppResources::user_blocked_you().replace(QLatin1String("%s"), usernameShowXAml());
        } else {
            failure = FailureText::Of(handler);
        }
    } catch (const std::exception&) {
        failure = FailureText::Of(std::current_exception());
        if (FailureText::AnswerLost(std::current_exception()))
            lost = std::current_exception();
    }
    // The service may have followed (or unfollowed) without its answer
    // coming: the record takes what the service holds before the button is
    // offered again.
    if (lost) {
        auto reloading = ReloadFollowState();
        co_await reloading;
    }
    // Reached after success, a refusal and a caught exception alike; without it the commands would
    // stay disabled.
    set_IsRequest(true);
    co_return failure;
}

// set_Is_follow returns before raising anything on the signed-in user's own record; the two
// notifications here are raised in that case too.
void SimpleUser::SetFollowState(bool following)
{
    set_Is_follow(following);
    OnPropertyChanged(QStringLiteral("IsFollowingVisibility"));
    OnPropertyChanged(QStringLiteral("InvIsFollowingVisibility"));
}

QCoro::Task<void> SimpleUser::ReloadFollowState()
{
    // Null when no shared_ptr owns the record; the caller must then keep it alive until the task
    // ends.
    const std::shared_ptr<SimpleUser> keep = weak_from_this().lock();
    RequestController controller(&QuorbelRequestUrlConstructor::GetUserUrl, BaseRequestController::Type::Get);
    controller.Parameters().Set(QStringLiteral("id"), m_id);
    try {
        auto sending = controller.DoRequestAsync();
        const HttpAnswer answer = co_await sending;
        ResponceHandler<SimpleUser> handler(answer);
        // Ties the answer to the id that was asked for, so the flag of another user is not meant
        // to be taken over.
        handler.ExpectRecord([this](const SimpleUser& record) { return record.id() == m_id; });
        // An answer without the flag counts as not following.
        if (!handler.Error() && handler.Result())
            SetFollowState(handler.Result()->Is_follow().value_or(false));
    } catch (const std::exception&) {
        // The flag stays as it was; the user was told the follow may have
        // been made.
    }
}

// Writes the held photo and not photo(), which would replace a default avatar's address with the
// packaged path.
void to_json(nlohmann::json& json, const SimpleUser& value)
{
    to_json(json, static_cast<const Responce&>(value));
    json["_id"] = value.get__id();
    json["followers_count"] = value.followers_count;
    json["id"] = value.id();
    json["is_blocked"] = value.is_blocked();
    json["is_follow"] = value.Is_follow();
    json["is_verified"] = value.is_verified();
    json["name"] = value.name();
    json["photo"] = value.HeldPhoto();
    json["photos_count"] = value.Photos_count();
    json["stickers_count"] = value.Stickers_public_count();
    json["username"] = value.username();
}

// The id has to be read before is_follow, because set_Is_follow compares it with the signed-in
// user to decide about the buttons. The follower count is a plain field and raises nothing.
void from_json(const nlohmann::json& json, SimpleUser& value)
{
    from_json(json, static_cast<Responce&>(value));
    Users::ReadProperty<QString>(json, "_id", value, &SimpleUser::set__id);
    Json::ReadMember(json, "followers_count", value.followers_count);
    Users::ReadProperty<QString>(json, "id", value, &SimpleUser::set_id);
    Users::ReadProperty<bool>(json, "is_blocked", value, &SimpleUser::set_is_blocked);
    Users::ReadProperty<std::optional<bool>>(json, "is_follow", value, &SimpleUser::set_Is_follow);
    Users::ReadProperty<std::optional<bool>>(json, "is_verified", value, &SimpleUser::set_is_verified);
    Users::ReadProperty<QString>(json, "name", value, &SimpleUser::set_name);
    Users::ReadProperty<QString>(json, "photo", value, &SimpleUser::set_photo);
    Users::ReadProperty<int>(json, "photos_count", value, &SimpleUser::set_Photos_count);
    Users::ReadProperty<int>(json, "stickers_count", value, &SimpleUser::set_Stickers_public_count);
    Users::ReadProperty<QString>(json, "username", value, &SimpleUser::set_username);
}

} // namespace Quorbel
