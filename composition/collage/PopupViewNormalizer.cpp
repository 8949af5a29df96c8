/*
 * Counts the popup elements now shown and, from that count, sets the scroll bar policy and the
 * pivot lock in StaticValues. Show and hide events feed the count, and m_loaded lets each element
 * add one at most, even if show events repeat.
 */
#include "composition/collage/PopupViewNormalizer.h"
#include "composition/collage/StaticValues.h"

#include <utility>

namespace Quorbel::Editor::Collage {

PopupViewNormalizer::PopupViewNormalizer(QWidget* parent) : QWidget(parent)
{
    setFixedSize(0, 0);
}

PopupViewNormalizer::~PopupViewNormalizer()
{
    // The base destructor's hide no longer reaches this class's hideEvent, so an element destroyed
    // while shown is taken off here.
    if (m_loaded)
        PopupViewNormalizer_Unloaded();
}

void PopupViewNormalizer::SetCount(unsigned value)
{
    s_count = value;
    StaticValues& values = StaticValues::Current();
    values.SetScrollBarVisibility(value == 0 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    values.SetPivotIsLocked(value != 0);
}

void PopupViewNormalizer::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!std::exchange(m_loaded, true))
        PopupViewNormalizer_Loaded();
}

void PopupViewNormalizer::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (std::exchange(m_loaded, false))
        PopupViewNormalizer_Unloaded();
}

void PopupViewNormalizer::PopupViewNormalizer_Loaded()
{
    SetCount(s_count + 1);
}

void PopupViewNormalizer::PopupViewNormalizer_Unloaded()
{
    // An unload with none loaded must not wrap round to "open".
    SetCount(s_count == 0 ? 0 : s_count - 1);
}

} // namespace Quorbel::Editor::Collage
