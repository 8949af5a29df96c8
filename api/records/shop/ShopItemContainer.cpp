/*
 * Converts the answer for one shop item, inherited members first, then the item itself under the
 * response key through the shared record helpers.
 */
#include "api/records/shop/ShopItemContainer.h"

#include "api/records/common/RecordJson.h"

namespace Quorbel {

void to_json(nlohmann::json& json, const ShopItemContainer& value)
{
    to_json(json, static_cast<const Responce&>(value));
    json["response"] = Records::WriteObject(value.response);
}

void from_json(const nlohmann::json& json, ShopItemContainer& value)
{
    from_json(json, static_cast<Responce&>(value));
    Records::ReadObject(json, "response", value.response);
}

} // namespace Quorbel
