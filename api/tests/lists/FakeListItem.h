#pragma once

#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"

#include <QString>

#include <nlohmann/json.hpp>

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

} // namespace Quorbel::Testing
