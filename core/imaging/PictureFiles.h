#pragma once

#include "core/files/WFile.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <QCoro/QCoroTask>

// File work shared by the BitmapBin operations.
namespace Quorbel::Imaging::Detail {

// Where file lies on disk, for writing. Throws std::invalid_argument for a
// null path or one that leaves its folder, and UnauthorizedAccessException for
// a package file.
QString WritablePath(const IO::WFile& file);

// Makes bytes the whole content of the file at path, through a temporary
// sibling that replaces it once complete, creating the folders above it.
// Blocking; throws IOException.
void ReplaceFile(const QString& path, const QByteArray& bytes);

// Opens file for reading and decodes it on the thread pool.
QCoro::Task<QImage> DecodeFileAsync(IO::WFile file);

} // namespace Quorbel::Imaging::Detail
