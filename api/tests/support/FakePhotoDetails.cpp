/*
 * Keeps the comments, likers, reposters and collections of each photo in memory and answers the
 * fake service's requests from them. The constructor registers the basic routes, and
 * AddActionRoutes adds those for likes, reposts and saved stickers and wraps some handlers
 * registered earlier. A photo's stores are filled on first need, from explicit setters, from the
 * FollowCounts functions or from the counts in its record, and from then on the stores decide.
 * Overlay writes their numbers back into photo records, so lists and records agree with the
 * actions taken. The handlers capture this object, which therefore must not move and must outlive
 * their use.
 */
#include "api/tests/support/FakePhotoDetails.h"

#include <QDateTime>

#include <algorithm>

namespace Quorbel::Testing {

namespace {

using json = nlohmann::json;

std::string Text(const QString& text) { return text.toStdString(); }

// The last path piece without ".json": the photo or collection id.
QString IdOf(const FakeRequest& request)
{
    // "/photos/likes/show/p7.json" gives "p7.json", then "p7". The last five characters go without
    // a check, so the routes using this need paths that end in ".json".
    QString id = request.Path.section(u'/', -1);
    id.chop(5);
    return id;
}

json Success(json response) { return {{"status", "success"}, {"response", std::move(response)}}; }

// A fixed start gives the seeded comments the same times on every run.
const QDateTime CommentsStart = QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC);

FakeAnswer Succeeded() { return FakeAnswer::Json({{"status", "success"}}); }

// Users are the same when their ids are, whatever else their records say.
bool Holds(const json& users, const json& user)
{
    return std::any_of(users.begin(), users.end(), [&](const json& held) { return held["id"] == user["id"]; });
}

void Drop(json& list, const json& id)
{
    // remove_if only moves the kept entries to the front; the erase then cuts off the rest. An id
    // that is not in the list changes nothing.
    list.erase(std::remove_if(list.begin(), list.end(), [&](const json& held) { return held["id"] == id; }), list.end());
}

int CountIn(const json& photo, const char* field)
{
    // A count that is absent or not an integer reads as 0, so an empty object can stand for a
    // photo about which nothing is known.
    const auto found = photo.find(field);
    return found != photo.end() && found->is_number_integer() ? found->get<int>() : 0;
}

bool Succeeded(const FakeAnswer& answer)
{
    // Both the HTTP status and the "status" in the body must report success; a body that is not
    // JSON counts as a failure.
    const json body = json::parse(answer.Body.toStdString(), nullptr, false);
    return answer.Status == 200 && body.is_object() && body.contains("status") && body.at("status") == "success";
}

} // namespace

json FakePhotoDetails::User(const QString& id, const QString& userName)
{
    return {{"id", Text(id)}, {"username", Text(userName)}, {"name", Text(userName.toUpper())}, {"is_follow", false}};
}

FakePhotoDetails::Span FakePhotoDetails::Paged(const FakeRequest& request, int size)
{
    // Clamping to the size turns an offset past the end into an empty span instead of an index out
    // of range.
    const int offset = std::clamp(request.QueryValue(QStringLiteral("offset")).toInt(), 0, size);
    const QString limitText = request.QueryValue(QStringLiteral("limit"));
    // No limit, or a negative one (the service's "all"): every item.
    const int asked = limitText.toInt();
    // An explicit limit of 0 gives an empty span, unlike an absent one. With size 10, offset 8 and
    // limit 5 the span is 8 to 10, which is two entries.
    const int limit = limitText.isEmpty() || asked < 0 ? size : asked;
    // The sum is taken in 64 bits because offset plus a very large limit could overflow an int.
    return {offset, static_cast<int>(std::min<qint64>(size, qint64(offset) + limit))};
}

FakeAnswer FakePhotoDetails::Page(const json& all, const FakeRequest& request)
{
    const Span span = Paged(request, static_cast<int>(all.size()));
    json page = json::array();
    for (int i = span.First; i < span.End; ++i)
        page.push_back(all.at(i));
    return FakeAnswer::Json(Success(page));
}

