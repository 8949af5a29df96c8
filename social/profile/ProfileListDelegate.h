#pragma once

#include "social/browser/ThumbnailCache.h"
#include "social/profile/ProfileItemSizes.h"

#include <QPixmap>
#include <QStyledItemDelegate>
#include <QUrl>

#include <functional>
#include <memory>

class QAbstractItemView;
class QAbstractButton;
class QLabel;

namespace Quorbel {

// Draws the profile's list: a post as a square picture of the page's item
// width, a collection as a row across the list with its title and count
// ("Trips(7)") over a strip of its first photos, both from the row's start
// in the list's direction. Pictures come through the image loader; the view
// repaints as each arrives.
class ProfileListDelegate final : public QStyledItemDelegate {
public:
    static constexpr int ItemRole = Qt::UserRole + 1;
    static constexpr int CollectionHeight = 150;

    ProfileListDelegate(QAbstractItemView* view, std::function<ProfileItemSizes()> sizes);
    ~ProfileListDelegate() override;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Draws the picture at address cropped to fill cell, once loaded (the
    // view repaints when it arrives); until then nothing.
    void DrawPicture(QPainter* painter, const QRect& cell, const QString& address) const;

    // Puts the picture at address on the button as its icon once loaded,
    // scaled to fill the button's icon size.
    static void LoadAvatar(QAbstractButton* button, const QUrl& address);
    // The same as a label's picture, scaled to fill size.
    static void LoadAvatar(QLabel* label, const QUrl& address, const QSize& size);

private:
    QPixmap Picture(const QString& address) const;

    QAbstractItemView* const view;
    const std::function<ProfileItemSizes()> sizes;
    mutable ThumbnailCache pictures;
};

} // namespace Quorbel
