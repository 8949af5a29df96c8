/*
 * Runs both changes through one coroutine in a fixed order: sign-in, the one-request flag, the
 * POST, then the update of the user in memory or the failure text. It answers true only when the
 * service gave a result without an error.
 */
#include "navigation/links/HashtagHelper.h"

#include "api/answers/FailureText.h"
#include "api/answers/ResponceHandler.h"
#include "api/requests/RequestController.h"
#include "api/signin/ISignInGate.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "api/users/IUserSession.h"
#include "foundation/analytics/AnalyticsLogger.h"
#include "navigation/links/FollowTagResponse.h"
#include "shell/popups/ShowMessage.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(QuorbelTags, "quorbel.tags")

namespace Quorbel {

namespace {

// An installed gate decides the answer. Without one a registered session is needed, and no session
// counts as not signed in.
QCoro::Task<bool> SignedIn()
{
    if (const std::shared_ptr<ISignInGate> gate = ISignInGate::Current()) {
        auto asking = gate->SignUp(false);
        co_return co_await asking;
    }
    const IUserSession* const session = IUserSession::Current();
    co_return session && session->IsRegistered();
}

} // namespace

HashtagHelper::HashtagHelper(ErrorMessage showError) : m_showError(std::move(showError)) {}

QCoro::Task<bool> HashtagHelper::FollowTag(QString tag)
{
    return Change(std::move(tag), true);
}

QCoro::Task<bool> HashtagHelper::UnFollowTag(QString tag)
{
    return Change(std::move(tag), false);
}

QCoro::Task<bool> HashtagHelper::Change(QString tag, bool follow)
{
    auto checking = SignedIn();
    if (!co_await checking)
        co_return false;
    // Tested after the sign-in wait. Nothing suspends between this test and the clearing of the
    // flag, so when two calls waited together, the second finds it false while the first one's
    // request runs.
    if (!m_allowRequest)
        co_return false;
    // A shared_ptr runs its deleter even for a null pointer, so the guard below acts on each
    // co_return and on an exception. It captures this, so the helper must outlive the task.
    m_allowRequest = false;
    // Back on however the request ends.
    const std::shared_ptr<void> reopen(nullptr, [this](void*) { m_allowRequest = true; });

    QString failure;
    try {
        RequestController request(follow ? &QuorbelRequestUrlConstructor::GetAddTagUrl
                                         : &QuorbelRequestUrlConstructor::GetRemoveTagUrl,
                                  RequestController::Type::Post);
        request.PostParam = RequestParameters{{QStringLiteral("tag"), tag}};
        const HttpAnswer answer = co_await request.DoRequestAsync();
        const ResponceHandler<FollowTagResponse> handler(answer);
        if (handler.Error() || !handler.Result()) {
            failure = FailureText::Of(handler);
        } else {
            AnalyticsLogger::Instance().TagFavorite(tag, follow);
            IUserSession* const session = IUserSession::Current();
            const std::shared_ptr<User> me = session ? session->SignedInUser() : nullptr;
            // Copies the tags into the existing user object, so holders of that pointer see the
            // change and its other fields stay.
            if (const std::shared_ptr<User>& answered = handler.Result()->user; answered && me) {
                me->tags_count = answered->tags_count;
                me->set_Tags(answered->Tags());
            }
            // me can be non-null only when session is, so session needs no test of its own.
            if (follow && me)
                session->StartSaveUserData(me);
            co_return true;
        }
    } catch (const std::exception& error) {
        qCWarning(QuorbelTags) << "changing the hashtag" << tag << "failed:" << error.what();
        failure = FailureText::Of(std::current_exception());
    }
    if (!failure.isEmpty())
        ShowFailure(failure);
    co_return false;
}

void HashtagHelper::ShowFailure(const QString& text) const
{
    if (m_showError)
        m_showError(text);
    else
        ShowMessage::ShowPopup(text);
}

} // namespace Quorbel
