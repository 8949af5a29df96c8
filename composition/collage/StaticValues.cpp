/*
 * Holds the popup flags in one instance, built on first use; a setter stores the new value before
 * announcing it, so a slot that reads it back sees the change.
 */
#include "composition/collage/StaticValues.h"

namespace Quorbel::Editor::Collage {

StaticValues& StaticValues::Current()
{
    static StaticValues values;
    return values;
}

void StaticValues::SetScrollBarVisibility(Qt::ScrollBarPolicy value)
{
    if (value == m_scrollBarVisibility)
        return;
    m_scrollBarVisibility = value;
    emit PropertyChanged(QStringLiteral("ScrollBarVisibility"));
}

void StaticValues::SetPivotIsLocked(bool value)
{
    if (value == m_pivotIsLocked)
        return;
    m_pivotIsLocked = value;
    emit PropertyChanged(QStringLiteral("PivotIsLocked"));
}

} // namespace Quorbel::Editor::Collage
