#pragma once

#include "controls/lists/LoadingRow.h"
#include "controls/lists/RefreshableView.h"

#include <QString>

namespace Quorbel::Testing {

// The list's loading row when it shows where a user sees it: right under
// the list's viewport, as wide as the viewport, inside the list's frame;
// null when it is hidden. Where it shows elsewhere, why says so.
inline const LoadingRow* ShownLoadingRow(const RefreshableView& view, QString* why = nullptr)
{
    const auto* row = view.findChild<const LoadingRow*>(QString(), Qt::FindDirectChildrenOnly);
    if (!row || !row->isVisibleTo(&view))
        return nullptr;
    const QRect viewport = view.viewport()->geometry();
    const QRect placed = row->geometry();
    QString fault;
    if (placed.top() != viewport.bottom() + 1 || placed.left() != viewport.left() || placed.width() != viewport.width())
        fault = QStringLiteral("the row is not right under the viewport");
    else if (!view.contentsRect().contains(placed))
        fault = QStringLiteral("the row lies outside the list's frame");
    else if (placed.height() < row->fontMetrics().height())
        fault = QStringLiteral("the row is too low for its text");
    if (why)
        *why = fault;
    return fault.isEmpty() ? row : nullptr;
}

} // namespace Quorbel::Testing
