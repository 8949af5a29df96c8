/*
 * Turns an entry request into the entry cache's text key and back, in the fixed order file path,
 * entry name, package address.
 */
#include "shop/packages/PackFileItem.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Quorbel::Shop {

QString PackFileItem::ToString() const
{
    return QString::fromStdString(nlohmann::json::array({FilePath.toStdString(), ItemName.toStdString(), HeaderPath.toStdString()}).dump());
}

PackFileItem PackFileItem::Parse(const QString& key)
{
    // With exceptions switched off, malformed text gives a discarded value, which is no array and
    // so fails the same test as a wrong shape.
    const nlohmann::json parts = nlohmann::json::parse(key.toStdString(), nullptr, false);
    if (!parts.is_array() || parts.size() != 3 || !parts[0].is_string() || !parts[1].is_string()
        || !parts[2].is_string())
        throw std::invalid_argument("not a package entry key: " + key.toStdString());
    const auto text = [&parts](std::size_t i) { return QString::fromStdString(parts[i].get<std::string>()); };
    return {text(0), text(1), text(2)};
}

} // namespace Quorbel::Shop
