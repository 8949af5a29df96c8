/*
 * Holds one picture's pixels together with a log of what changed in them. The source forms all end
 * in SetPixels, unless they throw first; it swaps the image in, logs the change and signals
 * Loaded, while ReplacePixels does the same for pixels made by a brush or a load request but
 * signals only the first arrival. MarkChanged numbers the changes and keeps the last 32 in a ring,
 * which ChangedSince merges for a reader that remembers the revision it last drew. Saving reads
 * the pixels and leaves the log alone. RequestPixels asks a handler for pixels, and its state
 * returns to Idle whenever pixels are set or released.
 */
#include "platform/drawing/XUImage.h"

#include "platform/drawing/DrawingContext.h"
#include "platform/drawing/DrawingError.h"
#include "platform/drawing/ParallelRows.h"
#include "platform/drawing/PictureDecoder.h"
#include "platform/drawing/PixelMath.h"
#include "platform/drawing/PngEncoder.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>

#include <cmath>
#include <cstring>

namespace LumetraC {

namespace {

// Larger textures are refused rather than allocated: 16384 pixels a side is
// far beyond any picture the editor keeps (it scales pictures down before).
constexpr int kMaxSide = 16384;

int ToPixels(float value)
{
    // Casting NaN or an infinity to int is undefined, so both are turned into 0 before the cast.
    if (!std::isfinite(value) || value <= 0.f)
        return 0;
    return static_cast<int>(value);
}

// Zero passes this check; the callers treat a zero side as an empty texture, not as an error.
void CheckSize(int width, int height)
{
    if (width < 0 || height < 0)
        throw DrawingError(QStringLiteral("negative texture size %1 x %2").arg(width).arg(height));
    if (width > kMaxSide || height > kMaxSide)
        throw DrawingError(QStringLiteral("texture of %1 x %2 pixels is too large").arg(width).arg(height));
}

QImage Allocate(int width, int height)
{
    CheckSize(width, height);
    if (width == 0 || height == 0)
        return {};
    // QImage reports a failed allocation by being null, and leaves new memory uninitialised, hence
    // the test and the fill below.
    QImage image(width, height, PixelMath::kTextureFormat);
    if (image.isNull())
        throw DrawingError(QStringLiteral("out of memory for a %1 x %2 texture").arg(width).arg(height));
    image.fill(Qt::transparent);
    return image;
}

// `from` in `to`'s format, written into `to` (of the same size) in bands of
// rows side by side: at 12 MP one conversion and a copy of it cost tens of
// milliseconds. Each band is Qt's own conversion of a view of its rows, so
// the bytes are those of one conversion of the whole.
void ConvertInBands(const QImage& from, QImage& to)
{
    // Only the visible pixels of a row are copied; the stride, which may include padding, is used
    // just to find where a row starts.
    const std::size_t rowBytes = static_cast<std::size_t>(to.width()) * 4;
    // Detached once here: the bands write through the bare pointer.
    uchar* const bits = to.bits();
    const qsizetype stride = to.bytesPerLine();
    ParallelRows(to.height(), [&](int first, int last) {
        // A view on rows first to last - 1 without copying them, so row y of the picture is row y
        // - first of the converted band.
        const QImage rows(from.constScanLine(first), from.width(), last - first, from.bytesPerLine(), from.format());
        const QImage converted = rows.convertToFormat(to.format());
        for (int y = first; y < last; ++y)
            std::memcpy(bits + y * stride, converted.constScanLine(y - first), rowBytes);
    });
}

void WritePng(QIODevice* stream, const QImage& image)
{
    if (stream == nullptr)
        throw DrawingError(QStringLiteral("no stream to write the image to"));
    // The whole PNG is built in memory first, so one comparison catches both a short write and the
    // -1 of a failed one.
    const QByteArray png = PngEncoder::Encode(image);
    if (stream->write(png) != png.size())
        throw DrawingError(QStringLiteral("could not write the image: %1").arg(stream->errorString()));
}

} // namespace

XUImage::XUImage() = default;

XUImage::~XUImage()
{
    *m_alive = false;
}

void XUImage::SetSource(const DrawingContext&, const BitmapInfo& info)
{
    SetPixels(Allocate(ToPixels(info.Width), ToPixels(info.Height)));
}

void XUImage::SetSource(const DrawingContext&, QIODevice* stream)
{
    // Decoding finishes before SetPixels is entered, so an exception from it leaves the old
    // pixels, revision and loaded state as they were.
    SetPixels(DecodePicture(stream));
}

void XUImage::SetSource(const DrawingContext& context, const QString& filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        throw DrawingError(QStringLiteral("cannot open %1: %2").arg(filePath, file.errorString()));
    SetSource(context, &file);
}

void XUImage::SetSource(const DrawingContext& context, const QByteArray& bgraPixels, int width, int height)
{
    CheckSize(width, height);
    const qint64 needed = static_cast<qint64>(width) * height * 4;
    if (bgraPixels.size() < needed)
        throw DrawingError(QStringLiteral("pixel buffer of %1 bytes is too small for %2 x %3 pixels")
                               .arg(bgraPixels.size())
                               .arg(width)
                               .arg(height));
    SetSource(context, reinterpret_cast<const uchar*>(bgraPixels.constData()), width, height);
}

void XUImage::SetSource(const DrawingContext&, const uchar* bgraPixels, int width, int height)
{
    CheckSize(width, height);
    if (width == 0 || height == 0) {
        SetPixels({});
        return;
    }
    if (bgraPixels == nullptr)
        throw DrawingError(QStringLiteral("no pixel buffer"));
    // Format_ARGB32 is B, G, R, A in memory on the little-endian machines we
    // run on, which is the byte order of the pages' pixel buffers.
    const QImage view(bgraPixels, width, height, width * 4, QImage::Format_ARGB32);
    // Left unfilled, because the bands below overwrite each row in full.
    QImage pixels(width, height, PixelMath::kTextureFormat);
    if (pixels.isNull())
        throw DrawingError(QStringLiteral("out of memory for a %1 x %2 texture").arg(width).arg(height));
    ConvertInBands(view, pixels);
    SetPixels(std::move(pixels));
}

void XUImage::SetSource(const DrawingContext&, const QImage& image)
{
    if (image.isNull()) {
        SetPixels({});
        return;
    }
    CheckSize(image.width(), image.height());
    SetPixels(PixelMath::ToTextureFormat(image));
}

float XUImage::PixelWidth() const
{
    return static_cast<float>(m_pixels.width());
}

float XUImage::PixelHeight() const
{
    return static_cast<float>(m_pixels.height());
}

void XUImage::Clear(const DrawingContext&, const QColor& color)
{
    if (m_pixels.isNull())
        return;
    m_pixels.fill(PixelMath::Premultiplied(color));
    MarkChanged(m_pixels.rect());
}

void XUImage::SaveImage(QIODevice* stream, const DrawingContext&) const
{
    // A source of zero size leaves the texture loaded but with a null image, so the flag alone
    // does not prove that there are pixels.
    if (!m_loaded || m_pixels.isNull())
        throw DrawingError(QStringLiteral("the texture holds no pixels to save"));
    WritePng(stream, m_pixels);
}

void XUImage::SaveImage(const DrawingContext&, uchar* buffer, int width, int height) const
{
    CheckSize(width, height);
    if (width == 0 || height == 0)
        return;
    if (buffer == nullptr)
        throw DrawingError(QStringLiteral("no buffer to copy the pixels into"));
    // Wraps the caller's memory without copying it, so the fill and the band conversion below
    // write straight into that buffer, with rows exactly width * 4 bytes apart.
    QImage out(buffer, width, height, width * 4, QImage::Format_ARGB32);
    if (m_pixels.isNull()) {
        out.fill(Qt::transparent);
        return;
    }
    // Scaling comes before the conversion to straight alpha: averaging premultiplied pixels keeps
    // the colour of transparent ones from bleeding into the edges.
    const QImage scaled = PixelMath::ToTextureFormat(
        m_pixels.size() == QSize(width, height)
            ? m_pixels
            : m_pixels.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    ConvertInBands(scaled, out);
}

void XUImage::SaveAfterResize(QIODevice* stream, const DrawingContext&, float sourceX, float sourceY,
                              float width, float height) const
{
    if (!m_loaded || m_pixels.isNull())
        throw DrawingError(QStringLiteral("the texture holds no pixels to save"));
    if (!std::isfinite(sourceX) || !std::isfinite(sourceY))
        throw DrawingError(QStringLiteral("the source rectangle is not a number"));
    // Sizes are rounded here, not truncated as for a blank texture: 99.6 gives 100 and 0.4 gives
    // 0. A size that is not finite becomes 0 and is refused by the next check.
    const int outWidth = static_cast<int>(std::lround(std::isfinite(width) ? width : 0.f));
    const int outHeight = static_cast<int>(std::lround(std::isfinite(height) ? height : 0.f));
    if (outWidth <= 0 || outHeight <= 0)
        throw DrawingError(QStringLiteral("empty rectangle %1 x %2 to save").arg(width).arg(height));
    QImage out = Allocate(outWidth, outHeight);
    {
        // The block ends the painter before the image is encoded.
        QPainter painter(&out);
        // Filtering is needed only when the source starts between pixels; at whole offsets the
        // pixels are copied unblended.
        painter.setRenderHint(QPainter::SmoothPixmapTransform,
                              sourceX != std::floor(sourceX) || sourceY != std::floor(sourceY));
        // Shifting the texture by the negative offset brings the wanted part to the origin: with a
        // source of (10, 20), texture pixel (10, 20) lands on (0, 0).
        painter.drawImage(QPointF(-sourceX, -sourceY), m_pixels);
    }
    WritePng(stream, out);
}

void XUImage::Dispose()
{
    m_pixels = QImage();
    m_loaded = false;
    m_requestState = RequestState::Idle;
    // The empty rectangle makes ChangedSince answer with the whole texture, including after new
    // pixels arrive, for as long as this entry lies after the reader's revision.
    MarkChanged(QRect());
}

void XUImage::SetLoadRequestHandler(UImageLoadRequestHandler handler)
{
    m_loadRequestHandler = std::move(handler);
    // A new handler gets its own chance, even when the previous one had failed.
    m_requestState = RequestState::Idle;
}

void XUImage::ReplacePixels(QImage pixels)
{
    // Read before the flag is set below, as it decides whether this is a first arrival.
    const bool wasLoaded = m_loaded;
    const QRect before = m_pixels.rect();
    m_pixels = PixelMath::ToTextureFormat(pixels);
    m_loaded = true;
    m_requestState = RequestState::Idle;
    MarkChanged(before.united(m_pixels.rect()));
    if (!wasLoaded)
        emit Loaded();
}

void XUImage::SetPixels(QImage pixels)
{
    // The old area is joined with the new one, so a change of size marks whatever either picture
    // covered.
    const QRect before = m_pixels.rect();
    m_pixels = std::move(pixels);
    m_loaded = true;
    m_requestState = RequestState::Idle;
    MarkChanged(before.united(m_pixels.rect()));
    // Signalled last, so that slots already see the new pixels, revision and state.
    emit Loaded();
}

void XUImage::MarkChanged(const QRect& rect)
{
    ++m_revision;
    // The next slot holds the oldest change once the ring is full. Revisions start at 1, so 32
    // changes fill it with 2 to 33; change 34 overwrites 2, and a reader still at revision 1 can
    // no longer be answered exactly, while one at 2 can.
    Change& slot = m_changes[m_nextChange];
    if (slot.revision != 0)
        m_oldestKnown = slot.revision; // that change is forgotten from now on
    slot.revision = m_revision;
    // A change of the size (or the release of the pixels) is recorded as an
    // empty rectangle, which readers treat as "everything".
    slot.rect = rect.isEmpty() ? QRect() : rect;
    m_nextChange = (m_nextChange + 1) % m_changes.size();
}

QRect XUImage::ChangedSince(std::uint64_t revision) const
{
    if (revision >= m_revision)
        return {};
    const QRect all = m_pixels.rect();
    if (revision < m_oldestKnown)
        return all;
    QRect changed;
    for (const Change& change : m_changes) {
        if (change.revision <= revision)
            continue;
        if (change.rect.isEmpty())
            return all;
        changed = changed.united(change.rect);
    }
    // Clipped to the current size, since an entry may cover more than the texture now holds.
    return changed.intersected(all);
}

bool XUImage::RequestPixels(DrawingContext& context, std::function<void()> arrived)
{
    if (!m_loadRequestHandler || m_requestState != RequestState::Idle)
        return false;
    // Set before the handler is called, because it may answer within the call; setting it
    // afterwards would overwrite the Idle or Failed of that answer.
    m_requestState = RequestState::Pending;
    // The weak pointer expires with the texture, so a late answer is dropped before it touches any
    // member through `this`.
    std::weak_ptr<bool> alive = m_alive;
    m_loadRequestHandler(context, [this, alive, arrived = std::move(arrived)](DrawingContext&,
                                                                            std::shared_ptr<XUImage> image) {
        if (alive.expired())
            return;
        // A handler may also fill this very texture and pass it back; then the pixels are already
        // in place and nothing is taken over.
        if (image && image.get() != this && image->IsLoaded())
            ReplacePixels(image->Pixels());
        if (image && m_loaded) {
            m_requestState = RequestState::Idle;
            if (arrived)
                arrived();
        } else {
            // Failed blocks further requests until pixels are set, the texture is disposed or a
            // handler is installed, so a missing picture is not asked for at every redraw.
            m_requestState = RequestState::Failed;
        }
    });
    return true;
}

} // namespace LumetraC
