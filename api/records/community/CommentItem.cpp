/*
 * Decides from a comment's text whether it is a picture or words, and turns its creation time into
 * a short age. Both answers are worked out on each call from text and created, so nothing needs
 * refreshing when these change.
 */
#include "api/records/community/CommentItem.h"

#include "api/records/common/RecordJson.h"
#include "api/records/community/ServerTime.h"
#include "api/users/SimpleUser.h"
#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"
#include "foundation/helpers/Ext.h"

namespace Quorbel {
namespace {

const QLatin1String PictureStart("[img]");
const QLatin1String PictureEnd("[/img]");

} // namespace

CommentItem::CommentItem() = default;
CommentItem::~CommentItem() = default;

bool CommentItem::IsPictureComment() const
{
    // Both marks are needed and case counts: "see [img]a[/img]" is ordinary text because words
    // come before the mark.
    return text.startsWith(PictureStart) && text.endsWith(PictureEnd);
}

QDateTime CommentItem::createdTime() const
{
    const auto time = ServerTime::Parse(created);
    return time ? time->toUTC() : QDateTime();
}

QString CommentItem::createAgo() const
{
    const QDateTime time = createdTime();
    return time.isValid() ? Ext::TimeAgo(time) : created;
}

QString CommentItem::ImageUrl() const
{
    if (!IsPictureComment())
        return QString(QLatin1String(""));
    // remove() edits in place, so it works on a copy and leaves text whole; "[img]abc[/img]" gives
    // "abc".
    return QString(text).remove(PictureStart).remove(PictureEnd);
}

void to_json(nlohmann::json& json, const CommentItem& value)
{
    to_json(json, static_cast<const Responce&>(value));
    json["created"] = value.created;
    json["id"] = value.id;
    json["text"] = value.text;
    json["user"] = Records::WriteObject(value.user);
}

void from_json(const nlohmann::json& json, CommentItem& value)
{
    from_json(json, static_cast<Responce&>(value));
    Json::ReadMember(json, "created", value.created);
    Json::ReadMember(json, "id", value.id);
    Json::ReadMember(json, "text", value.text);
    Records::ReadObject(json, "user", value.user);
}

} // namespace Quorbel
