/*
 * Paints collage templates and graphics items into images. The preview and the icon share one
 * path: PreviewExtent turns the template's ratio into a size, and PlacedCell maps each cell's
 * relative vertices into it, inset by half the border so that outlines stay within the image. The
 * preview fills cells with pictures and can reuse the caller's image; the icon fills them with
 * brushes in a new one. TryRender is separate and walks an item tree with its own painter, without
 * going through a scene.
 */
#include "import/chooser/CollageFunctions.h"

#include "resources/Detail.h"
#include "core/imaging/BitmapBin.h"
#include "core/imaging/BitmapImage.h"

#include <QGraphicsItem>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace Quorbel::Controls {

namespace {

const QColor LightGrey(0xF0, 0xF0, 0xF0);
const QColor DarkGrey(0x4D, 0x4D, 0x4F);

// The image a preview of size units is drawn into: the target when its
// pixels fit, else a new one.
QImage& Surface(QImage* target, QImage& fresh, QSizeF size)
{
    // The extent is cut to whole units before scaling: 133.3 x 100 units become 133 x 100, then
    // 200 x 150 pixels at 1.5 pixels per unit.
    const QSize pixels(qRound(std::trunc(size.width()) * CollageFunctions::PreviewScale),
                       qRound(std::trunc(size.height()) * CollageFunctions::PreviewScale));
    QImage& surface = target && target->size() == pixels && target->format() == QImage::Format_ARGB32_Premultiplied
                          ? *target
                          : fresh;
    if (surface.isNull())
        surface = QImage(pixels.expandedTo({1, 1}), QImage::Format_ARGB32_Premultiplied);
    // With the ratio set on the image, the painter works in units, so the drawing code can use the
    // extent without multiplying by the scale.
    if (surface.devicePixelRatio() != CollageFunctions::PreviewScale)
        surface.setDevicePixelRatio(CollageFunctions::PreviewScale);
    return surface;
}

// The preview's extent: Size units on the template's longer side.
QSizeF PreviewExtent(const Resources::Detail& detail, double Size)
{
    if (!(detail.width > 0 && detail.height > 0))
        throw std::invalid_argument("a collage template needs a positive width and height");
    // A template of 4 by 3 with Size 120 gives k = 30 and an extent of 120 x 90.
    const double k = Size / std::max(detail.width, detail.height);
    return {detail.width * k, detail.height * k};
}

// A cell's vertices in a preview of extent, inside a margin of half the border.
QPolygonF PlacedCell(const std::vector<Resources::CollagePoint>& polygon, QSizeF extent, double border)
{
    // For an extent of 100 and a border of 4, X = 0 lands on 2 and X = 1 on 98. An outline 4 wide,
    // centred there, reaches exactly to 0 and 100.
    QPolygonF placed;
    for (const Resources::CollagePoint& point : polygon)
        placed << CollageFunctions::GetPoint(point, extent.width() - border, extent.height() - border, border / 2);
    return placed;
}

void FillWithPicture(QPainter& painter, const QPainterPath& cell, const QImage& picture)
{
    const QRectF box = cell.boundingRect();
    const QSizeF bounds = picture.deviceIndependentSize();
    // The larger ratio makes the picture cover the box: for a box of 60 x 40 and a picture of 300
    // x 100 it is 0.4, giving 120 x 40, of which the right half falls outside the cell. The
    // smaller ratio would leave room for the brush to repeat. The caller passes no null picture,
    // whose size would be zero.
    const double s = std::max(box.width() / bounds.width(), box.height() / bounds.height());
    QBrush brush(picture);
    // The scale applies first and the move second; the other way round, the box's offset would be
    // scaled too.
    brush.setTransform(QTransform::fromScale(s, s) * QTransform::fromTranslate(box.left(), box.top()));
    painter.fillPath(cell, brush);
}

// Paints item and then its children, each in its own frame; children marked
// to stack behind their parent go first, as in the scene.
void PaintTree(QPainter& painter, const QGraphicsItem& item)
{
    if (!item.isVisible())
        return;
    std::vector<const QGraphicsItem*> behind;
    std::vector<const QGraphicsItem*> above;
    for (const QGraphicsItem* child : item.childItems())
        (child->flags() & QGraphicsItem::ItemStacksBehindParent ? behind : above).push_back(child);
    const auto byZ = [](const QGraphicsItem* a, const QGraphicsItem* b) { return a->zValue() < b->zValue(); };
    // The sort is stable so that children of equal z keep the order in which childItems gave them.
    std::stable_sort(behind.begin(), behind.end(), byZ);
    std::stable_sort(above.begin(), above.end(), byZ);
    painter.save();
    // Opacity multiplies down the tree: a child at 0.5 inside a parent at 0.5 is painted at 0.25.
    painter.setOpacity(painter.opacity() * item.opacity());
    // The clip is set before anything is painted, so it holds for children behind and above, and
    // intersects with any clip from further up.
    if (item.flags() & QGraphicsItem::ItemClipsChildrenToShape)
        painter.setClipPath(item.shape(), Qt::IntersectClip);
    const auto paintChild = [&painter, &item](const QGraphicsItem* child) {
        painter.save();
        // The child's transform into this item's frame is combined with the current one, so nested
        // frames add up; the save and restore around it undo it for the next sibling.
        painter.setTransform(child->itemTransform(&item), true);
        PaintTree(painter, *child);
        painter.restore();
    };
    std::for_each(behind.begin(), behind.end(), paintChild);
    QStyleOptionGraphicsItem option;
    option.rect = item.boundingRect().toAlignedRect();
    option.exposedRect = item.boundingRect();
    // QGraphicsItem::paint is not const, hence the cast. No widget is passed, since the target is
    // an image.
    const_cast<QGraphicsItem&>(item).paint(&painter, &option, nullptr);
    std::for_each(above.begin(), above.end(), paintChild);
    painter.restore();
}

} // namespace

