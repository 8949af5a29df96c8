#pragma once

#include <QHash>
#include <QPixmap>
#include <QSet>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

namespace Quorbel {

// The small pictures of a list view (photo cells, avatars, picture comments),
// each fetched once through the image loader and scaled to cover the size it
// was asked at; Arrived runs as each comes in, so the view repaints. A failed
// picture stays missing and is not asked for again.
class ThumbnailCache {
public:
    explicit ThumbnailCache(std::function<void()> arrived) : arrived(std::move(arrived)) {}

    // The picture once loaded; a null pixmap while it loads (or never will).
    QPixmap Get(const QString& address, QSize size);

private:
    std::function<void()> arrived;
    QSet<QString> requested;
    std::shared_ptr<QHash<QString, QPixmap>> alive = std::make_shared<QHash<QString, QPixmap>>();
};

} // namespace Quorbel
