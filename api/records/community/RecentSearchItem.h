#pragma once

#include "api/records/editor/ToolItem.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <optional>

namespace Quorbel {

enum class RecentItemType { Tag = 0, Artist = 1, Image = 2, Text = 3, Tool = 4 };

// A search the user made on this device, kept newest first in the shell's
// object store (not sent by the service).
//
// JSON: ItemPhoto, ItemType (its number), PhotoID, SearchQuery, Tool.
struct RecentSearchItem {
    // Where the search page keeps the list and the card reads it.
    static inline const QString StorageKey = QStringLiteral("recentSearch");
    // The stored form: nothing while no search was kept.
    using StoredList = std::optional<QList<RecentSearchItem>>;

    QString SearchQuery;
    RecentItemType ItemType = RecentItemType::Tag;
    QUrl ItemPhoto;
    QString PhotoID;
    std::optional<ToolItem> Tool;
};

void to_json(nlohmann::json& json, const RecentSearchItem& value);
void from_json(const nlohmann::json& json, RecentSearchItem& value);

} // namespace Quorbel
