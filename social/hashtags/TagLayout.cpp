/*
 * Turns a grid's width into the tag list's sizes, each step building on the one before.
 */
#include "social/hashtags/TagLayout.h"

namespace Quorbel {

TagLayout TagLayout::ForWidth(double w)
{
    TagLayout layout;
    layout.ItemWidth = w <= WideFrom ? w - 8 : MaxItemWidth;
    layout.PageWidth = w - 2;
    layout.Columns = layout.ItemWidth > 0 ? static_cast<int>(layout.ItemWidth / ColumnWidth) : 0;
    if (layout.Columns <= 0) {
        // No square fits: nothing to divide by.
        layout.Columns = 0;
        return layout;
    }
    // A width of 400 gives rows of 392 with 4 columns, squares of 95 and a height of 141.
    layout.PhotoItemSize = (layout.ItemWidth - 3.0 * layout.Columns) / layout.Columns;
    layout.PhotoGridViewHeight = layout.PhotoItemSize + 4;
    layout.ItemHeight = layout.PhotoGridViewHeight + TitleHeight;
    return layout;
}

} // namespace Quorbel
