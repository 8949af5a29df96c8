#include "platform/drawing/PictureDecoder.h"

#include "platform/drawing/DrawingError.h"
#include "platform/drawing/PixelMath.h"

#include <QImageReader>

namespace LumetraC {

QImage DecodePicture(QIODevice* stream)
{
    if (stream == nullptr)
        throw DrawingError(QStringLiteral("no stream to read the picture from"));
    if (!stream->isOpen())
        stream->open(QIODevice::ReadOnly);
    QImageReader reader(stream);
    reader.setAutoTransform(true);
    constexpr int kMaxSide = 16384;
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > kMaxSide || size.height() > kMaxSide))
        throw DrawingError(QStringLiteral("picture of %1 x %2 pixels is too large").arg(size.width()).arg(size.height()));
    const QImage image = reader.read();
    if (image.isNull())
        throw DrawingError(QStringLiteral("not a readable picture: %1").arg(reader.errorString()));
    if (image.width() > kMaxSide || image.height() > kMaxSide)
        throw DrawingError(QStringLiteral("picture of %1 x %2 pixels is too large").arg(image.width()).arg(image.height()));
    return PixelMath::ToTextureFormat(image);
}

} // namespace LumetraC
