/*
 * Reads the signed-in user's newest posts and looks among them for one that was sent but never
 * answered. Ask builds and sends the request, and Holds goes through the parsed body post by post
 * with IsTheOneSent. A failed request, a bad status code or a body of the wrong shape ends as no
 * value rather than false, so false means that a list was read and nothing in it matched.
 */
#include "api/uploads/PostedCheck.h"

#include "api/records/community/ServerTime.h"
#include "api/requests/HttpAnswer.h"
#include "api/requests/RequestController.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"

#include <nlohmann/json.hpp>

#include <exception>

namespace Quorbel {

namespace {

QString TextOf(const nlohmann::json& record, const char* member)
{
    const auto found = record.find(member);
    return found != record.end() && found->is_string() ? QString::fromStdString(found->get<std::string>()) : QString();
}

// With both times known, a post made at 12:00:00 matches one sent at 12:09:00 (540 seconds, within
// the 600 allowed) but not one sent at 12:11:00 (660). A post made after the sending gives a
// negative count and passes.
bool IsTheOneSent(const nlohmann::json& post, const PostedCheck::Sent& sent)
{
    if (!post.is_object() || TextOf(post, "title").trimmed() != sent.Caption.trimmed())
        return false;
    const QString kind = TextOf(post, "type");
    // A post that names no type is not ruled out by it.
    if (!kind.isEmpty() && kind != sent.Kind)
        return false;
    // A post with the same caption made well before this one went out is an
    // earlier post; without a time only a caption tells, and an empty one
    // tells nothing.
    if (const std::optional<QDateTime> made = ServerTime::Parse(TextOf(post, "created")))
        return !sent.At.isValid() || made->secsTo(sent.At) <= PostedCheck::ClockSlackSeconds;
    return !sent.Caption.trimmed().isEmpty();
}

} // namespace

std::optional<bool> PostedCheck::Holds(const nlohmann::json& answer, const Sent& sent)
{
    if (!answer.is_object() || answer.value("status", std::string()) != "success")
        return std::nullopt;
    const auto response = answer.find("response");
    if (response == answer.end() || !response->is_object())
        return std::nullopt;
    // Tells an empty list, which answers false, from a missing one, which answers nothing.
    bool read = false;
    for (const char* list : {"photos", "stickers"}) {
        const auto posts = response->find(list);
        if (posts == response->end() || !posts->is_array())
            continue;
        read = true;
        for (const nlohmann::json& post : *posts)
            if (IsTheOneSent(post, sent))
                return true;
    }
    if (!read)
        return std::nullopt;
    return false;
}

QCoro::Task<std::optional<bool>> PostedCheck::Ask(Sent sent)
{
    RequestController request(&QuorbelRequestUrlConstructor::GetUserPublicPhotosStickersUrl,
                              BaseRequestController::Type::Get);
    request.Parameters().Set(QStringLiteral("id"), sent.UserId);
    request.Parameters().Set(QStringLiteral("photos_offset"), QStringLiteral("0"));
    request.Parameters().Set(QStringLiteral("photos_limit"), QString::number(NewestRead));
    HttpAnswer answer;
    try {
        auto sending = request.DoRequestAsync();
        answer = co_await sending;
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
    if (!answer.IsSuccessStatusCode())
        co_return std::nullopt;
    // With exceptions turned off, malformed text gives a discarded value; that is no object, so
    // Holds returns nothing for it.
    const nlohmann::json body = nlohmann::json::parse(answer.Body.toStdString(), nullptr, false);
    co_return Holds(body, sent);
}

} // namespace Quorbel
