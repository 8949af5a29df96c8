#pragma once

#include <QSize>
#include <QString>

class QWidget;

namespace Quorbel {

// Where the main window stands between runs: its size, position and
// maximized state, kept in the local settings as Qt's own geometry record.
// Without a record (the first run) the window takes its preferred size,
// shrunk to the screen's free area where that is smaller, and the window
// manager places it. A full-screen window keeps the record of before.
class WindowPlacement {
public:
    static inline const QString SettingKey = QStringLiteral("main_window_placement");
    static constexpr QSize PreferredSize{1280, 800};

    // Before the window is first shown.
    static void Restore(QWidget& window);
    static void Save(const QWidget& window);
};

} // namespace Quorbel
