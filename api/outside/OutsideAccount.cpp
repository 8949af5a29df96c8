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

QString ClientId(OutsideAccount account)
{
    QString stored;
    if (LocalStorageManager::TryGetValue(ClientIdKey(account), stored))
        return stored.trimmed();
    return PackagedClientId(account);
}

} // namespace Quorbel
