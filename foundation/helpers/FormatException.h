#pragma once

#include <QString>

#include <stdexcept>

namespace Quorbel {

// Text that should hold a number or a colour in a given notation does not.
class FormatException : public std::invalid_argument {
public:
    explicit FormatException(const QString& message) : std::invalid_argument(message.toStdString()) {}
};

} // namespace Quorbel
