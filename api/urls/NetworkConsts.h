/*
 * Holds the path texts that QuorbelRequestUrlConstructor completes into relative addresses. How a
 * text ends decides how it may be continued: one ending in "/" waits for a path segment, one
 * ending in ".json" is whole or takes a "?", and one that already has a query takes further
 * parameters after "&". Changing an ending, or a leading "/", therefore means changing the builder
 * that uses it as well.
 */
#pragma once

#include <QString>

namespace Quorbel {

// The fixed paths of the community service's web API. Paths with a leading
// "/" replace the base address's path; the others are resolved after its last
// "/", exactly as the service expects them.
struct NetworkConsts {
    // users
    static inline const QString GetUserUri = QStringLiteral("/users/show/");
    // Whole as it stands: "me" takes the place that an id has after GetUserUri.
    static inline const QString GetNotificationSettings = QStringLiteral("/users/show/me.json");
    static inline const QString SuggestUsers = QStringLiteral("/users/suggestions.json");
    // With a base path of "/v1/", this lands under "/v1/users/photos/show/", while GetUserUri
    // drops the "/v1/" and starts at the root.
    static inline const QString UserPhotos = QStringLiteral("users/photos/show/");
    // The user's id and ".json?" follow, then the remaining parameters; PostedCheck reads its
    // posts through this address.
    static inline const QString UsersPhotosStickers = QStringLiteral("/users/photos/stickers/show/");
    static inline const QString UsersStickers = QStringLiteral("users/stickers/show/");
    static inline const QString UserStreams = QStringLiteral("users/streams/show/");
    // Whole, with no id: the address does not say whose picture is replaced.
    static inline const QString UploadAvatar = QStringLiteral("users/photo/add.json");
    static inline const QString UploadCover = QStringLiteral("/users/cover/add.json");

    // social graph and feed
    static inline const QString Followers = QStringLiteral("/followers/show/");
    static inline const QString Followings = QStringLiteral("/following/show/");
    // The id in the path is that of the user to block, and likewise for BlockRemove.
    static inline const QString BlockAdd = QStringLiteral("/blocks/add/");
    static inline const QString BlockRemove = QStringLiteral("/blocks/remove/");
    // Has no query of its own; the builder opens one with "?is_mature=" and joins the request's
    // parameters after it.
    static inline const QString MyNetwork = QStringLiteral("/photos/following/show/me.json");
    // The builder opens the query with "?order=relevant", so one added here would give the address
    // two question marks.
    static inline const QString MyNetworkRelevant = QStringLiteral("/users/network.json");

    // photos and stickers
    static inline const QString GetPhotInfo = QStringLiteral("/photos/show/");
    // "loginscreen" stands where GetPhotInfo takes a photo id or a type.
    static inline const QString GetLoginBackPhotos = QStringLiteral("/photos/show/loginscreen.json");
    static inline const QString GetPhotosSimilarInfo = QStringLiteral("/photos/show/similars/");
    static inline const QString GetPhotosForksInfo = QStringLiteral("/photos/forks/show/");
    // This and the two relations paths have no leading "/", unlike the forks path above, and so
    // stay under the base address's path.
    static inline const QString GetPhotosOriginalsInfo = QStringLiteral("photos/sources/show/");
    static inline const QString GetPhotosRelationsInfo = QStringLiteral("photos/relations/show/");
    static inline const QString GetPhotosRelationsCount = QStringLiteral("photos/relations/count/");
    static inline const QString GetPhotosLikesInfo = QStringLiteral("/photos/likes/show/");
    static inline const QString GetPhotosRepostsInfo = QStringLiteral("/photos/reposts/show/");
    static inline const QString PhotosStream = QStringLiteral("/photos/streams/show/");
    static inline const QString GetCommentUri = QStringLiteral("/photos/comments/show/");
    static inline const QString AddPhotoComment = QStringLiteral("/photos/comments/add/");
    static inline const QString RemovePhotoComment = QStringLiteral("/photos/comments/remove/");
    static inline const QString UpdatePhoto = QStringLiteral("/photos/update/");
    static inline const QString RemovePhoto = QStringLiteral("/photos/remove/");
    static inline const QString ReportPhoto = QStringLiteral("/photos/reports/add/");
    // Whole: no photo id goes into this path.
    static inline const QString GenerateUrl = QStringLiteral("/photos/sharing/generate.json");
    static inline const QString UploadSticker = QStringLiteral("stickers/add.json");
    static inline const QString UpdateSticker = QStringLiteral("/stickers/update/");
    // Whole, unlike RemovePhoto, which is a prefix: the sticker is not named in the address.
    static inline const QString StickersRemove = QStringLiteral("stickers/remove.json");

    // collections (streams)
    static inline const QString StreamsShow = QStringLiteral("/streams/show/");
    // Whole, as a new collection has no id yet; the four paths below are prefixes that take the
    // collection's id.
    static inline const QString AddStream = QStringLiteral("/streams/add.json");
    static inline const QString RenameStream = QStringLiteral("/streams/rename/");
    static inline const QString DeleteStream = QStringLiteral("/streams/remove/");
    static inline const QString AddPhotoToStream = QStringLiteral("/streams/photos/add/");
    static inline const QString RemovePhotoFromStream = QStringLiteral("/streams/photos/remove/");

