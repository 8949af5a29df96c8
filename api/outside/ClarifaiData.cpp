#include "api/outside/ClarifaiData.h"

#include <nlohmann/json.hpp>

namespace Quorbel {

namespace {

const nlohmann::json& Member(const nlohmann::json& object, const char* name)
{
    static const nlohmann::json none;
    return object.is_object() && object.contains(name) ? object[name] : none;
}

} // namespace

void from_json(const nlohmann::json& json, ClarifaiData& value)
{
    if (!json.is_object())
        throw nlohmann::json::type_error::create(302, "the tagging answer is not an object", &json);
    const nlohmann::json& status = Member(json, "status_code");
    value.status_code = status.is_string() ? QString::fromStdString(status.get<std::string>()) : QString();
    value.results.clear();
    const nlohmann::json& results = Member(json, "results");
    if (!results.is_array())
        return;
    for (const nlohmann::json& entry : results) {
        ClarifaiData::Result result;
        const nlohmann::json& tag = Member(Member(entry, "result"), "tag");
        for (const nlohmann::json& name : Member(tag, "classes"))
            if (name.is_string())
                result.result.tag.classes.append(QString::fromStdString(name.get<std::string>()));
        for (const nlohmann::json& probability : Member(tag, "probs"))
            if (probability.is_number())
                result.result.tag.probs.append(probability.get<double>());
        value.results.append(std::move(result));
    }
}

} // namespace Quorbel
