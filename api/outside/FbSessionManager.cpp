/*
 * Reads the user's albums, album photos and friends from the Graph, posts photos and links, and
 * signs in and out. An operation on the Graph first reads the token from m_tokens and then sends
 * through client; Parse and Required turn a malformed listing answer into an exception. The
 * listings let such exceptions reach their caller, while the two post calls turn a failed request
 * into a PostOutcome. Album and photo pages are lists of FBItem whose Paging supplies the
 * navSuffix of the next call.
 */
#include "api/outside/FbSessionManager.h"

#include <exception>
#include <QLoggingCategory>
#include "core/diagnostics/DebugText.h"
#include "api/outside/FBException.h"
#include "api/outside/FBReturnObject.h"
#include "api/outside/KeyringOutsideTokens.h"
#include "api/secrets/IKeyring.h"
#include "core/files/TempStream.h"
#include "api/actions/ActionMessages.h"
#include "texts/AppResources.h"

#include <QSet>

#include <nlohmann/json.hpp>

namespace {
Q_LOGGING_CATEGORY(lcFbSessionManagerCaught, "quorbel.api.outside")
} // namespace

namespace Quorbel {

namespace {

using nlohmann::json;

const QString AlbumPageSize = QStringLiteral("15");

std::shared_ptr<FbSessionManager>& Installed()
{
    // Shared by Instance() and SetInstance(). Being local to the function, it is built on first
    // use, whatever the order in which other files' statics are initialised.
    static std::shared_ptr<FbSessionManager> manager;
    return manager;
}

json Parse(const QByteArray& text)
{
    // Text that is not JSON throws the library's own parse error, not an FBException; only JSON of
    // the wrong kind, such as a list, gives the FBException below. A caller that wants both must
    // catch std::exception.
    json parsed = json::parse(text.constData(), text.constData() + text.size());
    if (!parsed.is_object())
        throw FBException(QStringLiteral("The Graph answer is not an object."));
    return parsed;
}

const json& Required(const json& object, const char* name)
{
    // A null member counts as missing. The returned reference points into object, so the caller
    // must keep the parsed answer alive while using it.
    if (!object.is_object() || !object.contains(name) || object[name].is_null())
        throw FBException(QStringLiteral("The Graph answer has no \"%1\".").arg(QLatin1String(name)));
    return object[name];
}

// Graph ids come as text, and sometimes as numbers: both become text.
QString Text(const json& value)
{
    // dump() turns the number 12345 into "12345", but would put quotes around a text, so texts are
    // read with get instead.
    return QString::fromStdString(value.is_string() ? value.get<std::string>() : value.dump());
}

QString OptionalText(const json& object, const char* name)
{
    // Absent and null both give an empty string, where Required would throw.
    return object.contains(name) && !object[name].is_null() ? Text(object[name]) : QString();
}

std::optional<Paging> PagingOf(const json& answer)
{
    // A page without Paging is the last one for FbDataModel, whose CanLoadNextPage then answers
    // false.
    if (!answer.contains("paging"))
        return std::nullopt;
    return Paging::FromJson(answer["paging"]);
}

RequestParameters PageParameters(RequestParameters first, const QString& navSuffix)
{
    // An empty suffix means the first page, and the caller's parameters go out as they are. For
    // photos that is "fields" alone; with the cursor Q the request also carries limit 15, pretty 0
    // and after Q.
    if (!navSuffix.isEmpty()) {
        first.Set(QStringLiteral("limit"), AlbumPageSize);
        first.Set(QStringLiteral("pretty"), QStringLiteral("0"));
        first.Set(QStringLiteral("after"), navSuffix);
    }
    return first;
}

} // namespace

QString FbSessionManager::PostingErrorText() { return AppResources::fb_posting_error(); }

QString FbSessionManager::NotLoggedInText() { return AppResources::fb_not_logged_in(); }

const QStringList FbSessionManager::LoginPermissions{QStringLiteral("public_profile"), QStringLiteral("user_photos"),
                                                     QStringLiteral("publish_actions"), QStringLiteral("user_friends")};

FbSessionManager::FbSessionManager(std::shared_ptr<IOutsideTokens> tokens, MessageSink showError, MessageSink showPopup)
    : m_tokens(std::move(tokens)), m_showError(std::move(showError)), m_showPopup(std::move(showPopup))
{
    // Empty sinks are replaced here, so the later calls to m_showError and m_showPopup need no
    // check.
    if (!m_showError)
        m_showError = [](const QString& text) { ActionMessages::Show(text); };
    if (!m_showPopup)
        m_showPopup = [](const QString& text) { ActionMessages::ShowNotice(text); };
}

FbSessionManager& FbSessionManager::Instance()
{
    std::shared_ptr<FbSessionManager>& manager = Installed();
    // Also runs after SetInstance was given a null pointer, so the next call builds a default
    // manager again. The returned reference does not keep the manager alive: once another is
    // installed, the old one lasts only as long as someone else shares it.
    if (!manager)
        manager = std::make_shared<FbSessionManager>(std::make_shared<KeyringOutsideTokens>(IKeyring::System()));
    return *manager;
}

void FbSessionManager::SetInstance(std::shared_ptr<FbSessionManager> manager) { Installed() = std::move(manager); }

QString FbSessionManager::FbAppId() { return ClientId(OutsideAccount::Facebook); }

QCoro::Task<std::optional<QString>> FbSessionManager::Token()
{
    // The token is read anew at each use and not kept here, so a sign-in or sign-out takes effect
    // with the next read, even between two requests of one page.
    auto reading = m_tokens->ReadTokenAsync(OutsideAccount::Facebook);
    co_return co_await reading;
}

QCoro::Task<std::optional<FbSessionManager::Page>> FbSessionManager::GetAlbumsAsync(QString navSuffix)
{
    auto reading = Token();
    const std::optional<QString> token = co_await reading;
    if (!token)
        co_return std::nullopt;
    auto albums = ReadAlbums(navSuffix, *token);
    Page page = co_await albums;
    // An empty album page is reported like a missing token, as nothing, and FbDataModel turns that
    // into its error state. GetAlbumPhotosAsync gives an empty page in both cases.
    if (page.Response.isEmpty())
        co_return std::nullopt;
    co_return page;
}

QCoro::Task<FbSessionManager::Page> FbSessionManager::ReadAlbums(QString navSuffix, QString token)
{
    const RequestParameters parameters = PageParameters({{QStringLiteral("limit"), AlbumPageSize}}, navSuffix);
    auto getting = client.GetTaskAsync(QStringLiteral("me/albums"), parameters, token);
    const json answer = Parse(co_await getting);
    // Refers into answer, which lives in the coroutine's frame and so stays valid across the
    // awaits in the loop.
    const json& data = Required(answer, "data");
    Page page;
    page.Paging = PagingOf(answer);
    for (const json& album : data) {
        FBItem item;
        // One album without an id fails the whole page. A missing name or cover id leaves an empty
        // text, and a missing or non-integer count leaves 0.
        item.Id = Text(Required(album, "id"));
        item.Name = OptionalText(album, "name");
        item.CoverPhotoId = OptionalText(album, "cover_photo");
        if (album.contains("count") && album["count"].is_number_integer())
            item.Count = album["count"].get<qint32>();
        // One after the other, so a page costs its albums plus one requests
        // and never a burst.
        auto cover = GetCoverUriAsync(item.CoverPhotoId);
        item.CoverPhotoUri = co_await cover;
        page.Response.append(std::move(item));
    }
    co_return page;
}

QCoro::Task<std::optional<FbSessionManager::Page>> FbSessionManager::GetAlbumPhotosAsync(QString albumId,
                                                                                         QString navSuffix)
{
    auto reading = Token();
    const std::optional<QString> token = co_await reading;
    if (!token)
        co_return Page{};
    auto photos = ReadAlbumPhotos(albumId, navSuffix, *token);
    co_return co_await photos;
}

QCoro::Task<FbSessionManager::Page> FbSessionManager::ReadAlbumPhotos(QString albumId, QString navSuffix, QString token)
{
    // The first page leaves its size to the Graph; later pages ask for 15.
    const RequestParameters parameters = PageParameters({{QStringLiteral("fields"), QStringLiteral("picture")}}, navSuffix);
    auto getting = client.GetTaskAsync(albumId + QStringLiteral("/photos"), parameters, token);
    const json answer = Parse(co_await getting);
    Page page;
    page.Paging = PagingOf(answer);
    // A missing or non-list "data" counts as an album without photos, and the paging read above is
    // still returned. ReadAlbums throws when "data" is missing.
    if (!answer.contains("data") || !answer["data"].is_array())
        co_return page;
    for (const json& photo : answer["data"]) {
        FBItem item;
        item.Id = Text(Required(photo, "id"));
        // This address is only checked, not stored: the item gets its address from the images read
        // below. A missing or relative one fails the whole page.
        const QUrl picture(Text(Required(photo, "picture")), QUrl::StrictMode);
        if (!picture.isValid() || picture.isRelative())
            throw FBException(QStringLiteral("The photo %1 has no picture address.").arg(item.Id));
        // One more request for each photo, one after the other, so a page of 15 photos costs 16
        // requests.
        auto large = GetLargePhotoAsync(item.Id);
        const std::optional<QPair<QString, QString>> sources = co_await large;
        if (!sources)
            throw FBException(QStringLiteral("The photo %1 has no images.").arg(item.Id));
        item.CoverPhotoUri = QUrl(sources->second);
        page.Response.append(std::move(item));
    }
    co_return page;
}

QCoro::Task<std::optional<QUrl>> FbSessionManager::GetCoverUriAsync(QString photoId)
{
    // The album named no cover, so the default address is given without a request.
    if (photoId.isEmpty())
        co_return coverPhotoDefaultUri;
    // A cover that cannot be read must not cost the user the album list, so the failure ends here.
    // The item is left without an address, for which FBAlbum shows EmptyAlbumCover.
    try {
        auto reading = GetLargePhotoAsync(photoId);
        const std::optional<QPair<QString, QString>> sources = co_await reading;
        co_return sources ? QUrl(sources->first) : coverPhotoDefaultUri;
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<QPair<QString, QString>>> FbSessionManager::GetLargePhotoAsync(QString photoId)
{
    auto reading = Token();
    // Without a token the request still goes out, since FBClient leaves out the header for an
    // empty one; the Graph's answer then decides.
    const QString token = (co_await reading).value_or(QString());
    auto getting = client.GetTaskAsync(photoId, {{QStringLiteral("fields"), QStringLiteral("images")}}, token);
    const json answer = Parse(co_await getting);
    const json& images = Required(answer, "images");
    // front() and back() are undefined on an empty list, so this check must come first. The
    // callers differ on the empty result: a cover falls back to the default address, an album
    // photo throws.
    if (!images.is_array() || images.empty())
        co_return std::nullopt;
    // The sources of the first and the last image, in the Graph's order. For images A, B, C the
    // pair is A and C: album covers use A, album photos use C. A single image fills both places.
    co_return QPair<QString, QString>(Text(Required(images.front(), "source")), Text(Required(images.back(), "source")));
}

QCoro::Task<FbSessionManager::PostOutcome> FbSessionManager::PostPhotoAsync(QString description,
                                                                           std::optional<IO::WFile> imageToUpload)
{
    auto reading = Token();
    const std::optional<QString> token = co_await reading;
    // Both cases end as Failed without a message; m_showError is called only once a post has been
    // tried.
    if (!token || !imageToUpload)
        co_return PostOutcome::Failed;
    bool posted = false;
    try {
        auto posting = PostCopy(description, *imageToUpload, *token);
        posted = co_await posting;
    } catch (const FBException& error) {
        // A refused token leaves with its own outcome and no message. Any other FBException falls
        // out of the handler with posted still false and meets the message below.
        if (error.TokenRefused())
            co_return PostOutcome::TokenRefused;
    } catch (const std::exception& error) {
        qCInfo(lcFbSessionManagerCaught) << "FbSessionManager::PostPhotoAsync carried on after"
                                         << Quorbel::Diagnostics::ExceptionText(error);
    }
    // Reached after a caught exception and also after an answer that named no new photo, so both
    // show the same text.
    if (!posted)
        m_showError(PostingErrorText());
    co_return posted ? PostOutcome::Posted : PostOutcome::Failed;
}

QCoro::Task<bool> FbSessionManager::PostCopy(QString description, IO::WFile image, QString token)
{
    // The copy goes to the temporary folder, never beside the user's file,
    // and is gone once the post has ended either way.
    auto opening = image.OpenAsync();
    // The copying gets only a reference to this device, so it must live until the copy has been
    // awaited.
    const std::unique_ptr<QIODevice> source = co_await opening;
    auto copying = IO::TempStream::CopyToTempFileAsync(*source);
    const IO::WFile copy = co_await copying;
    // The exception is held back so that the removal of the copy runs on both paths, and is thrown
    // again afterwards for PostPhotoAsync to sort out.
    std::exception_ptr failure;
    bool succeeded = false;
    try {
        // The bytes come from the copy, but the upload carries the name of the user's own file.
        auto posting = client.PostMediaAsync(QStringLiteral("me/photos"), {{QStringLiteral("caption"), description}}, copy,
                                             image.FileName(), token);
        const QByteArray answer = co_await posting;
        // Inside the try block, so an answer that cannot be read also passes the removal of the
        // copy.
        succeeded = Parse(answer).get<FBReturnObject>().Succeeded();
    } catch (...) {
        failure = std::current_exception();
    }
    copy.TryDeleteFileAsync();
    if (failure)
        std::rethrow_exception(failure);
    co_return succeeded;
}

QCoro::Task<FbSessionManager::PostOutcome> FbSessionManager::PostLinkAsync(QString linktext, QString link)
{
    auto reading = Token();
    const std::optional<QString> token = co_await reading;
    if (!token)
        co_return PostOutcome::Failed;
    try {
        auto posting = client.PostTaskAsync(QStringLiteral("me/feed"),
                                            {{QStringLiteral("message"), linktext},
                                             {QStringLiteral("title"), linktext},
                                             {QStringLiteral("link"), link}},
                                            *token);
        // The answer's text is not looked at: an error status would have thrown, so getting past
        // this line counts as posted.
        co_await posting;
    } catch (const FBException& error) {
        if (error.TokenRefused())
            co_return PostOutcome::TokenRefused;
        m_showError(PostingErrorText());
        co_return PostOutcome::Failed;
    } catch (const std::exception&) {
        m_showError(PostingErrorText());
        co_return PostOutcome::Failed;
    }
    // A posted link is announced here, while PostPhotoAsync leaves success to its outcome alone.
    m_showPopup(AppResources::gen_success());
    co_return PostOutcome::Posted;
}

QCoro::Task<bool> FbSessionManager::LoginAsync()
{
    auto signing = m_tokens->SignInAsync(OutsideAccount::Facebook);
    co_return co_await signing;
}

QCoro::Task<void> FbSessionManager::LogoutAsync()
{
    auto removing = m_tokens->RemoveTokenAsync(OutsideAccount::Facebook);
    co_await removing;
}

QCoro::Task<std::optional<QStringList>> FbSessionManager::GetFriendsAsync()
{
    auto reading = Token();
    const std::optional<QString> token = co_await reading;
    // Nothing means that no one is logged in; an account without friends gives an empty list
    // instead.
    if (!token) {
        m_showError(NotLoggedInText());
        co_return std::nullopt;
    }
    QStringList friends;
    // No exception is caught from here on: if a later page fails, the friends gathered so far are
    // dropped and the caller gets the exception.
    auto first = client.GetTaskAsync(QStringLiteral("me/friends"), {}, *token);
    QByteArray text = co_await first;
    // Holds each next address already requested. If the pages name A, B and then A again, the
    // first page, A and B are read, and the loop ends with the friends of those three.
    QSet<QString> followed;
    for (;;) {
        const json answer = Parse(text);
        const json& data = Required(answer, "data");
        for (const json& person : data)
            friends.append(Text(Required(person, "id")).remove(u'"'));
        const QString next = answer.contains("paging") ? Paging::FromJson(answer["paging"]).Next : QString();
        // A Graph that hands out the same next page again would keep us here.
        if (next.isEmpty() || followed.contains(next))
            break;
        followed.insert(next);
        // The address comes whole from the answer, so GetPageAsync checks it and throws an
        // FBException if it lies outside the Graph.
        auto page = client.GetPageAsync(QUrl(next), *token);
        text = co_await page;
    }
    co_return friends;
}

} // namespace Quorbel
