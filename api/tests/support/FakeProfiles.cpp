/*
 * Routes on a fake community service answer for a small fixed cast of people: their records,
 * follower lists, posts, collections, uploads and pictures. The seeded data is constant, while the
 * changes of a run lie in shared objects that AddRoutes creates and its handlers hold together. A
 * read builds its answer from the seed and lays those changes over it, so a follow, an upload or a
 * rename sent by POST shows in the next GET. With ownListsOverOtherFakes some handlers of other
 * fakes are looked up and wrapped, which needs their routes to be in place before AddRoutes runs.
 */
#include "api/tests/support/FakeProfiles.h"

#include "api/tests/support/FakeSignIn.h"

#include <QDateTime>
#include <QColor>
#include <QCryptographicHash>
#include <QImage>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>
#include <tuple>
#include <utility>

namespace Quorbel::Testing {

namespace {

// One seeded user. The posts are not stored: photos and stickers are counts from which Post makes
// them by number, so a count of 3 for "u-bob" means "u-bob-photo0" to "u-bob-photo2".
struct Person {
    const char* id;
    const char* username;
    const char* name;
    int photos;
    int stickers;
    // The follow state before the run changes anything; Record replaces it once the user has been
    // followed or unfollowed.
    bool followed;
};

// The first entry has to stay ann: the seeded collections take their owner as People[0]. Ids and
// user names share one lookup in Find, so neither may repeat another entry's id or name.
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
    // Bob's followings are the one seeded list besides the own account's two; for everyone else
    // both directions are empty and their counts start at 0.
    if (id == QLatin1String("u-bob") && following)
        return {"u-ann", "u-dan"};
    return {};
}

// Takes an id or a user name, compared exactly and with case. The pointer leads into the constant
// table and stays valid for the whole run; it is null for anyone outside the table, such as the
// "top-3" of the top list, so callers must check it.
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
    // Another ending stays: "/users/show/ann.json" gives "ann", but "/img/u-ann-photo0.png" gives
    // "u-ann-photo0.png".
    if (last.endsWith(QLatin1String(".json")))
        last.chop(5);
    return last;
}

// The address leads back to the /img/ route of this same service, which paints a picture for
// whatever name it is asked for, so no name has to be registered first.
std::string Image(const FakeCommunityService& service, const QString& name)
{
    return service.Url(QStringLiteral("/img/%1.png").arg(name)).toString().toStdString();
}

// A post depends on nothing but its arguments, so lists, collections and the single photo's route
// each build it anew and still agree on its id and address.
nlohmann::json Post(const FakeCommunityService& service, const Person& person, const char* kind, int number)
{
    // The two-string arg fills %1 and %2 in one pass and leaves %3 for the number: "u-bob",
    // "sticker" and 1 give "u-bob-sticker1". The photo route finds a post by rebuilding these ids,
    // so the form must be the same for every caller.
    const QString id = QStringLiteral("%1-%2%3").arg(QLatin1String(person.id), QLatin1String(kind)).arg(number);
    return {{"id", id.toStdString()},
            {"url", Image(service, id)},
            {"width", 240},
            {"height", 240},
            {"type", kind},
            {"user", {{"id", person.id}, {"username", person.username}}}};
}

// A collection as lists show it, with at most four photos as a preview while photos_count tells
// the full number: a count of 7 comes with photos 0 to 3, a count of 2 with both.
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
    // The preview is replaced, not extended, or its first four photos would come twice. The
    // collection came in by value, so the caller's copy keeps its preview.
    collection["photos"] = photos;
    collection["status"] = "success";
    collection["user"] = {{"id", owner.id}, {"username", owner.username}};
    return collection;
}

// The colour is the first three bytes of the name's MD5 hash, so one name has the same picture in
// every run and different names can mostly be told apart.
QImage Picture(const QString& name)
{
    const QByteArray hash = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Md5);
    QImage image(64, 64, QImage::Format_RGB32);
    // The bytes are plain chars, which may be signed; without the cast a byte of 0xC8 could reach
    // QColor as -56, which is out of its range of 0 to 255.
    image.fill(QColor(static_cast<quint8>(hash[0]), static_cast<quint8>(hash[1]), static_cast<quint8>(hash[2])));
    return image;
}

// What the own account changed on the service for the run: its follows and
// unfollows by user id, the posts it published (newest first), and the
// photos it put into the seeded collections (by collection id, newest first).
struct Changes {
    // An unfollow is kept as false and not as a missing entry: missing means that the seed still
    // holds, and a seeded follow (cleo) could not be undone that way.
    QHash<QString, bool> follows;
    std::vector<nlohmann::json> posts;
    // The value is a JSON array of photo records. An entry can still be null just after it is
    // created, so readers must take null as empty.
    QHash<QString, nlohmann::json> collected;

