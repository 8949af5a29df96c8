#include "api/records/shop/ShopItemProps.h"

#include "core/json/JsonMember.h"

namespace Quorbel {

ShopItemProps ShopItemProps::Parse(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    const auto json = nlohmann::json::parse(utf8.begin(), utf8.end(), nullptr, false);
    if (json.is_discarded() || !json.is_object())
        return {};
    try {
        return json.get<ShopItemProps>();
    } catch (const nlohmann::json::exception&) {
        return {};
    }
}

void to_json(nlohmann::json& json, const ShopItemProps& value)
{
    json["has_clipart"] = value.has_clipart;
    json["has_collage_bg"] = value.has_collage_bg;
    json["has_collage_frame"] = value.has_collage_frame;
    json["has_frame"] = value.has_frame;
    json["has_large_res"] = value.has_large_res;
    json["has_mask"] = value.has_mask;
    json["has_textart"] = value.has_textart;
}

void from_json(const nlohmann::json& json, ShopItemProps& value)
{
    Json::ReadMember(json, "has_clipart", value.has_clipart);
    Json::ReadMember(json, "has_collage_bg", value.has_collage_bg);
    Json::ReadMember(json, "has_collage_frame", value.has_collage_frame);
    Json::ReadMember(json, "has_frame", value.has_frame);
    Json::ReadMember(json, "has_large_res", value.has_large_res);
    Json::ReadMember(json, "has_mask", value.has_mask);
    Json::ReadMember(json, "has_textart", value.has_textart);
}

} // namespace Quorbel
