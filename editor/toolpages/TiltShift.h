#pragma once

#include "editor/core/EditorComponent.h"
#include "platform/drawing/Touch.h"
#include "platform/ui/CompositeTransform.h"
#include "platform/ui/CompositionTarget.h"
#include "platform/ui/ManipulationEventArgs.h"
#include "platform/ui/PointerEventArgs.h"

#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class QPushButton;
class QRadioButton;

namespace LumetraC {
class DrawEngine;
class DrawingContext;
class Layer;
class ShapeInfo;
class SwapChainPanel;
class SwapChainPresenter;
class TiltShiftBrush;
} // namespace LumetraC

namespace Quorbel {
class LoadingControl;
class VectorResource;
} // namespace Quorbel

namespace Quorbel::Lumetra {
class UImage;
}

namespace Quorbel::Controls {
class SliderControl;
}

namespace Quorbel::Editor {

class TiltShiftOverlay;

// One band of the focus overlay (NullBlurRect, GradientBlurRect): its size
// in screen units, the bounds of its height and its corner radius.
struct TiltBand {
    double Height = 0;
    double Width = 0;
    double MinHeight = 0;
    double MaxHeight = 0;
    double CornerRadius = 0;
};

// The tilt-shift tool: the picture blurred everywhere but in a focus shape,
// a band across the picture (linear) or a circle (radial), with a soft
// transition. The sharp picture is the bottom layer; above it the tilt-shift
// brush paints the blurred copy outside (or, inverted, inside) the shape that
// its ShapeInfo describes. The user places, sizes and turns the shape with an
// overlay of two nested bands: the inner one stays sharp, the outer one ends
// the transition. Every gesture converts the overlay's screen geometry into
// the ShapeInfo in picture pixels.
//
// Done is refused until the set-up has made the brush; a set-up that fails
// says so and leaves the page to be closed.
class TiltShift : public EditorComponent {
    Q_OBJECT

public:
    explicit TiltShift(QWidget* parent = nullptr);
    ~TiltShift() override;

    QCoro::Task<bool> Save() override;
    QCoro::Task<bool> Close() override;
    void CompositionTarget_Rendering() override;

    QCoro::Task<void> PrepearObjects();
    void SetSwapChainSize();
    void PropsSlider_PointerPressed();
    void EndBrush();

    // The focus shape from the overlay.
    void SetShapeSize();
    void SetTranslation();
    void SetShapeCenter();
    void SetHardness();
    static double LimitToRange(double value, double inclusiveMinimum, double inclusiveMaximum);
    void RectanglesVisabilty(bool isVisable);
    void InverseIcons();
    void MoveRectangles(Platform::ManipulationDeltaRoutedEventArgs& e);
    void SetRectanglesSize();
    void SwapChain_SizeChanged(double newPageHeight, double previousPageHeight);

    // The overlay's handlers; positions are in the overlay's own frame
    // (RectGrid's, turned with it), delta translations in screen units.
    void MainGridDelta(Platform::ManipulationDeltaRoutedEventArgs& e);
    void MainPress();
    void MoveL(Platform::ManipulationDeltaRoutedEventArgs& e);
    void MoveStart();
    void MoveCompleted();
    void GradResizeStart(const QString& handle, double startY);
    void GradResize(const QString& handle, double y);
    void MainResizeStart(double startY);
    void MainResizer_ManipulationDelta(const QString& handle, double y);
    // p: the pointer in the frame of the pivot pc.
    void RotateStart(QPointF p);
    void rotateEllipse_ManipulationDelta(QPointF p);
    void LinearBtn_Checked();
    void RadialBtn_Checked();
    void InvertClick();

