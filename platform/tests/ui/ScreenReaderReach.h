#pragma once

#include <QAccessible>
#include <QWidget>

namespace Quorbel::Testing {

// Whether a screen reader is offered the widget: it and everything it lies
// in, up to its window, say they are showing (neither invisible nor off the
// screen: a page dimmed under a popup is in sight but not showing), as a
// reader that reads the tree from the window down meets them.
inline bool OfferedToScreenReader(QWidget& widget)
{
    for (QAccessibleInterface* node = QAccessible::queryAccessibleInterface(&widget);
         node && node->role() != QAccessible::Application; node = node->parent()) {
        if (node->state().invisible || node->state().offscreen)
            return false;
    }
    return true;
}

} // namespace Quorbel::Testing
