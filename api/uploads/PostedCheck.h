#pragma once

#include <QDateTime>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <QCoro/QCoroTask>

#include <optional>

namespace Quorbel {

// Whether a post whose answer never came is on the service: the signed-in
// user's newest posts are read, and one of the kind sent, with the caption
// sent, made no earlier than shortly before it was sent, is that post.
class PostedCheck {
public:
    struct Sent {
        // The caption as it went out (may be empty).
        QString Caption;
        // "photo" or "sticker".
        QString Kind;
        // When it went out, by this machine's clock.
        QDateTime At;
        // The signed-in user's id.
        QString UserId;
    };

    // How far the service's clock may lag behind this machine's for a post
    // still to count as the one sent.
    static constexpr qint64 ClockSlackSeconds = 600;
    // How many of the newest posts are read.
    static constexpr int NewestRead = 30;

    // True when the service holds the post, false when it does not, nothing
    // when it could not be asked or its answer could not be read.
    static QCoro::Task<std::optional<bool>> Ask(Sent sent);

    // The same decided on an answer of the user's posts (the body of its
    // photos-and-stickers list): nothing when it is no such list.
    static std::optional<bool> Holds(const nlohmann::json& answer, const Sent& sent);
};

} // namespace Quorbel
