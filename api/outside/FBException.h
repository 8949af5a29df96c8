#pragma once

#include <QString>

#include <stdexcept>

namespace Quorbel {

// A Graph request that was answered with an error, or whose answer lacks what
// the caller reads. The message is the one shown to the user.
class FBException : public std::runtime_error {
public:
    explicit FBException(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

} // namespace Quorbel