    // search, explore, hashtags, notifications
    static inline const QString SearchPhotos = QStringLiteral("/photos/search.json");
    // Carries no query, so its builder adds "?" before the parameters; the card searches below
    // already have one and are continued with "&".
    static inline const QString SearchStickersViaTag = QStringLiteral("/stickers/search.json");
    static inline const QString SearchPhotosCardVersion = QStringLiteral("/search/cards.json?type=photos&market=microsoft_store");
    static inline const QString SearchTools = QStringLiteral("/search/cards.json?type=tools&market=microsoft_store");
    static inline const QString SearchStickers = QStringLiteral("/search/cards.json?type=stickers&market=microsoft_store");
    static inline const QString SearchAll = QStringLiteral("/search/cards.json?market=microsoft_store&type=all");
    // Continued with the mature suffix alone, which brings its own "&"; the same holds for
    // SearchUsersCards.
    static inline const QString SearchTagsCards = QStringLiteral("/search/cards.json?type=tags&market=microsoft_store");
    static inline const QString SearchUsersCards = QStringLiteral("/search/cards.json?type=artists&market=microsoft_store");
    // Already has a query, so the request's parameters follow after "&", or nothing when the
    // request has no table.
    static inline const QString Explore = QStringLiteral("/cards.json?market=microsoft_store&type=actionable_explore&version=1");
    // Used while nobody is signed in; the registered form below takes over once a user is.
    static inline const QString ActionableLocation = QStringLiteral("location");
    static inline const QString ActionableLocationRegistered = QStringLiteral("users/location");
    // A list type, not an id, completes this path.
    static inline const QString GetTags = QStringLiteral("tags/show/");
    // The builder adds "?" only when the request has a parameters table.
    static inline const QString Notification = QStringLiteral("/notifications/show/me.json");
    // The builder appends "&version=" and the version asked for, which relies on the query being
    // open here.
    static inline const QString WhatsNew = QStringLiteral("/apps.json?type=whats_new&market=microsoft_store");

    // contests
    static inline const QString Contests = QStringLiteral("/contests.json?new_version=1");
    // The builder puts the contest id for {0} and the state for {1} by plain text replacement, so
    // the markers must be spelled exactly like this.
    static inline const QString ContestSubmissions = QStringLiteral("contests/show/{0}.json?new_version=1&state={1}");
    // {0} is replaced by the id from the request's parameters.
    static inline const QString ContestVote = QStringLiteral("contests/votes/add/{0}.json?new_version=1");
    static inline const QString ContestsRules = QStringLiteral("contests/rules.json?new_version=1");
    // The global and network boards share one path and differ only in the type parameter.
    static inline const QString ContestLeaderboardGlobal = QStringLiteral("/contests/leaderboard.json?type=global&new_version=1");
    static inline const QString ContestLeaderboardGNetwork = QStringLiteral("/contests/leaderboard.json?type=network&new_version=1");

    // shop
    static inline const QString ShopItems = QStringLiteral("/shop/items.json?app=com.quorbel.studio&market=microsoft_store&type=apps&offset=0&limit=-1");
    // Ends in "&", so the parameters are appended directly, without a separator.
    static inline const QString ShopSearch = QStringLiteral("/shop/search.json?market=microsoft_store&offset=0&limit=-1&");
    static inline const QString ShopBundles = QStringLiteral("/shop/bundles.json?market=microsoft_store");
    // A prefix for one bundle's id, where ShopBundles is the whole list.
    static inline const QString ShopBundleInfo = QStringLiteral("/shop/bundles/");
    // No leading "/", so it resolves under the base address's path, unlike its neighbours.
    static inline const QString ShopBuunners = QStringLiteral("apps.json?app=com.quorbel.studio&type=banners_shop&market=microsoft_store");
    static inline const QString ShopBrows = QStringLiteral("/shop/categories?market=microsoft_store");
    static inline const QString ShopHot = QStringLiteral("/shop/cards.json?type=hot&market=microsoft_store&short=1");
    static inline const QString ShopSegmentedItems = QStringLiteral("/shop/items.json?offset=0&limit=-1");
    static inline const QString AllShopItems = QStringLiteral("/shop/items.json?app=com.quorbel.studio&type=apps&offset=0&limit=-1");
    // Completed with the request's "query" value as a path segment.
    static inline const QString ShopShow = QStringLiteral("/shop/show/");
    // Completed with the request's "uid" value, not its "id".
    static inline const QString ShopItem = QStringLiteral("/shop/items/");
    // Ends in "?": the whole query comes from the request.
    static inline const QString ShopCards = QStringLiteral("/shop/cards.json?");
    // The same as ShopItems without its fixed offset and limit.
    static inline const QString ShopItemsUrl = QStringLiteral("/shop/items.json?app=com.quorbel.studio&market=microsoft_store&type=apps");

    // outside services
    static inline const QString DropboxMetadataUrl = QStringLiteral("metadata/");

    // The banner list of the platform kind: the phone list on a phone.
    static QString BannerProps(bool isPhone);
    // the online effects service (a host of its own)
    static inline const QString Photos = QStringLiteral("/photos/");
    // Takes two segments, the effect's name and then the "sid" value; Photos takes the "sid"
    // alone.
    static inline const QString Effects = QStringLiteral("/effects/");

    // The same for the running application model (which must exist).
    static QString BannerProps();
};

} // namespace Quorbel