    bool IsSetUp() const { return m_setUp; }
    bool IsRenderPending() const { return letRender; }
    const std::shared_ptr<LumetraC::ShapeInfo>& Shape() const { return ShapeInfo; }
    const std::shared_ptr<LumetraC::TiltShiftBrush>& Brush() const { return blurBrush; }
    bool IsFirstLayoutDone() const { return !isFirst; }
    float LayerWidth() const { return layerWidth; }
    float LayerHeight() const { return layerHeight; }
    double Scale() const { return scale; }
    double Differance() const { return differance; }
    double Max() const { return max; }
    double Tapped() const { return tapped; }
    bool IsColapssed() const { return isColapssed; }
    bool IsRadial() const { return isRadial; }
    float Blur() const { return blur; }
    double Dist() const { return dist; }
    // Swaps in a fixed overlay size (W × H of swpParentGrid) for the shape
    // formulas; for tests of the geometry without a window of that size.
    void SetOverlaySizeForTesting(QSizeF size) { m_overlaySize = size; }
    QSizeF OverlaySize() const;
    QTransform RectGridTransform() const;

    // Overlay state, in screen units.
    TiltBand NullBlurRect;
    TiltBand GradientBlurRect;
    Platform::CompositeTransform RectTRansform;
    bool RectGridVisible = true;
    bool GElipceeVisible = false;
    bool GuidesVisible = true; // Topline, BottomLine
    bool rotateEllipseVisible = true;
    bool SmallResizersVisible = true; // TopSmallResizer, BottomSmallResizer

    // The elements.
    QWidget* SwpAreaGrid = nullptr;
    QWidget* swpParentGrid = nullptr;
    LumetraC::SwapChainPanel* SwapChain = nullptr;
    Platform::CompositeTransform swapChainTransform;
    TiltShiftOverlay* MainGrid = nullptr;
    Controls::SliderControl* BlurSlider = nullptr;
    QRadioButton* Linear = nullptr;
    QRadioButton* Radial = nullptr;
    QPushButton* Inverse = nullptr;
    QPushButton* editor_close = nullptr;
    QPushButton* done = nullptr;
    VectorResource* Tilttop = nullptr;
    VectorResource* TiltBottom = nullptr;
    VectorResource* TopSmall = nullptr;
    VectorResource* BottomSmall = nullptr;
    LoadingControl* tiltload = nullptr;

protected:
    void LoadState(LoadStateEventArgs& e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void InitializeComponent();
    QCoro::Task<void> LoadStateAsync();
    void ShowGestureTouched();
    void Changed();
    void PlaceSurface();

    std::shared_ptr<LumetraC::DrawEngine> drawEngine;
    std::shared_ptr<LumetraC::DrawingContext> drawingContext;
    std::unique_ptr<Lumetra::UImage> img;
    std::unique_ptr<Lumetra::UImage> m_blurImage;
    std::unique_ptr<Lumetra::UImage> m_maskImage;
    LumetraC::Touch blurTouch{QPointF(0, 0), -1};
    std::shared_ptr<LumetraC::ShapeInfo> ShapeInfo;
    bool letRender = false;
    std::shared_ptr<LumetraC::SwapChainPresenter> swpPresenter;
    std::shared_ptr<LumetraC::TiltShiftBrush> blurBrush;
    std::shared_ptr<LumetraC::Layer> imageLayer;
    std::shared_ptr<LumetraC::Layer> m_blurLayer;
    float blur = 0;
    bool isFirst = true;
    float layerWidth = 1;
    float layerHeight = 1;
    double height = 0;
    double width = 0;
    double scale = 1;

    double differance = 0;
    double max = 0;
    float MoveX = 0;
    float MoveY = 0;
    bool isRadial = false;
    double tx = 0;
    double ty = 0;
    double _x = 0;
    double _h = 60;
    double MStartY = 0;
    double GrStartY = 0;
    bool isColapssed = false;
    double mobileScale = 1;
    double tapped = 1;
    double dist = 120;
    double _y = 0;
    double betta = 0;

    bool m_setUp = false;
    double m_pageHeight = 0;
    std::optional<QSizeF> m_overlaySize;
    Platform::RenderingSubscription m_rendering;
};

} // namespace Quorbel::Editor
