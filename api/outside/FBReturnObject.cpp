/*
 * Reads the answer to a photo post so that a missing or non-text id becomes an empty string, which
 * Succeeded() then reports as a failed post.
 */
#include "api/outside/FBReturnObject.h"

#include <nlohmann/json.hpp>

namespace Quorbel {

void from_json(const nlohmann::json& json, FBReturnObject& value)
{
    const auto text = [&json](const char* name) {
        return json.contains(name) && json[name].is_string() ? QString::fromStdString(json[name].get<std::string>())
                                                              : QString();
    };
    value.id = text("id");
    value.post_id = text("post_id");
}

} // namespace Quorbel
