#pragma once

#include "core/files/WFile.h"
#include "core/pipes/Pipe.h"
#include "resources/DetailArgs.h"
#include "resources/SvgParser.h"
#include "editor/core/EditorComponent.h"
#include "editor/sprites/Sprite.h"
#include "platform/drawing/BlendModes.h"
#include "platform/ui/CompositionTarget.h"
#include "platform/ui/PointerEventArgs.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <memory>
#include <optional>

class QGraphicsPixmapItem;
class QGraphicsProxyWidget;
class QGraphicsRectItem;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace LumetraC {
class DrawEngine;
class DrawingContext;
class Layer;
class MaskBrush;
class MaskBrushInfo;
class SwapChainPanel;
class SwapChainPresenter;
class XUImage;
} // namespace LumetraC

namespace Quorbel {
class LoadingControl;
namespace Lumetra {
class UImage;
}
namespace Platform {
class ToolCanvas;
}
namespace Controls {
class BrushSizeSettingsControl;
class SliderControl;
struct OnBrushSettingsChanged;
} // namespace Controls
namespace Editor {
class SideAdSections;
}
namespace Editor::Effects {
class EffectSettingsControl;
}
} // namespace Quorbel

namespace Quorbel::Editor::ShapeMasks {

// The shape mask tool: the photo shows inside one of 72 shapes, a background
// (a colour, a pattern or another photo, laid over the photo with an opacity,
// blur, hue, black and white and a blend mode) fills the rest. Invert swaps
// the two; draw mode paints the photo back by hand (or erases what was
// painted). Done renders the scene at the photo's pixel size.
//
// On the canvas, bottom to top: the rendered background (ImageBackgraund),
// the kept strokes (ImagePathBackgraund), the engine's surface and the two
// sprites that own its layers: the photo (sourceSprite) and the shape
// (shapeSprite), whose layer cuts the photo to the shape.
class ShapeMask : public EditorComponent {
    Q_OBJECT

public:
    static constexpr int FirstShape = 2;
    static constexpr int ShapeCount = 72;
    // The settings panel's sliders, in panel order.
    enum BackgroundSlider { OpacitySlider = 0, BlurSlider = 1, HueSlider = 2 };

    explicit ShapeMask(QWidget* parent = nullptr);
    ~ShapeMask() override;

    static QString ThumbnailAddress(int shape);
    static QString DrawingAddress(int shape);

    // Opens the photo and shows the first shape; a photo that cannot be read
    // is said so and the editor comes back. Run once the page is shown.
    QCoro::Task<void> SetUpOrLeave();
    QCoro::Task<bool> Save() override;
    QCoro::Task<bool> Close() override;
    void CompositionTarget_Rendering() override;

    // --- shapes ---
    // Shows the shape at list position `position` (shape position + 2).
    QCoro::Task<void> ChooseShape(int position);
    void PanelOfMask_ItemClick(int position);

    // --- background ---
    // Reads what a background chooser answered: a colour or a picture from
    // the pattern chooser, or a photo from the photo chooser.
    QCoro::Task<void> ReadChooserAnswers();
    // A colour given as text; text that is no colour is said so and the
    // background stays.
    void ApplyColorText(const QString& text);
    // A photo or pattern: decoded into memory (the file is only read), brought
    // to the working size and cropped to the photo's aspect.
    QCoro::Task<void> ApplyBackgroundPicture(IO::WFile file, bool isPhoto);
    // Renders the background again from the current settings.
    void ReapplyBackground();
    void SliderReleased(BackgroundSlider which);
    void BlackAndWhite_Click();
    void BlendSelected(LumetraC::BlendModes mode);
    void SetingsBackgroundBtn_Click();
    void PhotoBackgroundBtn_Click();

