#include "api/urls/RequestParameters.h"

#include "api/urls/KeyNotFoundException.h"

#include <QStringList>
#include <QUrl>

namespace Quorbel {

RequestParameters::RequestParameters(std::initializer_list<QPair<QString, QString>> pairs)
{
    for (const auto& [key, value] : pairs)
        Set(key, value);
}

qsizetype RequestParameters::IndexOf(const QString& key) const
{
    for (qsizetype i = 0; i < m_pairs.size(); ++i) {
        if (m_pairs[i].first == key)
            return i;
    }
    return -1;
}

void RequestParameters::Set(const QString& key, const QString& value)
{
    const qsizetype index = IndexOf(key);
    if (index < 0)
        m_pairs.append({key, value});
    else
        m_pairs[index].second = value;
}

bool RequestParameters::Remove(const QString& key)
{
    const qsizetype index = IndexOf(key);
    if (index < 0)
        return false;
    m_pairs.removeAt(index);
    return true;
}

bool RequestParameters::Contains(const QString& key) const
{
    return IndexOf(key) >= 0;
}

const QString& RequestParameters::Value(const QString& key) const
{
    const qsizetype index = IndexOf(key);
    if (index < 0)
        throw KeyNotFoundException(key);
    return m_pairs[index].second;
}

QString RequestParameters::ToQueryText() const
{
    QStringList pairs;
    pairs.reserve(m_pairs.size());
    for (const auto& [key, value] : m_pairs)
        pairs.append(QString::fromLatin1(QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value)));
    return pairs.join(QLatin1Char('&'));
}

} // namespace Quorbel
