#pragma once

#include <exception>
#include <functional>

namespace Quorbel::Platform {

// Where failures of work the widget layer runs from the event loop go
// (dispatcher items, per-frame rendering handlers): the application installs
// a handler (it logs and reports them); without one they propagate, which
// ends the program.
struct UnhandledFailure {
    UnhandledFailure() = delete;

    using Handler = std::function<void(std::exception_ptr)>;

    // Replaces the handler; an empty one restores propagation.
    static void SetHandler(Handler handler);

    // Runs work, handing a failure to the handler (or letting it propagate).
    static void RunGuarded(const std::function<void()>& work);
};

} // namespace Quorbel::Platform