    // --- invert and draw mode ---
    void Invert_Click();
    void DrawBtn_Toggled(bool checked);
    void OriginalBtn_Checked();
    void MaskBtn_Checked();
    void RefreshBtn_Click();
    void brushSettings_onChanged(const Controls::OnBrushSettingsChanged& e);
    void PointerPressed(const Platform::PointerRoutedEventArgs& e);
    void PointerMoved(const Platform::PointerRoutedEventArgs& e);
    void PointerReleased(const Platform::PointerRoutedEventArgs& e);

    // The pipes the choosers answer through.
    IO::Pipe<IO::WFile> innerAddPhotoPipe{QStringLiteral("innerAddPhotoPipe")};
    IO::Pipe<Resources::DetailArgsPtr> collageCategoryPipe{QStringLiteral("CollageCategoryPipe")};

    // The layout's elements.
    QWidget* LayoutRoot = nullptr;
    QWidget* Top_panel = nullptr;
    QWidget* DrawTopPanel = nullptr;
    QPushButton* editor_close = nullptr;
    QPushButton* done = nullptr;
    QPushButton* DrawBtn = nullptr;
    QPushButton* Invert = nullptr;
    QPushButton* editor_close1 = nullptr;
    QPushButton* done1 = nullptr;
    QPushButton* RefreshBtn = nullptr;
    QPushButton* UndoBtn = nullptr;
    QPushButton* DragBtn = nullptr;
    QRadioButton* OriginalBtn = nullptr;
    QRadioButton* MaskBtn = nullptr;
    QLabel* TitleText = nullptr;
    Platform::ToolCanvas* ImageAreaGrid = nullptr;
    SideAdSections* adSections = nullptr;
    QGraphicsRectItem* SwapChainParentGrid = nullptr;
    QGraphicsPixmapItem* ImageBackgraund = nullptr;
    QGraphicsPixmapItem* ImagePathBackgraund = nullptr;
    LumetraC::SwapChainPanel* MainSwapChain = nullptr;
    QListWidget* PanelOfMask = nullptr;
    Effects::EffectSettingsControl* gridSettings = nullptr;
    Controls::BrushSizeSettingsControl* BrushControl = nullptr;
    Quorbel::LoadingControl* loadingControl = nullptr;

    // --- read by tests and the benchmark ---
    bool IsReady() const { return drawEngine && shapeSprite && !m_shapeLoading && !m_failed; }
    bool HasFailed() const { return m_failed; }
    bool IsBusy() const { return m_backgroundLoads > 0 || m_shapeLoading > 0; }
    bool IsDrawMode() const { return drawMode; }
    bool IsInverted() const { return isInvertChecked; }
    int ShownShape() const { return m_shownShape; }
    const QImage& BackgroundPicture() const { return wbBackGround; }
    const QImage& StrokesPicture() const { return wbPath; }
    QColor BackgroundColor() const { return color; }
    double BackgroundOpacity() const { return opacityBackLayer; }
    double BackgroundBlur() const { return blurBackLayer; }
    double BackgroundHue() const { return hueBackLayer; }
    bool IsBlackAndWhite() const { return isBlackAndWhiteActive; }
    LumetraC::BlendModes BackgroundBlend() const { return blendMode; }
    Sprite* SourceSprite() const { return sourceSprite; }
    Sprite* ShapeSprite() const { return shapeSprite; }
    const std::shared_ptr<LumetraC::DrawEngine>& Engine() const { return drawEngine; }
    const std::shared_ptr<LumetraC::Layer>& BrushLayer() const { return LayerBrush; }
    const std::shared_ptr<LumetraC::MaskBrushInfo>& BrushInfo() const { return brushInfo; }
    float BrushZoom() const { return brushZoom; }
    void SetBrushZoom(float zoom) { brushZoom = zoom; }
    double FitScale() const { return scaleX; }
    float LayerWidth() const { return layerWidth; }
    float LayerHeight() const { return layerHeight; }
    bool IsClosing() const { return editrCloseIs; }
    // What the page shows now, at the photo's size, as Done would save it.
    QImage RenderResult();
    // Where a point of the canvas's viewport lies on the photo, in pixels.
    QPointF PhotoPointOf(QPointF viewportPoint) const;

protected:
    void LoadState(LoadStateEventArgs& e) override;
    void OnActivate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitializeComponent();
    void GridSetingsCreate();
    void PanelOfEffect();
    QCoro::Task<void> InitializeSourceImage();
    void SetSwapChainSize();
    void ImageArea_SizeChanged();
    // The engine drawn into a new texture of the photo's size.
    std::unique_ptr<Lumetra::UImage> RenderOffscreen();
    // The photo and the shape back on the surface and in the engine.
    void RestoreScene();
    void RenderBackground();
    void ShowBackgroundElements();
    void BackgroundFailed();
    void SetLayerBrush();
    void LeaveDrawModeApplying();
    void LeaveDrawModeDiscarding();
    void EndStroke();
    void EraseStrokes();
    void DisposDX();
    void ShowLoading();
    void HidLoading();
    void SetCommandsEnabled(bool enabled);

