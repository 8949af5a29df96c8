#pragma once

#include "core/files/WFile.h"

class QImage;

namespace Quorbel::Editor {

// Writes the picture as PNG to a new temporary file, in full or not at all;
// a failure throws.
IO::WFile SaveToTempPng(const QImage& image);

} // namespace Quorbel::Editor
