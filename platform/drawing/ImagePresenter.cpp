/*
 * Lends a texture's own pixels to a frame and reports the result back to that texture. BeginFrame
 * first gives the texture the presenter's size and format, then hands out its image; EndFrame must
 * follow, since it marks the painted region as changed.
 */
#include "platform/drawing/ImagePresenter.h"

#include "platform/drawing/DrawingError.h"
#include "platform/drawing/PixelMath.h"
#include "platform/drawing/XUImage.h"

#include <cmath>

namespace LumetraC {

ImagePresenter::ImagePresenter(std::shared_ptr<XUImage> texture, QSizeF size) : m_texture(std::move(texture))
{
    // Fractions are cut, so 99.9 becomes 99; NaN, infinite and negative sides become 0, which
    // makes BeginFrame return null.
    auto side = [](qreal v) { return std::isfinite(v) && v > 0 ? static_cast<int>(v) : 0; };
    m_size = QSize(side(size.width()), side(size.height()));
    if (m_size.width() > 16384 || m_size.height() > 16384)
        throw DrawingError(QStringLiteral("target of %1 x %2 pixels is too large")
                               .arg(m_size.width())
                               .arg(m_size.height()));
}

ImagePresenter::~ImagePresenter() = default;

QImage* ImagePresenter::BeginFrame()
{
    if (!m_texture || m_size.isEmpty())
        return nullptr;
    // A texture that already fits keeps its old pixels, so the frame is drawn over them.
    if (m_texture->Pixels().size() != m_size || m_texture->Pixels().format() != PixelMath::kTextureFormat) {
        QImage blank(m_size, PixelMath::kTextureFormat);
        blank.fill(Qt::transparent);
        m_texture->ReplacePixels(std::move(blank));
    }
    return &m_texture->PixelsForWriting();
}

void ImagePresenter::EndFrame(const QRegion& changed)
{
    if (!m_texture)
        return;
    m_texture->MarkChanged(changed.boundingRect());
    // Callers wait for the texture to be loaded before they use it.
    if (!m_texture->IsLoaded())
        m_texture->ReplacePixels(m_texture->Pixels());
}

void ImagePresenter::Dispose()
{
    m_texture.reset();
    NewGeneration();
}

} // namespace LumetraC
