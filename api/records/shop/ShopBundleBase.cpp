/*
 * Keeps a bundle's icon colour with its notifications and converts the common bundle members to
 * and from JSON. Every colour change, including one read from JSON, goes through the setter.
 */
#include "api/records/shop/ShopBundleBase.h"

#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"
#include "foundation/helpers/Ext.h"

namespace Quorbel {

void ShopBundleBase::set_background_color(const QString& value)
{
    // QString compares null and empty as equal, so the null test makes a step from null to an
    // empty text count as a change.
    if (backgroundColor == value && backgroundColor.isNull() == value.isNull())
        return;
    backgroundColor = value;
    OnPropertyChanged(QStringLiteral("background_color"));
    OnPropertyChanged(QStringLiteral("IconBackground"));
}

std::optional<QBrush> ShopBundleBase::IconBackground()
{
    // The default is stored, not just returned, so a later to_json writes it as the bundle's
    // colour.
    if (backgroundColor.isEmpty())
        set_background_color(DefaultBackgroundColor);
    return Ext::HexColorToBrush(backgroundColor);
}

void to_json(nlohmann::json& json, const ShopBundleBase& value)
{
    to_json(json, static_cast<const Responce&>(value));
    json["background_color"] = value.background_color();
    json["bundle_uid"] = value.bundle_uid;
    json["description"] = value.description;
    json["id"] = value.id;
    json["name"] = value.name;
    json["photo"] = value.photo;
}

void from_json(const nlohmann::json& json, ShopBundleBase& value)
{
    from_json(json, static_cast<Responce&>(value));
    // Starts from the current colour, so a read that leaves it untouched makes the setter return
    // without notifying.
    QString color = value.background_color();
    Json::ReadMember(json, "background_color", color);
    value.set_background_color(color);
    Json::ReadMember(json, "bundle_uid", value.bundle_uid);
    Json::ReadMember(json, "description", value.description);
    Json::ReadMember(json, "id", value.id);
    Json::ReadMember(json, "name", value.name);
    Json::ReadMember(json, "photo", value.photo);
}

} // namespace Quorbel
