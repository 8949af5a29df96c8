#pragma once

#include <QString>

#include <stdexcept>

namespace Quorbel {

// A stored setting was read as another type than the one it was written with.
class InvalidCastException : public std::runtime_error {
public:
    explicit InvalidCastException(const QString& message) : std::runtime_error(message.toStdString()) {}
};

} // namespace Quorbel
