/*
 * Takes an action string through three stages: EncodeAction splits it into a host and pairs,
 * NavigateAsync or PageFor chooses by host, and the outcome is a page, a signal, a browser launch
 * or a message. PageFor only describes a page and OpenPage does the navigation, so editor photos
 * and other links share one way out. Images and explore items travel in named pipes, and the page
 * parameters carry just the pipe's name. The popup is closed last, after the link has had its
 * effect.
 */
#include "navigation/links/HookManager.h"
#include "platform/desktop/ExternalOpener.h"

#include "api/answers/ResponceHandler.h"
#include "api/records/community/ExploreDataItem.h"
#include "api/records/community/ExploreItemPipe.h"
#include "api/records/community/Photo.h"
#include "api/requests/RequestController.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "controls/popups/PopupControl.h"
#include "core/async/FireAndForget.h"
#include "core/net/ImageDownloader.h"
#include "platform/ui/Frame.h"
#include "foundation/analytics/AnalyticsLogger.h"
#include "foundation/analytics/AnalyticsSessionIds.h"
#include "shell/popups/ShowMessage.h"
#include "shell/window/IPopup.h"
#include "foundation/helpers/DateTimeUtils.h"
#include "texts/AppResources.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QRegularExpression>

#include <stdexcept>

Q_LOGGING_CATEGORY(QuorbelLinks, "quorbel.links")

namespace Quorbel {

namespace {

QString Decoded(const QString& text)
{
    // QUrl::fromPercentEncoding leaves "+" alone, as links expect.
    return QUrl::fromPercentEncoding(text.toUtf8());
}

// An absolute http or https address; anything else is never launched.
std::optional<QUrl> WebAddress(const QString& text)
{
    // StrictMode makes a malformed address invalid instead of repairing it. The host test also
    // drops addresses that parse but name no server, such as a bare word or a relative path.
    const QUrl address(text, QUrl::StrictMode);
    if (!address.isValid() || address.host().isEmpty())
        return std::nullopt;
    // QUrl lower-cases the scheme while parsing, so an address written with "HTTPS" passes this
    // comparison too.
    const QString scheme = address.scheme();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return std::nullopt;
    return address;
}

// Accepts 1 to 19 ASCII digits: "42" passes, while an empty text, "-42" and "4a" fail.
bool IsPhotoId(const QString& id)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,19}$"));
    return digits.match(id).hasMatch();
}

} // namespace

// The object is never deleted, so no destructor runs at exit while pages may still be connected to
// it.
HookManager& HookManager::Instance()
{
    // Lives for the process, like the pages that subscribe to it.
    static HookManager* const instance = new HookManager;
    return *instance;
}

void HookManager::SetLauncher(Launcher launcher)
{
    m_launcher = std::move(launcher);
}

// Both web links and the "webpage" host come through here, so the address check holds for the
// replaced launcher as well as for the system browser.
bool HookManager::Launch(const QString& address) const
{
    const std::optional<QUrl> web = WebAddress(address);
    if (!web) {
        qCWarning(QuorbelLinks) << "not opening a link that is no web address:" << address;
        return false;
    }
    return m_launcher ? m_launcher(*web) : Platform::ExternalOpener::Open(*web);
}

DecodedLink HookManager::EncodeAction(const QString& action)
{
    DecodedLink link;
    if (action.isEmpty())
        return link;
    // The prefix test is loose and takes any text that begins with "http". The strict check
    // follows in Launch. The action is stored undecoded, so its own percent escapes reach the
    // browser unchanged.
    if (action.startsWith(QLatin1String("http"))) {
        link.host = DecodedLink::WebUrlHost;
        link.query.append({QStringLiteral("url"), action});
        return link;
    }
    if (!action.startsWith(Scheme))
        return link;
    // Splitting comes before decoding, and only the piece after the first "?" is read as the
    // query. A "?" inside a value must therefore be percent-encoded, or the rest of the link is
    // dropped.
    const QStringList pieces = action.mid(Scheme.size()).split(u'?');
    link.host = Decoded(pieces.first());
    if (link.host.isEmpty() || pieces.size() < 2)
        return link;
    for (const QString& part : pieces.at(1).split(u'&')) {
        // Only parts with exactly one "=" and a non-empty key are kept. From
        // "id=42&type=&flag&a=b=c" come id with "42" and type with an empty value; "flag" and
        // "a=b=c" are skipped.
        const QStringList pair = part.split(u'=');
        if (pair.size() == 2 && !pair.first().isEmpty())
            link.query.append({Decoded(pair.first()), Decoded(pair.at(1))});
    }
    return link;
}

