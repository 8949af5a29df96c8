/*
 * Reads and writes a page of hashtag photos. Only the photo list has a setter that announces a
 * change; the follow flag, metadata and tag data are plain fields, so loading them raises nothing
 * here.
 */
#include "api/records/community/HashtagItem.h"

#include "api/records/community/Photo.h"
#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"

namespace Quorbel {

void HashtagItem::set_response(Records::SharedList<Photo> value)
{
    if (response1 == value)
        return;
    response1 = std::move(value);
    OnPropertyChanged(QStringLiteral("response"));
}

void to_json(nlohmann::json& json, const HashtagItem& value)
{
    to_json(json, static_cast<const Responce&>(value));
    json["is_follow"] = value.is_follow;
    json["metadata"] = value.metadata;
    json["response"] = Records::WriteList(value.response());
    json["tag_data"] = Records::WriteObject(value.tag_data);
}

void from_json(const nlohmann::json& json, HashtagItem& value)
{
    from_json(json, static_cast<Responce&>(value));
    Json::ReadMember(json, "is_follow", value.is_follow);
    Json::ReadMember(json, "metadata", value.metadata);
    Records::SharedList<Photo> photos;
    Records::ReadList(json, "response", photos);
    // A null list leaves the photos already held in place and raises nothing, whereas an empty but
    // present list replaces them.
    if (photos)
        value.set_response(std::move(photos));
    Records::ReadObject(json, "tag_data", value.tag_data);
}

} // namespace Quorbel