    // The posts of that kind ("photo", "sticker").
    nlohmann::json Posts(const char* kind) const
    {
        nlohmann::json kept = nlohmann::json::array();
        // Each stored post must have a "type": operator[] on a constant JSON object does not add a
        // missing key, it requires the key to be there.
        for (const nlohmann::json& post : posts)
            if (post["type"] == kind)
                kept.push_back(post);
        return kept;
    }
};

// The user id that a follow's key (an id or a user name) names.
QString PersonId(const QString& key);

} // namespace

// The seeded record alone, without the changes of a run, which Record adds for the routes. An
// unknown id or name gives a JSON null, so callers test is_null() before they read a field.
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
    // The own record carries no follow flag, as nobody follows their own account here. Its tags
    // are a starting value, which the ownTags given to AddRoutes replace.
    if (QLatin1String(person->id) == FakeSignIn::UserId) {
        user.erase("is_follow");
        user["tags"] = {"b"};
    }
    if (QLatin1String(person->id) == QLatin1String("u-bob"))
        user["tags"] = {"a", "b", "c"};
    return user;
}

namespace {

// An unknown key comes back unchanged instead of failing, so that following "top-3" is still
// remembered under that id, while "bob" and "u-bob" both end as "u-bob".
QString PersonId(const QString& key)
{
    const Person* const person = Find(key);
    return person ? QString::fromLatin1(person->id) : key;
}

// Followers and followings: "me" is the own account. The own follows of the
// run join (or leave) its followings and the followed user's followers.
QStringList PeopleOf(const Changes& changes, const QString& key, bool following)
{
    const QString id = key == QLatin1String("me") ? FakeSignIn::UserId : PersonId(key);
    QStringList people;
    for (const char* const person : FollowersOrFollowings(id, following))
        people.append(QString::fromLatin1(person));
    if (following && id == FakeSignIn::UserId) {
        for (auto it = changes.follows.cbegin(); it != changes.follows.cend(); ++it) {
            // Removing first covers both cases: an unfollow is then done, and a follow of someone
            // already in the seeded list does not enter them twice. With cleo seeded, following
            // bob gives cleo and bob. The order of several new follows is not fixed, because QHash
            // keeps none.
            people.removeAll(it.key());
            if (it.value())
                people.append(it.key());
        }
    } else if (!following && changes.follows.contains(id)) {
        // The same change seen from the other side: the followed user gains the own account as a
        // follower, once, or loses it.
        people.removeAll(FakeSignIn::UserId);
        if (changes.follows.value(id))
            people.append(FakeSignIn::UserId);
    }
    return people;
}

// The user's record with the changes of the run: the own follows, the
// counts of its lists and the own account's posts.
nlohmann::json Record(const FakeCommunityService& service, const Changes& changes, const QString& idOrName)
{
    // Starts from the seed and overwrites just what a run can change, so the fields without a
    // change keep their seeded values.
    nlohmann::json user = FakeProfiles::UserRecord(service, idOrName);
    if (user.is_null())
        return user;
    const QString id = QString::fromStdString(user["id"].get<std::string>());
    if (changes.follows.contains(id))
        user["is_follow"] = changes.follows.value(id);
    // The counts are taken from the lists the follower routes answer with, so both move together:
    // after following bob, his followers_count goes from 0 to 1 and the own following_count from 1
    // to 2.
    user["followers_count"] = PeopleOf(changes, id, false).size();
    user["following_count"] = PeopleOf(changes, id, true).size();
    if (id == FakeSignIn::UserId) {
        // Published posts come on top of the seeded number: 5 seeded photos and 2 published ones
        // make 7. Stickers are counted apart, by the kind of each post.
        user["photos_count"] = user["photos_count"].get<int>() + static_cast<int>(changes.Posts("photo").size());
        user["stickers_count"] = user["stickers_count"].get<int>() + static_cast<int>(changes.Posts("sticker").size());
    }
    return user;
}

// How many a list request asks for: its "limit", every one for a negative
// limit (the service's "all").
int LimitOf(const FakeRequest& request, int all)
{
    // Text that is no number reads as 0, which asks for an empty page. With -1 the length of the
    // list is used, which reaches its end from any offset.
    const int limit = request.QueryValue(QStringLiteral("limit")).toInt();
    return limit < 0 ? all : limit;
}

FakeAnswer PeopleAnswer(const FakeCommunityService& service, const Changes& changes, const FakeRequest& request,
                        bool following)
{
    // The list is made anew for each request, so offsets count in the list as the latest follow
    // left it. "me" is resolved in PeopleOf.
    const QStringList people = PeopleOf(changes, Key(request), following);
    const int offset = request.QueryValue(QStringLiteral("offset")).toInt();
    const int limit = LimitOf(request, static_cast<int>(people.size()));
    nlohmann::json users = nlohmann::json::array();
    for (int i = offset; i < people.size() && i < offset + limit; ++i) {
        nlohmann::json user = Record(service, changes, people.at(i));
        // A followed user outside the table, such as a top artist, is in the list by id but has no
        // record to show.
        if (user.is_null())
            continue;
        // Status belongs to an answer as a whole; UserRecord sets it because a single user's
        // record is an answer of its own.
        user.erase("status");
        users.push_back(user);
    }
    return FakeAnswer::Json({{"status", "success"}, {"response", users}});
}

} // namespace

