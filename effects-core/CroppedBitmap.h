#pragma once
// A part of an encoded picture, at a scale, as a writeable bitmap: what a
// tool takes when it works on a cut of the photo.
#include "core/imaging/WriteableBitmap.h"

#include <QIODevice>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QSizeF>

#include <qcoro/qcorotask.h>

#include <memory>

namespace Quorbel::Editor::Effects {

class CroppedBitmap {
public:
    // Where the crop lies in the picture of pictureSize scaled by scale (a
    // scale that is not a finite number counts as 1): startPoint and corpSize
    // scaled and rounded down, a negative start taken as 0, and moved back
    // inside where it would run over the right or bottom edge. Throws
    // std::invalid_argument for an empty crop or one larger than the scaled
    // picture.
    static QRect CropBounds(QSize pictureSize, QPointF startPoint, QSizeF corpSize, double scale);

    // The crop of picture scaled by scale, as CropBounds places it.
    static QImage Crop(const QImage& picture, QPointF startPoint, QSizeF corpSize, double scale);

    // Decodes originalImgStream from its position (the program's decoder:
    // upright, BGRA with straight alpha) on the thread pool and completes
    // with a new bitmap of the crop, made on the calling thread. A picture
    // that does not decode fails with Imaging::ImageDecodeException, a crop
    // that does not fit as CropBounds says.
    static QCoro::Task<std::shared_ptr<Imaging::WriteableBitmap>> GetCroppedBitmapAsync(QIODevice& originalImgStream,
                                                                                         QPointF startPoint,
                                                                                         QSizeF corpSize,
                                                                                         double scale);
};

}  // namespace Quorbel::Editor::Effects
