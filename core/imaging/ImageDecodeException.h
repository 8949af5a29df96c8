#pragma once

#include <QString>

#include <stdexcept>

namespace Quorbel::Imaging {

// Encoded bytes did not give a picture: not an image, damaged, cut short, or
// larger than the program may hold in memory. The message says which.
class ImageDecodeException : public std::runtime_error {
public:
    explicit ImageDecodeException(const QString& message) : std::runtime_error(message.toStdString()) {}
};

} // namespace Quorbel::Imaging
