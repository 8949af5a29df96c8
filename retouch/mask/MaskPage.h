#pragma once

#include "core/async/CancellationToken.h"
#include "editor/canvas/PointerRecords.h"
#include "editor/core/EditorComponent.h"
#include "platform/drawing/BlendModes.h"
#include "platform/ui/CompositeTransform.h"
#include "platform/ui/CompositionTarget.h"
#include "platform/ui/PointerEventArgs.h"

#include <QList>
#include <memory>
#include <optional>
#include <vector>

class QGraphicsProxyWidget;
class QGraphicsRectItem;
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
} // namespace LumetraC

namespace Quorbel {
class LoadingControl;
namespace Lumetra {
class UImage;
}
namespace Platform {
class ToolCanvas;
}
namespace Resources {
class Category;
class Detail;
} // namespace Resources
namespace Controls {
class BlendControl;
class BrushSizeSettingsControl;
class SliderControl;
struct OnBrushSettingsChanged;
} // namespace Controls
namespace Editor::Mask::ChooserMenuUserControl {
class USChooserMenu;
}
} // namespace Quorbel

namespace Quorbel::Editor::Mask {

// The mask tool: a picture from the mask catalogue (built-in masks and the
// masks of installed shop packages) laid over the photo with the blend mode
// its entry names and an opacity, turned in quarter turns, and painted away
// (Erase) or back (Draw) with a brush that shows the photo through the mask.
// Done renders the whole stack at the photo's pixel size into the editor's
// pipe.
//
// Engine stack once a mask is shown, bottom to top: the photo, the mask, the
// painting (the photo painted back where the user erased the mask) and a
// second copy of the photo in CutImage, which keeps a sticker's clear parts
// clear.
class MaskPage : public EditorComponent {
    Q_OBJECT

public:
    // The pinch stops beyond this view scale; below it stops at the fit.
    static constexpr double MaxPinchScale = 6.0;
    static constexpr double MinWheelScale = 0.5;
    static constexpr double MaxWheelScale = 5.0;

    explicit MaskPage(QWidget* parent = nullptr);
    ~MaskPage() override;

    QCoro::Task<bool> Save() override;
    QCoro::Task<bool> Close() override;
    void CompositionTarget_Rendering() override;

    // --- menu and mask loading ---
    QCoro::Task<void> CreateControl();
    // The menu of these categories, in this order.
    QCoro::Task<void> BuildMenu(QList<std::shared_ptr<Resources::Category>> found);
    bool IsMenuBuilt() const { return m_menuBuilt; }
    void PanelOfMask_ItemSelected(int32_t menuIndex, int32_t listIndex);
    void PanelOfMask_SettingsClick();
    // The item a menu entry stands for: entries are numbered by their place
    // in the list, and a shop mask without an icon has none.
    std::optional<int32_t> ItemOfEntry(int32_t menuIndex, int32_t listIndex) const;
    // The blend mode a catalogue name stands for: its first letter may be
    // lower case, the rest must match exactly.
    static std::optional<LumetraC::BlendModes> BlendModeOf(const QString& name);

    // --- set-up ---
    QCoro::Task<void> PrepearObjects();
    void SetSwapChainSize();

    // --- painting controls and commands ---
    void brushSettings_onChanged(const Controls::OnBrushSettingsChanged& e);
    void PropsSlider_ValueChanged(double value);
    void BlendControl_OnSelectBlend(LumetraC::BlendModes mode);
    void DrawBtn_Checked();
    void draw_done_Click();
    void draw_close_Click();
    void DrawMaskBtnClick();
    void EraseMaskBtnClick();
    void InvertMaskBtnClick();
    void RotateLeft_Click() { Rotate(-90); }
    void RotateRight_Click() { Rotate(90); }
    void UndoBtn_Click();
    void RefrashBtn_Click();
    void BeforeAfterPressed();
    void BeforeAfterReleased();

    // --- pointer input (points relative to the work area's viewport) ---
    void swpParentGrid_PointerPressed(const Platform::PointerRoutedEventArgs& e);
    void swpParentGrid_PointerMoved(const Platform::PointerRoutedEventArgs& e);
    void swpParentGrid_PointerReleased(const Platform::PointerRoutedEventArgs& e);
    void MaskPage_PointerWheelChanged(const Platform::PointerRoutedEventArgs& e);

    // The layout's elements.
    QWidget* LayotRoot = nullptr;
    QWidget* topPanel = nullptr;
    QWidget* drawTopPanel = nullptr;
    QWidget* drawPanel = nullptr;
    QWidget* ChooserMenuGrid = nullptr;
    QWidget* SettingsPanel = nullptr;
    Platform::ToolCanvas* SwpAreaGrid = nullptr;
    QGraphicsRectItem* swpParentGrid = nullptr;
    LumetraC::SwapChainPanel* SwapChain = nullptr;
    Quorbel::LoadingControl* LoadingControl = nullptr;
    ChooserMenuUserControl::USChooserMenu* PanelOfMask = nullptr;
    QRadioButton* DrawMaskBtn = nullptr;
    QRadioButton* EraseMaskBtn = nullptr;
    QPushButton* InverseMaskBtn = nullptr;
    QPushButton* RefrashBtn = nullptr;
    QPushButton* ToggleButton = nullptr;
    Controls::SliderControl* SliderOfOpacity = nullptr;
    Controls::BlendControl* blendControl = nullptr;
    QPushButton* RotateLeft = nullptr;
    QPushButton* RotateRight = nullptr;
    QPushButton* MirrorVert = nullptr;
    QPushButton* MirrorHoriz = nullptr;
    QPushButton* drawDone = nullptr;
    QPushButton* drawUndo = nullptr;
    QPushButton* drawClose = nullptr;
    QPushButton* draworigin = nullptr;
    QPushButton* DrawBtn = nullptr;
    QPushButton* Done = nullptr;
    QPushButton* EditorClose = nullptr;
    Controls::BrushSizeSettingsControl* brushSettings = nullptr;
    // The fit, the pinch and the pan of the drawing surface.
    Platform::CompositeTransform swapChainTransform;
    // The Ctrl+wheel zoom, about the centre of the fitted picture.
    Platform::CompositeTransform swapChaingridTransform;

