#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace Quorbel {

// The paging part of a list answer: the full address of the next page,
// absent on the last page.
struct MetaData {
    std::optional<QString> next_page;

    const std::optional<QString>& next_pageUrl() const { return next_page; }

    bool operator==(const MetaData&) const = default;
};

void to_json(nlohmann::json& json, const MetaData& value);
void from_json(const nlohmann::json& json, MetaData& value);

} // namespace Quorbel
