/*
 * Sets the wallpaper or the lock screen picture by running the desktop's own command line tools.
 * The desktop is worked out once, at construction, from the XDG_CURRENT_DESKTOP text; the tool for
 * a picture is searched for anew at each question or attempt. Setting a picture then goes to the
 * GNOME or KDE coroutine, which runs the tool and turns its outcome into true, false or an
 * exception.
 */
#include "platform/desktop/DesktopBackground.h"

#include <QFileInfo>
#include <QUrl>

#include <stdexcept>

namespace Quorbel::Platform {

namespace {

// Null until Current first needs an instance, and null again after SetCurrent is given null.
std::shared_ptr<DesktopBackground>& Installed()
{
    static std::shared_ptr<DesktopBackground> installed;
    return installed;
}

QString KdeConfigWriter(const IProcessRunner& runner)
{
    // The order is the preference: with both installed, kwriteconfig6 is taken.
    for (const char* name : {"kwriteconfig6", "kwriteconfig5"}) {
        const QString path = runner.FindProgram(QString::fromLatin1(name));
        if (!path.isEmpty())
            return path;
    }
    return {};
}

// The screen locker's picture, in its configuration file.
QStringList LockerArguments(const QString& uri)
{
    // Each group option goes one level deeper than the one before, so the order matters: the Image
    // key lands in General, inside org.kde.image, inside Wallpaper, inside Greeter.
    return {QStringLiteral("--file"),  QStringLiteral("kscreenlockerrc"), QStringLiteral("--group"),
            QStringLiteral("Greeter"), QStringLiteral("--group"),         QStringLiteral("Wallpaper"),
            QStringLiteral("--group"), QStringLiteral("org.kde.image"),   QStringLiteral("--group"),
            QStringLiteral("General"), QStringLiteral("--key"),           QStringLiteral("Image"),
            uri};
}

} // namespace

DesktopBackground::DesktopBackground(std::shared_ptr<IProcessRunner> runner, QString desktop)
    : m_runner(std::move(runner)), m_desktop(Detect(desktop))
{
}

DesktopBackground& DesktopBackground::Current()
{
    // A reference to the shared slot, so that the assignment below installs the instance for later
    // calls. What Current returns stays valid until SetCurrent replaces it, unless somebody else
    // shares the ownership.
    std::shared_ptr<DesktopBackground>& installed = Installed();
    if (!installed)
        installed = std::make_shared<DesktopBackground>(std::make_shared<ProcessRunner>(),
                                                        qEnvironmentVariable("XDG_CURRENT_DESKTOP"));
    return *installed;
}

void DesktopBackground::SetCurrent(std::shared_ptr<DesktopBackground> background)
{
    Installed() = std::move(background);
}

DesktopBackground::Desktop DesktopBackground::Detect(const QString& desktop)
{
    // The names are tried in order and the first known one decides: ubuntu:GNOME passes over
    // ubuntu and gives Gnome. An empty text has no names and ends as Other.
    const QStringList names = desktop.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString& name : names) {
        if (name.compare(QLatin1String("KDE"), Qt::CaseInsensitive) == 0)
            return Desktop::Kde;
        if (name.compare(QLatin1String("GNOME"), Qt::CaseInsensitive) == 0
            || name.compare(QLatin1String("Unity"), Qt::CaseInsensitive) == 0)
            return Desktop::Gnome;
    }
    return Desktop::Other;
}

QString DesktopBackground::Tool(DesktopPicture picture) const
{
    switch (m_desktop) {
    case Desktop::Gnome:
        return m_runner->FindProgram(QStringLiteral("gsettings"));
    case Desktop::Kde:
        // Plasma uses a different program for each picture, so one can be supported while the
        // other is not.
        return picture == DesktopPicture::Wallpaper
                   ? m_runner->FindProgram(QStringLiteral("plasma-apply-wallpaperimage"))
                   : KdeConfigWriter(*m_runner);
    case Desktop::Other:
        break;
    }
    return {};
}

bool DesktopBackground::IsSupported(DesktopPicture picture) const
{
    return !Tool(picture).isEmpty();
}

QString DesktopBackground::UnsupportedMessage(DesktopPicture picture)
{
    return picture == DesktopPicture::Wallpaper
               ? QStringLiteral("Quorbel cannot set the wallpaper on this desktop. It can on GNOME and KDE Plasma.")
               : QStringLiteral(
                     "Quorbel cannot set the lock screen picture on this desktop. It can on GNOME and KDE Plasma.");
}

QCoro::Task<bool> DesktopBackground::TrySetAsync(DesktopPicture picture, QString imagePath)
{
    const QString tool = Tool(picture);
    // Thrown inside the coroutine, so the caller meets it on awaiting the task, not at the call
    // itself.
    if (tool.isEmpty())
        throw std::runtime_error(UnsupportedMessage(picture).toStdString());
    const QString absolute = QFileInfo(imagePath).absoluteFilePath();
    const QString uri = QUrl::fromLocalFile(absolute).toString(QUrl::FullyEncoded);
    if (m_desktop == Desktop::Gnome)
        co_return co_await SetOnGnome(tool, picture, uri);
    // Both forms go along, because the wallpaper tool is given the plain path and the screen
    // locker the URI.
    co_return co_await SetOnKde(tool, picture, absolute, uri);
}

// The texts are taken by value so that they live in the coroutine while it waits for the process;
// a reference could outlast the caller's text. The runner is reached through this object, which
// must exist until the task ends.
QCoro::Task<bool> DesktopBackground::SetOnGnome(QString tool, DesktopPicture picture, QString uri)
{
    const QString schema = picture == DesktopPicture::Wallpaper ? QStringLiteral("org.gnome.desktop.background")
                                                                : QStringLiteral("org.gnome.desktop.screensaver");
    const QStringList setPicture{QStringLiteral("set"), schema, QStringLiteral("picture-uri"), uri};
    auto setting = m_runner->Run(tool, setPicture);
    const ProcessResult set = co_await setting;
    // A tool that does not start is an exception; one that runs and fails is a plain false, and
    // the dark key is then not tried.
    if (!set.Started)
        throw std::runtime_error("gsettings could not be started");
    if (!set.Succeeded())
        co_return false;
    if (picture == DesktopPicture::Wallpaper) {
        // The dark style has its own key since GNOME 42; older desktops have
        // none, and its failure there changes nothing.
        const QStringList setDark{QStringLiteral("set"), schema, QStringLiteral("picture-uri-dark"), uri};
        auto settingDark = m_runner->Run(tool, setDark);
        co_await settingDark;
    }
    co_return true;
}

QCoro::Task<bool> DesktopBackground::SetOnKde(QString tool, DesktopPicture picture, QString imagePath, QString uri)
{
    const QStringList arguments = picture == DesktopPicture::Wallpaper ? QStringList{imagePath} : LockerArguments(uri);
    auto running = m_runner->Run(tool, arguments);
    const ProcessResult result = co_await running;
    // The message names the program without its folder: /usr/bin/kwriteconfig6 gives
    // "kwriteconfig6 could not be started".
    if (!result.Started)
        throw std::runtime_error(QFileInfo(tool).fileName().toStdString() + " could not be started");
    co_return result.Succeeded();
}

} // namespace Quorbel::Platform
