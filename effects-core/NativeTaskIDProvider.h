#pragma once
// One engine instance identifier held for one worker run, tied to the run's
// cancellation token: cancelling the run interrupts the engine call under way
// and gives the identifier back.
#include "core/async/CancellationToken.h"
#include "effects-core/IEffectInstanceTable.h"

#include <cstdint>
#include <mutex>

namespace Quorbel {

class NativeTaskIDProvider {
public:
    // The table defaults to the engine's own; it must outlive the provider.
    explicit NativeTaskIDProvider(const CancellationToken& cancellationToken);
    NativeTaskIDProvider(const CancellationToken& cancellationToken, Editor::Effects::IEffectInstanceTable& table);
    // Gives back an identifier still held, so that no slot is lost when a run
    // ends by an exception before its stop.
    ~NativeTaskIDProvider();

    NativeTaskIDProvider(const NativeTaskIDProvider&) = delete;
    NativeTaskIDProvider& operator=(const NativeTaskIDProvider&) = delete;

    // The held identifier, obtaining one first when none is held; -1 when the
    // engine had none free (the run then cannot be interrupted).
    int32_t start();
    // Interrupts and gives back the held identifier, if any.
    void stop();

private:
    Editor::Effects::IEffectInstanceTable& m_table;
    std::mutex syncObj;
    bool isobtained = false;
    int32_t taskID = -1;
    // Last, so that it is dropped first: once it is gone the cancellation
    // callback no longer runs and cannot reach a destroyed provider.
    CancellationTokenRegistration m_registration;
};

}  // namespace Quorbel
