#include "core/net/ThreadNetworkManager.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QThread>

#include <memory>

namespace Quorbel::Net {

QNetworkAccessManager& ThreadNetworkManager()
{
    QCoreApplication* const app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread()) {
        static QPointer<QNetworkAccessManager> uiManager;
        if (!uiManager)
            uiManager = new QNetworkAccessManager(app); // owned by the application object
        return *uiManager;
    }
    thread_local std::unique_ptr<QNetworkAccessManager> threadManager;
    if (!threadManager)
        threadManager = std::make_unique<QNetworkAccessManager>();
    return *threadManager;
}

} // namespace Quorbel::Net
