#pragma once

#include "core/files/WFile.h"

#include <QFile>
#include <QFuture>
#include <QString>
#include <QThreadPool>

#include <memory>

namespace Quorbel {

// Writes text lines to a log file. The file is emptied when the logger is
// made and stays open for its lifetime. Writes may come from any thread; they
// run one at a time, in the order they were made, on the logger's own worker,
// and each one ends with the file holding whole lines.
class FileLogger {
public:
    explicit FileLogger(IO::WFile file);
    // Waits for the writes still queued, then closes the file.
    ~FileLogger();
    FileLogger(const FileLogger&) = delete;
    FileLogger& operator=(const FileLogger&) = delete;

    const IO::WFile& File() const { return m_file; }

    // Appends text and "\n" and stores them. The future fails (with the
    // IOException) when the file could not be opened or written.
    QFuture<void> Write(const QString& text);
    // Stores what is buffered; true when that succeeded.
    QFuture<bool> Flush();

    int StringLogSize = 0;
    static inline QString StringLog;

private:
    void Init();
    // Queues work on the logger's worker and gives a future that ends with it.
    // The future has no task attached, so waiting on it can never run the
    // work on the waiting thread, beside the worker.
    template <class Result, class Work>
    QFuture<Result> Enqueue(Work work);

    IO::WFile m_file;
    QString m_path;
    QThreadPool m_queue;
    // Used only by tasks of m_queue, which run one at a time.
    std::unique_ptr<QFile> m_stream;
};

} // namespace Quorbel
