/*
 * Converts the hashtag page records to and from JSON and holds the page's small lookups: the tab
 * search, the follow flag and the banner list. Reading starts at TagData and descends through the
 * card to its banner items and their photos, with overload resolution picking the converter for
 * each type. The follow flag and the built banners live only in memory and are not written to the
 * JSON.
 */
#include "api/records/community/TagData.h"

#include "api/records/community/BannerList.h"
#include "api/records/community/Photo.h"
#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"

namespace Quorbel {

// The whole string must match, case included, so "Popular" does not find a "popular" tab. An
// absent tab list counts as a list without the tab.
bool TagData::HasTab(const QString& kind) const
{
    if (!tabs)
        return false;
    for (const TagTab& tab : *tabs)
        if (tab.type == kind)
            return true;
    return false;
}

void TagData::set_IsFollow(bool value)
{
    isFollow = value;
    // Both visibilities are computed from the flag, so it is stored before either name is raised;
    // a binding that reads back during the notification then gets the new value.
    OnPropertyChanged(QStringLiteral("IsFollowVisible"));
    OnPropertyChanged(QStringLiteral("IsUnFollowVisible"));
}

const Records::SharedList<BannerData>& TagData::BannersData()
{
    // Without a card, or with a card that has no data, nothing is stored: the result stays null
    // and the next read tries again. Once built, the list is returned without looking at the card.
    if (!bannersData && card && card->data)
        bannersData = Records::BannerList(*card->data);
    return bannersData;
}

void to_json(nlohmann::json& json, const TagAction& value)
{
    json["deeplink"] = value.deeplink;
    json["license"] = value.license;
    json["submission_flow"] = value.submission_flow;
    json["tag_visibility"] = value.tag_visibility;
    json["text"] = value.text;
}

void from_json(const nlohmann::json& json, TagAction& value)
{
    Json::ReadMember(json, "deeplink", value.deeplink);
    Json::ReadMember(json, "license", value.license);
    Json::ReadMember(json, "submission_flow", value.submission_flow);
    Json::ReadMember(json, "tag_visibility", value.tag_visibility);
    Json::ReadMember(json, "text", value.text);
}

void to_json(nlohmann::json& json, const TagBannerCardItem& value)
{
    json["action"] = value.action;
    json["image_url"] = value.image_url;
    // The photo is held by a shared pointer, which the JSON library does not convert by itself, so
    // it goes through the object helper.
    json["photo"] = Records::WriteObject(value.photo);
    json["type"] = value.type;
}

void from_json(const nlohmann::json& json, TagBannerCardItem& value)
{
    Json::ReadMember(json, "action", value.action);
    Json::ReadMember(json, "image_url", value.image_url);
    Records::ReadObject(json, "photo", value.photo);
    Json::ReadMember(json, "type", value.type);
}

void to_json(nlohmann::json& json, const TagBannerCard& value)
{
    json["data"] = Records::WriteList(value.data);
    json["render_type"] = value.render_type;
    json["type"] = value.type;
}

void from_json(const nlohmann::json& json, TagBannerCard& value)
{
    Records::ReadList(json, "data", value.data);
    Json::ReadMember(json, "render_type", value.render_type);
    Json::ReadMember(json, "type", value.type);
}

void to_json(nlohmann::json& json, const TagTab& value)
{
    json["render_type"] = value.render_type;
    json["type"] = value.type;
}

void from_json(const nlohmann::json& json, TagTab& value)
{
    Json::ReadMember(json, "render_type", value.render_type);
    Json::ReadMember(json, "type", value.type);
}

void to_json(nlohmann::json& json, const TagData& value)
{
    // The cast selects the converter of the base class; without it the call would pick this same
    // function again and recurse without end. The reading side needs its cast for the same reason.
    to_json(json, static_cast<const Responce&>(value));
    json["action"] = value.action;
    json["background_color"] = value.background_color;
    json["card"] = value.card;
    json["description"] = value.description;
    json["image_type"] = value.image_type;
    json["search_algorithm"] = value.search_algorithm;
    json["show_follow_button"] = value.show_follow_button;
    json["tabs"] = value.tabs;
    json["tag"] = value.tag;
    json["text_color"] = value.text_color;
    json["title"] = value.title;
    json["type"] = value.type;
}

void from_json(const nlohmann::json& json, TagData& value)
{
    from_json(json, static_cast<Responce&>(value));
    Json::ReadMember(json, "action", value.action);
    Json::ReadMember(json, "background_color", value.background_color);
    Json::ReadMember(json, "card", value.card);
    Json::ReadMember(json, "description", value.description);
    Json::ReadMember(json, "image_type", value.image_type);
    Json::ReadMember(json, "search_algorithm", value.search_algorithm);
    Json::ReadMember(json, "show_follow_button", value.show_follow_button);
    Json::ReadMember(json, "tabs", value.tabs);
    Json::ReadMember(json, "tag", value.tag);
    Json::ReadMember(json, "text_color", value.text_color);
    Json::ReadMember(json, "title", value.title);
    Json::ReadMember(json, "type", value.type);
}

} // namespace Quorbel
