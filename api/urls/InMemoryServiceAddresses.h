#pragma once

#include "api/urls/IServiceAddresses.h"

#include <QMap>
#include <QString>

namespace Quorbel {

// The addresses kept in memory, starting from the services' public defaults.
class InMemoryServiceAddresses : public IServiceAddresses {
public:
    InMemoryServiceAddresses();

    QUrl BaseAddress(OutsideService service) const override;
    QString GoogleUserInfoScope() const override { return m_googleScope; }

    void SetBaseAddress(OutsideService service, const QUrl& address);
    void SetGoogleUserInfoScope(const QString& scope) { m_googleScope = scope; }

private:
    QMap<OutsideService, QUrl> m_addresses;
    QString m_googleScope;
};

} // namespace Quorbel
