#include "platform/drawing/SwapChainPresenter.h"

#include "platform/drawing/DrawingError.h"
#include "platform/drawing/PixelMath.h"
#include "platform/drawing/SurfaceFrame.h"
#include "platform/drawing/SwapChainPanel.h"

#include <cmath>

namespace LumetraC {

namespace {

QSize ToPixelSize(QSizeF size)
{
    auto side = [](qreal v) { return std::isfinite(v) && v > 0 ? static_cast<int>(v) : 0; };
    const QSize pixels(side(size.width()), side(size.height()));
    if (pixels.width() > 16384 || pixels.height() > 16384)
        throw DrawingError(QStringLiteral("surface of %1 x %2 pixels is too large")
                               .arg(pixels.width())
                               .arg(pixels.height()));
    return pixels;
}

} // namespace

SwapChainPresenter::SwapChainPresenter(SwapChainPanel* panel, QSizeF size)
    : m_panel(panel), m_frame(std::make_shared<SurfaceFrame>())
{
    SetSize(size);
}

SwapChainPresenter::~SwapChainPresenter() = default;

void SwapChainPresenter::SetSize(QSizeF size)
{
    const QSize pixels = ToPixelSize(size);
    if (pixels == m_size && m_frame && !m_frame->image.isNull())
        return;
    m_size = pixels;
    // A new frame object, so that the panel keeps the old frame until the
    // first draw into the new one is presented.
    auto frame = std::make_shared<SurfaceFrame>();
    if (!pixels.isEmpty()) {
        frame->image = QImage(pixels, PixelMath::kTextureFormat);
        frame->image.fill(Qt::transparent);
    }
    m_frame = std::move(frame);
    NewGeneration();
}

void SwapChainPresenter::SetSize(const DrawingContext&, QSizeF size)
{
    SetSize(size);
}

QSize SwapChainPresenter::PixelSize() const
{
    return m_size;
}

QImage* SwapChainPresenter::BeginFrame()
{
    if (!m_frame || m_frame->image.isNull())
        return nullptr;
    return &m_frame->image;
}

void SwapChainPresenter::EndFrame(const QRegion& changed)
{
    if (!m_panel || !m_frame)
        return;
    m_panel->AttachFrame(m_frame); // repaints all of the panel when the frame is new to it
    m_panel->FrameChanged(changed);
}

void SwapChainPresenter::Dispose()
{
    m_frame.reset();
    m_size = QSize();
    NewGeneration();
}

} // namespace LumetraC
