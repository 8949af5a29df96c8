#include "api/outside/OutsideAccount.h"

#include "shell/settings/LocalStorageManager.h"

namespace Quorbel {

QString TokenKey(OutsideAccount account)
{
    switch (account) {
    case OutsideAccount::Facebook: return QStringLiteral("facebookAccessToken");
    case OutsideAccount::Instagram: return QStringLiteral("InstagramAccessToken");
    case OutsideAccount::Live: return QStringLiteral("liveAccessToken");
    case OutsideAccount::Dropbox: return QStringLiteral("dropboxAccessToken");
    case OutsideAccount::Clarifai: return QStringLiteral("ClarifaiAccessToken");
    }
    return {};
}

QString ClientIdKey(OutsideAccount account)
{
    switch (account) {
    case OutsideAccount::Facebook: return QStringLiteral("Outside.Facebook.ClientId");
    case OutsideAccount::Instagram: return QStringLiteral("Outside.Instagram.ClientId");
    case OutsideAccount::Live: return QStringLiteral("Outside.Live.ClientId");
    case OutsideAccount::Dropbox: return QStringLiteral("Outside.Dropbox.ClientId");
    case OutsideAccount::Clarifai: return QStringLiteral("Outside.Clarifai.ClientId");
    }
    return {};
}

QString PackagedClientId(OutsideAccount account)
{
    switch (account) {
    case OutsideAccount::Facebook: return QStringLiteral("734216890471382");
    case OutsideAccount::Instagram: return QStringLiteral("c3e07a5f91d24b68e0f3a7c15d92b84e");
    case OutsideAccount::Live: return QStringLiteral("5D93A7E10B6F2C48");
    case OutsideAccount::Dropbox: return QStringLiteral("h5rtk8pexs2nvla");
    case OutsideAccount::Clarifai: return QStringLiteral("Vp3rKw7Ny0Bx-QhT5mLs9GdZ2cJf6aXu4eOi8WkT");
    }
    return {};
}

namespace {

QString Stored(const QString& key, const QString& packaged)
{
    QString stored;
    if (LocalStorageManager::TryGetValue(key, stored))
        return stored.trimmed();
    return packaged;
}

} // namespace

QString ClientId(OutsideAccount account) { return Stored(ClientIdKey(account), PackagedClientId(account)); }

QString ClientSecretKey(OutsideAccount account) { return ClientIdKey(account).replace(QStringLiteral("ClientId"), QStringLiteral("ClientSecret")); }

QString ClientSecret(OutsideAccount account)
{
    const QString packaged = account == OutsideAccount::Clarifai
        ? QStringLiteral("Hs4Tqe9VmBu1Rx-GwYz6NaPk3LdJc8FoQtE2hWr0")
        : QString();
    return Stored(ClientSecretKey(account), packaged);
}

} // namespace Quorbel
