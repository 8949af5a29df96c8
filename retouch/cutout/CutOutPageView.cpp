/*
 * Keeps the page's view and turns pointer input into mask strokes. Size changes, wheel turns,
 * pinches and Ctrl drags all end in swapChainTransform, which ApplyView carries over to the panel
 * and LayerPoint undoes to place the brush in layer pixels. A press only notes where a stroke may
 * begin, the first real move creates the brush, and the release ends it, widens the painted box,
 * records the stroke and calls RefineAhead. Code that changes the zoom must also update brushZoom
 * and the brush width, then call ApplyView.
 */
#include "retouch/cutout/CutOutPage.h"

#include "controls/panels/BrushSizeSettingsControl.h"
#include "platform/drawing/DrawEngine.h"
#include "platform/drawing/Layer.h"
#include "platform/drawing/MaskBrush.h"
#include "platform/drawing/MaskBrushInfo.h"
#include "platform/drawing/SwapChainPanel.h"
#include "platform/drawing/Touch.h"
#include "platform/ui/ToolCanvas.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsRectItem>
#include <QLineF>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cmath>

// The cut-out page's view (fit, zoom and pan) and its pointer input.
namespace Quorbel::Editor {
namespace {

// A mouse presses only with its left button; other devices also count while they are in contact.
bool IsPressing(const Platform::PointerPoint& point)
{
    return point.Properties.IsLeftButtonPressed || (point.DeviceType != Platform::PointerDeviceType::Mouse
                                                    && point.IsInContact);
}

} // namespace

void CutOutPage::SetSwapChainSize()
{
    // Written as negated comparisons so that a NaN size is turned away along with zero and
    // negative ones.
    if (!(layerWidth > 0) || !(layerHeight > 0))
        return;
    const QSize area = SwpAreaGrid->viewport()->size();
    // The smaller ratio lets the whole photo fit: a 4000 x 3000 layer in a 1000 x 600 viewport
    // gives min(0.25, 0.2) = 0.2, so width is 800 and height 600.
    scale = std::min(area.width() / double(layerWidth), area.height() / double(layerHeight));
    width = layerWidth * scale;
    height = layerHeight * scale;
}

void CutOutPage::SwpAreaGrid_SizeChanged()
{
    if (!swpPresenter)
        return;
    // Must come first: the panel size and both branches below use the scale, width and height it
    // sets.
    SetSwapChainSize();
    SwapChain->resize(static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height)));
    if (IsResultStage()) {
        // The result stays zoomed onto the painted box at any size.
        const double bw = zoomBrushWidth;
        // The box spans only the points of the strokes. A whole brush width is added to its size
        // because ZoomDhisSizeAndCord moves the corner out by half of one, which leaves half a
        // brush on each side.
        const ZoomOnto z = ZoomDhisSizeAndCord(minP, QSizeF(maxP.x() - minP.x() + bw, maxP.y() - minP.y() + bw),
                                               QSizeF(width, height), bw);
        swapChainTransform.ScaleX = swapChainTransform.ScaleY = z.zoom;
        swapChainTransform.TranslateX = z.translate.x();
        swapChainTransform.TranslateY = z.translate.y();
        swpParentGrid->setRect(QRectF(QPointF(), z.surface));
    } else {
        // Back to the plain fit, so a resize while painting drops the user's zoom and pan.
        swapChainTransform.ScaleX = swapChainTransform.ScaleY = scale;
        swapChainTransform.TranslateX = swapChainTransform.TranslateY = 0;
        swpParentGrid->setRect(0, 0, width, height);
    }
    if (brushInfo) {
        // One zoom: the brush keeps its size on screen whatever the view does.
        brushZoom = static_cast<float>(swapChainTransform.ScaleX);
        // BrushWidth is in layer pixels: a brushsize of 30 at zoom 0.2 becomes 150.
        brushInfo->BrushWidth = brushsize / brushZoom;
        UpdateBrushHardness();
    }
    ApplyView();
}

void CutOutPage::ApplyView()
{
    const QSizeF area = SwpAreaGrid->viewport()->size();
    const QRectF surface = swpParentGrid->rect();
    swpParentGrid->setPos((area.width() - surface.width()) / 2, (area.height() - surface.height()) / 2);
    // The panel shows the layer at the fitted size; the transform zooms and
    // pans it from there.
    const double k = scale > 0 ? swapChainTransform.ScaleX / scale : 1;
    // The panel already has the fitted size, so only the zoom beyond the fit is applied: ScaleX
    // 0.5 over scale 0.2 gives k = 2.5. The translation is in grid units and is not scaled.
    swapChainItem->setTransform(
        QTransform(k, 0, 0, k, swapChainTransform.TranslateX, swapChainTransform.TranslateY));
    letRender = true;
}

