#pragma once

#include "editor/canvas/PointerRecords.h"
#include "editor/core/EditorComponent.h"
#include "platform/ui/CompositeTransform.h"
#include "platform/ui/CompositionTarget.h"

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QTimer>

#include <array>
#include <memory>

class QAbstractButton;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

namespace LumetraC {
class DrawEngine;
class DrawingContext;
class Layer;
class MaskBrush;
class MaskBrushInfo;
class SwapChainPanel;
class SwapChainPresenter;
class TintoraBrush;
class XUImage;
} // namespace LumetraC

namespace Quorbel {
class LoadingControl;
}

namespace Quorbel::Lumetra {
class UImage;
}

namespace Quorbel::Controls {
class BrushSizeSettingsControl;
struct OnBrushSettingsChanged;
} // namespace Quorbel::Controls

namespace Quorbel::Editor::Effects {
class EffectSettingsControl;
}

namespace Quorbel::Platform {
struct PointerRoutedEventArgs;
}

namespace Quorbel::Editor {

class FocusRing;

// The colour-splash tool: the picture with up to three picked colours kept,
// each within a hue range, and the rest grey or sepia. In the colour stage
// the user points at a colour with the focus circle and releases to pick it
// into the active slot; in the brush stage (DrawBtn checked) the user paints
// the grey rendition over the picture, or erases such paint.
//
// The engine holds the splash layer (TintoraBrush over the whole picture)
// and above it the brush work merged so far (layerPath); the brush stage
// paints into a copy of that (layerbrush), which its Done keeps and its Back
// drops. The surface is the picture's own pixel size; the fit, the zoom and
// the pan only place and scale the panel, so a position on the panel divided
// by the panel's scale is a picture pixel.
class TintoraPage : public EditorComponent {
    Q_OBJECT

public:
    explicit TintoraPage(QWidget* parent = nullptr);
    ~TintoraPage() override;

    QCoro::Task<bool> Save() override;
    QCoro::Task<bool> Close() override;
    void CompositionTarget_Rendering() override;

    // Set-up: decodes the source, builds the engine and shows the page.
    // Throws when the source cannot be read or decoded.
    QCoro::Task<void> InitializeOnLoaded();

    // The colour slots.
    void PlusN_Checked(int index, QAbstractButton* sender);
    void PlusN_Checked_1(int index);
    void PlusbuttonClick(QAbstractButton* sender);
    void RemoveColorBtn_Click();
    void EffectProcessing(double x, double y);
    void TranslateToCenter();

    // The settings panel.
    void PropsSlider_ValueChanged();
    void PropsSlider_ValueChanged1();
    void TintoraPage_Checked(int mode);

    // The brush stage.
    QCoro::Task<void> DrawBtn_Checked();
    void DrawBtn_Unchecked();
    void OriginalBtn_Checked();
    void MaskBtn_Checked();
    void OriginalBtn_Click();
    void MaskBtn_Click();
    void RefreshBtn_Click();
    void BeforeAfterBtnBrush_PointerPressed();
    void BeforeAfterBtnBrush_PointerReleased();
    void BeforeAfterBtnBrush_PointerExited();
    void brushSettings_onChanged(const Controls::OnBrushSettingsChanged& e);

    // The canvas.
    void LayoutRoot_PointerPressed(Platform::PointerRoutedEventArgs& e);
    void LayoutRoot_PointerMoved(Platform::PointerRoutedEventArgs& e);
    void LayoutRoot_PointerReleased(Platform::PointerRoutedEventArgs& e);
    void LayoutRoot_PointerExited(Platform::PointerRoutedEventArgs& e);
    void TintoraPage_PointerWheelChanged(Platform::PointerRoutedEventArgs& e);
    void Dt_Tick();

    // The zoom's wheel factor: 1 + (delta div 50) / 50, the division
    // truncating toward zero.
    static double WheelFactor(int delta);

    bool IsSetUp() const { return m_ready; }
    bool IsRenderPending() const { return letRender; }
    bool IsBrushStage() const;
    bool IsFocusShown() const;
    int ActiveSlot() const { return activerBtnIndex; }
    const std::array<float, 3>& SliderMinValues() const { return sliderMinValues; }
    const std::array<float, 3>& SliderMaxValues() const { return sliderMaxValues; }
    const std::array<QColor, 3>& SplashColors() const { return splashColors; }
    QPointF FocusCentre() const { return {xUp, yUP}; }
    QColor FocusColor() const;
    double BrushZoom() const { return brushZoom; }
    double FitScale() const { return scaleX; }
    bool IsLongPressRunning() const { return dt.isActive(); }
    QSizeF PictureSize() const { return {layerWidth, layerHeight}; }
    const std::shared_ptr<LumetraC::MaskBrushInfo>& BrushInfo() const { return drawBrushInfo; }
    const std::shared_ptr<LumetraC::TintoraBrush>& Splash() const { return SplashBrush; }
    const std::shared_ptr<LumetraC::DrawEngine>& Engine() const { return engine; }
    const std::shared_ptr<LumetraC::Layer>& EffectLayer() const { return layerEffect; }
    const std::shared_ptr<LumetraC::Layer>& BrushLayer() const { return layerbrush; }
    const std::shared_ptr<LumetraC::Layer>& PathLayer() const { return layerPath; }
    // The picture pixel under a point of the page.
    QPointF PicturePoint(QPointF pagePoint) const;
    // Where a picture pixel lies on the page.
    QPointF PagePoint(QPointF picturePoint) const;

