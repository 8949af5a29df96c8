#pragma once

#include "platform/desktop/ProcessRunner.h"

#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <memory>

namespace Quorbel::Platform {

enum class DesktopPicture { Wallpaper, LockScreen };

// Sets the desktop's wallpaper or lock-screen picture on the desktops that
// let a program do so:
// - GNOME (and desktops built on its settings): gsettings, the keys
//   org.gnome.desktop.background picture-uri and picture-uri-dark for the
//   wallpaper (the dark key only where the desktop has it) and
//   org.gnome.desktop.screensaver picture-uri for the lock screen;
// - KDE Plasma: plasma-apply-wallpaperimage for the wallpaper and the
//   screen locker's configuration (kwriteconfig6 or kwriteconfig5) for the
//   lock screen.
// Anywhere else, or where the tool is missing, IsSupported is false and the
// caller tells the user so. The picture must be a file the program keeps:
// the desktop reads it again at every start.
class DesktopBackground {
public:
    enum class Desktop { Gnome, Kde, Other };

    // desktop is the XDG_CURRENT_DESKTOP text (a list separated by ":").
    DesktopBackground(std::shared_ptr<IProcessRunner> runner, QString desktop);

    // The program's instance: the real runner on the session's desktop.
    static DesktopBackground& Current();
    // Replaces the program's instance (tests); null goes back to the real one.
    static void SetCurrent(std::shared_ptr<DesktopBackground> background);

    static Desktop Detect(const QString& desktop);
    Desktop Detected() const { return m_desktop; }

    bool IsSupported(DesktopPicture picture) const;
    // Whether the desktop took the picture. Fails with std::runtime_error
    // where IsSupported is false or the tool could not be started.
    QCoro::Task<bool> TrySetAsync(DesktopPicture picture, QString imagePath);

    // The plain sentence for a desktop that cannot do it.
    static QString UnsupportedMessage(DesktopPicture picture);

private:
    // The program that does it here, empty when there is none.
    QString Tool(DesktopPicture picture) const;
    QCoro::Task<bool> SetOnGnome(QString tool, DesktopPicture picture, QString uri);
    QCoro::Task<bool> SetOnKde(QString tool, DesktopPicture picture, QString imagePath, QString uri);

    std::shared_ptr<IProcessRunner> m_runner;
    Desktop m_desktop;
};

} // namespace Quorbel::Platform
