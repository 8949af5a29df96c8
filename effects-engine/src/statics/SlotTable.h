#pragma once
// The table of the 98 statics in interface order: name, parameter list,
// whether the static has a fade parameter, whether its interrupt flag reaches
// the core, whether its output is random by design, and the function that
// runs it (null while the static is not built: it then returns ERR_NOT_BUILT
// and does nothing else).
#include <cstdint>
#include <span>
#include <string>

#include "Filterwerk/EffectsWrapper.h"
#include "effects-engine/src/statics/StaticCall.h"

namespace Filterwerk {

enum class Fade : uint8_t { No, Yes };
// Table: an operation on the instance table (no pixels). Ignored: the static
// accepts interruptable and instanceID but its core runs to the end. Core:
// they become the interrupt pointer of the core.
enum class Flag : uint8_t { Table, Ignored, Core };
enum class Output : uint8_t { Deterministic, Random };

using RunFn = int32_t (*)(StaticCall& call);
// Calls the static through the public interface with the packed arguments.
using ThroughFn = int32_t (*)(IEffectsWrapperStatics& statics, const StaticCall& call);
// The parameter kinds of the interface method, one letter per entry:
// u length, p input array, o output array, i int, f float, b bool.
using KindsFn = std::string (*)();

struct SlotEntry {
    int32_t index;       // 0..97; the interface slot is index + 6
    const char* name;
    Fade fade;
    Flag flag;
    Output output;
    // The parameters after the common six (the whole list for the instance
    // table operations and effect_colors_preserved), as "type name, ...".
    const char* params;
    RunFn run;
    ThroughFn through;
    KindsFn kinds;
};

inline constexpr int32_t kStaticCount = 98;

std::span<const SlotEntry> slot_table();

// Runs static `index` on the packed arguments: ERR_NOT_BUILT when it is not
// built; the interrupt pointer chosen from the Flag column; allocation
// failure inside the core gives ERR_NO_MEMORY.
int32_t run_static(int32_t index, StaticCall& call);

}  // namespace Filterwerk
