/*
 * Turns pointer and wheel input on the work area into strokes, pans, pinches and zooms. A press
 * opens a gesture, each move decides what it does (Ctrl pans, several fingers pinch, a single
 * pointer in draw mode paints), and the release records the stroke. The handlers share pointers,
 * addBrush and maskBrush, so a move relies on what the press left there. Stroke points are kept in
 * photo pixels, pinch points in the coordinates of swpParentGrid.
 */
#include "retouch/mask/MaskPage.h"

#include "controls/panels/BrushSizeSettingsControl.h"
#include "platform/drawing/Layer.h"
#include "platform/drawing/MaskBrush.h"
#include "platform/drawing/MaskBrushInfo.h"
#include "platform/drawing/Touch.h"
#include "platform/ui/ToolCanvas.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsRectItem>
#include <QPushButton>

#include <algorithm>

namespace Quorbel::Editor::Mask {

// --- pointer input ---

QPointF MaskPage::PhotoPointOf(QPointF viewportPoint) const
{
    return m_panelProxy->sceneTransform().inverted().map(SwpAreaGrid->viewportTransform().inverted().map(viewportPoint));
}

QPointF MaskPage::GridPointOf(QPointF viewportPoint) const
{
    return swpParentGrid->sceneTransform().inverted().map(SwpAreaGrid->viewportTransform().inverted().map(viewportPoint));
}

void MaskPage::swpParentGrid_PointerPressed(const Platform::PointerRoutedEventArgs& e)
{
    if (!maskLayer)
        return;
    const Platform::PointerPoint point = e.GetCurrentPoint(SwpAreaGrid->viewport());
    if (e.KeyModifiers == Qt::ControlModifier) {
        pointers.isPressed = true;
        TranslateOldPoint = point.Position;
        return;
    }
    // Lets a stroke run on beneath the brush panel instead of being caught by it; the release
    // turns the panel's mouse input back on.
    brushSettings->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    Platform::PointerPoint onGrid = point;
    onGrid.Position = GridPointOf(point.Position);
    pointers.Press(onGrid);
    positionPrssd = PhotoPointOf(point.Position);
    // Only asks for a brush. The first real move creates it, so a press without movement adds
    // nothing to layerBrush and records no stroke.
    if (pointers.pointerList.size() == 1)
        addBrush = true;
    RefrashBtn->setEnabled(true);
}

void MaskPage::PinchStep(const Platform::PointerPoint& point)
{
    Platform::PointerPoint onGrid = point;
    onGrid.Position = GridPointOf(point.Position);
    pointers.ZoomTranslate(onGrid, swapChainTransform, PanelPlacement{},
                           ZoomBounds{MaxPinchScale, scaleX});
}

void MaskPage::swpParentGrid_PointerMoved(const Platform::PointerRoutedEventArgs& e)
{
    if (!pointers.isPressed || !maskLayer)
        return;
    const Platform::PointerPoint point = e.GetCurrentPoint(SwpAreaGrid->viewport());
    if (e.KeyModifiers == Qt::ControlModifier) {
        if (maskBrush)
            maskBrush->End();
        // The grid's own zoom scales the move, so the picture follows the pointer.
        const QPointF d = (point.Position - TranslateOldPoint) / swapChaingridTransform.ScaleX;
        // At a grid zoom of 2, a 30-pixel pointer move adds 15 here.
        swapChainTransform.TranslateX += d.x();
        swapChainTransform.TranslateY += d.y();
        TranslateOldPoint = point.Position;
        // With the lists empty, letting go of Ctrl in mid-drag does not start painting: the size
        // test below fails until a new press.
        pointers.pointerList.clear();
        pointers.oldPointerList.clear();
        ApplyTransforms();
        return;
    }
    if (pointers.IsPinching()) {
        if (maskBrush)
            maskBrush->End();
        PinchStep(point);
        for (const Platform::PointerPoint& still : e.GetStillPoints(SwpAreaGrid->viewport())) {
            // A finger that did not raise this event is stepped too, but only if it is tracked and
            // its stored frame differs, so one frame is not applied twice.
            const auto own = pointers.pointerList.find(still.PointerId);
            if (own != pointers.pointerList.end() && own->second.FrameId != still.FrameId)
                PinchStep(still);
        }
        ApplyTransforms();
        ApplyBrushWidth();
        ApplySoftEdge();
        return;
    }
    const QPointF p = PhotoPointOf(point.Position);
    if (p == positionPrssd || pointers.pointerList.size() != 1 || !isDrawMode)
        return;
    if (addBrush) {
        maskBrush = std::make_shared<LumetraC::MaskBrush>(brushInfo);
        layerBrush->AddBrush(maskBrush);
        addBrush = false;
    }
    maskBrush->Add(LumetraC::Touch{p, -1.f});
    letRender = true;
}

void MaskPage::swpParentGrid_PointerReleased(const Platform::PointerRoutedEventArgs& e)
{
    brushSettings->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    // Reads and clears the flag in one step, so a release without a press before it records no
    // stroke.
    const bool wasPressed = std::exchange(pointers.isPressed, false);
    if (e.KeyModifiers == Qt::ControlModifier)
        return;
    pointers.Forget();
    if (maskBrush && wasPressed) {
        // The path is copied into a record of its own while the brush is still open; only then is
        // the brush ended and dropped.
        auto record = std::make_shared<LumetraC::MaskBrushInfo>();
        brushInfo->CopyPath(record);
        maskInfo.push_back(std::move(record));
        maskBrush->End();
        maskBrush.reset();
    }
    letRender = true;
}

void MaskPage::MaskPage_PointerWheelChanged(const Platform::PointerRoutedEventArgs& e)
{
    if (e.KeyModifiers != Qt::ControlModifier || !brushInfo)
        return;
    // Integer division: a delta of 120 gives k = 2 and a factor of 1.04, while a delta smaller
    // than 50 either way leaves the scale as it is.
    const int k = e.Pointer.Properties.MouseWheelDelta / 50;
    const double factor = 1 + k / 50.0;
    // At a scale of 4.9 the factor 1.04 would give 5.096, which is held at 5.
    const double scale = std::max(MinWheelScale, std::min(MaxWheelScale, factor * swapChaingridTransform.ScaleY));
    swapChaingridTransform.ScaleX = scale;
    swapChaingridTransform.ScaleY = scale;
    ApplyTransforms();
    ApplyBrushWidth();
    ApplySoftEdge();
}

} // namespace Quorbel::Editor::Mask