FakeAnswer FakePhotoDetails::Page(const People& all, const FakeRequest& request)
{
    // The span is worked out from the size alone, so only the users on the page are built.
    const Span span = Paged(request, all.Size());
    return FakeAnswer::Json(Success(all.Window(span.First, span.End - span.First)));
}

// The full name is needed because a plain Holds would find this member, not the helper. Only the
// added users are searched, never the made-up ones.
bool FakePhotoDetails::People::Holds(const json& user) const { return ::Quorbel::Testing::Holds(Added, user); }

void FakePhotoDetails::People::Add(const json& user)
{
    // A second like or repost by the same user must not raise the count.
    if (!Holds(user))
        Added.push_back(user);
}

void FakePhotoDetails::People::Drop(const json& id) { ::Quorbel::Testing::Drop(Added, id); }

void FakePhotoDetails::People::DropLast()
{
    // Users added by actions go first, from the end; after that the number of made-up users
    // shrinks. At zero nothing happens.
    if (!Added.empty())
        Added.erase(Added.end() - 1);
    else if (Seeded > 0)
        --Seeded;
}

json FakePhotoDetails::People::Window(int offset, int limit) const
{
    json users = json::array();
    // Indexes run through the made-up users first and then through Added. With 3 seeded, 1 added,
    // offset 2 and limit 5, the end is 4: index 2 is the made-up user 2 and index 3 is Added's
    // entry 0.
    const int end = std::min(Size(), offset + std::max(0, limit));
    for (int i = std::max(0, offset); i < end; ++i)
        users.push_back(i < Seeded ? User(QStringLiteral("u-%1%2").arg(Prefix).arg(i), Prefix + QString::number(i))
                                   : Added.at(static_cast<std::size_t>(i - Seeded)));
    return users;
}

FakePhotoDetails::FakePhotoDetails(FakeCommunityService& service)
{
    service.RoutePrefix("GET", QStringLiteral("/photos/comments/show/"), [this](const FakeRequest& request) {
        const QString photo = IdOf(request);
        // Has to come before comments[photo], which inserts an empty list; FillComments would then
        // take the photo as set up and skip its comments.
        FillComments(photo);
        const QList<json>& held = comments[photo];
        const Span span = Paged(request, static_cast<int>(held.size()));
        json newestFirst = json::array();
        // The store is oldest first, so the index is mirrored: of 5 comments, offset 0 and limit 2
        // give entries 4 and 3.
        for (int i = span.First; i < span.End; ++i)
            newestFirst.push_back(held.at(held.size() - 1 - i));
        return FakeAnswer::Json(Success(newestFirst));
    });
    service.RoutePrefix("POST", QStringLiteral("/photos/comments/add/"), [this](const FakeRequest& request) {
        const QString photo = IdOf(request);
        // Filled first so that the new comment joins the photo's initial ones instead of standing
        // in for them.
        FillComments(photo);
        // The counter is shared with the new collections, so numbers are not reused between the
        // two: "sent-0" may be followed by "new-1".
        const QString id = QStringLiteral("sent-%1").arg(sent++);
        AddComment(photo, id, request.FormField(QStringLiteral("text")), sender);
        // A copy, so the status goes into the answer and not into the stored comment.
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
        // An existing entry wins, even one with no likers; the function is asked only for a photo
        // without one.
        if (likesOf && !likers.contains(photo))
            SetLikers(photo, likesOf(photo));
        // value() inserts nothing, so a photo that was only looked at can still start from its
        // record's likes_count in Seed.
        return Page(likers.value(photo), request);
    });
    service.RoutePrefix("GET", QStringLiteral("/photos/reposts/show/"), [this](const FakeRequest& request) {
        return Page(reposters.value(IdOf(request)), request);
    });
    service.RoutePrefix("GET", QStringLiteral("/photos/streams/show/"), [this](const FakeRequest& request) {
        return Page(photoCollections.value(IdOf(request), json::array()), request);
    });
    service.Route("GET", QStringLiteral("/following/show/me.json"),
                  [this](const FakeRequest&) { return FakeAnswer::Json(Success(followings)); });
    service.Route("GET", QStringLiteral("/users/streams/show/me.json"),
                  [this](const FakeRequest&) { return FakeAnswer::Json(Success(userCollections)); });
    // Only acknowledges the request. AddActionRoutes wraps this handler to record which
    // collections hold the photo.
    service.RoutePrefix("POST", QStringLiteral("/streams/photos/add/"),
                        [](const FakeRequest&) { return FakeAnswer::Json({{"status", "success"}}); });
    // A collection made or renamed is Me's from then on, as the service
    // keeps it, newest first.
    service.Route("POST", QStringLiteral("/streams/add.json"), [this](const FakeRequest& request) {
        json collection{{"id", Text(QStringLiteral("new-%1").arg(sent++))},
                        {"title", Text(request.FormField(QStringLiteral("title")))},
                        {"desc", Text(request.FormField(QStringLiteral("desc")))},
                        {"photos_count", 0}};
        // Stored before the status is set, so the kept collection stays free of it.
        userCollections.insert(userCollections.begin(), collection);
        collection["status"] = "success";
        return FakeAnswer::Json(collection);
    });
    service.RoutePrefix("POST", QStringLiteral("/streams/rename/"), [this](const FakeRequest& request) {
        // An id that matches none of the collections changes nothing and still gets a success.
        for (json& collection : userCollections)
            if (collection.value("id", std::string()) == Text(IdOf(request))) {
                collection["title"] = Text(request.FormField(QStringLiteral("title")));
                collection["desc"] = Text(request.FormField(QStringLiteral("desc")));
            }
        return FakeAnswer::Json({{"status", "success"}});
    });
    service.RoutePrefix("GET", QStringLiteral("/streams/show/"), [this](const FakeRequest& request) {
        for (const json& collection : userCollections)
            if (collection.value("id", std::string()) == Text(IdOf(request))) {
                json shown = collection;
                shown["status"] = "success";
                return FakeAnswer::Json(shown);
            }
        return FakeAnswer::Json({{"status", "error"}, {"reason", "not_found"}}, 404);
    });
}

