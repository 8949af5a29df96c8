#pragma once

#include <QPointF>
#include <QSizeF>
#include <QTransform>

#include <optional>

class QGraphicsItem;

namespace Quorbel::Editor {

class Sprite;

// The pages that lay items over a picture keep the picture's own item at the
// size the picture is shown at, and the other items where they were on it.
struct PictureItemFit {
    PictureItemFit() = delete;

    // Sizes picture to width × height display units and draws it; gives the
    // factors by which the items over it follow, or none when picture had no
    // size yet.
    static std::optional<QPointF> Resize(Sprite& picture, double width, double height);
    // Centres the picture's holder, of width × height, in area, under the
    // page's zoom and pan.
    static void Centre(QGraphicsItem& holder, QSizeF area, double width, double height, const QTransform& view);
};

} // namespace Quorbel::Editor
