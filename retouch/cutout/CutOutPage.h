#pragma once

#include "controls/panels/OnBrushSettingsChanged.h"
#include "editor/canvas/PointerRecords.h"
#include "editor/core/EditorComponent.h"
#include "effects-core/MyImage.h"
#include "platform/ui/CompositeTransform.h"
#include "platform/ui/CompositionTarget.h"
#include "platform/ui/PointerEventArgs.h"
#include "retouch/cutout/CutOutEarlyRefinement.h"
#include "retouch/cutout/CutOutRefinement.h"
#include "retouch/cutout/CutOutStrokes.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class QCheckBox;
class QGraphicsProxyWidget;
class QGraphicsRectItem;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;

namespace LumetraC {
class DrawEngine;
class DrawingContext;
class Layer;
class MaskBrush;
class MaskBrushInfo;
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

class SideAdSections;

// The cut-out tool: the user paints, in translucent red, over the part of
// the photo to keep; "Cut out" closes the strokes into outlines, lets the
// cut-out engine refine the painted area on a reduced copy of the photo and
// shows the photo cut by the result, zoomed onto the painted box. Done saves
// the cut-out, cropped to its box, as a sticker: into the editor and to the
// user's own stickers. Back from the result returns to the strokes. The
// refinement begins as each stroke ends (CutOutEarlyRefinement), so that
// "Cut out" mostly finds it done.
//
// Coordinates: viewport pixels of the canvas; grid units of swpParentGrid
// (the visible surface); layer pixels (the photo's own), in which the brush
// paints. swapChainTransform maps layer pixels to grid units: ScaleX is the
// one zoom of the page (brushZoom), its translation the pan.
//
// Opened by the editor with "SourceImageFile" and "DestinationPipe".
class CutOutPage : public EditorComponent {
    Q_OBJECT

public:
    explicit CutOutPage(QWidget* parent = nullptr);
    ~CutOutPage() override;

    QCoro::Task<bool> Save() override;
    QCoro::Task<bool> Close() override;
    void CompositionTarget_Rendering() override;

    QCoro::Task<void> PrepearObjects();
    QCoro::Task<void> done1_Click();
    void SwpAreaGrid_SizeChanged();
    void SetSwapChainSize();
    void SetBrushSetings(float size, float hardness);
    void brushSettings_onChanged(const Controls::OnBrushSettingsChanged& e);
    void CutOutPage_PointerWheelChanged(Platform::PointerRoutedEventArgs& e);
    void SwapChain_PointerPressed(Platform::PointerRoutedEventArgs& e);
    void SwapChain_PointerMoved(Platform::PointerRoutedEventArgs& e);
    void SwapChain_PointerReleased(Platform::PointerRoutedEventArgs& e);
    void DrawBtn_OnClick();
    void EraseBtn_Click();
    void DeleteBtn_Click();
    void MuteBtn_Toggled(bool checked);
    void InfoBtn_Click();

    // --- the view's arithmetic ---
    struct ZoomOnto {
        double zoom = 1;
        QPointF translate;
        QSizeF surface;
    };
    // The view that makes the layer rectangle at corner of size fill a
    // surface of surfaceSize, with half the brush's width of margin taken
    // off the corner.
    static ZoomOnto ZoomDhisSizeAndCord(QPointF corner, QSizeF size, QSizeF surfaceSize, double brushWidth);
    // The zoom after a Ctrl+wheel turn of delta from zoom: ×(1 + (delta / 50)
    // / 50), kept within 0.2 … 2.5 × scale.
    static double WheelZoom(double zoom, int delta, double scale);
    // The box of the kept (non-transparent) pixels of a layer-size BGRA
    // buffer; none when nothing is kept.
    static std::optional<QRect> SearchCorner(std::span<const uint8_t> bgra, int width, int height);

    // Where failures are told; the tool pages' message unless replaced.
    static void Report(const QString& message);
    // The refinement of a painted mask over the reduced photo; the cut-out
    // engine unless replaced (tests of the page's failure handling). A
    // refinement begun ahead keeps the one set when it began.
    using Refiner = CutOutRefinement::Refiner;
    static inline Refiner RefineWith;
    // The reduction of the photo to the engine's budget; the effects engine's
    // resampling unless replaced (tests of a failed reduction).
    using Reducer = std::function<std::shared_ptr<Effects::MyImage>(std::shared_ptr<Effects::MyImage> photo,
                                                                     int64_t memoryMiB)>;
    static inline Reducer ReduceWith;

    // --- read by tests and the benchmark ---
    bool IsReady() const { return engine != nullptr; }
    bool HasFailed() const { return m_failed; }
    bool IsBusy() const;
    bool IsResultStage() const;
    bool HasReducedPhoto() const { return myImage != nullptr; }
    double Scale() const { return scale; }
    float BrushZoom() const { return brushZoom; }
    float LayerWidth() const { return layerWidth; }
    float LayerHeight() const { return layerHeight; }
    double Hardness() const { return hardnessValue; }
    const LumetraC::MaskBrushInfo& BrushInfo() const { return *brushInfo; }
    const std::shared_ptr<LumetraC::Layer>& MaskLayer() const { return layerBrush; }
    const std::shared_ptr<LumetraC::DrawingContext>& Context() const { return context; }
    const std::shared_ptr<LumetraC::DrawEngine>& Engine() const { return engine; }
    const CutOutStrokes& Strokes() const { return strokes; }
    QRectF PaintedBox() const { return QRectF(minP, maxP); }
    // The mask layer's pixels (straight BGRA, layer size).
    std::vector<uint8_t> MaskPixels() const;
    // Replaces the mask layer's pixels (straight BGRA, layer size).
    void LoadMaskPixels(std::span<const uint8_t> bgra);
    // Replaces the mask layer's texture with a picture in the texture's
    // format (layer size), sharing its pixels.
    void LoadMaskTexture(const QImage& texture);
    // Layer pixels of a viewport point of the canvas, and back.
    QPointF LayerPoint(QPointF viewport) const;
    QPointF ViewportPoint(QPointF layer) const;

