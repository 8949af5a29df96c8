/*
 * Reads a name check's JSON answer into a Suggestion: base members first, a missing exists as
 * false, and only the string entries of variants, appended in order.
 */
#include "social/signin/Suggestion.h"

#include <nlohmann/json.hpp>

namespace Quorbel::Social {

void from_json(const nlohmann::json& json, Suggestion& value)
{
    from_json(json, static_cast<Quorbel::Responce&>(value));
    value.Exists = json.value("exists", false);
    if (const auto variants = json.find("variants"); variants != json.end() && variants->is_array())
        for (const auto& variant : *variants)
            if (variant.is_string())
                value.Variants.append(QString::fromStdString(variant.get<std::string>()));
}

} // namespace Quorbel::Social
