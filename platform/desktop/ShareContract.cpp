#include "platform/desktop/ShareContract.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QUrl>

namespace Quorbel::Platform {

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
    for (const QString& file : package.Files)
        QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

void ShareContract::SetHandOff(std::function<void(const DataPackage&)> handOff)
{
    m_handOff = std::move(handOff);
}

} // namespace Quorbel::Platform
