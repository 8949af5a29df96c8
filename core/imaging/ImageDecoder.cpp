/*
 * Turns encoded bytes into upright pixels of one fixed format. Decode, DecodeScaled and Inspect
 * each set up a reader over the bytes and pass it through Examine, so they share the same first
 * checks in the same order. The budget is one process-wide atomic, paired with Qt's own allocation
 * limit, which Examine makes sure is set before it asks the reader anything. JpegReachesEnd walks
 * the bytes itself, without a reader.
 */
#include "core/imaging/ImageDecoder.h"

#include "core/imaging/ImageDecodeException.h"

#include <QBuffer>
#include <QImageReader>
#include <QIODevice>
#include <QLoggingCategory>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>
#include <string_view>
#include <stdexcept>

namespace Quorbel::Imaging {

namespace {

constexpr qint64 kMiB = 1024 * 1024;
constexpr qint64 kBytesPerPixel = 4;

std::atomic<qint64>& Budget()
{
    // The first call also sets Qt's allocation limit, which counts in whole MiB: 2147483647 bytes
    // round up to 2048, where rounding down would give 2047 and put the limit below the budget.
    // Static initialisation runs this once even when several threads arrive together.
    static std::atomic<qint64> budget = [] {
        QImageReader::setAllocationLimit(static_cast<int>((ImageDecoder::DefaultMemoryBudget + kMiB - 1) / kMiB));
        return ImageDecoder::DefaultMemoryBudget;
    }();
    return budget;
}

void CheckBudget(QSize size)
{
    // Widened before multiplying, as int would overflow: 30000 x 20000 x 4 is 2400000000 bytes,
    // over the default budget. The message rounds the need up to 2289 MB and the budget down to
    // 2047, so the first figure is the larger.
    const qint64 needed = qint64(size.width()) * size.height() * kBytesPerPixel;
    const qint64 budget = Budget().load();
    if (needed > budget)
        throw ImageDecodeException(
            QStringLiteral("The picture of %1 x %2 pixels needs %3 MB of memory, more than the %4 MB it may take.")
                .arg(size.width())
                .arg(size.height())
                .arg((needed + kMiB - 1) / kMiB)
                .arg(budget / kMiB),
            PictureFault::TooLarge, size);
}

// Picture formats the program knows by their first bytes but has no reader
// for, so that such a file is named for what it is rather than called no
// picture at all.
QByteArray UnreadFormatOf(const QByteArray& bytes)
{
    using namespace std::string_view_literals;
    // The length test comes first, so data shorter than a signature is no match and nothing is
    // read past its end.
    const auto at = [&bytes](qsizetype offset, std::string_view magic) {
        return bytes.size() >= offset + qsizetype(magic.size())
            && std::memcmp(bytes.constData() + offset, magic.data(), magic.size()) == 0;
    };
    if (at(0, "II*\0"sv) || at(0, "MM\0*"sv))
        return "TIFF";
    if (at(0, "RIFF"sv) && at(8, "WEBP"sv))
        return "WebP";
    if (at(4, "ftypavif"sv) || at(4, "ftypavis"sv))
        return "AVIF";
    for (const std::string_view brand : {"ftypheic"sv, "ftypheix"sv, "ftyphevc"sv, "ftypmif1"sv, "ftypmsf1"sv})
        if (at(4, brand))
            return "HEIF";
    if (at(0, "\xFF\x0A"sv) || at(4, "JXL "sv))
        return "JPEG XL";
    if (at(4, "jP  "sv) || at(0, "\xFF\x4F\xFF\x51"sv))
        return "JPEG 2000";
    if (at(0, "8BPS"sv))
        return "PSD";
    return {};
}

bool IsStandaloneMarker(uchar marker) { return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8); }

} // namespace

namespace {

QLoggingCategory::CategoryFilter PreviousFilter = nullptr;

void QuietJpegReader(QLoggingCategory* category)
{
    if (PreviousFilter)
        PreviousFilter(category);
    if (qstrcmp(category->categoryName(), "qt.gui.imageio.jpeg") == 0)
        category->setEnabled(QtWarningMsg, false);
}

} // namespace

void ImageDecoder::QuietenCutShortComplaints()
{
    // Installed once only: a second installFilter would return QuietJpegReader as the previous
    // filter, and it would then call itself without end.
    static const bool installed = [] {
        PreviousFilter = QLoggingCategory::installFilter(QuietJpegReader);
        return true;
    }();
    Q_UNUSED(installed);
}

qint64 ImageDecoder::MemoryBudget() { return Budget().load(); }

void ImageDecoder::SetMemoryBudget(qint64 bytes)
{
    if (bytes <= 0)
        throw std::invalid_argument("bytes: the memory budget must be positive");
    // Budget() has to come first: its first call sets Qt's limit for the default, which would
    // otherwise replace the limit set on the next line.
    Budget().store(bytes);
    // Rounded up, so a small budget gives 1 MiB rather than 0, which Qt takes as no limit.
    QImageReader::setAllocationLimit(static_cast<int>(std::min<qint64>((bytes + kMiB - 1) / kMiB, INT_MAX)));
}

