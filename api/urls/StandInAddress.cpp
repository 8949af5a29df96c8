/*
 * Reads a URL from an environment variable and passes it on only when it parses strictly, names a
 * host and uses https, or http to a loopback host.
 */
#include "api/urls/StandInAddress.h"

#include <QHostAddress>

namespace Quorbel {

std::optional<QUrl> StandInAddress(const char* variable)
{
    if (!qEnvironmentVariableIsSet(variable))
        return std::nullopt;
    const QUrl address(qEnvironmentVariable(variable), QUrl::StrictMode);
    const QHostAddress host(address.host());
    const bool loopback = address.scheme() == QLatin1String("http")
        && (address.host() == QLatin1String("localhost") || (!host.isNull() && host.isLoopback()));
    if (!address.isValid() || address.host().isEmpty() || (address.scheme() != QLatin1String("https") && !loopback))
        return std::nullopt;
    return address;
}

} // namespace Quorbel
