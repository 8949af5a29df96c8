/*
 * Draws a collage template as a preview image: each cell is a polygon filled with a picture or
 * with dark grey, then outlined in light grey. CrateIconSourceAsync scales the template to the
 * wanted size, gets an image from Surface, places the corners with GetPoint and fills cells
 * through FillWithPicture. CanvasBitmapFrom decodes a file into a QImage, the type the brushes
 * list takes.
 */
#include "import-export/chooser/CollageFunctions.h"

#include "composition/resources/Detail.h"
#include "core/imaging/BitmapBin.h"
#include "core/imaging/BitmapImage.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Quorbel::Controls {

namespace {

const QColor LightGrey(0xF0, 0xF0, 0xF0);
const QColor DarkGrey(0x4D, 0x4D, 0x4F);

// The image a preview of size units is drawn into: the target when its
// pixels fit, else a new one.
QImage& Surface(QImage* target, QImage& fresh, QSizeF size)
{
    // The fraction is cut off before scaling: a width of 120.7 counts as 120 units.
    const QSize pixels(qRound(std::trunc(size.width()) * CollageFunctions::PreviewScale),
                       qRound(std::trunc(size.height()) * CollageFunctions::PreviewScale));
    // The result refers to one of the caller's two images, so fresh must live as long as the
    // surface is used.
    QImage& surface = target && target->size() == pixels && target->format() == QImage::Format_ARGB32_Premultiplied
                          ? *target
                          : fresh;
    // A QImage with a zero side is null and cannot be painted on, hence at least one pixel each
    // way.
    if (surface.isNull())
        surface = QImage(pixels.expandedTo({1, 1}), QImage::Format_ARGB32_Premultiplied);
    // With this ratio set, the painter works in preview units instead of pixels.
    if (surface.devicePixelRatio() != CollageFunctions::PreviewScale)
        surface.setDevicePixelRatio(CollageFunctions::PreviewScale);
    return surface;
}

void FillWithPicture(QPainter& painter, const QPainterPath& cell, const QImage& picture)
{
    const QRectF box = cell.boundingRect();
    const QSizeF bounds = picture.deviceIndependentSize();
    // The larger ratio makes the picture cover the cell. A 200 by 200 picture in a 100 by 50 box
    // has ratios 0.5 and 0.25; 0.5 makes it 100 by 100, and its lower half falls outside the cell.
    const double s = std::max(box.width() / bounds.width(), box.height() / bounds.height());
    QBrush brush(picture);
    // Scaling comes first; the other order would scale the cell's offset too. The picture starts
    // at the box's top left corner and is not centred.
    brush.setTransform(QTransform::fromScale(s, s) * QTransform::fromTranslate(box.left(), box.top()));
    painter.fillPath(cell, brush);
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
    if (!(detail.width > 0 && detail.height > 0))
        throw std::invalid_argument("a collage template needs a positive width and height");
    const std::shared_ptr<const Resources::CollagePaths> cells = detail.PathsPoints();
    // The longer side becomes Size: a 3 by 2 template at Size 120 gives k = 40, so W = 120 and H =
    // 80.
    const double k = Size / std::max(detail.width, detail.height);
    const double W = detail.width * k;
    const double H = detail.height * k;

    QImage fresh;
    QImage& surface = Surface(renderTarget, fresh, {W, H});
    // A reused target still holds its earlier drawing, so it is painted over first.
    surface.fill(LightGrey);
    QPainter painter(&surface);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPen outline(LightGrey, border);
    outline.setJoinStyle(Qt::MiterJoin);

    qsizetype used = 0;
    // Without cells the loop does not run, and the result is the grey ground with its frame.
    for (const std::vector<Resources::CollagePoint>& polygon : cells ? *cells : Resources::CollagePaths()) {
        QPolygonF placed;
        // The inset leaves room for half the outline. With W = 100 and border = 4, coordinate 0
        // lands at 2 and coordinate 1 at 98, so the stroke reaches from 0 to 100.
        for (const Resources::CollagePoint& point : polygon)
            placed << GetPoint(point, W - border, H - border, border / 2);
        QPainterPath cell;
        cell.addPolygon(placed);
        cell.closeSubpath();
        const bool withPicture = !brushes.isEmpty() && (isRepeat || used < brushes.size());
        // With two pictures and five cells, repeating takes pictures 0, 1, 0, 1, 0; otherwise the
        // last three cells stay dark grey. A null picture still uses up its turn.
        const QImage* picture = withPicture ? &brushes[used++ % brushes.size()] : nullptr;
        // The outline covers the fill's edge: only the outline needs
        // smoothing.
        painter.setRenderHint(QPainter::Antialiasing, false);
        // A null picture has no size to divide by in FillWithPicture, so its cell gets the plain
        // fill.
        if (picture && !picture->isNull() && !placed.isEmpty())
            FillWithPicture(painter, cell, *picture);
        else
            painter.fillPath(cell, DarkGrey);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.strokePath(cell, outline);
    }
    painter.setPen(QPen(Qt::black, 0.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(0, 0, W, H));
    painter.end();
    // The address tells which image Surface chose; a null renderTarget cannot match, so fresh is
    // returned then.
    if (&surface == renderTarget)
        return *renderTarget;
    return fresh;
}

} // namespace Quorbel::Controls
