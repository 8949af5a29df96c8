#pragma once

#include <QList>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace Quorbel::Resources {

// Lists of shared records: a null element stays null either way; a missing or
// null member keeps the list as it is; anything but an array raises.
template <typename T>
nlohmann::json WriteList(const QList<std::shared_ptr<T>>& list)
{
    nlohmann::json json = nlohmann::json::array();
    for (const auto& element : list)
        json.push_back(element ? nlohmann::json(*element) : nlohmann::json());
    return json;
}

template <typename T>
void ReadList(const nlohmann::json& json, std::string_view name, QList<std::shared_ptr<T>>& list)
{
    if (!json.is_object())
        return;
    const auto it = json.find(std::string(name));
    if (it == json.end() || it->is_null())
        return;
    if (!it->is_array())
        throw nlohmann::json::type_error::create(302, "type must be array, but is " + std::string(it->type_name()),
                                                 &*it);
    QList<std::shared_ptr<T>> read;
    read.reserve(static_cast<qsizetype>(it->size()));
    for (const auto& element : *it) {
        if (element.is_null()) {
            read.push_back(nullptr);
            continue;
        }
        auto record = std::make_shared<T>();
        element.get_to(*record);
        read.push_back(std::move(record));
    }
    list = std::move(read);
}

} // namespace Quorbel::Resources
