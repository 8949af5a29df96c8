#pragma once

#include "api/requests/HttpAnswer.h"
#include "core/async/CancellationToken.h"

#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

namespace Quorbel {

class BaseRequestController;

// A small record, in the local folder, of the posts whose upload has started
// and whose answer has not come yet. A run ended while one was on its way
// (the system's SIGTERM, a crash, a power cut) leaves its entry behind, so
// the next start can tell the user that the post may not have been sent.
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
        bool operator==(const Post&) const = default;
    };

    // Records a post as under way; End with the returned id clears it.
    // Called right before the request leaves.
    static QString Begin(const QString& caption, const QString& target);
    // The answer came (a success or a failure the user was told of).
    static void End(const QString& id);

    // Sends the upload request with the post recorded as under way for as
    // long as it travels: the record is written before the request leaves
    // and cleared when its answer or its failure comes back. The request
    // must live until the task ends.
    static QCoro::Task<HttpAnswer> Send(BaseRequestController& request, QString caption, QString target,
                                        CancellationToken token = CancellationToken::None());

    // What an earlier run left under way, oldest first; the record is
    // emptied, so each is reported once.
    static QList<Post> TakeLeftOver();

    // What the record holds now, oldest first; it stays as it is.
    static QList<Post> Recorded();

    // The record file, "PostsUnderWay.json" under the local folder.
    static QString FilePath();

private:
    static bool Write(const QList<Post>& posts);
};

} // namespace Quorbel
