#pragma once

#include "api/secrets/IKeyring.h"

namespace Quorbel {

// The desktop's secret service (through QtKeychain): every secret is an
// entry of the service "Quorbel" named by its key. It never falls back to a
// file in the clear: without a secret service every operation fails with
// KeyringException.
class QtKeychainKeyring final : public IKeyring {
public:
    static inline const QString ServiceName = QStringLiteral("Quorbel");

    QCoro::Task<std::optional<QString>> ReadAsync(QString name) override;
    QCoro::Task<void> WriteAsync(QString name, QString secret) override;
    QCoro::Task<void> DeleteAsync(QString name) override;
};

} // namespace Quorbel
