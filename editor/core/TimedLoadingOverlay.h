#pragma once

#include "core/async/CancellationToken.h"

#include <optional>

namespace Quorbel::Editor {

// The window's loading overlay for as long as this object lives, and at most
// five seconds, so a stalled piece of work never locks the window behind it.
// Shows nothing where the window has no root grid (a page shown on its own).
class TimedLoadingOverlay final {
public:
    TimedLoadingOverlay();
    ~TimedLoadingOverlay();
    TimedLoadingOverlay(const TimedLoadingOverlay&) = delete;
    TimedLoadingOverlay& operator=(const TimedLoadingOverlay&) = delete;

    // Hides the overlay before the end of this object's life.
    void End();

    static constexpr int LimitMs = 5000;

private:
    CancellationTokenSource m_limit;
    std::optional<CancellationTokenSource> m_overlay;
};

} // namespace Quorbel::Editor
