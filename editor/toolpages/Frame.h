#pragma once

#include "resources/DetailArgs.h"
#include "editor/core/EditorComponent.h"
#include "platform/ui/CompositeTransform.h"
#include "platform/ui/CompositionTarget.h"
#include "platform/ui/PointerEventArgs.h"

#include <memory>

class QGraphicsProxyWidget;
class QGraphicsRectItem;
class QLabel;
class QPushButton;

namespace LumetraC {
class DrawEngine;
class DrawingContext;
class Layer;
class SwapChainPanel;
class SwapChainPresenter;
} // namespace LumetraC

namespace Quorbel::Lumetra {
class UImage;
}

namespace Quorbel::Platform {
class ToolCanvas;
}

namespace Quorbel::Editor {

class Sprite;

// The frame tool: a decorative frame image with a transparent window drawn
// over the picture, which the user moves (drag), zooms (Ctrl+wheel) and
// turns (Alt+wheel) under it. Done saves the composition at the frame's own
// pixel size, whatever the picture's.
//
// Opened by the editor with "SourceImageFile", "DestinationPipe" and
// "CategoryPageArgs" (the name of a pipe holding the frame chooser's answer).
class Frame : public EditorComponent {
    Q_OBJECT

public:
    explicit Frame(QWidget* parent = nullptr);
    ~Frame() override;

    QCoro::Task<bool> Save() override;
    void CompositionTarget_Rendering() override;

    void ImageAreaGrid_Loaded();
    QCoro::Task<void> PrepearObjects();
    QCoro::Task<void> InitializeFrame();
    QCoro::Task<void> InitializeSourceImage();
    // Fits the frame into the work area, never below 0.3 of its pixel size,
    // and keeps the picture where it was relative to the frame.
    void SetSwapChainSize();
    void Frame_SizeChanged();
    // Ctrl: zooms the picture, 1.04 a notch; Alt: turns it, 12° a notch.
    void OnPointerWheelChanged(Platform::PointerRoutedEventArgs& e);

    Resources::DetailArgsPtr CategoryPageArgs;

    // The elements of the page.
    QWidget* LayoutRoot = nullptr;
    QWidget* ImageContentGrid = nullptr;
    QWidget* DoneClose = nullptr;
    QPushButton* editor_close = nullptr;
    QPushButton* done = nullptr;
    Platform::ToolCanvas* ImageAreaGrid = nullptr;
    QGraphicsRectItem* SwapChainParentGrid = nullptr;
    LumetraC::SwapChainPanel* MainSwapChain = nullptr;
    Platform::CompositeTransform SwapChainCTransform;
    // Says why nothing is shown when the frame or the picture did not load.
    QLabel* ErrorText = nullptr;

    // --- read by tests and the benchmark ---
    bool IsReady() const { return letRender; }
    bool HasFailed() const { return m_failed; }
    Sprite* SourceSprite() const { return sourceSprite; }
    const std::shared_ptr<LumetraC::Layer>& FrameLayer() const { return frameLayer; }
    const std::shared_ptr<LumetraC::DrawingContext>& Context() const { return context; }
    const std::shared_ptr<LumetraC::DrawEngine>& Engine() const { return drawEngine; }
    const std::shared_ptr<LumetraC::SwapChainPresenter>& ScreenPresenter() const { return swapChainPresenter; }
    double DisplayWidth() const { return width; }
    double DisplayHeight() const { return height; }
    double MaxScale() const { return maxScale; }
    float FrameWidth() const { return frameWidth; }
    float FrameHeight() const { return frameHeight; }
    float ImageWidth() const { return imageWidth; }
    float ImageHeight() const { return imageHeight; }

protected:
    void LoadState(LoadStateEventArgs& e) override;
    void resizeEvent(QResizeEvent* event) override;
    // The work area's own size changes: its layout may settle after the
    // page's resize, and the frame fits the work area, not the page.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitializeComponent();
    QCoro::Task<void> PrepareAndReport();
    void ShowError(const QString& message);
    // The scale at which the picture covers the frame, in display units per
    // picture pixel.
    float CoverScale() const;
    // Moves the picture so that its centre is back at centre (in the
    // frame's display units), after a change of its size or turn.
    void KeepPictureCentre(QPointF centre);
    QPointF PictureCentre() const;

    std::shared_ptr<LumetraC::DrawEngine> drawEngine;
    std::shared_ptr<LumetraC::DrawingContext> context;
    std::shared_ptr<LumetraC::SwapChainPresenter> swapChainPresenter;
    Sprite* sourceSprite = nullptr; // owned by SwapChainParentGrid
    std::shared_ptr<LumetraC::Layer> frameLayer;
    std::unique_ptr<Lumetra::UImage> frameImage;
    std::unique_ptr<Lumetra::UImage> sourceImage;
    // The picture's zoom relative to the size at which it covers the frame.
    double maxScale = 1.0;
    bool letRender = false;
    double width = 0;
    double height = 0;
    float frameWidth = 0;
    float frameHeight = 0;
    float imageWidth = 0;
    float imageHeight = 0;
    QGraphicsProxyWidget* m_panelProxy = nullptr;
    Platform::RenderingSubscription m_rendering;
    bool m_started = false;
    bool m_failed = false;
};

} // namespace Quorbel::Editor
