#pragma once

#include <QString>
#include <QUrl>

namespace Quorbel {

// How the client talks to the community service: the built-in main API
// address used until settings are downloaded, the identifiers it sends in its
// common headers (values the service's protocol expects), the transfer
// time-out, the whole request's deadline and the bound of an answer's size. Each has a local setting of its own (the key beside it) that
// replaces the default when it is stored.
struct RequestSettings {
    static inline const QString DefaultBaseAddressKey = QStringLiteral("Api.DefaultBaseAddress");
    static inline const QString UserAgentKey = QStringLiteral("Api.UserAgent");
    static inline const QString AppKey = QStringLiteral("Api.App");
    static inline const QString AcceptKey = QStringLiteral("Api.Accept");
    static inline const QString PlatformKey = QStringLiteral("Api.Platform");
    static inline const QString MarketKey = QStringLiteral("Api.Market");
    static inline const QString OsVersionKey = QStringLiteral("Api.OsVersion");
    static inline const QString VersionCodeKey = QStringLiteral("Api.VersionCode");
    static inline const QString TransferTimeoutKey = QStringLiteral("Api.TransferTimeoutMs");
    static inline const QString RequestDeadlineKey = QStringLiteral("Api.RequestDeadlineMs");
    static inline const QString MaxAnswerBytesKey = QStringLiteral("Api.MaxAnswerBytes");

    QUrl DefaultBaseAddress{QStringLiteral("https://api.quorbel.com/")};
    QString UserAgent = QStringLiteral("Quorbel/3.0");
    QString App = QStringLiteral("com.quorbel.studio");
    QString Accept = QStringLiteral("application/quorbel-3.0+json");
    QString Platform = QStringLiteral("windows");
    QString Market = QStringLiteral("microsoft_store");
    QString OsVersion = QStringLiteral("windows_10");
    QString VersionCode = QStringLiteral("27");
    // A request whose transfer makes no progress for this long is aborted and
    // fails with a time-out. Above zero.
    int TransferTimeoutMs = 30000;
    // A request that has not finished this long after it was sent, however
    // steadily its bytes come, is aborted and fails with a time-out. Above
    // zero.
    int RequestDeadlineMs = 120000;
    // The longest answer body read; a longer one, announced or as it comes,
    // fails the request. Above zero.
    qint64 MaxAnswerBytes = 64LL * 1024 * 1024;

    // The defaults above, each replaced by its local setting when one is
    // stored (an unusable stored value keeps the default).
    static RequestSettings FromLocalSettings();

    // The settings requests use: read from the local settings on first use.
    static const RequestSettings& Current();
    static void SetCurrent(RequestSettings settings);
};

} // namespace Quorbel
