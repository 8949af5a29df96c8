#pragma once

#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <memory>

namespace Quorbel::Testing {

// The items of the fake service's lists; equal by id, as the list records are.
struct FakeListItem {
    QString id;
    QString name;
    bool operator==(const FakeListItem& other) const { return id == other.id; }
};

inline void from_json(const nlohmann::json& json, FakeListItem& item)
{
    Json::ReadMember(json, "id", item.id);
    Json::ReadMember(json, "name", item.name);
}

// A card of the search answers: its items, whether it opens an endless
// stream and where that stream continues.
struct FakeCard {
    QString id;
    bool infinite = false;
    QString content_url;
    std::shared_ptr<QList<std::shared_ptr<FakeListItem>>> data;
};

inline void from_json(const nlohmann::json& json, FakeCard& card)
{
    Json::ReadMember(json, "id", card.id);
    Json::ReadMember(json, "infinite", card.infinite);
    Json::ReadMember(json, "content_url", card.content_url);
    if (const auto found = json.find("data"); found != json.end() && found->is_array()) {
        card.data = std::make_shared<QList<std::shared_ptr<FakeListItem>>>();
        for (const auto& element : *found)
            card.data->append(std::make_shared<FakeListItem>(element.get<FakeListItem>()));
    }
}

// Items {"id": <id>} (with "name" the same) for a card's data.
inline nlohmann::json FakeItems(std::initializer_list<const char*> ids)
{
    nlohmann::json items = nlohmann::json::array();
    for (const char* id : ids)
        items.push_back({{"id", id}, {"name", id}});
    return items;
}

} // namespace Quorbel::Testing
