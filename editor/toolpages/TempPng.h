#pragma once

#include "core/files/WFile.h"

#include <QImage>

namespace Quorbel::Editor {

// Writes the picture as PNG (BandedPng) to a new temporary file, in full or
// not at all; a failure throws std::runtime_error.
IO::WFile SaveToTempPng(const QImage& image);

} // namespace Quorbel::Editor
