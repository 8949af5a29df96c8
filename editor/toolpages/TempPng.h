#pragma once

#include "core/files/WFile.h"

#include <QCoro/QCoroTask>

class QImage;

namespace Quorbel::Editor {

// Writes the picture as PNG to a new temporary file, in full or not at all;
// a failure throws.
IO::WFile SaveToTempPng(const QImage& image);

// The same on the thread pool, at a quicker compression: a tool's result is
// a working file that the editor reads back at once, so time matters more
// than the last tenth of its size. The file is named on the calling thread.
QCoro::Task<IO::WFile> SaveToTempPngAsync(QImage image);

} // namespace Quorbel::Editor