    // The elements of the page.
    QWidget* ParentGrid = nullptr;
    QWidget* topPanel = nullptr;
    QWidget* bottomPanel = nullptr;
    QRadioButton* DrawBtn = nullptr;
    QRadioButton* EraseBtn = nullptr;
    QPushButton* DeleteBtn = nullptr;
    QPushButton* InfoBtn = nullptr;
    QPushButton* editor_close = nullptr;
    QPushButton* done1 = nullptr;
    QPushButton* editor_close1 = nullptr;
    QCheckBox* MuteBtn = nullptr;
    QPushButton* done = nullptr;
    Platform::ToolCanvas* SwpAreaGrid = nullptr;
    SideAdSections* adSections = nullptr;
    QGraphicsRectItem* swpParentGrid = nullptr;
    LumetraC::SwapChainPanel* SwapChain = nullptr;
    QGraphicsProxyWidget* swapChainItem = nullptr;
    Platform::CompositeTransform swapChainTransform;
    Controls::BrushSizeSettingsControl* BrushControl = nullptr;
    QWidget* loadinggrid = nullptr;
    LoadingControl* loadingControl = nullptr;
    QWidget* infoGrid = nullptr;
    QLabel* ImageInfo = nullptr;
    QLabel* ImageGif = nullptr;

protected:
    void LoadState(LoadStateEventArgs& e) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitializeComponent();
    void CutOutPage_Loaded();
    void ShowHelpAnimation();
    QCoro::Task<void> PrepareAndReport();
    QCoro::Task<void> ReducePhoto();
    QCoro::Task<void> Refine();
    void RefineAhead();
    CutOutEarlyRefinement::Key RefinementKey(std::uint64_t revision, std::vector<QLineF> lines, float median) const;
    void EnterResultStage();
    void LeaveResultStage();
    void SetBusy(bool busy);
    void ApplyView();
    void DrawLinesThisPoints(QPointF p1, QPointF p2, float bSize);
    // MaskPixels into a buffer of layer size.
    void ReadMask(uint8_t* bgra) const;
    void UpdateBrushHardness();
    void UpdateDone1();
    void DisposeDrawing();

    std::shared_ptr<LumetraC::DrawEngine> engine;
    std::shared_ptr<LumetraC::DrawingContext> context;
    std::shared_ptr<LumetraC::SwapChainPresenter> swpPresenter;
    std::shared_ptr<LumetraC::Layer> sourceLayer;
    std::shared_ptr<LumetraC::Layer> layerBrush;
    std::shared_ptr<LumetraC::MaskBrushInfo> brushInfo;
    std::shared_ptr<LumetraC::MaskBrush> simpleBrush;
    std::unique_ptr<Lumetra::UImage> currentUImage;
    std::unique_ptr<Lumetra::UImage> cropUImage;
    std::unique_ptr<Lumetra::UImage> redUimage;
    // The photo at layer size, and its copy within the engine's budget.
    std::shared_ptr<Effects::MyImage> MyimageOrigin;
    std::shared_ptr<Effects::MyImage> myImage;
    // The cut-out engine's reading of myImage; none when it failed.
    std::shared_ptr<const std::vector<uint8_t>> photoRead;
    // The mask as painted before the last refinement (shared with the
    // refinement's worker), and the refined mask at layer size after it, as
    // the mask layer's texture.
    std::shared_ptr<const CutOutMaskBytes> buffBeginePath;
    QImage refinedMask;
    bool noPixel = false;
    // The refinement of the mask as it was after its latest change, begun
    // before "Cut out" asks for it.
    CutOutEarlyRefinement* earlyRefinement = nullptr;

    float layerWidth = 0;
    float layerHeight = 0;
    double scale = 0;
    double width = 0;
    double height = 0;
    float brushZoom = 1;
    float brushsize = 30;
    double hardnessValue = 100;
    bool letRender = false;
    bool isSizChange = true;
    bool drawClicked = true;
    bool eraseClicked = false;
    bool isChangeDraw = false;
    bool isChangeDrawAfter = false;
    bool addBrush = false;
    bool pointerPressed = false;

    CutOutStrokes strokes;
    std::vector<QPointF> pointsMove;
    std::optional<QPointF> pressPoint;
    float pressSize = 30;
    QPointF oldpoint;
    QPointF minP;
    QPointF maxP;
    // The brush width the result's view was zoomed with: its margin.
    double zoomBrushWidth = 0;
    PointerRecords pointers;
    QPointF TranslateOldPoint;
    QTimer* helpTimer = nullptr;
    int helpFrame = 0;
    Platform::RenderingSubscription m_rendering;
    bool m_started = false;
    bool m_failed = false;
};

} // namespace Quorbel::Editor
