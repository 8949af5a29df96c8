/*
 * Loads the engine's statics on first use and forwards obtaining, releasing and interrupting to
 * them. EffectsEngine objects hold no state, so the interface methods and the static ones act on
 * the same engine table.
 */
#include "effects-core/EffectsEngine.h"

#include "platform/activation/ActivationFactory.h"

#include <mutex>

namespace Quorbel::Editor::Effects {

namespace {

std::mutex& IdentifierLock()
{
    static std::mutex mSynchObj;
    return mSynchObj;
}

}  // namespace

Filterwerk::IEffectsWrapperStatics* EffectsEngine::Statics()
{
    // A failed activation throws out of the initialiser, so the next call
    // tries again.
    static Filterwerk::IEffectsWrapperStatics* const statics = [] {
        auto* engine = Platform::GetActivationFactoryAs<Filterwerk::IEffectsWrapperStatics>(
            QString::fromLatin1(Filterwerk::kRuntimeClassName));
        // Running this inside the initialiser makes concurrent first callers wait, so none gets
        // the pointer before the table is ready.
        engine->initInterruptFlags();
        return engine;
    }();
    return statics;
}

EffectsEngine& EffectsEngine::InstanceTable()
{
    static EffectsEngine table;
    return table;
}

int32_t EffectsEngine::obtainEffectInstanceID()
{
    auto* engine = Statics();
    const std::lock_guard lock(IdentifierLock());
    return engine->obtainEffectInstanceIdentifier();
}

void EffectsEngine::releaseEffectInstanceID(int32_t id)
{
    auto* engine = Statics();
    const std::lock_guard lock(IdentifierLock());
    engine->releaseEffectInstanceIdentifier(id);
}

void EffectsEngine::Interrupt(int32_t id)
{
    // No identifier lock here, so an interrupt does not wait for an obtain or release.
    Statics()->interruptEffectInstance(id);
}

}  // namespace Quorbel::Editor::Effects
