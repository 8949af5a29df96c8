#pragma once

#include "core/async/CancellationToken.h"
#include "core/files/WFile.h"

#include <QBuffer>
#include <QIODevice>
#include <QSet>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace Quorbel::IO {

// Temporary files and stream copies. A temporary file is "Temp\tmp<guid>" in
// the temporary folder. Lengths and positions are byte counts; -1 stands for
// one the caller does not give (a length of -1 copies to the end of the
// source). A cancelled operation ends with OperationCanceledException.
//
// The copies read a sequential source (a network reply, a socket) as its
// bytes arrive, resuming on the calling thread; a file or a buffer is read
// chunk by chunk without waiting.
class TempStream {
public:
    // Copies shorter than this stay in memory (CopyToTempStreamAsync).
    static inline qint32 MaxMemoryTempFileSize = 102400;
    // The relative folder of the temporary files.
    static inline QString TempStreamFileDirectory = QStringLiteral("Temp");
    // Makes the temporary file names when set.
    static inline std::function<QString()> TempFileNameGenerator;

    static constexpr qint64 DefaultBufferSize = 102400;

    // "tmp" followed by a new GUID (36 characters, lower case), no extension.
    static QString GenerateTempFileName();
    // TempStreamFileDirectory joined with fileName.
    static QString GenerateTempFilePath(const QString& fileName);
    static QString GenerateTempFilePath();
    // A reference to a fresh temporary path; nothing is created.
    static WFile GenerateTempFile();

    // Copies up to length bytes of stream, from its position, into a new
    // temporary file. The file appears only once the copy is complete: a
    // failed or cancelled copy leaves nothing behind.
    static QCoro::Task<WFile> CopyToTempFileAsync(QIODevice& stream, CancellationToken token, qint64 length = -1);
    static QCoro::Task<WFile> CopyToTempFileAsync(QIODevice& stream, qint64 length = -1);

    // Copies up to length bytes from position (the current one when -1) into
    // memory when length is below MaxMemoryTempFileSize, else into a temporary
    // file; a length of -1 always takes a file. The stream returned is at its
    // start; a temporary file behind it is already unlinked, so it disappears
    // when the stream is closed.
    static QCoro::Task<std::unique_ptr<QIODevice>> CopyToTempStreamAsync(QIODevice& stream, CancellationToken token,
                                                                        qint64 position = -1, qint64 length = -1);
    static QCoro::Task<std::unique_ptr<QIODevice>> CopyToTempStreamAsync(QIODevice& stream, qint64 position = -1,
                                                                        qint64 length = -1);

    // Copies up to length bytes into a new memory stream, returned at its start.
    static QCoro::Task<std::unique_ptr<QBuffer>> CopyToMemoryStreamAsync(QIODevice& stream, CancellationToken token,
                                                                        qint64 length = -1);
    static QCoro::Task<std::unique_ptr<QBuffer>> CopyToMemoryStreamAsync(QIODevice& stream, qint64 length = -1);

    // Copies up to length bytes from the source's position to the
    // destination's, through one buffer of bufferSize bytes, and yields the
    // number copied. The token is checked before every chunk and after every
    // write. A source that is not readable or a destination that is not
    // writable fails, as does a failing read or write; the bytes written so
    // far stay. Neither stream is flushed, moved back or closed.
    static QCoro::Task<qint64> CopyToAsync(QIODevice& source, QIODevice& destination, CancellationToken token,
                                           qint64 length = -1, qint64 bufferSize = DefaultBufferSize);
    static QCoro::Task<qint64> CopyToAsync(QIODevice& source, QIODevice& destination, qint64 length,
                                           qint64 bufferSize = DefaultBufferSize);
    // As above, and calls percentCallback with the running byte total: 0
    // first, then after every chunk written.
    static QCoro::Task<qint64> CopyToAsync(QIODevice& source, QIODevice& destination, CancellationToken token,
                                           std::function<void(qint64)> percentCallback, qint64 length = -1,
                                           qint64 bufferSize = DefaultBufferSize);

    // Removes the files under the temporary folder's "Temp" whose relative
    // paths ("Temp\tmp…", either separator) namesToKeep does not hold, and the
    // folders left empty there. Everything else in the temporary folder, the
    // caches under "Cache" included, stays. Returns the number of files
    // removed. Meant for the start of the primary instance.
    static int RemoveStaleTempFiles(const QSet<QString>& namesToKeep);
};

} // namespace Quorbel::IO
