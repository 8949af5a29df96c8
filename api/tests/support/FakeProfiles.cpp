#include "api/tests/support/FakeProfiles.h"

#include "api/tests/support/FakeSignIn.h"

#include <QColor>
#include <QCryptographicHash>
#include <QImage>
#include <QHash>
#include <QSet>

#include <memory>
#include <tuple>
#include <utility>

namespace Quorbel::Testing {

namespace {

struct Person {
    const char* id;
    const char* username;
    const char* name;
    int photos;
    int stickers;
    bool followed;
};

const Person People[] = {
    {"u-ann", "ann", "Ann Lee", 5, 0, false},
    {"u-bob", "bob", "Bob Marsh", 3, 2, false},
    {"u-cleo", "cleo", "Cleo Park", 0, 0, true},
    {"u-dan", "dan smith", "Dan Smith", 1, 0, false},
    // The owners of the network feed's photos.
    {"u-bo", "bo", "Bo Reyes", 2, 0, false},
    {"u-cy", "cy", "Cy Novak", 1, 1, false},
    {"u-di", "di", "Di Okafor", 3, 0, false},
};

// Followers and followings: "me" is the own account. Every count in the
// records is the length of these lists.
QList<const char*> FollowersOrFollowings(const QString& id, bool following)
{
    if (id == FakeSignIn::UserId)
        return following ? QList<const char*>{"u-cleo"} : QList<const char*>{"u-bob", "u-cleo"};
    if (id == QLatin1String("u-bob") && following)
        return {"u-ann", "u-dan"};
    return {};
}

const Person* Find(const QString& idOrName)
{
    for (const Person& person : People)
        if (idOrName == QLatin1String(person.id) || idOrName == QLatin1String(person.username))
            return &person;
    return nullptr;
}

// The last path segment without ".json".
QString Key(const FakeRequest& request)
{
    QString last = request.Path.section(QLatin1Char('/'), -1);
    if (last.endsWith(QLatin1String(".json")))
        last.chop(5);
    return last;
}

std::string Image(const FakeCommunityService& service, const QString& name)
{
    return service.Url(QStringLiteral("/img/%1.png").arg(name)).toString().toStdString();
}

nlohmann::json Post(const FakeCommunityService& service, const Person& person, const char* kind, int number)
{
    const QString id = QStringLiteral("%1-%2%3").arg(QLatin1String(person.id), QLatin1String(kind)).arg(number);
    return {{"id", id.toStdString()},
            {"url", Image(service, id)},
            {"width", 240},
            {"height", 240},
            {"type", kind},
            {"user", {{"id", person.id}, {"username", person.username}}}};
}

nlohmann::json Collection(const FakeCommunityService& service, const Person& person, const char* id,
                          const char* title, int count)
{
    nlohmann::json photos = nlohmann::json::array();
    for (int i = 0; i < std::min(count, 4); ++i)
        photos.push_back(Post(service, person, "photo", i));
    return {{"id", id}, {"title", title}, {"photos_count", count}, {"photos", photos}};
}

// A collection as its own page asks for it: every photo, and the status.
nlohmann::json AllPhotos(nlohmann::json collection, const FakeCommunityService& service, const Person& owner, int count)
{
    nlohmann::json photos = nlohmann::json::array();
    for (int i = 0; i < count; ++i)
        photos.push_back(Post(service, owner, "photo", i));
    collection["photos"] = photos;
    collection["status"] = "success";
    collection["user"] = {{"id", owner.id}, {"username", owner.username}};
    return collection;
}

QImage Picture(const QString& name)
{
    const QByteArray hash = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Md5);
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(QColor(static_cast<quint8>(hash[0]), static_cast<quint8>(hash[1]), static_cast<quint8>(hash[2])));
    return image;
}

} // namespace

