#pragma once

#include "api/signin/LoginStateEventArgs.h"

#include <functional>

namespace Quorbel {

// What the home page asks of the sign-in page its profile section shows
// while nobody is signed in.
class ILoginSectionPage {
public:
    virtual ~ILoginSectionPage() = default;

    // Called when a sign-in or sign-up on the page has finished.
    virtual void SetLoginCompleted(std::function<void(const LoginStateEventArgs&)> completed) = 0;
    // Clears the password box.
    virtual void Reset() = 0;
};

} // namespace Quorbel
