/*
 * Decides whether a fast path may run from two facts: what the processor reports, and a cap that
 * starts from FILTERWERK_ISA and can be replaced while the process runs. All three states are
 * function-local statics, so each is set up at its first use, and only once even when several
 * threads ask together. The refusal text belongs to the environment reading, so set_isa_cap does
 * not clear it.
 */
#include "effects-engine/primitives/InstructionSet.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Filterwerk {

namespace {

struct CapReading {
    IsaCap cap = IsaCap::avx512;
    std::string refusal;
};

CapReading read_cap()
{
    CapReading reading;
    const char* value = std::getenv("FILTERWERK_ISA");
    if (value == nullptr || *value == '\0') {
        return reading;
    }
    for (const IsaCap cap : kIsaCaps) {
        // The whole name must match, case included: "avx2" is found, "AVX2" falls through to the
        // refusal with the cap still at its avx512 default.
        if (std::strcmp(value, isa_cap_name(cap)) == 0) {
            reading.cap = cap;
            return reading;
        }
    }
    reading.refusal = std::string("FILTERWERK_ISA=\"") + value +
                      "\" is not an instruction level of the effects engine; it takes plain, avx2, avx512-novbmi "
                      "or avx512 (lower case), or unset for no cap. The engine refuses to start.";
    // Said once, where whoever set the variable looks first; the library
    // then hands out no statics, and the program says the engine did not
    // start.
    std::fprintf(stderr, "Filterwerk: %s\n", reading.refusal.c_str());
    return reading;
}

const CapReading& environment_cap()
{
    static const CapReading reading = read_cap();
    return reading;
}

struct Processor {
    bool avx2, avx512f, avx512bw, avx512vbmi, x86_64_v4;
};

const Processor& processor()
{
    static const Processor found = [] {
        __builtin_cpu_init();
        const bool avx2 = __builtin_cpu_supports("avx2");
        const bool f = __builtin_cpu_supports("avx512f");
        // Each wider set includes the narrower result, so BW is never reported without F, nor VBMI
        // or v4 without both.
        const bool bw = f && __builtin_cpu_supports("avx512bw");
        const bool v4 = avx2 && bw && __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("fma") &&
                        __builtin_cpu_supports("avx512cd") && __builtin_cpu_supports("avx512dq") &&
                        __builtin_cpu_supports("avx512vl");
        return Processor{avx2, f, bw, bw && __builtin_cpu_supports("avx512vbmi"), v4};
    }();
    return found;
}

std::atomic<IsaCap>& cap_in_force()
{
    // Even when set_isa_cap is the first call, the variable is read here before the new cap
    // replaces it.
    static std::atomic<IsaCap> cap{environment_cap().cap};
    return cap;
}

}  // namespace

// Relaxed order is enough, as the cap is a single value that publishes no other data.
IsaCap isa_cap() { return cap_in_force().load(std::memory_order_relaxed); }

void set_isa_cap(IsaCap cap) { cap_in_force().store(cap, std::memory_order_relaxed); }

bool isa_available(InstructionSet set)
{
    const Processor& has = processor();
    const IsaCap cap = isa_cap();
    // The enum's numbers do not follow the levels (avx512 is 2, avx512_novbmi is 3), so caps are
    // compared by name, not by size.
    const bool avx512 = cap == IsaCap::avx512 || cap == IsaCap::avx512_novbmi;
    switch (set) {
    case InstructionSet::avx2:
        return cap != IsaCap::plain && has.avx2;
    case InstructionSet::avx512f:
        return avx512 && has.avx512f;
    case InstructionSet::avx512bw:
        return avx512 && has.avx512bw;
    case InstructionSet::avx512vbmi:
        return cap == IsaCap::avx512 && has.avx512vbmi;
    case InstructionSet::x86_64_v4:
        return avx512 && has.x86_64_v4;
    }
    return false;
}

const char* isa_cap_name(IsaCap cap)
{
    switch (cap) {
    case IsaCap::plain:
        return "plain";
    case IsaCap::avx2:
        return "avx2";
    case IsaCap::avx512_novbmi:
        return "avx512-novbmi";
    case IsaCap::avx512:
        return "avx512";
    }
    return "?";
}

// Asks the processor alone and ignores the cap in force. The AVX-512 levels need all of x86_64_v4,
// so a processor with F and BW but no VL gives false here, although isa_available may still allow
// avx512bw.
bool isa_cap_runs_here(IsaCap cap)
{
    const Processor& has = processor();
    switch (cap) {
    case IsaCap::plain:
        return true;
    case IsaCap::avx2:
        return has.avx2;
    case IsaCap::avx512_novbmi:
        return has.x86_64_v4;
    case IsaCap::avx512:
        return has.x86_64_v4 && has.avx512vbmi;
    }
    return false;
}

const std::string& isa_cap_refusal() { return environment_cap().refusal; }

}  // namespace Filterwerk
