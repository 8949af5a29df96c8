#include "resources/MaskDetail.h"

#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"

namespace Quorbel::Resources {

void to_json(nlohmann::json& json, const MaskDetail& value)
{
    to_json(json, static_cast<const Detail&>(value));
    json["blending"] = value.blending;
}

void from_json(const nlohmann::json& json, MaskDetail& value)
{
    from_json(json, static_cast<Detail&>(value));
    Json::ReadMember(json, "blending", value.blending);
}

} // namespace Quorbel::Resources
