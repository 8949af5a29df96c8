/*
 * Holds the desktop's screen saver off through a replaceable pair of functions, by default calls
 * on the D-Bus session bus. The first Hold asks for the inhibition and keeps its cookie in a
 * shared object; later calls get that same object while somebody holds it. Its destructor, run by
 * the last release, gives the cookie back.
 */
#include "platform/camera/ScreenAwake.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>

namespace Quorbel::Platform {
namespace {

const QString ScreenSaverService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString ScreenSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");

// A weak pointer, so that this record does not itself keep the screen saver away; it expires with
// the last holder.
std::weak_ptr<ScreenAwake>& Shared()
{
    static std::weak_ptr<ScreenAwake> shared;
    return shared;
}

ScreenAwake::Inhibitor& CurrentInhibitor()
{
    static ScreenAwake::Inhibitor inhibitor = ScreenAwake::DesktopInhibitor();
    return inhibitor;
}

bool ScreenSaverRuns(const QDBusConnection& bus)
{
    // A query that fails gives a default value of false here, and so counts as no screen saver.
    return bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(ScreenSaverService).value();
}

} // namespace

ScreenAwake::Inhibitor ScreenAwake::DesktopInhibitor()
{
    Inhibitor inhibitor;
    inhibitor.Inhibit = [](const QString& reason) -> std::optional<quint32> {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!ScreenSaverRuns(bus))
            return std::nullopt;
        QDBusMessage call =
            QDBusMessage::createMethodCall(ScreenSaverService, ScreenSaverPath, ScreenSaverService, "Inhibit");
        call << QCoreApplication::applicationName() << reason;
        // This call waits for the answer, because the cookie in it is needed for the later
        // release.
        const QDBusReply<quint32> reply = bus.call(call);
        if (!reply.isValid())
            return std::nullopt;
        return reply.value();
    };
    inhibitor.UnInhibit = [](quint32 cookie) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected())
            return;
        QDBusMessage call =
            QDBusMessage::createMethodCall(ScreenSaverService, ScreenSaverPath, ScreenSaverService, "UnInhibit");
        call << cookie;
        // Sent without waiting, so the destructor that gets here is not held up by the service.
        bus.call(call, QDBus::NoBlock);
    };
    return inhibitor;
}

void ScreenAwake::SetInhibitor(Inhibitor inhibitor)
{
    CurrentInhibitor() = std::move(inhibitor);
}

std::shared_ptr<ScreenAwake> ScreenAwake::Hold()
{
    std::shared_ptr<ScreenAwake> held = Shared().lock();
    if (held)
        return held;
    const Inhibitor& inhibitor = CurrentInhibitor();
    // The object is made even when no cookie came back, so IsHeld tells that somebody holds it,
    // not that a screen saver agreed.
    held = std::make_shared<ScreenAwake>(
        Token{}, inhibitor.Inhibit ? inhibitor.Inhibit(QStringLiteral("camera preview")) : std::nullopt);
    Shared() = held;
    return held;
}

bool ScreenAwake::IsHeld()
{
    return !Shared().expired();
}

ScreenAwake::~ScreenAwake()
{
    // The inhibitor is looked up at release, not remembered from Hold: exchange it while nothing
    // is held, or the cookie goes to one that did not issue it.
    const Inhibitor& inhibitor = CurrentInhibitor();
    if (m_cookie && inhibitor.UnInhibit)
        inhibitor.UnInhibit(*m_cookie);
}

} // namespace Quorbel::Platform