    // --- read by tests and the benchmark ---
    bool IsReady() const { return drawEngine && !m_failed; }
    bool HasFailed() const { return m_failed; }
    bool IsLoadingMask() const { return m_loading > 0; }
    bool IsDrawMode() const { return isDrawMode; }
    int32_t ItemIndex() const { return itemIndex; }
    int32_t MenuIndex() const { return menuIndex; }
    const QList<std::shared_ptr<Resources::Category>>& Categories() const { return categories; }
    const std::shared_ptr<LumetraC::Layer>& MaskLayer() const { return maskLayer; }
    const std::shared_ptr<LumetraC::Layer>& BrushLayer() const { return layerBrush; }
    const std::shared_ptr<LumetraC::DrawEngine>& Engine() const { return drawEngine; }
    const std::shared_ptr<LumetraC::MaskBrushInfo>& BrushInfo() const { return brushInfo; }
    std::size_t StrokeCount() const { return maskInfo.size(); }
    // The file of the mask shown.
    const std::optional<IO::WFile>& MaskFile() const { return file; }
    double FitScale() const { return scaleX; }
    float LayerWidth() const { return layerWidth; }
    float LayerHeight() const { return layerHeight; }
    // Where a point of the work area's viewport lies on the photo, in pixels.
    QPointF PhotoPointOf(QPointF viewportPoint) const;

protected:
    void LoadState(LoadStateEventArgs& e) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void InitializeComponent();
    QCoro::Task<void> PrepareOrLeave();
    QCoro::Task<void> CreateMaskImage();
    // The mask's file: a packaged one opened in place, another address through
    // the downloader's cache, a shop mask from its package.
    QCoro::Task<std::optional<IO::WFile>> FetchMaskFile(std::shared_ptr<Resources::Category> category,
                                                         std::shared_ptr<Resources::Detail> detail,
                                                         CancellationToken token);
    void FirstMask();
    void MaskLoadFailed();
    void Rotate(int step);
    // The brush width follows the panel's size over the view scale.
    float ViewScale() const;
    void ApplyBrushWidth();
    // The soft edge as a share of the brush width, by the hardness.
    void ApplySoftEdge();
    void ApplyTransforms();
    void PinchStep(const Platform::PointerPoint& point);
    QPointF GridPointOf(QPointF viewportPoint) const;
    void DisposeDX();

    // Engine objects.
    std::shared_ptr<LumetraC::DrawingContext> drawingContext;
    std::shared_ptr<LumetraC::SwapChainPresenter> swpPresenter;
    std::shared_ptr<LumetraC::DrawEngine> drawEngine;
    std::shared_ptr<LumetraC::Layer> sourceLayer;
    std::shared_ptr<LumetraC::Layer> maskLayer;
    std::shared_ptr<LumetraC::Layer> layerBrush;
    std::shared_ptr<LumetraC::Layer> LayerMaskCut;
    std::unique_ptr<Lumetra::UImage> currentUImage;
    std::unique_ptr<Lumetra::UImage> maskUImage;
    std::unique_ptr<Lumetra::UImage> sUimage;
    std::unique_ptr<Lumetra::UImage> cutUimage;
    std::shared_ptr<LumetraC::MaskBrushInfo> brushInfo;
    std::shared_ptr<LumetraC::MaskBrush> maskBrush;
    std::vector<std::shared_ptr<LumetraC::MaskBrushInfo>> maskInfo;

    // Geometry.
    float layerWidth = 0;
    float layerHeight = 0;
    double scaleX = 0;
    double width = 0;
    double height = 0;
    int rotationValue = 0;

    // Brush settings: the panel's size and hardness.
    float brushWidth = 40;
    float hardness = 75;

    // Pointer state.
    PointerRecords pointers;
    QPointF positionPrssd;
    QPointF TranslateOldPoint;
    bool addBrush = false;

    // Menu and current mask.
    QList<std::shared_ptr<Resources::Category>> categories;
    // Per category, the item each list entry stands for.
    std::vector<std::vector<int32_t>> entryItems;
    int32_t itemIndex = 0;
    int32_t menuIndex = 0;
    int32_t oldItemIndex = 0;
    int32_t oldMenuIndex = 0;
    bool isUserChangedImage = false;
    bool isClikCashItem = false;
    std::optional<IO::WFile> file;
    bool isChangeBled = false;
    std::optional<CancellationTokenSource> cancellationTokenSource;
    std::optional<CancellationTokenSource> cancellationTokenSourceOfDetail;

    // Modes.
    bool letRender = false;
    bool isDrawMode = false;
    bool drawClicked = false;
    bool eraseClicked = true;

    QGraphicsProxyWidget* m_panelProxy = nullptr;
    Platform::RenderingSubscription m_rendering;
    int m_loading = 0;
    bool m_started = false;
    bool m_menuBuilt = false;
    bool m_failed = false;
};

} // namespace Quorbel::Editor::Mask
