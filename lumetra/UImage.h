#pragma once

#include "core/files/WFile.h"
#include "platform/drawing/BitmapInfo.h"
#include "platform/drawing/XUImage.h"

#include <QByteArray>
#include <QString>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class QIODevice;

namespace LumetraC {
class DrawingContext;
}

namespace Quorbel::Imaging {
class BitmapSource;
class IBuffer;
class WriteableBitmap;
} // namespace Quorbel::Imaging

namespace Quorbel::Lumetra {

// The program's handle on one texture of the drawing engine: it fills the
// texture from a file, a bitmap, raw pixels or a blank size, saves it into
// files, streams and buffers, and answers the engine when the engine asks for
// the pixels of a texture it has to draw without them.
//
// The texture is shared-owned: layers and brushes that were given InnerUImage
// keep it alive after the wrapper is gone. The texture holds the wrapper only
// weakly, so a request that arrives after the wrapper is gone is ignored.
//
// Used on the UI thread, where the drawing context lives.
class UImage {
public:
    // The answer to the engine's request for a wrapper that has no file.
    static inline const QString NoReloadSource = QStringLiteral("only WFile and BitampSource can be used");

    // A new empty texture.
    UImage();
    // A new empty texture whose pixels come from file when the engine first
    // needs them (or from an explicit LoadAsync).
    explicit UImage(IO::WFile file);
    // Wraps img, which must not be null (std::invalid_argument), and installs
    // the wrapper's load-request handler on it.
    explicit UImage(std::shared_ptr<LumetraC::XUImage> img);
    ~UImage();
    UImage(const UImage&) = delete;
    UImage& operator=(const UImage&) = delete;

    // The same texture for the whole life of the wrapper; null after Dispose.
    const std::shared_ptr<LumetraC::XUImage>& InnerUImage() const { return m_texture; }
    // The file of the last file load, or the file given to the constructor.
    const std::optional<IO::WFile>& ImageWFile() const { return m_file; }
    // Whether the texture holds pixels; false after Dispose.
    bool IsLoaded() const { return m_texture && m_texture->IsLoaded(); }

    // Pixel size of the last byte, bitmap or file load; 0 until one ran. A
    // blank load leaves them as they are (the texture knows its size).
    int pixelWidth = 0;
    int pixelheight = 0;

    // A transparent texture of imageInfo's size.
    void Load(const LumetraC::BitmapInfo& imageInfo, const LumetraC::DrawingContext& context);
    // width × height straight BGRA pixels. Sets the pixel size first; a null
    // array throws std::invalid_argument, one too small the engine's
    // DrawingError.
    void Load(const QByteArray& imageBuffer, int width, int height, const LumetraC::DrawingContext& context);
    // The pixels of a writeable or rendered bitmap; other kinds fail as
    // BitmapBin::GetPixelsAsync does, leaving everything as it was.
    QCoro::Task<void> LoadAsync(std::shared_ptr<Imaging::BitmapSource> imageSource,
                                const LumetraC::DrawingContext& context);
    // Decodes the file (turned upright by its EXIF orientation) into the
    // texture. ImageWFile names the file even when the load fails; a failed
    // load leaves the texture's pixels as they were.
    QCoro::Task<void> LoadAsync(IO::WFile file, const LumetraC::DrawingContext& context);

    // Writes the texture, scaled to the bitmap's size, into its pixels. The
    // caller invalidates the bitmap before showing it.
    void SaveToWriteableBitmap(Imaging::WriteableBitmap& writeableBitmap,
                               const LumetraC::DrawingContext& context) const;
    // The whole texture as PNG. The engine's errors reach the caller.
    void SaveToStream(QIODevice& stream, const LumetraC::DrawingContext& context) const;
    // The part of the texture at (sourceX, sourceY), width × height texture
    // pixels large, as PNG.
    void SaveToStream(QIODevice& stream, const LumetraC::DrawingContext& context, double sourceX, double sourceY,
                      double width, double height) const;
    // The texture scaled to width × height, as straight BGRA pixels, into a
    // buffer of at least width × height × 4 bytes (std::invalid_argument
    // otherwise).
    void SaveToBuffer(const Imaging::IBuffer& buffer, int width, int height,
                      const LumetraC::DrawingContext& context) const;
    // Writes the texture into a new temporary file and yields it. Without
    // resizeNeeded the four numbers are ignored and the whole texture is saved.
    QCoro::Task<IO::WFile> SaveAsFileAsync(const LumetraC::DrawingContext& context, bool resizeNeeded,
                                           double srcX, double srcY, double width, double height) const;
    // Writes the texture into file, replacing it only once the new content is
    // complete: a failed save leaves the file as it was.
    QCoro::Task<void> SaveToFileAsync(IO::WFile file, const LumetraC::DrawingContext& context, bool resizeNeeded,
                                      double srcX, double srcY, double width, double height) const;

    // Releases the texture: the wrapper lets go of it and stops answering the
    // engine's requests for it. A layer or brush that holds the texture keeps
    // it, pixels and all; when none does, the pixels are freed. Loads and
    // saves after Dispose throw std::logic_error. Calling it again does nothing.
    void Dispose();

private:
    // Answers the engine's request: reloads from ImageWFile and reports the
    // texture, or reports no texture when there is no file or the load fails.
    void ImageLoadRequest(LumetraC::DrawingContext& context, LumetraC::UImageLoadedHandler loadHandler);
    QCoro::Task<void> ReloadForEngine(LumetraC::DrawingContext& context, LumetraC::UImageLoadedHandler loadHandler);
    // The texture; throws std::logic_error after Dispose.
    const std::shared_ptr<LumetraC::XUImage>& HeldTexture() const;
    LumetraC::XUImage& Texture() const;
    QByteArray Encode(const LumetraC::DrawingContext& context, bool resizeNeeded, double srcX, double srcY,
                      double width, double height) const;

    std::shared_ptr<LumetraC::XUImage> m_texture;
    std::optional<IO::WFile> m_file;
    // The wrapper's own request handler. The texture's callback holds it only
    // weakly, so dropping it (in the destructor or Dispose) silences the
    // texture's requests.
    std::shared_ptr<LumetraC::UImageLoadRequestHandler> m_requestHandler;
    // Expires with the wrapper; a load that outlives it updates only the
    // texture, and a reload for the engine reports nothing.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace Quorbel::Lumetra
