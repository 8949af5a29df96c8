#pragma once

#include "resources/DetailArgs.h"
#include "resources/SvgParser.h"
#include "core/pipes/Pipe.h"
#include "editor/canvas/PointerRecords.h"
#include "editor/core/EditorComponent.h"
#include "platform/ui/CompositeTransform.h"
#include "platform/ui/CompositionTarget.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QGraphicsPixmapItem;
class QGraphicsRectItem;
class QPushButton;

namespace LumetraC {
class DrawEngine;
class DrawingContext;
class SwapChainPanel;
class SwapChainPresenter;
} // namespace LumetraC

namespace Quorbel {
class PopupFrame;
}

namespace Quorbel::Platform {
class ToolCanvas;
}

namespace Quorbel::Editor {

class Sprite;

// Cuts the picture to the outline of clip art and makes a sticker of it. The
// picture is the bottom layer of the page's engine; every clip art is an item
// over it whose layer cuts (CutImage), so the canvas shows the picture only
// inside the clip art. The user slides and resizes the current clip art,
// taps another to make it current, or adds more from the chooser. Done cuts
// the current clip art's box out of the picture-size render, hands it to the
// editor as a sticker, adds it to the user's own stickers and goes back past
// the shape crop page.
//
// Opened with "ClipartReturnPipe" (the name of a pipe of DetailArgs, the
// first clip art already in it), "SourceImageFile" and "DestinationPipe".
class ClipartCropPage : public EditorComponent {
    Q_OBJECT

public:
    explicit ClipartCropPage(QWidget* parent = nullptr);
    ~ClipartCropPage() override;

    std::optional<IO::Pipe<Resources::DetailArgsPtr>> ClipartReturnPipe;
    // Every chooser answer handed to AddClipart, in order.
    QList<Resources::DetailArgsPtr> Cliparts;
    QPointF TranslateOldPoint;

    // Where failures are shown; a message popup unless replaced (tests).
    static inline std::function<void(QString)> ShowError;

    QCoro::Task<void> PrepearObjects();
    QCoro::Task<void> InitializeSourceImage();
    QCoro::Task<void> AddClipart(Resources::DetailArgsPtr args);
    void SetSwapChainSize();
    void Clipart_SizeChanged();
    void CompositionTarget_Rendering() override;
    void Sprite_Tapped(Sprite* sender);
    void sourceSprite_Tapped();
    void ChooseClipartButton_Click();
    void DoneButton_Click();
    QCoro::Task<void> DoneAsync();
    void ShapeCropButton_OnClick();
    QCoro::Task<bool> Close() override;

    // The longer side of an SVG clip art's first raster: the picture's
    // shorter side at display scale, made back into picture pixels.
    static QSizeF SvgRasterSize(QSizeF artSize, float layerWidth, float layerHeight, double scale);
    // The box of an item in picture pixels, from its centre in the parent grid
    // (display units) and its size, cut to the picture; empty when it lies
    // wholly outside.
    static QRectF CutBox(QPointF centre, QSizeF size, double scale, QSizeF picture);
    // Whether the clip art is vector art: by its kind, else by its content.
    static bool IsSvg(const Resources::DetailArgs& args);

    bool IsPrepared() const { return context != nullptr; }
    Sprite* CurrentSprite() const { return currentSprite; }
    const std::vector<Sprite*>& SpriteArray() const { return spriteArray; }
    Sprite* SourceSprite() const { return sourceSprite; }
    const std::shared_ptr<LumetraC::DrawEngine>& DrawEngine() const { return drawEngine; }
    float LayerWidth() const { return layerWidth; }
    float LayerHeight() const { return layerHeight; }
    double Scale() const { return scale; }
    bool LetRender() const { return letRender; }

    // The elements of the page.
    QWidget* LayoutRoot = nullptr;
    QWidget* ImageContentGrid = nullptr;
    QWidget* DoneCloseBackground = nullptr;
    QPushButton* DoneButton = nullptr;
    QPushButton* shapeCropButton = nullptr;
    QPushButton* ChooseClipartButton = nullptr;
    QPushButton* CloseButton = nullptr;
    Platform::ToolCanvas* ImageAreaGrid = nullptr;
    QGraphicsRectItem* SwapChainParentGrid = nullptr;
    Platform::CompositeTransform SwapChainParentGridTransform;
    LumetraC::SwapChainPanel* MainSwapChain = nullptr;
    QGraphicsPixmapItem* BackgroundImage = nullptr;
    Platform::CompositeTransform SwapChainCTransform;

protected:
    void OnActivate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    std::vector<Extension::Attibute::MemberInfo> RuntimeMembers() const override;

private:
    void InitializeComponent();
    // Centres the parent grid in the canvas with its view zoom and pan.
    void PlaceParentGrid();
    void Report(const QString& message) const;
    // Leaves the page and the one under it, back to the editor.
    void GoBackTwice();
    void SwapChainParentGrid_Pointer(QEvent& event);
    // Makes current's layer the one clip art the engine draws over the picture.
    void CutOnlyWith(Sprite* current);

    std::shared_ptr<LumetraC::DrawEngine> drawEngine;
    std::shared_ptr<LumetraC::DrawingContext> context;
    std::shared_ptr<LumetraC::SwapChainPresenter> swapChainPresenter;
    Sprite* sourceSprite = nullptr;
    Sprite* currentSprite = nullptr;
    std::vector<Sprite*> spriteArray;
    PointerRecords pointers;
    bool letRender = false;
    float layerWidth = 0;
    float layerHeight = 0;
    double scaleX = 1.0;
    double scaleY = 1.0;
    Lumetra::SvgParser svgParser;
    double width = 0;
    double height = 0;
    double scale = 1;
    bool preparing = false;
    Platform::RenderingSubscription rendering;
};

} // namespace Quorbel::Editor
