#pragma once

#include "editor/canvas/PointerRecords.h"
#include "editor/core/EditorComponent.h"
#include "platform/ui/CompositionTarget.h"

#include <QPointF>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>

class QAbstractButton;
class QPushButton;
class QToolButton;

namespace LumetraC {
class DrawEngine;
class DrawingContext;
class FreeCropBrush;
class Layer;
class SwapChainPanel;
class SwapChainPresenter;
struct FreeCropBrushInfo;
} // namespace LumetraC

namespace Quorbel {
class LoadingControl;
}

namespace Quorbel::Controls {
class SliderControl;
class SlidingOptionsPanel;
}

namespace Quorbel::Lumetra {
class UImage;
}

namespace Quorbel::Editor {

class FreeCrop;
class SideAdSections;

// The work area of the free-crop page: it hands its size changes to the
// page; its pointer events reach the page through the UI layer's input
// events, mouse and fingers alike.
class FreeCropArea final : public QWidget {
    Q_OBJECT

public:
    explicit FreeCropArea(FreeCrop& page, QWidget* parent);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    FreeCrop& m_page;
};

// The free-hand crop tool: the user paints the part of the picture to keep
// (draw), removes paint (erase) or pans the view (drag). The picture is the
// bottom layer of a drawing engine at its own pixel size, the paint the top
// one. Done cuts the picture to the painted area, trims it to the box of
// what is kept and hands it back as a PNG sticker, which also goes to the
// user's own stickers.
class FreeCrop : public EditorComponent {
    Q_OBJECT

public:
    explicit FreeCrop(QWidget* parent = nullptr);
    ~FreeCrop() override;

    QCoro::Task<bool> Save() override;
    void CompositionTarget_Rendering() override;

    // The canvas handlers; positions are in SwpAreaGrid's coordinates.
    void SwapChain_PointerPressed(QPointF position, bool down);
    void SwapChain_PointerMoved(QPointF position, bool down);
    void SwapChain_PointerReleased();
    void SwpAreaGrid_SizeChanged();
    // Only with exactly the Control key: zooms by 1 + (delta / 20) / 20.
    void FreeCrop_PointerWheelChanged(Qt::KeyboardModifiers modifiers, int delta);
    void DrawBtn_OnClick();
    void EraseBtn_Click();
    void DragBtn_Checked();
    void DeleteBtn_Click();

    bool IsPrepared() const { return static_cast<bool>(layerBrush); }
    double Scale() const { return scale; }
    double ScrollScale() const { return scrollScale; }
    double ZoomTranslateX() const { return m_translateX; }
    double ZoomTranslateY() const { return m_translateY; }
    // The width, in texture pixels, that the next stroke is given.
    float BrushWidth() const;
    const std::shared_ptr<LumetraC::Layer>& PictureLayer() const { return freeCropImage; }
    const std::shared_ptr<LumetraC::Layer>& MaskLayer() const { return layerBrush; }

    QWidget* ParentGrid = nullptr;
    FreeCropArea* SwpAreaGrid = nullptr;
    SideAdSections* adSections = nullptr;
    QWidget* swpParentGrid = nullptr;
    LumetraC::SwapChainPanel* SwapChain = nullptr;
    QWidget* bottomPanel = nullptr;
    QToolButton* DrawBtn = nullptr;
    QToolButton* EraseBtn = nullptr;
    QToolButton* DragBtn = nullptr;
    QPushButton* DeleteBtn = nullptr;
    QPushButton* done = nullptr;
    QPushButton* editor_close = nullptr;
    Controls::SliderControl* sizeContol = nullptr;
    // The brush settings panel: slides up over the bottom of the work area.
    Controls::SlidingOptionsPanel* sizegr = nullptr;
    LoadingControl* loadingGrid = nullptr;
    // Shown over the work area while the size slider is held: a circle of
    // the brush's size on screen.
    QWidget* pv = nullptr;

protected:
    void LoadState(LoadStateEventArgs& e) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void InitializeComponent();
    QCoro::Task<void> PrepearObjects();
    void SetSwapChainSize();
    void PlaceSwapChain();
    void ShowPreview();
    // The screen after a refused or failed Done: the paint shown again, draw mode.
    void RestoreScreen();
    QPointF ToTexture(QPointF areaPosition) const;
    // The work area's pointer events: one pointer paints, erases or pans;
    // in drag mode a second finger turns the gesture into a pinch.
    void ConnectPointerInput();
    void PinchStep(const Platform::PointerRoutedEventArgs& e);
    QCoro::Task<bool> Cut();

    std::shared_ptr<LumetraC::DrawingContext> drawingContext;
    std::shared_ptr<LumetraC::DrawEngine> drawEngine;
    std::shared_ptr<LumetraC::Layer> freeCropImage;
    std::shared_ptr<LumetraC::Layer> layerBrush;
    std::unique_ptr<Lumetra::UImage> currentUImage;
    std::unique_ptr<Lumetra::UImage> cropUImage;
    std::shared_ptr<LumetraC::FreeCropBrushInfo> brushInfo;
    std::shared_ptr<LumetraC::SwapChainPresenter> swpPresenter;
    std::shared_ptr<LumetraC::FreeCropBrush> simpleBrush;
    std::shared_ptr<LumetraC::FreeCropBrush> simpleBrush1;
    Platform::RenderingSubscription m_rendering;

    double brushsize = 50;
    double scrollScale = 1;
    double scale = 1;
    double width = 0;
    double height = 0;
    float layerWidth = 0;
    float layerHeight = 0;
    double m_translateX = 0;
    double m_translateY = 0;
    // The drag mode's two-finger records, and the one pointer that paints
    // or pans.
    PointerRecords pinchRecords;
    std::optional<std::uint32_t> strokePointer;
    QPointF TranslateOldPoint;
    bool letRender = false;
    bool isDraw = true;
    bool drawClicked = true;
    bool eraseClicked = false;
    bool pointerPressed = false;
};

} // namespace Quorbel::Editor
