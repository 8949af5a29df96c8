/*
 * Uploads a picture as a private sticker of the signed-in user and reads that user's own and saved
 * sticker streams. An upload checks the file, then the sign-in, then sends a request built for it
 * alone and shows a notice on success. The two reading requests are kept between calls and share
 * one fetch routine, which turns a photo stream into chooser details. Reading reports failure as
 * no value, while uploading lets exceptions through to the caller.
 */
#include "resources/StickersResourceManager.h"

#include "api/actions/SignInCheck.h"
#include "api/answers/Responce.h"
#include "api/answers/ResponceHandler.h"
#include "api/records/community/Photo.h"
#include "api/records/community/StasheryItem.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "api/users/IUserSession.h"
#include "api/users/User.h"
#include "core/files/IOException.h"
#include "api/actions/ActionMessages.h"
#include "texts/AppResources.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(QuorbelStickers, "quorbel.stickers")

namespace Quorbel::Resources {

namespace {

// A session object alone is not enough: it must also report a registered user.
bool SignedIn()
{
    const IUserSession* session = IUserSession::Current();
    return session && session->IsRegistered();
}

// The signed-in user's id; null when nobody is signed in.
QString SignedInUserId()
{
    const IUserSession* session = IUserSession::Current();
    const std::shared_ptr<User> user = session ? session->SignedInUser() : nullptr;
    return user ? user->id() : QString();
}

} // namespace

// The notice goes through a callable member, preset here to ActionMessages, so the upload code
// does not depend on how it is shown.
StickersResourceManager::StickersResourceManager()
    : ShowSavedMessage([](const QString& message) { ActionMessages::ShowNotice(message); })
{
}

// One instance for the process, so the kept stream requests are shared by its callers.
StickersResourceManager& StickersResourceManager::Instance()
{
    static StickersResourceManager manager;
    return manager;
}

QCoro::Task<StickersResourceManager::AddStickerResult> StickersResourceManager::AddToMyStickers(IO::WFile file)
{
    auto checking = file.FileExistsAsync();
    // Checked before the sign-in, so nobody is asked to sign in for an upload that cannot happen.
    if (!co_await checking) {
        qCWarning(QuorbelStickers) << "the sticker file" << file.FilePath() << "does not exist; nothing uploaded";
        throw IO::FileNotFoundException(file.FilePath());
    }
    if (!SignedIn()) {
        auto asking = EnsureSignedIn();
        const bool signedUp = co_await asking;
        // The session is asked again after the dialogue: a positive answer counts only if a
        // registered user is there now.
        if (!signedUp || !SignedIn())
            co_return AddStickerResult::NotSignedIn;
    }
    // The coroutine frame owns the request until the answer has arrived.
    const std::unique_ptr<RequestController> request = GetAddStickerController(file);
    auto sending = request->DoRequestAsync();
    const HttpAnswer answer = co_await sending;
    const ResponceHandler<Responce> handler(answer);
    // An answer carrying an error is a result, not an exception; a failure thrown while sending
    // passes to the caller.
    if (handler.Error())
        co_return AddStickerResult::Refused;
    // The built-in English text stands in when the resource has no entry.
    ShowSavedMessage(AppResources::GetString(QStringLiteral("add_objects_saved_my_stickers"))
                         .value_or(QStringLiteral("Saved to My Stickers")));
    co_return AddStickerResult::Saved;
}

std::unique_ptr<RequestController> StickersResourceManager::GetAddStickerController(const IO::WFile& file) const
{
    // Taken once and used twice, so the timestamp parameter and the name of the uploaded file
    // agree. Two separate readings of the clock could differ.
    const QString timeStamp = QString::number(QuorbelRequestUrlConstructor::TimeStamp());
    auto request = std::make_unique<RequestController>(&QuorbelRequestUrlConstructor::GetUploadImageToQuorbelUrl,
                                                       RequestController::Type::Post);
    request->PostParam = GetParameters(file, timeStamp);
    request->FileProperty = RequestController::FileTable{{file, timeStamp + UploadFileSuffix}};
    return request;
}

RequestParameters StickersResourceManager::GetParameters(const IO::WFile& file, const QString& timeStamp)
{
    RequestParameters parameters{{QStringLiteral("has-watermar"), QStringLiteral("0")},
                                 {QStringLiteral("is_mature"), QStringLiteral("0")},
                                 {QStringLiteral("type"), QStringLiteral("sticker")},
                                 {QStringLiteral("is_public"), QStringLiteral("0")},
                                 {QStringLiteral("is_original"), QStringLiteral("1")},
                                 {QStringLiteral("timestamp"), timeStamp}};
    if (!file.OriginSources.isEmpty()) {
        // Works on a copy, as the file is const. One trailing comma is dropped: "a,b," is sent as
        // "a,b". Without origin sources the parameter is left out altogether.
        QString sources = file.OriginSources;
        if (sources.endsWith(u','))
            sources.chop(1);
        parameters.Set(QStringLiteral("sources"), sources);
    }
    return parameters;
}

QCoro::Task<std::shared_ptr<Category>> StickersResourceManager::GetMyStickers()
{
    auto fetching = FetchStream(GetStickerItemsReqController());
    auto stream = co_await fetching;
    // A null category means that the stream could not be read; a user without stickers gets a
    // category with an empty list.
    if (!stream)
        co_return std::shared_ptr<Category>();
    auto category = std::make_shared<Category>();
    category->category = MyStickersCategory;
    category->category_icon = MyStickersIcon;
    category->category_icon_selected = MyStickersSelectedIcon;
    // The name shown is the title that came with the stream, whereas the icons are fixed.
    category->name = stream->first;
    category->set_items(std::move(stream->second));
    co_return category;
}

QCoro::Task<std::optional<QList<std::shared_ptr<Detail>>>> StickersResourceManager::GetSavedStickers()
{
    auto fetching = FetchStream(GetSavesStickersItemsReqController());
    auto stream = co_await fetching;
    if (!stream)
        co_return std::nullopt;
    co_return std::move(stream->second);
}

// The photo's id serves as both identifiers of the detail. A photo whose visibility is unknown is
// marked private.
std::shared_ptr<Detail> StickersResourceManager::StickerDetail(const Photo& photo)
{
    auto detail = std::make_shared<Detail>();
    detail->DetailUid = photo.id();
    detail->set_DetailId(photo.id());
    detail->resource_url = photo.url().toString();
    detail->icon_url = photo.urlR240x240();
    detail->MyStickersPrivacyType =
        photo.IsPublic().value_or(false) ? QStringLiteral("public") : QStringLiteral("private");
    return detail;
}

std::shared_ptr<RequestController> StickersResourceManager::GetStickerItemsReqController()
{
    // Created on the first call and reused afterwards; unlike the saved stickers request, it is
    // given no user id here.
    if (!getStickerItemsReqController)
        getStickerItemsReqController = std::make_shared<RequestController>(
            &QuorbelRequestUrlConstructor::GetUserStikersUrl, RequestController::Type::Get);
    return getStickerItemsReqController;
}

std::shared_ptr<RequestController> StickersResourceManager::GetSavesStickersItemsReqController()
{
    const QString userId = SignedInUserId();
    // The user id is a parameter of the request, so a change of user, signing out included, needs
    // a new one. Otherwise user "8" would be shown the saved stickers of user "7".
    if (!getSavedStickerItemsReqController || savedStickersUserId != userId) {
        // A fetch still running keeps its own request alive.
        getSavedStickerItemsReqController = std::make_shared<RequestController>(
            &QuorbelRequestUrlConstructor::GetStreamsUrl, RequestController::Type::Get);
        getSavedStickerItemsReqController->SetGetParam(
            RequestParameters{{QStringLiteral("id"), userId}, {QStringLiteral("type"), SavedStickersType}});
        savedStickersUserId = userId;
    }
    return getSavedStickerItemsReqController;
}

// The request is taken as a shared_ptr by value: the frame holds it across the suspension even if
// the manager replaces its own in the meantime.
QCoro::Task<std::optional<std::pair<QString, QList<std::shared_ptr<Detail>>>>> StickersResourceManager::FetchStream(
    std::shared_ptr<RequestController> request)
{
    try {
        auto sending = request->DoRequestAsync();
        const HttpAnswer answer = co_await sending;
        const ResponceHandler<StasheryItem> handler(answer);
        // An answer without a result is treated like an error, which also makes the dereference
        // below valid.
        if (handler.Error() || !handler.Result())
            co_return std::nullopt;
        // A reference into the handler's result, so the handler must stay in scope until the title
        // and the photos have been read.
        const StasheryItem& stream = *handler.Result();
        QList<std::shared_ptr<Detail>> stickers;
        // A stream without a photo list still succeeds and gives an empty list; null photos inside
        // a list are skipped.
        if (const auto& photos = stream.photos()) {
            for (const std::shared_ptr<Photo>& photo : *photos) {
                if (photo)
                    stickers.push_back(StickerDetail(*photo));
            }
        }
        co_return std::make_pair(stream.title(), std::move(stickers));
    } catch (const std::exception& error) {
        // Logged here because the caller sees only a missing value and cannot tell a thrown
        // failure from a refused request.
        qCWarning(QuorbelStickers) << "reading a sticker stream failed:" << error.what();
        co_return std::nullopt;
    }
}

} // namespace Quorbel::Resources