// The checks that need no pixels: a known format, a readable header within
// the budget, and for JPEG the end marker unless a cut-short one is wanted as
// far as it goes. Leaves reader ready to read.
void ImageDecoder::Examine(QImageReader& reader, const QByteArray& bytes, Completeness completeness)
{
    if (bytes.isEmpty())
        throw ImageDecodeException(QStringLiteral("The file is empty: it holds no picture."), PictureFault::Empty);
    Budget(); // sets the reader's allocation limit on first use
    reader.setAutoTransform(true);
    if (!reader.canRead()) {
        if (const QByteArray format = UnreadFormatOf(bytes); !format.isEmpty())
            throw ImageDecodeException(
                QStringLiteral("The data is a %1 picture, a format the program does not read.").arg(format),
                PictureFault::FormatNotRead, {}, format);
        throw ImageDecodeException(QStringLiteral("The data is not a picture in a format the program reads."),
                                   PictureFault::NotAPicture);
    }
    // Taken before the size: a reader whose handler fails on the header
    // forgets its format.
    if (completeness == Completeness::Whole && reader.format() == "jpeg" && !JpegReachesEnd(bytes))
        throw ImageDecodeException(QStringLiteral("The JPEG picture is cut short: its data stops before the end."),
                                   PictureFault::CutShort);
    const QSize size = reader.size();
    if (!size.isValid())
        throw ImageDecodeException(QStringLiteral("The picture's header could not be read: %1.").arg(reader.errorString()));
    CheckBudget(size);
}

QImage ImageDecoder::Decode(const QByteArray& bytes, Completeness completeness)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    Examine(reader, bytes, completeness);
    QImage image;
    if (!reader.read(&image))
        throw ImageDecodeException(QStringLiteral("The picture could not be decoded: %1.").arg(reader.errorString()));
    // Examine went by the header; this check goes by the pixels that came out, before the
    // conversion may allocate a second image.
    CheckBudget(image.size());
    image.convertTo(PixelFormat);
    if (image.isNull() || image.format() != PixelFormat)
        throw ImageDecodeException(QStringLiteral("There is not enough memory to hold the picture."),
                                   PictureFault::OutOfMemory);
    return image;
}

// The format test is needed because JpegReachesEnd also answers false for data that is no JPEG,
// empty bytes included.
bool ImageDecoder::IsCutShort(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer).format() == "jpeg" && !JpegReachesEnd(bytes);
}

QSize ImageDecoder::Inspect(const QByteArray& bytes, Completeness completeness)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    Examine(reader, bytes, completeness);
    const QSize stored = reader.size();
    // The rotate flag is part of the 90 and 270 degree turns, mirrored or not, and each swaps the
    // sides: a picture stored 4000 x 3000 is reported as 3000 x 4000.
    return reader.transformation().testFlag(QImageIOHandler::TransformationRotate90) ? stored.transposed() : stored;
}

QImage ImageDecoder::DecodeScaled(const QByteArray& bytes, QSize upright, Completeness completeness)
{
    if (upright.isEmpty())
        throw std::invalid_argument("upright: a scaled picture needs at least one pixel each way");
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    Examine(reader, bytes, completeness);
    // The reader scales the picture as it is stored; the turn comes after.
    const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    // For an upright target of 300 x 400, a picture stored on its side is scaled to 400 x 300, and
    // the reader's turn then gives 300 x 400.
    reader.setScaledSize(turned ? upright.transposed() : upright);
    QImage image;
    if (!reader.read(&image))
        throw ImageDecodeException(QStringLiteral("The picture could not be decoded: %1.").arg(reader.errorString()));
    image.convertTo(PixelFormat);
    if (image.isNull() || image.format() != PixelFormat)
        throw ImageDecodeException(QStringLiteral("There is not enough memory to hold the picture."),
                                   PictureFault::OutOfMemory);
    if (image.size() != upright)
        image = image.scaled(upright, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

QImage ImageDecoder::Decode(QIODevice& device)
{
    if (!device.isReadable())
        throw ImageDecodeException(QStringLiteral("The stream cannot be read."));
    return Decode(device.readAll());
}

bool ImageDecoder::JpegReachesEnd(const QByteArray& bytes)
{
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype size = bytes.size();
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return false;
    // Example: in FF D8 FF E0 00 04 xx xx FF D9 the walk starts at index 2, reads marker E0, takes
    // length 4 at index 4, lands on index 8 and finds D9 there.
    qsizetype at = 2;
    while (at < size) {
        // A marker: one or more 0xFF, then its code. Stray bytes before it
        // are skipped, as the JPEG library does.
        while (at < size && data[at] != 0xFF)
            ++at;
        while (at < size && data[at] == 0xFF)
            ++at;
        if (at >= size)
            return false;
        const uchar marker = data[at++];
        if (marker == 0xD9)
            return true;
        if (IsStandaloneMarker(marker) || marker == 0x00)
            continue;
        if (at + 2 > size)
            return false;
        // The length is big-endian and counts its own two bytes, so less than 2 is damage, and
        // adding it to at, which still points at those bytes, lands just past the segment. Jumping
        // also keeps an end marker inside an embedded thumbnail from being taken for the picture's
        // own.
        const qsizetype length = (qsizetype(data[at]) << 8) | data[at + 1];
        if (length < 2)
            return false;
        at += length;
        if (at > size)
            return false;
        if (marker != 0xDA)
            continue;
        // Entropy-coded data of a scan: 0xFF 0x00 is a data byte, 0xFF with a
        // restart code belongs to the scan, any other 0xFF starts a marker.
        while (at < size) {
            if (data[at] != 0xFF) {
                ++at;
                continue;
            }
            if (at + 1 >= size)
                return false;
            const uchar next = data[at + 1];
            if (next == 0x00 || (next >= 0xD0 && next <= 0xD7)) {
                at += 2;
                continue;
            }
            // Leaves at on the 0xFF, so the outer loop reads the marker; a progressive JPEG goes
            // on to its further scans this way.
            break;
        }
    }
    return false;
}

} // namespace Quorbel::Imaging
