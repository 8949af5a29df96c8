/*
 * Defines four lens flares in code and turns a flare into package entries or a preview picture.
 * Small builders make the parts, glows as pictures on black and the other shapes as vector
 * drawings in one shared 300-unit box, and LensFlares lists them with their places along the
 * light's line. FlarePackageEntries and FlarePreview both walk the components in list order, so
 * that order sets the file numbers as well as the order of painting.
 */
#include "composition/tools/LensFlareArt.h"

#include <QBuffer>
#include <QPainter>
#include <QRadialGradient>

#include <nlohmann/json.hpp>

#include <cmath>

namespace Quorbel::Resources::Tools {
namespace {

using namespace PathData;

constexpr double kBox = 300;
const QPointF kCenter(150, 150);

QColor WithAlpha(QColor color, int alpha)
{
    color.setAlpha(alpha);
    return color;
}

FlareComponent Vector(VectorDrawing drawing, double dist, double pdist = 0, bool rotatable = false)
{
    FlareComponent component;
    component.drawing = std::move(drawing);
    component.dist = dist;
    component.pdist = pdist;
    component.rotatable = rotatable;
    return component;
}

// Clears the vector flag, which is true by default and decides in the package and the preview
// which of the two members is used; drawing then stays at its empty default.
FlareComponent Picture(QImage picture, double dist, bool rotatable = false)
{
    FlareComponent component;
    component.vector = false;
    component.picture = std::move(picture);
    component.dist = dist;
    component.rotatable = rotatable;
    return component;
}

// A soft light on black: brightest in the middle, gone at the edge.
QImage Glow(int width, int height, const QColor& color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    // After these two steps the unit circle spans the whole image, so one round gradient also
    // makes flat streaks: 512 x 48 gives a wide, thin ellipse. Corners lie beyond radius 1 and
    // keep the last stop, black.
    painter.translate(width / 2.0, height / 2.0);
    painter.scale(width / 2.0, height / 2.0);
    QRadialGradient gradient(QPointF(0, 0), 1);
    gradient.setStops({{0, Qt::white}, {0.15, color}, {0.55, WithAlpha(color.darker(300), 255)}, {1, Qt::black}});
    painter.fillRect(QRectF(-1, -1, 2, 2), gradient);
    return image;
}

// The width is taken inwards from the radius: radius 40 and width 6 use circles of 40 and 34.
VectorDrawing Ring(const QColor& color, double radius, double width, double opacity)
{
    return VectorDrawing(kBox).Fill(Circle(kCenter, radius) + u' ' + Circle(kCenter, radius - width, true), color,
                                    opacity);
}

// The last stop is the same colour at alpha 0, so the edge fades out without a dark rim. The id
// ties the fill to the gradient defined just before it.
VectorDrawing Disc(const QString& id, const QColor& color, double radius)
{
    return VectorDrawing(kBox)
        .Radial(id, kCenter, radius, {{0, WithAlpha(color, 200)}, {0.7, WithAlpha(color, 90)}, {1, WithAlpha(color, 0)}})
        .FillGradient(Circle(kCenter, radius), id);
}

VectorDrawing Hexagon(const QColor& color, double radius, double opacity)
{
    QList<QPointF> corners;
    for (int i = 0; i < 6; ++i) {
        // Corners are 60 degrees apart starting on the right, so the hexagon stands on a flat
        // side. With radius 26, corner 1 is at about (13, 22.5) from the centre.
        const double angle = i * 3.14159265358979323846 / 3;
        corners.append(kCenter + QPointF(std::cos(angle), std::sin(angle)) * radius);
    }
    return VectorDrawing(kBox).Fill(Polygon(corners), color, opacity);
}

VectorDrawing Rays(const QColor& color, int count)
{
    return VectorDrawing(kBox).Fill(Star(kCenter, 148, 5, count), color, 0.45);
}

// JPEG keeps no transparency, which costs nothing here because the glows are opaque pictures on
// black.
QByteArray Jpeg(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return bytes;
}

} // namespace

QList<LensFlareItem> LensFlares()
{
    const QColor warm("#ffb347"), blue("#6ec6ff"), pink("#ff8fb8"), teal("#64ffda"), yellow("#fff176");
    return {
        {QStringLiteral("flare_1"),
         QStringLiteral("Sunburst"),
         800,
         {Picture(Glow(256, 256, warm), 0), Vector(Rays(QColor("#fff3e0"), 12), 0, 0, true),
          Vector(Ring(warm, 40, 6, 0.5), 0.45), Vector(Hexagon(QColor("#ffcc80"), 26, 0.35), 0.7),
          Vector(Disc("disc", warm, 60), 1.0), Vector(Hexagon(QColor("#ffe0b2"), 14, 0.5), 1.3, 8)}},
        {QStringLiteral("flare_2"),
         QStringLiteral("Blue streak"),
         900,
         {Picture(Glow(512, 48, blue), 0, true), Picture(Glow(200, 200, blue), 0),
          Vector(Disc("disc", blue, 40), 0.4), Vector(Ring(blue, 70, 4, 0.4), 0.8),
          Vector(Hexagon(QColor("#b3e5fc"), 30, 0.3), 1.1)}},
        {QStringLiteral("flare_3"),
         QStringLiteral("Soft orbs"),
         700,
         {Picture(Glow(220, 220, pink), 0), Vector(Disc("pink", pink, 36), 0.3), Vector(Disc("teal", teal, 50), 0.55),
          Vector(Disc("yellow", yellow, 28), 0.8), Vector(Ring(pink, 90, 3, 0.35), 1.05)}},
        {QStringLiteral("flare_4"),
         QStringLiteral("Star light"),
         850,
         {Picture(Glow(300, 300, QColor("#e1f5fe")), 0), Vector(Rays(Qt::white, 6), 0, 0, true),
          Vector(Rays(QColor("#b3e5fc"), 16), 0, 0, true), Vector(Ring(QColor("#80deea"), 22, 5, 0.6), 0.6),
          Vector(Hexagon(QColor("#ce93d8"), 40, 0.25), 0.95)}},
    };
}

QList<QPair<QString, QByteArray>> FlarePackageEntries(const LensFlareItem& flare)
{
    // The ordered variant writes the keys in the order they are set, not sorted by name.
    nlohmann::ordered_json info;
    info["name"] = flare.title.toStdString();
    info["maxSrcToDst"] = flare.maxSrcToDst;
    info["components"] = nlohmann::ordered_json::array();
    QList<QPair<QString, QByteArray>> entries;
    for (qsizetype i = 0; i < flare.components.size(); ++i) {
        const FlareComponent& component = flare.components[i];
        info["components"].push_back({{"type", component.vector ? "vector" : "image"},
                                      {"dist", component.dist},
                                      {"pdist", component.pdist},
                                      {"rotatable", component.rotatable}});
        // Numbers start at 1 and follow the components array, which is the only link between an
        // entry and its file. The blue streak gives 1.jpg, 2.jpg, 3.svg, 4.svg and 5.svg.
        const QString name = QString::number(i + 1) + (component.vector ? QStringLiteral(".svg") : QStringLiteral(".jpg"));
        entries.append({name, component.vector ? component.drawing.Svg() : Jpeg(component.picture)});
    }
    entries.prepend({QStringLiteral("info.json"), QByteArray::fromStdString(info.dump(2) + "\n")});
    return entries;
}

QImage FlarePreview(const LensFlareItem& flare, int pixels)
{
    QImage image(pixels, pixels, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Adding colours makes the black around a glow vanish and lets overlapping parts brighten each
    // other.
    painter.setCompositionMode(QPainter::CompositionMode_Plus);
    // At 520 pixels a vector part is drawn at its full 300; at 260 pixels it is 150 wide.
    const double scale = pixels / 520.0;
    const QPointF source(pixels * 0.25, pixels * 0.25), target(pixels * 0.8, pixels * 0.75);
    for (const FlareComponent& component : flare.components) {
        const QSizeF size = component.vector ? QSizeF(kBox, kBox) * scale : QSizeF(component.picture.size()) * scale;
        // A dist of 0 sits on the light, 1 on the target, and more goes past it: 1.3 gives 0.25 +
        // 0.55 * 1.3 = 0.965 of the width. pdist then moves the part by itself to the right and
        // twice itself down.
        const QPointF center = source + (target - source) * component.dist +
                               QPointF(component.pdist, 2 * component.pdist) * scale;
        const QRectF box(center - QPointF(size.width() / 2, size.height() / 2), size);
        if (component.vector)
            component.drawing.Paint(painter, box);
        else
            painter.drawImage(box, component.picture);
    }
    return image;
}

} // namespace Quorbel::Resources::Tools
