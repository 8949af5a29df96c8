#pragma once

#include <QByteArray>
#include <QImage>

class QIODevice;
class QImageReader;

namespace Quorbel::Imaging {

// The program's one way of turning encoded picture bytes into pixels, so that
// every page sees the same pixels for the same file:
// - the result is QImage::Format_ARGB32, straight alpha, which on a
//   little-endian machine is 4 bytes per pixel in the order blue, green, red,
//   alpha, rows top to bottom without gaps;
// - a picture that carries an EXIF orientation comes out turned upright. The
//   program writes the pictures it keeps without one, so turning them once,
//   on the way in, is enough;
// - a picture whose pixels would take more than the memory budget is refused
//   from its header, before anything is allocated;
// - a JPEG that stops before its end marker is refused (the JPEG library
//   would otherwise pad it with grey and report success), unless the caller
//   asks for it as far as it goes, and then says so to the user;
// - every refusal is an ImageDecodeException whose fault says why (empty,
//   no picture, a picture format without a reader, too large, cut short,
//   damaged), so that every road tells the user the same reason.
// Any format Qt reads is accepted (PNG and JPEG at least). Thread-safe; it
// runs on whatever thread calls it, and the asynchronous callers call it on
// the thread pool.
class ImageDecoder {
public:
    static constexpr QImage::Format PixelFormat = QImage::Format_ARGB32;
    // The memory a desktop session may use (2 GiB - 1 bytes), until the shell
    // says otherwise.
    static constexpr qint64 DefaultMemoryBudget = 2147483647;

    // The most bytes one decoded picture may take (width x height x 4).
    static qint64 MemoryBudget();
    // Sets the budget, and with it the allocation limit of Qt's image reader
    // (whose own default of 256 MB refuses 100-megapixel photographs). Meant
    // for start-up, before pictures are decoded.
    static void SetMemoryBudget(qint64 bytes);
    // The largest picture file the program reads. A file is read whole into
    // memory before it is decoded, so one larger than the budget could not
    // be held, let alone its pixels.
    static qint64 MaxFileSize() { return MemoryBudget(); }

    // Whether a JPEG cut short is refused (Whole) or decoded as far as its
    // data goes, the rest grey (AsFarAsItGoes).
    enum class Completeness { Whole, AsFarAsItGoes };

    // Silences the JPEG reader's complaints about data that stops early: a
    // JPEG cut short is opened that way only when asked, and the user is told
    // in words of the program's own. Other categories keep their filter. For
    // start-up, on the UI thread, before pictures are decoded.
    static void QuietenCutShortComplaints();

    // Decodes one picture; throws ImageDecodeException with a message that
    // says what is wrong.
    static QImage Decode(const QByteArray& bytes, Completeness completeness = Completeness::Whole);
    // Reads the device from its position to its end, then decodes.
    static QImage Decode(QIODevice& device);
    // The upright size of the picture, after every check Decode makes before
    // it decodes the pixels (which it does not): quick, and enough to tell a
    // picture from other data. Throws ImageDecodeException as Decode does.
    static QSize Inspect(const QByteArray& bytes, Completeness completeness = Completeness::Whole);
    // The picture turned upright and stretched to exactly `upright` pixels,
    // decoded straight to that size: the reader reduces as it decodes (a JPEG
    // by its DCT scaling and a smoothing scaler on its rows, at a fraction of
    // a whole decode's time and memory) and turns it upright afterwards, on
    // the smaller picture. Close to Decode followed by a smooth scale, not the
    // same to the byte. Throws ImageDecodeException as Decode does, and
    // std::invalid_argument for an empty size.
    static QImage DecodeScaled(const QByteArray& bytes, QSize upright,
                               Completeness completeness = Completeness::Whole);

    // Whether a JPEG stream runs to its end-of-image marker: the segments are
    // walked by their lengths and the entropy-coded data of each scan to the
    // next marker. Bytes after the marker do not matter.
    static bool JpegReachesEnd(const QByteArray& bytes);
    // A JPEG that does not reach its end marker.
    static bool IsCutShort(const QByteArray& bytes);

private:
    static void Examine(QImageReader& reader, const QByteArray& bytes, Completeness completeness);
};

} // namespace Quorbel::Imaging
