#pragma once

#include "resources/DetailArgs.h"
#include "resources/SvgParser.h"
#include "resources/TextParams.h"
#include "core/pipes/Pipe.h"
#include "editor/canvas/PointerRecords.h"
#include "editor/core/EditorComponent.h"
#include "editor/sprites/BrushType.h"
#include "platform/ui/CompositeTransform.h"
#include "platform/ui/CompositionTarget.h"
#include "platform/ui/PointerEventArgs.h"

#include <QPointF>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QGraphicsRectItem;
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

namespace Quorbel::Platform {
class ToolCanvas;
}

namespace Quorbel::Controls {
class BrushSizeSettingsControl;
struct OnBrushSettingsChanged;
}

namespace Quorbel::Editor {

class ILensFlare;
class Sprite;
class SpriteBase;
class ToolPanel;

// Lays photos and stickers over the picture. The picture is the bottom layer
// of the page's engine, shown by a fixed item (the source sprite); every
// added item is an item of its own over it with its own layer. One item at a
// time is current: it shows its handles and is moved, resized and turned. In
// draw mode the user erases parts of the current item and paints them back,
// under a red tint; every stroke can be undone. Done renders every layer at
// the picture's size into the result.
//
// Opened with "SourceImageFile", "DestinationPipe" and one of
// "innerAddPhotoPipe" (a pipe of WFile), "ClipartReturnPipe" (a pipe of
// DetailArgsCollection), "LensFlareCategoryMenuReturnPipe" (a pipe of
// DetailArgs) or "TextReturnPipe" (a pipe of TextParams), each holding the
// first item.
class AddPage : public EditorComponent {
    Q_OBJECT

public:
    explicit AddPage(QWidget* parent = nullptr);
    ~AddPage() override;

    std::optional<IO::Pipe<IO::WFile>> innerAddPhotoPipe;
    std::optional<IO::Pipe<Resources::DetailArgsCollection>> ClipartReturnPipe;
    std::optional<IO::Pipe<Resources::DetailArgsPtr>> LensFlareCategoryMenuReturnPipe;
    std::optional<IO::Pipe<Resources::TextParams>> TextReturnPipe;

    // One entry per completed addition, reported when the page closes.
    QStringList ItemsOpen;

    // Whether the page lays stickers along the diagonal (a phone) or on a
    // spiral; the application model's answer unless replaced (tests).
    static inline std::function<bool()> IsPhone;

    QCoro::Task<void> PrepearObjects();
    QCoro::Task<void> ListenInnerAddPhotoPipe();
    // Adds a picture file as an item at (x, y) picture pixels from the
    // picture's centre;
    // false when nothing was added (no surface yet, or the file does not
    // read, which is reported).
    QCoro::Task<bool> AddAnotherPhoto(IO::WFile addedImg, BrushType type, Resources::DetailArgsPtr args);
    QCoro::Task<void> AddClipart(Resources::DetailArgsPtr args);
    // Adds a text item at the picture's centre; an empty text takes the
    // item's previous one. Nothing without an installed text item type.
    void AddText(const Resources::TextParams& TextInfo);
    // The text input over the picture, for a new item (with typed already
    // in it) or to retype item.
    void OpenTextInput(SpriteBase* item, const QString& typed = {});
    // Adds the flare the lens-flare chooser answered as the current item,
    // from the upper right third of the picture towards the lower left one;
    // false when nothing was added (no flare source installed, no surface
    // yet, or the flare does not read, which is reported).
    QCoro::Task<bool> AddLensFlare(Resources::DetailArgsPtr args);

    void Sprite_Tapped(SpriteBase* sender);
    void sourceSprite_Tapped();
    void SelectSprite();
    void UnselectSprite();
    void DeleteButton_Click();
    void AddPhotoButton_Click(const QString& buttonName);
    void AddButton_Click();
    void OpenAddPanel();
    void CloseAddPanel();

    void AddPhoto_PointerWheelChanged(Platform::PointerRoutedEventArgs& e);
    void SetSpritesScale();
    void SetSwapChainSize();
    void AddPhoto_SizeChanged();
    void CompositionTarget_Rendering() override;

