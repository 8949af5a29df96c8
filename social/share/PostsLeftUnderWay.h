#pragma once

#include "api/uploads/PostsUnderWay.h"

#include <QString>

namespace Quorbel::Social {

// At start: tells the user of each post an earlier run left on its way
// (PostsUnderWay), one message each, that it may not have been sent.
class PostsLeftUnderWay final {
public:
    PostsLeftUnderWay() = delete;

    // Takes what the record holds and queues one message per post.
    static void Report();
    // The message for one post, with its caption when it had one.
    static QString Message(const PostsUnderWay::Post& post);
};

} // namespace Quorbel::Social
