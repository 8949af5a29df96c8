#pragma once

#include "resources/SvgElement.h"

namespace Quorbel::Svg {

// A picture as the drawing engine's reader can take it: one flat list under
// the root of the gradients, then every shape that shows, in drawing order,
// each as a path in absolute coordinates with its own paint.
//   - What only stands ready for reuse (inside defs, symbol, clipPath, mask,
//     pattern, marker) is not drawn in place; a use draws the element it
//     names, moved by its x and y and its transform.
//   - transform attributes are applied to the coordinates (and the stroke
//     width scaled with them); a text keeps the whole transform as a matrix.
//   - Each shape's fill, stroke and their widths, caps and joins are its own
//     or inherited from its groups, from presentation attributes, from the
//     rules of the document's style sheets (by tag, class and id) and from
//     its style attribute, later ones winning; colours are written #rrggbb;
//     group opacities are multiplied into the shapes.
//   - A gradient that takes its stops from another (href) gets them copied.
// Throws SvgUndrawableError for a use that names nothing in the document or
// leads back to itself.
class SvgFlatDocument {
public:
    static SvgElement Of(const SvgElement& root);
};

} // namespace Quorbel::Svg
