#pragma once

#include "controls/web/engine/WebPageEngine.h"

#include <QString>

namespace Quorbel {

// Loads the browser engine's module when the first web page opens, once for
// the life of the process. The engine draws through OpenGL and shares its
// textures with the windows' contexts: linked into the program, its library
// would have the application create the shared context as it starts, which
// loads the whole OpenGL stack (on a software-drawn screen a compiler too)
// before the first window shows. Here the shared context is made just before
// the module is loaded, as the engine would have made it, so the engine finds
// what it needs and has nothing to warn about.
class WebPageEngineModule {
public:
    // The module's maker, or null when the module cannot be loaded (Error
    // says why).
    static MakeWebPageEngine Maker();
    static QString Error();
};

} // namespace Quorbel
