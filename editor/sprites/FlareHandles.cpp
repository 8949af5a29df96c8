#include "editor/sprites/FlareHandles.h"

#include "editor/sprites/ILensFlare.h"
#include "editor/sprites/SpriteElement.h"

#include <QGraphicsRectItem>
#include <QPen>

namespace Quorbel::Editor {

FlareHandles::FlareHandles(QGraphicsItem* parent)
    : sourceGroup(new QGraphicsRectItem(parent)),
      source(new SpriteHandle(sourceGroup)),
      cursor(new SpriteHandle(sourceGroup)),
      rotate(new SpriteHandle(sourceGroup)),
      destination(new SpriteHandle(parent))
{
    sourceGroup->setPen(Qt::NoPen);
    sourceGroup->setAcceptedMouseButtons(Qt::NoButton);
    cursor->setPos(CursorOffset);
    rotate->setPos(RotateOffset);
    sourceGroup->setVisible(false);
    destination->setVisible(false);
    rotate->setVisible(false);
}

void FlareHandles::ShowFor(const ILensFlare* flare)
{
    if (!flare) {
        sourceGroup->setVisible(false);
        destination->setVisible(false);
        return;
    }
    sourceGroup->setVisible(true);
    const bool single = flare->FlaresCount() == 1;
    destination->setVisible(!single);
    rotate->setVisible(single);
}

void FlareHandles::Place(QPointF sourcePoint, QPointF destinationPoint)
{
    sourceGroup->setPos(sourcePoint);
    destination->setPos(destinationPoint);
}

void FlareHandles::SetOpacity(double opacity)
{
    for (SpriteHandle* handle : All())
        handle->setOpacity(opacity);
}

} // namespace Quorbel::Editor
