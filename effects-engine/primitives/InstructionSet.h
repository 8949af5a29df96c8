#pragma once
// The one place the engine asks which instruction sets its hand-written
// fast paths may use. FILTERWERK_ISA caps the choice (read once, at the
// first question): "plain" keeps every fast path off, "avx2" allows the
// AVX2 forms only, "avx512" (or unset) allows whatever the processor has;
// any other value counts as unset. set_isa_cap changes the cap while the
// process runs, so one run can time the forms side by side; every form
// gives the same bytes. Nothing keeps the answer: each operation asks again
// when it starts a row or a pass.
//
// The compiler's vectorised forms of the plain loops follow the same cap
// (CompiledForms.h).

namespace Filterwerk {

enum class InstructionSet {
    avx2,         // AVX2 (with the rest of x86-64-v3 code may assume)
    avx512f,      // AVX-512 F
    avx512bw,     // AVX-512 F and BW
    avx512vbmi,   // AVX-512 F, BW and VBMI
    x86_64_v4,    // AVX2, BMI2, FMA and AVX-512 F, BW, CD, DQ, VL
};

enum class IsaCap { plain, avx2, avx512 };

// The cap in force: FILTERWERK_ISA's (avx512 when unset) until
// set_isa_cap changes it.
IsaCap isa_cap();

// Sets the cap for the operations that start after it (benches and tests;
// never while an operation runs on another thread).
void set_isa_cap(IsaCap cap);

// True where the processor has the set and the cap allows it.
bool isa_available(InstructionSet set);

}  // namespace Filterwerk
