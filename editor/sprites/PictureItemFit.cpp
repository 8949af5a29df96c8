/*
 * Fits a picture into an area of the page, and moves and resizes the items lying over it by the
 * same factor. Fit sets the shared SpriteBase::ScaleK, resizes the picture and returns the follow
 * factors, which the page then passes to Follow.
 */
#include "editor/sprites/PictureItemFit.h"

#include "editor/sprites/Sprite.h"

#include <QGraphicsRectItem>
#include <QWidget>

#include <algorithm>

namespace Quorbel::Editor {

std::optional<QPointF> PictureItemFit::Resize(Sprite& picture, double width, double height)
{
    std::optional<QPointF> follow;
    // Has to be read before the new size is set, or the factors would come out as 1. From 200 to
    // 300 units wide gives 1.5.
    if (picture.Width() > 0 && picture.Height() > 0)
        follow = QPointF(width / picture.Width(), height / picture.Height());
    picture.SetWidth(width);
    picture.SetHeight(height);
    picture.SpriteRender();
    return follow;
}

std::optional<PictureItemFit::Layout> PictureItemFit::Fit(Sprite* picture, QGraphicsRectItem& holder, QWidget& surface,
                                                          QSizeF area, QSizeF pixels)
{
    if (!picture || !(pixels.width() > 0) || !(pixels.height() > 0))
        return std::nullopt;
    Layout fitted;
    // A 4000 × 2000 picture in an 800 × 600 area gives min(0.2, 0.3) = 0.2, so it shows at 800 ×
    // 400.
    fitted.scale = std::min(area.width() / pixels.width(), area.height() / pixels.height());
    // Set before Resize, because drawing the picture divides by it.
    SpriteBase::ScaleK = fitted.scale;
    fitted.width = pixels.width() * fitted.scale;
    fitted.height = pixels.height() * fitted.scale;
    holder.setRect(0, 0, fitted.width, fitted.height);
    surface.resize(qRound(fitted.width), qRound(fitted.height));
    fitted.follow = Resize(*picture, fitted.width, fitted.height);
    return fitted;
}

void PictureItemFit::Follow(SpriteBase& item, double factor)
{
    item.setPos(item.pos() * factor);
    item.UpdateLayoutViaWidthKoeficient(factor);
    if (auto* still = dynamic_cast<Sprite*>(&item))
        still->SpriteRender();
}

void PictureItemFit::Centre(QGraphicsItem& holder, QSizeF area, double width, double height, const QTransform& view)
{
    holder.setPos((area.width() - width) / 2, (area.height() - height) / 2);
    holder.setTransform(view);
}

} // namespace Quorbel::Editor
