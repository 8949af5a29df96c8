#pragma once

#include "api/tests/support/FakeCommunityService.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>

namespace Quorbel::Testing {

// The social details of photos on the fake service, kept as state so that a
// sent or deleted comment shows in later pages. Lists answer
// {"status":"success","response":[...]}; paged ones by "offset" and "limit".
// Routes:
//   GET  /photos/comments/show/<photo>.json   the photo's comments, newest first
//   POST /photos/comments/add/<photo>.json    "text": a new comment by the sender,
//                                             created now; the comment is the answer
//   POST /photos/comments/remove/<photo>.json "comment_id": success, refused (400)
//                                             when unknown
//   GET  /photos/likes/show/<photo>.json, /photos/reposts/show/<photo>.json
//                                             the photo's likers, reposters
//   GET  /photos/streams/show/<photo>.json    the collections holding the photo
//   GET  /following/show/me.json              Me's followings, not paged
//   GET  /users/streams/show/me.json          Me's collections, not paged
//   POST /streams/photos/add/<collection>.json  "photo_id": success
//   POST /streams/add.json                    "title", "desc": a new collection, first
//                                             among Me's from then on
//   POST /streams/rename/<collection>.json    "title", "desc": success, Me's collection
//                                             renamed
//   GET  /streams/show/<collection>.json      one of Me's collections, 404 for another
//
// The own account's actions on photos, kept for the run once AddActionRoutes
// added them (the runnable fake does; each answers success):
//   any  /photos/likes/add/<photo>.json, /photos/likes/remove/<photo>.json
//                                             the sender joins or leaves the likers
//   POST /photos/reposts/add/<photo>.json, /photos/reposts/remove/<photo>.json
//                                             the sender joins or leaves the reposters
//   POST /users/stickers/saved/add.json       "sticker_id": the sticker (its record as
//                                             the service answers it) joins the saved ones
//   POST /users/stickers/saved/remove/<sticker>.json  it leaves them
//   GET  /streams/show/saved_sticker/<user>.json      the saved stickers, newest first,
//                                             as the collection of type SavedStickerId
//                                             and the sender's id
// AddToCollection and RemoveFromCollection keep which collections hold a
// photo. Overlay sets a photo record's counts and marks from these stores, so
// that what the program changed shows in every list and record served after.
class FakePhotoDetails {
public:
    static inline const QString MeId = QStringLiteral("u-me");
    static inline const QString MeName = QStringLiteral("me");
    static inline const QString SavedStickerId = QStringLiteral("saved_sticker");

    explicit FakePhotoDetails(FakeCommunityService& service);

    static nlohmann::json User(const QString& id, const QString& userName);
    // Comments "c0" (oldest) … "c<count-1>", a minute apart, by "user<i % 3>".
    void SetComments(const QString& photoId, int count);
    // A comment with the given text and author, the newest of the photo.
    void AddComment(const QString& photoId, const QString& id, const QString& text, const nlohmann::json& user);
    void SetLikers(const QString& photoId, int count);
    void SetReposters(const QString& photoId, int count);
    void SetPhotoCollections(const QString& photoId, int count);
    void SetFollowings(const QStringList& userNames);
    // Me's collections: {"id", "title", "readonly", "photos": [{"id": ...}]}.
    void SetUserCollections(nlohmann::json collections);
    const nlohmann::json& UserCollections() const { return userCollections; }
    int CommentCount(const QString& photoId) const { return comments.value(photoId).size(); }
    // Photos nobody set up get as many comments and likers as these say
    // their records carry, on the first ask.
    void FollowCounts(std::function<int(const QString&)> commentsOf, std::function<int(const QString&)> likesOf);
    // Who sends the comments that come in (Me unless set): the fake's own
    // account, for a program signed in as it.
    void SetSender(const QString& id, const QString& userName) { sender = User(id, userName); }

    // The routes of the own account's actions listed above; they replace
    // routes added before for the same paths.
    void AddActionRoutes(FakeCommunityService& service);
    // The collection (its record: id, title, photos_count, user) holds the
    // photo from now on, or no longer.
    void AddToCollection(const QString& photoId, const nlohmann::json& collection);
    void RemoveFromCollection(const QString& photoId, const QString& collectionId);
    // The saved stickers as a collection of type "saved_sticker"; nothing
    // while none is saved.
    std::optional<nlohmann::json> SavedStickers() const;
    // Sets likes_count, comments_count, reposts_count, streams_count,
    // is_liked and is_reposted (and a sticker's is_saved) of every photo
    // record within json that carries a likes count or that an action
    // touched, from the stores; a photo met first starts its stores from the
    // counts its record carries (or those FollowCounts gives).
    void Overlay(nlohmann::json& json);

private:
    void Seed(const QString& photoId, const nlohmann::json& photo);
    void OverlayPhoto(nlohmann::json& photo);
    // A photo's likers or reposters: Seeded made-up users "<Prefix><i>"
    // (ids "u-<Prefix><i>", none of them an account of the program), then
    // those the actions added. The made-up ones are written only as far as a
    // page shows them, so a photo of many likes costs a page what it shows.
    struct People {
        QString Prefix;
        int Seeded = 0;
        nlohmann::json Added = nlohmann::json::array();

        int Size() const { return Seeded + static_cast<int>(Added.size()); }
        bool Holds(const nlohmann::json& user) const;
        void Add(const nlohmann::json& user);
        void Drop(const nlohmann::json& id);
        void DropLast();
        // The users from offset on, at most limit of them.
        nlohmann::json Window(int offset, int limit) const;
    };
    // The entries first … end - 1 of a list of size entries that the
    // request's "offset" and "limit" ask for (all from the offset without a
    // limit).
    struct Span {
        int First = 0;
        int End = 0;
    };
    static Span Paged(const FakeRequest& request, int size);
    static FakeAnswer Page(const nlohmann::json& all, const FakeRequest& request);
    static FakeAnswer Page(const People& all, const FakeRequest& request);
    void FillComments(const QString& photoId);

    QHash<QString, QList<nlohmann::json>> comments; // oldest first
    QHash<QString, People> likers;
    QHash<QString, People> reposters;
    QHash<QString, nlohmann::json> photoCollections;
    QHash<QString, bool> liked;
    QSet<QString> touched;
    QList<nlohmann::json> savedStickers; // newest first
    nlohmann::json followings = nlohmann::json::array();
    nlohmann::json userCollections = nlohmann::json::array();
    std::function<int(const QString&)> commentsOf;
    std::function<int(const QString&)> likesOf;
    int sent = 0;
    nlohmann::json sender = User(MeId, MeName);
};

} // namespace Quorbel::Testing
