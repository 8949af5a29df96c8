/*
 * Converts a resource record to and from JSON and works out its effective icon and item. The two
 * getters fall back to the frame, whereas the JSON carries the record's own stored texts, so the
 * fallback is worked out anew after a read. Both directions use the same member names.
 */
#include "composition/resources/Detail.h"

#include "composition/resources/ItemTypeJson.h"
#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"

namespace Quorbel::Resources {

using Json::ReadMember;

QString Detail::icon() const
{
    // The test is for null, not for empty: an own icon that is "" but not null is returned as it
    // is and hides the frame's icon.
    if (!iconUrl.isNull())
        return iconUrl;
    return frame ? frame->iconUrl : QString();
}

QString Detail::item() const
{
    if (!itemUrl.isNull())
        return itemUrl;
    return frame ? frame->url : QString();
}

void to_json(nlohmann::json& json, const Detail& value)
{
    json = nlohmann::json::object();
    json["name"] = value.name;
    json["type"] = value.type;
    // Calling icon() here would write the frame's icon as the record's own, and after a read it
    // would hide a later change of the frame.
    json["icon"] = value.IconMember();
    json["item"] = value.ItemMember();
    json["icon_url"] = value.icon_url;
    json["resource_url"] = value.resource_url;
    json["resource_url_1024"] = value.resource_url_1024;
    json["resource_url_2048"] = value.resource_url_2048;
    json["blendMode"] = value.blendMode;
    json["orientation"] = value.orientation;
    json["fill_type"] = value.fill_type;
    json["images"] = value.images;
    json["frame"] = value.frame;
    json["cellCount"] = value.cellCount;
    json["paths"] = value.paths;
    json["controls"] = value.controls;
    json["frameCount"] = value.frameCount;
    json["width"] = value.width;
    json["height"] = value.height;
}

void from_json(const nlohmann::json& json, Detail& value)
{
    ReadMember(json, "name", value.name);
    ReadMember(json, "type", value.type);
    QString text;
    ReadMember(json, "icon", text);
    value.set_icon(text);
    // Reset to null between the two reads, so that the icon's text cannot end up as the item.
    text = QString();
    ReadMember(json, "item", text);
    value.set_item(text);
    ReadMember(json, "icon_url", value.icon_url);
    ReadMember(json, "resource_url", value.resource_url);
    ReadMember(json, "resource_url_1024", value.resource_url_1024);
    ReadMember(json, "resource_url_2048", value.resource_url_2048);
    ReadMember(json, "blendMode", value.blendMode);
    ReadMember(json, "orientation", value.orientation);
    ReadMember(json, "fill_type", value.fill_type);
    ReadMember(json, "images", value.images);
    ReadMember(json, "frame", value.frame);
    ReadMember(json, "cellCount", value.cellCount);
    ReadMember(json, "paths", value.paths);
    ReadMember(json, "controls", value.controls);
    ReadMember(json, "frameCount", value.frameCount);
    ReadMember(json, "width", value.width);
    ReadMember(json, "height", value.height);
}

} // namespace Quorbel::Resources
