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

// Whether a screen reader that reads the tree from node down meets a button
// of that name.
inline bool ReachesButton(QAccessibleInterface* node, const QString& name)
{
    if (!node)
        return false;
    if (node->role() == QAccessible::Button && node->text(QAccessible::Name) == name)
        return true;
    for (int i = 0; i < node->childCount(); ++i)
        if (ReachesButton(node->child(i), name))
            return true;
    return false;
}

} // namespace Quorbel::Testing