    // Draw mode.
    QCoro::Task<void> DrawButton_OnClick();
    // Choose restoring or erasing; the mode already chosen opens or closes
    // the brush panel.
    void Draw_Button_Click();
    void Erase_Button_Click();
    QCoro::Task<void> Clear_Button_Click();
    QCoro::Task<void> Undo_Button_Click();
    QCoro::Task<void> Redo_Button_Click();
    QCoro::Task<void> Done_Button_Click();
    QCoro::Task<void> CloseButton_OnClick();
    // One stroke of the current item, in the canvas's viewport coordinates.
    void StrokeTo(QPointF viewportPoint);
    void EndStroke();

    QCoro::Task<bool> Save() override;
    QCoro::Task<bool> Close() override;
    void GoBack(BackKeyPressedEventArgs& e) override;

    // The items' origins, each whole entry once, joined as the editor joins
    // origin records.
    QString CreateSourceList() const;
    // Where the k-th (from 0) of n stickers of one batch lies from the
    // picture's centre, the picture shown at w × h.
    static std::vector<QPointF> BatchPlaces(int n, double w, double h, bool phone);
    // The raster size of vector art: its longer side the picture's shorter side.
    static QSizeF SvgRasterSize(QSizeF artSize, float layerWidth, float layerHeight);

    // What the page's saved state keeps of the items laid on the picture, so
    // that they come back after a restart: each photo and sticker by its file,
    // bottom one first, with its place, size, turn and scale in picture pixels
    // and what its panels set (LaidItemLook); and whether items it cannot keep
    // were laid too (texts, lens flares, erased strokes), which the page then
    // says.
    QVariantMap LaidItemsState() const;
    // Takes that state; the items are laid again once the page's surface is
    // ready (its first activation).
    void SetLaidItemsState(const QVariantMap& state);
    QCoro::Task<void> RestoreLaidItems();
    // Lays a text item of that state again; false when none could be made.
    bool RestoreText(const QVariantMap& item);

    bool IsPrepared() const { return context != nullptr; }
    bool IsBusy() const { return historyBusy || reading; }
    bool DrawMode() const { return drawMode; }
    SpriteBase* CurrentSprite() const { return currentSprite; }
    const std::vector<SpriteBase*>& SpriteArray() const { return spriteArray; }
    Sprite* SourceSprite() const { return sourceSprite; }
    const std::shared_ptr<LumetraC::DrawEngine>& DrawEngine() const { return drawEngine; }
    const std::shared_ptr<LumetraC::DrawingContext>& Context() const { return context; }
    const LumetraC::MaskBrushInfo& BrushInfo() const { return *brushInfo; }
    // The finished strokes of an item and its undone ones, oldest first.
    std::size_t StrokeCount(const SpriteBase* sprite) const;
    std::size_t RedoCount(const SpriteBase* sprite) const;
    float LayerWidth() const { return layerWidth; }
    float LayerHeight() const { return layerHeight; }
    double Scale() const { return scale; }
    double ScrollScale() const { return scrollScale; }
    bool LetRender() const { return letRender; }
    const Platform::CompositeTransform& ViewTransform() const { return SwapChainParentGridTransform; }

