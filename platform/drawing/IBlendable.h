#pragma once

#include "platform/drawing/BlendModes.h"

namespace LumetraC {

// Something that is combined with what lies below it in a blend mode.
class IBlendable {
public:
    virtual ~IBlendable() = default;
    virtual BlendModes BlendMode() const = 0;
    virtual void SetBlendMode(BlendModes mode) = 0;
};

} // namespace LumetraC
