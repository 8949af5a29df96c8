/*
 * Writes log lines to a file from a one-thread pool, so callers do not wait for the disk. The
 * constructor queues Init first, and later writes and flushes run after it in the order they were
 * queued. The stream is touched only by those tasks until the destructor has waited for them, so
 * it needs no lock.
 */
#include "core/diagnostics/FileLogger.h"

#include "core/files/DiskOperations.h"
#include "core/files/IOException.h"

#include <QPromise>

#include <memory>

namespace Quorbel {

FileLogger::FileLogger(IO::WFile file) : m_file(std::move(file))
{
    try {
        m_path = m_file.FileFullPath();
    } catch (const std::exception&) {
        m_path = m_file.FilePath();
    }
    m_queue.setMaxThreadCount(1);
    m_queue.start([this] { Init(); });
}

FileLogger::~FileLogger()
{
    // Queued tasks use this object and its stream, so they must finish before the stream is
    // closed.
    m_queue.waitForDone();
    if (m_stream)
        m_stream->close();
}

void FileLogger::Init()
{
    // A log that cannot be opened leaves the logger without a file; the writes
    // then fail one by one instead of the program.
    try {
        const IO::Detail::DiskTarget target = IO::Detail::ResolveTarget(m_file);
        QFile::remove(target.path);
        m_stream = IO::Detail::OpenDiskFile(target, IO::FileMode::CreateNew, IO::FileAccess::Write);
    } catch (...) {
        m_stream.reset();
    }
}

template <class Result, class Work>
QFuture<Result> FileLogger::Enqueue(Work work)
{
    // QPromise can only be moved; sharing it lets the queued lambda be copied.
    auto promise = std::make_shared<QPromise<Result>>();
    QFuture<Result> future = promise->future();
    promise->start();
    m_queue.start([promise, work = std::move(work)]() mutable {
        try {
            if constexpr (std::is_void_v<Result>)
                work();
            else
                promise->addResult(work());
        } catch (...) {
            // A failure in the work reaches whoever waits on the future instead of escaping into
            // the pool thread.
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
    return future;
}

QFuture<void> FileLogger::Write(const QString& text)
{
    // The line is encoded here and owned by the task, so the caller's text may change afterwards.
    return Enqueue<void>([this, line = text.toUtf8() + '\n'] {
        if (!m_stream)
            throw IO::IOException(QStringLiteral("The log file %1 is not open").arg(m_path), m_path);
        if (m_stream->write(line) != line.size() || !m_stream->flush())
            throw IO::IOException(QStringLiteral("Cannot write %1: %2").arg(m_path, m_stream->errorString()), m_path);
    });
}

QFuture<bool> FileLogger::Flush()
{
    // Without an open file this yields false, whereas Write fails with an exception.
    return Enqueue<bool>([this] { return m_stream && m_stream->flush(); });
}

} // namespace Quorbel