// Each call makes its own set of changes, which begins empty and lives as long as the handlers
// that share it. The handlers keep a reference to service, so it must stay at its address for as
// long as it answers. Without ownListsOverOtherFakes the routes for making and renaming
// collections, putting photos into them and wrapping uploads are not added.
void FakeProfiles::AddRoutes(FakeCommunityService& service, const std::optional<QStringList>& ownTags,
                             bool ownListsOverOtherFakes)
{
    // The path also falls under the /users/show/ prefix below, where it would be read as a user
    // named "top"; the exact route takes it first. These artists exist in this list alone and have
    // no record in the table.
    service.Route("GET", QStringLiteral("/users/show/top.json"), [&service](const FakeRequest& request) {
        const int offset = request.QueryValue(QStringLiteral("offset")).toInt();
        const int limit = request.QueryValue(QStringLiteral("limit")).toInt();
        nlohmann::json users = nlohmann::json::array();
        // The page ends at TopUsers or at the limit, whichever comes first: offset 2 and limit 2
        // give top-2 and top-3 when there are that many. A negative limit gives none here, as
        // LimitOf is not used.
        for (int i = offset; i < TopUsers && i < offset + limit; ++i) {
            const std::string id = QStringLiteral("top-%1").arg(i).toStdString();
            // Each with as many photos as its number, up to six.
            nlohmann::json photos = nlohmann::json::array();
            // So top-0 is the artist without photos, top-3 has three, and from top-6 on each has
            // six.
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
    // The follows and unfollows, posts and collected photos of the run: a
    // record or list asked for again shows them.
    const auto changes = std::make_shared<Changes>();
    // Both list handlers have a name because they are registered twice: under their prefix, and
    // for "me.json" as exact routes.
    const auto followers = [&service, changes](const FakeRequest& request) {
        return PeopleAnswer(service, *changes, request, false);
    };
    const auto following = [&service, changes](const FakeRequest& request) {
        return PeopleAnswer(service, *changes, request, true);
    };
    service.RoutePrefix("GET", QStringLiteral("/followers/show/"), followers);
    // A photo's owner, in every answer that carries one, as the run's
    // follows left it: a photo read again says whether its owner is followed.
    if (ownListsOverOtherFakes)
        service.RewriteAnswers(QStringLiteral("/"), [changes](const FakeRequest&, FakeAnswer answer) {
            // Answers that are no normal reply or no JSON pass through untouched, and so does
            // everything until the first follow or unfollow, which spares the parsing.
            if (answer.What != FakeAnswer::Behaviour::Answer || !answer.ContentType.startsWith("application/json")
                || changes->follows.isEmpty())
                return answer;
            // With exceptions turned off a broken body gives a discarded value instead of
            // throwing, and the answer then goes out as it came.
            nlohmann::json body = nlohmann::json::parse(answer.Body.toStdString(), nullptr, false);
            if (body.is_discarded())
                return answer;
            // The function calls itself, so it needs a std::function that has a name inside its
            // own body. It captures by reference, which holds because it is used just within this
            // one call.
            const std::function<void(nlohmann::json&)> mark = [&](nlohmann::json& value) {
                if (value.is_array()) {
                    for (nlohmann::json& item : value)
                        mark(item);
                    return;
                }
                if (!value.is_object())
                    return;
                // A photo's owner is recognised by shape: an object under "user" with a string id.
                // After following bob, {"user": {"id": "u-bob"}} gains is_follow true at any
                // depth, while owners the run never touched keep what their answer said.
                const auto owner = value.find("user");
                if (owner != value.end() && owner->is_object() && owner->contains("id") && (*owner)["id"].is_string()) {
                    const QString id = QString::fromStdString((*owner)["id"].get<std::string>());
                    if (changes->follows.contains(id))
                        (*owner)["is_follow"] = changes->follows.value(id);
                }
                // The walk goes on into all members, since photos also sit inside lists,
                // collections and users.
                for (auto& [key, member] : value.items())
                    mark(member);
            };
            mark(body);
            answer.Body = QByteArray::fromStdString(body.dump());
            return answer;
        });
    service.RoutePrefix("GET", QStringLiteral("/following/show/"), following);
    // Exact routes win over prefixes: the own lists answer here even over
    // another fake's own-account routes added before these.
    if (ownListsOverOtherFakes) {
        service.Route("GET", QStringLiteral("/followers/show/me.json"), followers);
        service.Route("GET", QStringLiteral("/following/show/me.json"), following);
    }
    for (const char* path : {"/users/tags/add.json", "/users/tags/remove.json"})
        service.Route("POST", QString::fromLatin1(path), [](const FakeRequest& request) {
            // The answer holds just the tag that was sent, and nothing is kept: a record read
            // afterwards has the tags it had before.
            return FakeAnswer::Json(
                {{"status", "success"}, {"user", {{"tags", {request.FormField(QStringLiteral("tag")).toStdString()}}}}});
        });
    // What the own account saved through the service, laid over its record
    // for the run: the changed fields and the uploaded pictures.
    const auto edits = std::make_shared<nlohmann::json>(nlohmann::json::object());
    // No value leaves the seeded tags alone, while an empty list clears them. The array is set
    // before the loop so that an empty list is written as an empty array.
    if (ownTags) {
        (*edits)["tags"] = nlohmann::json::array();
        for (const QString& tag : *ownTags)
            (*edits)["tags"].push_back(tag.toStdString());
    }
    const auto uploads = std::make_shared<QHash<QString, QByteArray>>();
    service.Route("POST", QStringLiteral("/users/update.json"), [edits](const FakeRequest& request) {
        // The mature-content switch changes only with the account's password.
        const QString confirm = request.FormField(QStringLiteral("password_confirm"));
        // This check stands before any field is kept, so a wrong password refuses the whole
        // request, a new name sent along with it included.
        if (!confirm.isEmpty() && confirm != FakeSignIn::Password)
            return FakeAnswer::Json({{"status", "error"}, {"reason", "wrong_password"}, {"message", "Wrong password."}},
                                    400);
        // Without a password the request still succeeds, but the switch is left as it was.
        if (!confirm.isEmpty())
            (*edits)["mature"] = request.FormField(QStringLiteral("is_mature")) == QLatin1String("1");
        // Just the fields named here are kept and others are dropped. A value of blanks becomes an
        // empty string, which clears the field in the record; any other value is kept with its
        // blanks.
        for (const auto& [key, value] : request.FormFields())
            if (key == QLatin1String("username") || key == QLatin1String("name") || key == QLatin1String("email") ||
                key == QLatin1String("status_message") || key == QLatin1String("photo") || key == QLatin1String("cover"))
                (*edits)[key.toStdString()] = value.trimmed().isEmpty() ? std::string() : value.toStdString();
            else if (key == QLatin1String("location_country") || key == QLatin1String("location_city"))
                (*edits)["location"][key.mid(qstrlen("location_")).toStdString()] = value.toStdString();
        return FakeAnswer::Json({{"status", "success"}});
    });
    // The avatar and the cover each come as one picture; its address is
    // the record's field from then on.
    struct PictureRoute {
        // The route that takes the upload.
        const char* Path;
        // The key in the record that receives the picture's address.
        const char* Field;
        // The start of the name the picture is stored under, which need not be the record's key:
        // the "photo" field points to an "avatar" file.
        const char* Kept;
    };
    for (const PictureRoute& picture : {PictureRoute{"/users/photo/add.json", "photo", "avatar"},
                                        PictureRoute{"/users/cover/add.json", "cover", "cover"}}) {
        // Copies for the handler, which runs long after this loop has ended.
        const std::string field = picture.Field;
        const QString kept = QString::fromLatin1(picture.Kept);
        service.Route("POST", QString::fromLatin1(picture.Path), [&service, edits, uploads, field, kept](const FakeRequest& request) {
            // The first part with a file name is taken and the rest is ignored; parts without one
            // are ordinary form fields.
            for (const FakeFormPart& part : request.MultipartParts())
                if (part.Disposition.contains("filename=")) {
                    // All uploads share one count and none is taken out, so each gets a new
                    // address: an avatar and then a cover become avatar-1.png and cover-2.png. A
                    // second avatar has another address than the first, and a client that keeps
                    // pictures by address loads it anew.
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
        // The key is the whole path, as it was stored by the upload handlers.
        if (!uploads->contains(request.Path))
            return FakeAnswer::Json({{"status", "error"}}, 404);
        return FakeAnswer::Raw(uploads->value(request.Path), 200, "image/png");
    });
    service.RoutePrefix("GET", QStringLiteral("/users/show/"), [&service, edits, changes](const FakeRequest& request) {
        // The layers go on in order: the seed, the follows and posts of the run, then the saved
        // edits, and last the number of collections.
        nlohmann::json user = Record(service, *changes, Key(request));
        if (!user.is_null() && user["id"] == FakeSignIn::UserId.toStdString()) {
            // An edit replaces the field as a whole. A changed user name shows in the record, but
            // Find still looks users up by their seeded name.
            for (const auto& [key, value] : edits->items())
                user[key] = value;
            // As many collections as the own list holds, made and deleted ones counted.
            const nlohmann::json answer
                = service.Asked(QStringLiteral("/users/streams/show/%1.json").arg(FakeSignIn::UserId));
            // The service is asked through its own route, so the number is right whichever fake
            // answers for collections. If no list comes back, the seeded number stands.
            if (answer.contains("response") && answer.at("response").is_array())
                user["streams_count"] = answer.at("response").size();
        }
        if (user.is_null())
            return FakeAnswer::Json({{"status", "error"},
                                     {"reason", "user_not_found"},
                                     {"message", NotFoundMessage.toStdString()}},
                                    400);
        return FakeAnswer::Json(user);
    });
    // A person's posts of a kind: the own account's published ones first.
    const auto postsOf = [&service, changes](const Person& person, const char* kind) {
        // The published posts come first because they are the newest; stored newest first, they
        // need no sorting. Offsets therefore shift with each new post.
        nlohmann::json posts = QLatin1String(person.id) == FakeSignIn::UserId ? changes->Posts(kind) : nlohmann::json::array();
        // Kind is a pointer, so it is turned into a string to compare the text and not the
        // address.
        for (int i = 0; i < (std::string(kind) == "photo" ? person.photos : person.stickers); ++i)
            posts.push_back(Post(service, person, kind, i));
        return posts;
    };
    service.RoutePrefix("GET", QStringLiteral("/users/photos/stickers/show/"), [postsOf](const FakeRequest& request) {
        const Person* const person = Find(Key(request));
        nlohmann::json photos = nlohmann::json::array();
        nlohmann::json stickers = nlohmann::json::array();
        // Someone unknown gets two empty lists and a success, not an error.
        if (person) {
            const int offset = request.QueryValue(QStringLiteral("photos_offset")).toInt();
            const int limit = request.QueryValue(QStringLiteral("photos_limit")).toInt();
            const nlohmann::json all = postsOf(*person, "photo");
            // The page stops at the end of the list: five photos with offset 4 and limit 3 give
            // the last one alone.
            for (int i = offset; i < static_cast<int>(all.size()) && i < offset + limit; ++i)
                photos.push_back(all.at(i));
            // Stickers come whole with the first page, so that later pages of photos do not bring
            // them again.
            if (offset == 0)
                stickers = postsOf(*person, "sticker");
        }
        return FakeAnswer::Json({{"status", "success"}, {"response", {{"photos", photos}, {"stickers", stickers}}}});
    });
    // One's own photos for picking one: "me" is the own account.
    service.RoutePrefix("GET", QStringLiteral("/users/photos/show/"), [postsOf](const FakeRequest& request) {
        const QString key = Key(request);
        // Find does not know "me", so it is replaced before the lookup.
        const Person* const person = Find(key == QLatin1String("me") ? FakeSignIn::UserId : key);
        nlohmann::json photos = nlohmann::json::array();
        const int offset = request.QueryValue(QStringLiteral("offset")).toInt();
        const nlohmann::json all = person ? postsOf(*person, "photo") : nlohmann::json::array();
        // Unlike the route above, this one takes a negative limit as every photo.
        const int limit = LimitOf(request, static_cast<int>(all.size()));
        for (int i = offset; i < static_cast<int>(all.size()) && i < offset + limit; ++i)
            photos.push_back(all.at(i));
        return FakeAnswer::Json({{"status", "success"}, {"response", photos}});
    });
    // Collections deleted through the service stay deleted for its run;
    // those the own account makes are kept, newest first, with the photos
    // put into them.
    const auto removed = std::make_shared<QSet<QString>>();
    const auto made = std::make_shared<std::vector<nlohmann::json>>();
    service.RoutePrefix("POST", QStringLiteral("/streams/remove/"), [removed](const FakeRequest& request) {
        // The id is just marked. A made collection stays in its list, hidden, which keeps the
        // numbers for new ids growing.
        removed->insert(Key(request));
        return FakeAnswer::Json({{"status", "success"}});
    });
    // The pointer leads into the vector of made collections and holds until the next one is
    // inserted, so it may be used within a request but not kept. It is null for unknown, seeded
    // and removed collections.
    const auto ownMade = [made, removed](const QString& id) -> nlohmann::json* {
        for (nlohmann::json& collection : *made)
            if (collection["id"] == id.toStdString() && !removed->contains(id))
                return &collection;
        return nullptr;
    };
    // The seeded collections renamed through the service: their title and
    // description from then on.
    const auto renamed = std::make_shared<QHash<QString, std::pair<std::string, std::string>>>();
    // A seeded collection of ann's with the photos the run put into it first.
    const auto seeded = [&service, changes, renamed](const char* id, const char* title, int count, bool allPhotos) {
        const Person& ann = People[0];
        nlohmann::json collection = Collection(service, ann, id, title, count);
        if (const auto name = renamed->constFind(QLatin1String(id)); name != renamed->cend()) {
            collection["title"] = name->first;
            collection["desc"] = name->second;
        }
        // This replaces the photos, so it has to come before the collected ones are put in front,
        // or they would be lost.
        if (allPhotos)
            collection = AllPhotos(collection, service, ann, count);
        const nlohmann::json collected = changes->collected.value(QLatin1String(id), nlohmann::json::array());
        // The photos of the run go before the seeded ones and add to the count: two photos put
        // into Trips make a photos_count of 9, with 6 photos in its preview and 9 on its own page.
        nlohmann::json photos = collected;
        for (const nlohmann::json& photo : collection["photos"])
            photos.push_back(photo);
        collection["photos"] = photos;
        collection["photos_count"] = count + static_cast<int>(collected.size());
        return collection;
    };
    const auto streams = [&service, removed, made, seeded](const FakeRequest& request) {
        const QString key = Key(request);
        const Person* const person = Find(key == QLatin1String("me") ? FakeSignIn::UserId : key);
        nlohmann::json collections = nlohmann::json::array();
        if (person && QLatin1String(person->id) == FakeSignIn::UserId) {
            // The made collections come first, already newest first, then the seeded two. The
            // seeded streams_count in UserRecord (2 for the own account, 1 for bob) matches what
            // this list gives before any change.
            for (const nlohmann::json& collection : *made)
                if (!removed->contains(QString::fromStdString(collection["id"].get<std::string>())))
                    collections.push_back(collection);
            for (const auto& [id, title, count] : {std::tuple{"s-trips", "Trips", 7}, std::tuple{"s-food", "Food", 2}})
                if (!removed->contains(QLatin1String(id)))
                    collections.push_back(seeded(id, title, count, false));
        } else if (person && QLatin1String(person->id) == QLatin1String("u-bob")) {
            collections.push_back(Collection(service, *person, "s-walls", "Walls", 3));
        }
        return FakeAnswer::Json({{"status", "success"}, {"response", collections}});
    };
    service.RoutePrefix("GET", QStringLiteral("/users/streams/show/"), streams);
    if (ownListsOverOtherFakes) {
        service.Route("GET", QStringLiteral("/users/streams/show/me.json"), streams);
        service.Route("POST", QStringLiteral("/streams/add.json"), [made](const FakeRequest& request) {
            // Removed collections still count in the size, so after made-1 is removed the next one
            // is made-2. An id used again would still be marked as removed and the new collection
            // would stay hidden.
            const std::string id = QStringLiteral("made-%1").arg(made->size() + 1).toStdString();
            nlohmann::json collection{{"id", id},
                                      {"title", request.FormField(QStringLiteral("title")).toStdString()},
                                      {"desc", request.FormField(QStringLiteral("desc")).toStdString()},
                                      {"photos_count", 0},
                                      {"photos", nlohmann::json::array()}};
            // Stored before the status is added, so that the status goes out with this answer but
            // does not appear in the lists later. The insertion moves the others, which ends any
            // pointer from ownMade.
            made->insert(made->begin(), collection);
            collection["status"] = "success";
            return FakeAnswer::Json(collection);
        });
        service.RoutePrefix("POST", QStringLiteral("/streams/rename/"), [ownMade, renamed](const FakeRequest& request) {
            const QString id = Key(request);
            const std::string title = request.FormField(QStringLiteral("title")).toStdString();
            const std::string desc = request.FormField(QStringLiteral("desc")).toStdString();
            if (nlohmann::json* const collection = ownMade(id)) {
                (*collection)["title"] = title;
                (*collection)["desc"] = desc;
            } else if (id == QLatin1String("s-trips") || id == QLatin1String("s-food")) {
                // Title and description are kept as a pair, and a later rename replaces both. The
                // seed itself is constant, so seeded() lays this over it at each read. Other ids
                // change nothing and still get a success.
                renamed->insert(id, {title, desc});
            }
            return FakeAnswer::Json({{"status", "success"}});
        });
        // A photo put into one of ann's collections, or taken out, as its
        // own record has it.
        for (const bool add : {true, false})
            service.RoutePrefix("POST", add ? QStringLiteral("/streams/photos/add/") : QStringLiteral("/streams/photos/remove/"),
                                [&service, ownMade, changes, add](const FakeRequest& request) {
                const QString id = Key(request);
                const QString photo = request.FormField(QStringLiteral("photo_id"));
                // Points at the list to change: the photos inside a made collection, or the run's
                // extra photos of a seeded one, whose entry is created on first use.
                nlohmann::json* photos = nullptr;
                if (nlohmann::json* const collection = ownMade(id))
                    photos = &(*collection)["photos"];
                else if (id == QLatin1String("s-trips") || id == QLatin1String("s-food"))
                    photos = &changes->collected[id];
                // An unknown collection or a missing photo id changes nothing and is answered as a
                // success.
                if (!photos || photo.isEmpty())
                    return FakeAnswer::Json({{"status", "success"}});
                // An entry that operator[] has just created is null and has to become an array
                // before it can be searched and filled.
                if (!photos->is_array())
                    *photos = nlohmann::json::array();
                // For a removal this is the whole work. For an addition it takes out an earlier
                // copy, so a photo put in twice is held once and moves to the front.
                photos->erase(std::remove_if(photos->begin(), photos->end(),
                                             [&](const nlohmann::json& held) { return held["id"] == photo.toStdString(); }),
                              photos->end());
                if (add) {
                    // A minimal record for a photo whose own route gives none; its picture still
                    // loads, since /img/ paints any name.
                    nlohmann::json record{{"id", photo.toStdString()}, {"url", Image(service, photo)}, {"type", "photo"}};
                    // A request inside a request, made while photos still points into the shared
                    // state. The photo route set up below only reads that state; a handler that
                    // added a collection here would leave the pointer dangling.
                    nlohmann::json shown = service.Asked(QStringLiteral("/photos/show/%1.json").arg(photo));
                    if (shown.contains("url")) {
                        shown.erase("status");
                        record = shown;
                    }
                    photos->insert(photos->begin(), record);
                }
                // A made collection stores its count, so it is set again after each change; for
                // the seeded ones seeded() works it out at each read.
                if (nlohmann::json* const collection = ownMade(id))
                    (*collection)["photos_count"] = (*collection)["photos"].size();
                return FakeAnswer::Json({{"status", "success"}});
            });
    }
    // A published photo or sticker is the own account's newest post from
    // then on, its picture the one uploaded.
    if (ownListsOverOtherFakes) {
        for (const char* const path : {"/photos/add.json", "/stickers/add.json"}) {
            const QString upload = QString::fromLatin1(path);
            // The upload route belongs to another fake and is wrapped, not replaced. If that fake
            // has not added it yet, there is nothing to wrap and the path is left alone.
            const FakeCommunityService::Handler earlier = service.RouteOf("POST", upload);
            if (!earlier)
                continue;
            service.Route("POST", upload, [&service, earlier, changes, uploads](const FakeRequest& request) {
                // The earlier handler goes first, so its own checks and its record of the upload
                // stay in force. An answer that is refused or has no string id goes back unchanged
                // and makes no post.
                FakeAnswer answer = earlier(request);
                nlohmann::json body = nlohmann::json::parse(answer.Body.toStdString(), nullptr, false);
                if (answer.Status != 200 || !body.is_object() || !body.contains("id") || !body["id"].is_string())
                    return answer;
                // Either sign is enough: the form's type on the shared route, or the stickers
                // route itself.
                const bool sticker = request.Field(QStringLiteral("type")) == QLatin1String("sticker")
                    || request.Path.startsWith(QLatin1String("/stickers/"));
                // An id of its own: no other area's photo has it, and no seeded count follows from it.
                const QString id = QStringLiteral("post%1").arg(changes->posts.size() + 1);
                // The address from the earlier answer is the fallback for an upload without a
                // readable picture; such a post also has no width and height.
                nlohmann::json post{{"id", id.toStdString()},
                                    {"url", body.value("url", std::string())},
                                    {"title", request.Field(QStringLiteral("title")).toStdString()},
                                    {"created", QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString()},
                                    {"type", sticker ? "sticker" : "photo"},
                                    {"likes_count", 0},
                                    {"comments_count", 0},
                                    {"user", {{"id", FakeSignIn::UserId.toStdString()}, {"username", FakeSignIn::UserName.toStdString()}}}};
                for (const FakeFormPart& part : request.MultipartParts()) {
                    const QImage picture = QImage::fromData(part.Body);
                    // Skips ordinary form fields and files that do not decode as a picture; the
                    // first one that does becomes the post's picture.
                    if (!part.Disposition.contains("filename=") || picture.isNull())
                        continue;
                    const QString kept = QStringLiteral("/uploads/%1.png").arg(id);
                    // The bytes are kept as they were uploaded; the decoded image serves just to
                    // check them and to read the size.
                    uploads->insert(kept, part.Body);
                    post["url"] = service.Url(kept).toString().toStdString();
                    post["width"] = picture.width();
                    post["height"] = picture.height();
                    break;
                }
                // The front is the newest place, which postsOf and the photo route rely on for
                // their order.
                changes->posts.insert(changes->posts.begin(), post);
                // The client must learn the new id and address, because later requests such as
                // /photos/show/post1.json are answered by them. The other fields of the earlier
                // answer stay.
                body["id"] = post["id"];
                body["url"] = post["url"];
                return FakeAnswer::Json(body);
            });
        }
    }
    // A photo's own record: the browser reloads the photo it shows. Other
    // fakes answer photo lists under the same prefix; their answer would
    // leave the photo without its id, so the people's posts answer here.
    if (ownListsOverOtherFakes) {
        const QString photoPrefix = QStringLiteral("/photos/show/");
        // Read before the prefix is routed again, so that it names the handler that was there and
        // ids unknown here can be passed on to it.
        const FakeCommunityService::Handler earlier = service.RoutePrefixOf("GET", photoPrefix);
        service.RoutePrefix("GET", photoPrefix, [&service, earlier, changes](const FakeRequest& request) {
            const QString id = Key(request);
            for (const nlohmann::json& post : changes->posts)
                if (post["id"] == id.toStdString()) {
                    // A copy, so that the status does not get into the stored post and from there
                    // into the lists.
                    nlohmann::json shown = post;
                    shown["status"] = "success";
                    return FakeAnswer::Json(shown);
                }
            for (const Person& person : People)
                for (const auto& [kind, count] : {std::pair{"photo", person.photos}, std::pair{"sticker", person.stickers}})
                    for (int i = 0; i < count; ++i) {
                        // The ids are not taken apart but rebuilt and compared, which keeps Post
                        // the one place that knows their form. The table is small enough for this
                        // to cost little.
                        nlohmann::json post = Post(service, person, kind, i);
                        if (post["id"] == id.toStdString()) {
                            post["status"] = "success";
                            return FakeAnswer::Json(post);
                        }
                    }
            // Published and seeded posts come first; then the earlier handler answers, and without
            // one the photo is not found.
            return earlier ? earlier(request) : FakeAnswer::Json({{"status", "error"}, {"reason", "not_found"}}, 404);
        });
    }
    service.RoutePrefix("GET", QStringLiteral("/streams/show/"), [ownMade, seeded](const FakeRequest& request) {
        const QString id = Key(request);
        const Person& ann = People[0];
        // Title and count stand here and in the streams list above and must be changed in both, or
        // a collection's page would differ from its entry in the list.
        if (id == QLatin1String("s-trips"))
            return FakeAnswer::Json(seeded("s-trips", "Trips", 7, true));
        if (id == QLatin1String("s-food"))
            return FakeAnswer::Json(seeded("s-food", "Food", 2, true));
        // A removed collection gives null here and so ends in the 404 below.
        if (const nlohmann::json* const collection = ownMade(id)) {
            // Status and owner are added to a copy, as the stored collection also appears in
            // lists, where neither is held.
            nlohmann::json shown = *collection;
            shown["status"] = "success";
            shown["user"] = {{"id", ann.id}, {"username", ann.username}};
            return FakeAnswer::Json(shown);
        }
        return FakeAnswer::Json({{"status", "error"}, {"reason", "not_found"}}, 404);
    });
    // Blocking is accepted but keeps nothing, so records and lists stay as they were.
    for (const char* prefix : {"/blocks/add/", "/blocks/remove/"})
        service.RoutePrefix("POST", QString::fromLatin1(prefix),
                            [](const FakeRequest&) { return FakeAnswer::Json({{"status", "success"}}); });
    for (const bool follow : {true, false})
        service.RoutePrefix("POST", follow ? QStringLiteral("/following/add/") : QStringLiteral("/following/remove/"),
                            [changes, follow](const FakeRequest& request) {
                                // The last request wins, as one user has one entry. The key is
                                // turned into an id first, so a follow by name and an unfollow by
                                // id meet in the same entry.
                                changes->follows.insert(PersonId(Key(request)), follow);
                                return FakeAnswer::Json({{"status", "success"}});
                            });
    service.RoutePrefix("GET", QStringLiteral("/img/"), [](const FakeRequest& request) {
        // The name keeps its ".png", which does no harm, as it is just hashed into a colour.
        return FakeAnswer::Png(Picture(Key(request)));
    });
}

} // namespace Quorbel::Testing
