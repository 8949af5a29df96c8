/*
 * Keeps a tab button's checked look in step with its selection flag, and builds its page on
 * demand.
 */
#include "shell/widgets/TabControlItem.h"

#include <exception>

namespace Quorbel {

TabControlItem::TabControlItem(const QString& header, QWidget* parent) : QToolButton(parent)
{
    setText(header);
    setCheckable(true);
    setAutoRaise(true);
    connect(this, &QToolButton::clicked, this, [this] {
        SetIsSelected(true);
        setChecked(m_isSelected);
    });
}

void TabControlItem::SetIsSelected(bool selected)
{
    // Runs before the early return, because a click on the selected tab has already unchecked the
    // button.
    setChecked(selected);
    if (selected == m_isSelected)
        return;
    m_isSelected = selected;
    emit SelectionChanged(this, {selected});
}

QWidget* TabControlItem::Item()
{
    if (!m_itemTemplate)
        return nullptr;
    // m_item is a QPointer, so a page destroyed elsewhere is built anew.
    if (!m_item) {
        try {
            m_item = m_itemTemplate();
        } catch (const std::exception&) {
            return nullptr;
        }
    }
    return m_item;
}

} // namespace Quorbel