void HookManager::Navigate(QWidget* frame, const QString& actionLink, const QString& moreInformation,
                           QObject* origin)
{
    // The caption travels as type, which serves as the page title where no explore item supplies
    // one. With no item passed, the photo and tag links take their plain forms.
    FireAndForget(NavigateAsync(frame, actionLink, nullptr, moreInformation, origin, {}));
}

// The parameters are taken by value because the coroutine can outlive the caller's variables: it
// suspends while a photo loads. The QPointers turn null if the frame or the popup is destroyed
// during that wait.
QCoro::Task<void> HookManager::NavigateAsync(QPointer<QWidget> frame, QString action,
                                             std::shared_ptr<const ExploreDataItem> moreInfo, QString type,
                                             QPointer<QObject> popup, QVariantMap analyticsInfo)
{
    // An empty action or one with a foreign scheme ends here, before the message and the closing
    // of the popup.
    const DecodedLink link = EncodeAction(action);
    if (link.host.isEmpty())
        co_return;

    // Three outcomes are told apart below: a page to open, no page but something done, and
    // neither, which leads to the message at the end.
    std::optional<PageRequest> page;
    // Whether the link did anything: a page, an event, a launch or a message.
    bool followed = false;
    if (link.host == DecodedLink::WebUrlHost) {
        Launch(link.Value(QStringLiteral("url")));
        followed = true;
    } else if (link.host == QLatin1String("photos") && link.Has(QStringLiteral("id"))
               && !link.Has(QStringLiteral("type")) && !link.Has(QStringLiteral("tag")) && !link.query.isEmpty()) {
        // The id is checked before the download, so a malformed one falls through to the message
        // for links that cannot be followed, not the one for a failed photo.
        if (link.Value(QStringLiteral("edit")) == QLatin1String("true") && IsPhotoId(link.Value(QStringLiteral("id")))) {
            auto loading = DownloadImageByID(link.Value(QStringLiteral("id")));
            const std::optional<IO::Pipe<IO::WFile>> pipe = co_await loading;
            if (pipe && pipe->Any()) {
                AnalyticsLogger::Instance().EditorOpen(QStringLiteral("browser"));
                // The image itself stays in the pipe that DownloadImageByID filled; the page
                // receives its name and the opening time.
                page = PageRequest{EditorPageType,
                                   {{QStringLiteral("DestinationImagePipe"), pipe->Name()},
                                    {QStringLiteral("EditorOpenTime"), QDateTime::currentDateTime()}}};
            } else {
                // The photo did not come: the user is told, not left waiting.
                ShowMessage::ShowErrorMessage();
                followed = true;
            }
        }
    } else {
        // PageFor runs without suspending, so the plain pointer stays valid while this coroutine
        // holds the shared_ptr.
        page = PageFor(link, moreInfo.get(), type, analyticsInfo, followed);
    }
    if (page) {
        OpenPage(frame, *page);
    } else if (!followed) {
        // A link of a kind this program does not know (a host, or a query
        // it cannot use): the press says so rather than doing nothing.
        qCInfo(QuorbelLinks).noquote() << "no page or action for the link" << action;
        ShowMessage::ShowErrorMessage(AppResources::link_not_followed());
    }
    ClosePopup(popup);
}

