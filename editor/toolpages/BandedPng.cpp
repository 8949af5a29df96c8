/*
 * Compresses a picture's rows in parallel and assembles the PNG bytes in memory. Encode brings the
 * picture to straight-alpha ARGB32, shares its rows out among Band records and has the thread pool
 * run Deflate on them. Deflate filters the rows of one band and leaves the compressed bytes and a
 * checksum in its record. Encode then joins the records in row order and wraps them in PNG chunks.
 * The workers share only the picture, which they just read, so they need no lock.
 */
#include "editor/toolpages/BandedPng.h"

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#include <zlib.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace Quorbel::Editor {
namespace {

constexpr int MinBandRows = 64;

// Encode sets first, rows and last before the pool starts; the one worker given the band fills in
// the rest. length counts the filtered bytes before compression, which joining the checksums
// needs.
struct Band {
    int first = 0;
    int rows = 0;
    bool last = false;
    QByteArray deflated;
    uLong adler = 0;
    uLong length = 0;
};

void AppendBigEndian(QByteArray& out, quint32 value)
{
    const char bytes[4] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    out.append(bytes, 4);
}

void AppendChunk(QByteArray& out, const char* type, const QByteArray& data)
{
    AppendBigEndian(out, quint32(data.size()));
    // Taken after the length field, because the checksum covers the type and the data but not the
    // length.
    const qsizetype start = out.size();
    out.append(type, 4);
    out.append(data);
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(out.constData() + start), uInt(out.size() - start));
    AppendBigEndian(out, quint32(crc));
}

// The band's rows as RGBA bytes, each after its filter byte (Sub: every byte
// less the same byte of the pixel on its left).
QByteArray Filtered(const QImage& image, int first, int rows)
{
    const int w = image.width();
    const qsizetype stride = 1 + qsizetype(w) * 4;
    QByteArray bytes(stride * rows, Qt::Uninitialized);
    auto* out = reinterpret_cast<uchar*>(bytes.data());
    for (int r = 0; r < rows; ++r) {
        const auto* pixels = reinterpret_cast<const quint32*>(image.constScanLine(first + r));
        uchar* row = out + r * stride;
        row[0] = 1;
        // Starting from zero, a row needs nothing from the row above, which may belong to another
        // band.
        quint32 left = 0;
        for (int x = 0; x < w; ++x) {
            const quint32 p = pixels[x];
            uchar* d = row + 1 + x * 4;
            // Differences wrap modulo 256: a red of 10 after one of 250 is stored as 16.
            d[0] = uchar(qRed(p) - qRed(left));
            d[1] = uchar(qGreen(p) - qGreen(left));
            d[2] = uchar(qBlue(p) - qBlue(left));
            d[3] = uchar(qAlpha(p) - qAlpha(left));
            left = p;
        }
    }
    return bytes;
}

void Deflate(const QImage& image, Band& band)
{
    const QByteArray raw = Filtered(image, band.first, band.rows);
    band.length = uLong(raw.size());
    band.adler = adler32(1, reinterpret_cast<const Bytef*>(raw.constData()), uInt(raw.size()));
    z_stream stream{};
    // Negative window bits give raw deflate without header or trailer; Encode writes one of each
    // around the joined bands.
    if (deflateInit2(&stream, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflate cannot start");
    band.deflated.resize(qsizetype(deflateBound(&stream, uLong(raw.size()))) + 16);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.constData()));
    stream.avail_in = uInt(raw.size());
    stream.next_out = reinterpret_cast<Bytef*>(band.deflated.data());
    stream.avail_out = uInt(band.deflated.size());
    const int result = deflate(&stream, band.last ? Z_FINISH : Z_SYNC_FLUSH);
    const bool complete = band.last ? result == Z_STREAM_END : (result == Z_OK && stream.avail_in == 0);
    band.deflated.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    if (!complete)
        throw std::runtime_error("deflate failed");
}

} // namespace

QByteArray BandedPng::Encode(const QImage& source)
{
    const QImage image = source.format() == QImage::Format_ARGB32 ? source : source.convertToFormat(QImage::Format_ARGB32);
    if (image.isNull())
        throw std::runtime_error("no picture to write");
    const int h = image.height();
    const int threads = std::max(1, QThreadPool::globalInstance()->maxThreadCount());
    const int count = std::clamp(h / MinBandRows, 1, threads);
    std::vector<Band> bands(count);
    for (int i = 0; i < count; ++i) {
        // A band starts where the one before it ends, so rounding loses no row: 200 rows in 3
        // bands start at 0, 66 and 133 and hold 66, 67 and 67.
        bands[i].first = h * i / count;
        bands[i].rows = h * (i + 1) / count - bands[i].first;
        bands[i].last = i == count - 1;
    }
    QtConcurrent::blockingMap(bands, [&image](Band& band) { Deflate(image, band); });

    QByteArray idat;
    idat.append(char(0x78));
    idat.append(char(0x01));
    uLong adler = 1;
    for (const Band& band : bands) {
        idat.append(band.deflated);
        // Gives the checksum of all filtered bytes without reading them again. It holds only in
        // row order, starting from 1, the checksum of no bytes.
        adler = adler32_combine(adler, band.adler, z_off_t(band.length));
    }
    AppendBigEndian(idat, quint32(adler));

    QByteArray header;
    AppendBigEndian(header, quint32(image.width()));
    AppendBigEndian(header, quint32(h));
    header.append(char(8));  // bits per channel
    header.append(char(6));  // RGBA
    header.append(3, char(0)); // deflate, adaptive filters, no interlace
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    AppendChunk(png, "IHDR", header);
    AppendChunk(png, "IDAT", idat);
    AppendChunk(png, "IEND", {});
    return png;
}

} // namespace Quorbel::Editor
