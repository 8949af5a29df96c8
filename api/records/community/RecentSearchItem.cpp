/*
 * Maps a recent search to and from the JSON kept on the device.
 */
#include "api/records/community/RecentSearchItem.h"

#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"

namespace Quorbel {

void to_json(nlohmann::json& json, const RecentSearchItem& value)
{
    json["ItemPhoto"] = value.ItemPhoto;
    // Stored as a number, Text as 3 for instance, so renumbering the enum would change the meaning
    // of searches already stored.
    json["ItemType"] = static_cast<int>(value.ItemType);
    json["PhotoID"] = value.PhotoID;
    json["SearchQuery"] = value.SearchQuery;
    json["Tool"] = value.Tool;
}

void from_json(const nlohmann::json& json, RecentSearchItem& value)
{
    Json::ReadMember(json, "ItemPhoto", value.ItemPhoto);
    // Starts from the current type, so the cast below has a defined value even if nothing is read.
    int type = static_cast<int>(value.ItemType);
    Json::ReadMember(json, "ItemType", type);
    value.ItemType = static_cast<RecentItemType>(type);
    Json::ReadMember(json, "PhotoID", value.PhotoID);
    Json::ReadMember(json, "SearchQuery", value.SearchQuery);
    Json::ReadMember(json, "Tool", value.Tool);
}

} // namespace Quorbel
