/*
 * Reads the packaged outlines and does the geometry for drawing them. Fitted maps an outline onto
 * a rectangle, and PaintPicture fills the resulting path with the picture; neither keeps any
 * state.
 */
#include "editor/toolpages/ShapeOutline.h"

#include "core/net/PackageAddress.h"

#include <QBrush>
#include <QFile>
#include <QPainter>

#include <nlohmann/json.hpp>

namespace Quorbel::Editor {

QStringList ShapeOutline::PackagedShapes()
{
    QString path;
    try {
        path = Net::PackageAddress::ResolveFile(QStringLiteral("ms-appx:///Assets/shapes/crop_shapes.json"));
    } catch (const std::exception&) {
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // With exceptions switched off, malformed JSON gives a discarded value, which the array test
    // below turns into an empty list.
    const nlohmann::json list = nlohmann::json::parse(file.readAll().toStdString(), nullptr, false);
    QStringList shapes;
    if (!list.is_array())
        return shapes;
    for (const nlohmann::json& entry : list)
        if (entry.is_string())
            shapes << QString::fromStdString(entry.get<std::string>());
    return shapes;
}

QPainterPath ShapeOutline::Fitted(const QPainterPath& outline, const QRectF& rect, int mirrorX, int mirrorY)
{
    const QRectF bounds = outline.boundingRect();
    // A path without width or height, such as a straight line, would divide by zero below.
    if (bounds.width() <= 0 || bounds.height() <= 0)
        return {};
    QTransform transform;
    // Points pass through these steps from last to first. An outline spanning 0 to 10, mirrored
    // into 100 to 300, takes x 10 to 5, then -100, then 100.
    transform.translate(rect.center().x(), rect.center().y());
    transform.scale(mirrorX * rect.width() / bounds.width(), mirrorY * rect.height() / bounds.height());
    transform.translate(-bounds.center().x(), -bounds.center().y());
    return transform.map(outline);
}

void ShapeOutline::PaintPicture(QPainter& painter, const QPainterPath& shape, const QImage& picture, QPointF anchor,
                                QPointF pictureOffset, double scale)
{
    // A texture brush rather than a clip: the outline's edge stays smooth.
    QBrush brush(picture);
    QTransform transform;
    transform.translate(anchor.x(), anchor.y());
    transform.scale(scale, scale);
    // Brings the chosen picture point to the origin before scaling: for a picture 1600 wide,
    // offset 120, scale 0.5 and anchor 460, pixel 920 lands on 460 and pixel 0 on 0.
    transform.translate(-pictureOffset.x() - picture.width() / 2.0, -pictureOffset.y() - picture.height() / 2.0);
    brush.setTransform(transform);
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.fillPath(shape, brush);
    painter.restore();
}

} // namespace Quorbel::Editor
