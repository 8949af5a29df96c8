/*
 * Shows or hides the line edit's placeholder according to a named state, which is worked out from
 * the text and the focus and then kept in m_state.
 */
#include "shell/widgets/WatermarkTextBox.h"

namespace Quorbel {

WatermarkTextBox::WatermarkTextBox(QWidget* parent) : QLineEdit(parent)
{
    GoToWatermarkVisualState(false);
}

void WatermarkTextBox::SetWatermark(const QString& watermark)
{
    m_watermark = watermark;
    // Applies the current state again, so a new watermark shows at once if visible and otherwise
    // waits.
    GoToVisualState(m_state);
}

void WatermarkTextBox::GoToWatermarkVisualState(bool hasFocus)
{
    // Either text or focus is enough to collapse it.
    GoToVisualState(QString::fromLatin1(!text().isEmpty() || hasFocus ? WatermarkCollapsed : WatermarkVisible));
}

void WatermarkTextBox::GoToVisualState(const QString& stateName)
{
    m_state = stateName;
    // The line edit draws the watermark; it is given one only while visible.
    setPlaceholderText(m_state == QLatin1String(WatermarkVisible) ? m_watermark : QString());
}

void WatermarkTextBox::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    GoToWatermarkVisualState(true);
}

void WatermarkTextBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    GoToWatermarkVisualState(false);
}

} // namespace Quorbel
