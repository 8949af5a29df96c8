/*
 * Holds the helpers the people pages share: session lookups, navigation, the title label, and the
 * coroutines for following and signing in. OpenProfileWhenSignedIn and ToggleFollow first await
 * EnsureSignedIn and do nothing more when it gives false. ToggleFollow then goes through
 * FollowTelling, which pages can also call directly. The coroutines take widgets as QPointer and
 * users as shared pointers, because a page can be gone by the time an await returns.
 */
#include "social/people/CommunityPageSupport.h"

#include "api/actions/SignInCheck.h"
#include "api/answers/FailureText.h"
#include "api/client/Merovant.h"
#include "api/oauth/AuthorizationUnavailableException.h"
#include "api/oauth/SocialAccountsManager.h"
#include "api/requests/IRequestSession.h"
#include "api/users/IUserSession.h"
#include "api/users/SimpleUser.h"
#include "core/async/OperationCanceledException.h"
#include "platform/ui/Frame.h"
#include "shell/window/AppModel.h"
#include "shell/window/CoreFrame.h"
#include "shell/pages/CorePage.h"
#include "shell/popups/ShowMessage.h"

#include <QLabel>

namespace Quorbel::CommunityPageSupport {

std::shared_ptr<User> SignedInUser()
{
    const IUserSession* const session = IUserSession::Current();
    return session && session->IsRegistered() ? session->SignedInUser() : nullptr;
}

std::shared_ptr<Merovant> Client()
{
    // Null both when there is no session and when the session is of another type.
    return std::dynamic_pointer_cast<Merovant>(std::const_pointer_cast<IRequestSession>(IRequestSession::Current()));
}

Platform::Frame* NavigationFrame(const CorePage& page)
{
    if (AppModel::IsInitialized())
        if (Platform::Frame* const root = AppModel::CurrentModel().RootFrame())
            return root;
    return page.get_PageFrame();
}

void GoBackLater(CorePage& page)
{
    // The page is the context object, so Qt drops the queued call if the page is destroyed first;
    // that is what allows capturing it by reference. The frame is looked up when the call runs.
    QMetaObject::invokeMethod(
        &page,
        [&page] {
            if (Platform::Frame* const frame = page.get_PageFrame(); frame && frame->CanGoBack())
                frame->GoBack();
        },
        Qt::QueuedConnection);
}

QLabel* TitleLabel(QWidget* parent)
{
    auto* const label = new QLabel(parent);
    label->setObjectName(QStringLiteral("txtTitle"));
    // Titles name collections and people: text, never markup.
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 1.4);
    font.setBold(true);
    label->setFont(font);
    return label;
}

namespace {

// One function-local static serves both Accounts and SetAccountsManager and is built on first use,
// so the order of static initialisation does not matter.
std::function<SocialAccountsManager&()>& AccountsSource()
{
    static std::function<SocialAccountsManager&()> manager;
    return manager;
}

} // namespace

SocialAccountsManager& Accounts()
{
    const auto& source = AccountsSource();
    return source ? source() : SocialAccountsManager::Instance();
}

void SetAccountsManager(std::function<SocialAccountsManager&()> manager) { AccountsSource() = std::move(manager); }

QCoro::Task<void> OpenProfileWhenSignedIn(QPointer<CorePage> page, QString userId)
{
    auto asking = EnsureSignedIn();
    const bool signedIn = co_await asking;
    if (!page || !signedIn)
        co_return;
    if (Platform::Frame* const frame = page->get_PageFrame())
        frame->Navigate(QStringLiteral("ProfilePageNew"), QVariantMap{{QStringLiteral("UserId"), userId}});
}

QCoro::Task<void> ToggleFollow(std::shared_ptr<SimpleUser> user, QPointer<QWidget> shows)
{
    auto asking = EnsureSignedIn();
    if (!co_await asking)
        co_return;
    // An unknown follow state counts as not followed, so the first toggle asks to follow.
    auto following = FollowTelling(user, !user->Is_follow().value_or(false));
    co_await following;
    if (shows)
        shows->update();
}

QCoro::Task<void> FollowTelling(std::shared_ptr<SimpleUser> user, bool follow)
{
    auto following = user->FollowOrUnFollow(follow);
    // An empty text means success. Nothing is returned, so a caller that needs the outcome reads
    // Is_follow afterwards, as ArtistPage does.
    const QString failure = co_await following;
    if (!failure.isEmpty())
        ShowMessage::ShowErrorMessage(failure);
}

QCoro::Task<bool> AuthorizeFacebook()
{
    SocialAccountsManager& accounts = Accounts();
    auto reading = accounts.GetAccessToken(NetworkType::Facebook);
    const std::optional<QString> token = co_await reading;
    // A stored but empty token counts as none and leads to the sign-in.
    if (token && !token->isEmpty())
        co_return true;
    auto authorizing = accounts.StartAuthorizeAsync(NetworkType::Facebook, {}, std::nullopt, true);
    co_return co_await authorizing;
}

QString AuthorizeFailureText(const std::exception_ptr& failure)
{
    // Rethrowing is how the exception's type is found. A null pointer throws nothing and falls
    // through to the empty text at the end.
    try {
        if (failure)
            std::rethrow_exception(failure);
    } catch (const OperationCanceledException&) {
        return {};
    } catch (const AuthorizationUnavailableException&) {
        return {};
    } catch (...) {
        return FailureText::Of(failure);
    }
    return {};
}

} // namespace Quorbel::CommunityPageSupport
