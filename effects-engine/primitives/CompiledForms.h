#pragma once
// The compiler's vectorised forms of a plain loop, chosen by the engine.
//
// A loop written for the compiler to vectorise is compiled once per
// instruction level: its body is a function inlined into each form, and
// the function callers name runs the widest form that isa_available allows,
// so FILTERWERK_ISA caps these forms as it caps the hand-written ones (the
// loader's choice of target_clones would follow the processor alone).
//
//   FILTERWERK_FORM_BODY void add_rows_body(const uint8_t* __restrict a, uint8_t* __restrict b, int32_t n)
//   { ...the loop... }
//   FILTERWERK_FORMS_ENTRY
//   void add_rows(const uint8_t* __restrict a, uint8_t* __restrict b, int32_t n)
//   {
//       FILTERWERK_IN_FORMS(add_rows_body(a, b, n));
//   }
//
// FILTERWERK_IN_FORMS builds x86-64-v4, AVX2 and plain forms,
// FILTERWERK_IN_AVX2_FORMS AVX2 and plain ones, FILTERWERK_IN_V4_FORMS
// x86-64-v4 and plain ones. The forms share the body's source and the
// engine's floating-point options (no contraction), so they give the same
// bytes; the body keeps its parameters' __restrict through the inlining.
// The function callers name stays out of line, as a clone's entry did:
// inlined into its callers, it changed their own code (a 3 x 3
// convolution's edge loop ran a fifth slower).

namespace Filterwerk {

enum class CompiledForm { plain, avx2, x86_64_v4 };

// The widest form the processor has and the cap allows, asked again at
// every call (set_isa_cap may change it between operations).
CompiledForm compiled_form();

}  // namespace Filterwerk

#define FILTERWERK_FORM_BODY [[gnu::always_inline]] inline
#define FILTERWERK_FORMS_ENTRY [[gnu::noinline]]

#define FILTERWERK_IN_FORMS(...)                                                                  \
    switch (::Filterwerk::compiled_form()) {                                                      \
    case ::Filterwerk::CompiledForm::x86_64_v4:                                                   \
        return [&]() __attribute__((target("arch=x86-64-v4"))) { return __VA_ARGS__; }();         \
    case ::Filterwerk::CompiledForm::avx2:                                                        \
        return [&]() __attribute__((target("avx2"))) { return __VA_ARGS__; }();                   \
    case ::Filterwerk::CompiledForm::plain:                                                       \
        break;                                                                                    \
    }                                                                                             \
    return __VA_ARGS__

#define FILTERWERK_IN_AVX2_FORMS(...)                                                             \
    if (::Filterwerk::compiled_form() != ::Filterwerk::CompiledForm::plain) {                     \
        return [&]() __attribute__((target("avx2"))) { return __VA_ARGS__; }();                   \
    }                                                                                             \
    return __VA_ARGS__

#define FILTERWERK_IN_V4_FORMS(...)                                                               \
    if (::Filterwerk::compiled_form() == ::Filterwerk::CompiledForm::x86_64_v4) {                 \
        return [&]() __attribute__((target("arch=x86-64-v4"))) { return __VA_ARGS__; }();         \
    }                                                                                             \
    return __VA_ARGS__
