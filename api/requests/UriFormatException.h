#pragma once

#include <QString>

#include <stdexcept>

namespace Quorbel {

// A request's base address or composed address is not a valid absolute
// address. The request is not sent.
class UriFormatException : public std::invalid_argument {
public:
    explicit UriFormatException(const QString& message) : std::invalid_argument(message.toStdString()) {}
};

} // namespace Quorbel
