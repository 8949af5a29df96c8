#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

class QWidget;

namespace Quorbel {

// Where the main window stands between runs: the top left of its frame, its
// size and its maximized state, kept in the local settings as text
// ("x y width height maximized"). The position is put back as it was, also
// close to the screen's top: a window without a window manager's title bar
// stands there. Without a record (the first run) the window takes its
// preferred size, shrunk to the screen's free area where that is smaller,
// and the window manager places it. A record whose window lies on no screen
// any more is moved onto the primary one. A full-screen window keeps the
// record of before.
class WindowPlacement {
public:
    static inline const QString SettingKey = QStringLiteral("main_window_placement");
    static constexpr QSize PreferredSize{1280, 800};
    // The smallest window at which every page still shows all its controls:
    // below it the editor's tool column cuts its lower entries and covers
    // the top bar's Close.
    static constexpr QSize MinimumSize{960, 640};

    // Before the window is first shown.
    static void Restore(QWidget& window);
    static void Save(const QWidget& window);

    struct Record {
        QPoint position; // of the frame's top left
        QSize size;      // of the window inside its frame
        bool maximized = false;
    };
    static QString Write(const Record& record);
    // Nothing for text that is no record.
    static std::optional<Record> Read(const QString& text);
    // The window's rectangle moved and shrunk into the free area of the
    // screen it stands on, or of the primary screen where it stands on none.
    static QRect OnAScreen(const QRect& window);
};

} // namespace Quorbel