QCoro::Task<QImage> CollageFunctions::CanvasBitmapFrom(IO::WFile file)
{
    const std::shared_ptr<Imaging::BitmapImage> bitmap = co_await Imaging::BitmapBin::OpenAsImageAndDecodeAsync(file);
    co_return bitmap->Picture();
}

QPointF CollageFunctions::GetPoint(Resources::CollagePoint p, double w, double h, double border)
{
    return {p.X * w + border, p.Y * h + border};
}

QImage CollageFunctions::CrateIconSourceAsync(QImage* renderTarget, const Resources::Detail& detail, double Size,
                                              double border, const QList<QImage>& brushes, bool isRepeat)
{
    const QSizeF extent = PreviewExtent(detail, Size);
    // The shared pointer keeps the cells alive through the loop. A null one counts as no cells,
    // which leaves just the background and the frame.
    const std::shared_ptr<const Resources::CollagePaths> cells = detail.PathsPoints();
    const double W = extent.width();
    const double H = extent.height();

    // Declared out here because surface may refer to it until the function returns.
    QImage fresh;
    QImage& surface = Surface(renderTarget, fresh, extent);
    surface.fill(LightGrey);
    QPainter painter(&surface);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPen outline(LightGrey, border);
    outline.setJoinStyle(Qt::MiterJoin);

    qsizetype used = 0;
    for (const std::vector<Resources::CollagePoint>& polygon : cells ? *cells : Resources::CollagePaths()) {
        const QPolygonF placed = PlacedCell(polygon, extent, border);
        QPainterPath cell;
        cell.addPolygon(placed);
        cell.closeSubpath();
        const bool withPicture = !brushes.isEmpty() && (isRepeat || used < brushes.size());
        // With two pictures and five cells, repeating uses 0, 1, 0, 1, 0; without repeating, the
        // last three cells get none. A null picture still uses up its turn, and its cell is filled
        // grey.
        const QImage* picture = withPicture ? &brushes[used++ % brushes.size()] : nullptr;
        // The outline covers the fill's edge: only the outline needs
        // smoothing.
        painter.setRenderHint(QPainter::Antialiasing, false);
        if (picture && !picture->isNull() && !placed.isEmpty())
            FillWithPicture(painter, cell, *picture);
        else
            painter.fillPath(cell, DarkGrey);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.strokePath(cell, outline);
    }
    // The frame comes last so that it lies over the cells' light outlines.
    painter.setPen(QPen(Qt::black, 0.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(0, 0, W, H));
    // The painter must let go first: copying a QImage that is still being painted on makes a deep
    // copy instead of sharing its pixels.
    painter.end();
    if (&surface == renderTarget)
        return *renderTarget;
    return fresh;
}

QImage CollageFunctions::CrateIconAsync(const Resources::Detail& detail, double Size, double border,
                                       const QList<QBrush>& brushes, std::optional<QBrush> stroke)
{
    const QSizeF extent = PreviewExtent(detail, Size);
    const std::shared_ptr<const Resources::CollagePaths> cells = detail.PathsPoints();
    const double W = extent.width();
    const double H = extent.height();
    const QBrush outline = stroke.value_or(QBrush(DarkGrey));
    // The list is given one brush when empty, so the modulo below never divides by zero.
    const QList<QBrush> fills = brushes.isEmpty() ? QList<QBrush>{QBrush(LightGrey)} : brushes;

    QImage icon(QSize(int(std::trunc(W)), int(std::trunc(H))).expandedTo({1, 1}), QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(outline, border);
    pen.setJoinStyle(Qt::MiterJoin);
    // The background rectangle keeps its outline inside its bounds.
    painter.setPen(pen);
    // The rectangle is filled with the outline's own brush, so gaps between cells show the stroke
    // colour.
    painter.setBrush(outline);
    // A pen is centred on its path: with a border of 4 and W = 100, the sides run at 2 and 98 and
    // the stroke covers 0 to 100.
    painter.drawRect(QRectF(border / 2, border / 2, W - border, H - border));
    qsizetype i = 0;
    for (const std::vector<Resources::CollagePoint>& polygon : cells ? *cells : Resources::CollagePaths()) {
        if (polygon.empty())
            throw std::invalid_argument("a collage cell needs vertices");
        painter.setBrush(fills[i++ % fills.size()]);
        painter.drawPolygon(PlacedCell(polygon, extent, border));
    }
    return icon;
}

QImage CollageFunctions::TryRender(const QGraphicsItem* targetElement, int width, int height)
{
    if (!targetElement)
        throw std::invalid_argument("nothing to render");
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("a render needs a positive size");
    // The item's own bounds set the scale. Children are not counted, so one that reaches beyond
    // them may be cut off at the image's edge.
    const QRectF bounds = targetElement->boundingRect();
    if (bounds.isEmpty())
        throw std::invalid_argument("an item of no area cannot be rendered");
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // An item of 200 x 100 in an image of 300 x 300 gets scale 1.5, the smaller ratio, and becomes
    // 300 x 150. The first translate then moves it down by 75.
    const double scale = std::min(width / bounds.width(), height / bounds.height());
    painter.translate((width - bounds.width() * scale) / 2, (height - bounds.height() * scale) / 2);
    painter.scale(scale, scale);
    // Painter transforms act on coordinates in reverse order of the calls: the item's top-left
    // corner goes to the origin, then comes the scaling, then the centring. The item's own
    // position is not applied.
    painter.translate(-bounds.topLeft());
    PaintTree(painter, *targetElement);
    return image;
}

} // namespace Quorbel::Controls