    // The zoom and the pinch's pan of the panel's holder.
    Platform::CompositeTransform SwapChainParentGridTransform;
    // The fit scale and the Control-drag pan of the panel.
    Platform::CompositeTransform swapChainTransform;

    // The elements.
    QWidget* ImageContentGrid = nullptr;
    QWidget* SwapChainParentGrid = nullptr;
    LumetraC::SwapChainPanel* MainSwapChain = nullptr;
    FocusRing* FocusGrid = nullptr;
    Effects::EffectSettingsControl* gridSettings = nullptr;
    QWidget* menugrid = nullptr;
    QWidget* AddColorStack = nullptr;
    std::array<QRadioButton*, 3> Plus{};
    std::array<QLabel*, 3> RectColor{};
    QWidget* RemoveColorBtnGrid = nullptr;
    QPushButton* RemoveColorBtn = nullptr;
    QPushButton* DrawBtn = nullptr;
    QWidget* DrawPanel = nullptr;
    QLabel* TitleText = nullptr;
    QRadioButton* OriginalBtn = nullptr;
    QRadioButton* MaskBtn = nullptr;
    QPushButton* RefreshBtn = nullptr;
    QWidget* BeforeAfterBtnBrush = nullptr;
    QPushButton* done = nullptr;
    QPushButton* editor_close = nullptr;
    Controls::BrushSizeSettingsControl* BrushControl = nullptr;
    LoadingControl* load = nullptr;

protected:
    void LoadState(LoadStateEventArgs& e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitializeComponent();
    void GridSetingsCreate();
    void SetSwapChainSize();
    void PlaceSwapChain();
    void SetSlidersQuietly(double min, double max);
    void SetSettingsOpen(bool open);
    void SplashBrushStart();
    void RenderSplash();
    void OriginImageRender();
    void EffectImageRender();
    void CursorTransformation(double dx, double dy);
    void RefreshFocuseGrid(double x, double y);
    void PathGrayScaleOrSepia();
    void ShowBrushPanel(bool show);
    void UpdateBrushHardness();
    void SetButtonsEnabled(bool enabled);
    void Dispose();
    std::shared_ptr<LumetraC::XUImage> CopyUimage(const std::shared_ptr<LumetraC::XUImage>& source) const;
    std::shared_ptr<LumetraC::XUImage> BlankImage() const;
    bool ControlHeld(const Platform::PointerRoutedEventArgs& e) const;

    int activerBtnIndex = 0;
    std::array<float, 3> sliderMinValues{1.f / 9, 1.f / 9, 1.f / 9};
    std::array<float, 3> sliderMaxValues{1.f / 9, 1.f / 9, 1.f / 9};
    std::array<QColor, 3> splashColors{QColor(Qt::transparent), QColor(Qt::transparent), QColor(Qt::transparent)};

    std::shared_ptr<LumetraC::DrawingContext> context;
    std::shared_ptr<LumetraC::DrawEngine> engine;
    std::shared_ptr<LumetraC::SwapChainPresenter> swapPresenter;
    std::unique_ptr<Lumetra::UImage> currentUimage;
    std::shared_ptr<LumetraC::Layer> layerEffect;
    std::shared_ptr<LumetraC::Layer> layerbrush;
    std::shared_ptr<LumetraC::Layer> layerPath;
    std::shared_ptr<LumetraC::XUImage> uImageEffect;
    std::shared_ptr<LumetraC::XUImage> pathUIm0;
    std::shared_ptr<LumetraC::XUImage> pathUIm;
    std::shared_ptr<LumetraC::TintoraBrush> SplashBrush;
    std::shared_ptr<LumetraC::MaskBrushInfo> drawBrushInfo;
    std::shared_ptr<LumetraC::MaskBrush> maskBrush;

    float layerWidth = 0;
    float layerHeight = 0;
    float brushWidth = 40;
    float hardness = 75;
    float opacity = 1;
    double brushZoom = 1;
    double scaleX = 1;
    double kSWCh = 1;
    double width = 0;
    double height = 0;
    double xUp = 0;
    double yUP = 0;
    // Where the fitted panel sits in ImageContentGrid before zoom and pan.
    QRectF m_fitted;

    PointerRecords pointers;
    QPointF TranslateOldPoint;
    QTimer dt;
    bool letRender = false;
    bool addBrush = true;
    bool splashAdd = false;
    bool isShow = false;
    bool originBtnCheck = false;
    bool mascBtnCheck = false;
    bool isReleazeBA = true;
    bool m_ready = false;
    bool m_disposed = false;
    Platform::RenderingSubscription m_rendering;
};

} // namespace Quorbel::Editor
