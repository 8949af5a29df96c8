#pragma once

namespace LumetraC {

// The parameter record a colour-splash brush is made with. The splash brush
// takes all its values through its own setters, so the record carries none.
struct DrawBrushInfo {};

} // namespace LumetraC