// Earlier handlers are looked up while this runs, so routes that it should wrap must be registered
// before the call. The service is captured by reference for the nested requests some handlers
// make.
void FakePhotoDetails::AddActionRoutes(FakeCommunityService& service)
{
    for (const bool like : {true, false})
        service.RoutePrefix("*", like ? QStringLiteral("/photos/likes/add/") : QStringLiteral("/photos/likes/remove/"),
                            [this, like](const FakeRequest& request) {
                                const QString photo = IdOf(request);
                                // Must precede likers[photo], whose inserted entry would make Seed
                                // skip the likers. The request carries no record, so a photo not
                                // met before starts from the FollowCounts functions or from zero.
                                Seed(photo, json::object());
                                // Lets Overlay recognise the photo in records that carry no likes
                                // count.
                                touched.insert(photo);
                                People& held = likers[photo];
                                // The mark guards the count: liking a liked photo or unliking an
                                // unliked one changes nothing. A photo first met with 12 likes and
                                // is_liked true has the sender's like among the 12 made-up likers,
                                // so an unlike goes through DropLast and leaves 11.
                                if (like && !liked.value(photo)) {
                                    held.Add(sender);
                                } else if (!like && liked.value(photo)) {
                                    // Liked before the run began: the sender may not be among the seeded likers.
                                    if (held.Holds(sender))
                                        held.Drop(sender["id"]);
                                    else
                                        held.DropLast();
                                }
                                liked[photo] = like;
                                return Succeeded();
                            });
    for (const bool repost : {true, false})
        service.RoutePrefix("POST", repost ? QStringLiteral("/photos/reposts/add/") : QStringLiteral("/photos/reposts/remove/"),
                            [this, repost](const FakeRequest& request) {
                                const QString photo = IdOf(request);
                                Seed(photo, json::object());
                                touched.insert(photo);
                                // Reposts need no separate mark: Add skips a sender who is already
                                // there, and Drop ignores one who is not.
                                People& held = reposters[photo];
                                if (repost)
                                    held.Add(sender);
                                else
                                    held.Drop(sender["id"]);
                                return Succeeded();
                            });
    service.Route("POST", QStringLiteral("/users/stickers/saved/add.json"), [this, &service](const FakeRequest& request) {
        const QString id = request.FormField(QStringLiteral("sticker_id"));
        if (id.isEmpty())
            return FakeAnswer::Json({{"status", "error"}, {"reason", "sticker_not_found"}}, 400);
        // Asks the service itself for the sticker, so the saved copy has the record that the other
        // routes serve; if there is none, a minimal record with id and type takes its place.
        json sticker = service.Asked(QStringLiteral("/photos/show/%1.json").arg(id));
        if (sticker.is_null())
            sticker = {{"id", Text(id)}, {"type", "sticker"}};
        sticker.erase("status");
        // Removed before it is put in front, so saving a sticker again moves it to the top without
        // a duplicate.
        savedStickers.removeIf([&](const json& held) { return held["id"] == sticker["id"]; });
        savedStickers.prepend(sticker);
        touched.insert(id);
        return Succeeded();
    });
    service.RoutePrefix("POST", QStringLiteral("/users/stickers/saved/remove/"), [this](const FakeRequest& request) {
        const json id = Text(IdOf(request));
        savedStickers.removeIf([&](const json& sticker) { return sticker["id"] == id; });
        return Succeeded();
    });
    service.RoutePrefix("GET", QStringLiteral("/streams/show/") + SavedStickerId + u'/', [this](const FakeRequest&) {
        // With nothing saved, an empty collection answers here, whereas the list of collections
        // leaves the entry out.
        json collection = SavedStickers().value_or(json{{"id", sender["id"]},
                                                        {"type", Text(SavedStickerId)},
                                                        {"photos_count", 0},
                                                        {"photos", json::array()}});
        collection["status"] = "success";
        return FakeAnswer::Json(collection);
    });
    // The own collections list the saved stickers too, once there are any.
    const auto withSaved = [this](FakeCommunityService::Handler earlier) {
        // The wrapper calls the earlier handler first and only appends to its answer. The stickers
        // are looked up per request, so saving the first one makes the entry appear and removing
        // the last one makes it vanish.
        return [this, earlier](const FakeRequest& request) {
            const QString key = IdOf(request);
            FakeAnswer answer = earlier ? earlier(request) : FakeAnswer::Json(Success(userCollections));
            json body = json::parse(answer.Body.toStdString(), nullptr, false);
            const std::optional<json> saved = SavedStickers();
            // The order matters: Succeeded proves that the body is an object before
            // body["response"] is read, which would throw on other kinds of value. The offset test
            // adds the entry to the first page only, so that paging does not repeat it.
            if (!saved || (key != QLatin1String("me") && sender["id"] != Text(key)) || !Succeeded(answer)
                || !body["response"].is_array() || request.QueryValue(QStringLiteral("offset")).toInt() > 0)
                return answer;
            body["response"].push_back(*saved);
            return FakeAnswer::Json(body);
        };
    };
    const QString ownCollections = QStringLiteral("/users/streams/show/me.json");
    // The argument is evaluated before Route runs, so the wrapper gets the handler that it is
    // about to replace.
    service.Route("GET", ownCollections, withSaved(service.HandlerFor("GET", ownCollections)));
    const QString collectionsPrefix = QStringLiteral("/users/streams/show/");
    service.RoutePrefix("GET", collectionsPrefix, withSaved(service.RoutePrefixOf("GET", collectionsPrefix)));
    // A photo put into or taken out of a collection: the collection's own
    // route keeps its photos; the photo's collections follow.
    for (const bool add : {true, false}) {
        const QString prefix = add ? QStringLiteral("/streams/photos/add/") : QStringLiteral("/streams/photos/remove/");
        // Fetched before the new handler takes the prefix; looked up later, it could be the
        // wrapper itself. Without an earlier handler the request simply succeeds.
        const FakeCommunityService::Handler earlier = service.RoutePrefixOf("POST", prefix);
        service.RoutePrefix("POST", prefix, [this, &service, earlier, add](const FakeRequest& request) {
            const FakeAnswer answer = earlier ? earlier(request) : Succeeded();
            const QString photo = request.FormField(QStringLiteral("photo_id"));
            const QString collection = IdOf(request);
            // The photo's collections change only when the earlier handler accepted the request,
            // so the two sides do not drift apart.
            if (!Succeeded(answer) || photo.isEmpty())
                return answer;
            // Gives the photo an array in photoCollections, which the Drop inside both branches
            // needs to work on.
            Seed(photo, json::object());
            touched.insert(photo);
            if (!add) {
                RemoveFromCollection(photo, collection);
                return answer;
            }
            // Asked after the earlier handler has run, so the record is read as it stands after
            // the change.
            json record = service.Asked(QStringLiteral("/streams/show/%1.json").arg(collection));
            if (record.is_null())
                record = {{"id", Text(collection)}};
            record.erase("status");
            // The photo's list keeps only the collection's own data, not the photos in it.
            record.erase("photos");
            AddToCollection(photo, record);
            return answer;
        });
    }
}

