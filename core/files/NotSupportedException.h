#pragma once

#include <QString>

#include <stdexcept>

namespace Quorbel::IO {

// An argument value that the operation does not handle at all.
class NotSupportedException : public std::logic_error {
public:
    explicit NotSupportedException(const QString& message) : std::logic_error(message.toStdString()) {}
};

} // namespace Quorbel::IO