    // The elements of the page.
    QWidget* DoneCloseBackground = nullptr;
    QPushButton* CloseButton = nullptr;
    QPushButton* AddButton = nullptr;
    QPushButton* DeleteButton = nullptr;
    QPushButton* DrawButton = nullptr;
    QPushButton* DoneButton = nullptr;
    QWidget* CoverGrid = nullptr;
    QWidget* AddPopup = nullptr;
    QPushButton* AddTextButton = nullptr;
    QPushButton* AddClipartButton = nullptr;
    QPushButton* AddPhotoButton = nullptr;
    QPushButton* AddLensButton = nullptr;
    QWidget* DrawGridTop = nullptr;
    QWidget* DrawGridBottom = nullptr;
    QPushButton* Close_Button = nullptr;
    QPushButton* Undo_Button = nullptr;
    QPushButton* Redo_Button = nullptr;
    QPushButton* Done_Button = nullptr;
    QRadioButton* Draw_Button = nullptr;
    QRadioButton* Erase_Button = nullptr;
    QPushButton* Clear_Button = nullptr;
    // Size, hardness and opacity of the draw-mode brush, sliding up over the
    // bottom of the canvas.
    Controls::BrushSizeSettingsControl* BrushSettingsControl = nullptr;
    bool BrushPanelOpen() const { return is_open; }
    Platform::ToolCanvas* ImageAreaGrid = nullptr;
    QGraphicsRectItem* SwapChainParentGrid = nullptr;
    LumetraC::SwapChainPanel* MainSwapChain = nullptr;
    // The settings of the current item, below the canvas.
    Quorbel::Editor::ToolPanel* ToolPanel = nullptr;

protected:
    void OnActivate() override;
    void OnDeactivate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    std::vector<Extension::Attibute::MemberInfo> RuntimeMembers() const override;

private:
    static void ReportStickerApplied(SpriteBase& sticker);
    void ChooseBrushMode(bool draw);
    void ShowBrushPanel(bool show);
    void BrushSettings_onChanged(const Controls::OnBrushSettingsChanged& e);
    bool is_open = false;
    struct StrokeHistory {
        std::vector<std::shared_ptr<LumetraC::MaskBrushInfo>> maskInfo;
        std::vector<std::shared_ptr<LumetraC::MaskBrushInfo>> RedoMaskInfo;
    };

    void InitializeComponent();
    void ConnectCanvasInput();
    void UpdateAddButtons();
    void PlaceParentGrid();
    QCoro::Task<void> InitializeSourceSprite();
    void InitiNewSprite(SpriteBase* sprite);
    QCoro::Task<void> SetLayerBrush();
    void ApplyBrushMapping();
    bool OverPictureOrInactiveItem(QPointF viewportPoint) const;
    // Reloads the current item from its file and replays its strokes.
    QCoro::Task<void> Rebuild(bool replay);
    // What the user is told when an item's own picture cannot be read again.
    static QString ItemNotRead(const SpriteBase& item);
    // Moves the newest stroke from the undo list to the redo list (or back)
    // and rebuilds the item.
    QCoro::Task<void> StepHistory(bool undo);
    void UpdateHistoryButtons();
    QCoro::Task<void> LeaveDrawMode(bool keep);
    void PageClose();
    StrokeHistory& HistoryOf(const SpriteBase* sprite);

    std::shared_ptr<LumetraC::DrawEngine> drawEngine;
    std::shared_ptr<LumetraC::DrawingContext> context;
    std::shared_ptr<LumetraC::SwapChainPresenter> swapChainPresenter;
    std::shared_ptr<LumetraC::Layer> Red_larer;
    std::shared_ptr<LumetraC::XUImage> redUImage;
    std::shared_ptr<LumetraC::MaskBrushInfo> brushInfo;
    std::shared_ptr<LumetraC::MaskBrush> photoBrush;
    std::map<const SpriteBase*, StrokeHistory> histories;
    Sprite* sourceSprite = nullptr;
    SpriteBase* currentSprite = nullptr;
    std::vector<SpriteBase*> spriteArray;
    // The flares of the flare items, in the order they were added.
    std::vector<std::shared_ptr<ILensFlare>> flares;
    PointerRecords pointers;
    Platform::CompositeTransform SwapChainParentGridTransform;
    Lumetra::SvgParser svgParser;
    bool drawMode = false;
    bool strokePressed = false;
    QPointF pressPoint;
    float size = 50;
    float hardness = 75;
    float opacity = 1;
    // Where the next photo or sticker goes: picture pixels from the centre.
    double x = 0;
    double y = 0;
    bool letRender = false;
    bool isNotFirst = false;
    bool reading = false;
    bool historyBusy = false;
    float layerWidth = 0;
    float layerHeight = 0;
    double scale = 1;
    double width = 0;
    double height = 0;
    double scaleX = 1;
    double scaleY = 1;
    double scrollScale = 1;
    // The page's size when the canvas was last fitted: only a new page size
    // resets the zoom and closes the add panel; the tool panel sliding in
    // and out re-fits the canvas alone.
    QSize fittedPageSize;
    Platform::RenderingSubscription rendering;
    // The items of a saved state, until they are laid again.
    QVariantMap restoredItems;
    // The text input shows over the page for a new item.
    bool enteringNewText = false;
};

} // namespace Quorbel::Editor
