#pragma once

#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <optional>

namespace Quorbel {

// The server that takes crash reports and analytics batches: the local
// setting AnalyticsServerKey. Only https is used, or plain http to a loopback
// address; without a usable address nothing leaves the device.
class ReportServer final {
public:
    ReportServer() = delete;

    static inline const QString AnalyticsServerKey = QStringLiteral("AnalyticsServerAddress");

    // The server's address with path in place of its own; nothing when the
    // setting is missing or unusable.
    static std::optional<QUrl> Address(const QString& path);
    // POSTs body as UTF-8 "text/html"; true when the server answered with a
    // success status. Never fails. Any thread with an event loop.
    static QCoro::Task<bool> PostAsync(QUrl address, QString body);
};

} // namespace Quorbel
