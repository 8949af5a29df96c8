/*
 * Changes a picture in two steps: a request to the service, then a write of the resulting address
 * into the current user, which the client saves. An upload reads that address from the service's
 * answer, while a clear works it out here once the service has agreed. A request that fails shows
 * its popup and yields null or no value, which travels on to the storing step and stops it there.
 * The public methods differ only in the request address, the title and the flag that tells cover
 * from avatar.
 */
#include "social/profile/UploadDataManager.h"

#include "api/answers/FailureText.h"
#include "social/profile/AvatarUploadData.h"

#include "api/answers/ResponceHandler.h"
#include "api/client/ClientDefaults.h"
#include "api/client/Merovant.h"
#include "api/requests/IRequestSession.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "api/users/User.h"
#include "shell/popups/ShowMessage.h"
#include "texts/AppResources.h"

#include <QLoggingCategory>

namespace Quorbel {

Q_LOGGING_CATEGORY(QuorbelProfileImages, "quorbel.profile.images")

namespace {

// The titles are more than labels: UpdateDataAsync compares its title with CoverTitle to choose
// both the field it sends and the value it returns, and any other title is treated as the avatar.
const QString CoverTitle = QStringLiteral("cover");
const QString AvatarTitle = QStringLiteral("Avatar");

// The fields both requests start with, in the order the service reads them.
RequestParameters CommonFields(const QString& title)
{
    return RequestParameters{{QStringLiteral("title"), title},
                             {QStringLiteral("desc"), QStringLiteral("")},
                             {QStringLiteral("itemCategory"), QStringLiteral("photo")},
                             {QStringLiteral("is_public"), QStringLiteral("1")},
                             {QStringLiteral("is_mature"), QStringLiteral("0")}};
}

std::shared_ptr<Merovant> Client()
{
    // Current() gives a session that is only readable, so the const is cast away to let Store save
    // through it. With no session, or one of another type, the dynamic cast gives null, which
    // Store checks.
    return std::dynamic_pointer_cast<Merovant>(std::const_pointer_cast<IRequestSession>(IRequestSession::Current()));
}

} // namespace

UploadDataManager& UploadDataManager::Instance()
{
    static UploadDataManager instance;
    return instance;
}

// The parameters are taken by value because the coroutine is suspended during the request; its own
// copies stay alive even if the caller's variables do not.
QCoro::Task<std::shared_ptr<AvatarUploadData>> UploadDataManager::UploadDataAsync(IO::WFile file,
                                                                                  RequestController::GetUrlDelegate url,
                                                                                  QString title)
{
    // Holds the exception beyond the catch block, so that the popup can be built from it after the
    // handler has ended.
    std::exception_ptr failure;
    try {
        // One stamp for both, so the file name and the field can be matched.
        const QString stamp = QString::number(QuorbelRequestUrlConstructor::TimeStamp());
        RequestParameters fields = CommonFields(title);
        fields.Set(QStringLiteral("timestamp"), stamp);
        RequestController request(std::move(url), RequestController::Type::Post);
        request.PostParam = std::move(fields);
        // With a stamp of 12345 the file goes out as "12345_uploadimage.png" and the timestamp
        // field holds "12345".
        request.FileProperty = BaseRequestController::FileTable{{file, stamp + QStringLiteral("_uploadimage.png")}};
        auto sending = request.DoRequestAsync();
        const HttpAnswer answer = co_await sending;
        const ResponceHandler<AvatarUploadData> handler(answer);
        if (handler.Error() || !handler.Result()) {
            ShowMessage::ShowPopup(FailureText::Of(handler));
            co_return std::shared_ptr<AvatarUploadData>();
        }
        const std::shared_ptr<AvatarUploadData>& result = handler.Result();
        // Only an answer with an address is returned, so a result that is not null has a url.
        // UploadAvatarAsync and UploadCoverAsync rely on this when they dereference it without a
        // further test.
        if (result->url) {
            ShowMessage::ShowPopup(AppResources::gen_success());
            co_return result;
        }
        // Taken without an address: the service's words, else an answer
        // the program cannot use.
        ShowMessage::ShowPopup(result->message().isEmpty() ? FailureText::Unreadable() : result->message());
        co_return std::shared_ptr<AvatarUploadData>();
    } catch (const std::exception& error) {
        qCWarning(QuorbelProfileImages) << "the upload failed:" << error.what();
        failure = std::current_exception();
    }
    ShowMessage::ShowPopup(FailureText::Of(failure));
    co_return std::shared_ptr<AvatarUploadData>();
}

QCoro::Task<std::optional<QString>> UploadDataManager::UpdateDataAsync(RequestController::GetUrlDelegate url,
                                                                       QString title)
{
    const bool isCover = title == CoverTitle;
    QString refusal;
    try {
        RequestParameters fields = CommonFields(title);
        // The field's name tells the service which picture to clear; its value is a single space,
        // not an empty string.
        fields.Set(isCover ? QStringLiteral("cover") : QStringLiteral("photo"), QStringLiteral(" "));
        RequestController request(std::move(url), RequestController::Type::Post);
        request.PostParam = std::move(fields);
        auto sending = request.DoRequestAsync();
        const HttpAnswer answer = co_await sending;
        const ResponceHandler<AvatarUploadData> handler(answer);
        // The status alone decides: the service may clear a picture without
        // a word of message.
        if (!handler.Error() && handler.Result() && handler.Result()->status() == QLatin1String("success"))
            co_return isCover ? QString() : ClientDefaults::Current().DefaultAvatar;
        // A failed request is explained from its answer; one that was answered without the status
        // "success" gets the general refusal text.
        refusal = handler.Error() ? FailureText::Of(handler) : FailureText::ServiceRefused();
    } catch (const std::exception& error) {
        qCWarning(QuorbelProfileImages) << "clearing the picture failed:" << error.what();
        refusal = FailureText::Of(std::current_exception());
    }
    ShowMessage::ShowPopup(refusal);
    co_return std::nullopt;
}

// A missing value means the step before failed, and nothing is written. An empty string is a real
// value, the cleared cover, so the test must be for presence and not for emptiness.
QCoro::Task<bool> UploadDataManager::Store(std::optional<QString> value, bool isCover)
{
    const std::shared_ptr<Merovant> client = Client();
    const std::shared_ptr<User> user = client ? client->GetCurrentUser() : nullptr;
    if (!value || !user)
        co_return false;
    if (isCover)
        user->set_cover(*value);
    else
        user->set_photo(*value);
    auto saving = client->SaveUserDataAsync(user);
    co_await saving;
    co_return true;
}

QCoro::Task<bool> UploadDataManager::UploadAvatarAsync(IO::WFile file)
{
    auto uploading = UploadDataAsync(std::move(file), &QuorbelRequestUrlConstructor::GetAvatarUploadUrl, AvatarTitle);
    const std::shared_ptr<AvatarUploadData> answer = co_await uploading;
    // A null answer becomes a missing value, so Store returns false and the user keeps the old
    // picture.
    auto storing = Store(answer ? std::optional<QString>(*answer->url) : std::nullopt, false);
    co_return co_await storing;
}

QCoro::Task<bool> UploadDataManager::UploadCoverAsync(IO::WFile file)
{
    auto uploading = UploadDataAsync(std::move(file), &QuorbelRequestUrlConstructor::GetCoverUploadUrl, CoverTitle);
    const std::shared_ptr<AvatarUploadData> answer = co_await uploading;
    auto storing = Store(answer ? std::optional<QString>(*answer->url) : std::nullopt, true);
    co_return co_await storing;
}

QCoro::Task<bool> UploadDataManager::RemoveAvatarAsync()
{
    auto clearing = UpdateDataAsync(&QuorbelRequestUrlConstructor::GetUpdateUserUrl, AvatarTitle);
    // The clear is awaited while the argument is being formed, so Store starts only after the
    // service has answered.
    auto storing = Store(co_await clearing, false);
    co_return co_await storing;
}

QCoro::Task<bool> UploadDataManager::RemoveCoverAsync()
{
    // Uses the same address as the avatar's removal; the title alone makes it a cover request, and
    // it must agree with the flag given to Store, or the value would land in the wrong field.
    auto clearing = UpdateDataAsync(&QuorbelRequestUrlConstructor::GetUpdateUserUrl, CoverTitle);
    auto storing = Store(co_await clearing, true);
    co_return co_await storing;
}

} // namespace Quorbel
