#pragma once

#include <QString>
#include <QUrl>

namespace Quorbel {

// The addresses of a deployment of the community service that the client
// falls back to while the downloaded settings do not name them. Each has a
// local setting of its own (the key beside it) that replaces the default when
// it holds an absolute https address; the main API address is the one of
// RequestSettings.
struct ClientDefaults {
    static inline const QString UploadAddressKey = QStringLiteral("Api.UploadAddress");
    static inline const QString ResourceAddressKey = QStringLiteral("Api.ResourceAddress");
    static inline const QString DefaultAvatarKey = QStringLiteral("Api.DefaultAvatar");
    static inline const QString SecondDefaultAvatarKey = QStringLiteral("Api.SecondDefaultAvatar");

    // The main web API endpoint (base, retry and notification addresses).
    QUrl MainApiAddress;
    QUrl UploadAddress{QStringLiteral("https://upload.quorbel.com/")};
    // The static content server: shop packages, icons, effect resources.
    QUrl ResourceAddress{QStringLiteral("https://static.quorbel.com/")};
    // The picture of users without one, and an older address of it that
    // answers still carry.
    QString DefaultAvatar = QStringLiteral("https://static.quorbel.com/avatars/default_avatar.png");
    QString SecondDefaultAvatar = QStringLiteral("https://static.quorbel.com/def_avatar.png");

    static ClientDefaults FromLocalSettings();
    // Read from the local settings on first use.
    static const ClientDefaults& Current();
    static void SetCurrent(ClientDefaults defaults);
};

} // namespace Quorbel
