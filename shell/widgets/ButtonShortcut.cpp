/*
 * Ties key sequences to a button by giving it child shortcuts that click it; binding again adds
 * new keys and keeps the old ones.
 */
#include "shell/widgets/ButtonShortcut.h"

#include <QAbstractButton>
#include <QShortcut>

#include <algorithm>

namespace Quorbel {

void ButtonShortcut::Bind(QAbstractButton& button, const QList<QKeySequence>& keys)
{
    for (const QKeySequence& key : keys) {
        // Bound twice, a key would match twice, and Qt runs neither.
        const QList<QShortcut*> bound = button.findChildren<QShortcut*>(Qt::FindDirectChildrenOnly);
        if (std::any_of(bound.begin(), bound.end(), [&key](const QShortcut* s) { return s->key() == key; }))
            continue;
        // The button as parent owns the shortcut, and lets the search above find it on a later
        // call.
        auto* shortcut = new QShortcut(key, &button);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, &button, &QAbstractButton::click);
    }
}

} // namespace Quorbel
