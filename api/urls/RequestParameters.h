#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <initializer_list>

namespace Quorbel {

// The parameters table of a request: text keys to text values, kept in the
// order of insertion (the query lists them in that order). Setting a key that
// is present replaces its value in place.
class RequestParameters {
public:
    RequestParameters() = default;
    RequestParameters(std::initializer_list<QPair<QString, QString>> pairs);

    void Set(const QString& key, const QString& value);
    bool Remove(const QString& key);
    bool Contains(const QString& key) const;
    // The value under key; raises KeyNotFoundException when it is absent.
    const QString& Value(const QString& key) const;
    qsizetype Count() const { return m_pairs.size(); }
    bool IsEmpty() const { return m_pairs.isEmpty(); }
    const QList<QPair<QString, QString>>& Pairs() const { return m_pairs; }

    // "k1=v1&k2=v2": every key and value percent-encoded (RFC 3986, a space
    // becomes "%20"), nothing in front; "" for an empty table.
    QString ToQueryText() const;

    bool operator==(const RequestParameters&) const = default;

private:
    qsizetype IndexOf(const QString& key) const;

    QList<QPair<QString, QString>> m_pairs;
};

} // namespace Quorbel