// Checks the hosts in turn. A returned page leaves acted as it was; an empty result with acted
// still false means that the host or its query was not usable.
std::optional<HookManager::PageRequest> HookManager::PageFor(const DecodedLink& link, const ExploreDataItem* moreInfo,
                                                             const QString& type, const QVariantMap& analyticsInfo,
                                                             bool& acted)
{
    const QString& host = link.host;
    const auto value = [&link](const char* key) { return link.Value(QString::fromLatin1(key)); };
    const auto has = [&link](const char* key) { return link.Has(QString::fromLatin1(key)); };

    if (host == QLatin1String("editor")) {
        // Takes the value of the first pair whatever its key, so "editor?component=text" emits
        // "text".
        emit OpenEditor(link.query.isEmpty() ? QString() : link.query.first().second);
        acted = true;
    } else if (host == QLatin1String("webpage")) {
        // An address that is no web address is not followed.
        acted = has("url") && Launch(value("url"));
    } else if (host == QLatin1String("mynetwork")) {
        emit SelectionChanged(HomePageTab::MyNetwork);
        acted = true;
    } else if (host == QLatin1String("challenges")) {
        emit SelectionChanged(HomePageTab::Contest);
        acted = true;
    } else if (host == QLatin1String("explore")) {
        emit SelectionChanged(HomePageTab::Explore);
        acted = true;
    } else if (host == QLatin1String("search")) {
        // "search?type=users" preselects the tab "users"; without a type the map stays empty and
        // OpenPage navigates without parameters.
        PageRequest page{QStringLiteral("SearchResultsPage"), {}};
        if (has("type"))
            page.parameters.insert(QStringLiteral("TabToSelect"), value("type"));
        return page;
    } else if (host == QLatin1String("tags")) {
        if (has("type"))
            return PageRequest{QStringLiteral("TagPage"),
                               {{QStringLiteral("TagType"), value("type")}, {QStringLiteral("TagPageTitle"), type}}};
    } else if (host == QLatin1String("users")) {
        // The order of these tests sets the precedence: a link with both id and username opens by
        // id, and type counts only when neither is there.
        if (link.query.isEmpty())
            return PageRequest{QStringLiteral("ArtistPage"),
                               {{QStringLiteral("UserType"), QStringLiteral("top")},
                                {QStringLiteral("ArtistPageTitle"), QStringLiteral("Top Users")}}};
        if (has("id"))
            return PageRequest{QStringLiteral("ProfilePageNew"),
                               {{QStringLiteral("UserId"), value("id")}, {QStringLiteral("WithEmtyState"), true}}};
        if (has("username"))
            return PageRequest{QStringLiteral("ProfilePageNew"),
                               {{QStringLiteral("Username"), value("username")}, {QStringLiteral("WithEmtyState"), true}}};
        if (has("type"))
            return PageRequest{QStringLiteral("ArtistPage"),
                               {{QStringLiteral("UserType"), value("type")},
                                {QStringLiteral("ArtistPageTitle"), moreInfo ? moreInfo->title : type}}};
    } else if (host == QLatin1String("shop")) {
        // An id wins over a category. Any other query, or none, opens the shop's front page.
        if (has("id")) {
            emit OpenShopItem(value("id"));
            acted = true;
        } else if (has("category")) {
            return PageRequest{QStringLiteral("ShopThemePage"), {{QStringLiteral("Category"), value("category")}}};
        } else {
            // The caller's source is used when given, even if empty; otherwise the opening counts
            // as "explore_banner".
            const QString source = analyticsInfo.contains(QStringLiteral("shopOpenSource"))
                                       ? analyticsInfo.value(QStringLiteral("shopOpenSource")).toString()
                                       : QStringLiteral("explore_banner");
            const QString sessionId = DateTimeUtils::GetTimestamp();
            // One timestamp serves as both the stored shop session id and the logged one, so the
            // two match.
            AnalyticsSessionIds::set_Shop_sid(sessionId);
            AnalyticsLogger::Instance().ShopOpen(source, sessionId);
            return PageRequest{QStringLiteral("ShopPage"), {}};
        }
    } else if (host == QLatin1String("photos")) {
        // The page gets a copy of the item, by the name of its pipe.
        const auto item = [&moreInfo] {
            // Dereferences moreInfo, so each use of this lambda must stand behind a null check, as
            // those below do.
            return ExploreItemPipe::Put(std::make_shared<const ExploreDataItem>(*moreInfo));
        };
        if (link.query.isEmpty()) {
            if (moreInfo)
                return PageRequest{QStringLiteral("PhotoListPage"), {{QStringLiteral("CurrentItem"), item()}}};
            return PageRequest{QStringLiteral("PhotoPage"),
                               {{QStringLiteral("PhotoRequestType"), QStringLiteral("featured")},
                                {QStringLiteral("PhotoPageTitle"), QStringLiteral("Featured Images")}}};
        }
        // Type is tested before tag, so a link with both is treated as a type link. The list page
        // needs an item with a content address; otherwise the photo page gets the type and a
        // title.
        if (has("type")) {
            if (moreInfo && !moreInfo->content_url.isEmpty())
                return PageRequest{QStringLiteral("PhotoListPage"), {{QStringLiteral("CurrentItem"), item()}}};
            return PageRequest{QStringLiteral("PhotoPage"),
                               {{QStringLiteral("PhotoRequestType"), value("type")},
                                {QStringLiteral("PhotoPageTitle"), moreInfo ? moreInfo->title : type}}};
        }
        if (has("tag")) {
            if (moreInfo && moreInfo->OpenFromExplore)
                return PageRequest{QStringLiteral("HashtagPage"), {{QStringLiteral("CurrentItem"), item()}}};
            // The hashtag page takes an item here too, so one is built with just the tag as its
            // title.
            auto tagItem = std::make_shared<ExploreDataItem>();
            tagItem->title = value("tag");
            PageRequest page{QStringLiteral("HashtagPage"),
                             {{QStringLiteral("CurrentItem"), ExploreItemPipe::Put(std::move(tagItem))}}};
            // Without an explore item, "reworkable=1" passes "1" and a missing key passes "0".
            // With an item the parameter is left out.
            if (!moreInfo)
                page.parameters.insert(QStringLiteral("RwkParam"),
                                       has("reworkable") ? value("reworkable") : QStringLiteral("0"));
            return page;
        }
    }
    return std::nullopt;
}

