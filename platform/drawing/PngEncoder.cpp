#include "platform/drawing/PngEncoder.h"

#include "platform/drawing/DrawingError.h"

#include <QImage>
#include <QThreadPool>
#include <QtConcurrent>

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <vector>

namespace LumetraC {
namespace {

// Enough rows for a strip to be worth a task, and few enough strips for the
// joins between them to cost nothing in size.
constexpr int kMinRowsPerStrip = 64;
constexpr int kMaxStrips = 32;
// What zlib's own default gives: the size of a usual save at a fraction of
// the time, since the work is shared.
constexpr int kCompressionLevel = 6;
constexpr qsizetype kMaxChunkData = 1 << 20;
constexpr unsigned char kFilterUp = 2;

void PutBigEndian(QByteArray& out, quint32 value)
{
    const char bytes[4] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    out.append(bytes, 4);
}

void PutChunk(QByteArray& out, const char* type, const char* data, qsizetype size)
{
    PutBigEndian(out, static_cast<quint32>(size));
    const qsizetype start = out.size();
    out.append(type, 4);
    out.append(data, size);
    const auto* typed = reinterpret_cast<const Bytef*>(out.constData() + start);
    PutBigEndian(out, static_cast<quint32>(crc32(0, typed, static_cast<uInt>(size + 4))));
}

struct Strip {
    int firstRow = 0;
    int endRow = 0;
    QByteArray deflated;
    uLong adler = 1;
    z_off_t rawSize = 0;
    bool failed = false;
};

// Filters the strip's rows (each against the row above, the first row of the
// picture as it is) and deflates them; the last strip ends the stream.
void Compress(const QImage& rgba, Strip& strip, bool last)
{
    const qsizetype rowBytes = qsizetype(rgba.width()) * 4;
    QByteArray raw(qsizetype(strip.endRow - strip.firstRow) * (rowBytes + 1), Qt::Uninitialized);
    auto* out = reinterpret_cast<unsigned char*>(raw.data());
    for (int y = strip.firstRow; y < strip.endRow; ++y) {
        const uchar* row = rgba.constScanLine(y);
        *out++ = kFilterUp;
        if (y == 0) {
            std::memcpy(out, row, static_cast<std::size_t>(rowBytes));
        } else {
            const uchar* above = rgba.constScanLine(y - 1);
            for (qsizetype x = 0; x < rowBytes; ++x)
                out[x] = static_cast<unsigned char>(row[x] - above[x]);
        }
        out += rowBytes;
    }
    strip.rawSize = static_cast<z_off_t>(raw.size());
    strip.adler = adler32(1, reinterpret_cast<const Bytef*>(raw.constData()), static_cast<uInt>(raw.size()));

    z_stream stream{};
    // Raw deflate: the zlib header and checksum are written once for all strips.
    if (deflateInit2(&stream, kCompressionLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        strip.failed = true;
        return;
    }
    strip.deflated.resize(static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(raw.size()))) + 16);
    stream.next_in = reinterpret_cast<Bytef*>(raw.data());
    stream.avail_in = static_cast<uInt>(raw.size());
    stream.next_out = reinterpret_cast<Bytef*>(strip.deflated.data());
    stream.avail_out = static_cast<uInt>(strip.deflated.size());
    const int result = deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH);
    strip.failed = last ? result != Z_STREAM_END : (result != Z_OK || stream.avail_in != 0);
    strip.deflated.resize(strip.deflated.size() - static_cast<qsizetype>(stream.avail_out));
    deflateEnd(&stream);
}

} // namespace

QByteArray PngEncoder::Encode(const QImage& image)
{
    if (image.isNull())
        throw DrawingError(QStringLiteral("no picture to encode"));
    // PNG's RGBA byte order, unpremultiplied.
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    const int height = rgba.height();

    const int count = std::clamp(height / kMinRowsPerStrip, 1, kMaxStrips);
    std::vector<Strip> strips(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        strips[i].firstRow = static_cast<int>(qint64(height) * i / count);
        strips[i].endRow = static_cast<int>(qint64(height) * (i + 1) / count);
    }
    Strip* const lastStrip = &strips.back();
    // A pool of its own: saves encode on the program's pool, and where that
    // has one thread (one core) the strips would wait behind the drawing
    // that waits for the save's thread. Strips never wait, so it drains.
    // (A pool's own size is already the machine's thread count.)
    static QThreadPool pool;
    QtConcurrent::blockingMap(&pool, strips, [&rgba, lastStrip](Strip& strip) { Compress(rgba, strip, &strip == lastStrip); });

    QByteArray data;
    data.reserve(std::accumulate(strips.begin(), strips.end(), qsizetype(6),
                                 [](qsizetype sum, const Strip& s) { return sum + s.deflated.size(); }));
    data.append(char(0x78)).append(char(0x9c));
    uLong adler = 1;
    for (const Strip& strip : strips) {
        if (strip.failed)
            throw DrawingError(QStringLiteral("could not compress the picture"));
        data.append(strip.deflated);
        adler = adler32_combine(adler, strip.adler, strip.rawSize);
    }
    PutBigEndian(data, static_cast<quint32>(adler));

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray header;
    PutBigEndian(header, static_cast<quint32>(rgba.width()));
    PutBigEndian(header, static_cast<quint32>(height));
    // 8 bits, RGBA, deflate, adaptive filtering, no interlace.
    header.append(char(8)).append(char(6)).append(char(0)).append(char(0)).append(char(0));
    PutChunk(png, "IHDR", header.constData(), header.size());
    for (qsizetype at = 0; at < data.size(); at += kMaxChunkData)
        PutChunk(png, "IDAT", data.constData() + at, std::min(kMaxChunkData, data.size() - at));
    PutChunk(png, "IEND", nullptr, 0);
    return png;
}

} // namespace LumetraC