void FakePhotoDetails::AddToCollection(const QString& photoId, const json& collection)
{
    json& held = photoCollections[photoId];
    // Dropping the old entry first means that a repeated add refreshes the record and moves it to
    // the end, and streams_count stays the same.
    Drop(held, collection["id"]);
    held.push_back(collection);
}

void FakePhotoDetails::RemoveFromCollection(const QString& photoId, const QString& collectionId)
{
    Drop(photoCollections[photoId], Text(collectionId));
}

// Built anew from savedStickers on each call, so photos_count and the photos match the list at
// that moment.
std::optional<json> FakePhotoDetails::SavedStickers() const
{
    if (savedStickers.isEmpty())
        return std::nullopt;
    json photos = json::array();
    for (const json& sticker : savedStickers)
        photos.push_back(sticker);
    // A sticker collection is its owner's: it goes by the owner's id.
    return json{{"id", sender["id"]},
                {"type", Text(SavedStickerId)},
                {"title", "Saved stickers"},
                {"photos_count", photos.size()},
                {"photos", photos},
                {"user", sender}};
}

// Fills only the stores that have no entry for the photo, each checked on its own, so neither
// setters nor earlier actions are overwritten. For comments and likes a FollowCounts function
// takes precedence over the count in the record.
void FakePhotoDetails::Seed(const QString& photoId, const json& photo)
{
    if (!comments.contains(photoId))
        SetComments(photoId, commentsOf ? commentsOf(photoId) : CountIn(photo, "comments_count"));
    if (!likers.contains(photoId))
        SetLikers(photoId, likesOf ? likesOf(photoId) : CountIn(photo, "likes_count"));
    // Anything but a boolean true counts as not liked. The mark is kept apart from the likers
    // because a like from before the run is hidden among the made-up ones.
    if (!liked.contains(photoId)) {
        const auto mark = photo.find("is_liked");
        liked.insert(photoId, mark != photo.end() && mark->is_boolean() && mark->get<bool>());
    }
    // Reposts and collections have no FollowCounts function, so the record is their only source
    // here.
    if (!reposters.contains(photoId))
        SetReposters(photoId, CountIn(photo, "reposts_count"));
    if (!photoCollections.contains(photoId))
        SetPhotoCollections(photoId, CountIn(photo, "streams_count"));
}

