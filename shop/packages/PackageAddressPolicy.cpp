/*
 * Decides by form, scheme and host whether a package address may be fetched, and offers the same
 * decision as an exception.
 */
#include "shop/packages/PackageAddressPolicy.h"

#include "core/files/NotSupportedException.h"
#include "core/net/PackageAddress.h"

#include <QHostAddress>
#include <QUrl>

namespace Quorbel::Shop {

bool PackageAddressPolicy::IsAllowed(const QString& address)
{
    if (Net::PackageAddress::IsPackageAddress(address))
        return true;
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QStringLiteral("https"))
        return true;
    if (scheme != QStringLiteral("http"))
        return false;
    // QHostAddress reads literal IP addresses and looks up no names. A literal loopback address
    // therefore passes, while the name "localhost" gives a null address and is refused.
    const QHostAddress host(url.host());
    return !host.isNull() && host.isLoopback();
}

void PackageAddressPolicy::Check(const QString& address)
{
    if (!IsAllowed(address))
        throw IO::NotSupportedException(QStringLiteral("Package address not allowed (https only): %1").arg(address));
}

} // namespace Quorbel::Shop
