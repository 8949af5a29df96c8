#pragma once

#include <QString>

#include <stdexcept>

namespace Quorbel::Shop {

// A package file that breaks the package format: a bad head, a header that
// points outside the file, a forbidden entry name, a descriptor that cannot
// be read. Unlike a read or network failure it will not go away by asking
// again, so the package is deleted and can be installed anew.
class PackageFormatException : public std::runtime_error {
public:
    explicit PackageFormatException(const QString& message) : std::runtime_error(message.toStdString()) {}
};

} // namespace Quorbel::Shop
