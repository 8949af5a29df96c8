#pragma once

#include <QColor>
#include <QString>

#include <optional>

namespace Quorbel::Editor::ShapeMasks {

// The colour a background chooser answers with, as text: "#RRGGBB" and
// "RRGGBB" are opaque, "#AARRGGBB" and "AARRGGBB" keep their alpha; blanks
// around the text are allowed. Anything else is no colour, so the caller can
// say so and keep the background it has.
std::optional<QColor> ParseBackgroundColor(const QString& text);

} // namespace Quorbel::Editor::ShapeMasks
