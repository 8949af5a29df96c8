#pragma once

#include "api/answers/MetaData.h"
#include "api/answers/Responce.h"
#include "core/json/JsonMember.h"

#include <QList>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

namespace Quorbel {

// A page of a list: the items in "response", the next page's address in the
// "next_page" of "metadata". A null item is kept as a null pointer.
template <typename T>
class ResponceArray : public Responce {
public:
    using Items = QList<std::shared_ptr<T>>;

    const Items& response() const { return response1; }
    void set_response(Items value)
    {
        if (value == response1)
            return;
        response1 = std::move(value);
        OnPropertyChanged(QStringLiteral("response"));
    }
    const std::optional<MetaData>& metadata() const { return metadata1; }
    void set_metadata(std::optional<MetaData> value) { metadata1 = std::move(value); }

private:
    Items response1;
    std::optional<MetaData> metadata1;
};

template <typename T>
void to_json(nlohmann::json& json, const ResponceArray<T>& value)
{
    to_json(json, static_cast<const Responce&>(value));
    json["metadata"] = value.metadata() ? nlohmann::json(*value.metadata()) : nlohmann::json(nullptr);
    nlohmann::json items = nlohmann::json::array();
    for (const std::shared_ptr<T>& item : value.response())
        items.push_back(item ? nlohmann::json(*item) : nlohmann::json(nullptr));
    json["response"] = std::move(items);
}

template <typename T>
void from_json(const nlohmann::json& json, ResponceArray<T>& value)
{
    from_json(json, static_cast<Responce&>(value));
    std::optional<MetaData> metadata;
    if (json.is_object()) {
        const auto found = json.find("metadata");
        if (found != json.end() && !found->is_null())
            metadata = found->template get<MetaData>();
    }
    value.set_metadata(std::move(metadata));
    typename ResponceArray<T>::Items items;
    if (json.is_object()) {
        const auto found = json.find("response");
        if (found != json.end() && !found->is_null()) {
            for (const nlohmann::json& element : found->template get_ref<const nlohmann::json::array_t&>()) {
                if (element.is_null()) {
                    items.append(nullptr);
                    continue;
                }
                auto item = std::make_shared<T>();
                element.get_to(*item);
                items.append(std::move(item));
            }
        }
    }
    value.set_response(std::move(items));
}

} // namespace Quorbel
