#include "api/records/shop/ShopSearchData.h"

#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"

namespace Quorbel {

void ShopSearchData::set_apps(Records::SharedList<ShopItem> value)
{
    if (apps1 == value)
        return;
    apps1 = std::move(value);
    OnPropertyChanged(QStringLiteral("apps"));
}

void ShopSearchData::set_tags(std::shared_ptr<QStringList> value)
{
    if (tags1 == value)
        return;
    tags1 = std::move(value);
    OnPropertyChanged(QStringLiteral("tags"));
}

void to_json(nlohmann::json& json, const ShopSearchData& value)
{
    to_json(json, static_cast<const Responce&>(value));
    json["apps"] = Records::WriteList(value.apps());
    json["tags"] = value.tags() ? nlohmann::json(*value.tags()) : nlohmann::json(nullptr);
}

void from_json(const nlohmann::json& json, ShopSearchData& value)
{
    from_json(json, static_cast<Responce&>(value));
    Records::SharedList<ShopItem> apps;
    Records::ReadList(json, "apps", apps);
    if (apps)
        value.set_apps(std::move(apps));
    std::optional<QStringList> tags;
    Json::ReadMember(json, "tags", tags);
    if (tags)
        value.set_tags(std::make_shared<QStringList>(std::move(*tags)));
}

} // namespace Quorbel
