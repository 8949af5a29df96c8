#include "resources/CollageFrame.h"

#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"

namespace Quorbel::Resources {

using Json::ReadMember;

void to_json(nlohmann::json& json, const ImageInfo& value)
{
    json = {{"posX", value.posX}, {"posY", value.posY}, {"width", value.width}, {"height", value.height},
            {"angle", value.angle}};
}

void from_json(const nlohmann::json& json, ImageInfo& value)
{
    ReadMember(json, "posX", value.posX);
    ReadMember(json, "posY", value.posY);
    ReadMember(json, "width", value.width);
    ReadMember(json, "height", value.height);
    ReadMember(json, "angle", value.angle);
}

void to_json(nlohmann::json& json, const ImageContainer& value)
{
    json = nlohmann::json::object();
    json["image"] = value.image ? nlohmann::json(*value.image) : nlohmann::json();
}

void from_json(const nlohmann::json& json, ImageContainer& value) { ReadMember(json, "image", value.image); }

void to_json(nlohmann::json& json, const CollageFrame& value)
{
    json = {{"iconUrl", value.iconUrl}, {"url", value.url}, {"images", value.images}};
}

void from_json(const nlohmann::json& json, CollageFrame& value)
{
    ReadMember(json, "iconUrl", value.iconUrl);
    ReadMember(json, "url", value.url);
    ReadMember(json, "images", value.images);
}

} // namespace Quorbel::Resources
