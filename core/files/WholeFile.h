#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

namespace Quorbel::IO {

// Why a file could not be written, as far as a user can act on it.
enum class WriteFailure {
    None,
    DiskFull, // no room left on the file system (or the user's quota there)
    ReadOnly, // the file system or the folder does not take writes
    Other,    // anything else; `reason` holds the system's words
};

struct WriteOutcome {
    WriteFailure failure = WriteFailure::None;
    QString reason;

    bool Ok() const { return failure == WriteFailure::None; }
};

// A file replaced whole or not at all. QSaveFile writes through a buffer
// and its commit puts the new file in place even when flushing that buffer
// failed (a full disk after the first block), so what was a good file
// becomes a cut one. These flush and sync the new content and check every
// step before it takes the old file's place; on any failure the old file
// stays as it was and the new one is removed.
class WholeFile final {
public:
    // Writes bytes as the whole content of path.
    static WriteOutcome Write(const QString& path, const QByteArray& bytes);

    // Ends an open QSaveFile into which everything has been written:
    // flushes, syncs, checks, then commits, or cancels it on a failure.
    static WriteOutcome Commit(QSaveFile& file);

    // The failure of an open, write or commit of file, named by what the
    // file system says: a full disk, a read-only one, or another reason.
    static WriteOutcome FailureOf(const QFileDevice& file);
    // The same for a write to path that failed for reason, where only the
    // file system can tell which it was.
    static WriteOutcome FailureAt(const QString& path, const QString& reason);
};

} // namespace Quorbel::IO
