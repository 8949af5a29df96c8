#include "api/uploads/PostedCheck.h"

#include "api/records/community/ServerTime.h"
#include "api/requests/ReadBack.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"

#include <nlohmann/json.hpp>

namespace Quorbel {

namespace {

QString TextOf(const nlohmann::json& record, const char* member)
{
    const auto found = record.find(member);
    return found != record.end() && found->is_string() ? QString::fromStdString(found->get<std::string>()) : QString();
}

bool IsTheOneSent(const nlohmann::json& post, const PostedCheck::Sent& sent)
{
    if (!post.is_object() || TextOf(post, "title").trimmed() != sent.Caption.trimmed())
        return false;
    const QString kind = TextOf(post, "type");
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
    const nlohmann::json* const response = ReadBack::Response(answer);
    if (!response || !response->is_object())
        return std::nullopt;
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
    const RequestParameters query{{QStringLiteral("id"), sent.UserId},
                                  {QStringLiteral("photos_offset"), QStringLiteral("0")},
                                  {QStringLiteral("photos_limit"), QString::number(NewestRead)}};
    auto asking = ReadBack::Ask(&QuorbelRequestUrlConstructor::GetUserPublicPhotosStickersUrl, query,
                                [sent](const nlohmann::json& body) { return Holds(body, sent); });
    co_return co_await asking;
}

} // namespace Quorbel
