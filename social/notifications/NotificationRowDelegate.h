#pragma once

#include <QStyledItemDelegate>

#include <memory>

namespace Quorbel {

class NotificationItemsCollection;

// Draws one row of the notifications pane: the acting user's picture on the
// left, the sentence with the user names in bold and the time, the comment,
// and the photo concerned on the right. The parts a click can hit are the
// row's Zones.
class NotificationRowDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    enum class Zone { Left, Middle, Right };
    static constexpr int RowHeight = 64;
    static constexpr int PictureSize = 44;

    using QStyledItemDelegate::QStyledItemDelegate;

    static std::shared_ptr<NotificationItemsCollection> RowOf(const QModelIndex& index);
    // The part of a row of that rectangle at the point; Right only where the
    // row shows a picture on the right.
    static Zone ZoneAt(const QRect& row, const QPoint& point, const NotificationItemsCollection& item);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    static QRect LeftRect(const QRect& row);
    static QRect RightRect(const QRect& row);
};

} // namespace Quorbel
