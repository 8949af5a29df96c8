#pragma once

#include "resources/SvgElement.h"

namespace Quorbel::Svg {

// The picture with every use of a symbol drawn in place, for QtSvg, which in
// the Qt this program is built on draws no symbol ("link #s is undefined")
// and would leave such a sticker empty. Each use that names a symbol becomes
// a group with the use's own attributes, moved by its x and y after its
// transform, the symbol's view box fitted into the use's (else the symbol's)
// width and height as its preserveAspectRatio says, holding a copy of the
// symbol's content; the symbols themselves go, as they never draw in place.
// Uses of other elements stay as they are. Throws SvgUndrawableError for a
// use that names nothing in the picture or whose symbols lead back to
// themselves.
class SvgSymbolInliner {
public:
    static SvgElement Of(const SvgElement& root);
};

} // namespace Quorbel::Svg
