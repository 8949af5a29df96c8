#include "api/answers/MetaData.h"

#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"

namespace Quorbel {

void to_json(nlohmann::json& json, const MetaData& value) { json["next_page"] = value.next_page; }

void from_json(const nlohmann::json& json, MetaData& value)
{
    value.next_page.reset();
    Json::ReadMember(json, "next_page", value.next_page);
}

} // namespace Quorbel
