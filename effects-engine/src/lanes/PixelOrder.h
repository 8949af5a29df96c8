#pragma once
// Where a pixel's bytes sit: the engine's order (alpha, red, green, blue) or
// the caller's arrays' (each pixel's four bytes reversed: blue, green, red,
// alpha).

namespace Filterwerk {

enum class PixelOrder { engine, caller };

}  // namespace Filterwerk
