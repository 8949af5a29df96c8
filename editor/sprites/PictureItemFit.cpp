#include "editor/sprites/PictureItemFit.h"

#include "editor/sprites/Sprite.h"

#include <QGraphicsItem>

namespace Quorbel::Editor {

std::optional<QPointF> PictureItemFit::Resize(Sprite& picture, double width, double height)
{
    std::optional<QPointF> follow;
    if (picture.Width() > 0 && picture.Height() > 0)
        follow = QPointF(width / picture.Width(), height / picture.Height());
    picture.SetWidth(width);
    picture.SetHeight(height);
    picture.SpriteRender();
    return follow;
}

void PictureItemFit::Centre(QGraphicsItem& holder, QSizeF area, double width, double height, const QTransform& view)
{
    holder.setPos((area.width() - width) / 2, (area.height() - height) / 2);
    holder.setTransform(view);
}

} // namespace Quorbel::Editor
