#pragma once

#include "api/outside/FBClient.h"
#include "api/outside/FBItem.h"
#include "api/outside/FacebookResponseHandler.h"
#include "core/files/WFile.h"

#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace Quorbel {

class IOutsideTokens;

// The program's one door to the Graph API: the user's albums and an album's
// photos page by page, cover and photo addresses, posting a picture or a
// link, the friends list, and signing in and out. The Facebook token is read
// afresh at every call; without one nothing is sent.
class FbSessionManager {
public:
    using MessageSink = std::function<void(const QString&)>;
    using Page = FacebookResponseHandler<FBItem>;
    // How a post ended. A refused token is for the page to handle (Facebook's
    // sign-in, the post kept for another try), so nothing is shown for it.
    enum class PostOutcome { Posted, Failed, TokenRefused };

    // Stands for the cover of an album that has no usable one.
    static inline const QUrl coverPhotoDefaultUri{QStringLiteral("ms-appx:///Assets/defaultcover.png")};
    // What the sign-in asks the user to grant, in this order.
    static const QStringList LoginPermissions;
    static QString PostingErrorText();
    static QString NotLoggedInText();

    // Errors and confirmations go to the two sinks; by default the message
    // boxes of the shell.
    explicit FbSessionManager(std::shared_ptr<IOutsideTokens> tokens, MessageSink showError = {},
                              MessageSink showPopup = {});

    // The manager the pages use: the one installed, else one over the system
    // keyring that cannot sign in.
    static FbSessionManager& Instance();
    static void SetInstance(std::shared_ptr<FbSessionManager> manager);
    // The program's Facebook client identifier (a setting).
    static QString FbAppId();

    // One page of the user's albums, 15 at most; navSuffix is the cursor of
    // the page (empty for the first). Nothing without a token and for an
    // empty list. A failure throws on and is shown by nobody here: the list
    // that asked keeps it and says it (FailureText::Of); a refused token is an
    // FBException whose TokenRefused() holds, so that the page can sign in
    // again.
    QCoro::Task<std::optional<Page>> GetAlbumsAsync(QString navSuffix = {});
    // One page of an album's photos; an empty page without a token. A failure
    // throws on as for the albums.
    QCoro::Task<std::optional<Page>> GetAlbumPhotosAsync(QString albumId, QString navSuffix = {});
    // The address of the first image of the cover photo; the default cover
    // without an id or without images; nothing when the request fails.
    QCoro::Task<std::optional<QUrl>> GetCoverUriAsync(QString photoId);
    // The sources of the photo's first and last image; nothing without
    // images. Failures reach the caller.
    QCoro::Task<std::optional<QPair<QString, QString>>> GetLargePhotoAsync(QString photoId);
    // Posts the picture with the caption to the user's photos. A temporary
    // copy is sent and removed afterwards; nothing is written beside the
    // user's file. Failed without a token or a picture.
    QCoro::Task<PostOutcome> PostPhotoAsync(QString description, std::optional<IO::WFile> imageToUpload);
    QCoro::Task<PostOutcome> PostLinkAsync(QString linktext, QString link);

    QCoro::Task<bool> LoginAsync();
    // Forgets the stored token, so the account no longer counts as linked.
    QCoro::Task<void> LogoutAsync();
    // The identifiers of the user's friends over every page; nothing, after
    // a message, without a token.
    QCoro::Task<std::optional<QStringList>> GetFriendsAsync();

private:
    QCoro::Task<std::optional<QString>> Token();
    QCoro::Task<Page> ReadAlbums(QString navSuffix, QString token);
    QCoro::Task<Page> ReadAlbumPhotos(QString albumId, QString navSuffix, QString token);
    QCoro::Task<bool> PostCopy(QString description, IO::WFile image, QString token);

    FBClient client;
    std::shared_ptr<IOutsideTokens> m_tokens;
    MessageSink m_showError;
    MessageSink m_showPopup;
};

} // namespace Quorbel
