#pragma once

namespace Quorbel::Platform {

// The system status bar over the top of a phone's window, which the home and
// camera pages hide while they show. Desktops have none: it is never present,
// and there is nothing to hide or show.
class StatusBar final {
public:
    StatusBar() = delete;

    static constexpr bool IsPresent() { return false; }
    static void Hide() {}
    static void Show() {}
};

} // namespace Quorbel::Platform
