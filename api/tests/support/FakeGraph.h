#pragma once

#include "api/tests/support/FakeCommunityService.h"
#include "api/tests/support/FakeRequestSession.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>

namespace Quorbel::Testing {

// A stand-in for the Graph API on a loopback port of its own (a second
// FakeCommunityService, so the community fake of a test stays apart).
// Install() points the Facebook base address of a fresh request session here.
//
// Routes (a test changes the content through the members below):
//   GET  /me/albums          Albums(request), by default one page of Albums
//   GET  /<album>/photos     the answer set with SetAlbumPhotos
//   GET  /<photo>            {"images": [{"source": ...}, ...]} from SetImages
//   GET  /me/friends         FriendPages[page], page from the query ("0" when
//                            absent); each page but the last carries
//                            paging.next to the page after it
//   POST /me/photos          PhotoPostAnswer with PhotoPostStatus
//   POST /me/feed            {"id": "feed-1"} with FeedStatus
class FakeGraph {
public:
    FakeGraph();

    FakeCommunityService Service;

    std::function<nlohmann::json(const FakeRequest&)> Albums;
    QList<nlohmann::json> FriendPages;
    nlohmann::json PhotoPostAnswer = {{"id", "photo-1"}, {"post_id", "me_photo-1"}};
    int PhotoPostStatus = 200;
    int FeedStatus = 200;

    void SetAlbumPhotos(const QString& albumId, nlohmann::json answer);
    void SetImages(const QString& photoId, const QStringList& sources);
    // The address of a page of the friends list.
    QString FriendsPageUrl(int page) const;

    // The requests that reached path.
    QList<FakeRequest> RequestsTo(const QString& path) const;

    [[nodiscard]] std::unique_ptr<FakeRequestSession::Installation> Install();
};

} // namespace Quorbel::Testing
