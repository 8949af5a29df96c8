#pragma once

#include "core/files/WFile.h"

#include <QImage>

namespace Quorbel::Editor {

// Writes the picture as PNG to a new temporary file, in full or not at all;
// a failure throws std::runtime_error. A quality of 0 to 100 trades size for
// speed as QImageWriter does (-1: its default).
IO::WFile SaveToTempPng(const QImage& image, int quality = -1);

} // namespace Quorbel::Editor
