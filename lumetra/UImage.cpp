/*
 * Moves pixels between one shared engine texture and files, bitmaps, byte arrays and streams, and
 * refills the texture when the engine asks for it. Loads end in SetSource on the texture; saves
 * end in SaveImage or SaveAfterResize. A request from the engine reloads from the file remembered
 * in m_file. The loading coroutines take their own reference to the texture before they suspend
 * and check m_alive afterwards, so they touch no member of a wrapper destroyed in the meantime.
 */
#include "lumetra/UImage.h"

#include "core/async/FireAndForget.h"
#include "core/files/RunOnPool.h"
#include "core/files/TempStream.h"
#include "core/imaging/BitmapBin.h"
#include "core/imaging/BitmapSource.h"
#include "core/imaging/IBuffer.h"
#include "core/imaging/PictureFiles.h"
#include "core/imaging/WriteableBitmap.h"
#include "platform/drawing/DrawingContext.h"

#include <QBuffer>

#include <stdexcept>

namespace Quorbel::Lumetra {

using LumetraC::DrawingContext;
using LumetraC::UImageLoadedHandler;
using LumetraC::UImageLoadRequestHandler;
using LumetraC::XUImage;

UImage::UImage() : UImage(std::make_shared<XUImage>()) {}

UImage::UImage(IO::WFile file) : UImage()
{
    // Assigned in the body because a delegating constructor cannot initialize members itself.
    // Nothing is decoded here.
    m_file = std::move(file);
}

UImage::UImage(std::shared_ptr<XUImage> img) : m_texture(std::move(img))
{
    if (!m_texture)
        throw std::invalid_argument("img: no texture");
    // The lambda captures a bare this, so nothing but the wrapper may keep a lasting strong
    // reference to the handler.
    m_requestHandler = std::make_shared<UImageLoadRequestHandler>(
        [this](DrawingContext& context, UImageLoadedHandler loaded) { ImageLoadRequest(context, std::move(loaded)); });
    // The texture's callback forwards to the wrapper's handler only while the
    // wrapper holds it, so a texture that outlives the wrapper keeps nothing
    // of it alive and calls nothing.
    m_texture->SetLoadRequestHandler(
        [proxy = std::weak_ptr(m_requestHandler)](DrawingContext& context, UImageLoadedHandler loaded) {
            // The locked pointer also keeps the function object alive for the length of the call,
            // even if the call leads to Dispose.
            if (const auto handler = proxy.lock())
                (*handler)(context, std::move(loaded));
        });
}

UImage::~UImage() = default;

// Yields a reference to the member itself, which Dispose empties; a coroutine has to copy it
// before it suspends.
const std::shared_ptr<XUImage>& UImage::HeldTexture() const
{
    if (!m_texture)
        throw std::logic_error("the image was disposed");
    return m_texture;
}

XUImage& UImage::Texture() const
{
    return *HeldTexture();
}

void UImage::Load(const LumetraC::BitmapInfo& imageInfo, const DrawingContext& context)
{
    Texture().SetSource(context, imageInfo);
}

void UImage::Load(const QByteArray& imageBuffer, int width, int height, const DrawingContext& context)
{
    pixelWidth = width;
    pixelheight = height;
    // isNull is true only for an array that was never given data; an empty but non-null array
    // passes here and is left to the engine's own size check.
    if (imageBuffer.isNull())
        throw std::invalid_argument("imageBuffer: no pixels");
    Texture().SetSource(context, imageBuffer, width, height);
}

QCoro::Task<void> UImage::LoadAsync(std::shared_ptr<Imaging::BitmapSource> imageSource, const DrawingContext& context)
{
    if (!imageSource)
        throw std::invalid_argument("imageSource: no bitmap");
    // After Dispose this throws before any pixels are fetched.
    const std::shared_ptr<XUImage> texture = HeldTexture();
    const std::weak_ptr<bool> alive = m_alive;
    auto fetching = Imaging::BitmapBin::GetPixelsAsync(imageSource);
    const Imaging::IBuffer pixels = co_await fetching;
    const int width = imageSource->PixelWidth();
    const int height = imageSource->PixelHeight();
    // Four bytes per pixel. The cast widens the product before it is multiplied: 40000 x 40000 x 4
    // is 6.4 billion, too large for an int.
    if (pixels.Length() < static_cast<qsizetype>(width) * height * 4)
        throw std::invalid_argument("imageSource: fewer pixels than its size");
    // Uses the local reference, so the texture is filled even if the wrapper is gone. The context
    // is held by reference and must outlive the whole load.
    texture->SetSource(context, pixels.Data(), width, height);
    if (!alive.expired()) {
        pixelWidth = width;
        pixelheight = height;
    }
}

QCoro::Task<void> UImage::LoadAsync(IO::WFile file, const DrawingContext& context)
{
    // Copied, since the decoder call below still takes file. It comes before HeldTexture can
    // throw, so a call after Dispose changes the remembered file too.
    m_file = file;
    const std::shared_ptr<XUImage> texture = HeldTexture();
    const std::weak_ptr<bool> alive = m_alive;
    auto decoding = Imaging::Detail::DecodeFileAsync(std::move(file));
    const QImage picture = co_await decoding;
    texture->SetSource(context, picture);
    // The shared decoder turns the picture upright, so the size reported is
    // the texture's own: callers size layers and matrices from it.
    if (!alive.expired()) {
        pixelWidth = picture.width();
        pixelheight = picture.height();
    }
}

void UImage::ImageLoadRequest(DrawingContext& context, UImageLoadedHandler loadHandler)
{
    // Runs on by itself; its end reaches the engine through loadHandler.
    FireAndForget(ReloadForEngine(context, std::move(loadHandler)));
}

QCoro::Task<void> UImage::ReloadForEngine(DrawingContext& context, UImageLoadedHandler loadHandler)
{
    // Taken before the first suspension, because m_alive itself cannot be read once the wrapper
    // may be gone.
    const std::weak_ptr<bool> alive = m_alive;
    std::shared_ptr<XUImage> loaded;
    try {
        // The exception only leads to the catch below, which drops it: the engine sees a null
        // texture, not this text.
        if (!m_file)
            throw std::runtime_error(NoReloadSource.toStdString());
        const std::shared_ptr<XUImage> texture = HeldTexture();
        auto loading = LoadAsync(*m_file, context);
        co_await loading;
        loaded = texture;
    } catch (...) {
        loaded = nullptr;
    }
    // A wrapper that went away while the file loaded has nothing to report.
    if (alive.expired() || !loadHandler)
        co_return;
    // m_alive follows destruction, not Dispose: a wrapper disposed of in the middle of a load
    // still reports the texture that was filled.
    loadHandler(context, loaded);
}

void UImage::SaveToWriteableBitmap(Imaging::WriteableBitmap& writeableBitmap, const DrawingContext& context) const
{
    SaveToBuffer(writeableBitmap.PixelBuffer(), writeableBitmap.PixelWidth(), writeableBitmap.PixelHeight(), context);
}

void UImage::SaveToStream(QIODevice& stream, const DrawingContext& context) const
{
    Texture().SaveImage(&stream, context);
}

void UImage::SaveToStream(QIODevice& stream, const DrawingContext& context, double sourceX, double sourceY,
                          double width, double height) const
{
    // Narrowing to float keeps whole pixel positions exact up to 16777216.
    Texture().SaveAfterResize(&stream, context, static_cast<float>(sourceX), static_cast<float>(sourceY),
                              static_cast<float>(width), static_cast<float>(height));
}

void UImage::SaveToBuffer(const Imaging::IBuffer& buffer, int width, int height, const DrawingContext& context) const
{
    // Negative sizes are refused separately because two of them multiply to a positive number: -2
    // x -2 x 4 gives 16 and would pass with a 16-byte buffer. The buffer is const only as a
    // handle; its bytes are written through Data().
    if (width < 0 || height < 0 || buffer.Length() < static_cast<qsizetype>(width) * height * 4)
        throw std::invalid_argument("buffer: smaller than width x height pixels");
    Texture().SaveImage(context, buffer.Data(), width, height);
}

QByteArray UImage::Encode(const DrawingContext& context, bool resizeNeeded, double srcX, double srcY, double width,
                          double height) const
{
    QByteArray encoded;
    QBuffer stream(&encoded);
    stream.open(QIODevice::WriteOnly);
    if (resizeNeeded)
        SaveToStream(stream, context, srcX, srcY, width, height);
    else
        SaveToStream(stream, context);
    return encoded;
}

QCoro::Task<IO::WFile> UImage::SaveAsFileAsync(const DrawingContext& context, bool resizeNeeded, double srcX,
                                               double srcY, double width, double height) const
{
    IO::WFile file = IO::TempStream::GenerateTempFile();
    auto saving = SaveToFileAsync(file, context, resizeNeeded, srcX, srcY, width, height);
    co_await saving;
    co_return file;
}

QCoro::Task<void> UImage::SaveToFileAsync(IO::WFile file, const DrawingContext& context, bool resizeNeeded,
                                          double srcX, double srcY, double width, double height) const
{
    // The texture lives on this thread, so it is encoded here; the disk work
    // runs on the pool and replaces the file only once it is complete.
    const QString path = Imaging::Detail::WritablePath(file);
    // A failure to encode throws here, before any disk work starts, so the file is still
    // untouched.
    QByteArray encoded = Encode(context, resizeNeeded, srcX, srcY, width, height);
    // The job owns its path and bytes and shares nothing with the wrapper or the texture.
    auto writing =
        IO::Detail::RunOnPoolAsync([path, encoded = std::move(encoded)] { Imaging::Detail::ReplaceFile(path, encoded); });
    co_await writing;
}

void UImage::Dispose()
{
    // Without the handler, the weak pointer in the texture's callback no longer locks. m_file and
    // the pixel size stay as they were.
    m_requestHandler.reset();
    m_texture.reset();
}

} // namespace Quorbel::Lumetra
