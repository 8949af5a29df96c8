#pragma once

#include "core/async/CancellationToken.h"
#include "core/files/FileAccess.h"
#include "core/files/FileMode.h"

#include <QFile>
#include <QString>

#include <memory>

namespace Quorbel::IO {
class WFile;
}

// The blocking disk work behind WFile and TempStream. These run on whatever
// thread calls them; the asynchronous operations call them either before they
// first suspend or on the thread pool.
namespace Quorbel::IO::Detail {

// Where a reference's file lies on disk, and whether it may be changed there.
struct DiskTarget {
    QString path;
    bool readOnly = false;
};

// Throws std::invalid_argument for a null path or one that leaves its folder.
DiskTarget ResolveTarget(const WFile& file);

// Opens the file by the rules that WFile::OpenAsRandomStreamAsync documents.
std::unique_ptr<QFile> OpenDiskFile(const DiskTarget& target, FileMode mode, FileAccess access);

// Creates the folders above path.
void EnsureParentFolder(const QString& path);

// Throws the exception that fits a failed open or create of path: access
// denied when the file or its folder refuses it, otherwise an IOException.
[[noreturn]] void ThrowOpenFailure(const QFileDevice& device, const QString& path, bool forWriting);

// Copies the file at sourcePath to destinationPath through a temporary file
// beside the destination that replaces it only once every byte arrived. On a
// failure or a cancellation (checked between chunks and at the end) the
// destination is left as it was and nothing else remains.
void CopyFileContents(const QString& sourcePath, const QString& destinationPath, const CancellationToken& token,
                      qint64 bufferSize);

} // namespace Quorbel::IO::Detail
