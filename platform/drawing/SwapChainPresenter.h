#pragma once

#include "platform/drawing/Presenter.h"

#include <QPointer>
#include <QSizeF>

#include <memory>

namespace LumetraC {

class DrawingContext;
class SwapChainPanel;
struct SurfaceFrame;

// Shows the engine's output on a panel. The surface has the given pixel size
// (whole pixels, truncated); the panel stretches it to its own size.
class SwapChainPresenter : public Presenter {
public:
    SwapChainPresenter(SwapChainPanel* panel, QSizeF size);
    ~SwapChainPresenter() override;

    void SetSize(QSizeF size);
    void SetSize(const DrawingContext& context, QSizeF size);

    QSize PixelSize() const override;
    QImage* BeginFrame() override;
    void EndFrame(const QRegion& changed) override;
    bool KeepsFrames() const override { return true; }
    void Dispose() override;

private:
    QPointer<SwapChainPanel> m_panel;
    std::shared_ptr<SurfaceFrame> m_frame;
    QSize m_size;
};

} // namespace LumetraC
