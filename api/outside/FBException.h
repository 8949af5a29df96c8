#pragma once

#include <QString>

#include <stdexcept>

namespace Quorbel {

// A Graph request that was answered with an error status, or whose answer
// lacks what the caller reads. The message is the Graph's own where its error
// carried one; the status is the HTTP status of an error answer, 0 for an
// answer that could not be read.
class FBException : public std::runtime_error {
public:
    explicit FBException(const QString& message, int httpStatus = 0)
        : std::runtime_error(message.toStdString()), m_httpStatus(httpStatus)
    {
    }
    QString Message() const { return QString::fromStdString(what()); }
    int HttpStatus() const { return m_httpStatus; }
    // Facebook no longer takes the token the request carried.
    bool TokenRefused() const { return m_httpStatus == 401; }

private:
    int m_httpStatus;
};

} // namespace Quorbel
