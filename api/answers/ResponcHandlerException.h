#pragma once

#include <QString>

#include <optional>
#include <stdexcept>

namespace Quorbel {

// The service answered, but not with "success". The message is the answer's
// reason (ErrorRisson), which may be absent.
class ResponcHandlerException : public std::runtime_error {
public:
    explicit ResponcHandlerException(const QString& reason)
        : std::runtime_error(reason.isNull() ? std::string("The service did not answer with success")
                                             : reason.toStdString())
        , m_reason(reason.isNull() ? std::nullopt : std::optional<QString>(reason))
    {
    }

    const std::optional<QString>& Reason() const { return m_reason; }

private:
    std::optional<QString> m_reason;
};

} // namespace Quorbel
