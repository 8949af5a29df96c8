/*
 * Opens an encoded picture for the effect tools: the bytes are read on the calling thread, then
 * decoded, scaled and turned into mipmap levels on the pool. The pool jobs work on captured values
 * and hand their results back, so the object's members change only after the last await. If the
 * object has gone by the time an await resumes, the task ends with a null image instead of
 * touching it.
 */
#include "effects-core/WorkingImage.h"

#include "core/files/RunOnPool.h"
#include "core/imaging/ImageDecoder.h"
#include "effects-core/MemoryTiers.h"
#include "effects-core/WorkingImageScaler.h"

#include <cstring>
#include <stdexcept>
#include <utility>

namespace Quorbel::Editor::Effects {

namespace {

// Carries the pool job's results back to the coroutine, which alone stores them in members.
struct Prepared {
    std::shared_ptr<MyImage> working;
    QPointF decodedSize;
    std::shared_ptr<Mipmap> mipmap;
    Mipmap::Levels blanks;
};

}  // namespace

std::vector<uint8_t> WorkingImage::PackedPixels(const QImage& picture)
{
    std::vector<uint8_t> pixels(MyImage::ByteLength(picture.width(), picture.height()));
    const std::size_t rowBytes = static_cast<std::size_t>(picture.width()) * 4u;
    // Copied row by row because a QImage row may be followed by padding, while the target has
    // none: at a width of 100, row 3 starts at byte 1200. The copy takes 4 bytes per pixel for
    // granted.
    for (int y = 0; y < picture.height(); ++y) {
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * rowBytes, picture.constScanLine(y), rowBytes);
    }
    return pixels;
}

std::shared_ptr<MyImage> WorkingImage::Decode(const QByteArray& encoded)
{
    const QImage picture = Imaging::ImageDecoder::Decode(encoded);
    return std::make_shared<MyImage>(PackedPixels(picture), picture.width(), picture.height());
}

QCoro::Task<std::shared_ptr<MyImage>> WorkingImage::Edit(std::unique_ptr<QIODevice> fileStrea, int64_t memoryMiB)
{
    if (!fileStrea) {
        throw std::invalid_argument("there is no picture to open");
    }
    // The device is read and destroyed before the pool job starts, so the job holds plain bytes
    // and never the device itself.
    const QByteArray encoded = fileStrea->readAll();
    fileStrea.reset();
    // Tasks are awaited by name: a temporary awaited in place is destroyed
    // too early by the compiler.
    auto preparing = IO::Detail::RunOnPoolAsync([encoded, memoryMiB] {
        Prepared p;
        const auto decoded = Decode(encoded);
        // Taken before scaling, so it is the size of the picture in the file and not that of the
        // working copy.
        p.decodedSize = QPointF(decoded->PixelWidth(), decoded->PixelHeight());
        p.working = WorkingImageScaler::ScalingWrtBitmap(decoded, true, p.decodedSize, memoryMiB);
        p.mipmap = std::make_shared<Mipmap>(p.working);
        p.blanks = Mipmap::CopyListBuffers(p.mipmap->BufersList);
        return p;
    });
    // Nothing of this object is touched after an await unless it is still there.
    const std::weak_ptr<const char> alive = lifetime.Watch();
    Prepared prepared = co_await preparing;
    if (alive.expired())
        co_return std::shared_ptr<MyImage>();

    // Without a returned picture, the image to restore and the working image are one shared
    // object.
    std::shared_ptr<MyImage> restore = prepared.working;
    QPointF ownSize = prepared.decodedSize;
    if (returnidImagePip) {
        // The page came back with a picture another tool returned; "None"
        // still goes back to the editor's own picture.
        auto opening = SourceImageFile.OpenAsync();
        std::unique_ptr<QIODevice> editorFile = co_await opening;
        if (alive.expired())
            co_return std::shared_ptr<MyImage>();
        const QByteArray editorEncoded = editorFile->readAll();
        editorFile.reset();
        auto decoding = IO::Detail::RunOnPoolAsync([editorEncoded, memoryMiB] {
            const auto decoded = Decode(editorEncoded);
            const QPointF size(decoded->PixelWidth(), decoded->PixelHeight());
            return std::pair(WorkingImageScaler::ScalingWrtBitmap(decoded, true, size, memoryMiB), size);
        });
        std::pair<std::shared_ptr<MyImage>, QPointF> editor = co_await decoding;
        if (alive.expired())
            co_return std::shared_ptr<MyImage>();
        // Only the picture to restore and the recorded size come from the editor's file; the
        // working image and its levels stay those of the picture passed in.
        restore = std::move(editor.first);
        ownSize = editor.second;
    }

    // No await follows, so the members are replaced together; an exception from an earlier step
    // leaves the previous picture in place.
    myImageOrigin = prepared.working;
    originalWHBmp = ownSize;
    mipmap = std::move(prepared.mipmap);
    // Read through the member, since the move above left prepared.mipmap null.
    _source_images = mipmap->BufersList;
    _dest_images = std::move(prepared.blanks);
    wbOrigine = std::move(restore);
    // A copy: co_return would move a member it is given.
    std::shared_ptr<MyImage> full = _source_images[static_cast<std::size_t>(mipmap->countBmpList - 1)];
    co_return full;
}

}  // namespace Quorbel::Editor::Effects
