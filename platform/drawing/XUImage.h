#pragma once

#include "platform/drawing/BitmapInfo.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QRect>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class QIODevice;

namespace LumetraC {

class DrawingContext;
class XUImage;

// Answers a load request: the texture that now holds the pixels, or none when
// they could not be loaded.
using UImageLoadedHandler = std::function<void(DrawingContext& context, std::shared_ptr<XUImage> image)>;
// Installed on a texture by whoever can fill it again (the program's image
// wrapper); the engine calls it when it has to draw a texture without pixels.
using UImageLoadRequestHandler = std::function<void(DrawingContext& context, UImageLoadedHandler loaded)>;

// A texture: premultiplied 32-bit pixels shared by layers, brushes and
// presenters. Textures are shared-owned (std::shared_ptr); a layer or brush
// keeps the texture alive for as long as it uses it.
//
// Every change of the pixels bumps a revision and records the changed
// rectangle, so that the engines that show the texture redraw only that part.
class XUImage : public QObject {
    Q_OBJECT

public:
    XUImage();
    ~XUImage() override;

    // A blank, fully transparent texture of the given size (sizes truncate to
    // whole pixels; negative sizes count as 0).
    void SetSource(const DrawingContext& context, const BitmapInfo& info);
    // Decodes an encoded picture (any format Qt reads), turned upright by its
    // EXIF orientation. Throws DrawingError when the stream holds no readable
    // image; the texture keeps its previous pixels then.
    void SetSource(const DrawingContext& context, QIODevice* stream);
    // Decodes a picture file; throws DrawingError as the stream form does.
    void SetSource(const DrawingContext& context, const QString& filePath);
    // width × height straight (not premultiplied) BGRA pixels, rows tightly
    // packed. Throws DrawingError when the buffer is missing or too small.
    void SetSource(const DrawingContext& context, const QByteArray& bgraPixels, int width, int height);
    void SetSource(const DrawingContext& context, const uchar* bgraPixels, int width, int height);
    // A bitmap in memory.
    void SetSource(const DrawingContext& context, const QImage& image);

    float PixelWidth() const;
    float PixelHeight() const;
    bool IsLoaded() const { return m_loaded; }

    // Fills the whole texture with the colour.
    void Clear(const DrawingContext& context, const QColor& color);

    // Encodes the whole texture as PNG into the stream. Throws DrawingError
    // when the texture has no pixels or the stream refuses the data.
    void SaveImage(QIODevice* stream, const DrawingContext& context) const;
    // Writes the texture, scaled to width × height, as straight BGRA pixels
    // into the caller's buffer of at least width × height × 4 bytes.
    void SaveImage(const DrawingContext& context, uchar* buffer, int width, int height) const;
    // Encodes the part of the texture that starts at (sourceX, sourceY) and is
    // width × height texture pixels large as PNG; parts of the rectangle that
    // lie outside the texture come out transparent.
    void SaveAfterResize(QIODevice* stream, const DrawingContext& context, float sourceX, float sourceY,
                         float width, float height) const;

    // Releases the pixels; the texture is no longer loaded.
    void Dispose();

    void SetLoadRequestHandler(UImageLoadRequestHandler handler);
    const UImageLoadRequestHandler& LoadRequestHandler() const { return m_loadRequestHandler; }

    // --- used by the engine and the brushes ---

    const QImage& Pixels() const { return m_pixels; }
    // Write access; the caller reports what it changed with MarkChanged.
    QImage& PixelsForWriting() { return m_pixels; }
    // Replaces the pixels (converted to the texture format) with what a brush
    // or presenter made, and marks all of it changed. Loaded is signalled only
    // when the texture had no pixels before.
    void ReplacePixels(QImage pixels);
    void MarkChanged(const QRect& rect);
    std::uint64_t Revision() const { return m_revision; }
    // What changed after the given revision, as one rectangle; the whole
    // texture when that revision is too old to tell.
    QRect ChangedSince(std::uint64_t revision) const;

    // Asks the installed load-request handler for the pixels, once until the
    // pixels change; `arrived` runs when they came. False when there is no
    // handler or a request is already running or has failed.
    bool RequestPixels(DrawingContext& context, std::function<void()> arrived);

signals:
    // The texture received pixels from a source or a load request.
    void Loaded();

private:
    void SetPixels(QImage pixels);

    struct Change {
        std::uint64_t revision = 0;
        QRect rect;
    };

    enum class RequestState { Idle, Pending, Failed };

    QImage m_pixels;
    bool m_loaded = false;
    std::uint64_t m_revision = 1;
    std::array<Change, 32> m_changes{};
    std::size_t m_nextChange = 0;
    std::uint64_t m_oldestKnown = 1;
    UImageLoadRequestHandler m_loadRequestHandler;
    RequestState m_requestState = RequestState::Idle;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace LumetraC
