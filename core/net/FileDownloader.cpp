/*
 * Downloads an address into a temporary file, passing each request through nested gates before a
 * transfer starts. DownloadAsync picks the source, a package file or an HTTP response, and
 * CopyBodyAsync writes the body and checks it. The container's status record is shared: the
 * transfer writes its sizes while GetOperationInfo hands it to whoever shows progress.
 */
#include "core/net/FileDownloader.h"

#include "core/files/DiskOperations.h"
#include "core/files/IOException.h"
#include "core/files/TempStream.h"
#include "core/net/PackageAddress.h"
#include "core/net/TransferGuard.h"
#include "core/net/WebException.h"
#include "core/files/WholeFile.h"

#include <QFile>
#include <QNetworkReply>
#include <QSaveFile>

namespace Quorbel::Net {

namespace {

// Downloads of all addresses use this one key, so its Concurrency counts them together.
constexpr std::int32_t kDownload = 0;

} // namespace

FileDownloader::FileDownloader() { SetParallelDownloadCount(DefaultParallelDownloadCount); }

std::int32_t FileDownloader::ParallelDownloadCount() const
{
    const auto& rules = *m_operationQueue.OperationRules();
    const auto found = rules.find(kDownload);
    return found == rules.end() ? Operation::OperationRule<std::int32_t>().Concurrency : found->second.Concurrency;
}

void FileDownloader::SetParallelDownloadCount(std::int32_t count) { m_operationQueue.GetRule(kDownload).Concurrency = count; }

std::shared_ptr<FileDownloaderStatus> FileDownloader::GetOperationInfo(const QString& key) const
{
    return m_operationContainer.GetOperationInfo(key);
}

QCoro::Task<std::optional<IO::WFile>> FileDownloader::GetObjectAsync(QString key, CancellationToken otoken)
{
    // The address gate is outermost so that a repeated address waits there without occupying a
    // download slot. Each gate hands its own token inwards, and the innermost one reaches
    // DownloadAsync.
    auto queued = m_keyOperationQueue.AddAsync(key, kDownload, otoken, [this, key](CancellationToken addressToken) {
        return m_operationQueue.AddAsync(kDownload, addressToken, [this, key](CancellationToken slotToken) {
            return m_operationContainer.StartOperationAsync(
                key, slotToken, [this, key](CancellationToken token) { return DownloadAsync(key, token); });
        });
    });
    co_return co_await queued;
}

QCoro::Task<IO::WFile> FileDownloader::DownloadAsync(QString key, CancellationToken token)
{
    token.ThrowIfCancellationRequested();
    std::shared_ptr<FileDownloaderStatus> status = m_operationContainer.GetOperationInfo(key);
    // CopyBodyAsync takes the record by reference, so one must exist even when the container has
    // none; the local shared_ptr keeps it alive until the copy ends.
    if (!status)
        status = std::make_shared<FileDownloaderStatus>();

    if (PackageAddress::IsPackageAddress(key)) {
        const QString path = PackageAddress::ResolveFile(key);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            IO::Detail::ThrowOpenFailure(file, path, false);
        status->FileSize = file.size();
        auto copying = CopyBodyAsync(file, *status, 0, token);
        co_return co_await copying;
    }

    // One copy serves both the request and the body's size bound, so a setter called during the
    // wait cannot change the limits of a running download halfway.
    const TransferLimits limits = m_limits;
    HttpReader reader(limits);
    auto requesting = reader.GetObjectAsync(key, token);
    const HttpResponse response = co_await requesting;
    status->FileSize = response.ContentLength();
    auto copying = CopyBodyAsync(response.Body(), *status, limits.MaxBytes, token);
    co_return co_await copying;
}

QCoro::Task<IO::WFile> FileDownloader::CopyBodyAsync(QIODevice& body, FileDownloaderStatus& status,
                                                     qint64 maxBytes, CancellationToken token)
{
    const IO::WFile file = IO::TempStream::GenerateTempFile();
    const QString path = file.FileFullPath();
    IO::Detail::EnsureParentFolder(path);
    // The file appears only once the body has come whole; on any failure the
    // partial copy goes with the QSaveFile.
    QSaveFile output(path);
    if (!output.open(QIODevice::WriteOnly))
        IO::Detail::ThrowOpenFailure(output, path, true);
    // Null for a package file, which skips the reply checks below and leaves the length
    // comparison.
    auto* const reply = qobject_cast<QNetworkReply*>(&body);
    // One byte past the size bound is enough to refuse the body.
    const qint64 most = reply && maxBytes > 0 ? maxBytes + 1 : -1;
    auto copying = IO::TempStream::CopyToAsync(
        body, output, token, [&status](qint64 total) { status.DownloadedSize = total; }, most, ChunkSize);
    const qint64 written = co_await copying;

    // The size and time-out checks precede the length comparison, because a body cut off by either
    // can also miss its announced length and would then be reported as UnknownError.
    if (reply && !TransferGuard::CountReceived(*reply, written))
        throw HttpReader::FailureOf(*reply);
    // A body that stopped coming: the transfer time-out aborted it.
    if (reply && reply->error() == QNetworkReply::OperationCanceledError)
        throw HttpReader::FailureOf(*reply);
    const qint64 announced = status.FileSize;
    // With 1000 bytes announced and 900 written this throws. With -1 there is nothing to compare,
    // and a broken transfer shows only in the reply's error, tested next.
    if (announced != -1 && written != announced)
        throw WebException(WebExceptionStatus::UnknownError, QStringLiteral("filed download file"));
    if (reply && reply->error() != QNetworkReply::NoError)
        throw HttpReader::FailureOf(*reply);
    if (const IO::WriteOutcome written = IO::WholeFile::Commit(output); !written.Ok())
        throw IO::IOException(QStringLiteral("Cannot write %1: %2").arg(path, written.reason), path);
    co_return file;
}

} // namespace Quorbel::Net