    // Engine objects.
    std::shared_ptr<LumetraC::DrawingContext> context;
    std::shared_ptr<LumetraC::SwapChainPresenter> swapChainPresenter;
    std::shared_ptr<LumetraC::DrawEngine> drawEngine;
    std::unique_ptr<Lumetra::UImage> image;
    std::unique_ptr<Lumetra::UImage> originImage;
    std::unique_ptr<Lumetra::UImage> sourceImg;
    std::shared_ptr<LumetraC::XUImage> backgroundTexture;
    std::shared_ptr<LumetraC::XUImage> renderedBackground;
    std::shared_ptr<LumetraC::Layer> LayerBrush;
    std::shared_ptr<LumetraC::Layer> cutShapeLay;
    std::shared_ptr<LumetraC::MaskBrushInfo> brushInfo;
    std::shared_ptr<LumetraC::MaskBrush> photoBrush;
    QPointer<Sprite> sourceSprite;
    QPointer<Sprite> shapeSprite;
    QGraphicsProxyWidget* m_panelProxy = nullptr;
    Lumetra::SvgParser svgParser;

    // The photo and the pictures shown.
    IO::WFile m_workingSource;
    QImage SourceImageBitmap;
    QImage wbBackGround;
    QImage wbPath;
    // The background's own picture at the photo's size (photo or pattern).
    QImage m_backgroundPicture;
    std::optional<IO::WFile> bgFile;

    // Geometry.
    float layerWidth = 0;
    float layerHeight = 0;
    double scaleX = 0;
    double width = 0;
    double height = 0;

    // Background settings.
    QColor color = QColor(255, 255, 255);
    bool bgImgORColor = false;
    double opacityBackLayer = 0.6;
    double blurBackLayer = 0;
    double hueBackLayer = 0;
    bool isBlackAndWhiteActive = false;
    LumetraC::BlendModes blendMode = LumetraC::BlendModes::Normal;

    // Brush settings: the panel's size and hardness in view units.
    float brushWidth = 40;
    float hardness = 75;
    float opacity = 1;
    float brushZoom = 1;

    // Modes.
    bool letRender = false;
    bool drawMode = false;
    bool isInvertChecked = false;
    bool invertDoneBrush = false;
    bool editrCloseIs = false;
    bool pressedIzWorq = false;
    bool addBrush = false;
    QPointF positionPrssd;
    int m_pointersDown = 0;

    Platform::RenderingSubscription m_rendering;
    int m_shownShape = 0;
    // The list's row when the last press on it began.
    int m_rowAtPress = -1;
    int m_shapeRequest = 0;
    int m_shapeLoading = 0;
    int m_backgroundRequest = 0;
    int m_backgroundLoads = 0;
    bool m_started = false;
    bool m_failed = false;
    bool m_firstShapeShown = false;
};

} // namespace Quorbel::Editor::ShapeMasks