void FakePhotoDetails::OverlayPhoto(json& photo)
{
    const QString id = QString::fromStdString(photo["id"].get<std::string>());
    // Has to read the record's counts before the lines below overwrite them. A record with 12
    // likes starts 12 likers; after the sender's like, the same record is served with 13.
    Seed(id, photo);
    photo["comments_count"] = comments[id].size();
    photo["likes_count"] = likers[id].Size();
    photo["is_liked"] = liked.value(id);
    photo["reposts_count"] = reposters[id].Size();
    photo["is_reposted"] = reposters[id].Holds(sender);
    photo["streams_count"] = photoCollections.value(id).size();
    if (photo.contains("type") && photo["type"] == "sticker")
        photo["is_saved"] = std::any_of(savedStickers.cbegin(), savedStickers.cend(),
                                        [&](const json& sticker) { return sticker["id"] == photo["id"]; });
}

void FakePhotoDetails::Overlay(json& value)
{
    // Works in place and descends through arrays and objects, so a whole answer can be handed over
    // whatever its nesting.
    if (value.is_array()) {
        for (json& item : value)
            Overlay(item);
        return;
    }
    if (!value.is_object())
        return;
    const auto id = value.find("id");
    // A photo or sticker record: one with counts, one the run acted on, or
    // a post of a kind (the profiles' posts carry no counts of their own).
    const auto kind = value.find("type");
    // The kind alone is not enough: a post must also name its user.
    const bool post = kind != value.end() && kind->is_string() && (*kind == "photo" || *kind == "sticker")
                      && value.contains("user");
    // The url keeps out users and collections that have an id but no url. A record with a likes
    // count qualifies at once; others must be a post or have been touched by an action.
    if (id != value.end() && id->is_string() && value.contains("url")
        && (value.contains("likes_count") || post || touched.contains(QString::fromStdString(id->get<std::string>()))))
        OverlayPhoto(value);
    // The members are visited even after the record itself was overlaid, so photos nested inside
    // it are updated too.
    for (auto& [key, member] : value.items())
        Overlay(member);
}

