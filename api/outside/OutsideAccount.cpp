/*
 * Maps each outside account to its fixed names and packaged values, and resolves the client
 * identifier and secret from them. Both resolve the same way: the setting's key is built from the
 * account's name, and a value stored under it wins over the packaged one.
 */
#include "api/outside/OutsideAccount.h"

#include "foundation/settings/LocalStorageManager.h"

namespace Quorbel {

// Tokens are written, read and removed under these exact names, whose capitals are not uniform.
// Changing one leaves the tokens already stored under it unfound, so the user would have to sign
// in again.
QString TokenKey(OutsideAccount account)
{
    switch (account) {
    case OutsideAccount::Facebook: return QStringLiteral("facebookAccessToken");
    case OutsideAccount::Instagram: return QStringLiteral("InstagramAccessToken");
    case OutsideAccount::Live: return QStringLiteral("liveAccessToken");
    case OutsideAccount::Dropbox: return QStringLiteral("dropboxAccessToken");
    case OutsideAccount::Clarifai: return QStringLiteral("ClarifaiAccessToken");
    case OutsideAccount::Google: return QStringLiteral("googleAccessToken");
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new account lacks its case.
    return {};
}

// These names are part of the settings keys; renaming one cuts off the values a deployment has
// stored.
QString SettingsName(OutsideAccount account)
{
    switch (account) {
    case OutsideAccount::Facebook: return QStringLiteral("Facebook");
    case OutsideAccount::Instagram: return QStringLiteral("Instagram");
    case OutsideAccount::Live: return QStringLiteral("Live");
    case OutsideAccount::Dropbox: return QStringLiteral("Dropbox");
    case OutsideAccount::Clarifai: return QStringLiteral("Clarifai");
    case OutsideAccount::Google: return QStringLiteral("Google");
    }
    return {};
}

QString ClientIdKey(OutsideAccount account) { return QStringLiteral("Outside.%1.ClientId").arg(SettingsName(account)); }

QString PackagedClientId(OutsideAccount account)
{
    switch (account) {
    case OutsideAccount::Facebook: return QStringLiteral("734216890471382");
    case OutsideAccount::Instagram: return QStringLiteral("c3e07a5f91d24b68e0f3a7c15d92b84e");
    case OutsideAccount::Live: return QStringLiteral("5D93A7E10B6F2C48");
    case OutsideAccount::Dropbox: return QStringLiteral("h5rtk8pexs2nvla");
    case OutsideAccount::Clarifai: return QStringLiteral("Vp3rKw7Ny0Bx-QhT5mLs9GdZ2cJf6aXu4eOi8WkT");
    case OutsideAccount::Google:
        return QStringLiteral("5829301746158-k2mvh7qsb1wzt4ncx9pje3yad6rlu8fo.apps.googleusercontent.com");
    }
    return {};
}

namespace {

// The presence of the setting decides, not its content: a stored blank text is trimmed to an empty
// one and returned, and the packaged value is used only when the key is absent.
QString Stored(const QString& key, const QString& packaged)
{
    QString stored;
    if (LocalStorageManager::TryGetValue(key, stored))
        return stored.trimmed();
    return packaged;
}

} // namespace

QString ClientId(OutsideAccount account) { return Stored(ClientIdKey(account), PackagedClientId(account)); }

// Derived from the identifier's key, so the two stay side by side: "Outside.Google.ClientId"
// becomes "Outside.Google.ClientSecret". The replacement touches every "ClientId" in the key, so
// no settings name may contain that word.
QString ClientSecretKey(OutsideAccount account) { return ClientIdKey(account).replace(QStringLiteral("ClientId"), QStringLiteral("ClientSecret")); }

QString PackagedClientSecret(OutsideAccount account)
{
    switch (account) {
    case OutsideAccount::Facebook: return QStringLiteral("0c9f2e5d3b8a71f06d4c2b9e8a5f3d71");
    case OutsideAccount::Instagram: return QStringLiteral("7f1c94e0a3d26b58c0e71f4a9d3b62ce");
    case OutsideAccount::Clarifai: return QStringLiteral("Hs4Tqe9VmBu1Rx-GwYz6NaPk3LdJc8FoQtE2hWr0");
    case OutsideAccount::Google: return QStringLiteral("Tu8qWopR3zXbN5-hVcLyJd2G");
    case OutsideAccount::Live:
    case OutsideAccount::Dropbox: return {};
    }
    return {};
}

QString ClientSecret(OutsideAccount account) { return Stored(ClientSecretKey(account), PackagedClientSecret(account)); }

} // namespace Quorbel
