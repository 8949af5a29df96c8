#pragma once

#include <QString>

namespace Quorbel::Resources::Tools {

// Draws every item of one packaged list into one picture for a person to
// look at: SVG items through the program's own SVG reader and drawing
// control, pictures through the image readers, each with its name. The
// package folder must be the one the list lies in; throws std::runtime_error
// for an item that does not load.
void WriteContactSheet(const QString& packageFolder, const QString& list, const QString& output);

} // namespace Quorbel::Resources::Tools