nlohmann::json FakeProfiles::UserRecord(const FakeCommunityService& service, const QString& idOrName)
{
    const Person* const person = Find(idOrName);
    if (!person)
        return nullptr;
    nlohmann::json user = {{"status", "success"},
                           {"id", person->id},
                           {"username", person->username},
                           {"name", person->name},
                           {"photo", Image(service, QStringLiteral("avatar-%1").arg(QLatin1String(person->id)))},
                           {"followers_count", FollowersOrFollowings(QLatin1String(person->id), false).size()},
                           {"following_count", FollowersOrFollowings(QLatin1String(person->id), true).size()},
                           {"photos_count", person->photos},
                           {"stickers_count", person->stickers},
                           {"streams_count", QLatin1String(person->id) == FakeSignIn::UserId ? 2
                                             : QLatin1String(person->id) == QLatin1String("u-bob") ? 1
                                                                                                   : 0},
                           {"is_follow", person->followed}};
    if (QLatin1String(person->id) == FakeSignIn::UserId) {
        user.erase("is_follow");
        user["tags"] = {"b"};
    }
    if (QLatin1String(person->id) == QLatin1String("u-bob"))
        user["tags"] = {"a", "b", "c"};
    return user;
}

namespace {

// Followers and followings: "me" is the own account.
QList<const char*> PeopleOf(const QString& key, bool following)
{
    return FollowersOrFollowings(key == QLatin1String("me") ? FakeSignIn::UserId : key, following);
}

FakeAnswer PeopleAnswer(const FakeCommunityService& service, const FakeRequest& request, bool following)
{
    const QList<const char*> people = PeopleOf(Key(request), following);
    const int offset = request.QueryValue(QStringLiteral("offset")).toInt();
    const int limit = request.QueryValue(QStringLiteral("limit")).toInt();
    nlohmann::json users = nlohmann::json::array();
    for (int i = offset; i < people.size() && i < offset + limit; ++i) {
        nlohmann::json user = FakeProfiles::UserRecord(service, QString::fromLatin1(people.at(i)));
        user.erase("status");
        users.push_back(user);
    }
    return FakeAnswer::Json({{"status", "success"}, {"response", users}});
}

} // namespace

