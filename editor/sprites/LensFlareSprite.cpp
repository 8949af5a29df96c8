/*
 * Lets the user move, turn and scale one lens flare by dragging handles, while the flare object
 * itself holds the points, rotation, scale and look. A handle's signals arrive in scene
 * coordinates; the handlers map them into the parent's display units, write the result to the
 * flare and, for the two point handles, move the handle along. Flare points are in picture pixels,
 * so scale is multiplied in on the way to the flare and divided out on the way back. With no flare
 * attached, drags and setters do nothing and getters give neutral values.
 */
#include "editor/sprites/LensFlareSprite.h"

#include "editor/sprites/ILensFlare.h"
#include "editor/sprites/SpriteElement.h"
#include "platform/drawing/DrawEngine.h"
#include "platform/drawing/Layer.h"

#include <QGraphicsRectItem>
#include <QPainterPath>
#include <QPen>

#include <cmath>
#include <numbers>

namespace Quorbel::Editor {

namespace {

// The scale cursor's drag: 50 display units per unit of scale, kept
// between 0.5 and 50.
float CursorScale(float current, double dragX)
{
    // A scale of 1 dragged 25 units to the right becomes 1.5; dragged 100 to the left it would be
    // -1 and stops at 0.5.
    const float next = current + static_cast<float>(dragX) / 50.0f;
    if (next <= 0.5f)
        return 0.5f;
    return next > 50.0f ? 50.0f : next;
}

} // namespace

LensFlareSprite::LensFlareSprite() : handles(this)
{
    layer = std::make_shared<LumetraC::Layer>();
    SpriteBrushType = BrushType::LenseFlare;
    ContentRect()->setVisible(false);

    // Start and end of a drag are handled alike for all handles; what a drag changes depends on
    // the handle, so each delta gets its own handler below.
    for (SpriteHandle* handle : handles.All()) {
        connect(handle, &SpriteElement::ManipulationStarted, this,
                [this](Platform::ManipulationStartedRoutedEventArgs& e) { HandleStarted(e); });
        connect(handle, &SpriteElement::ManipulationCompleted, this,
                [this](Platform::ManipulationCompletedRoutedEventArgs&) { HandleCompleted(); });
    }
    connect(handles.source, &SpriteElement::ManipulationDelta, this,
            [this](Platform::ManipulationDeltaRoutedEventArgs& e) { SourceDelta(e); });
    connect(handles.destination, &SpriteElement::ManipulationDelta, this,
            [this](Platform::ManipulationDeltaRoutedEventArgs& e) { DestinationDelta(e); });
    connect(handles.rotate, &SpriteElement::ManipulationDelta, this,
            [this](Platform::ManipulationDeltaRoutedEventArgs& e) { RotateDelta(e); });
    connect(handles.cursor, &SpriteElement::ManipulationDelta, this,
            [this](Platform::ManipulationDeltaRoutedEventArgs& e) { CursorDelta(e); });
}

LensFlareSprite::~LensFlareSprite() = default;

void LensFlareSprite::SetActiveLensFlare(std::shared_ptr<ILensFlare> flare)
{
    activeLensFlare = std::move(flare);
    handles.ShowFor(activeLensFlare.get());
    // Placed where the points are, not moved by them: an item whose handles
    // were placed before would otherwise end up off the flare.
    PlaceHandles();
}

void LensFlareSprite::PlaceHandles()
{
    if (!activeLensFlare)
        return;
    // With scale 2, a source point at pixel 400 puts its handle at display unit 200.
    handles.Place(activeLensFlare->SourcePoint() / scale, activeLensFlare->DestiantionPoint() / scale);
}

void LensFlareSprite::SourcePointElementsTransform(double translationX, double translationY)
{
    handles.sourceGroup->moveBy(translationX, translationY);
}

void LensFlareSprite::LensFlareDestEllipsetransform(double translationX, double translationY)
{
    handles.destination->moveBy(translationX, translationY);
}

void LensFlareSprite::SetTranslationX(double)
{
    if (!activeLensFlare)
        return;
    // Set from the flare's point, not added to the old position, so repeated calls don't build up
    // an offset.
    handles.sourceGroup->setX(activeLensFlare->SourcePoint().x() / scale);
    handles.destination->setX(activeLensFlare->DestiantionPoint().x() / scale);
}

void LensFlareSprite::SetTranslationY(double)
{
    if (!activeLensFlare)
        return;
    handles.sourceGroup->setY(activeLensFlare->SourcePoint().y() / scale);
    handles.destination->setY(activeLensFlare->DestiantionPoint().y() / scale);
}

void LensFlareSprite::SetActivateAndEnableManipulation(bool value)
{
    handles.sourceGroup->setOpacity(value ? 1 : 0);
    handles.destination->setOpacity(value ? 1 : 0);
    // Faded handles would still catch the press over the light source and
    // swallow the tap that should select the flare.
    for (SpriteHandle* handle : handles.All())
        handle->setAcceptedMouseButtons(value ? Qt::LeftButton : Qt::NoButton);
    // The drag handlers test this flag too, so a drag already under way stops changing the flare
    // once it is cleared.
    canManipulate = value;
}

bool LensFlareSprite::contains(const QPointF& point) const
{
    // At scale 4 the point (10, 20) asks the flare about pixel (40, 80). Without a flare the item
    // is never hit.
    return activeLensFlare && activeLensFlare->ContainsTouch(point.x() * scale, point.y() * scale);
}

bool LensFlareSprite::collidesWithPath(const QPainterPath& path, Qt::ItemSelectionMode) const
{
    return contains(path.boundingRect().center());
}

void LensFlareSprite::SetEllipseSize(double zoom)
{
    // The handles keep their size on screen under the page's zoom.
    if (zoom <= 0)
        return;
    // At zoom 4 the handles are drawn at a quarter of their size, which the page then enlarges
    // back to normal. The check above also keeps the division from meeting a zero.
    handles.sourceGroup->setScale(1 / zoom);
    handles.destination->setScale(1 / zoom);
}

void LensFlareSprite::AddLayerToDrawEngine(std::shared_ptr<LumetraC::DrawEngine> engine,
                                           std::shared_ptr<LumetraC::DrawingContext>)
{
    // The engine is remembered even when there is no flare yet. Attaching a flare later does not
    // add its layers, so SetActiveLensFlare has to come before this call.
    engin = engine;
    if (!activeLensFlare || !engine)
        return;
    for (const std::shared_ptr<LumetraC::Layer>& lens : activeLensFlare->Lenses())
        engine->AddLayer(lens);
}

void LensFlareSprite::BringToFront(const std::shared_ptr<LumetraC::DrawEngine>& engine)
{
    if (activeLensFlare && engine)
        activeLensFlare->BringToFront(*engine);
}

void LensFlareSprite::DeleteSprite(const std::shared_ptr<LumetraC::DrawEngine>& engine)
{
    // Cleared ahead of the checks, so rendering is off even when there is no flare or engine to
    // remove layers from.
    letRender = false;
    if (!activeLensFlare || !engine)
        return;
    for (const std::shared_ptr<LumetraC::Layer>& lens : activeLensFlare->Lenses())
        engine->RemoveLayer(lens);
}

double LensFlareSprite::Alpha() const
{
    return activeLensFlare ? activeLensFlare->Opacity() : 1.0;
}

void LensFlareSprite::SetAlpha(double alpha)
{
    // A value set while no flare is attached is dropped, not kept for the next flare. Hue and
    // blend mode behave the same way.
    if (activeLensFlare)
        activeLensFlare->set_Opacity(alpha);
}

double LensFlareSprite::Hue() const
{
    return activeLensFlare ? activeLensFlare->Hue() : 0.0;
}

void LensFlareSprite::SetHue(double hue)
{
    if (activeLensFlare)
        activeLensFlare->set_Hue(hue);
}

LumetraC::BlendModes LensFlareSprite::Blendmode() const
{
    return activeLensFlare ? activeLensFlare->BlendMode() : LumetraC::BlendModes::Normal;
}

void LensFlareSprite::SetBlendmode(LumetraC::BlendModes mode)
{
    if (activeLensFlare)
        activeLensFlare->set_BlendMode(mode);
}

double LensFlareSprite::CalculateRotationAngle(QPointF center, QPointF start, QPointF end)
{
    // About (0, 0), going from (1, 0) to (0, 1) gives 90, which is clockwise on screen as y points
    // down. Crossing the left side makes the value jump: from 170 to -170 degrees gives -340
    // instead of 20, which is the same turn for a rotation.
    return (std::atan2(end.y() - center.y(), end.x() - center.x())
            - std::atan2(start.y() - center.y(), start.x() - center.x()))
           * 180 / std::numbers::pi;
}

QPointF LensFlareSprite::InParent(QPointF scenePoint) const
{
    return parentItem() ? parentItem()->mapFromScene(scenePoint) : scenePoint;
}

QPointF LensFlareSprite::DragInParent(QPointF sceneDrag) const
{
    // A drag is a difference, so the parent's own offset has to drop out. With a parent at (100,
    // 50) scaled by 2, the drag (10, 0) maps to (-45, -25) and the origin to (-50, -25), leaving
    // (5, 0).
    return InParent(sceneDrag) - InParent(QPointF());
}

void LensFlareSprite::HandleStarted(const Platform::ManipulationStartedRoutedEventArgs& e)
{
    if (!canManipulate || !activeLensFlare)
        return;
    handles.SetOpacity(0);
    // RotateDelta measures from this point and this rotation for the whole gesture, so both are
    // taken once here.
    startPoint = InParent(e.Position);
    rotation = activeLensFlare->Rotation();
}

void LensFlareSprite::HandleCompleted()
{
    // Also for an item that stopped being active during the drag.
    handles.SetOpacity(1);
}

void LensFlareSprite::SourceDelta(const Platform::ManipulationDeltaRoutedEventArgs& e)
{
    if (!canManipulate || !activeLensFlare)
        return;
    const QPointF t = DragInParent(e.Delta.Translation);
    // The flare moves in picture pixels and its handle in display units: with scale 3, a drag of 4
    // units moves the point by 12 pixels and the handles by 4. Leaving out either step would pull
    // them apart.
    activeLensFlare->set_SourcePoint(activeLensFlare->SourcePoint() + t * scale);
    SourcePointElementsTransform(t.x(), t.y());
}

void LensFlareSprite::DestinationDelta(const Platform::ManipulationDeltaRoutedEventArgs& e)
{
    if (!canManipulate || !activeLensFlare)
        return;
    const QPointF t = DragInParent(e.Delta.Translation);
    activeLensFlare->set_DestiantionPoint(activeLensFlare->DestiantionPoint() + t * scale);
    LensFlareDestEllipsetransform(t.x(), t.y());
}

void LensFlareSprite::RotateDelta(const Platform::ManipulationDeltaRoutedEventArgs& e)
{
    if (!canManipulate || !activeLensFlare)
        return;
    // Brought into display units to match startPoint and the pointer, since the angle is wrong if
    // the three points are in different units.
    const QPointF centre = activeLensFlare->SingleLensFlareCenter() / scale;
    const auto angle = static_cast<float>(CalculateRotationAngle(centre, startPoint, InParent(e.Position)));
    // Absolute from the gesture's start, so coming back gives the start angle.
    activeLensFlare->set_Rotation(rotation + angle);
}

void LensFlareSprite::CursorDelta(const Platform::ManipulationDeltaRoutedEventArgs& e)
{
    if (!canManipulate || !activeLensFlare)
        return;
    // Adds each step to the flare's present scale, counting just the horizontal part. Movement
    // past a limit is not remembered, so dragging back takes effect at once.
    activeLensFlare->set_Scale(CursorScale(activeLensFlare->Scale(), DragInParent(e.Delta.Translation).x()));
}

} // namespace Quorbel::Editor
