#pragma once

#include <QString>

#include <stdexcept>

namespace Quorbel {

// A URL builder needed a request parameter that the request does not carry
// (or the request has no parameters table at all). The request is not sent.
class KeyNotFoundException : public std::out_of_range {
public:
    explicit KeyNotFoundException(const QString& key)
        : std::out_of_range("The request parameter \"" + key.toStdString() + "\" is missing")
        , m_key(key)
    {
    }

    const QString& Key() const { return m_key; }

private:
    QString m_key;
};

} // namespace Quorbel
