/*
 * Keeps secrets in a hash that lasts as long as the object; its operations complete without
 * suspending.
 */
#include "api/secrets/InMemoryKeyring.h"

namespace Quorbel {

QCoro::Task<std::optional<QString>> InMemoryKeyring::ReadAsync(QString name)
{
    co_return Peek(name);
}

QCoro::Task<void> InMemoryKeyring::WriteAsync(QString name, QString secret)
{
    m_secrets.insert(name, secret);
    co_return;
}

QCoro::Task<void> InMemoryKeyring::DeleteAsync(QString name)
{
    m_secrets.remove(name);
    co_return;
}

std::optional<QString> InMemoryKeyring::Peek(const QString& name) const
{
    const auto it = m_secrets.constFind(name);
    // Absence is told by the iterator, so a secret stored as empty text is still found.
    if (it == m_secrets.constEnd())
        return std::nullopt;
    return *it;
}

} // namespace Quorbel
