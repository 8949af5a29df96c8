/*
 * Converts the attribute record to a JSON object and back, one key per member. Both directions
 * list the same keys by hand, so a key added, renamed or removed in one has to change in the
 * other, or its value is lost on a round trip. Two members need more than a plain copy:
 * package_category is an optional list with its own handling, and tags goes through the record's
 * accessors.
 */
#include "foundation/analytics/Data.h"

#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"

namespace Quorbel::Analytics {

namespace {

// Keeps a missing list apart from an empty one: no list gives null, a list without entries gives
// [].
nlohmann::json ListJson(const std::optional<QStringList>& list)
{
    if (!list)
        return nullptr;
    // Made an array explicitly, because a default json value is null and an empty list would then
    // be written as null.
    nlohmann::json array = nlohmann::json::array();
    for (const QString& text : *list)
        array.push_back(text);
    return array;
}

} // namespace

// nlohmann finds this function and from_json by argument-dependent lookup, so both have to stay in
// the namespace of Data for assignments to json and get<Data>() to work.
void to_json(nlohmann::json& json, const Data& data)
{
    // Drops whatever the target held. Without this, an array or a number passed in would make the
    // keyed access below throw, and old keys of an object would survive.
    json = nlohmann::json::object();
    // The key starts with a digit, which a C++ name cannot, so it differs from the member. The
    // order of these assignments does not decide the output: nlohmann::json sorts its keys, and
    // this one comes first because digits sort before letters.
    json["3d_is_changed"] = data.D_is_changee;
    json["action"] = data.action;
    json["alignment"] = data.alignment;
    json["apply_during_try"] = data.apply_during_try;
    json["blending_mode"] = data.blending_mode;
    json["card_position"] = data.card_position;
    // Position and count members like this one are optional, so a real 0 is written as 0 and
    // differs from no value.
    json["card_type"] = data.card_type;
    json["category"] = data.category;
    json["commenter_id"] = data.commenter_id;
    json["comments_count"] = data.comments_count;
    json["contest_name"] = data.contest_name;
    json["contest_type"] = data.contest_type;
    json["destination"] = data.destination;
    json["discover_source"] = data.discover_source;
    // The keys editor_session_id, editor_sid and session_id are each filled from their own member;
    // none stands in for another here.
    json["editor_session_id"] = data.editor_session_id;
    json["editor_sid"] = data.editor_sid;
    json["effect_name"] = data.effect_name;
    json["explicit_apply"] = data.explicit_apply;
    json["format"] = data.format;
    json["gradient_angle_changed"] = data.gradient_angle_changed;
    json["gradient_color1_changed"] = data.gradient_color1_changed;
    json["gradient_color2_changed"] = data.gradient_color2_changed;
    json["hardness_value"] = data.hardness_value;
    json["has_password"] = data.has_password;
    json["has_username"] = data.has_username;
    json["hashtag_submission"] = data.hashtag_submission;
    // A plain number, like width, photo_id, processing_time and user_id: it is written in every
    // case, and a 0 does not tell whether it was ever set.
    json["height"] = data.height;
    json["id"] = data.id;
    json["is_custom_sticker"] = data.is_custom_sticker;
    json["is_free"] = data.is_free;
    json["is_hardness_changed"] = data.is_hardness_changed;
    json["is_private"] = data.is_private;
    json["is_remix"] = data.is_remix;
    json["is_selection_changed"] = data.is_selection_changed;
    json["is_settings_changed"] = data.is_settings_changed;
    json["is_touch_available"] = data.is_touch_available;
    json["item"] = data.item;
    json["likes_count"] = data.likes_count;
    json["location"] = data.location;
    json["magic_online"] = data.magic_online;
    json["mature"] = data.mature;
    json["method"] = data.method;
    json["my_stickers_privacy_type"] = data.my_stickers_privacy_type;
    json["onboarding_flow"] = data.onboarding_flow;
    json["opacity_changed"] = data.opacity_changed;
    json["origin"] = data.origin;
    json["overlay_session_id"] = data.overlay_session_id;
    // Goes through ListJson so that a record without categories gives null and not an empty array.
    json["package_category"] = ListJson(data.package_category);
    json["package_currency"] = data.package_currency;
    json["package_id"] = data.package_id;
    json["package_name"] = data.package_name;
    // Optional, so a price of 0 stays distinct from no price.
    json["package_price"] = data.package_price;
    json["param_name"] = data.param_name;
    json["parent_photo_id"] = data.parent_photo_id;
    json["pc_sid"] = data.pc_sid;
    // Written as a 64-bit integer, so an id such as 5000000000 stays whole. The neighbouring
    // parent_photo_id and photo_owner_id are text; changing a member's type changes the JSON type
    // that readers see.
    json["photo_id"] = data.photo_id;
    json["photo_liker_id"] = data.photo_liker_id;
    json["photo_owner_id"] = data.photo_owner_id;
    json["photo_position"] = data.photo_position;
    json["position"] = data.position;
    json["processing_time"] = data.processing_time;
    json["provider"] = data.provider;
    // As an optional bool this has three states: true, false and no value.
    json["public_private"] = data.public_private;
    json["public_private_checked"] = data.public_private_checked;
    json["quorbel_project"] = data.quorbel_project;
    json["render_type"] = data.render_type;
    json["reposter_id"] = data.reposter_id;
    json["reworkable"] = data.reworkable;
    json["session_id"] = data.session_id;
    json["shadow_blur_changed"] = data.shadow_blur_changed;
    json["shadow_color_changed"] = data.shadow_color_changed;
    json["shadow_opacity_changed"] = data.shadow_opacity_changed;
    json["shadow_position_changed"] = data.shadow_position_changed;
    json["shop_package_id"] = data.shop_package_id;
    json["shop_sid"] = data.shop_sid;
    json["source"] = data.source;
    json["source_app_package"] = data.source_app_package;
    json["source_tab"] = data.source_tab;
    json["sticker_enabled"] = data.sticker_enabled;
    json["sticker_type"] = data.sticker_type;
    json["subtitle_text"] = data.subtitle_text;
    json["tab_name"] = data.tab_name;
    json["tag_name"] = data.tag_name;
    // Read through get_tags, so a text that was set to empty and one that was never set are
    // written alike.
    json["tags"] = data.get_tags();
    json["text_wrapped"] = data.text_wrapped;
    json["title"] = data.title;
    json["title_text"] = data.title_text;
    json["total_editor_time"] = data.total_editor_time;
    // Text, while user_id below is a number; the two are written independently.
    json["uid"] = data.uid;
    json["user_id"] = data.user_id;
    json["user_stickers_source"] = data.user_stickers_source;
    json["watermark"] = data.watermark;
    json["width"] = data.width;
}

// Fills an existing record member by member and does not reset it first. Keys not named here are
// ignored. If a conversion throws partway, the members read before it keep their new values, so a
// caller that catches the error holds a partly filled record.
void from_json(const nlohmann::json& json, Data& data)
{
    // The member passed in fixes the type that is read, so changing a type in Data also changes
    // what is accepted here.
    Json::ReadMember(json, "3d_is_changed", data.D_is_changee);
    Json::ReadMember(json, "action", data.action);
    Json::ReadMember(json, "alignment", data.alignment);
    Json::ReadMember(json, "apply_during_try", data.apply_during_try);
    Json::ReadMember(json, "blending_mode", data.blending_mode);
    Json::ReadMember(json, "card_position", data.card_position);
    Json::ReadMember(json, "card_type", data.card_type);
    Json::ReadMember(json, "category", data.category);
    Json::ReadMember(json, "commenter_id", data.commenter_id);
    Json::ReadMember(json, "comments_count", data.comments_count);
    Json::ReadMember(json, "contest_name", data.contest_name);
    Json::ReadMember(json, "contest_type", data.contest_type);
    Json::ReadMember(json, "destination", data.destination);
    Json::ReadMember(json, "discover_source", data.discover_source);
    Json::ReadMember(json, "editor_session_id", data.editor_session_id);
    Json::ReadMember(json, "editor_sid", data.editor_sid);
    Json::ReadMember(json, "effect_name", data.effect_name);
    Json::ReadMember(json, "explicit_apply", data.explicit_apply);
    Json::ReadMember(json, "format", data.format);
    Json::ReadMember(json, "gradient_angle_changed", data.gradient_angle_changed);
    Json::ReadMember(json, "gradient_color1_changed", data.gradient_color1_changed);
    Json::ReadMember(json, "gradient_color2_changed", data.gradient_color2_changed);
    Json::ReadMember(json, "hardness_value", data.hardness_value);
    Json::ReadMember(json, "has_password", data.has_password);
    Json::ReadMember(json, "has_username", data.has_username);
    Json::ReadMember(json, "hashtag_submission", data.hashtag_submission);
    Json::ReadMember(json, "height", data.height);
    Json::ReadMember(json, "id", data.id);
    Json::ReadMember(json, "is_custom_sticker", data.is_custom_sticker);
    Json::ReadMember(json, "is_free", data.is_free);
    Json::ReadMember(json, "is_hardness_changed", data.is_hardness_changed);
    Json::ReadMember(json, "is_private", data.is_private);
    Json::ReadMember(json, "is_remix", data.is_remix);
    Json::ReadMember(json, "is_selection_changed", data.is_selection_changed);
    Json::ReadMember(json, "is_settings_changed", data.is_settings_changed);
    Json::ReadMember(json, "is_touch_available", data.is_touch_available);
    Json::ReadMember(json, "item", data.item);
    Json::ReadMember(json, "likes_count", data.likes_count);
    Json::ReadMember(json, "location", data.location);
    Json::ReadMember(json, "magic_online", data.magic_online);
    Json::ReadMember(json, "mature", data.mature);
    Json::ReadMember(json, "method", data.method);
    Json::ReadMember(json, "my_stickers_privacy_type", data.my_stickers_privacy_type);
    Json::ReadMember(json, "onboarding_flow", data.onboarding_flow);
    Json::ReadMember(json, "opacity_changed", data.opacity_changed);
    Json::ReadMember(json, "origin", data.origin);
    Json::ReadMember(json, "overlay_session_id", data.overlay_session_id);
    // Read by hand because the member is an optional list. A missing key, a null or a value that
    // is not an array leaves the member as it was, so null written by ListJson comes back as no
    // list in a new record.
    if (const auto it = json.find("package_category"); it != json.end() && it->is_array()) {
        // Collected in a local list and assigned after the loop, so an entry that fails to convert
        // leaves the member unchanged. An empty array still assigns, giving an empty list and not
        // a missing one.
        QStringList list;
        for (const auto& item : *it)
            list << item.get<QString>();
        data.package_category = list;
    }
    Json::ReadMember(json, "package_currency", data.package_currency);
    Json::ReadMember(json, "package_id", data.package_id);
    Json::ReadMember(json, "package_name", data.package_name);
    Json::ReadMember(json, "package_price", data.package_price);
    Json::ReadMember(json, "param_name", data.param_name);
    Json::ReadMember(json, "parent_photo_id", data.parent_photo_id);
    Json::ReadMember(json, "pc_sid", data.pc_sid);
    // The target is 64 bits wide, matching what to_json writes.
    Json::ReadMember(json, "photo_id", data.photo_id);
    Json::ReadMember(json, "photo_liker_id", data.photo_liker_id);
    Json::ReadMember(json, "photo_owner_id", data.photo_owner_id);
    Json::ReadMember(json, "photo_position", data.photo_position);
    Json::ReadMember(json, "position", data.position);
    Json::ReadMember(json, "processing_time", data.processing_time);
    Json::ReadMember(json, "provider", data.provider);
    Json::ReadMember(json, "public_private", data.public_private);
    Json::ReadMember(json, "public_private_checked", data.public_private_checked);
    Json::ReadMember(json, "quorbel_project", data.quorbel_project);
    Json::ReadMember(json, "render_type", data.render_type);
    Json::ReadMember(json, "reposter_id", data.reposter_id);
    Json::ReadMember(json, "reworkable", data.reworkable);
    Json::ReadMember(json, "session_id", data.session_id);
    Json::ReadMember(json, "shadow_blur_changed", data.shadow_blur_changed);
    Json::ReadMember(json, "shadow_color_changed", data.shadow_color_changed);
    Json::ReadMember(json, "shadow_opacity_changed", data.shadow_opacity_changed);
    Json::ReadMember(json, "shadow_position_changed", data.shadow_position_changed);
    Json::ReadMember(json, "shop_package_id", data.shop_package_id);
    Json::ReadMember(json, "shop_sid", data.shop_sid);
    Json::ReadMember(json, "source", data.source);
    Json::ReadMember(json, "source_app_package", data.source_app_package);
    Json::ReadMember(json, "source_tab", data.source_tab);
    Json::ReadMember(json, "sticker_enabled", data.sticker_enabled);
    Json::ReadMember(json, "sticker_type", data.sticker_type);
    Json::ReadMember(json, "subtitle_text", data.subtitle_text);
    Json::ReadMember(json, "tab_name", data.tab_name);
    Json::ReadMember(json, "tag_name", data.tag_name);
    // The tags are read into a fresh text and then handed to the setter, so a value the record
    // held before does not survive this step, unlike package_category above.
    QString tags;
    Json::ReadMember(json, "tags", tags);
    data.set_tags(tags);
    Json::ReadMember(json, "text_wrapped", data.text_wrapped);
    Json::ReadMember(json, "title", data.title);
    Json::ReadMember(json, "title_text", data.title_text);
    // Optional and 64 bits wide, so a time of 0 can be told from none.
    Json::ReadMember(json, "total_editor_time", data.total_editor_time);
    Json::ReadMember(json, "uid", data.uid);
    Json::ReadMember(json, "user_id", data.user_id);
    Json::ReadMember(json, "user_stickers_source", data.user_stickers_source);
    Json::ReadMember(json, "watermark", data.watermark);
    Json::ReadMember(json, "width", data.width);
}

} // namespace Quorbel::Analytics
