#pragma once

#include "controls/lists/LoadingRow.h"
#include "controls/lists/RefreshableView.h"

#include <QString>

#include <cstdlib>

namespace Quorbel::Testing {

// The list's loading row when it shows where a user sees it: at the foot
// of the list's viewport, centred, whole inside it and high enough for its
// text; null when it is hidden. Where it shows elsewhere, why says so.
inline const LoadingRow* ShownLoadingRow(const RefreshableView& view, QString* why = nullptr)
{
    const auto* row = view.findChild<const LoadingRow*>(QString(), Qt::FindDirectChildrenOnly);
    if (!row || !row->isVisibleTo(&view))
        return nullptr;
    const QRect viewport = view.viewport()->geometry();
    const QRect placed = row->geometry();
    QString fault;
    if (!viewport.contains(placed))
        fault = QStringLiteral("the row is not inside the list's viewport");
    else if (viewport.bottom() - placed.bottom() > LoadingRow::BottomGap + 2)
        fault = QStringLiteral("the row is not at the foot of the list");
    else if (std::abs(placed.center().x() - viewport.center().x()) > 1)
        fault = QStringLiteral("the row is not centred");
    else if (placed.height() < row->fontMetrics().height() || placed.width() < row->fontMetrics().horizontalAdvance(row->Text()))
        fault = QStringLiteral("the row is too small for its text");
    if (why)
        *why = fault;
    return fault.isEmpty() ? row : nullptr;
}

} // namespace Quorbel::Testing