void FakePhotoDetails::SetComments(const QString& photoId, int count)
{
    // Replaces whatever the photo had, including comments sent during the run.
    QList<json>& held = comments[photoId];
    held.clear();
    for (int i = 0; i < count; ++i) {
        // Three authors take turns: comment "c4" is by "user1", whose id is "u-user1", and was
        // created at 09:04.
        const QString user = QStringLiteral("user%1").arg(i % 3);
        held.append(json{{"id", Text(QStringLiteral("c%1").arg(i))},
                     {"text", Text(QStringLiteral("comment %1").arg(i))},
                     {"created", Text(CommentsStart.addSecs(60LL * i).toString(Qt::ISODate))},
                     {"user", User(QStringLiteral("u-") + user, user)}});
    }
}

void FakePhotoDetails::AddComment(const QString& photoId, const QString& id, const QString& text, const json& user)
{
    // Appending is what makes it the newest, since pages go by position and not by "created". It
    // also creates the photo's entry, so comments from FollowCounts have to be filled in before.
    comments[photoId].append(json{{"id", Text(id)},
                              {"text", Text(text)},
                              {"created", Text(QDateTime::currentDateTimeUtc().toString(Qt::ISODate))},
                              {"user", user}});
}

// The parameter named comments hides the store of the same name here. Photos that already have
// entries keep them; the functions count only for those still to be filled.
void FakePhotoDetails::FollowCounts(std::function<int(const QString&)> comments,
                                    std::function<int(const QString&)> likes)
{
    commentsOf = std::move(comments);
    likesOf = std::move(likes);
}

void FakePhotoDetails::FillComments(const QString& photoId)
{
    // Without a function no entry is made, which leaves Seed free to use the comments_count of the
    // record.
    if (commentsOf && !comments.contains(photoId))
        SetComments(photoId, commentsOf(photoId));
}

// The users exist only as a prefix and a number until Window writes them out. Assigning a fresh
// People also empties Added, so likers from earlier actions are gone.
void FakePhotoDetails::SetLikers(const QString& photoId, int count) { likers[photoId] = {QStringLiteral("liker"), count}; }

void FakePhotoDetails::SetReposters(const QString& photoId, int count)
{
    reposters[photoId] = {QStringLiteral("reposter"), count};
}

// A count of 2 gives "s0" with 3 photos and "s1" with 4, each with an owner of its own. The
// earlier list is replaced.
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
    // The id comes from the name, so the same name gives the same id as in the seeded comments:
    // "user1" becomes "u-user1".
    for (const QString& name : userNames)
        followings.push_back(User(QStringLiteral("u-") + name, name));
}

// Expects an array, because /streams/add.json inserts new collections at its beginning.
void FakePhotoDetails::SetUserCollections(json collections) { userCollections = std::move(collections); }

} // namespace Quorbel::Testing
