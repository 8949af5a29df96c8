#pragma once

#include <QKeySequence>
#include <QList>

class QAbstractButton;

namespace Quorbel {

// The desktop's keys for a button's action: each key clicks the button, so
// it runs exactly what the button runs. The keys act anywhere in the
// window, but only while the button is shown and enabled: Qt offers a
// shortcut only while the widget it belongs to is shown, so the keys of a
// page under another page, or of a closed popup, rest.
class ButtonShortcut {
public:
    static void Bind(QAbstractButton& button, const QList<QKeySequence>& keys);
};

} // namespace Quorbel
