/*
 * Answers people-related requests on the fake service and patches answers that other fakes already
 * give. The interests and the update status live in one State block, which the handlers share with
 * the FakePeople object through a shared pointer, so a setter called between two requests shows in
 * the next answer. AddRoutes looks up the handlers it wraps at the moment it runs, so the routes
 * it builds on have to be registered before it. The service is captured by reference and has to
 * outlive its handlers.
 */
#include "api/tests/support/FakePeople.h"

#include "api/tests/support/FakeProfiles.h"
#include "api/tests/support/FakeSignIn.h"

namespace Quorbel::Testing {

namespace {

std::string Image(const FakeCommunityService& service, const QString& name)
{
    return service.Url(QStringLiteral("/img/%1.png").arg(name)).toString().toStdString();
}

// The answer of the earlier handler with the account's interests in its
// record, when the record is the account's.
FakeCommunityService::Handler WithInterests(FakeCommunityService::Handler earlier,
                                            std::function<QStringList()> interests)
{
    // The interests come as a function, not a list, so they are read anew for each request.
    return [earlier = std::move(earlier), interests = std::move(interests)](const FakeRequest& request) {
        FakeAnswer answer = earlier(request);
        const QStringList names = interests();
        // With no interests the answer passes through untouched, so the record gets no empty
        // "interests" list.
        if (answer.Status != 200 || names.isEmpty())
            return answer;
        // Parsing without exceptions turns a body that is not JSON into a discarded value, which
        // fails the is_object test below.
        nlohmann::json record = nlohmann::json::parse(answer.Body.toStdString(), nullptr, false);
        if (!record.is_object() || record.value("id", std::string()) != FakeSignIn::UserId.toStdString())
            return answer;
        nlohmann::json list = nlohmann::json::array();
        for (const QString& name : names)
            list.push_back(name.toStdString());
        record["interests"] = list;
        answer.Body = QByteArray::fromStdString(record.dump());
        return answer;
    };
}

nlohmann::json SuggestedUser(const FakeCommunityService& service, int i)
{
    // For i = 7 the id is "sug-7", the photos are "sug-7-p0" to "sug-7-p2" and the avatar image is
    // "avatar-sug-7".
    const std::string id = "sug-" + std::to_string(i);
    nlohmann::json photos = nlohmann::json::array();
    for (int p = 0; p < 3; ++p) {
        const std::string photo = id + "-p" + std::to_string(p);
        photos.push_back({{"id", photo}, {"url", Image(service, QString::fromStdString(photo))}});
    }
    return {{"id", id},
            {"username", "suggested" + std::to_string(i)},
            {"name", "Suggested Person " + std::to_string(i)},
            {"photo", Image(service, QString::fromStdString("avatar-" + id))},
            {"is_follow", false},
            {"photos", photos}};
}

} // namespace

FakePeople::FakePeople(QStringList accountInterests) { state->interests = std::move(accountInterests); }

void FakePeople::AddRoutes(FakeCommunityService& service) const
{
    // The handlers hold this copy of the pointer, so the state lives on even when the FakePeople
    // object is gone.
    const std::shared_ptr<State> held = state;
    service.Route("GET", QStringLiteral("/users/interests.json"), [&service](const FakeRequest&) {
        nlohmann::json interests = nlohmann::json::array();
        for (const QString& name : Offered)
            interests.push_back({{"name", name.toStdString()},
                                 {"translated_name", name.toStdString()},
                                 {"preview", Image(service, QStringLiteral("interest-") + name.toLower())},
                                 {"tags", {name.toLower().toStdString()}}});
        return FakeAnswer::Json({{"status", "success"}, {"interests", interests}});
    });
    service.Route("POST", QStringLiteral("/users/interests/update.json"), [held](const FakeRequest& request) {
        // Checked before anything is stored, so a refused update leaves the interests as they
        // were.
        if (held->updateStatus != 200)
            return FakeAnswer::Json({{"status", "error"}, {"message", UpdateRefusal.toStdString()}},
                                    held->updateStatus);
        const nlohmann::json names =
            nlohmann::json::parse(request.FormField(QStringLiteral("interests")).toStdString(), nullptr, false);
        if (!names.is_array())
            return FakeAnswer::Json({{"status", "error"}, {"message", "interests must be a list"}}, 400);
        // The new list replaces the old one and is not merged with it; an empty array clears the
        // interests.
        held->interests.clear();
        for (const auto& name : names)
            held->interests << QString::fromStdString(name.get<std::string>());
        return FakeAnswer::Json({{"status", "success"}});
    });
    service.Route("GET", QStringLiteral("/users/suggestions.json"), [&service](const FakeRequest& request) {
        const int offset = request.QueryValue(QStringLiteral("offset")).toInt();
        const int limit = request.QueryValue(QStringLiteral("limit")).toInt();
        nlohmann::json users = nlohmann::json::array();
        // Offset 35 with limit 10 gives users 35 to 39, as the list ends at Suggested. A limit
        // that is not a number reads as 0 and gives an empty page.
        for (int i = offset; i < Suggested && i < offset + limit; ++i)
            users.push_back(SuggestedUser(service, i));
        return FakeAnswer::Json({{"status", "success"}, {"response", users}});
    });
    // Their profiles, so that a suggestion leads somewhere.
    service.RoutePrefix("GET", QStringLiteral("/users/show/sug-"), [&service](const FakeRequest& request) {
        // "/users/show/sug-12.json" gives "12.json" here and "12" after the chop.
        QString key = request.Path.section(QLatin1Char('-'), -1);
        key.chop(QStringLiteral(".json").size());
        bool number = false;
        const int i = key.toInt(&number);
        if (!number || i < 0 || i >= Suggested)
            return FakeAnswer::Json({{"status", "error"}, {"reason", "user_not_found"}}, 400);
        nlohmann::json user = SuggestedUser(service, i);
        user["status"] = "success";
        return FakeAnswer::Json(user);
    });
    // Fetched before the next call replaces the route, so searches without "fb" can still reach
    // it. It may be empty, and such a search then finds nobody.
    const FakeCommunityService::Handler search = service.RouteOf("GET", QStringLiteral("/users/search.json"));
    service.Route("GET", QStringLiteral("/users/search.json"), [&service, search](const FakeRequest& request) {
        const QString fb = request.QueryValue(QStringLiteral("fb"));
        if (fb.isEmpty())
            return search ? search(request) : FakeAnswer::Json({{"status", "success"}, {"response", nlohmann::json::array()}});
        const QStringList ids = fb.split(QLatin1Char(','));
        nlohmann::json users = nlohmann::json::array();
        // Walking the table rather than the request keeps the table's order and gives a user once
        // even for a repeated id: "fb-3,fb-1" answers u-bob, then u-dan.
        for (const auto& [facebookId, userId] : FacebookIds)
            if (ids.contains(facebookId)) {
                nlohmann::json user = FakeProfiles::UserRecord(service, userId);
                // The status belongs to a whole answer, not to an entry in a list.
                user.erase("status");
                users.push_back(user);
            }
        return FakeAnswer::Json({{"status", "success"}, {"response", users}});
    });
    const auto interests = [held] { return held->interests; };
    // A path and method pair without an earlier handler is left unregistered, since there is no
    // record to extend.
    for (const char* path : {"/users/signin.json", "/users/show/me.json"})
        for (const QByteArray& method : {QByteArray("POST"), QByteArray("GET")})
            if (FakeCommunityService::Handler earlier = service.RouteOf(method, QString::fromLatin1(path)))
                service.Route(method, QString::fromLatin1(path), WithInterests(std::move(earlier), interests));
    // This prefix serves other users' records too; the id check in WithInterests leaves those
    // unchanged.
    if (FakeCommunityService::Handler earlier = service.RoutePrefixOf("GET", QStringLiteral("/users/show/")))
        service.RoutePrefix("GET", QStringLiteral("/users/show/"), WithInterests(std::move(earlier), interests));
}

} // namespace Quorbel::Testing
