#pragma once
// The buffers the effect page works on, made from the picture it was opened
// with: the working image within the memory tier, its preview levels, a
// blank result buffer per level and the picture that "None" goes back to.
#include "core/async/LifetimeToken.h"
#include "core/files/WFile.h"
#include "effects-core/Mipmap.h"
#include "effects-core/MyImage.h"

#include <QIODevice>
#include <QImage>
#include <QPointF>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Quorbel::Editor::Effects {

class WorkingImage {
public:
    // A decoded picture (the program's decoder: upright, BGRA, straight
    // alpha) as an image; throws Imaging::ImageDecodeException.
    static std::shared_ptr<MyImage> Decode(const QByteArray& encoded);
    // The 32-bit pixels of picture, rows packed without padding, as the
    // engine takes them.
    static std::vector<uint8_t> PackedPixels(const QImage& picture);

    // Decodes fileStrea (read from its position to its end and closed
    // afterwards), reduces it for memoryMiB by the effect page's tiers and
    // builds the levels; decoding, reducing and the levels run on the thread
    // pool, the members are set on the calling thread. Completes with the
    // full working image, the last level. With returnidImagePip set, the
    // picture "None" restores and originalWHBmp come from SourceImageFile
    // instead. A picture that does not decode (an unreadable stream gives no
    // bytes, which do not decode either) or a file that cannot be opened
    // fails the task and leaves every member as it was. Buffers deleted
    // while it runs (their page closed) complete it with no image.
    QCoro::Task<std::shared_ptr<MyImage>> Edit(std::unique_ptr<QIODevice> fileStrea, int64_t memoryMiB);

    std::shared_ptr<MyImage> myImageOrigin;
    // The decoded size before any reduction: the size a result goes back to.
    QPointF originalWHBmp;
    std::shared_ptr<Mipmap> mipmap;
    Mipmap::Levels _source_images;
    Mipmap::Levels _dest_images;
    // Without a returned picture, the very same image as myImageOrigin.
    std::shared_ptr<MyImage> wbOrigine;
    bool returnidImagePip = false;
    IO::WFile SourceImageFile;

private:
    LifetimeToken lifetime;
};

}  // namespace Quorbel::Editor::Effects
