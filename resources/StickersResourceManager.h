#pragma once

#include "api/requests/RequestController.h"
#include "api/urls/RequestParameters.h"
#include "resources/Category.h"
#include "resources/Detail.h"
#include "core/files/WFile.h"

#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <utility>
#include <memory>
#include <optional>

namespace Quorbel {
class Photo;
}

namespace Quorbel::Resources {

// The signed-in user's stickers on the community service: the ones the user
// made (own stickers, the "my_sticker" category of the sticker chooser), the
// ones the user saved from others, and the upload of a new own sticker.
// Each list is one stream of the service, read with one request, no paging.
class StickersResourceManager {
public:
    // How an upload ended.
    enum class AddStickerResult {
        // The service accepted the sticker; the user was told.
        Saved,
        // Nobody was signed in and nobody signed in when asked; nothing sent.
        NotSignedIn,
        // The service answered with an error; nothing was shown.
        Refused,
    };

    static inline const QString MyStickersCategory = QStringLiteral("my_sticker");
    // The icons of the own stickers' tile, plain and selected, below the
    // packaged category icons.
    static inline const QString MyStickersIcon = QStringLiteral("ic_stickers_my.png");
    static inline const QString MyStickersSelectedIcon = QStringLiteral("ic_stickers_my_pink.png");
    static inline const QString SavedStickersType = QStringLiteral("saved_sticker");
    static inline const QString UploadFileSuffix = QStringLiteral("_uploadsticker.png");

    static StickersResourceManager& Instance();

    // Uploads the picture as one of the user's own stickers; only ever on
    // this call, which the page that made the sticker makes when the user
    // asked for it. With nobody signed in it asks through the installed
    // sign-in gate first (without a gate, or when the user does not sign in,
    // the result is NotSignedIn at once). An accepted upload shows "Saved to
    // My Stickers" once. A missing file fails the task with
    // IO::FileNotFoundException naming it, before anything is asked or sent;
    // a transport failure fails it too.
    QCoro::Task<AddStickerResult> AddToMyStickers(IO::WFile file);
    // The upload: a multipart POST to "photos/add.json" with the fields of
    // GetParameters and the file as "<time stamp>_uploadsticker.png", the
    // time stamp taken once for both.
    std::unique_ptr<RequestController> GetAddStickerController(const IO::WFile& file) const;
    // has-watermar 0, is_mature 0, type sticker, is_public 0, is_original 1,
    // timestamp, then sources: the file's OriginSources without its one
    // trailing comma, only when OriginSources is not empty.
    static RequestParameters GetParameters(const IO::WFile& file, const QString& timeStamp);

    // The own stickers as the "my_sticker" category named after the stream's
    // title; null when the stream cannot be had.
    QCoro::Task<std::shared_ptr<Category>> GetMyStickers();
    // The saved stickers in the stream's order; none when the stream cannot
    // be had. The request carries the user signed in at the time of the call.
    QCoro::Task<std::optional<QList<std::shared_ptr<Detail>>>> GetSavedStickers();

    // The sticker of one photo of a stream: its id as identifier, its address
    // as resource, its 240 x 240 picture as icon, "public" or "private".
    static std::shared_ptr<Detail> StickerDetail(const Photo& photo);

    // Shows the saved-to-my-stickers text; the message popup unless replaced
    // (tests count the messages here).
    std::function<void(const QString&)> ShowSavedMessage;

private:
    StickersResourceManager();

    std::shared_ptr<RequestController> GetStickerItemsReqController();
    // Made again whenever the signed-in user is another one than the one
    // the request was made for.
    std::shared_ptr<RequestController> GetSavesStickersItemsReqController();
    // The stream's title and stickers; none when it cannot be had.
    static QCoro::Task<std::optional<std::pair<QString, QList<std::shared_ptr<Detail>>>>> FetchStream(
        std::shared_ptr<RequestController> request);

    std::shared_ptr<RequestController> getStickerItemsReqController;
    std::shared_ptr<RequestController> getSavedStickerItemsReqController;
    // The user id the saved-stickers request was made with (null: nobody).
    std::optional<QString> savedStickersUserId;
};

} // namespace Quorbel::Resources
