/*
 * Puts a picture file on the desktop as wallpaper or lock screen and tells the user how it went.
 * SetAsync copies the source to a uniquely named file off the calling thread, then passes that
 * copy to the platform. The text helpers pick the wording for the kind of picture. An unsupported
 * kind ends before any file is touched.
 */
#include "export/DesktopPictureSetter.h"

#include "controls/popups/ConfirmActionPopup.h"
#include "core/files/RunOnPool.h"
#include "core/files/WFile.h"
#include "shell/popups/ShowMessage.h"
#include "texts/AppResources.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <stdexcept>

namespace Quorbel {

QString DesktopPictureSetter::TryAgainText() { return AppResources::gen_please_try_again(); }

QString DesktopPictureSetter::UnsupportedText(Platform::DesktopPicture picture)
{
    return picture == Platform::DesktopPicture::Wallpaper ? AppResources::wallpaper_unsupported()
                                                          : AppResources::lockscreen_unsupported();
}

QString DesktopPictureSetter::FailureText(Platform::DesktopPicture picture)
{
    return picture == Platform::DesktopPicture::Wallpaper ? AppResources::upload_msg_set_image_as_wallpaper()
                                                          : AppResources::upload_msg_set_image_as_lock_screen();
}

QCoro::Task<void> DesktopPictureSetter::SetAsync(QPointer<QObject> owner, QPointer<QAbstractButton> button,
                                                 Platform::DesktopPicture picture, std::optional<QString> sourcePath)
{
    if (button)
        button->setEnabled(false);
    bool failed = false;
    try {
        Platform::DesktopBackground& desktop = Platform::DesktopBackground::Current();
        if (!desktop.IsSupported(picture)) {
            ShowMessage::ShowErrorMessage(UnsupportedText(picture));
        } else {
            // A missing path takes the same route as a failed copy: the handler below catches it
            // and the failure message follows.
            if (!sourcePath || sourcePath->isEmpty())
                throw std::runtime_error("there is no picture yet");
            const IO::WFile copy(QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".jpg"));
            const QString copyPath = copy.FileFullPath();
            QDir().mkpath(QFileInfo(copyPath).absolutePath());
            // The lambda runs on a pool thread, so it owns copies of both paths.
            auto copying = IO::Detail::RunOnPoolAsync([source = *sourcePath, copyPath] {
                QFile file(source);
                if (!file.copy(copyPath))
                    throw std::runtime_error(file.errorString().toStdString());
            });
            co_await copying;
            // The owner can be destroyed during an await, so it is checked again after the copying
            // and after the setting.
            if (!owner)
                co_return;
            auto setting = desktop.TrySetAsync(picture, copyPath);
            const bool set = co_await setting;
            if (!owner)
                co_return;
            // A refusal returned as false shows the try-again title in this popup, while an
            // exception leads to FailureText instead.
            const QString title = !set ? TryAgainText()
                                  : picture == Platform::DesktopPicture::Wallpaper
                                      ? AppResources::msg_success_wallpaper_set()
                                      : AppResources::lock_screen_changed();
            // Awaiting the popup keeps the button disabled until the user has answered.
            auto result = ConfirmActionPopup::Show(title, AppResources::gen_ok(), QString());
            co_await result;
        }
    } catch (const std::exception&) {
        failed = true;
    }
    if (failed && owner)
        ShowMessage::ShowErrorMessage(FailureText(picture));
    if (button)
        button->setEnabled(true);
}

} // namespace Quorbel
