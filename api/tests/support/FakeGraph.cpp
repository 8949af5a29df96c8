/*
 * Plays a small Graph API on a fake service of its own, whose answers a test shapes through public
 * members and setters. The constructor sets the fixed routes, and their handlers read the members
 * at each request, so changes count from the next request on. The setters add routes for single
 * albums and photos, and Install directs a new request session to the service.
 */
#include "api/tests/support/FakeGraph.h"

namespace Quorbel::Testing {

// The handlers capture this, so the object must stay at its address while its service can be
// asked.
FakeGraph::FakeGraph()
{
    Albums = [](const FakeRequest&) { return nlohmann::json{{"data", nlohmann::json::array()}}; };
    Service.Route("GET", QStringLiteral("/me/albums"), [this](const FakeRequest& request) {
        return FakeAnswer::Json(Albums(request));
    });
    Service.Route("GET", QStringLiteral("/me/friends"), [this](const FakeRequest& request) {
        const int page = request.QueryValue(QStringLiteral("page")).toInt();
        // A missing page reads as 0. While FriendPages is empty even page 0 is refused with 400.
        if (page < 0 || page >= FriendPages.size())
            return FakeAnswer::Json({{"error", {{"message", "no such page"}}}}, 400);
        nlohmann::json answer = FriendPages[page];
        // Of two pages, page 0 gets a link to page 1 and page 1 gets none. A page that brings its
        // own "paging" keeps it.
        if (page + 1 < FriendPages.size() && !answer.contains("paging"))
            answer["paging"] = {{"next", FriendsPageUrl(page + 1).toStdString()}};
        return FakeAnswer::Json(answer);
    });
    Service.Route("POST", QStringLiteral("/me/photos"),
                  [this](const FakeRequest&) { return FakeAnswer::Json(PhotoPostAnswer, PhotoPostStatus); });
    Service.Route("POST", QStringLiteral("/me/feed"),
                  [this](const FakeRequest&) { return FakeAnswer::Json({{"id", "feed-1"}}, FeedStatus); });
}

void FakeGraph::SetAlbumPhotos(const QString& albumId, nlohmann::json answer)
{
    Service.Route("GET", u'/' + albumId + QStringLiteral("/photos"),
                  [answer = std::move(answer)](const FakeRequest&) { return FakeAnswer::Json(answer); });
}

// Sources keep their order and share one width, so a reader can't tell them apart by size.
void FakeGraph::SetImages(const QString& photoId, const QStringList& sources)
{
    nlohmann::json images = nlohmann::json::array();
    for (const QString& source : sources)
        images.push_back({{"source", source.toStdString()}, {"width", 100}});
    Service.Route("GET", u'/' + photoId,
                  [images](const FakeRequest&) { return FakeAnswer::Json({{"id", "x"}, {"images", images}}); });
}

QString FakeGraph::FriendsPageUrl(int page) const
{
    return Service.Url(QStringLiteral("/me/friends?page=%1").arg(page)).toString();
}

QList<FakeRequest> FakeGraph::RequestsTo(const QString& path) const { return Service.RequestsTo(path); }

std::unique_ptr<FakeRequestSession::Installation> FakeGraph::Install()
{
    auto session = std::make_shared<FakeRequestSession>();
    // The address is set before the session is handed over, as the local pointer is given up by
    // the move.
    session->ServiceAddresses.SetBaseAddress(OutsideService::Facebook, Service.BaseUrl());
    return FakeRequestSession::Install(std::move(session));
}

} // namespace Quorbel::Testing
