#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace Quorbel::Platform {

// Keeps the screen saver away while a camera preview runs. Everyone who
// needs it holds the one shared object; the screen saver is held off from
// the first Hold to the release of the last holder.
class ScreenAwake {
public:
    // How the screen saver is held off: Inhibit answers a cookie (none when
    // no screen saver answered), UnInhibit gives it back.
    struct Inhibitor {
        std::function<std::optional<quint32>(const QString& reason)> Inhibit;
        std::function<void(quint32 cookie)> UnInhibit;
    };

    ScreenAwake(const ScreenAwake&) = delete;
    ScreenAwake& operator=(const ScreenAwake&) = delete;
    ~ScreenAwake();

    static std::shared_ptr<ScreenAwake> Hold();
    static bool IsHeld();

    // The desktop's org.freedesktop.ScreenSaver on the session bus, where
    // that service runs. Tests put a recording one in its place.
    static Inhibitor DesktopInhibitor();
    static void SetInhibitor(Inhibitor inhibitor);

private:
    struct Token {
        explicit Token() = default;
    };

public:
    // Only Hold makes one.
    ScreenAwake(Token, std::optional<quint32> cookie) : m_cookie(cookie) {}

private:

    std::optional<quint32> m_cookie;
};

} // namespace Quorbel::Platform
