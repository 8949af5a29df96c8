#pragma once

#include <QImage>
#include <QRegion>
#include <QWidget>

#include <memory>

namespace LumetraC {

struct SurfaceFrame;

// The on-screen surface a page's swap-chain panel maps to: it shows the frames
// that a SwapChainPresenter draws, stretched to the widget's own size (pages
// give the surface the picture's pixel size and size the widget to the fitted
// picture). It paints nothing where no frame is.
class SwapChainPanel : public QWidget {
    Q_OBJECT

public:
    explicit SwapChainPanel(QWidget* parent = nullptr);
    ~SwapChainPanel() override;

    // Pixel size of the frame shown, empty when none is.
    QSize FramePixelSize() const;
    // A copy of the frame shown.
    QImage CurrentFrame() const;

    // --- used by SwapChainPresenter ---
    void AttachFrame(std::shared_ptr<const SurfaceFrame> frame);
    // `surfaceRegion` (in frame pixels) has new content.
    void FrameChanged(const QRegion& surfaceRegion);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::shared_ptr<const SurfaceFrame> m_frame;
};

} // namespace LumetraC
