#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

namespace Quorbel::Platform {

// Notices on the desktop through the freedesktop notification service. Each
// notice replaces the one shown before, so the desktop keeps only the latest;
// clicking it raises Activated. Without a notification service nothing is
// shown and nothing fails.
class DesktopNotices : public QObject {
    Q_OBJECT

public:
    static inline const QString Service = QStringLiteral("org.freedesktop.Notifications");
    static inline const QString Path = QStringLiteral("/org/freedesktop/Notifications");
    static inline const QString Interface = QStringLiteral("org.freedesktop.Notifications");
    static inline const QString OpenAction = QStringLiteral("default");

    explicit DesktopNotices(QDBusConnection bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);

    // Sends the notice without waiting for the service.
    void Show(const QString& summary, const QString& body);
    // The service's id of the last notice; 0 before the first answer.
    uint LastId() const { return lastId; }

signals:
    void Activated();

private slots:
    void ActionInvoked(uint id, const QString& actionKey);

private:
    QDBusConnection bus;
    uint lastId = 0;
};

} // namespace Quorbel::Platform
