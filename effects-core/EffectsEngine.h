#pragma once
// The effect tools' road to the effects engine. The engine starts with every
// instance identifier taken, so the first use in the process frees the table,
// once, for every page that uses the engine; freeing it again later would
// hand out identifiers that runs still hold.
#include "effects-engine/include/Filterwerk/EffectsWrapper.h"
#include "effects-core/IEffectInstanceTable.h"

#include <cstdint>

namespace Quorbel::Editor::Effects {

class EffectsEngine final : public IEffectInstanceTable {
public:
    // The engine's statics, with the identifier table ready. Throws
    // Platform::ActivationException when the engine cannot be loaded.
    static Filterwerk::IEffectsWrapperStatics* Statics();

    // The engine's identifier table shared by the whole process.
    static EffectsEngine& InstanceTable();

    // Obtaining and releasing are serialised by one process-wide lock, so
    // that no two callers can ever be handed the same identifier.
    static int32_t obtainEffectInstanceID();
    static void releaseEffectInstanceID(int32_t id);

    int32_t Obtain() override { return obtainEffectInstanceID(); }
    void Release(int32_t id) override { releaseEffectInstanceID(id); }
    void Interrupt(int32_t id) override;

private:
    EffectsEngine() = default;
};

}  // namespace Quorbel::Editor::Effects
