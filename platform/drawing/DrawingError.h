#pragma once

#include <QString>

#include <stdexcept>

namespace LumetraC {

// Raised by the drawing layer for input it cannot use: an unreadable image, a
// buffer that is too small, a texture too large to allocate.
class DrawingError : public std::runtime_error {
public:
    explicit DrawingError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

} // namespace LumetraC
