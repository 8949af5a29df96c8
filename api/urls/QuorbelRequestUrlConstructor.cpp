/*
 * Turns a request's parameters and session into the address to call, one static function for each
 * endpoint. Most results are relative texts: a fixed path, often an id or type taken from the
 * parameters as one encoded segment, then a query from the rest. The helpers at the top carry the
 * shared rules: Required and Table read the parameters, Rest works on a copy, and Segment and
 * PathValue encode. Only the mature rule and the anonymous feed write to the request's own table,
 * and both must do so before the query text is made.
 */
#include "api/urls/QuorbelRequestUrlConstructor.h"

#include "api/requests/MagicServiceSettings.h"
#include "api/urls/KeyNotFoundException.h"
#include "api/urls/NetworkConsts.h"

#include <QStringList>
#include <QTimeZone>

#include <initializer_list>
#include <stdexcept>

namespace Quorbel {

namespace {

using C = QuorbelRequestUrlConstructor;

// Encodes the UTF-8 form of the value, so "a b&c" becomes "a%20b%26c". The result is plain ASCII,
// which is why reading it as Latin-1 loses nothing.
QString Encoded(const QString& value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// One path segment: everything but the unreserved characters is encoded, so
// "/", "?", "#" and "&" stay inside the segment. A lone "." or ".." would be
// resolved away as a dot segment and reach another endpoint, so it is refused.
QString Segment(const QString& value)
{
    // Encoding cannot help here, since "." is an unreserved character and would pass unchanged.
    // Only the two exact values are refused; "a.b" and "..." go through.
    if (value == QLatin1String(".") || value == QLatin1String(".."))
        throw std::invalid_argument("\"" + value.toStdString() + "\" cannot stand in a request path");
    return Encoded(value);
}

// A value that is itself a path (a folder of an outside service): its "/"
// separators stay, each segment is encoded as above.
QString PathValue(const QString& value)
{
    QStringList segments = value.split(QLatin1Char('/'));
    for (QString& segment : segments) {
        // Empty segments come from a leading, trailing or doubled "/" and are kept as they are, so
        // "/My Pics/a" becomes "/My%20Pics/a" with its first slash intact. A ".." anywhere in the
        // path still throws, through Segment.
        if (!segment.isEmpty())
            segment = Segment(segment);
    }
    return segments.join(QLatin1Char('/'));
}

// The capitalised words are the form used for both "mature" and "is_mature"; AnonymousFeed writes
// "0" instead.
QString FlagText(bool flag)
{
    return flag ? QStringLiteral("True") : QStringLiteral("False");
}

// Returns the request's own table, not a copy, so a change made through it stays with the request.
// A missing table throws std::invalid_argument here, while Required reports it as
// KeyNotFoundException.
RequestParameters& Table(IUrlRequest& controller)
{
    RequestParameters* parameters = controller.RequestProparties();
    if (!parameters)
        throw std::invalid_argument("The request has no parameters table");
    return *parameters;
}

// The result is a reference, so callers encode or copy it at once, before anything changes the
// table.
const QString& Required(IUrlRequest& controller, const QString& key)
{
    const RequestParameters* parameters = controller.RequestProparties();
    if (!parameters)
        throw KeyNotFoundException(key);
    return parameters->Value(key);
}

// {all}: every parameter, those also used in the path included.
QString All(IUrlRequest& controller)
{
    return Table(controller).ToQueryText();
}

// {rest}: the parameters without the keys that the path consumed.
QString Rest(IUrlRequest& controller, std::initializer_list<QString> consumed)
{
    // Keys are removed from a copy. The request keeps its id or type, which it needs again when
    // its address is built for another page.
    RequestParameters copy = Table(controller);
    for (const QString& key : consumed)
        copy.Remove(key);
    return copy.ToQueryText();
}

// With prefix "/users/show/" and id "42" this gives "/users/show/42.json". Nothing but the id is
// taken from the request, so its other parameters do not appear in the address.
QString WithId(const QString& prefix, IUrlRequest& controller, const QString& suffix = QStringLiteral(".json"))
{
    return prefix + Segment(Required(controller, QStringLiteral("id"))) + suffix;
}

// With id "42" and limit "30" the path ends in "42.json?" and the query holds only the limit. The
// id is read first, so a request without a table fails with KeyNotFoundException.
QString WithIdAndRest(const QString& prefix, IUrlRequest& controller)
{
    const QString path = WithId(prefix, controller, QStringLiteral(".json?"));
    return path + Rest(controller, {QStringLiteral("id")});
}

// Unlike WithIdAndRest, the id appears twice, in the path and again in the query.
QString WithIdAndAll(const QString& prefix, IUrlRequest& controller)
{
    const QString path = WithId(prefix, controller, QStringLiteral(".json?"));
    return path + All(controller);
}

// "&is_mature=True" or "&is_mature=False" for a signed-in user, else nothing.
QString MatureSuffix(IUrlRequest& controller)
{
    // Starts with "&", so it can only follow a query that is already open. A signed-in user whose
    // flag is not known counts as False, where ApplyMatureRule would add nothing.
    const IUrlSession& session = controller.Session();
    if (!session.IsRegistered())
        return {};
    return QStringLiteral("&is_mature=") + FlagText(session.UserMature().value_or(false));
}

// A signed-in user's mature flag goes into the request's own parameters once,
// so the later pages of the same request carry it; a "mature" entry the
// creator set is kept.
void ApplyMatureRule(IUrlRequest& controller)
{
    // Does nothing when the user is not signed in, the flag is unknown or the request has no
    // table. Callers run it before All, or the first page would go out without the flag that later
    // pages have.
    const IUrlSession& session = controller.Session();
    RequestParameters* parameters = controller.RequestProparties();
    const std::optional<bool> mature = session.UserMature();
    if (session.IsRegistered() && mature && parameters && !parameters->Contains(QStringLiteral("mature")))
        parameters->Set(QStringLiteral("mature"), FlagText(*mature));
}

QString AnonymousFeed(IUrlRequest& controller)
{
    // Both defaults are written to the request's own table, so later pages repeat the same search
    // even if the session's tag changes in between. Values the request already has are left alone.
    RequestParameters& parameters = Table(controller);
    if (!parameters.Contains(QStringLiteral("mature")))
        parameters.Set(QStringLiteral("mature"), QStringLiteral("0"));
    if (!parameters.Contains(QStringLiteral("tag")))
        parameters.Set(QStringLiteral("tag"), controller.Session().MyNetworkTag());
    return NetworkConsts::SearchPhotos + QLatin1Char('?') + parameters.ToQueryText();
}

// For endpoints that work without parameters: no table gives an empty text, where All would throw.
// The leading "&" needs a query opened before it.
QString AmpersandAllIfTable(IUrlRequest& controller)
{
    const RequestParameters* parameters = controller.RequestProparties();
    return parameters ? QLatin1Char('&') + parameters->ToQueryText() : QString();
}

} // namespace

// The same count as the overload below, taken at the present moment.
qint64 C::TimeStamp()
{
    return TimeStamp(QDateTime::currentDateTimeUtc());
}

qint64 C::TimeStamp(const QDateTime& now)
{
    // The count starts at midnight UTC on 1 January 2000, so midnight UTC a day later gives 86400,
    // and an earlier moment gives a negative number. secsTo compares instants, so a time in
    // another zone counts correctly.
    static const QDateTime epoch(QDate(2000, 1, 1), QTime(0, 0), QTimeZone::utc());
    return epoch.secsTo(now);
}

// An empty relative address, whatever the request carries.
QString C::GetRequestDefValue(IUrlRequest&) { return {}; }

// --- settings, sign-in and the signed-in user's account ---

QString C::GetSettingsUrl(IUrlRequest&) { return QStringLiteral("/settings"); }
// This and the other fixed addresses do not look at the request, so they work without a parameters
// table. What the call needs has to travel outside the address.
QString C::GetLoginUserUrl(IUrlRequest&) { return QStringLiteral("/users/signin.json"); }
// No leading "/", so this one stays under the base address's path, unlike the sign-in address
// above.
QString C::GetRegisterUrl(IUrlRequest&) { return QStringLiteral("users/signup.json"); }
// Needs an "id"; GetUserUrl is the one that also accepts a user name.
QString C::GetUserInfoUrl(IUrlRequest& controller) { return WithId(NetworkConsts::GetUserUri, controller); }
QString C::GetUpdateUserUrl(IUrlRequest&) { return QStringLiteral("/users/update.json"); }
QString C::GetResetUrl(IUrlRequest&) { return QStringLiteral("/users/reset.json"); }
QString C::GetCheckUserameUrl(IUrlRequest&) { return QStringLiteral("users/revise/username.json"); }
QString C::GetInterests(IUrlRequest&) { return QStringLiteral("users/interests.json"); }
QString C::GetAddInterestUrl(IUrlRequest&) { return QStringLiteral("users/interests/update.json"); }
QString C::GetAddTagUrl(IUrlRequest&) { return QStringLiteral("users/tags/add.json"); }
QString C::GetRemoveTagUrl(IUrlRequest&) { return QStringLiteral("users/tags/remove.json"); }
QString C::GetAvatarUploadUrl(IUrlRequest&) { return NetworkConsts::UploadAvatar; }
QString C::GetCoverUploadUrl(IUrlRequest&) { return NetworkConsts::UploadCover; }
QString C::GetNotificationSettings(IUrlRequest&) { return NetworkConsts::GetNotificationSettings; }

// --- users ---

QString C::GetUserUrl(IUrlRequest& controller)
{
    // Looks a user up by id or, failing that, by user name; when both are present the id goes into
    // the path and the user name stays in the query. The work is done on a copy, so the request
    // keeps its parameters.
    RequestParameters copy = Table(controller);
    QString key = QStringLiteral("id");
    if (!copy.Contains(key))
        key = QStringLiteral("username");
    // The value is encoded into a string of its own before its key is removed from the copy.
    const QString pathValue = Segment(copy.Value(key));
    copy.Remove(key);
    // Without a signed-in user the remaining parameters are left out, and the address ends in
    // ".json?".
    const QString query = controller.Session().IsRegistered() ? copy.ToQueryText() : QString();
    return NetworkConsts::GetUserUri + pathValue + QStringLiteral(".json?") + query;
}

QString C::GetUsersByType(IUrlRequest& controller)
{
    // The type takes the place of the id: type "new" gives "/users/show/new.json?" followed by the
    // other parameters.
    const QString type = Segment(Required(controller, QStringLiteral("type")));
    return NetworkConsts::GetUserUri + type + QStringLiteral(".json?") + Rest(controller, {QStringLiteral("type")});
}

QString C::GetSuggestedUsersUrl(IUrlRequest& controller)
{
    // An id in the table is dropped and not required, but the table itself must exist.
    return NetworkConsts::SuggestUsers + QLatin1Char('?') + Rest(controller, {QStringLiteral("id")});
}

QString C::GetUserPhotosUrl(IUrlRequest& controller)
{
    // The suffix can start with "&" because the query already holds at least the id.
    return WithIdAndAll(NetworkConsts::UserPhotos, controller) + QStringLiteral("&remix_attribution=1");
}

QString C::GetUserPublicPhotosStickersUrl(IUrlRequest& controller)
{
    // PostedCheck::Ask uses this one: its id goes into the path, and its photos_offset and
    // photos_limit make up the query.
    return WithIdAndRest(NetworkConsts::UsersPhotosStickers, controller) + QStringLiteral("&remix_attribution=1");
}

// Takes the id alone; paging parameters in the table have no effect on this address.
QString C::GetUserPublicStickersUrl(IUrlRequest& controller) { return WithId(NetworkConsts::UsersStickers, controller); }
QString C::GetUserStreamsUrl(IUrlRequest& controller) { return WithIdAndRest(NetworkConsts::UserStreams, controller); }

QString C::GetSearchUserUrl(IUrlRequest& controller)
{
    // The parameters come first, since the mature suffix begins with "&".
    return QStringLiteral("/users/search.json?") + All(controller) + MatureSuffix(controller);
}

// --- social graph and feed ---

QString C::GetFollowersUrl(IUrlRequest& controller) { return WithIdAndRest(NetworkConsts::Followers, controller); }
QString C::GetFollowingsUrl(IUrlRequest& controller) { return WithIdAndRest(NetworkConsts::Followings, controller); }
// Following, unfollowing, blocking and unblocking put nothing but the other user's id in the
// address.
QString C::GetAddFollowingUrl(IUrlRequest& controller) { return WithId(QStringLiteral("/following/add/"), controller); }
QString C::GetRemoveFollowingUrl(IUrlRequest& controller) { return WithId(QStringLiteral("/following/remove/"), controller); }
QString C::GetBlockUserUrl(IUrlRequest& controller) { return WithId(NetworkConsts::BlockAdd, controller); }
QString C::GetUnblockUserUrl(IUrlRequest& controller) { return WithId(NetworkConsts::BlockRemove, controller); }

QString C::MyNetworkUrl(IUrlRequest& controller)
{
    // Signed out, the feed becomes a hashtag search, which needs a parameters table because it
    // stores its defaults there. Signed in, the table is optional: without one the address ends at
    // "?is_mature=False" or "?is_mature=True".
    const IUrlSession& session = controller.Session();
    if (!session.IsRegistered())
        return AnonymousFeed(controller);
    return NetworkConsts::MyNetwork + QStringLiteral("?is_mature=") + FlagText(session.UserMature().value_or(false))
        + AmpersandAllIfTable(controller);
}

QString C::MyNetworkRelevant(IUrlRequest& controller)
{
    // Falls back to the same hashtag search as MyNetworkUrl. The signed-in form sends a fixed
    // order and no mature flag.
    if (!controller.Session().IsRegistered())
        return AnonymousFeed(controller);
    return NetworkConsts::MyNetworkRelevant + QStringLiteral("?order=relevant&sticker_support=1")
        + AmpersandAllIfTable(controller);
}

// --- photos ---

QString C::GetPhotInfoUrl(IUrlRequest& controller)
{
    // "full" is optional and counts as "0", also when there is no table; the id is still required.
    // Id "7" alone gives "/photos/show/7.json?full=0&remix_attribution=1", and other parameters
    // are not passed on.
    const RequestParameters* parameters = controller.RequestProparties();
    const QString full = parameters && parameters->Contains(QStringLiteral("full"))
        ? Encoded(parameters->Value(QStringLiteral("full")))
        : QStringLiteral("0");
    return WithId(NetworkConsts::GetPhotInfo, controller, QStringLiteral(".json?full=")) + full
        + QStringLiteral("&remix_attribution=1");
}

QString C::GetPhotosByType(IUrlRequest& controller)
{
    // Shares its path with GetPhotInfoUrl, with the type standing where the id would.
    const QString type = Segment(Required(controller, QStringLiteral("type")));
    return NetworkConsts::GetPhotInfo + type + QStringLiteral(".json?") + Rest(controller, {QStringLiteral("type")});
}

// The offset and limit are part of the text, so a request cannot page through this list.
QString C::GetAwesomePicsUrl(IUrlRequest&) { return QStringLiteral("/photos/show/pp_card_selected.json?offset=0&limit=6"); }
QString C::GetLoginPageBackgroundPhotos(IUrlRequest&) { return NetworkConsts::GetLoginBackPhotos; }
// Only the id is sent, so paging parameters have no effect here, while forks, originals and
// relations pass on what remains.
QString C::GetPhotosSimilarUrl(IUrlRequest& controller) { return WithId(NetworkConsts::GetPhotosSimilarInfo, controller); }
QString C::GetPhotosForksUrl(IUrlRequest& controller) { return WithIdAndRest(NetworkConsts::GetPhotosForksInfo, controller); }
QString C::GetPhotosOriginalsUrl(IUrlRequest& controller) { return WithIdAndRest(NetworkConsts::GetPhotosOriginalsInfo, controller); }
QString C::GetPhotosRelationsUrl(IUrlRequest& controller) { return WithIdAndRest(NetworkConsts::GetPhotosRelationsInfo, controller); }
QString C::GetPhotosRelationsCountUrl(IUrlRequest& controller) { return WithIdAndRest(NetworkConsts::GetPhotosRelationsCount, controller); }
// Likes, reposts and the photo stream keep the id in the query as well as in the path; the
// comments list below sends it in the path only.
QString C::GetPhotoLikesUrl(IUrlRequest& controller) { return WithIdAndAll(NetworkConsts::GetPhotosLikesInfo, controller); }
QString C::GetPhotoRepostsUrl(IUrlRequest& controller) { return WithIdAndAll(NetworkConsts::GetPhotosRepostsInfo, controller); }
QString C::GetPhotosStream(IUrlRequest& controller) { return WithIdAndAll(NetworkConsts::PhotosStream, controller); }
QString C::GetCommentsUrl(IUrlRequest& controller) { return WithIdAndRest(NetworkConsts::GetCommentUri, controller); }
// The id goes into the path and the rest of the table stays out, so a comment's text, for one,
// does not show up in the address. The same goes for the remove, update and report addresses that
// follow.
QString C::GetAddCommentUrl(IUrlRequest& controller) { return WithId(NetworkConsts::AddPhotoComment, controller); }
QString C::GetRemoveCommentUrl(IUrlRequest& controller) { return WithId(NetworkConsts::RemovePhotoComment, controller); }
QString C::GetUpdatePhotoUrl(IUrlRequest& controller) { return WithId(NetworkConsts::UpdatePhoto, controller); }
QString C::GetRemovePhotoUrl(IUrlRequest& controller) { return WithId(NetworkConsts::RemovePhoto, controller); }
QString C::GetReportPhotoUrl(IUrlRequest& controller) { return WithId(NetworkConsts::ReportPhoto, controller); }
QString C::GenerateImageUrl(IUrlRequest&) { return NetworkConsts::GenerateUrl; }
// Relative to the base address's path, like the sticker upload.
QString C::GetUploadImageToQuorbelUrl(IUrlRequest&) { return QStringLiteral("photos/add.json"); }
QString C::GetLikePhotoUrl(IUrlRequest& controller) { return WithId(QStringLiteral("/photos/likes/add/"), controller); }
QString C::GetUnlikeUrl(IUrlRequest& controller) { return WithId(QStringLiteral("/photos/likes/remove/"), controller); }
QString C::GetRepostPhotoUrl(IUrlRequest& controller) { return WithId(QStringLiteral("/photos/reposts/add/"), controller); }
QString C::GetUnrepostUrl(IUrlRequest& controller) { return WithId(QStringLiteral("/photos/reposts/remove/"), controller); }

// --- stickers ---

QString C::GetUploadStickerToQuorbelUrl(IUrlRequest&) { return NetworkConsts::UploadSticker; }
QString C::GetUpdateStickerUrl(IUrlRequest& controller) { return WithId(NetworkConsts::UpdateSticker, controller); }
// Reads no id, unlike GetUnSaveStickerUrl, which puts it in the path.
QString C::GetStickersRemoveUrl(IUrlRequest&) { return NetworkConsts::StickersRemove; }
QString C::GetSaveStickerUrl(IUrlRequest&) { return QStringLiteral("users/stickers/saved/add.json"); }
QString C::GetUnSaveStickerUrl(IUrlRequest& controller) { return WithId(QStringLiteral("users/stickers/saved/remove/"), controller); }

// --- collections (streams) ---

QString C::GetStreamsUrl(IUrlRequest& controller)
{
    // The optional type comes before the id: id "5" with type "saved" gives
    // "/streams/show/saved/5.json?", and without a type "/streams/show/5.json?". Both keys leave
    // the copy as they are used, so neither is repeated in the query.
    RequestParameters copy = Table(controller);
    const QString id = Segment(copy.Value(QStringLiteral("id")));
    copy.Remove(QStringLiteral("id"));
    QString typePart;
    if (copy.Contains(QStringLiteral("type"))) {
        typePart = Segment(copy.Value(QStringLiteral("type"))) + QLatin1Char('/');
        copy.Remove(QStringLiteral("type"));
    }
    return NetworkConsts::StreamsShow + typePart + id + QStringLiteral(".json?") + copy.ToQueryText();
}

// Complete although it ends in "?": nothing from the request is added.
QString C::GetUserStikersUrl(IUrlRequest&) { return QStringLiteral("/streams/show/sticker.json?"); }
QString C::GetAddStreamUrl(IUrlRequest&) { return NetworkConsts::AddStream; }
// The id names the collection; a new name for it is not put in the address. The three addresses
// below work the same way.
QString C::GetRenameStreamUrl(IUrlRequest& controller) { return WithId(NetworkConsts::RenameStream, controller); }
QString C::GetRemoveSreamUrl(IUrlRequest& controller) { return WithId(NetworkConsts::DeleteStream, controller); }
QString C::GetPhotoToStreamAdderUrl(IUrlRequest& controller) { return WithId(NetworkConsts::AddPhotoToStream, controller); }
QString C::GetRemovePhotoFromStreamUrl(IUrlRequest& controller) { return WithId(NetworkConsts::RemovePhotoFromStream, controller); }

// --- search, explore, hashtags, notifications ---

QString C::GetSearchTagsUrl(IUrlRequest& controller)
{
    // The flag goes out as "is_mature" and is not stored, so the request's table stays as it was.
    return QStringLiteral("/tags/suggestions.json?") + All(controller) + MatureSuffix(controller);
}

QString C::GetSearchCardsUrl(IUrlRequest& controller)
{
    // The fixed text ends in "&", so the parameters follow directly.
    return QStringLiteral("/search/cards.json?market=microsoft_store&") + All(controller);
}

QString C::GetSearchPhotosUrl(IUrlRequest& controller)
{
    // Must come before All, which reads the table this call may add "mature" to.
    ApplyMatureRule(controller);
    return NetworkConsts::SearchPhotos + QLatin1Char('?') + All(controller);
}

QString C::GetRWKUrlFromSettings(IUrlRequest& controller)
{
    // The same path as GetSearchPhotosUrl without the mature rule: the parameters go out just as
    // the request has them.
    return NetworkConsts::SearchPhotos + QLatin1Char('?') + All(controller);
}

QString C::GetSearchStickersViaTagUrl(IUrlRequest& controller)
{
    // Stores the flag under "mature" in the request, as the photo search does.
    ApplyMatureRule(controller);
    return NetworkConsts::SearchStickersViaTag + QLatin1Char('?') + All(controller);
}

QString C::GetSearchPhotosCard(IUrlRequest& controller)
{
    ApplyMatureRule(controller);
    // The constant already has a query, so "&" is used here where GetSearchPhotosUrl needs "?".
    return NetworkConsts::SearchPhotosCardVersion + QLatin1Char('&') + All(controller);
}

QString C::GetSearchToolsCard(IUrlRequest& controller)
{
    ApplyMatureRule(controller);
    // The tools search follows the same mature rule as the photo cards.
    return NetworkConsts::SearchTools + QLatin1Char('&') + All(controller);
}

QString C::GetSearchStickersUrl(IUrlRequest& controller)
{
    // A request without a table is accepted, and the address then ends in "&". No mature flag is
    // added here.
    const RequestParameters* parameters = controller.RequestProparties();
    return NetworkConsts::SearchStickers + QLatin1Char('&') + (parameters ? parameters->ToQueryText() : QString());
}

QString C::GetSearchAllUrl(IUrlRequest& controller) { return NetworkConsts::SearchAll + QLatin1Char('&') + All(controller); }
// The request's parameters are not sent, only the mature flag of a signed-in user; otherwise the
// constant is the whole address.
QString C::GetSearchTagsCards(IUrlRequest& controller) { return NetworkConsts::SearchTagsCards + MatureSuffix(controller); }
QString C::GetSearchUsersCards(IUrlRequest& controller) { return NetworkConsts::SearchUsersCards + MatureSuffix(controller); }
// Works without a table: the constant is then used unchanged.
QString C::GetActionableExploreUrl(IUrlRequest& controller) { return NetworkConsts::Explore + AmpersandAllIfTable(controller); }

QString C::GetLocationForActionable(IUrlRequest& controller)
{
    // Only the session decides; the request's parameters are not read.
    return controller.Session().IsRegistered() ? NetworkConsts::ActionableLocationRegistered
                                               : NetworkConsts::ActionableLocation;
}

QString C::GetTagsByType(IUrlRequest& controller)
{
    // The type is required and becomes the last path segment, so it is left out of the query.
    const QString type = Segment(Required(controller, QStringLiteral("type")));
    return NetworkConsts::GetTags + type + QStringLiteral(".json?") + Rest(controller, {QStringLiteral("type")});
}

QString C::GetNotificationUrl(IUrlRequest& controller)
{
    // The "?" is added together with the parameters, so a request without a table gets the bare
    // path.
    const RequestParameters* parameters = controller.RequestProparties();
    return parameters ? NetworkConsts::Notification + QLatin1Char('?') + parameters->ToQueryText()
                      : NetworkConsts::Notification;
}

QString C::GetWhatsNewUrl(IUrlRequest& controller)
{
    // The version is a query value, so Encoded is enough: dot segments have a meaning in a path
    // only. A request without a table throws.
    return NetworkConsts::WhatsNew + QStringLiteral("&version=") + Encoded(Required(controller, QStringLiteral("version")));
}

QString C::GetEditorBannerUrl(IUrlRequest&) { return QStringLiteral("apps.json?type=editor_banners&market=microsoft_store&limit=-1"); }

// --- contests ---

QString C::GetContests(IUrlRequest&) { return NetworkConsts::Contests; }

QString C::GetContestSubmissions(IUrlRequest& controller)
{
    // The id stands in the path and gets the stricter treatment; the state below is a query value
    // and is only encoded.
    const QString id = Segment(Required(controller, QStringLiteral("id")));
    const QString state = Encoded(Required(controller, QStringLiteral("state")));
    // A copy, because replace changes the string it is called on and the constant is shared.
    QString url = NetworkConsts::ContestSubmissions;
    // Id "12" and state "open" give "contests/show/12.json?new_version=1&state=open". An id that
    // itself contains "{1}" cannot disturb the second replacement, because encoding turns its
    // braces into %7B and %7D.
    return url.replace(QLatin1String("{0}"), id).replace(QLatin1String("{1}"), state);
}

QString C::ContestVote(IUrlRequest& controller)
{
    const QString id = Segment(Required(controller, QStringLiteral("id")));
    // Copied for the same reason as in GetContestSubmissions.
    QString url = NetworkConsts::ContestVote;
    return url.replace(QLatin1String("{0}"), id);
}

QString C::GetVoteContestUrl(IUrlRequest& controller)
{
    // Starts at the root, while ContestVote stays under the base address's path; the rest of the
    // two addresses is the same.
    return WithId(QStringLiteral("/contests/votes/add/"), controller, QStringLiteral(".json?new_version=1"));
}

QString C::GetContestRules(IUrlRequest&) { return NetworkConsts::ContestsRules; }
QString C::GetContestLeaderboardGlobal(IUrlRequest&) { return NetworkConsts::ContestLeaderboardGlobal; }
QString C::GetContestLeaderboardNetwork(IUrlRequest&) { return NetworkConsts::ContestLeaderboardGNetwork; }

// --- shop ---

QString C::GetShopItemsUrl(IUrlRequest& controller)
{
    // Optional parameters follow the constant's own query; without a table the address ends in
    // "&".
    const RequestParameters* parameters = controller.RequestProparties();
    return NetworkConsts::ShopItems + QLatin1Char('&') + (parameters ? parameters->ToQueryText() : QString());
}

// The constant ends in "&", so no separator is added. A table is required.
QString C::GetShopSearchUrl(IUrlRequest& controller) { return NetworkConsts::ShopSearch + All(controller); }
QString C::GetShopBundlesUrl(IUrlRequest&) { return NetworkConsts::ShopBundles; }
QString C::GetBundleInfoUrl(IUrlRequest& controller) { return WithId(NetworkConsts::ShopBundleInfo, controller); }
QString C::GetBuunnersUrl(IUrlRequest&) { return NetworkConsts::ShopBuunners; }
QString C::GetShopBrowsUrl(IUrlRequest&) { return NetworkConsts::ShopBrows; }
QString C::GetShopHotUrl(IUrlRequest&) { return NetworkConsts::ShopHot; }

QString C::GetShopItemUrl(IUrlRequest& controller)
{
    // Reads "uid", so a request that sets only "id" is not enough here.
    return NetworkConsts::ShopItem + Segment(Required(controller, QStringLiteral("uid"))) + QStringLiteral(".json");
}

QString C::GetShopCardItemUrl(IUrlRequest& controller)
{
    // Despite its key, the "query" value goes into the path: "brush set" becomes
    // "/shop/show/brush%20set.json".
    return NetworkConsts::ShopShow + Segment(Required(controller, QStringLiteral("query"))) + QStringLiteral(".json");
}

// The constant ends in "?", so everything after it comes from the request's table.
QString C::GetShopSearchCardUrl(IUrlRequest& controller) { return NetworkConsts::ShopCards + All(controller); }
QString C::GetShopSegmentedItemsUrl(IUrlRequest&) { return NetworkConsts::ShopSegmentedItems; }

// --- outside services: base addresses ---

QUrl C::GetLiveBaseUrl(IUrlRequest& controller) { return controller.Addresses().BaseAddress(OutsideService::Live); }
// Each of these base addresses is looked up when it is asked for, so a setting changed at run time
// applies to the next address built.
QUrl C::GetGoogleBaseUrl(IUrlRequest& controller) { return controller.Addresses().BaseAddress(OutsideService::Google); }
QUrl C::GetFacebookBaseUrl(IUrlRequest& controller) { return controller.Addresses().BaseAddress(OutsideService::Facebook); }
QUrl C::GetClarifaiBaseUrl(IUrlRequest& controller) { return controller.Addresses().BaseAddress(OutsideService::Clarifai); }
QUrl C::GetInstagramBaseUrl(IUrlRequest& controller) { return controller.Addresses().BaseAddress(OutsideService::Instagram); }
QUrl C::GetDropboxBaseUrl(IUrlRequest& controller) { return controller.Addresses().BaseAddress(OutsideService::Dropbox); }
QUrl C::GetDropboxContentBaseUrl(IUrlRequest& controller) { return controller.Addresses().BaseAddress(OutsideService::DropboxContent); }
// Comes from the local settings, read on each call, and not from the request's Addresses.
QUrl C::GetAIBaseUrl(IUrlRequest&) { return MagicServiceSettings::FromLocalSettings().BaseAddress; }

// --- outside services: relative addresses ---

// The user-info addresses carry no token: the request sends it as its
// "Bearer" authorization.
QString C::GetLiveUserInfoUrl(IUrlRequest&) { return QStringLiteral("me"); }

QString C::GetGoogleUserinfoUrl(IUrlRequest& controller)
{
    // The added space is part of the value that is encoded, so the address ends in "%20"; the
    // colon and slashes of the scope are encoded too.
    const QString scope = controller.Addresses().GoogleUserInfoScope() + QLatin1Char(' ');
    return QStringLiteral("oauth2/v1/userinfo?scope=") + Encoded(scope);
}

QString C::GetFacebookUserInfoUrl(IUrlRequest&)
{
    // The list of fields is fixed and its commas are sent as they are.
    return QStringLiteral("me?fields=location,first_name,last_name,middle_name,name,link,work,education,gender,"
                          "timezone,email,picture");
}

QString C::GetClarifaiUploadUrl(IUrlRequest&) { return QStringLiteral("/v1/tag/"); }

QString C::GetPhotoForMagicUrl(IUrlRequest& controller)
{
    // The "sid" value is a single segment, so a "/" inside it is sent as %2F.
    return NetworkConsts::Photos + Segment(Required(controller, QStringLiteral("sid")));
}

QString C::GetMagicUrl(IUrlRequest& controller)
{
    // The name comes first: name "oil" and sid "a1" give "/effects/oil/a1". Both are required.
    return NetworkConsts::Effects + Segment(Required(controller, QStringLiteral("name"))) + u'/'
           + Segment(Required(controller, QStringLiteral("sid")));
}

// The OneDrive token travels as the request's bearer header; one left in the
// table stays out of the address.
QString C::GetLiveFolderUrl(IUrlRequest& controller)
{
    // The folder may be several levels deep, so its "/" separators are kept. Reading it first also
    // makes a missing table fail as a missing key.
    const QString folder = PathValue(Required(controller, QStringLiteral("FolderId")));
    RequestParameters copy = Table(controller);
    copy.Remove(QStringLiteral("access_token"));
    QString filter = QStringLiteral("/files?filter=albums,folders,photos");
    // "folderonly" is an instruction to this function: it takes photos out of the filter and is
    // not sent. Any other type stays in the query and leaves the filter as it was.
    if (copy.Contains(QStringLiteral("type")) && copy.Value(QStringLiteral("type")) == QLatin1String("folderonly")) {
        copy.Remove(QStringLiteral("type"));
        filter = QStringLiteral("/files?filter=albums,folders");
    }
    return folder + filter + QLatin1Char('&') + copy.ToQueryText();
}

QString C::PostLiveFolderUrl(IUrlRequest& controller)
{
    // The folder may contain "/", but the name may not: Segment encodes it, so "a/b.png" stays one
    // file name and does not point into a subfolder.
    const QString folder = PathValue(Required(controller, QStringLiteral("FolderId")));
    const QString name = Segment(Required(controller, QStringLiteral("state")));
    return folder + QStringLiteral("/files/") + name;
}

// The Instagram and Dropbox tokens travel as the request's bearer header,
// never in the address: addresses end up in caches and logs. A token left in
// the table is dropped here rather than sent.
QString C::GetInstagramMyImagesUrl(IUrlRequest& controller)
{
    // The user's id is moved into the path and left out of the query: user_id "9" with count "20"
    // gives "v1/users/9/media/recent/?count=20".
    const QString user = Segment(Required(controller, QStringLiteral("user_id")));
    return QStringLiteral("v1/users/") + user + QStringLiteral("/media/recent/?")
        + Rest(controller, {QStringLiteral("access_token"), QStringLiteral("user_id")});
}

QString C::GetDropboxMetaDataUrl(IUrlRequest& controller)
{
    // No separator is put between root and path, so the path has to bring its own leading "/":
    // root "dropbox" and path "/Trip/a b.jpg" give "metadata/dropbox/Trip/a%20b.jpg".
    const QString root = Segment(Required(controller, QStringLiteral("root")));
    const QString path = PathValue(Required(controller, QStringLiteral("path")));
    return NetworkConsts::DropboxMetadataUrl + root + path;
}

QString C::GetUploadDropBoxUrl(IUrlRequest& controller)
{
    // The root is fixed here, and the path again needs its own leading "/", or it would run into
    // "dropbox". Other parameters in the table are not sent.
    const QString path = PathValue(Required(controller, QStringLiteral("path")));
    return QStringLiteral("files/dropbox") + path;
}

} // namespace Quorbel
