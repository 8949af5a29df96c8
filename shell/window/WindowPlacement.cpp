#include "shell/window/WindowPlacement.h"

#include "foundation/settings/LocalStorageManager.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QWidget>

#include <algorithm>

namespace Quorbel {

QString WindowPlacement::Write(const Record& record)
{
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(record.position.x())
        .arg(record.position.y())
        .arg(record.size.width())
        .arg(record.size.height())
        .arg(record.maximized ? 1 : 0);
}

std::optional<WindowPlacement::Record> WindowPlacement::Read(const QString& text)
{
    const QStringList fields = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (fields.size() != 5)
        return std::nullopt;
    int values[5] = {};
    for (int i = 0; i < 5; ++i) {
        bool ok = false;
        values[i] = fields[i].toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    if (values[2] <= 0 || values[3] <= 0 || (values[4] != 0 && values[4] != 1))
        return std::nullopt;
    return Record{QPoint(values[0], values[1]), QSize(values[2], values[3]), values[4] == 1};
}

QRect WindowPlacement::OnAScreen(const QRect& window)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    const auto holding = std::find_if(screens.cbegin(), screens.cend(), [&window](const QScreen* screen) {
        return screen->availableGeometry().contains(window.center());
    });
    const QScreen* screen = holding != screens.cend() ? *holding : QGuiApplication::primaryScreen();
    if (!screen)
        return window;
    const QRect free = screen->availableGeometry();
    QRect placed(window.topLeft(), window.size().boundedTo(free.size()));
    placed.moveLeft(std::clamp(placed.left(), free.left(), free.right() + 1 - placed.width()));
    placed.moveTop(std::clamp(placed.top(), free.top(), free.bottom() + 1 - placed.height()));
    return placed;
}

void WindowPlacement::Restore(QWidget& window)
{
    QString text;
    // A record of another type or a damaged one is no placement: the defaults hold.
    try {
        LocalStorageManager::TryGetValue(SettingKey, text);
    } catch (const std::exception&) {
        text.clear();
    }
    if (const std::optional<Record> record = Read(text)) {
        const QRect placed = OnAScreen(QRect(record->position, record->size));
        window.resize(placed.size().expandedTo(window.minimumSize()));
        // A window's move places its frame.
        window.move(placed.topLeft());
        if (record->maximized)
            window.setWindowState(window.windowState() | Qt::WindowMaximized);
        return;
    }
    // The record earlier versions kept, Qt's own geometry: still honoured, so
    // that the first run after an update opens where the window stood.
    if (!text.isEmpty() && window.restoreGeometry(QByteArray::fromBase64(text.toLatin1())))
        return;
    QSize size = PreferredSize;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize());
    window.resize(size.expandedTo(window.minimumSize()));
}

void WindowPlacement::Save(const QWidget& window)
{
    if (window.isFullScreen())
        return;
    // A maximized window keeps where it stood before, so that it goes back
    // there when it is made normal again.
    // (Qt knows none where the window was maximized before it was shown.)
    const QRect normal = window.isMaximized() && !window.normalGeometry().isEmpty() ? window.normalGeometry()
                                                                                    : window.geometry();
    const QPoint frameOffset = window.geometry().topLeft() - window.frameGeometry().topLeft();
    const Record record{normal.topLeft() - frameOffset, normal.size(), window.isMaximized()};
    try {
        LocalStorageManager::SetValue(SettingKey, Write(record));
    } catch (const std::exception&) {
        // The placement is a convenience: a settings store that cannot be
        // written loses only it.
    }
}

} // namespace Quorbel
