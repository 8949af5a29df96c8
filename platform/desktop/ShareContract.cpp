#include "platform/desktop/ShareContract.h"
#include "platform/desktop/ExternalOpener.h"

#include <QClipboard>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusUnixFileDescriptor>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QUrl>

#include <QCoro/QCoroSignal>

namespace Quorbel::Platform {

namespace {

// Asks the desktop portal to offer the programs that open the file, the user
// choosing one. Answers whether the portal took the request (there is none
// without a session bus, or where no portal runs).
QCoro::Task<bool> AskThroughPortal(QString file)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        co_return false;
    QFile opened(file);
    if (!opened.open(QIODevice::ReadOnly))
        co_return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.OpenURI"), QStringLiteral("OpenFile"));
    // The descriptor is duplicated into the message, so the file may close.
    call << QString() << QVariant::fromValue(QDBusUnixFileDescriptor(opened.handle()))
         << QVariantMap{{QStringLiteral("ask"), true}};
    QDBusPendingCallWatcher watcher(bus.asyncCall(call));
    co_await qCoro(&watcher, &QDBusPendingCallWatcher::finished);
    co_return !watcher.isError();
}

} // namespace

ShareContract& ShareContract::ForCurrentView()
{
    static ShareContract contract;
    return contract;
}

QCoro::Task<ShareResult> ShareContract::ShowShareUIAsync()
{
    DataPackage package;
    emit DataRequested(package);
    if (package.Files.isEmpty()) {
        if (package.Text.isEmpty())
            co_return ShareResult::NothingToShare;
        CopyToClipboard(package);
        co_return ShareResult::TextOnClipboard;
    }
    CopyToClipboard(package);
    bool handedOn = false;
    if (m_opener) {
        auto opening = m_opener(package);
        handedOn = co_await opening;
    } else {
        auto opening = OpenWithDesktopAsync(package);
        handedOn = co_await opening;
    }
    co_return handedOn ? ShareResult::HandedOn : ShareResult::OnClipboardOnly;
}

void ShareContract::CopyToClipboard(const DataPackage& package)
{
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString& file : package.Files)
        urls.push_back(QUrl::fromLocalFile(file));
    if (!urls.isEmpty())
        data->setUrls(urls);
    if (!package.Text.isEmpty())
        data->setText(package.Text);
    if (!package.Files.isEmpty()) {
        const QImage image(package.Files.front());
        if (!image.isNull())
            data->setImageData(image);
    }
    QGuiApplication::clipboard()->setMimeData(data.release()); // the clipboard owns it
}

QCoro::Task<bool> ShareContract::OpenWithDesktopAsync(DataPackage package)
{
    bool everyFile = true;
    for (const QString& file : package.Files) {
        auto asking = AskThroughPortal(file);
        if (co_await asking)
            continue;
        if (!ExternalOpener::Open(QUrl::fromLocalFile(file)))
            everyFile = false;
    }
    co_return everyFile;
}

void ShareContract::SetOpener(Opener opener)
{
    m_opener = std::move(opener);
}

} // namespace Quorbel::Platform
