/*
 * Keeps the recent searches in memory and, after each change, writes the whole list back under one
 * key; callers see the change before that write has finished.
 */
#include "social/search/SearchHistory.h"

#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"
#include "foundation/storage/StorageManager.h"

namespace Quorbel {

namespace {

using HistoryStore = StorageManager<RecentSearchItem::StoredList>;

} // namespace

bool SearchHistory::IsEqualTo(const RecentSearchItem& a, const RecentSearchItem& b)
{
    if (a.ItemType != b.ItemType || a.SearchQuery != b.SearchQuery || a.ItemPhoto != b.ItemPhoto)
        return false;
    // An empty id on either side matches any other, while two different ids keep otherwise equal
    // entries apart.
    return a.PhotoID.isEmpty() || b.PhotoID.isEmpty() || a.PhotoID == b.PhotoID;
}

QCoro::Task<void> SearchHistory::Load()
{
    auto reading = HistoryStore::Instance().GetValue(RecentSearchItem::StorageKey);
    const RecentSearchItem::StoredList stored = co_await reading;
    items = stored.value_or(QList<RecentSearchItem>{});
}

QCoro::Task<void> SearchHistory::Record(RecentSearchItem item)
{
    for (qsizetype i = 0; i < items.size(); ++i)
        if (IsEqualTo(item, items.at(i))) {
            // Only the first match goes. An item without an id can match several entries with
            // different ids, and the later ones stay.
            items.removeAt(i);
            break;
        }
    items.prepend(std::move(item));
    auto storing = Store();
    co_await storing;
}

QCoro::Task<void> SearchHistory::Clear()
{
    items.clear();
    auto storing = Store();
    co_await storing;
}

QCoro::Task<void> SearchHistory::Store()
{
    auto writing = HistoryStore::Instance().SetValue(RecentSearchItem::StorageKey, RecentSearchItem::StoredList(items));
    co_await writing;
}

} // namespace Quorbel
