#include "api/outside/DropBoxData.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Quorbel {

QList<Content> DropBoxData::Listing() const
{
    QList<Content> listed;
    for (const Content& entry : contents.value_or(QList<Content>()))
        if (entry.IsListed())
            listed.append(entry);
    std::stable_sort(listed.begin(), listed.end(), [](const Content& a, const Content& b) { return a.is_dir && !b.is_dir; });
    return listed;
}

void from_json(const nlohmann::json& json, DropBoxData& value)
{
    if (!json.is_object())
        throw nlohmann::json::type_error::create(302, "the listing is not an object", &json);
    value.thumb_exists = json.value("thumb_exists", false);
    value.path = QString::fromStdString(json.value("path", std::string()));
    value.is_dir = json.value("is_dir", false);
    value.root = QString::fromStdString(json.value("root", std::string()));
    value.error = json.contains("error") && json["error"].is_string()
        ? QString::fromStdString(json["error"].get<std::string>())
        : QString();
    value.contents.reset();
    if (json.contains("contents") && json["contents"].is_array())
        value.contents = json["contents"].get<QList<Content>>();
}

} // namespace Quorbel
