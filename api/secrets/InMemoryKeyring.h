#pragma once

#include "api/secrets/IKeyring.h"

#include <QHash>

namespace Quorbel {

// Secrets kept in this object only, for tests and for a session in which no
// secret service can be reached.
class InMemoryKeyring final : public IKeyring {
public:
    QCoro::Task<std::optional<QString>> ReadAsync(QString name) override;
    QCoro::Task<void> WriteAsync(QString name, QString secret) override;
    QCoro::Task<void> DeleteAsync(QString name) override;

    // What is stored now, read without waiting.
    std::optional<QString> Peek(const QString& name) const;

private:
    QHash<QString, QString> m_secrets;
};

} // namespace Quorbel
