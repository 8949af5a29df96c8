#pragma once

#include "core/async/CancellationToken.h"
#include "core/cache/IKeyReadable.h"
#include "core/files/WFile.h"
#include "core/net/FileDownloaderStatus.h"
#include "core/net/HttpReader.h"
#include "core/net/TransferLimits.h"
#include "core/queues/IKeyOperationManager.h"
#include "core/queues/KeyOperationContainer.h"
#include "core/queues/KeyOperationQueue.h"
#include "core/queues/OperationQueue.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <cstdint>
#include <memory>
#include <optional>

namespace Quorbel::Net {

// Fetches an address into a new temporary file ("Temp\tmp…") and hands back
// its reference: the network link of the download chains, behind disk caches
// whose values are optional file references. Three gates, in
// this order: one request per address at a time (later ones for the same
// address wait their turn), at most ParallelDownloadCount downloads at once
// (the others wait in arrival order), and a request that finds its address
// already downloading joins that download.
//
// Addresses: "http" and "https", and "ms-appx:///" for the program's own
// files, which are copied out of the package folder and never from outside
// it. Anything else fails with NotSupportedException.
//
// A download fails with WebException when the request fails (connection,
// a status outside 200 to 299), when no response comes or the body stops
// for TimeOut milliseconds or the whole download outlasts Deadline
// (Timeout), when the body is longer than MaxFileSize, announced or as it
// comes (TooLarge), when a redirect leads anywhere but to https (plain http
// only on the loopback host and port asked for: the test servers;
// RedirectRefused), or when the body's length differs from the announced one
// ("filed download file"); the file then appears nowhere. Cancellation ends
// it with OperationCanceledException and aborts it.
//
// As a level of a cache chain it is read by address; its status records
// show the progress of a running download. One thread, like its queues: the
// UI thread in the program.
class FileDownloader : public IO::IKeyReadable<QString, std::optional<IO::WFile>>,
                       public Operation::IKeyOperationManager<QString, FileDownloaderStatus> {
public:
    static constexpr int DefaultTimeOut = 30000;
    static constexpr int DefaultDeadline = 120000;
    static constexpr qint64 DefaultMaxFileSize = 200LL * 1024 * 1024;
    static constexpr std::int32_t DefaultParallelDownloadCount = 3;
    static constexpr qint64 ChunkSize = 102400;

    FileDownloader();
    FileDownloader(const FileDownloader&) = delete;
    FileDownloader& operator=(const FileDownloader&) = delete;

    // The file of a finished download; never an empty value, since every
    // miss is a failure.
    QCoro::Task<std::optional<IO::WFile>> GetObjectAsync(QString key, CancellationToken otoken) override;

    // The number of downloads that may run at once; 0 or less: no limit.
    std::int32_t ParallelDownloadCount() const;
    void SetParallelDownloadCount(std::int32_t count);

    // Milliseconds without a response, or without body bytes, after which a
    // download fails; 0 or less: none.
    int TimeOut() const { return m_limits.InactivityMs; }
    void SetTimeOut(int milliseconds) { m_limits.InactivityMs = milliseconds; }
    // Milliseconds a whole download may take, body included; 0 or less: none.
    int Deadline() const { return m_limits.DeadlineMs; }
    void SetDeadline(int milliseconds) { m_limits.DeadlineMs = milliseconds; }
    // The most bytes a downloaded file may have; 0 or less: no bound.
    qint64 MaxFileSize() const { return m_limits.MaxBytes; }
    void SetMaxFileSize(qint64 bytes) { m_limits.MaxBytes = bytes; }

    // The progress of the running download of key; null when none runs.
    std::shared_ptr<FileDownloaderStatus> GetOperationInfo(const QString& key) const override;

private:
    QCoro::Task<IO::WFile> DownloadAsync(QString key, CancellationToken token);
    // Copies body into a new temporary file, recording progress in status;
    // a reply's body may have at most maxBytes (0 or less: no bound).
    static QCoro::Task<IO::WFile> CopyBodyAsync(QIODevice& body, FileDownloaderStatus& status, qint64 maxBytes,
                                                CancellationToken token);

    Operation::KeyOperationContainer<QString, FileDownloaderStatus> m_operationContainer;
    Operation::OperationQueue<std::int32_t> m_operationQueue;
    Operation::KeyOperationQueue<QString, std::int32_t> m_keyOperationQueue;
    TransferLimits m_limits{DefaultTimeOut, DefaultDeadline, DefaultMaxFileSize, RedirectRule::SecureOnly};
};

} // namespace Quorbel::Net
