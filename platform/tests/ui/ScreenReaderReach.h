#pragma once

#include <QAccessible>
#include <QWidget>

namespace Quorbel::Testing {

// Whether a screen reader is offered the widget: it and everything it lies
// in, up to its window, say they are showing, as a reader that reads the tree
// from the window down meets them.
inline bool OfferedToScreenReader(QWidget& widget)
{
    for (QAccessibleInterface* node = QAccessible::queryAccessibleInterface(&widget);
         node && node->role() != QAccessible::Application; node = node->parent()) {
        if (node->state().invisible)
            return false;
    }
    return true;
}

} // namespace Quorbel::Testing
