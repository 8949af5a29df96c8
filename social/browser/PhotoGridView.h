#pragma once

#include <QListView>
#include <QPixmap>

#include "social/browser/ThumbnailCache.h"

#include <memory>

namespace Quorbel {

class Photo;

// A row of square photo thumbnails over a list model of photos (the item
// role gives each photo); pictures come through the image loader and the
// view repaints as each arrives. Raises PhotoClicked with the photo clicked.
class PhotoGridView : public QListView {
    Q_OBJECT

public:
    static constexpr int ThumbSize = 120;

    explicit PhotoGridView(QWidget* parent = nullptr);
    ~PhotoGridView() override;

    // The photo of a row; null for a row without one.
    std::shared_ptr<Photo> PhotoAt(const QModelIndex& index) const;
    // The thumbnail shown for an address, once loaded.
    QPixmap Thumbnail(const QString& address);

signals:
    void PhotoClicked(const std::shared_ptr<Quorbel::Photo>& photo);

private:
    class Delegate;
    ThumbnailCache thumbnails;
};

} // namespace Quorbel
