/*
 * Makes test pictures in memory and edits encoded ones byte by byte. Drawn pictures go through one
 * shared encoder, while the functions that change headers work on a copy of bytes already encoded
 * and rely on the fixed layout of the format. A file that cannot be read, a failed encoding or a
 * JPEG without a frame header throws, so a test does not go on with empty data.
 */
#include "core/tests/support/PictureFixtures.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QtEndian>

#include <array>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#ifndef QUORBEL_CORE_TEST_DATA
#error "QUORBEL_CORE_TEST_DATA must name core/tests/data"
#endif

namespace Quorbel::Testing {

namespace {

QByteArray Encode(const QImage& picture, const char* format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // A quality of -1, as PlainPng() passes, leaves the setting to the format's default.
    writer.setQuality(quality);
    if (!writer.write(picture))
        throw std::runtime_error("cannot encode the test picture");
    return bytes;
}

quint32 Crc32(const char* data, qsizetype size)
{
    quint32 crc = 0xFFFFFFFFu;
    for (qsizetype i = 0; i < size; ++i) {
        crc ^= static_cast<uchar>(data[i]);
        // The subtraction gives all ones when the low bit is set and 0 otherwise, so the
        // polynomial is applied only for a set bit, without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void PutBigEndian16(QByteArray& bytes, qsizetype at, int value)
{
    // High byte first: 600 is 0x0258 and is stored as 0x02, 0x58.
    bytes[at] = static_cast<char>((value >> 8) & 0xFF);
    bytes[at + 1] = static_cast<char>(value & 0xFF);
}

} // namespace

QByteArray TestDataFile(const QString& name)
{
    QFile file(QStringLiteral(QUORBEL_CORE_TEST_DATA "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing test data file " + name.toStdString());
    return file.readAll();
}

QImage QuadrantPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_ARGB32);
    QPainter painter(&picture);
    const int halfWidth = width / 2;
    const int halfHeight = height / 2;
    // For odd sizes the right and bottom quadrants take the extra pixel: a width of 5 splits into
    // 2 and 3.
    painter.fillRect(0, 0, halfWidth, halfHeight, QuadrantTopLeft);
    painter.fillRect(halfWidth, 0, width - halfWidth, halfHeight, QuadrantTopRight);
    painter.fillRect(0, halfHeight, halfWidth, height - halfHeight, QuadrantBottomLeft);
    painter.fillRect(halfWidth, halfHeight, width - halfWidth, height - halfHeight, QuadrantBottomRight);
    return picture;
}

QByteArray PlainJpeg(const QImage& picture, int quality) { return Encode(picture, "jpeg", quality); }

QByteArray PlainPng(const QImage& picture) { return Encode(picture, "png", -1); }

QByteArray WithExifOrientation(const QByteArray& jpeg, int orientation)
{
    // APP1 "Exif": a little-endian TIFF header and one IFD with one entry,
    // tag 0x0112 (orientation), type SHORT, count 1.
    QByteArray tiff("II*\0\x08\0\0\0", 8);
    // Two bytes of entry count, twelve of entry and four zero bytes for "no further IFD". The
    // orientation sits in the low byte of the little-endian value field.
    const std::array<uchar, 18> ifd = {1, 0, 0x12, 0x01, 3, 0, 1, 0, 0, 0, static_cast<uchar>(orientation), 0, 0, 0,
                                       0, 0, 0, 0};
    tiff.append(reinterpret_cast<const char*>(ifd.data()), ifd.size());
    QByteArray segment("\xFF\xE1\0\0Exif\0\0", 10);
    segment.append(tiff);
    // The segment length counts its own two bytes but not the marker: 10 + 8 + 18 = 36 bytes give
    // 34.
    PutBigEndian16(segment, 2, static_cast<int>(segment.size() - 2));
    return jpeg.left(2) + segment + jpeg.mid(2);
}

QByteArray JpegAnnouncing(const QByteArray& jpeg, int width, int height)
{
    QByteArray bytes = jpeg;
    qsizetype at = 2;
    while (at + 4 <= bytes.size()) {
        const uchar marker = static_cast<uchar>(bytes[at + 1]);
        const int length = (static_cast<uchar>(bytes[at + 2]) << 8) | static_cast<uchar>(bytes[at + 3]);
        if (marker >= 0xC0 && marker <= 0xC2) {
            // Marker, length and one precision byte come first, so the height is at offset 5 and
            // the width at 7.
            PutBigEndian16(bytes, at + 5, height);
            PutBigEndian16(bytes, at + 7, width);
            return bytes;
        }
        // The length leaves out the two marker bytes: a segment at 2 with length 16 is followed by
        // one at 20.
        at += 2 + length;
    }
    throw std::runtime_error("no frame header in the test JPEG");
}

QByteArray PngAnnouncing(const QByteArray& png, int width, int height)
{
    // Signature (8), IHDR length (4), "IHDR" (4), width (4), height (4), ...,
    // the checksum over type and 13 data bytes.
    QByteArray bytes = png;
    qToBigEndian<quint32>(static_cast<quint32>(width), bytes.data() + 16);
    qToBigEndian<quint32>(static_cast<quint32>(height), bytes.data() + 20);
    // Must follow both size writes, since the checksum covers them: 17 bytes from offset 12,
    // stored right behind them at 29.
    qToBigEndian<quint32>(Crc32(bytes.constData() + 12, 17), bytes.data() + 29);
    return bytes;
}

QByteArray LargeJpeg(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        const int green = y * 255 / height;
        // Red grows to the right and green downwards, each below 255, while the exclusive or gives
        // blue a fine pattern between 96 and 159.
        for (int x = 0; x < width; ++x)
            line[x] = qRgb(x * 255 / width, green, ((x ^ y) & 0x3F) + 96);
    }
    return Encode(picture, "jpeg", 85);
}

// Alpha is not compared, and a difference equal to the tolerance still passes: with 10, a red of
// 245 matches 255.
bool Near(QColor actual, QColor expected, int tolerance)
{
    return std::abs(actual.red() - expected.red()) <= tolerance
           && std::abs(actual.green() - expected.green()) <= tolerance
           && std::abs(actual.blue() - expected.blue()) <= tolerance;
}

} // namespace Quorbel::Testing
