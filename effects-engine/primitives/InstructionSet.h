#pragma once
// The one place the engine asks which instruction sets its hand-written
// fast paths may use. FILTERWERK_ISA caps the choice (read once, at the
// first question): "plain" keeps every fast path off, "avx2" allows the
// AVX2 forms only, "avx512-novbmi" allows AVX-512 without VBMI (what an
// x86-64-v4 processor without VBMI has), "avx512" (or unset, or empty)
// allows whatever the processor has. Any other value is refused: the cap
// is then none, cap_refusal() says why, the message goes to standard error
// once, and the library hands out no statics (Activation.cpp), so that a
// misspelt cap never passes for a run of the level it meant.
//
// set_isa_cap changes the cap while the process runs, so one run can time
// the forms side by side; every form gives the same bytes. Nothing keeps
// the answer: each operation asks again when it starts a row or a pass.
//
// The compiler's vectorised forms of the plain loops follow the same cap
// (CompiledForms.h).
#include <string>

namespace Filterwerk {

enum class InstructionSet {
    avx2,         // AVX2 (with the rest of x86-64-v3 code may assume)
    avx512f,      // AVX-512 F
    avx512bw,     // AVX-512 F and BW
    avx512vbmi,   // AVX-512 F, BW and VBMI
    x86_64_v4,    // AVX2, BMI2, FMA and AVX-512 F, BW, CD, DQ, VL
};

// The values are the benches' arguments (their reports name the levels by
// them), so a new level takes the next number rather than its place.
enum class IsaCap { plain = 0, avx2 = 1, avx512 = 2, avx512_novbmi = 3 };

// Every cap, lowest level first.
inline constexpr IsaCap kIsaCaps[] = {IsaCap::plain, IsaCap::avx2, IsaCap::avx512_novbmi, IsaCap::avx512};

// The cap in force: FILTERWERK_ISA's (avx512 when unset or refused) until
// set_isa_cap changes it.
IsaCap isa_cap();

// Sets the cap for the operations that start after it (benches and tests;
// never while an operation runs on another thread).
void set_isa_cap(IsaCap cap);

// True where the processor has the set and the cap allows it.
bool isa_available(InstructionSet set);

// FILTERWERK_ISA's value for a cap ("plain", "avx2", "avx512-novbmi",
// "avx512").
const char* isa_cap_name(IsaCap cap);

// True where this processor can run every form the cap allows, so that a
// run under it is a run of that level (avx512-novbmi: AVX-512 F and BW on an
// x86-64-v4 processor; avx512: VBMI as well).
bool isa_cap_runs_here(IsaCap cap);

// Empty where FILTERWERK_ISA is unset, empty or a level named above; else
// the message that refuses it, naming the values.
const std::string& isa_cap_refusal();

}  // namespace Filterwerk
