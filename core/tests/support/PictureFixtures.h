#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>

namespace Quorbel::Testing {

// Pictures for the imaging tests, made at run time, and the committed ones.

// A file of core/tests/data, read from the source tree.
QByteArray TestDataFile(const QString& name);

// A width x height picture (ARGB32) in four flat quadrants: red top left,
// green top right, blue bottom left, white bottom right.
QImage QuadrantPicture(int width, int height);
inline const QColor QuadrantTopLeft = Qt::red;
inline const QColor QuadrantTopRight = Qt::green;
inline const QColor QuadrantBottomLeft = Qt::blue;
inline const QColor QuadrantBottomRight = Qt::white;

// The picture encoded by Qt, without any setting of ours.
QByteArray PlainJpeg(const QImage& picture, int quality = 95);
QByteArray PlainPng(const QImage& picture);

// jpeg with an EXIF block carrying only the orientation tag (1 to 8),
// inserted after its start marker.
QByteArray WithExifOrientation(const QByteArray& jpeg, int orientation);

// The data with the size in its header replaced: the first frame header of
// a JPEG, or the IHDR chunk of a PNG (its checksum mended).
QByteArray JpegAnnouncing(const QByteArray& jpeg, int width, int height);
QByteArray PngAnnouncing(const QByteArray& png, int width, int height);

// A photograph-like JPEG of that size (smooth gradients, some texture).
QByteArray LargeJpeg(int width, int height);

// The colour at the centre of each quadrant lies within tolerance of the
// expected one on every channel.
bool Near(QColor actual, QColor expected, int tolerance);

} // namespace Quorbel::Testing
