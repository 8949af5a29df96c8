/*
 * Both setters hand ImageDecoder's result to SetPicture, which replaces the pixels and emits
 * Changed only once a decode has succeeded.
 */
#include "core/imaging/BitmapSource.h"

#include "core/files/RunOnPool.h"
#include "core/imaging/ImageDecoder.h"

#include <QIODevice>
#include <QPointer>

namespace Quorbel::Imaging {

void BitmapSource::SetSource(QIODevice& stream) { SetPicture(ImageDecoder::Decode(stream)); }

QCoro::Task<void> BitmapSource::SetSourceAsync(QIODevice& stream)
{
    // The bitmap may be dropped while the pool decodes; then the picture goes
    // nowhere.
    const QPointer<BitmapSource> self(this);
    // Filled only for a sequential stream, which is drained here so that the pool works on bytes
    // alone and does not touch the device.
    QByteArray bytes;
    QIODevice* const file = stream.isSequential() ? nullptr : &stream;
    if (!file)
        bytes = stream.readAll();
    auto decoding = IO::Detail::RunOnPoolAsync([file, bytes = std::move(bytes)] {
        return file ? ImageDecoder::Decode(*file) : ImageDecoder::Decode(bytes);
    });
    QImage picture = co_await decoding;
    if (self)
        self->SetPicture(std::move(picture));
}

} // namespace Quorbel::Imaging
