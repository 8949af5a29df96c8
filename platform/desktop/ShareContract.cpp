#include "platform/desktop/ShareContract.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusUnixFileDescriptor>
#include <QDesktopServices>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QUrl>

namespace Quorbel::Platform {

namespace {

// Asks the desktop portal to offer the programs that open the file, the
// user choosing one; where there is no portal (or it refuses), the file
// opens in the desktop's program for its type. Answers false when the
// portal could not even be asked.
bool AskThroughPortal(const QString& file)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QFile opened(file);
    if (!opened.open(QIODevice::ReadOnly))
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.OpenURI"), QStringLiteral("OpenFile"));
    // The descriptor is duplicated into the message, so the file may close.
    call << QString() << QVariant::fromValue(QDBusUnixFileDescriptor(opened.handle()))
         << QVariantMap{{QStringLiteral("ask"), true}};
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), QCoreApplication::instance());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [watcher, file] {
        if (watcher->isError())
            QDesktopServices::openUrl(QUrl::fromLocalFile(file));
        watcher->deleteLater();
    });
    return true;
}

} // namespace

ShareContract& ShareContract::ForCurrentView()
{
    static ShareContract contract;
    return contract;
}

bool ShareContract::ShowShareUI()
{
    DataPackage package;
    emit DataRequested(package);
    if (package.Files.isEmpty())
        return false;
    if (m_handOff) {
        m_handOff(package);
    } else {
        CopyToClipboard(package);
        OpenWithDesktop(package);
    }
    return true;
}

void ShareContract::CopyToClipboard(const DataPackage& package)
{
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString& file : package.Files)
        urls.push_back(QUrl::fromLocalFile(file));
    data->setUrls(urls);
    if (!package.Files.isEmpty()) {
        const QImage image(package.Files.front());
        if (!image.isNull())
            data->setImageData(image);
    }
    QGuiApplication::clipboard()->setMimeData(data.release()); // the clipboard owns it
}

void ShareContract::OpenWithDesktop(const DataPackage& package)
{
    for (const QString& file : package.Files) {
        if (!AskThroughPortal(file))
            QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    }
}

void ShareContract::SetHandOff(std::function<void(const DataPackage&)> handOff)
{
    m_handOff = std::move(handOff);
}

} // namespace Quorbel::Platform
