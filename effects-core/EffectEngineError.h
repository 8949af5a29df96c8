#pragma once
// An effects engine call that answered a failure code: the run's result is
// not a picture, so the run fails instead of showing whatever the engine
// left in the destination.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace Quorbel {

class EffectEngineError : public std::runtime_error {
public:
    EffectEngineError(const std::string& operation, int32_t code)
        : std::runtime_error("the effects engine's " + operation + " failed with code " + std::to_string(code)),
          Operation(operation),
          Code(code)
    {
    }

    std::string Operation;
    int32_t Code;
};

}  // namespace Quorbel
