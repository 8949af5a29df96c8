#pragma once

#include <QUrl>

#include <functional>

class QWidget;

namespace Quorbel {

// The browser engine's half of a WebPageView, made by the module that links
// the engine (controls/web/engine/). Only this header is shared between the
// module and the program: what the page asks and says goes through the
// hooks, so the module needs none of the program's libraries.
class WebPageEngine {
public:
    struct Hooks {
        // Asked before the page goes to an address (in its main frame or
        // another); false keeps it where it is.
        std::function<bool(const QUrl& address, bool mainFrame)> acceptNavigation;
        // A load that ended, and whether it succeeded.
        std::function<void(const QUrl& address, bool succeeded)> loadEnded;
    };

    WebPageEngine() = default;
    WebPageEngine(const WebPageEngine&) = delete;
    WebPageEngine& operator=(const WebPageEngine&) = delete;
    // Takes the view and its page (and its own profile) with it, the page
    // first; no hook is called any more.
    virtual ~WebPageEngine() = default;

    // The view, a child of the parent it was made in.
    virtual QWidget* Widget() = 0;
    virtual void Load(const QUrl& address) = 0;
    // The address shown; empty before the first load.
    virtual QUrl Address() const = 0;
};

// The module's one entry: a view in parent on the engine's shared profile, or
// on a profile of its own that keeps nothing on disk and sees no other page's
// cookies. Links of schemes the engine would hand to other programs are never
// followed.
using MakeWebPageEngine = WebPageEngine* (*)(QWidget* parent, bool ownProfile, WebPageEngine::Hooks hooks);
inline constexpr char MakeWebPageEngineSymbol[] = "QuorbelMakeWebPageEngine";
inline constexpr char WebPageEngineLibrary[] = "libquorbel_web_engine.so";

} // namespace Quorbel
