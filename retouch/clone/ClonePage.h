#pragma once

#include "controls/panels/OnBrushSettingsChanged.h"
#include "editor/canvas/PointerRecords.h"
#include "editor/core/EditorComponent.h"
#include "platform/ui/CompositeTransform.h"
#include "platform/ui/CompositionTarget.h"
#include "platform/ui/PointerEventArgs.h"

#include <QPointF>

#include <functional>
#include <memory>
#include <optional>

class QGraphicsEllipseItem;
class QGraphicsPathItem;
class QGraphicsRectItem;
class QPushButton;
class QRadioButton;

namespace LumetraC {
class CloneBrush;
struct CloneBrushInfo;
class DrawEngine;
class DrawingContext;
class Layer;
class SwapChainPanel;
class SwapChainPresenter;
} // namespace LumetraC

namespace Quorbel {
class LoadingControl;
}

namespace Quorbel::Lumetra {
class UImage;
}

namespace Quorbel::Controls {
class BrushSizeSettingsControl;
}

namespace Quorbel::Platform {
class ToolCanvas;
}

namespace Quorbel::Editor {

// The clone stamp. The user taps the source point, then paints: the brush
// copies the picture from the source at the offset of the first press after
// the tap, so later strokes reuse that offset until a new source is picked.
// Erase paints the unedited picture back; Delete throws every stroke away.
// In move mode one finger pans and two pinch. Two markers show the brush and
// where it copies from.
//
// Coordinates: viewport pixels of the canvas; grid units of the image grid
// (the fitted picture, `scale` grid units a picture pixel), zoomed and panned
// by SwapChainParentGridTransform; picture pixels, in which the brush paints.
//
// Opened by the editor with "SourceImageFile" and "DestinationPipe".
class ClonePage : public EditorComponent {
    Q_OBJECT

public:
    explicit ClonePage(QWidget* parent = nullptr);
    ~ClonePage() override;

    QCoro::Task<bool> Save() override;
    QCoro::Task<bool> Close() override;
    void CompositionTarget_Rendering() override;

    QCoro::Task<void> PrepearObjects();
    void ParentGrid_SizeChanged();
    void SetSwapChainSize();
    // The brush width from this page's own panel at the current fit and
    // zoom, the marker sizes, the engine brush and the marker offset.
    void SetBrushSize();
    void brushSettings_onChanged(const Controls::OnBrushSettingsChanged& e);
    void ClonePage_PointerWheelChanged(Platform::PointerRoutedEventArgs& e);
    void SwapChain_PointerPressed(Platform::PointerRoutedEventArgs& e);
    void SwapChain_PointerMoved(Platform::PointerRoutedEventArgs& e);
    void SwapChain_PointerReleased(Platform::PointerRoutedEventArgs& e);
    void focus_Click();
    void DrawBtn_Click();
    void EraseBtn_Click();
    void DragBtn_Checked();
    void DeleteBtn_Click();

    // Brush width in picture pixels for a panel size: 4/3 of it on screen
    // whatever the fit and the zoom.
    static float BrushWidthFor(double panelSize, double scale, double zoom);
    // The soft edge in picture pixels: none at hardness 100, half the
    // panel's brush at 0.
    static float BrushHardnessFor(double panelSize, double hardness, double scale, double zoom);
    // The zoom after a Ctrl+wheel turn of delta (120 a notch: ×1.3), kept
    // within 0.5 … 5.
    static double WheelZoom(double zoom, int delta);
    // How far the view may be panned on one axis: extent × zoom / 1.75.
    static double PanLimit(double extent, double zoom);
    // One pan step of translation t by d within ±limit: a step that would
    // cross +limit is taken back, beyond it every step moves back by |d|, and
    // a step that ends below −limit is taken back.
    static double PanStep(double t, double d, double limit);

    // Where failures are told; a message popup unless replaced (tests).
    static inline std::function<void(QString)> ShowError;

