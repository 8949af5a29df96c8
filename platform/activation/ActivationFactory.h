#pragma once
// Runtime activation of the in-process engines: a runtime class name is
// mapped to its shared library, which is loaded once with dlopen and asked
// for the class's activation factory (the engine's statics interface). The
// library stays loaded for the life of the process.
//
// Libraries are searched in: every folder of QUORBEL_ENGINE_PATH (separated
// by ':'), the executable's folder, its ../lib, and the build's lib folder.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <span>
#include <utility>

#include "platform/activation/ActivationException.h"

namespace Quorbel::Platform {

struct ComponentLibrary {
    const char* runtimeClassName;
    const char* libraryFileName;
};

// The runtime classes this program activates and the libraries serving them.
std::span<const ComponentLibrary> ComponentLibraries();

// The folders searched for engine libraries, in order.
QStringList EngineSearchPaths();

// The activation factory of runtimeClassName; throws ActivationException when
// the class is unknown or its library cannot be loaded or activated. Safe to
// call from any thread; later calls return the same factory.
void* GetActivationFactory(const QString& runtimeClassName);

template <class Statics>
Statics* GetActivationFactoryAs(const QString& runtimeClassName)
{
    return static_cast<Statics*>(GetActivationFactory(runtimeClassName));
}

// The engines refuse a null array with the value of E_POINTER and an empty
// one with that of E_BOUNDS; both become the program's exceptions here.
// Every other code is returned as it is.
int32_t ThrowIfRefused(int32_t code);

// Calls an engine static and turns the two refusals into exceptions:
// Invoke(statics, &Filterwerk::IEffectsWrapperStatics::effect_sepia, ...).
template <class Statics, class... P, class... A>
int32_t Invoke(Statics* statics, int32_t (Statics::*method)(P...), A&&... args)
{
    return ThrowIfRefused((statics->*method)(std::forward<A>(args)...));
}

}  // namespace Quorbel::Platform
