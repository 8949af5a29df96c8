#pragma once

#include <QString>

#include <stdexcept>

namespace Quorbel {

// A page could not be loaded: the frame's navigation failed.
class NavigationFailedException : public std::runtime_error {
public:
    explicit NavigationFailedException(const QString& pageType)
        : std::runtime_error(("Failed to load Page " + pageType).toStdString())
    {
    }
};

} // namespace Quorbel
