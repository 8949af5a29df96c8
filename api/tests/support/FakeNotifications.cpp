#include "api/tests/support/FakeNotifications.h"

#include <algorithm>

namespace Quorbel::Testing {

nlohmann::json FakeNotifications::Item(const QString& id, const QString& action, const QString& userId,
                                       const QString& photoId, bool read)
{
    nlohmann::json item = {{"id", id.toStdString()},
                           {"action", action.toStdString()},
                           {"read", read},
                           {"created", "2026-12-01T10:00:00Z"}};
    // "u-bea": user name "bea", shown as "Bea".
    const QString username = userId.startsWith(QLatin1String("u-")) ? userId.mid(2) : userId;
    const QString name = username.left(1).toUpper() + username.mid(1);
    if (!userId.isEmpty())
        item["user"] = {{"id", userId.toStdString()},
                        {"username", username.toStdString()},
                        {"name", name.toStdString()},
                        {"photo", (PicturePrefix + "avatar-" + userId + ".png").toStdString()}};
    if (!photoId.isEmpty())
        item["photo"] = {{"id", photoId.toStdString()},
                         {"url", (PicturePrefix + "notified-" + photoId + ".png").toStdString()}};
    return item;
}

nlohmann::json FakeNotifications::Served(nlohmann::json item, const QUrl& base)
{
    const auto resolve = [&base](nlohmann::json& address) {
        address = base.resolved(QUrl(QString::fromStdString(address.get<std::string>()))).toString().toStdString();
    };
    if (item.contains("user") && item["user"].contains("photo"))
        resolve(item["user"]["photo"]);
    if (item.contains("photo") && item["photo"].contains("url"))
        resolve(item["photo"]["url"]);
    return item;
}

void FakeNotifications::AddRoutes(FakeCommunityService& service)
{
    service.Route("GET", Path, [this, base = service.BaseUrl()](const FakeRequest& request) {
        if (Failing)
            return FakeAnswer::Json({{"status", "error"}, {"reason", "server_error"}}, 500);
        const bool own = request.QueryValue(QStringLiteral("type")) != QLatin1String("following");
        if (own && request.Query.hasQueryItem(QStringLiteral("up")) && !Arriving.isEmpty()) {
            Own = Arriving + Own;
            Arriving.clear();
        }
        const QList<nlohmann::json>& stream = own ? Own : Following;
        const QString anchor = request.QueryValue(QStringLiteral("since_id"));
        qsizetype at = -1;
        for (qsizetype i = 0; i < stream.size(); ++i)
            if (QString::fromStdString(stream[i]["id"].get<std::string>()) == anchor)
                at = i;
        nlohmann::json items = nlohmann::json::array();
        if (request.Query.hasQueryItem(QStringLiteral("up"))) {
            const int size = request.QueryValue(QStringLiteral("up")).toInt();
            for (qsizetype i = std::max<qsizetype>(0, at - size); i < at; ++i)
                items.push_back(Served(stream[i], base));
        } else {
            const int size = request.QueryValue(QStringLiteral("down")).toInt();
            const qsizetype from = anchor.isEmpty() ? 0 : (at < 0 ? stream.size() : at + 1);
            for (qsizetype i = from; i < std::min(stream.size(), from + size); ++i)
                items.push_back(Served(stream[i], base));
        }
        return FakeAnswer::Json({{"status", "success"}, {"response", items}});
    });
}

void FakeNotifications::AddSampleEvents()
{
    Own = {Item("o7", "like_added", "u-bea", "p1"),      Item("o6", "like_added", "u-cid", "p1"),
           Item("o5", "comment_added", "u-dan", "p2"),   Item("o4", "follow_added", "u-eve"),
           Item("o3", "photo_reposted", "u-bea", "p3"),  Item("o2", "mention_added", "u-cid", "p2"),
           Item("o1", "like_added", "u-fay", "p4", true)};
    Own[2]["data"] = "Lovely light!";
    Following = {Item("f5", "like_added", "u-bea", "p10"), Item("f4", "like_added", "u-bea", "p11"),
                 Item("f3", "photo_added", "u-cid", "p12"), Item("f2", "follow_added", "u-dan"),
                 Item("f1", "photo_reposted", "u-eve", "p13")};
    Following[3]["user1"] = {{"id", "u-gus"}, {"username", "gus"}, {"name", "Gus"}};
}

void FakeNotifications::AddArrivingEvents()
{
    Arriving = {Item("o11", "like_added", "u-gus", "p5"), Item("o10", "like_added", "u-hal", "p5"),
                Item("o9", "comment_added", "u-ivy", "p5"), Item("o8", "like_added", "u-jo", "p5")};
    Arriving[2]["data"] = "Wonderful colours!";
}

} // namespace Quorbel::Testing
