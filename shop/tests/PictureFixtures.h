#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QtEndian>

#include <zlib.h>

#include <stdexcept>

namespace Quorbel::Shop::Testing {

inline QByteArray Encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

inline QByteArray PngOf(const QImage& image) { return Encoded(image, "PNG"); }

inline QByteArray SmallPng(const QColor& colour)
{
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(colour);
    return PngOf(image);
}

// A PNG of seeded noise, which deflate cannot shrink: edge x edge pixels take
// about edge x edge x 4 bytes of file.
inline QByteArray NoisyPng(int edge, quint32 seed)
{
    QImage image(edge, edge, QImage::Format_ARGB32);
    for (int y = 0; y < edge; ++y) {
        for (int x = 0; x < edge; ++x) {
            seed = seed * 1664525u + 1013904223u;
            image.setPixel(x, y, seed | 0xff000000u);
        }
    }
    return PngOf(image);
}

// A valid, fully transparent RGBA PNG of width x height whose file stays
// small (a few hundred kilobytes for 8200 x 8200) while its pixels would take
// width x height x 4 bytes once decoded. Rows are deflated one by one, so
// making it needs no more memory than one row.
inline QByteArray BlankPng(quint32 width, quint32 height)
{
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    const auto chunk = [&png](const char* type, const QByteArray& data) {
        char length[4];
        qToBigEndian<quint32>(quint32(data.size()), length);
        png.append(length, 4);
        const QByteArray body = QByteArray(type, 4) + data;
        png.append(body);
        char crc[4];
        qToBigEndian<quint32>(quint32(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()))), crc);
        png.append(crc, 4);
    };
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(width, header.data());
    qToBigEndian<quint32>(height, header.data() + 4);
    header[8] = 8;  // bits per channel
    header[9] = 6;  // RGBA
    chunk("IHDR", header);

    z_stream stream{};
    if (deflateInit(&stream, Z_BEST_SPEED) != Z_OK)
        throw std::runtime_error("deflateInit");
    QByteArray row(qsizetype(width) * 4 + 1, '\0');  // filter byte "none", then the pixels
    QByteArray out(1 << 16, '\0');
    QByteArray data;
    for (quint32 y = 0; y <= height; ++y) {
        const bool last = y == height;
        stream.next_in = reinterpret_cast<Bytef*>(row.data());
        stream.avail_in = last ? 0 : uInt(row.size());
        do {
            stream.next_out = reinterpret_cast<Bytef*>(out.data());
            stream.avail_out = uInt(out.size());
            deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            data.append(out.constData(), out.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    chunk("IDAT", data);
    chunk("IEND", {});
    return png;
}

} // namespace Quorbel::Shop::Testing
