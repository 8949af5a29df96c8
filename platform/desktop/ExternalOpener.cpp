#include "platform/desktop/ExternalOpener.h"

#include "platform/desktop/FileModes.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

namespace Quorbel::Platform {

bool ExternalOpener::Open(const QUrl& url)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return QDesktopServices::openUrl(url);
    // A detached start does not run a child modifier: the shell sets the
    // umask and becomes the opener. The address is an argument, never shell
    // text.
    const QString script = QStringLiteral("umask %1 && exec \"$0\" \"$1\"").arg(FileModes::UserUmask(), 4, 8, QLatin1Char('0'));
    return QProcess::startDetached(QStringLiteral("/bin/sh"),
                                   {QStringLiteral("-c"), script, opener, url.toString(QUrl::FullyEncoded)});
}

} // namespace Quorbel::Platform
