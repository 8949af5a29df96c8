#include "controls/lists/SectionListView.h"

#include <QScrollBar>

namespace Quorbel {

SectionListView::SectionListView(QWidget* parent) : RefreshableListView(parent)
{
    // The rows are widgets; none is an item to choose.
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
}

void SectionListView::updateGeometries()
{
    RefreshableListView::updateGeometries();
    // The list's own step is a row's height: here a whole section, which one
    // turn of the wheel would pass at once.
    verticalScrollBar()->setSingleStep(WheelStep);
}

} // namespace Quorbel
