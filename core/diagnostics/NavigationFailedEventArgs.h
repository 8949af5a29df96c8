#pragma once

#include <QString>

#include <exception>

namespace Quorbel {

// What a frame reports when a navigation fails: the failure, the page type it
// was going to, and whether a handler dealt with it.
struct NavigationFailedEventArgs {
    bool Handled = false;
    std::exception_ptr Exception;
    QString SourcePageType;
};

} // namespace Quorbel
