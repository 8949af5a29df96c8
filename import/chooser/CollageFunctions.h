#pragma once

#include "resources/CollageLayout.h"
#include "core/files/WFile.h"

#include <QBrush>
#include <QImage>
#include <QList>
#include <QPointF>

#include <QCoro/QCoroTask>

#include <optional>

class QGraphicsItem;

namespace Quorbel::Resources {
class Detail;
}

namespace Quorbel::Controls {

class CollageFunctions {
public:
    CollageFunctions() = delete;

    // The file's picture as the collage previews draw it. Fails with the
    // error of a file that cannot be opened or decoded.
    static QCoro::Task<QImage> CanvasBitmapFrom(IO::WFile file);

    // A template vertex placed in a w by h area moved by border on both axes.
    static QPointF GetPoint(Resources::CollagePoint p, double w, double h, double border);

    // The pixels per unit of a preview (144 dots per inch).
    static constexpr double PreviewScale = 1.5;

    // Draws the preview of the collage template detail: Size units on its
    // longer side (the shorter one following the template's ratio), at
    // PreviewScale pixels per unit. Each cell is filled with the next
    // picture of brushes, which covers the cell's bounding box from its
    // top-left corner at one scale; with isRepeat the pictures start again
    // from the first when they run out, without it the cells left over are
    // dark grey, as is the cell of a picture that is null. Cells are
    // outlined border units wide in the light grey of the background and
    // the whole is framed in black.
    //
    // Draws into *renderTarget when it is given and has the preview's pixel
    // size (its pixel buffer is kept when nothing else shares it), otherwise
    // into a new image; returns the image drawn. Synchronous whatever its
    // name says. Throws std::invalid_argument for a template without a
    // positive width and height and CollageLayoutError for cells that do
    // not read.
    static QImage CrateIconSourceAsync(QImage* renderTarget, const Resources::Detail& detail, double Size,
                                       double border, const QList<QImage>& brushes, bool isRepeat);

    // The icon of the collage template detail, painted straight into an
    // image of Size pixels on its longer side (the other side following the
    // template's ratio, both truncated): a background of stroke, then each
    // cell filled with brushes[i mod count] and outlined in stroke border
    // pixels wide. No brushes fill every cell light grey; no stroke outlines
    // in dark grey. Synchronous whatever its name says. Throws
    // std::invalid_argument for a template without a positive width and
    // height or with a cell of no vertices, CollageLayoutError for cells
    // that do not read.
    static QImage CrateIconAsync(const Resources::Detail& detail, double Size, double border,
                                 const QList<QBrush>& brushes = {}, std::optional<QBrush> stroke = std::nullopt);

    // The item and its visible children alone, as the scene would paint
    // them, scaled uniformly to fit width × height pixels and centred on
    // transparency. The item stays where it is. Throws std::invalid_argument
    // for a null item, a size that is not positive or an item of no area.
    static QImage TryRender(const QGraphicsItem* targetElement, int width, int height);
};

} // namespace Quorbel::Controls
