#pragma once

#include <QImage>

class QIODevice;

namespace LumetraC {

// Decodes an encoded picture from the stream (any format Qt reads), turned
// upright by its EXIF orientation, in the texture format. Throws DrawingError
// when the stream holds no readable picture or one larger than 16384 pixels
// on a side.
QImage DecodePicture(QIODevice* stream);

} // namespace LumetraC
