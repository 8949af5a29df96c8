#pragma once

#include "api/tests/support/FakeCommunityService.h"

#include <QString>
#include <QStringList>

namespace Quorbel::Testing {

// The community's photo feeds on the fake service, each paged by "offset"
// and "limit" over a fixed set. Routes:
//   GET /users/network.json   the network feed's cards: NetworkCards cards, of
//                             which every fourth (3, 7, 11, ...) is a sticker
//                             card with the id "stickers-<(n / 4) mod 2>",
//                             so card 11 repeats the id of card 3; each
//                             holds StickersPerCard stickers and links to
//                             the sticker list StickerListPath;
//                             the others are photo cards of the photos
//                             "net-<n>"
//   GET /photos/search.json   SearchPhotos photos "search-<n>" titled after
//                             the query's "tag"
//   GET /photos/show/<type>.json  ShownPhotos photos "<type>-<n>"
//   GET /users/stickers/show/<id>.json  a user's public stickers: ShownPhotos
//                             stickers "sticker-<n>"
//   GET /fake-images/<n>.png  a small picture of its own colour per n (the
//                             query, a size the client asks for, is ignored)
//   any /photos/likes/add/<id>.json, /photos/likes/remove/<id>.json,
//       /photos/remove/<id>.json  success
// Every photo's picture is on the fake itself, owned by one of three users.
// The feeds' second photos ("net-1", "search-1") carry MarkupCaption, a
// caption of markup, a script, a hashtag, a mention and a link, to see that
// captions show as text.
//
// The explore screen's routes, added on their own by AddExploreRoutes:
//   GET /cards.json          the sections, in this order: a banner carousel
//                            of BannerCount banners, a chip strip of
//                            TagCount hashtags (three rows asked for), a
//                            "grid" navigation card of NavigationCount
//                            buttons in 4 columns (each a search, the last
//                            a photo list at "/photos/search.json?tag=sunset"),
//                            and a photo section
//                            titled "Trending now" whose photos are
//                            "/photos/show/explore.json", paged by the
//                            next page's address in each answer
//   GET /location, POST /users/location  a resolved location at
//                            Latitude, Longitude
// Explore's pictures and photos come through the feed's routes.
//
// The shop packages promoted among explore's photos, added on their own by
// AddPromotedPackages:
//   GET /settings            the service's settings asking for promotion
//                            of the packages PromotedPackages
//   GET /shop/items.json     the shop's catalogue: those packages, each with
//                            its banner picture on the fake
struct FakeFeed {
    static inline const QString MarkupCaption = QStringLiteral(
        "<b>bold</b> <font color=red>red</font> <script>alert(1)</script> #sunset @bo https://example.test/x");
    static constexpr int NetworkCards = 12;
    static constexpr int SearchPhotos = 23;
    static constexpr int ShownPhotos = 45;
    static constexpr int StickersPerCard = 4;
    static constexpr int BannerCount = 3;
    static constexpr int TagCount = 8;
    static constexpr int NavigationCount = 4;
    // Every photo but a sticker has similar photos, RemixCount remixes and
    // SourceCount sources (the fake program's family routes answer them).
    static constexpr int SimilarCount = 9;
    static constexpr int RemixCount = 6;
    static constexpr int SourceCount = 1;
    static inline const QString NetworkPath = QStringLiteral("/users/network.json");
    static inline const QString SearchPath = QStringLiteral("/photos/search.json");
    static inline const QString ShowPrefix = QStringLiteral("/photos/show/");
    static inline const QString UserStickersPrefix = QStringLiteral("/users/stickers/show/");
    static inline const QString StickerListPath = QStringLiteral("/photos/show/stickers.json");
    static inline const QString ImagePrefix = QStringLiteral("/fake-images/");
    static inline const QString LikePrefix = QStringLiteral("/photos/likes/add/");
    static inline const QString UnlikePrefix = QStringLiteral("/photos/likes/remove/");
    static inline const QString RemovePrefix = QStringLiteral("/photos/remove/");
    static inline const QString CardsPath = QStringLiteral("/cards.json");
    static inline const QString LocationPath = QStringLiteral("/location");
    static inline const QString UserLocationPath = QStringLiteral("/users/location");
    static inline const QString Latitude = QStringLiteral("40.18");
    static inline const QString Longitude = QStringLiteral("44.51");
    static inline const QString ExplorePhotosPath = QStringLiteral("/photos/show/explore.json");

    // A photo's family, for any photo id: GET /photos/show/similars/<id>.json
    // SimilarCount photos "similar-<n>", /photos/forks/show/<id>.json and
    // /photos/relations/show/<id>.json RemixCount photos "remix-<n>",
    // /photos/sources/show/<id>.json SourceCount photos "source-<n>", each
    // paged by "offset" and "limit".
    static void AddFamilyRoutes(FakeCommunityService& service);

    // The counts a photo "<prefix>-<n>" carries, which the photo details'
    // lists of the fake program follow (0 for other ids).
    static int CommentCountOf(const QString& photoId);
    static int LikeCountOf(const QString& photoId);

    // networkCards: the network feed's cards (NetworkCards unless given).
    static void AddRoutes(FakeCommunityService& service, int networkCards = NetworkCards);
    // photos: the photo section's photos (ShownPhotos unless given).
    static void AddExploreRoutes(FakeCommunityService& service, int photos = ShownPhotos);
    static inline const QStringList PromotedPackages{QStringLiteral("neon-glow"), QStringLiteral("paper-cut"),
                                                     QStringLiteral("retro-film")};
    static inline const QString ShopItemsPath = QStringLiteral("/shop/items.json");
    static void AddPromotedPackages(FakeCommunityService& service);
    // The settings answer of service with the promotion of PromotedPackages.
    static nlohmann::json PromotingSettings(const FakeCommunityService& service);
    // The explore sections as the service answers them, their pictures and
    // the photo section's content on the service at base.
    static nlohmann::json ExploreSections(const QUrl& base);
    // The sign-in of FakeSignIn's account answers its user following these
    // hashtags (the feed's chips); the sign-in route routed before answers
    // every other sign-in (a refusal with the service's message), or a
    // refusal when there is none.
    static void AddFollowedTags(FakeCommunityService& service, const QStringList& tags);
    // The photo "<prefix>-<n>" as the service answers it, its picture on the
    // service at base.
    static nlohmann::json PhotoJson(const QUrl& base, const QString& prefix, int n);
    // A page of photos [offset, offset + limit) of count, as the service
    // pages them.
    static nlohmann::json PhotoPage(const QUrl& base, const QString& prefix, int count, const FakeRequest& request);
};

} // namespace Quorbel::Testing
