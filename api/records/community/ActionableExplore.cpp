/*
 * Converts an explore section to and from JSON and derives a banner list from its items on demand.
 * The JSON names match the field names, so renaming a field must not change its string. The items
 * in data are the source: BannersData turns them into banners once and keeps the result outside
 * the JSON.
 */
#include "api/records/community/ActionableExplore.h"

#include "api/records/community/BannerList.h"
#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"

namespace Quorbel {

// Not const, because the first successful call fills the cache. While data is null it returns a
// null list and the next call tries again. Fill data before the first call, since a list already
// built is not rebuilt when data changes. The returned reference points into this section and must
// not outlive it.
const Records::SharedList<BannerData>& ActionableExplore::BannersData()
{
    if (!bannersData && data)
        bannersData = Records::BannerList(*data);
    return bannersData;
}

void to_json(nlohmann::json& json, const ActionableExplore& value)
{
    to_json(json, static_cast<const Responce&>(value));
    json["action"] = value.action;
    json["columns_count"] = value.columns_count;
    json["content_url"] = value.content_url;
    // Null data becomes null and an empty list becomes [], which ReadList turns back into no list
    // and an empty list on a fresh record.
    json["data"] = Records::WriteList(value.data);
    json["full_screen"] = value.full_screen;
    json["full_width"] = value.full_width;
    json["has_background"] = value.has_background;
    json["icon"] = value.icon;
    json["id"] = value.id;
    json["index"] = value.index;
    json["infinite"] = value.infinite;
    json["key"] = value.key;
    json["locked"] = value.locked;
    json["orig_title"] = value.orig_title;
    json["proportion"] = value.proportion;
    json["render_type"] = value.render_type;
    json["row_size"] = value.row_size;
    json["rows"] = value.rows;
    json["shuffle"] = value.shuffle;
    json["subtitle"] = value.subtitle;
    json["title"] = value.title;
    json["type"] = value.type;
    json["use_data"] = value.use_data;
    json["version"] = value.version;
}

void from_json(const nlohmann::json& json, ActionableExplore& value)
{
    from_json(json, static_cast<Responce&>(value));
    Json::ReadMember(json, "action", value.action);
    Json::ReadMember(json, "columns_count", value.columns_count);
    Json::ReadMember(json, "content_url", value.content_url);
    // The list is replaced only after every element has been read, so a bad element raises and
    // leaves the old list in place. An array of item, null, item gives three entries with a null
    // pointer in the middle, so code that walks data has to allow for null.
    Records::ReadList(json, "data", value.data);
    Json::ReadMember(json, "full_screen", value.full_screen);
    Json::ReadMember(json, "full_width", value.full_width);
    Json::ReadMember(json, "has_background", value.has_background);
    Json::ReadMember(json, "icon", value.icon);
    Json::ReadMember(json, "id", value.id);
    Json::ReadMember(json, "index", value.index);
    Json::ReadMember(json, "infinite", value.infinite);
    Json::ReadMember(json, "key", value.key);
    Json::ReadMember(json, "locked", value.locked);
    Json::ReadMember(json, "orig_title", value.orig_title);
    Json::ReadMember(json, "proportion", value.proportion);
    Json::ReadMember(json, "render_type", value.render_type);
    Json::ReadMember(json, "row_size", value.row_size);
    Json::ReadMember(json, "rows", value.rows);
    Json::ReadMember(json, "shuffle", value.shuffle);
    Json::ReadMember(json, "subtitle", value.subtitle);
    Json::ReadMember(json, "title", value.title);
    Json::ReadMember(json, "type", value.type);
    Json::ReadMember(json, "use_data", value.use_data);
    Json::ReadMember(json, "version", value.version);
}

} // namespace Quorbel
