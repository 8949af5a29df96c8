#pragma once

#include "composition/draw/LayerCollection.h"
#include "editor/canvas/PointerRecords.h"
#include "editor/core/EditorComponent.h"
#include "platform/drawing/BitmapBrush.h"

#include <QImage>
#include <QPointF>
#include <QVariantMap>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class QFrame;
class QGraphicsProxyWidget;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace LumetraC {
class DrawEngine;
class DrawingContext;
class Layer;
class SwapChainPanel;
class SwapChainPresenter;
} // namespace LumetraC

namespace Quorbel::Platform {
class ToolCanvas;
}

namespace Quorbel::Draw {

class DrawLayer;
class MultyLayerControl;
namespace Brush {
class BrushSelectControl;
}

// The drawing tool: paints with the chosen stamp brush on a stack of up to
// seven layers over a checkerboard, on a picture or on a blank canvas of
// DrawConstants::CanvasSize. A stroke is laid on a stroke layer of its own,
// just above the selected layer, at the brush's opacity, and merged into
// that layer when it ends. The view zooms with Control + wheel and the brush
// keeps its size on the screen. Done hands the editor a PNG of the canvas
// size, transparent where every layer is empty; the page keeps no undo.
class DrawPage : public Editor::EditorComponent {
    Q_OBJECT

public:
    explicit DrawPage(QWidget* parent = nullptr);
    ~DrawPage() override;

    QCoro::Task<bool> Save() override;
    // True when the page was left; the next opening then takes its size from
    // its picture again.
    QCoro::Task<bool> Close() override;

    // Painting needs one pointer down on a visible selected layer.
    bool DrawPoints() const;
    bool IsReady() const { return m_ready; }

    // The view: the canvas's scale and its offset from the centre.
    struct CanvasTransform {
        double ScaleX = 1;
        double ScaleY = 1;
        double TranslateX = 0;
        double TranslateY = 0;
    };
    const CanvasTransform& DrawingCanvasTransform() const { return m_transform; }
    void SetDrawingCanvasTransform(const CanvasTransform& transform);
    // Control + wheel: delta ÷ 20 (truncated) steps of a twentieth.
    void Zoom(int wheelDelta);
    // Control + left-button drag: pans by the pointer's movement since the
    // last one (points relative to DrawingPanelGrid), keeping the centre
    // offset within half the canvas times the wheel zoom.
    void Move(QPointF panelGridPoint);
    // Two fingers: zoom about their midpoint, never below MinPinchScale and
    // with no ceiling. True when the view changed.
    bool PinchZoomAndMove(const Platform::PointerRoutedEventArgs& e);
    static constexpr double MinPinchScale = 0.3;

    // What the page's saved state keeps of the drawing, so that it comes back
    // after a restart: once the user has painted, every layer as a PNG in the
    // temporary folder (bottom first, with whether it shows), the canvas size
    // and the selected row; nothing before. A layer that could not be written
    // marks the state, and the restored page says the drawing was not kept.
    QVariantMap DrawnLayersState() const;
    // Takes that state; the layers are laid again when the page sets up.
    void SetDrawnLayersState(const QVariantMap& state);

    LayerCollection& Layers() { return m_layers; }
    const std::shared_ptr<LumetraC::DrawEngine>& Engine() const { return DrawEngine; }
    const std::shared_ptr<DrawLayer>& MainDrawLayer() const { return m_mainLayer; }
    const std::shared_ptr<LumetraC::Layer>& BackgroundLayer() const { return m_background; }
    LumetraC::BrushDrawMode DrawMode() const { return m_drawMode; }

    QWidget* rootGrid;
    QWidget* topAppBarPanel;
    QWidget* bottomAppBarPanel;
    Platform::ToolCanvas* DrawingPanelGrid;
    LumetraC::SwapChainPanel* DrawingCanvas;
    MultyLayerControl* LayerControl;
    Brush::BrushSelectControl* BrushSelectControl;
    QRadioButton* NormalDrawButton;
    QRadioButton* ClearDrawButton;
    QPushButton* PickColorButton;
    // Shows the colour the next stroke lays.
    QFrame* FillRect;
    QPushButton* SelectBrushButton;
    QPushButton* ClearLayerButton;
    QToolButton* LayersToggle;
    QPushButton* Done_btn;
    QPushButton* CloseButton;

    std::vector<Extension::Attibute::MemberInfo> RuntimeMembers() const override;

protected:
    void LoadState(LoadStateEventArgs& e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<void> LoadAsync();
    QCoro::Task<void> SetUp();
    // Lays the kept layers (m_keptLayers) on the canvas; false, with nothing
    // laid, when one of them cannot be read or does not fit the canvas.
    QCoro::Task<bool> RestoreDrawnLayers();
    // The layers of a new drawing: the picture (or white) and one empty
    // layer above it; false when the picture cannot be laid (the page left).
    QCoro::Task<bool> StartLayers();
    void DrawBackgroundLayer();
    void layerCollection_CollectionChanged(const LayerCollection::Change& change);
    void PointerPressed(QPointF canvasPoint);
    void PointerMoved(QPointF canvasPoint);
    void PointerReleased();
    void NormalDrawButton_OnClick();
    void ClearDrawButton_OnClick();
    void PlaceBrushChooser();
    void SelectBrushButton_Click();
    void ColorPickerButton_Click();
    void ShowBrushColor();
    QCoro::Task<void> ClearLayerButton_OnClick();
    void Fit();
    void Place();
    void Draw();
    void Dispose();
    QPointF CanvasPoint(QPoint viewportPoint) const;
    void ConnectPinch();
    Platform::CompositeTransform PinchTransform() const;
    Editor::PanelPlacement PinchPlacement() const;

    LayerCollection m_layers;
    std::shared_ptr<LumetraC::DrawEngine> DrawEngine;
    std::shared_ptr<LumetraC::DrawingContext> CanvasDrawingContext;
    std::shared_ptr<LumetraC::SwapChainPresenter> swapChainPresenter;
    std::shared_ptr<LumetraC::Layer> m_background;
    std::shared_ptr<DrawLayer> m_mainLayer;
    std::shared_ptr<LumetraC::BitmapBrush> drawingBrush;
    std::shared_ptr<DrawLayer> removedLastLayer;
    int oldStartingIndex = -1;
    QImage photo;
    QGraphicsProxyWidget* m_canvasItem = nullptr;
    CanvasTransform m_transform;
    LumetraC::BrushDrawMode m_drawMode = LumetraC::BrushDrawMode::Normal;
    QColor color = Qt::black;
    bool m_pointerDown = false;
    // Control was held when the button came down: the drag pans.
    bool m_panning = false;
    QPointF TranslateOldPoint;
    Editor::PointerRecords m_pinch;
    std::uint64_t m_strokeRevision = 0;
    bool m_ready = false;
    // The state to lay again at set-up, as SetDrawnLayersState took it.
    QVariantMap m_keptLayers;
    // Each layer's PNG of the last state saved, by the texture revision it
    // was written at: an unchanged layer is not written again.
    struct WrittenLayer {
        std::uint64_t revision = 0;
        QString path;
    };
    mutable std::map<const DrawLayer*, WrittenLayer> m_written;
};

} // namespace Quorbel::Draw
