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
//                             so card 11 repeats the id of card 3;
//                             the others are photo cards of the photos
//                             "net-<n>"
//   GET /photos/search.json   SearchPhotos photos "search-<n>" titled after
//                             the query's "tag"
//   GET /photos/show/<type>.json  ShownPhotos photos "<type>-<n>"
//   GET /fake-images/<n>.png  a small picture of its own colour per n (the
//                             query, a size the client asks for, is ignored)
//   any /photos/likes/add/<id>.json, /photos/likes/remove/<id>.json,
//       /photos/remove/<id>.json  success
// Every photo's picture is on the fake itself, owned by one of three users.
struct FakeFeed {
    static constexpr int NetworkCards = 12;
    static constexpr int SearchPhotos = 23;
    static constexpr int ShownPhotos = 45;
    static inline const QString NetworkPath = QStringLiteral("/users/network.json");
    static inline const QString SearchPath = QStringLiteral("/photos/search.json");
    static inline const QString ShowPrefix = QStringLiteral("/photos/show/");
    static inline const QString ImagePrefix = QStringLiteral("/fake-images/");
    static inline const QString LikePrefix = QStringLiteral("/photos/likes/add/");
    static inline const QString UnlikePrefix = QStringLiteral("/photos/likes/remove/");
    static inline const QString RemovePrefix = QStringLiteral("/photos/remove/");

    static void AddRoutes(FakeCommunityService& service);
    // The sign-in of FakeSignIn's account answers its user following these
    // hashtags (the feed's chips); any other sign-in is refused.
    static void AddFollowedTags(FakeCommunityService& service, const QStringList& tags);
    // The photo "<prefix>-<n>" as the service answers it, its picture on the
    // service at base.
    static nlohmann::json PhotoJson(const QUrl& base, const QString& prefix, int n);
    // A page of photos [offset, offset + limit) of count, as the service
    // pages them.
    static nlohmann::json PhotoPage(const QUrl& base, const QString& prefix, int count, const FakeRequest& request);
};

} // namespace Quorbel::Testing
