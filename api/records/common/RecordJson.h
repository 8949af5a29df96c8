#pragma once

#include <QList>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace Quorbel::Records {

// Records that are shared by reference (a list and the page that shows it
// hold the same object) are kept behind shared pointers; an absent member is
// a null pointer. Lists keep their identity the same way.
template <typename T>
using SharedList = std::shared_ptr<QList<std::shared_ptr<T>>>;

// Reads member name into a new object when it is there and not null; a
// missing or null member keeps value. A member of the wrong type raises.
template <typename T>
void ReadObject(const nlohmann::json& json, std::string_view name, std::shared_ptr<T>& value)
{
    if (!json.is_object())
        return;
    const auto it = json.find(std::string(name));
    if (it == json.end() || it->is_null())
        return;
    auto made = std::make_shared<T>();
    it->get_to(*made);
    value = std::move(made);
}

// Reads an array member into a new list, an element at a time; a null
// element stays a null pointer. Anything but an array or null raises.
template <typename T>
void ReadList(const nlohmann::json& json, std::string_view name, SharedList<T>& value)
{
    if (!json.is_object())
        return;
    const auto it = json.find(std::string(name));
    if (it == json.end() || it->is_null())
        return;
    if (!it->is_array())
        throw nlohmann::json::type_error::create(302, "type must be array, but is " + std::string(it->type_name()),
                                                 &*it);
    auto list = std::make_shared<QList<std::shared_ptr<T>>>();
    list->reserve(static_cast<qsizetype>(it->size()));
    for (const auto& element : *it) {
        if (element.is_null()) {
            list->push_back(nullptr);
            continue;
        }
        auto item = std::make_shared<T>();
        element.get_to(*item);
        list->push_back(std::move(item));
    }
    value = std::move(list);
}

template <typename T>
nlohmann::json WriteObject(const std::shared_ptr<T>& value)
{
    if (!value)
        return nullptr;
    nlohmann::json json;
    to_json(json, *value);
    return json;
}

template <typename T>
nlohmann::json WriteList(const SharedList<T>& value)
{
    if (!value)
        return nullptr;
    auto json = nlohmann::json::array();
    for (const auto& item : *value)
        json.push_back(WriteObject(item));
    return json;
}

} // namespace Quorbel::Records
