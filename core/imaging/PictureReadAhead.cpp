#include "core/imaging/PictureReadAhead.h"

#include "core/imaging/ImageDecoder.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QMutex>
#include <QMutexLocker>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <atomic>
#include <memory>

namespace Quorbel::Imaging {
namespace {

enum Phase : int { Queued, Running, Abandoned };

struct Decoded {
    QByteArray bytes;
    QImage picture;
};

struct Ahead {
    QString path;
    // What the file looked like when it was started: one written over since
    // is started again.
    qint64 size = -1;
    QDateTime modified;
    std::shared_ptr<std::atomic<int>> phase;
    QFuture<Decoded> decoded;
};

QMutex& Lock()
{
    static QMutex lock;
    return lock;
}

PictureReadAhead::Decoder& CurrentDecoder()
{
    static PictureReadAhead::Decoder decoder;
    return decoder;
}

PictureReadAhead::Needed& CurrentNeeded()
{
    static PictureReadAhead::Needed needed;
    return needed;
}

std::optional<Ahead>& Slot()
{
    static std::optional<Ahead> slot;
    return slot;
}

// Whatever the decode is doing, nobody takes it now: one still in the
// pool's queue will not run.
void Abandon(const Ahead& ahead)
{
    int queued = Queued;
    ahead.phase->compare_exchange_strong(queued, Abandoned);
}

// The held decode of path, taken from the slot; nothing for another path,
// which is let go as well.
std::optional<QFuture<Decoded>> TakeFuture(const QString& path)
{
    const QMutexLocker locker(&Lock());
    std::optional<Ahead>& slot = Slot();
    if (!slot)
        return std::nullopt;
    Ahead ahead = std::move(*slot);
    slot.reset();
    if (ahead.path != path) {
        Abandon(ahead);
        return std::nullopt;
    }
    return std::move(ahead.decoded);
}

std::optional<QImage> Matching(const Decoded& decoded, const QByteArray& bytes)
{
    if (decoded.picture.isNull() || decoded.bytes != bytes)
        return std::nullopt;
    return decoded.picture;
}

} // namespace

void PictureReadAhead::SetDecoder(Decoder decoder, Needed needed)
{
    const QMutexLocker locker(&Lock());
    CurrentDecoder() = std::move(decoder);
    CurrentNeeded() = std::move(needed);
}

void PictureReadAhead::Start(const QString& path)
{
    const QFileInfo info(path);
    const QMutexLocker locker(&Lock());
    // A device or a pipe is never opened, and a file too large to be a
    // picture is not read just to be refused.
    if (!CurrentDecoder() || !info.isFile() || info.size() > ImageDecoder::MaxFileSize())
        return;
    const QString full = info.absoluteFilePath();
    if (CurrentNeeded() && !CurrentNeeded()(full))
        return;
    std::optional<Ahead>& slot = Slot();
    if (slot && slot->path == full && slot->size == info.size() && slot->modified == info.lastModified())
        return;
    if (slot)
        Abandon(*slot);
    auto phase = std::make_shared<std::atomic<int>>(Queued);
    QFuture<Decoded> decoded =
        QtConcurrent::run(QThreadPool::globalInstance(), [full, phase, decoder = CurrentDecoder()]() -> Decoded {
            int queued = Queued;
            if (!phase->compare_exchange_strong(queued, Running))
                return {};
            Decoded result;
            QFile file(full);
            if (!file.open(QIODevice::ReadOnly))
                return {};
            result.bytes = file.readAll();
            try {
                result.picture = decoder(result.bytes);
            } catch (...) {
                // The opener decodes the bytes again and reports the failure.
                result.picture = QImage();
            }
            return result;
        });
    slot = Ahead{full, info.size(), info.lastModified(), std::move(phase), std::move(decoded)};
}

std::optional<QImage> PictureReadAhead::Take(const QString& path, const QByteArray& bytes)
{
    std::optional<QFuture<Decoded>> future = TakeFuture(QFileInfo(path).absoluteFilePath());
    if (!future)
        return std::nullopt;
    return Matching(future->result(), bytes);
}

QCoro::Task<std::optional<QImage>> PictureReadAhead::TakeAsync(QString path, QByteArray bytes)
{
    std::optional<QFuture<Decoded>> future = TakeFuture(QFileInfo(path).absoluteFilePath());
    if (!future)
        co_return std::nullopt;
    const Decoded decoded = co_await *future;
    co_return Matching(decoded, bytes);
}

void PictureReadAhead::Drop()
{
    const QMutexLocker locker(&Lock());
    if (Slot())
        Abandon(*Slot());
    Slot().reset();
}

} // namespace Quorbel::Imaging
