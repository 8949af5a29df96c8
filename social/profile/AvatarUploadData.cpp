/*
 * Converts an upload answer to and from JSON: the common part through the base class, then the
 * address, which is written only when set.
 */
#include "social/profile/AvatarUploadData.h"

#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"

#include <nlohmann/json.hpp>

namespace Quorbel {

void to_json(nlohmann::json& json, const AvatarUploadData& value)
{
    to_json(json, static_cast<const Responce&>(value));
    if (value.url)
        json["url"] = *value.url;
}

void from_json(const nlohmann::json& json, AvatarUploadData& value)
{
    from_json(json, static_cast<Responce&>(value));
    // A reused value must not keep an earlier answer's address.
    value.url.reset();
    if (!json.is_object() || !json.contains("url") || json.at("url").is_null())
        return;
    QString address;
    Json::ReadMember(json, "url", address);
    value.url = address;
}

} // namespace Quorbel
