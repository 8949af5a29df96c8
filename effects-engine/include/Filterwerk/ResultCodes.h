#pragma once
// Result codes of the effects engine. Every effect static returns one of
// these as a signed 32-bit integer: 0 on success (also after an
// interruption), a negative code on failure.
#include <cstdint>

namespace Filterwerk {

inline constexpr int32_t OK = 0;
// An image of the call could not be allocated: its byte count overflows, a
// size is negative, or memory ran out.
inline constexpr int32_t ERR_NO_MEMORY = -1;
inline constexpr int32_t ERR_ROI_OVERFLOW = -21766;
inline constexpr int32_t ERR_DST_TOO_SMALL = -21767;
inline constexpr int32_t ERR_ROI_X_OUTSIDE = -21769;
inline constexpr int32_t ERR_ROI_Y_OUTSIDE = -21770;
inline constexpr int32_t ERR_NULL_IMAGE = -21772;
// No pixel memory, a stride smaller than the width, a zero width or height,
// a pass count that is not positive, or (effect_Film) identity levels.
inline constexpr int32_t ERR_BAD_IMAGE = -21773;
inline constexpr int32_t ERR_SIZE_MISMATCH = -21774;
// A pixel array holds fewer bytes than its width x height x 4 (or, for an
// overlay, than its own sizes ask for). Nothing is read or written.
inline constexpr int32_t ERR_ARRAY_TOO_SHORT = -21775;

// The two refusals that the caller's runtime turns into exceptions
// (platform/activation does so for the program). They carry the values of
// the classic E_POINTER and E_BOUNDS codes.
// A pixel array (or the colors array of effect_blackandwhite_8) is null.
inline constexpr int32_t ERR_NULL_REFERENCE = static_cast<int32_t>(0x80004003u);
// A pixel array has length 0, or the colors array holds fewer than 8 entries.
inline constexpr int32_t ERR_OUT_OF_BOUNDS = static_cast<int32_t>(0x8000000Bu);

// The static is declared but its effect is not built into this library yet.
inline constexpr int32_t ERR_NOT_BUILT = static_cast<int32_t>(0x80004001u);
// DllGetActivationFactory's answer where FILTERWERK_ISA names no
// instruction level the engine knows (the message went to standard error):
// the library hands out no statics. The value of the classic E_INVALIDARG.
inline constexpr int32_t ERR_ISA_CAP_REFUSED = static_cast<int32_t>(0x80070057u);
// An unexpected failure inside the engine (a bug); nothing is promised about
// the destination.
inline constexpr int32_t ERR_UNEXPECTED = static_cast<int32_t>(0x8000FFFFu);

}  // namespace Filterwerk