QPointF CutOutPage::LayerPoint(QPointF viewport) const
{
    // Undoes the grid's centring first, then the pan, then the zoom. With pan 100 and zoom 0.5,
    // grid x 300 is layer x 400. The result may lie outside the photo; painting clamps it.
    const QPointF grid = swpParentGrid->mapFromScene(viewport);
    const double s = swapChainTransform.ScaleX;
    if (!(s > 0))
        return {};
    return (grid - QPointF(swapChainTransform.TranslateX, swapChainTransform.TranslateY)) / s;
}

QPointF CutOutPage::ViewportPoint(QPointF layer) const
{
    return swpParentGrid->mapToScene(layer * swapChainTransform.ScaleX
                                     + QPointF(swapChainTransform.TranslateX, swapChainTransform.TranslateY));
}

CutOutPage::ZoomOnto CutOutPage::ZoomDhisSizeAndCord(QPointF corner, QSizeF size, QSizeF surfaceSize,
                                                      double brushWidth)
{
    ZoomOnto z;
    if (!(size.width() > 0) || !(size.height() > 0))
        return z;
    // Corner (100, 100), size 200 x 100, surface 800 x 600 and brush 20 give zoom min(4, 6) = 4,
    // translation -(100 - 10) * 4 = -360 on both axes and a surface of 800 x 400. An empty size
    // returns the defaults above: zoom 1 and an empty surface.
    z.zoom = std::min(surfaceSize.width() / size.width(), surfaceSize.height() / size.height());
    z.translate = -(corner - QPointF(brushWidth, brushWidth) * 0.5) * z.zoom;
    z.surface = size * z.zoom;
    return z;
}

double CutOutPage::WheelZoom(double zoom, int delta, double scale)
{
    // The first division is between integers and drops the remainder: delta 120 gives 2, hence a
    // factor of 1.04, and a delta smaller than 50 either way gives a factor of 1.
    const double factor = (delta / 50) / 50.0 + 1;
    return std::max(scale * 0.2, std::min(scale * 2.5, zoom * factor));
}

void CutOutPage::CutOutPage_PointerWheelChanged(Platform::PointerRoutedEventArgs& e)
{
    if (!engine || !editor_close->isEnabled() || e.KeyModifiers != Qt::ControlModifier)
        return;
    e.Handled = true;
    const double zoom = WheelZoom(swapChainTransform.ScaleX, e.Pointer.Properties.MouseWheelDelta, scale);
    // About the surface's centre, so that what is looked at stays in view.
    const QPointF c = swpParentGrid->rect().center();
    const QPointF t(swapChainTransform.TranslateX, swapChainTransform.TranslateY);
    // Needs the old ScaleX, so it runs before the new zoom is stored. With centre 400, no pan and
    // zoom going from 1 to 1.04, the pan becomes -16, and (400 + 16) / 1.04 is still layer point
    // 400.
    const QPointF moved = c - (c - t) * (zoom / swapChainTransform.ScaleX);
    swapChainTransform.ScaleX = swapChainTransform.ScaleY = zoom;
    swapChainTransform.TranslateX = moved.x();
    swapChainTransform.TranslateY = moved.y();
    // One zoom: the brush keeps its size on screen whatever the view does.
    brushZoom = static_cast<float>(zoom);
    brushInfo->BrushWidth = brushsize / brushZoom;
    UpdateBrushHardness();
    ApplyView();
}

void CutOutPage::SwapChain_PointerPressed(Platform::PointerRoutedEventArgs& e)
{
    if (!engine)
        return;
    pointerPressed = true;
    const QPointF at = e.Pointer.Position;
    if (e.KeyModifiers & Qt::ControlModifier) {
        // A press with Ctrl begins a pan: it stores the point the next move is measured from and
        // starts no stroke.
        TranslateOldPoint = at;
        return;
    }
    if (!IsPressing(e.Pointer))
        return;
    pointers.Press(e.Pointer);
    if (pointers.pointerList.size() != 1) {
        // A second finger pinches; the stroke so far stays as it is.
        if (simpleBrush)
            simpleBrush->End();
        simpleBrush.reset();
        // Without a press point, later moves of the remaining finger do not paint.
        pressPoint.reset();
        return;
    }
    pressPoint = oldpoint = LayerPoint(at);
    pressSize = brushsize;
    pointsMove.clear();
    // The brush is not made until the pointer moves, so a click in place adds none to the mask
    // layer.
    addBrush = true;
    isChange = true;
    EraseBtn->setEnabled(true);
    DeleteBtn->setEnabled(true);
    letRender = true;
}