void FakeProfiles::AddRoutes(FakeCommunityService& service, const std::optional<QStringList>& ownTags,
                             bool ownListsOverOtherFakes)
{
    service.Route("GET", QStringLiteral("/users/show/top.json"), [&service](const FakeRequest& request) {
        const int offset = request.QueryValue(QStringLiteral("offset")).toInt();
        const int limit = request.QueryValue(QStringLiteral("limit")).toInt();
        nlohmann::json users = nlohmann::json::array();
        for (int i = offset; i < TopUsers && i < offset + limit; ++i) {
            const std::string id = QStringLiteral("top-%1").arg(i).toStdString();
            // Each with as many photos as its number, up to six.
            nlohmann::json photos = nlohmann::json::array();
            for (int p = 0; p < std::min(i, 6); ++p)
                photos.push_back({{"id", QStringLiteral("%1-photo%2").arg(QString::fromStdString(id)).arg(p).toStdString()},
                                  {"url", Image(service, QStringLiteral("%1-photo%2").arg(QString::fromStdString(id)).arg(p))},
                                  {"type", "photo"}});
            users.push_back({{"id", id},
                             {"username", id},
                             {"name", QStringLiteral("Top Artist %1").arg(i).toStdString()},
                             {"photo", Image(service, QString::fromStdString(id))},
                             {"is_follow", false},
                             {"photos", photos}});
        }
        return FakeAnswer::Json({{"status", "success"}, {"response", users}});
    });
    const auto followers = [&service](const FakeRequest& request) { return PeopleAnswer(service, request, false); };
    const auto following = [&service](const FakeRequest& request) { return PeopleAnswer(service, request, true); };
    service.RoutePrefix("GET", QStringLiteral("/followers/show/"), followers);
    service.RoutePrefix("GET", QStringLiteral("/following/show/"), following);
    // Exact routes win over prefixes: the own lists answer here even over
    // another fake's own-account routes added before these.
    if (ownListsOverOtherFakes) {
        service.Route("GET", QStringLiteral("/followers/show/me.json"), followers);
        service.Route("GET", QStringLiteral("/following/show/me.json"), following);
    }
    for (const char* path : {"/users/tags/add.json", "/users/tags/remove.json"})
        service.Route("POST", QString::fromLatin1(path), [](const FakeRequest& request) {
            return FakeAnswer::Json(
                {{"status", "success"}, {"user", {{"tags", {request.FormField(QStringLiteral("tag")).toStdString()}}}}});
        });
    // What the own account saved through the service, laid over its record
    // for the run: the changed fields and the uploaded pictures.
    const auto edits = std::make_shared<nlohmann::json>(nlohmann::json::object());
    if (ownTags) {
        (*edits)["tags"] = nlohmann::json::array();
        for (const QString& tag : *ownTags)
            (*edits)["tags"].push_back(tag.toStdString());
    }
    const auto uploads = std::make_shared<QHash<QString, QByteArray>>();
    // The follows and unfollows made for the run, by user id: a record asked
    // for again shows them.
    const auto follows = std::make_shared<QHash<QString, bool>>();
    service.Route("POST", QStringLiteral("/users/update.json"), [edits](const FakeRequest& request) {
        // The mature-content switch changes only with the account's password.
        const QString confirm = request.FormField(QStringLiteral("password_confirm"));
        if (!confirm.isEmpty() && confirm != FakeSignIn::Password)
            return FakeAnswer::Json({{"status", "error"}, {"reason", "wrong_password"}, {"message", "Wrong password."}},
                                    400);
        if (!confirm.isEmpty())
            (*edits)["mature"] = request.FormField(QStringLiteral("is_mature")) == QLatin1String("1");
        for (const auto& [key, value] : request.FormFields())
            if (key == QLatin1String("username") || key == QLatin1String("name") || key == QLatin1String("email") ||
                key == QLatin1String("status_message") || key == QLatin1String("photo") || key == QLatin1String("cover"))
                (*edits)[key.toStdString()] = value.trimmed().isEmpty() ? std::string() : value.toStdString();
        return FakeAnswer::Json({{"status", "success"}});
    });
    // The avatar and the cover each come as one picture; its address is
    // the record's field from then on.
    struct PictureRoute {
        const char* Path;
        const char* Field;
        const char* Kept;
    };
    for (const PictureRoute& picture : {PictureRoute{"/users/photo/add.json", "photo", "avatar"},
                                        PictureRoute{"/users/cover/add.json", "cover", "cover"}}) {
        const std::string field = picture.Field;
        const QString kept = QString::fromLatin1(picture.Kept);
        service.Route("POST", QString::fromLatin1(picture.Path), [&service, edits, uploads, field, kept](const FakeRequest& request) {
            for (const FakeFormPart& part : request.MultipartParts())
                if (part.Disposition.contains("filename=")) {
                    const QString path = QStringLiteral("/uploads/%1-%2.png").arg(kept).arg(uploads->size() + 1);
                    uploads->insert(path, part.Body);
                    const std::string address = service.Url(path).toString().toStdString();
                    (*edits)[field] = address;
                    return FakeAnswer::Json({{"status", "success"}, {"url", address}});
                }
            return FakeAnswer::Json({{"status", "error"}, {"message", "No picture came."}}, 400);
        });
    }
    service.RoutePrefix("GET", QStringLiteral("/uploads/"), [uploads](const FakeRequest& request) {
        if (!uploads->contains(request.Path))
            return FakeAnswer::Json({{"status", "error"}}, 404);
        return FakeAnswer::Raw(uploads->value(request.Path), 200, "image/png");
    });
    service.RoutePrefix("GET", QStringLiteral("/users/show/"), [&service, edits, follows](const FakeRequest& request) {
        nlohmann::json user = UserRecord(service, Key(request));
        if (!user.is_null() && user["id"] == FakeSignIn::UserId.toStdString())
            for (const auto& [key, value] : edits->items())
                user[key] = value;
        if (!user.is_null() && follows->contains(Key(request)))
            user["is_follow"] = follows->value(Key(request));
        if (user.is_null())
            return FakeAnswer::Json({{"status", "error"},
                                     {"reason", "user_not_found"},
                                     {"message", NotFoundMessage.toStdString()}},
                                    400);
        return FakeAnswer::Json(user);
    });
    service.RoutePrefix("GET", QStringLiteral("/users/photos/stickers/show/"), [&service](const FakeRequest& request) {
        const Person* const person = Find(Key(request));
        nlohmann::json photos = nlohmann::json::array();
        nlohmann::json stickers = nlohmann::json::array();
        if (person) {
            const int offset = request.QueryValue(QStringLiteral("photos_offset")).toInt();
            const int limit = request.QueryValue(QStringLiteral("photos_limit")).toInt();
            for (int i = offset; i < person->photos && i < offset + limit; ++i)
                photos.push_back(Post(service, *person, "photo", i));
            if (offset == 0)
                for (int i = 0; i < person->stickers; ++i)
                    stickers.push_back(Post(service, *person, "sticker", i));
        }
        return FakeAnswer::Json({{"status", "success"}, {"response", {{"photos", photos}, {"stickers", stickers}}}});
    });
    // One's own photos for picking one: "me" is the own account.
    service.RoutePrefix("GET", QStringLiteral("/users/photos/show/"), [&service](const FakeRequest& request) {
        const QString key = Key(request);
        const Person* const person = Find(key == QLatin1String("me") ? FakeSignIn::UserId : key);
        nlohmann::json photos = nlohmann::json::array();
        const int offset = request.QueryValue(QStringLiteral("offset")).toInt();
        const int limit = request.QueryValue(QStringLiteral("limit")).toInt();
        for (int i = offset; person && i < person->photos && i < offset + limit; ++i)
            photos.push_back(Post(service, *person, "photo", i));
        return FakeAnswer::Json({{"status", "success"}, {"response", photos}});
    });
    // Collections deleted through the service stay deleted for its run;
    // those the own account makes are kept, newest first, with the photos
    // put into them.
    const auto removed = std::make_shared<QSet<QString>>();
    const auto made = std::make_shared<std::vector<nlohmann::json>>();
    service.RoutePrefix("POST", QStringLiteral("/streams/remove/"), [removed](const FakeRequest& request) {
        removed->insert(Key(request));
        return FakeAnswer::Json({{"status", "success"}});
    });
    const auto ownMade = [made, removed](const QString& id) -> nlohmann::json* {
        for (nlohmann::json& collection : *made)
            if (collection["id"] == id.toStdString() && !removed->contains(id))
                return &collection;
        return nullptr;
    };
    const auto streams = [&service, removed, made](const FakeRequest& request) {
        const QString key = Key(request);
        const Person* const person = Find(key == QLatin1String("me") ? FakeSignIn::UserId : key);
        nlohmann::json collections = nlohmann::json::array();
        if (person && QLatin1String(person->id) == FakeSignIn::UserId) {
            for (const nlohmann::json& collection : *made)
                if (!removed->contains(QString::fromStdString(collection["id"].get<std::string>())))
                    collections.push_back(collection);
            for (const auto& [id, title, count] : {std::tuple{"s-trips", "Trips", 7}, std::tuple{"s-food", "Food", 2}})
                if (!removed->contains(QLatin1String(id)))
                    collections.push_back(Collection(service, *person, id, title, count));
        } else if (person && QLatin1String(person->id) == QLatin1String("u-bob")) {
            collections.push_back(Collection(service, *person, "s-walls", "Walls", 3));
        }
        return FakeAnswer::Json({{"status", "success"}, {"response", collections}});
    };
    service.RoutePrefix("GET", QStringLiteral("/users/streams/show/"), streams);
    if (ownListsOverOtherFakes) {
        service.Route("GET", QStringLiteral("/users/streams/show/me.json"), streams);
        service.Route("POST", QStringLiteral("/streams/add.json"), [made](const FakeRequest& request) {
            const std::string id = QStringLiteral("made-%1").arg(made->size() + 1).toStdString();
            nlohmann::json collection{{"id", id},
                                      {"title", request.FormField(QStringLiteral("title")).toStdString()},
                                      {"desc", request.FormField(QStringLiteral("desc")).toStdString()},
                                      {"photos_count", 0},
                                      {"photos", nlohmann::json::array()}};
            made->insert(made->begin(), collection);
            collection["status"] = "success";
            return FakeAnswer::Json(collection);
        });
        service.RoutePrefix("POST", QStringLiteral("/streams/photos/add/"), [&service, ownMade](const FakeRequest& request) {
            if (nlohmann::json* const collection = ownMade(Key(request))) {
                const QString photo = request.FormField(QStringLiteral("photo_id"));
                (*collection)["photos"].push_back(
                    {{"id", photo.toStdString()}, {"url", Image(service, photo)}, {"type", "photo"}});
                (*collection)["photos_count"] = (*collection)["photos"].size();
            }
            return FakeAnswer::Json({{"status", "success"}});
        });
    }
    // A photo's own record: the browser reloads the photo it shows. Other
    // fakes answer photo lists under the same prefix; their answer would
    // leave the photo without its id, so the people's posts answer here.
    if (ownListsOverOtherFakes) {
        const QString photoPrefix = QStringLiteral("/photos/show/");
        const FakeCommunityService::Handler earlier = service.RoutePrefixOf("GET", photoPrefix);
        service.RoutePrefix("GET", photoPrefix, [&service, earlier](const FakeRequest& request) {
            const QString id = Key(request);
            for (const Person& person : People)
                for (const auto& [kind, count] : {std::pair{"photo", person.photos}, std::pair{"sticker", person.stickers}})
                    for (int i = 0; i < count; ++i) {
                        nlohmann::json post = Post(service, person, kind, i);
                        if (post["id"] == id.toStdString()) {
                            post["status"] = "success";
                            return FakeAnswer::Json(post);
                        }
                    }
            return earlier ? earlier(request) : FakeAnswer::Json({{"status", "error"}, {"reason", "not_found"}}, 404);
        });
    }
    service.RoutePrefix("GET", QStringLiteral("/streams/show/"), [&service, ownMade](const FakeRequest& request) {
        const QString id = Key(request);
        const Person& ann = People[0];
        if (id == QLatin1String("s-trips"))
            return FakeAnswer::Json(AllPhotos(Collection(service, ann, "s-trips", "Trips", 7), service, ann, 7));
        if (id == QLatin1String("s-food"))
            return FakeAnswer::Json(AllPhotos(Collection(service, ann, "s-food", "Food", 2), service, ann, 2));
        if (const nlohmann::json* const collection = ownMade(id)) {
            nlohmann::json shown = *collection;
            shown["status"] = "success";
            shown["user"] = {{"id", ann.id}, {"username", ann.username}};
            return FakeAnswer::Json(shown);
        }
        return FakeAnswer::Json({{"status", "error"}, {"reason", "not_found"}}, 404);
    });
    for (const char* prefix : {"/blocks/add/", "/blocks/remove/"})
        service.RoutePrefix("POST", QString::fromLatin1(prefix),
                            [](const FakeRequest&) { return FakeAnswer::Json({{"status", "success"}}); });
    for (const bool follow : {true, false})
        service.RoutePrefix("POST", follow ? QStringLiteral("/following/add/") : QStringLiteral("/following/remove/"),
                            [follows, follow](const FakeRequest& request) {
                                follows->insert(Key(request), follow);
                                return FakeAnswer::Json({{"status", "success"}});
                            });
    service.RoutePrefix("GET", QStringLiteral("/img/"), [](const FakeRequest& request) {
        return FakeAnswer::Png(Picture(Key(request)));
    });
}

} // namespace Quorbel::Testing
