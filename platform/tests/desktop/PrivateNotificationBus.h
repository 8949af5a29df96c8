/*
 * Starts a real dbus-daemon for one test and, unless told otherwise, places a fake notification
 * service on it. The constructor writes the configuration, starts the daemon, reads the address it
 * prints and only then connects the service. Client() and Service() give two separate connections
 * to that address, so notices and clicks really cross the bus. Calls are recorded in the fake,
 * which the bus object owns and the test reads through Notifications().
 */
#pragma once

// A D-Bus daemon of the test's own, listening in the test's QUORBEL_HOME, with
// a stand-in for the desktop's notification service on it: tests never reach
// the session bus of the machine they run on.

#include "platform/desktop/DesktopNotices.h"
#include "tests/support/QuorbelHomeGuard.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QDir>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QUuid>

#include <stdexcept>

namespace Quorbel::Testing {

// One Notify call as the service received it.
struct ReceivedNotice {
    uint ReplacesId = 0;
    QString Summary;
    QString Body;
    QStringList Actions;
};

class FakeNotificationService : public QDBusVirtualObject {
public:
    // Grows by one for each accepted Notify call, in order of arrival, and is not emptied here.
    QList<ReceivedNotice> Notices;
    uint LastId = 0;

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        // Notify has eight arguments in the desktop notification specification. Returning false
        // leaves the message unhandled, so QtDBus answers the caller with an error.
        if (message.member() != QLatin1String("Notify") || message.arguments().size() != 8)
            return false;
        const QList<QVariant> a = message.arguments();
        // Positions follow the Notify signature: 1 is the id to replace, 3 the summary, 4 the body
        // and 5 the actions. The program name, icon, hints and timeout are not recorded.
        Notices << ReceivedNotice{a[1].toUInt(), a[3].toString(), a[4].toString(), a[5].toStringList()};
        // A replacing notice keeps its id, as a real service does. A new one gets the list's size
        // plus 40, so the first is 41; the size already counts the notice just added, and an id is
        // never 0, which stands for "none".
        LastId = Notices.last().ReplacesId != 0 ? Notices.last().ReplacesId : static_cast<uint>(Notices.size()) + 40;
        connection.send(message.createReply(QVariant::fromValue(LastId)));
        return true;
    }
    // The user clicks the notice id.
    static void Click(const QDBusConnection& connection, uint id)
    {
        QDBusMessage signal = QDBusMessage::createSignal(Platform::DesktopNotices::Path,
                                                         Platform::DesktopNotices::Interface,
                                                         QStringLiteral("ActionInvoked"));
        signal << id << Platform::DesktopNotices::OpenAction;
        connection.send(signal);
    }
};

class PrivateNotificationBus {
public:
    // withService false: a bus on which no notification service runs.
    explicit PrivateNotificationBus(bool withService = true)
    {
        // Both the configuration file and the daemon's socket go into this directory, so it has to
        // exist and be writable before the bus is made.
        const QDir home(CurrentQuorbelHome());
        const QString config = home.filePath(QStringLiteral("bus.conf"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot write the bus configuration");
        file.write(QStringLiteral(
                       "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                       "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">"
                       "<busconfig><type>session</type><listen>unix:dir=%1</listen><auth>EXTERNAL</auth>"
                       "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                       "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>")
                       .arg(home.absolutePath())
                       .toUtf8());
        // Closing flushes the text to disk; the daemon reads the file as soon as it starts.
        file.close();
        daemon.start(QStringLiteral("dbus-daemon"),
                     {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                      QStringLiteral("--print-address=1")});
        if (!daemon.waitForStarted(5000) || !daemon.waitForReadyRead(5000))
            throw std::runtime_error("dbus-daemon did not start");
        // The daemon prints its address as one line on standard output. The line break must be
        // trimmed off before the address is used to connect.
        address = QString::fromUtf8(daemon.readLine()).trimmed();
        // Qt keeps connections by name for the whole process. Fresh names stop a later bus from
        // being handed a connection that belongs to an earlier one.
        clientName = QUuid::createUuid().toString(QUuid::WithoutBraces);
        serviceName = QUuid::createUuid().toString(QUuid::WithoutBraces);
        if (withService) {
            QDBusConnection service = QDBusConnection::connectToBus(address, serviceName);
            // The object is registered before the service name is claimed, so whoever finds the
            // name on the bus also finds the object.
            service.registerVirtualObject(Platform::DesktopNotices::Path, &notifications);
            service.registerService(Platform::DesktopNotices::Service);
        }
    }
    ~PrivateNotificationBus()
    {
        // Both connections are closed while the fake service still exists and before the daemon is
        // killed.
        QDBusConnection::disconnectFromBus(clientName);
        QDBusConnection::disconnectFromBus(serviceName);
        daemon.kill();
        daemon.waitForFinished(3000);
    }
    PrivateNotificationBus(const PrivateNotificationBus&) = delete;
    PrivateNotificationBus& operator=(const PrivateNotificationBus&) = delete;

    // The program's side of the bus.
    QDBusConnection Client() const { return QDBusConnection::connectToBus(address, clientName); }
    // Qt returns the open connection when the name is already in use, so repeated calls share one
    // connection.
    QDBusConnection Service() const { return QDBusConnection::connectToBus(address, serviceName); }
    FakeNotificationService& Notifications() { return notifications; }

private:
    QProcess daemon;
    QString address;
    QString clientName;
    QString serviceName;
    FakeNotificationService notifications;
};

} // namespace Quorbel::Testing
