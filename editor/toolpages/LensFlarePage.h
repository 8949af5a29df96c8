#pragma once

#include "resources/DetailArgs.h"
#include "core/pipes/Pipe.h"
#include "editor/canvas/PointerRecords.h"
#include "editor/core/EditorComponent.h"
#include "platform/ui/CompositeTransform.h"
#include "platform/ui/CompositionTarget.h"
#include "platform/ui/ManipulationEventArgs.h"
#include "platform/ui/PointerEventArgs.h"

#include <QPointF>

#include <memory>
#include <optional>
#include <vector>

class QGraphicsProxyWidget;
class QGraphicsRectItem;
class QPushButton;

namespace LumetraC {
class DrawEngine;
class DrawingContext;
class SwapChainPanel;
class SwapChainPresenter;
} // namespace LumetraC

namespace Quorbel::Platform {
class ToolCanvas;
}

namespace Quorbel::Editor {

struct FlareHandles;
class ILensFlare;
class Sprite;
class SpriteHandle;

// Places lens flares over the picture. The picture is the first layer of the
// page's engine; every flare chosen in the flare chooser adds its component
// layers over it. The page's handles act on the active flare: the source
// group (on the light source, with the scale cursor and, for a flare of one
// component, the rotation handle) and the destination handle at the far end.
// A tap picks the earliest flare under it; two fingers zoom and pan. Done
// renders the picture with its flares at the picture's size into a PNG.
//
// Opened with "SourceImageFile", "DestinationPipe" and
// "LensFlareCategoryMenuReturnPipe" (the name of a pipe of DetailArgs that
// the chooser answers into).
class LensFlarePage : public EditorComponent {
    Q_OBJECT

public:
    explicit LensFlarePage(QWidget* parent = nullptr);
    ~LensFlarePage() override;

    std::optional<IO::Pipe<Resources::DetailArgsPtr>> LensFlareCategoryMenuReturnPipe;

    QCoro::Task<void> InitializePageobjects();
    // Turns the waiting chooser answers into flares, each added without
    // waiting for the others; an answer without a file ends the reading.
    void ListenPipe();
    // A new flare from the light source at a third of the picture's width and
    // height, its far end 100 display units further on both axes; a flare that
    // does not read or load is reported and adds nothing.
    QCoro::Task<void> AddLensFlare(Resources::DetailArgsPtr args);
    const std::shared_ptr<ILensFlare>& ActiveLensFlare() const { return activeLensFlare; }
    // Shows the handles of flare (none hides them).
    void SetActiveLensFlare(std::shared_ptr<ILensFlare> flare);
    // A tap at a viewport point of the canvas: the first added flare under
    // it becomes active and goes on top; none under it, none active.
    void ManipulationGrid_Tapped(QPointF viewportPoint);
    // Fits the picture into the canvas and places the handles again.
    void SetSwapChainSize();
    void CompositionTarget_Rendering() override;

    QCoro::Task<bool> Save() override;
    // Leaves without the result and without asking.
    QCoro::Task<bool> Close() override;

    // --- read by tests and the drive program ---
    bool IsReady() const { return swapChainPresenter != nullptr; }
    bool IsBusy() const { return adding > 0; }
    const std::vector<std::shared_ptr<ILensFlare>>& Flares() const { return flares; }
    const std::shared_ptr<LumetraC::DrawEngine>& DrawEngine() const { return drawEngine; }
    Sprite* SourceSprite() const { return sourceSprite; }
    double Scale() const { return scale; }
    float LayerWidth() const { return layerWidth; }
    float LayerHeight() const { return layerHeight; }
    // How often the page has drawn its engine onto the screen.
    int ScreenDraws() const { return screenDraws; }
    const Platform::CompositeTransform& ViewTransform() const { return SwapChainPanelGridTransform; }
    // Viewport coordinates of a picture pixel, zoom and pan included.
    QPointF ViewportPoint(QPointF picturePixel) const;

    // The elements of the page.
    QPushButton* CloseBtn = nullptr;
    QPushButton* DoneBtn = nullptr;
    Platform::ToolCanvas* ManipulationGrid = nullptr;
    QGraphicsRectItem* SwapChainGrid = nullptr;
    LumetraC::SwapChainPanel* MainSwapChain = nullptr;
    QGraphicsRectItem* SourcePointElements = nullptr;
    SpriteHandle* lensFlareSourceEllipse = nullptr;
    SpriteHandle* cursor = nullptr;
    SpriteHandle* rotateEllipse = nullptr;
    SpriteHandle* lensFlareDestinationEllipse = nullptr;

protected:
    void OnActivate() override;
    void LoadState(LoadStateEventArgs& e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitializeComponent();
    void ConnectCanvasInput();
    void ConnectHandles();
    QCoro::Task<void> InitializeSourceImage();
    void PlaceHandles();
    void PlaceSwapChainGrid();
    // Fits again when the canvas's area changed.
    void LensFlare_SizeChanged();
    // A scene drag in the picture's display units, the zoom undone.
    QPointF DragInGrid(QPointF sceneDrag) const;
    QPointF InGrid(QPointF scenePoint) const;
    void ManipulationStarted(const Platform::ManipulationStartedRoutedEventArgs& e);
    void SourceDelta(const Platform::ManipulationDeltaRoutedEventArgs& e);
    void DestinationDelta(const Platform::ManipulationDeltaRoutedEventArgs& e);
    void RotateDelta(const Platform::ManipulationDeltaRoutedEventArgs& e);
    void CursorDelta(const Platform::ManipulationDeltaRoutedEventArgs& e);
    // The picture or a flare changed: the next frame draws.
    void Changed() { drawNeeded = true; }

    std::shared_ptr<LumetraC::DrawEngine> drawEngine;
    std::shared_ptr<LumetraC::DrawingContext> context;
    std::shared_ptr<LumetraC::SwapChainPresenter> swapChainPresenter;
    Sprite* sourceSprite = nullptr; // owned by SwapChainGrid
    QGraphicsProxyWidget* panelProxy = nullptr;
    std::unique_ptr<FlareHandles> handles;
    std::vector<std::shared_ptr<ILensFlare>> flares;
    std::shared_ptr<ILensFlare> activeLensFlare;
    Platform::CompositeTransform SwapChainPanelGridTransform;
    PointerRecords records;
    QPointF startPoint;
    double rotation = 0;
    float layerWidth = 0;
    float layerHeight = 0;
    double scale = 1.0;
    double width = 0;
    double height = 0;
    QSize fittedArea;
    bool started = false;
    bool drawNeeded = false;
    int adding = 0;
    int screenDraws = 0;
    Platform::RenderingSubscription rendering;
};

} // namespace Quorbel::Editor
