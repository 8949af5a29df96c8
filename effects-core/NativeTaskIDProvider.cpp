#include "effects-core/NativeTaskIDProvider.h"

#include "effects-core/EffectsEngine.h"

namespace Quorbel {

NativeTaskIDProvider::NativeTaskIDProvider(const CancellationToken& cancellationToken)
    : NativeTaskIDProvider(cancellationToken, Editor::Effects::EffectsEngine::InstanceTable())
{
}

NativeTaskIDProvider::NativeTaskIDProvider(const CancellationToken& cancellationToken,
                                           Editor::Effects::IEffectInstanceTable& table)
    : m_table(table)
{
    m_registration = cancellationToken.Register([this] { stop(); });
}

NativeTaskIDProvider::~NativeTaskIDProvider()
{
    m_registration.Dispose();
    try {
        stop();
    } catch (...) {
        // A destructor must not throw; the slot then stays taken.
    }
}

int32_t NativeTaskIDProvider::start()
{
    const std::lock_guard lock(syncObj);
    if (!isobtained) {
        taskID = m_table.Obtain();
        isobtained = true;
    }
    return taskID;
}

void NativeTaskIDProvider::stop()
{
    const std::lock_guard lock(syncObj);
    if (!isobtained) {
        return;
    }
    // Interrupt before releasing: a run still under way with this identifier
    // stops early, and a finished one is simply freed.
    m_table.Interrupt(taskID);
    m_table.Release(taskID);
    isobtained = false;
}

}  // namespace Quorbel
