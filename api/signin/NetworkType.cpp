#include "api/signin/NetworkType.h"

#include <stdexcept>

namespace Quorbel {

QString ProviderFormText(NetworkType provider)
{
    switch (provider) {
    case NetworkType::Site: return QStringLiteral("site");
    case NetworkType::Facebook: return QStringLiteral("facebook");
    case NetworkType::Google: return QStringLiteral("google");
    case NetworkType::Microsoft: return QStringLiteral("microsoft");
    case NetworkType::Noversion: return QStringLiteral("noversion");
    case NetworkType::DropBox: return QStringLiteral("dropbox");
    case NetworkType::Instagram: return QStringLiteral("instagram");
    }
    throw std::invalid_argument("provider outside the enumeration");
}

NetworkType NetworkTypeByString(const QString& type)
{
    for (const NetworkType provider : {NetworkType::Site, NetworkType::Facebook, NetworkType::Google,
                                       NetworkType::Microsoft, NetworkType::DropBox, NetworkType::Instagram}) {
        if (type == ProviderFormText(provider))
            return provider;
    }
    return NetworkType::Noversion;
}

std::optional<QString> GetProviderForAnalytics(NetworkType provider)
{
    switch (provider) {
    case NetworkType::Site: return QStringLiteral("quorbel");
    case NetworkType::Facebook: return QStringLiteral("facebook");
    case NetworkType::Google: return QStringLiteral("google");
    case NetworkType::Microsoft: return QStringLiteral("microsoft");
    default: return std::nullopt;
    }
}

} // namespace Quorbel
