#include "controls/lists/RefreshableGridView.h"

namespace Quorbel {

RefreshableGridView::RefreshableGridView(QWidget* parent) : RefreshableView(parent)
{
    setObjectName(QStringLiteral("RefreshableGridView"));
    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    // The icon mode sets its own scrolling; the pull follows the finger by
    // the pixel.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
}

} // namespace Quorbel
