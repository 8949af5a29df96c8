#pragma once

#include "api/records/community/RecentSearchItem.h"

#include <QList>

#include <QCoro/QCoroTask>

namespace Quorbel {

// The searches made on this device, newest first, kept in the object store
// under "recentSearch"; nothing of it goes to the service. An entry searched
// again moves to the front instead of being added twice; the list has no
// size limit and is emptied only by Clear.
class SearchHistory {
public:
    static inline const QString TextIcon = QStringLiteral("ms-appx:///Assets/recentSearch.png");
    static inline const QString HashtagIcon = QStringLiteral("ms-appx:///Assets/recentHashtag.png");

    // The same search: same kind, same text, same picture, and the same
    // photo wherever both name one. The tool is not compared.
    static bool IsEqualTo(const RecentSearchItem& a, const RecentSearchItem& b);

    QCoro::Task<void> Load();
    const QList<RecentSearchItem>& Items() const { return items; }

    // The list changes at once; the store follows.
    QCoro::Task<void> Record(RecentSearchItem item);
    QCoro::Task<void> Clear();

private:
    QCoro::Task<void> Store();

    QList<RecentSearchItem> items;
};

} // namespace Quorbel
