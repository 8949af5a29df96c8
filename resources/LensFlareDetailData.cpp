#include "resources/LensFlareDetailData.h"

#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"

namespace Quorbel::Resources {

using Json::ReadMember;

void to_json(nlohmann::json& json, const LensFlareComponent& value)
{
    json = {{"dist", value.dist}, {"pdist", value.pdist}, {"rotatable", value.rotatable}, {"type", value.type}};
}

void from_json(const nlohmann::json& json, LensFlareComponent& value)
{
    ReadMember(json, "dist", value.dist);
    ReadMember(json, "pdist", value.pdist);
    ReadMember(json, "rotatable", value.rotatable);
    ReadMember(json, "type", value.type);
}

void to_json(nlohmann::json& json, const LensFlareDetailData& value)
{
    json = {{"components", value.components}, {"maxSrcToDst", value.maxSrcToDst}, {"name", value.name}};
}

void from_json(const nlohmann::json& json, LensFlareDetailData& value)
{
    ReadMember(json, "components", value.components);
    ReadMember(json, "maxSrcToDst", value.maxSrcToDst);
    ReadMember(json, "name", value.name);
}

} // namespace Quorbel::Resources
