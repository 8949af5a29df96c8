#pragma once

#include "core/files/WFile.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <QCoro/QCoroTask>

namespace Quorbel::Controls {

// Tile pictures and scaled opening for the photo chooser. A tile picture is
// a small decode of the file itself: JPEGs are scaled while they are decoded
// (the decoder skips the detail it would throw away), so even a large photo
// costs a fraction of a full decode, and nothing full-size is kept.
class ChoosePicExt {
public:
    ChoosePicExt() = delete;

    // The longest side of a tile picture, in pixels.
    static constexpr int ThumbSide = 256;

    // The picture's thumbnail, turned upright, its longer side at most
    // ThumbSide (a smaller picture keeps its size); a null image for a file
    // that is no picture or cannot be read. Blocking; any thread.
    static QImage DecodeThumbnail(const QString& path, int longSide = ThumbSide);
    // The same on the thread pool. An empty path gives a null image.
    static QCoro::Task<QImage> GetThumbImage(QString filePath);
    // A folder's tile: the thumbnail of its first picture by name, or a null
    // image for a folder without pictures.
    static QCoro::Task<QImage> GetFolderThumbImage(QString folderPath);

    // The size a picture of w x h pixels is shown at in the collage grid:
    // its own when 4·w·h stays below the area of the largest allowed size
    // for its aspect, else half that largest size. The budget is the app's
    // largest pixel count unless given.
    static QSize ScaledOpeningSize(QSize picture);
    static QSize ScaledOpeningSize(QSize picture, quint32 pixelBudget);
    // The picture, decoded at ScaledOpeningSize; a null file gives a null
    // image. Fails for a file that cannot be read or decoded.
    static QCoro::Task<QImage> OpenAsScalledImageAsync(IO::WFile file);

    // The extensions of the pictures the device sources list, lower case with
    // their dot, in this order; the file picker's filter too.
    static const QStringList& ImageExtensions();
    static bool IsPictureFile(const QString& fileName);
};

} // namespace Quorbel::Controls