void CutOutPage::SwapChain_PointerMoved(Platform::PointerRoutedEventArgs& e)
{
    if (!engine || !IsPressing(e.Pointer))
        return;
    const QPointF at = e.Pointer.Position;
    if (e.KeyModifiers & Qt::ControlModifier) {
        if (simpleBrush)
            simpleBrush->End();
        simpleBrush.reset();
        // The pointer's step is added undivided, because the translation is applied after the
        // zoom.
        swapChainTransform.TranslateX += at.x() - TranslateOldPoint.x();
        swapChainTransform.TranslateY += at.y() - TranslateOldPoint.y();
        TranslateOldPoint = at;
        pointers.Forget();
        // The stroke does not resume when Ctrl is let go during the drag; painting needs a new
        // press.
        pressPoint.reset();
        ApplyView();
        return;
    }
    if (pointerPressed && pointers.IsPinching()) {
        const ZoomBounds bounds{2.5 * scale, 0.5 * scale};
        if (pointers.PointerMoved(e, SwpAreaGrid->viewport(), swapChainTransform, {swpParentGrid->pos(), QPointF()},
                                  bounds)) {
            // The view code reads its zoom from ScaleX alone, so ScaleY is made to follow it.
            swapChainTransform.ScaleY = swapChainTransform.ScaleX;
            brushZoom = static_cast<float>(swapChainTransform.ScaleX);
            brushInfo->BrushWidth = brushsize / brushZoom;
            UpdateBrushHardness();
            ApplyView();
        }
        return;
    }
    if (pointers.pointerList.size() != 1 || !pressPoint)
        return;
    const QPointF point = LayerPoint(at);
    // A move counts when the pointer moved at all, along either axis.
    if (point == oldpoint)
        return;
    oldpoint = point;
    // Keeps touches and the painted box within the photo: on a 4000 x 3000 layer, (4100, -20)
    // becomes (4000, 0).
    const auto clamp = [this](QPointF p) {
        return QPointF(std::clamp(p.x(), 0.0, double(layerWidth)), std::clamp(p.y(), 0.0, double(layerHeight)));
    };
    if (addBrush) {
        simpleBrush = std::make_shared<LumetraC::MaskBrush>(brushInfo);
        layerBrush->AddBrush(simpleBrush);
        addBrush = false;
        // The stroke starts at the press point, not where the first move arrived.
        simpleBrush->Add(LumetraC::Touch{clamp(*pressPoint), -1.0F});
        pointsMove.push_back(clamp(*pressPoint));
    }
    isChangeDrawAfter = true;
    isChangeDraw = true;
    UpdateDone1();
    const QPointF clamped = clamp(point);
    simpleBrush->Add(LumetraC::Touch{clamped, -1.0F});
    pointsMove.push_back(clamped);
    letRender = true;
}

void CutOutPage::SwapChain_PointerReleased(Platform::PointerRoutedEventArgs& e)
{
    if (!pointerPressed)
        return;
    if (e.KeyModifiers & Qt::ControlModifier)
        return;
    pointerPressed = false;
    if (simpleBrush) {
        simpleBrush->End();
        simpleBrush.reset();
        // Draws the ended stroke before RefineAhead is called below.
        engine->Draw();
    }
    if (pressPoint) {
        double length = 0;
        // Widens the box by each point and sums the segments: (0, 0), (3, 4), (3, 10) give a
        // length of 5 + 6 = 11. A click without a move has no points, so the box stays and the
        // length is 0.
        for (std::size_t i = 0; i < pointsMove.size(); ++i) {
            minP = QPointF(std::min(minP.x(), pointsMove[i].x()), std::min(minP.y(), pointsMove[i].y()));
            maxP = QPointF(std::max(maxP.x(), pointsMove[i].x()), std::max(maxP.y(), pointsMove[i].y()));
            if (i + 1 < pointsMove.size())
                length += QLineF(pointsMove[i], pointsMove[i + 1]).length();
        }
        // Takes the brush size as it was at the press, and both end points unclamped.
        strokes.Add(*pressPoint, LayerPoint(e.Pointer.Position), length, pressSize);
    }
    pressPoint.reset();
    pointsMove.clear();
    pointers.Forget();
    RefineAhead();
}

void CutOutPage::DrawBtn_OnClick()
{
    // Only a click on the tool already chosen toggles the settings panel; drawing is chosen from
    // the start, so its first click does so too.
    if (drawClicked)
        BrushControl->isSettingsPanelVisible() ? BrushControl->Hide() : BrushControl->Show();
    drawClicked = true;
    eraseClicked = false;
}

void CutOutPage::EraseBtn_Click()
{
    if (eraseClicked)
        BrushControl->isSettingsPanelVisible() ? BrushControl->Hide() : BrushControl->Show();
    eraseClicked = true;
    drawClicked = false;
}

} // namespace Quorbel::Editor
