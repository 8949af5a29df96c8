#pragma once

#include "platform/desktop/DesktopBackground.h"

#include <QPointer>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

class QAbstractButton;

namespace Quorbel {

// Makes a picture the desktop's wallpaper or lock-screen picture for the
// popups that offer it (the export popup, the share popup of a community
// photo). The desktop reads the picture again at every start, so it gets a
// copy of its own under a new GUID ".jpg" name in the program's folder; the
// copy keeps the picture's bytes whatever their format. The pressed button is
// disabled while it runs and enabled again whatever the outcome; a desktop
// that cannot do it is told so in plain words.
class DesktopPictureSetter {
public:
    DesktopPictureSetter() = delete;

    static QString TryAgainText();
    // That this desktop cannot take the picture, and where it could.
    static QString UnsupportedText(Platform::DesktopPicture picture);

    // sourcePath empty: there is no picture (yet), which fails after the
    // support check. owner is the popup: once it has gone nothing more is
    // shown.
    static QCoro::Task<void> SetAsync(QPointer<QObject> owner, QPointer<QAbstractButton> button,
                                      Platform::DesktopPicture picture, std::optional<QString> sourcePath);

    // "Failed to set image as a wallpaper" or "... as a lock screen wallpaper".
    static QString FailureText(Platform::DesktopPicture picture);
};

} // namespace Quorbel
