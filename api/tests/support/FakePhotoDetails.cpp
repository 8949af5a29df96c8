#include "api/tests/support/FakePhotoDetails.h"

#include <QDateTime>

namespace Quorbel::Testing {

namespace {

using json = nlohmann::json;

std::string Text(const QString& text) { return text.toStdString(); }

// The last path piece without ".json": the photo or collection id.
QString IdOf(const FakeRequest& request)
{
    QString id = request.Path.section(u'/', -1);
    id.chop(5);
    return id;
}

json Success(json response) { return {{"status", "success"}, {"response", std::move(response)}}; }

const QDateTime CommentsStart = QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC);

} // namespace

json FakePhotoDetails::User(const QString& id, const QString& userName)
{
    return {{"id", Text(id)}, {"username", Text(userName)}, {"name", Text(userName.toUpper())}, {"is_follow", false}};
}

json FakePhotoDetails::Users(const QString& prefix, int count)
{
    json users = json::array();
    for (int i = 0; i < count; ++i)
        users.push_back(User(QStringLiteral("u-%1%2").arg(prefix).arg(i), QStringLiteral("%1%2").arg(prefix).arg(i)));
    return users;
}

FakeAnswer FakePhotoDetails::Page(const json& all, const FakeRequest& request)
{
    const int offset = request.QueryValue(QStringLiteral("offset")).toInt();
    const QString limitText = request.QueryValue(QStringLiteral("limit"));
    const int limit = limitText.isEmpty() ? static_cast<int>(all.size()) : limitText.toInt();
    json page = json::array();
    for (int i = offset; i >= 0 && i < static_cast<int>(all.size()) && i < offset + limit; ++i)
        page.push_back(all.at(i));
    return FakeAnswer::Json(Success(page));
}

FakePhotoDetails::FakePhotoDetails(FakeCommunityService& service)
{
    service.RoutePrefix("GET", QStringLiteral("/photos/comments/show/"), [this](const FakeRequest& request) {
        json newestFirst = json::array();
        const QString photo = IdOf(request);
        FillComments(photo);
        const QList<json> held = comments.value(photo);
        for (auto it = held.crbegin(); it != held.crend(); ++it)
            newestFirst.push_back(*it);
        return Page(newestFirst, request);
    });
    service.RoutePrefix("POST", QStringLiteral("/photos/comments/add/"), [this](const FakeRequest& request) {
        const QString photo = IdOf(request);
        FillComments(photo);
        const QString id = QStringLiteral("sent-%1").arg(sent++);
        AddComment(photo, id, request.FormField(QStringLiteral("text")), sender);
        json answer = comments[photo].last();
        answer["status"] = "success";
        return FakeAnswer::Json(answer);
    });
    service.RoutePrefix("POST", QStringLiteral("/photos/comments/remove/"), [this](const FakeRequest& request) {
        QList<json>& held = comments[IdOf(request)];
        const std::string id = Text(request.FormField(QStringLiteral("comment_id")));
        const auto found = std::find_if(held.begin(), held.end(), [&](const json& c) { return c["id"] == id; });
        // A comment that is not there (gone already): the service refuses,
        // as it does; a 404 stays for a path it does not know.
        if (found == held.end())
            return FakeAnswer::Json({{"status", "error"}, {"reason", "comment_not_found"}}, 400);
        held.erase(found);
        return FakeAnswer::Json({{"status", "success"}});
    });
    service.RoutePrefix("GET", QStringLiteral("/photos/likes/show/"), [this](const FakeRequest& request) {
        const QString photo = IdOf(request);
        if (likesOf && !likers.contains(photo))
            SetLikers(photo, likesOf(photo));
        return Page(likers.value(photo, json::array()), request);
    });
    service.RoutePrefix("GET", QStringLiteral("/photos/reposts/show/"), [this](const FakeRequest& request) {
        return Page(reposters.value(IdOf(request), json::array()), request);
    });
    service.RoutePrefix("GET", QStringLiteral("/photos/streams/show/"), [this](const FakeRequest& request) {
        return Page(photoCollections.value(IdOf(request), json::array()), request);
    });
    service.Route("GET", QStringLiteral("/following/show/me.json"),
                  [this](const FakeRequest&) { return FakeAnswer::Json(Success(followings)); });
    service.Route("GET", QStringLiteral("/users/streams/show/me.json"),
                  [this](const FakeRequest&) { return FakeAnswer::Json(Success(userCollections)); });
    service.RoutePrefix("POST", QStringLiteral("/streams/photos/add/"),
                        [](const FakeRequest&) { return FakeAnswer::Json({{"status", "success"}}); });
    service.Route("POST", QStringLiteral("/streams/add.json"), [this](const FakeRequest& request) {
        return FakeAnswer::Json({{"status", "success"},
                                 {"id", Text(QStringLiteral("new-%1").arg(sent++))},
                                 {"title", Text(request.FormField(QStringLiteral("title")))},
                                 {"desc", Text(request.FormField(QStringLiteral("desc")))},
                                 {"photos_count", 0}});
    });
    service.RoutePrefix("POST", QStringLiteral("/streams/rename/"),
                        [](const FakeRequest&) { return FakeAnswer::Json({{"status", "success"}}); });
}

void FakePhotoDetails::SetComments(const QString& photoId, int count)
{
    QList<json>& held = comments[photoId];
    held.clear();
    for (int i = 0; i < count; ++i) {
        const QString user = QStringLiteral("user%1").arg(i % 3);
        held.append(json{{"id", Text(QStringLiteral("c%1").arg(i))},
                     {"text", Text(QStringLiteral("comment %1").arg(i))},
                     {"created", Text(CommentsStart.addSecs(60LL * i).toString(Qt::ISODate))},
                     {"user", User(QStringLiteral("u-") + user, user)}});
    }
}

void FakePhotoDetails::AddComment(const QString& photoId, const QString& id, const QString& text, const json& user)
{
    comments[photoId].append(json{{"id", Text(id)},
                              {"text", Text(text)},
                              {"created", Text(QDateTime::currentDateTimeUtc().toString(Qt::ISODate))},
                              {"user", user}});
}

void FakePhotoDetails::FollowCounts(std::function<int(const QString&)> comments,
                                    std::function<int(const QString&)> likes)
{
    commentsOf = std::move(comments);
    likesOf = std::move(likes);
}

void FakePhotoDetails::FillComments(const QString& photoId)
{
    if (commentsOf && !comments.contains(photoId))
        SetComments(photoId, commentsOf(photoId));
}

void FakePhotoDetails::SetLikers(const QString& photoId, int count) { likers[photoId] = Users(QStringLiteral("liker"), count); }

void FakePhotoDetails::SetReposters(const QString& photoId, int count)
{
    reposters[photoId] = Users(QStringLiteral("reposter"), count);
}

void FakePhotoDetails::SetPhotoCollections(const QString& photoId, int count)
{
    json collections = json::array();
    for (int i = 0; i < count; ++i)
        collections.push_back({{"id", Text(QStringLiteral("s%1").arg(i))},
                               {"title", Text(QStringLiteral("Collection %1").arg(i))},
                               {"photos_count", 3 + i},
                               {"user", User(QStringLiteral("u-owner%1").arg(i), QStringLiteral("owner%1").arg(i))}});
    photoCollections[photoId] = collections;
}

void FakePhotoDetails::SetFollowings(const QStringList& userNames)
{
    followings = json::array();
    for (const QString& name : userNames)
        followings.push_back(User(QStringLiteral("u-") + name, name));
}

void FakePhotoDetails::SetUserCollections(json collections) { userCollections = std::move(collections); }

} // namespace Quorbel::Testing
