/*
 * Handles the inherited part first, then the user. The casts pick the Responce overloads; without
 * them each function would call itself forever.
 */
#include "navigation/links/FollowTagResponse.h"

#include "api/records/common/RecordJson.h"

namespace Quorbel {

void to_json(nlohmann::json& json, const FollowTagResponse& value)
{
    to_json(json, static_cast<const Responce&>(value));
    json["user"] = Records::WriteObject(value.user);
}

void from_json(const nlohmann::json& json, FollowTagResponse& value)
{
    from_json(json, static_cast<Responce&>(value));
    Records::ReadObject(json, "user", value.user);
}

} // namespace Quorbel
