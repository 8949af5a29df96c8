/*
 * Sets up the list and announces each change of its vertical scroll bar's value, with itself as
 * sender.
 */
#include "controls/lists/RefreshableListView.h"

#include <QScrollBar>

namespace Quorbel {

RefreshableListView::RefreshableListView(QWidget* parent) : RefreshableView(parent)
{
    setObjectName(QStringLiteral("RefreshableListView"));
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { emit ScrollView_Changed(this); });
}

} // namespace Quorbel
