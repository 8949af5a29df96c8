/*
 * Converts an explore item to and from JSON and works out the parts of its display state that need
 * more than a field read. The JSON carries the raw texts and flags; the background and
 * opened-from-explore flags stay out of it, so they do not survive a round trip.
 */
#include "api/records/community/ExploreDataItem.h"

#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"
#include "foundation/helpers/Ext.h"

#include <stdexcept>

namespace Quorbel {

void ExploreDataItem::set_HasBackground(bool value)
{
    if (hasBackground == value)
        return;
    hasBackground = value;
    // The name raised is that of the visibility derived from the flag, not of the flag itself, so
    // a listener has to watch for that one.
    OnPropertyChanged(QStringLiteral("ShowHashtagBackgroundVisibility"));
}

std::optional<QBrush> ExploreDataItem::text_colorBrush() const
{
    // Only std::out_of_range is turned into an empty result; an exception of another type goes on
    // to the caller.
    try {
        return QBrush(Ext::ToColor(text_colorHex(), 255));
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

void to_json(nlohmann::json& json, const ExploreDataItem& value)
{
    // The cast selects the overload for the base class; without it the call would pick this same
    // function again and recurse without end.
    to_json(json, static_cast<const Responce&>(value));
    json["action"] = value.action;
    // Colours are written as they were received, without "#" or a fallback: an empty color stays
    // empty here even though colorHex would show overlay_color.
    json["bg_color"] = value.bg_color;
    json["color"] = value.color;
    json["content_url"] = value.content_url;
    json["full_width"] = value.full_width;
    json["icon"] = value.icon;
    json["image_url"] = value.image_url;
    json["image_url_lowres"] = value.image_url_lowres;
    json["is_follow"] = value.is_follow;
    json["orig_title"] = value.orig_title;
    json["overlay_color"] = value.overlay_color;
    json["photo_url"] = value.photo_url;
    json["source"] = value.source;
    json["text_color"] = value.text_color;
    json["title"] = value.title;
    json["title_color"] = value.title_color;
    json["title_pos"] = value.title_pos;
    json["type"] = value.type;
}

void from_json(const nlohmann::json& json, ExploreDataItem& value)
{
    from_json(json, static_cast<Responce&>(value));
    Json::ReadMember(json, "action", value.action);
    Json::ReadMember(json, "bg_color", value.bg_color);
    Json::ReadMember(json, "color", value.color);
    Json::ReadMember(json, "content_url", value.content_url);
    Json::ReadMember(json, "full_width", value.full_width);
    Json::ReadMember(json, "icon", value.icon);
    Json::ReadMember(json, "image_url", value.image_url);
    Json::ReadMember(json, "image_url_lowres", value.image_url_lowres);
    Json::ReadMember(json, "is_follow", value.is_follow);
    Json::ReadMember(json, "orig_title", value.orig_title);
    Json::ReadMember(json, "overlay_color", value.overlay_color);
    Json::ReadMember(json, "photo_url", value.photo_url);
    Json::ReadMember(json, "source", value.source);
    Json::ReadMember(json, "text_color", value.text_color);
    Json::ReadMember(json, "title", value.title);
    Json::ReadMember(json, "title_color", value.title_color);
    Json::ReadMember(json, "title_pos", value.title_pos);
    Json::ReadMember(json, "type", value.type);
}

} // namespace Quorbel
