/*
 * Converts the list of interests to and from a JSON object with a single member.
 */
#include "api/records/community/InterestArray.h"

#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"

namespace Quorbel {

void to_json(nlohmann::json& json, const InterestArray& value)
{
    // Starting from an array makes an empty list come out as [] and not null.
    auto list = nlohmann::json::array();
    for (const InterestItem& item : value.interests)
        list.push_back(item);
    json = nlohmann::json{{"interests", list}};
}

void from_json(const nlohmann::json& json, InterestArray& value)
{
    Json::ReadMember(json, "interests", value.interests);
}

} // namespace Quorbel
