#pragma once

#include "core/pipes/Pipe.h"

#include <QPointer>
#include <QString>
#include <QVariant>

#include <QCoro/QCoroTask>

#include <nlohmann/json.hpp>

#include <exception>
#include <functional>
#include <memory>

class QLabel;
class QWidget;

namespace Quorbel {

class CorePage;
class Merovant;
class SimpleUser;
class SocialAccountsManager;
class User;

namespace Platform {
class Frame;
}

// What the profile and people pages share.
namespace CommunityPageSupport {

// The signed-in user (with a key), or null.
std::shared_ptr<User> SignedInUser();
// The community client of the current session, or null.
std::shared_ptr<Merovant> Client();
// Where the page opens further pages: the root frame, over the home page
// that may host the page in a section frame; else the page's own frame.
Platform::Frame* NavigationFrame(const CorePage& page);
// Goes back in the page's frame from the event loop: for a page restored
// without the record it came with (a pipe does not outlive the run).
void GoBackLater(CorePage& page);
// The page's bold title line.
QLabel* TitleLabel(QWidget* parent);

// The outside accounts the pages sign in with: the program's manager unless
// one was set; an empty function puts the program's back.
SocialAccountsManager& Accounts();
void SetAccountsManager(std::function<SocialAccountsManager&()> manager);
// Opens the user's profile in the page's frame once someone is signed in.
QCoro::Task<void> OpenProfileWhenSignedIn(QPointer<CorePage> page, QString userId);
// Follows the user, or stops following, once someone is signed in; the
// widget is repainted afterwards to show the new state.
QCoro::Task<void> ToggleFollow(std::shared_ptr<SimpleUser> user, QPointer<QWidget> shows);

// Follows (or unfollows) user on the service; a failure is shown to the
// user here, since the record only gives it back.
QCoro::Task<void> FollowTelling(std::shared_ptr<SimpleUser> user, bool follow);

// The way to the Facebook friends: a stored Facebook token, else a Facebook
// sign-in; true when a token is there afterwards. A sign-in that failed
// throws on (see AuthorizeFailureText).
QCoro::Task<bool> AuthorizeFacebook();

// What the user is told when AuthorizeFacebook threw: nothing for a sign-in
// the user closed or turned down, or one that could not run; else the
// failure mapping's words for what went wrong.
QString AuthorizeFailureText(const std::exception_ptr& failure);

// The record in the pipe of that name, which is emptied; null when none, and
// when the value names no pipe (absent, empty, or not a name at all).
template<typename T>
std::shared_ptr<T> TakeRecord(const QVariant& pipeName)
{
    if (pipeName.typeId() != QMetaType::QString || pipeName.toString().isEmpty())
        return nullptr;
    const IO::Pipe<std::shared_ptr<T>> pipe(pipeName.toString());
    std::shared_ptr<T> record;
    try {
        record = pipe.Any() ? pipe.Read() : nullptr;
    } catch (const std::exception&) {
        // Something else under that name is no record of this page.
    }
    pipe.Clear();
    return record;
}

// Keeps a page's record in its page state under key: in the pipe of that
// name for the run, and as the record's JSON text for the start that
// restores the session after the system ended the run, when no pipe of the
// last run is left.
template<typename T>
void KeepRecord(QVariantMap& pageState, const QString& key, const QString& pipeName, const std::shared_ptr<T>& record)
{
    const IO::Pipe<std::shared_ptr<T>> kept(pipeName);
    kept.Clear();
    kept.Write(record);
    pageState.insert(key, pipeName);
    nlohmann::json json = *record;
    // An account's API key stays in the keyring: the session file is no
    // place for it, and no page reads it from its own record.
    if (json.is_object())
        json.erase("key");
    pageState.insert(key + QStringLiteral(" JSON"), QString::fromStdString(json.dump()));
}

// The record KeepRecord kept under key: the pipe's while it is there, else
// the one its JSON text describes; null when there is neither, or the text
// is no such record.
template<typename T>
std::shared_ptr<T> TakeKeptRecord(const QVariantMap& pageState, const QString& key)
{
    if (std::shared_ptr<T> record = TakeRecord<T>(pageState.value(key)))
        return record;
    const nlohmann::json json =
        nlohmann::json::parse(pageState.value(key + QStringLiteral(" JSON")).toString().toStdString(), nullptr, false);
    if (!json.is_object())
        return nullptr;
    try {
        return std::make_shared<T>(json.get<T>());
    } catch (const nlohmann::json::exception&) {
        return nullptr;
    }
}

} // namespace CommunityPageSupport

} // namespace Quorbel
