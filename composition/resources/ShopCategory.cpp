/*
 * Extends the category's JSON with the package's own members, written flat into the same object
 * beside the inherited ones. packageName is neither written nor read, so it keeps its value across
 * a read.
 */
#include "composition/resources/ShopCategory.h"

#include "composition/resources/RecordListJson.h"
#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"

namespace Quorbel::Resources {

void to_json(nlohmann::json& json, const ShopCategory& value)
{
    // The cast picks the Category overload; without it this function would call itself without
    // end. It must run first, because that overload replaces the whole object.
    to_json(json, static_cast<const Category&>(value));
    json["category_name"] = value.category_name;
    json["cliparts"] = Resources::WriteList(value.cliparts);
    json["collage_backgrounds"] = Resources::WriteList(value.collage_backgrounds);
    json["collage_frames"] = Resources::WriteList(value.collage_frames);
    json["frames"] = Resources::WriteList(value.frames);
    json["masks"] = Resources::WriteList(value.masks);
    json["texts"] = Resources::WriteList(value.texts);
}

void from_json(const nlohmann::json& json, ShopCategory& value)
{
    // The cast selects the base reader for the same reason.
    from_json(json, static_cast<Category&>(value));
    Json::ReadMember(json, "category_name", value.category_name);
    Resources::ReadList(json, "cliparts", value.cliparts);
    Resources::ReadList(json, "collage_backgrounds", value.collage_backgrounds);
    Resources::ReadList(json, "collage_frames", value.collage_frames);
    Resources::ReadList(json, "frames", value.frames);
    Resources::ReadList(json, "masks", value.masks);
    Resources::ReadList(json, "texts", value.texts);
}

} // namespace Quorbel::Resources
