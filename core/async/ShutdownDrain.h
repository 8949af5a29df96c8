#pragma once

namespace Quorbel {

// Ends the asynchronous work still waiting when a program's event loop has
// run for the last time. Such work would never resume: its timers no longer
// fire, the calls queued to resume or cancel it are dropped with the
// application, and a coroutine that holds the source of what it awaits keeps
// that source from ever being abandoned. Its frames, and all they hold, would
// stay suspended until the process ends.
//
// The drain delivers what is already queued, lets timers that are due fire,
// and ends every completion still awaited as cancelled, so that each waiting
// coroutine unwinds through its own cancellation path and frees itself. No
// frame is destroyed from outside. It runs on the UI thread while the
// application object exists; it does nothing elsewhere.
class ShutdownDrain {
public:
    ShutdownDrain() = default;
    // Drains once more, after what was torn down since the last drain.
    ~ShutdownDrain();
    ShutdownDrain(const ShutdownDrain&) = delete;
    ShutdownDrain& operator=(const ShutdownDrain&) = delete;

    static void Run();

    // Whether a drain is running on some thread.
    static bool IsRunning();
};

} // namespace Quorbel
