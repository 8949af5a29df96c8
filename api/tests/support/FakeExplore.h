#pragma once

#include "api/tests/support/FakeCommunityService.h"

#include <QString>

namespace Quorbel::Testing {

// The explore screen on the fake service. Routes:
//   GET /cards.json          the sections, in this order: a banner carousel
//                            of BannerCount banners, a chip strip of
//                            TagCount hashtags (three rows asked for), a
//                            "grid" navigation card of NavigationCount
//                            buttons in 4 columns, and a photo section
//                            titled "Trending now" whose photos are the
//                            fake feed's "/photos/show/explore.json"
//   GET /location, POST /users/location  a resolved location at
//                            Latitude, Longitude
// The pictures are FakeFeed's; its routes serve them and the photos.
struct FakeExplore {
    static constexpr int BannerCount = 3;
    static constexpr int TagCount = 8;
    static constexpr int NavigationCount = 4;
    static inline const QString CardsPath = QStringLiteral("/cards.json");
    static inline const QString LocationPath = QStringLiteral("/location");
    static inline const QString UserLocationPath = QStringLiteral("/users/location");
    static inline const QString Latitude = QStringLiteral("40.18");
    static inline const QString Longitude = QStringLiteral("44.51");
    static inline const QString PhotosPath = QStringLiteral("/photos/show/explore.json");

    static void AddRoutes(FakeCommunityService& service);
    // The sections as the service answers them, their pictures and the
    // photo section's content on the service at base.
    static nlohmann::json Sections(const QUrl& base);
};

} // namespace Quorbel::Testing
