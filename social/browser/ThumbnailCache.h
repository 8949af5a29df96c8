#pragma once

#include <QCache>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace Quorbel {

// The small pictures of a list view (photo cells, avatars, picture comments),
// each fetched through the image loader and scaled to cover the size it was
// asked at; Arrived runs as each comes in, so the view repaints.
//
// The pictures held are bounded by their pixels (BudgetKiB): past it the
// least recently shown go, and load again (from the loader's disk cache) when
// a row shows them once more. With a view given, every picture goes when the
// view is hidden (its page left, its tab or popup closed), so a long list
// seen once holds nothing after. A failed picture stays missing and is not
// asked for again while the view shows.
class ThumbnailCache {
public:
    static constexpr int DefaultBudgetKiB = 16 * 1024;

    explicit ThumbnailCache(std::function<void()> arrived, QWidget* view = nullptr,
                            int budgetKiB = DefaultBudgetKiB);
    ~ThumbnailCache();
    ThumbnailCache(const ThumbnailCache&) = delete;
    ThumbnailCache& operator=(const ThumbnailCache&) = delete;

    // The picture once loaded; a null pixmap while it loads (or never will).
    QPixmap Get(const QString& address, QSize size);
    // Drops every picture; pictures on their way are not kept.
    void Clear();

    // The pixels held, in KiB, and how many pictures.
    int HeldKiB() const;
    int HeldCount() const;

    // What a picture of that size costs the budget.
    static int Cost(const QPixmap& picture);

    struct Table {
        explicit Table(int budgetKiB) { pictures.setMaxCost(budgetKiB); }
        QCache<QString, QPixmap> pictures;
        QSet<QString> loading;
        QSet<QString> failed;
    };

private:
    class HideWatch;

    std::function<void()> arrived;
    const int budgetKiB;
    std::shared_ptr<Table> table;
    QPointer<HideWatch> watch;
};

} // namespace Quorbel
