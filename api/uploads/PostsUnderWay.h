#pragma once

#include "api/requests/HttpAnswer.h"
#include "core/async/CancellationToken.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

namespace Quorbel {

class BaseRequestController;

// A small record, in the local folder, of the posts whose upload has started
// and whose answer has not come yet. A run ended while one was on its way
// (the system's SIGTERM, a crash, a power cut) leaves its entry behind, so
// the next start can ask the service whether the post arrived and tell the
// user which: each entry holds who posted, when and with what caption, and
// a copy of the picture, so that a post that never arrived can be posted
// again. An entry stays until its outcome is settled (Forget).
//
// Writes go through a temporary file renamed into place: the record is
// never half written. A record that cannot be read counts as empty.
class PostsUnderWay final {
public:
    PostsUnderWay() = delete;

    struct Post {
        QString Id;
        // The post's description as it was sent (may be empty).
        QString Caption;
        // Where it went: "photo", "sticker" or "hashtag".
        QString Target;
        // The signed-in user's id when it left; empty when none was known.
        QString UserId;
        // When its request left (UTC); invalid in records of older runs.
        QDateTime Started;
        // The kept copy of the picture sent; empty when none was kept.
        QString Picture;
        bool operator==(const Post&) const = default;
    };

    // Records a post as under way, with a copy of picture when one is
    // given; End with the returned id clears it. Called right before the
    // request leaves.
    static QString Begin(const QString& caption, const QString& target, const QString& picture = {});
    // The answer came (a success or a failure the user was told of): the
    // entry and its picture go.
    static void End(const QString& id);
    // A left-over post whose outcome the user was told of; as End.
    static void Forget(const QString& id) { End(id); }

    // Sends the upload request with the post recorded as under way for as
    // long as it travels: the record, with a copy of the request's first
    // file, is written before the request leaves and cleared when its answer
    // or its failure comes back. The request must live until the task ends.
    static QCoro::Task<HttpAnswer> Send(BaseRequestController& request, QString caption, QString target,
                                        CancellationToken token = CancellationToken::None());

    // What the record holds now, oldest first; it stays as it is.
    static QList<Post> Recorded();

    // The record file, "PostsUnderWay.json" under the local folder, and the
    // folder of the kept pictures beside it.
    static QString FilePath();
    static QString PictureFolder();

private:
    static bool Write(const QList<Post>& posts);
};

} // namespace Quorbel