void HookManager::OpenPage(QWidget* frame, const PageRequest& page)
{
    // The cast gives null for a missing or destroyed frame and for a widget of another kind; each
    // is logged and nothing opens.
    auto* const target = qobject_cast<Platform::Frame*>(frame);
    if (!target) {
        qCWarning(QuorbelLinks) << "no frame to open" << page.type << "in";
        return;
    }
    try {
        if (page.parameters.isEmpty())
            target->Navigate(page.type);
        else
            target->Navigate(page.type, page.parameters);
    } catch (const std::invalid_argument& error) {
        // A page whose part of the program is not there yet.
        qCWarning(QuorbelLinks) << "cannot open" << page.type << ":" << error.what();
    }
}

void HookManager::ClosePopup(QObject* popup)
{
    // The flag is set before Close so that it is in place when closing starts. Objects that are no
    // PopupControl are closed through IPopup if they implement it; null and all others are left
    // alone.
    if (auto* const control = qobject_cast<PopupControl*>(popup)) {
        control->closeWithoutAnimation = true;
        control->Close();
    } else if (auto* const other = dynamic_cast<IPopup*>(popup)) {
        other->Close();
    }
}

// Works in three steps: the photo's record, then its image file, then the write into the pipe. Any
// failure before the write returns nothing, so a caller never gets a pipe for a photo that did not
// load.
QCoro::Task<std::optional<IO::Pipe<IO::WFile>>> HookManager::DownloadImageByID(QString id)
{
    // Repeated here because the method is public and may be called with any text.
    if (!IsPhotoId(id))
        co_return std::nullopt;
    try {
        RequestController request(&QuorbelRequestUrlConstructor::GetPhotInfoUrl, RequestController::Type::Get);
        request.Parameters().Set(QStringLiteral("id"), id);
        const HttpAnswer answer = co_await request.DoRequestAsync();
        const ResponceHandler<Photo> handler(answer);
        if (handler.Error() || !handler.Result())
            co_return std::nullopt;
        auto fetching = ImageCache::ImageDownloader::PrefetchImageAsync(handler.Result()->url());
        std::optional<IO::WFile> file = co_await fetching;
        if (!file)
            co_return std::nullopt;
        // Adds the photo id to the file's sources before the write, so the copy in the pipe
        // carries it: "12" with photo 345 becomes "12,345", and an empty list becomes ",345".
        file->OriginSources = file->OriginSources + QLatin1Char(',') + handler.Result()->id();
        IO::Pipe<IO::WFile> pipe(NavigateToEditorPipe);
        pipe.Write(*file);
        co_return pipe;
    } catch (const std::exception& error) {
        qCWarning(QuorbelLinks) << "the photo" << id << "did not load:" << error.what();
        co_return std::nullopt;
    }
}

} // namespace Quorbel
