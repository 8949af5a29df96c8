#include "core/net/ThreadNetworkManager.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QThread>

#include <array>
#include <cstddef>
#include <memory>

namespace Quorbel::Net {

namespace {

constexpr std::size_t PoolCount = 2;

} // namespace

QNetworkAccessManager& ThreadNetworkManager(NetworkPool pool)
{
    const auto index = static_cast<std::size_t>(pool);
    QCoreApplication* const app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread()) {
        static std::array<QPointer<QNetworkAccessManager>, PoolCount> uiManagers;
        QPointer<QNetworkAccessManager>& manager = uiManagers.at(index);
        if (!manager)
            manager = new QNetworkAccessManager(app); // owned by the application object
        return *manager;
    }
    thread_local std::array<std::unique_ptr<QNetworkAccessManager>, PoolCount> threadManagers;
    std::unique_ptr<QNetworkAccessManager>& manager = threadManagers.at(index);
    if (!manager)
        manager = std::make_unique<QNetworkAccessManager>();
    return *manager;
}

} // namespace Quorbel::Net
