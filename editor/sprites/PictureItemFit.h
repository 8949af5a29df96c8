#pragma once

#include <QPointF>
#include <QSizeF>
#include <QTransform>

#include <optional>

class QGraphicsItem;
class QGraphicsRectItem;
class QWidget;

namespace Quorbel::Editor {

class Sprite;
class SpriteBase;

// The pages that lay items over a picture keep the picture's own item at the
// size the picture is shown at, and the other items where they were on it.
struct PictureItemFit {
    PictureItemFit() = delete;

    // Sizes picture to width × height display units and draws it; gives the
    // factors by which the items over it follow, or none when picture had no
    // size yet.
    static std::optional<QPointF> Resize(Sprite& picture, double width, double height);

    // The picture's display size and scale in an area, and the factors of
    // Resize.
    struct Layout {
        double scale = 1;
        double width = 0;
        double height = 0;
        std::optional<QPointF> follow;
    };
    // Fits the picture of pixels into area, as large as it goes: its holder
    // and the surface it is drawn on take the display size, the picture is
    // resized to it and SpriteBase::ScaleK set to the scale. Nothing while
    // there is no picture or it has no pixels yet.
    static std::optional<Layout> Fit(Sprite* picture, QGraphicsRectItem& holder, QWidget& surface, QSizeF area,
                                     QSizeF pixels);
    // Keeps an item over the picture where it lay on it, and as large, once
    // the picture's display was scaled by factor (Resize's follow factor);
    // a still item is drawn anew.
    static void Follow(SpriteBase& item, double factor);
    template<typename Items>
    static void FollowAll(const Items& items, double factor)
    {
        for (SpriteBase* item : items)
            Follow(*item, factor);
    }
    // Centres the picture's holder, of width × height, in area, under the
    // page's zoom and pan.
    static void Centre(QGraphicsItem& holder, QSizeF area, double width, double height, const QTransform& view);
};

} // namespace Quorbel::Editor