    // --- read by tests and the benchmark ---
    bool IsReady() const { return drawEngine != nullptr; }
    bool HasFailed() const { return m_failed; }
    double Scale() const { return scale; }
    double ScrollScale() const { return scrollScale; }
    float LayerWidth() const { return layerWidth; }
    float LayerHeight() const { return layerHeight; }
    const LumetraC::CloneBrushInfo& BrushInfo() const { return *brushInfo; }
    const std::shared_ptr<LumetraC::Layer>& CloneImage() const { return cloneImage; }
    const std::shared_ptr<LumetraC::DrawingContext>& Context() const { return drawingContext; }
    const std::shared_ptr<LumetraC::SwapChainPresenter>& ScreenPresenter() const { return swpPresenter; }
    const std::shared_ptr<LumetraC::DrawEngine>& Engine() const { return drawEngine; }
    QPointF MarkerOffset() const { return Tarberutyun; }
    // Picture pixels of a viewport point of the canvas, and back.
    QPointF PicturePoint(QPointF viewport) const;
    QPointF ViewportPoint(QPointF picture) const;

    // The elements of the page.
    QWidget* ParentGrid = nullptr;
    QWidget* adSectionLeft = nullptr;
    QWidget* adSectionRight = nullptr;
    QWidget* DoneClose = nullptr;
    QRadioButton* Focus = nullptr;
    QRadioButton* DragBtn = nullptr;
    QRadioButton* DrawBtn = nullptr;
    QRadioButton* EraseBtn = nullptr;
    QPushButton* DeleteBtn = nullptr;
    QPushButton* editor_close = nullptr;
    QPushButton* done = nullptr;
    Platform::ToolCanvas* SwpAreaGrid = nullptr;
    QGraphicsRectItem* swpParentGrid = nullptr;
    Platform::CompositeTransform SwapChainParentGridTransform;
    LumetraC::SwapChainPanel* SwapChain = nullptr;
    Platform::CompositeTransform swapChainTransform;
    // The source marker: two rings.
    QGraphicsRectItem* copyFromImage = nullptr;
    QGraphicsEllipseItem* OuterEllipseOfCopyFrom = nullptr;
    QGraphicsEllipseItem* CopyFromEllipse = nullptr;
    // The brush marker: a ring with a cross.
    QGraphicsRectItem* copyToImage = nullptr;
    QGraphicsEllipseItem* copyToRing = nullptr;
    QGraphicsPathItem* whiteCross = nullptr;
    QGraphicsPathItem* blackCross = nullptr;
    Controls::BrushSizeSettingsControl* BrushControl = nullptr;
    LoadingControl* loading = nullptr;

protected:
    void LoadState(LoadStateEventArgs& e) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitializeComponent();
    void ClonePage_Loaded();
    QCoro::Task<void> PrepareAndReport();
    void Report(const QString& message) const;
    void PlaceParentGrid();
    QPointF GridPoint(QPointF viewport) const;
    void PlaceSourceMarker(QPointF grid);
    void PlaceBrushMarker(QPointF grid);
    void SizeCross(double side);
    // The mode button clicked twice in a row opens or closes the panel.
    void TogglePanel(bool sameMode);
    void PanStepTo(QPointF viewport);

    std::shared_ptr<LumetraC::DrawEngine> drawEngine;
    std::shared_ptr<LumetraC::DrawingContext> drawingContext;
    std::shared_ptr<LumetraC::Layer> cloneImage;
    std::shared_ptr<LumetraC::SwapChainPresenter> swpPresenter;
    std::shared_ptr<LumetraC::CloneBrushInfo> brushInfo;
    std::shared_ptr<LumetraC::CloneBrush> cloneBrush;
    std::unique_ptr<Lumetra::UImage> currentUImage;
    // The unedited picture the strokes copy from; strokes never change it.
    std::unique_ptr<Lumetra::UImage> sourceUImage;
    float size = 55;
    float hardness = 4.1666665f;
    float opacity = 1;
    PointerRecords pointers;
    double scrollScale = 1;
    bool letRender = false;
    float layerWidth = 0;
    float layerHeight = 0;
    double scaleX = 0;
    double scaleY = 0;
    double scale = 0;
    double width = 0;
    double height = 0;
    bool isFirst = true;
    bool focusClicked = true;
    bool drawClicked = false;
    bool eraseClicked = false;
    // Picture pixels.
    std::optional<QPointF> clonePoint;
    std::optional<QPointF> sourcePoint;
    // From the source marker to the brush marker, grid units.
    QPointF Tarberutyun;
    bool pointerPressed = false;
    QPointF TranslateOldPoint;
    Platform::RenderingSubscription m_rendering;
    bool m_started = false;
    bool m_failed = false;
};

} // namespace Quorbel::Editor
