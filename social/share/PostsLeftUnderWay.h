#pragma once

#include "api/uploads/PostsUnderWay.h"

#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

namespace Quorbel {
class Photo;
}

namespace Quorbel::Social {

// At start: each post an earlier run left on its way (PostsUnderWay) is
// looked up among the user's own posts, and the user is told which it is, in
// a message that stays until dismissed: posted, with a way to the post; not
// posted, with a way to post it again; or, when the service could not be
// asked, that it may not have been sent, with a way to ask again. A post
// whose outcome was told leaves the record when its message closes; one that
// could not be looked up stays, for the next start to ask again.
class PostsLeftUnderWay final {
public:
    PostsLeftUnderWay() = delete;

    enum class Outcome { Posted, NotPosted, Unknown };

    // Opens the share of picture (a temporary copy of the one the post
    // sent) with the post's caption, for the user to post it again.
    using PostAgain = std::function<void(const PostsUnderWay::Post& post, const QString& picture)>;

    // Looks up what the record holds and shows one message per post.
    static void Report(PostAgain postAgain);

    // The post among the user's newest ones that is the one left: of its
    // kind, with its caption, and not made before it left (a few minutes
    // allowed for the service's clock); null when none is.
    static std::shared_ptr<Photo> Find(const PostsUnderWay::Post& post, const QList<std::shared_ptr<Photo>>& posts);
    // Asks the service for the user's newest posts and finds the one left;
    // Unknown when the service could not be asked or did not answer.
    static QCoro::Task<std::pair<Outcome, std::shared_ptr<Photo>>> LookUp(PostsUnderWay::Post post);

    // The words for an outcome, with the caption when the post had one.
    static QString Message(const PostsUnderWay::Post& post, Outcome outcome);

private:
    static QCoro::Task<void> Check(PostsUnderWay::Post post, PostAgain postAgain);
};

} // namespace Quorbel::Social
