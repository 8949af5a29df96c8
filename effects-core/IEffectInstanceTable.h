#pragma once
// The effects engine's table of instance identifiers, as the effect tools use
// it: an identifier is obtained for one engine run, can be interrupted from
// another thread while that run is under way, and is then given back.
#include <cstdint>

namespace Quorbel::Editor::Effects {

class IEffectInstanceTable {
public:
    virtual ~IEffectInstanceTable() = default;

    // 0..1023, or -1 when no identifier is free (a run with -1 cannot be
    // interrupted).
    virtual int32_t Obtain() = 0;
    virtual void Release(int32_t id) = 0;
    virtual void Interrupt(int32_t id) = 0;
};

}  // namespace Quorbel::Editor::Effects
