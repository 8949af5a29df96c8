#include "resources/ItemTypeJson.h"

#include <string>

namespace Quorbel {

void to_json(nlohmann::json& json, ItemType value) { json = static_cast<int>(value); }

void from_json(const nlohmann::json& json, ItemType& value)
{
    const int number = json.get<int>();
    if (number < static_cast<int>(ItemType::Clipart) || number > static_cast<int>(ItemType::CommentsSticker))
        throw nlohmann::json::other_error::create(501, "unknown item type " + std::to_string(number), &json);
    value = static_cast<ItemType>(number);
}

} // namespace Quorbel
