/*
 * Sends desktop notices over D-Bus and reports a click on the latest one. Show sends the request
 * and returns; the answer arrives later with the id the service gave, which the next notice passes
 * on to replace this one and which incoming clicks are compared with.
 */
#include "platform/desktop/DesktopNotices.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QLoggingCategory>
#include <QVariantMap>

Q_LOGGING_CATEGORY(QuorbelDesktopNotices, "quorbel.platform.notices")

namespace Quorbel::Platform {

DesktopNotices::DesktopNotices(QDBusConnection connection, QObject* parent) : QObject(parent), bus(std::move(connection))
{
    if (bus.isConnected())
        bus.connect(Service, Path, Interface, QStringLiteral("ActionInvoked"), this,
                    SLOT(ActionInvoked(uint, QString)));
}

void DesktopNotices::Show(const QString& summary, const QString& body)
{
    if (!bus.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(Service, Path, Interface, QStringLiteral("Notify"));
    // An id of 0 asks for a new notice. The -1 at the end leaves the display time to the service.
    call << QStringLiteral("Quorbel") << lastId << QStringLiteral("quorbel") << summary << body
         << QStringList{OpenAction, QStringLiteral("Open")} << QVariantMap() << -1;
    auto* const watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        const QDBusPendingReply<uint> reply = *finished;
        if (reply.isError()) {
            // No notification service on this desktop: the notice is simply not shown.
            qCInfo(QuorbelDesktopNotices) << "no desktop notice:" << reply.error().message();
            return;
        }
        lastId = reply.value();
    });
}

void DesktopNotices::ActionInvoked(uint id, const QString& actionKey)
{
    // The service's signal can concern other programs' notices, so the id must match; 0 means that
    // no notice has an id yet.
    if (id != 0 && id == lastId && actionKey == OpenAction)
        emit Activated();
}

} // namespace Quorbel::Platform
