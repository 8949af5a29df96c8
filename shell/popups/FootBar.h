#pragma once

#include <QList>

class QWidget;

namespace Quorbel {

// The bars of buttons that lie along the window's foot, as the home page's
// tabs and its Create button do, and the panels that open over them. What a
// popup lays at the foot of the window (a lasting message) keeps above them,
// so that it never covers their buttons.
class FootBar {
public:
    // Marks the widget as such a bar; it counts while it shows at the foot.
    static void Mark(QWidget& bar);
    // The marked bars of area's window, showing or not.
    static QList<QWidget*> Marked(const QWidget& area);
    // How far up from area's foot the marked bars that show along it reach,
    // a bar lying along the top of another counting too; 0 with none there.
    static int Height(const QWidget& area);
};

} // namespace Quorbel
