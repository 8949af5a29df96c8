#pragma once

#include "api/tests/support/FakeCommunityService.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <functional>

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
//   POST /streams/add.json                    "title", "desc": a new collection
//   POST /streams/rename/<collection>.json    success
class FakePhotoDetails {
public:
    static inline const QString MeId = QStringLiteral("u-me");
    static inline const QString MeName = QStringLiteral("me");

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
    int CommentCount(const QString& photoId) const { return comments.value(photoId).size(); }
    // Photos nobody set up get as many comments and likers as these say
    // their records carry, on the first ask.
    void FollowCounts(std::function<int(const QString&)> commentsOf, std::function<int(const QString&)> likesOf);
    // Who sends the comments that come in (Me unless set): the fake's own
    // account, for a program signed in as it.
    void SetSender(const QString& id, const QString& userName) { sender = User(id, userName); }

private:
    static nlohmann::json Users(const QString& prefix, int count);
    static FakeAnswer Page(const nlohmann::json& all, const FakeRequest& request);
    void FillComments(const QString& photoId);

    QHash<QString, QList<nlohmann::json>> comments; // oldest first
    QHash<QString, nlohmann::json> likers;
    QHash<QString, nlohmann::json> reposters;
    QHash<QString, nlohmann::json> photoCollections;
    nlohmann::json followings = nlohmann::json::array();
    nlohmann::json userCollections = nlohmann::json::array();
    std::function<int(const QString&)> commentsOf;
    std::function<int(const QString&)> likesOf;
    int sent = 0;
    nlohmann::json sender = User(MeId, MeName);
};

} // namespace Quorbel::Testing
