// Writes the shape mask's packaged pictures: the 72 filled silhouettes
// (Assets/SVG/clipart_2.svg … clipart_73.svg), their thumbnails
// (Assets/shapMaskPng/i_mask_clipart_N.png, drawn from the same path data by
// the program's own path reader, so the two cannot drift apart) and the
// pattern of the settings panel's first button (i_collage_bg_43.jpg).
//
// Run by hand: ShapeMaskAssetGenerator <assets folder>; the output is
// committed. The path data keeps to what the shape files may hold: sizes in
// px, M, L, C and Z only, one coordinate set per command letter.
#include "resources/SvgPathGeometry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>

namespace {

// Side of the square drawing area, in px; most outlines are built around its centre at 128, 128.
constexpr double Side = 256;
constexpr double Pi = std::numbers::pi;

QString Num(double v)
{
    // Two decimals are always written, so trimming zeros stops at the point and cannot eat into
    // whole numbers: 12.50 becomes 12.5 and 10.00 becomes 10. A tiny negative such as -0.004 may
    // come out as -0, which the last line turns into 0.
    QString text = QString::number(std::round(v * 100) / 100, 'f', 2);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString P(QPointF p) { return Num(p.x()) + u' ' + Num(p.y()); }

// The y axis points down, so -90 degrees is the top and growing angles run clockwise: radius 120
// at -90 around 128, 128 gives 128, 8.
QPointF Polar(QPointF c, double r, double degrees)
{
    const double a = degrees * Pi / 180;
    return c + QPointF(std::cos(a) * r, std::sin(a) * r);
}

// A closed polygon through the points.
QString Polygon(const QList<QPointF>& points)
{
    QString d;
    for (qsizetype i = 0; i < points.size(); ++i)
        d += (i == 0 ? QStringLiteral("M") : QStringLiteral(" L")) + P(points[i]);
    return d + QStringLiteral(" Z");
}

// A closed smooth curve through the points (Catmull-Rom turned into cubics).
QString Smooth(const QList<QPointF>& points)
{
    // Needs at least one point, since the first is read without a test.
    const qsizetype n = points.size();
    QString d = QStringLiteral("M") + P(points[0]);
    for (qsizetype i = 0; i < n; ++i) {
        // Indices wrap around the ring. Adding n before the modulo keeps the index from going
        // negative: for i = 0 the point before is n - 1. The last segment ends at the first point,
        // so the curve is closed before the Z.
        const QPointF p0 = points[(i + n - 1) % n], p1 = points[i], p2 = points[(i + 1) % n],
                      p3 = points[(i + 2) % n];
        // Each control point lies a sixth of the distance between the neighbours away from its end
        // point. Adjoining segments thus share a tangent and the outline has no corner at the
        // points.
        d += QStringLiteral(" C") + P(p1 + (p2 - p0) / 6) + u' ' + P(p2 - (p3 - p1) / 6) + u' ' + P(p2);
    }
    return d + QStringLiteral(" Z");
}

// The outline r(angle) sampled at `samples` points, drawn smooth or straight.
QString Radial(const std::function<double(double)>& radius, int samples, bool smooth, double turn = -90)
{
    QList<QPointF> points;
    for (int i = 0; i < samples; ++i) {
        // The callback takes radians and Polar takes degrees. Four samples with the default turn
        // lie at -90, 0, 90 and 180 degrees.
        const double degrees = turn + 360.0 * i / samples;
        points.append(Polar({Side / 2, Side / 2}, radius(degrees * Pi / 180), degrees));
    }
    return smooth ? Smooth(points) : Polygon(points);
}

// Even points are tips at radius 120, odd ones notches at 120 times inner. Star(5, 0.45) has ten
// points 36 degrees apart, with radii 120 and 54 in turn.
QString Star(int tips, double inner)
{
    QList<QPointF> points;
    for (int i = 0; i < tips * 2; ++i)
        points.append(Polar({Side / 2, Side / 2}, i % 2 ? 120 * inner : 120, -90 + 180.0 * i / tips));
    return Polygon(points);
}

QString Heart(double fat)
{
    // Works in units around the centre, with 118 px to the unit and negative y upwards. The value
    // fat moves just the two outer control points of the upper lobes, so the end points and the
    // lower half are the same for each heart.
    const auto p = [](double x, double y) { return P({Side / 2 + x * 118, Side / 2 + y * 118}); };
    // The first call fills the markers 1 to 9 and the second the remaining 10 to 12. Marker 1
    // stands at both ends, so the outline returns to its starting point.
    return QStringLiteral("M%1 C%2 %3 %4 C%5 %6 %7 C%8 %9 %10 C%11 %12 %1 Z")
        .arg(p(0, -0.5), p(-0.2, -1.0), p(-1.0 - fat, -0.95), p(-0.98, -0.3), p(-0.95, 0.2), p(-0.4, 0.6),
             p(0, 0.95), p(0.4, 0.6), p(0.95, 0.2))
        .arg(p(0.98, -0.3), p(1.0 + fat, -0.95), p(0.2, -1.0));
}

// The 72 outlines, in catalogue order.
QStringList Shapes()
{
    // The order is binding: main turns the position in this list into the file number, so an entry
    // put in the middle renumbers the pictures after it.
    QStringList shapes;
    const auto circle = [](double) { return 118.0; };
    shapes << Radial(circle, 8, true);
    shapes << Polygon({{10, 10}, {246, 10}, {246, 246}, {10, 246}});
    // Joined by straight lines, the samples of a circle are the corners of a regular polygon. Four
    // sides give a square standing on its corner, unlike the upright one above.
    for (int sides = 3; sides <= 12; ++sides)
        shapes << Radial([](double) { return 120.0; }, sides, false);
    for (int tips = 4; tips <= 12; ++tips)
        shapes << Star(tips, tips <= 6 ? 0.45 : 0.6);
    for (int tips = 5; tips <= 10; ++tips)
        shapes << Star(tips, 0.28);
    // Eight samples per petal put points exactly on the tips, at radius 118, and in the notches,
    // at 38. The top is a tip for four petals but a notch for six, because the cosine is taken
    // from the angle itself.
    for (int petals = 3; petals <= 10; ++petals)
        shapes << Radial([petals](double a) { return 78 + 40 * std::cos(petals * a); }, petals * 8, true);
    // The same build with a shallow wave: the radius swings between 90 and 118.
    for (int lobes = 5; lobes <= 12; ++lobes)
        shapes << Radial([lobes](double a) { return 104 + 14 * std::cos(lobes * a); }, lobes * 8, true);
    for (const double fat : {0.0, 0.12, 0.25})
        shapes << Heart(fat);
    // Ovals from four points, 240 wide; the factor sets the height, so 0.4 reaches from y = 80 to
    // y = 176.
    for (const double ry : {0.4, 0.55, 0.7, 0.85})
        shapes << Smooth({{Side / 2 - 120, Side / 2}, {Side / 2, Side / 2 - 120 * ry},
                          {Side / 2 + 120, Side / 2}, {Side / 2, Side / 2 + 120 * ry}});
    for (const double p : {2.5, 3.5, 5.0, 8.0}) {
        // Rounded squares: superellipses of growing exponent.
        shapes << Radial(
            [p](double a) {
                // The absolute values are needed because a negative base with a fractional
                // exponent gives NaN. Sine and cosine are not zero together, so the divisor stays
                // above zero. On the axes the radius is 118; at 45 degrees with exponent 8 it is
                // about 153, which puts the corner some 108 px out on both axes.
                const double c = std::pow(std::abs(std::cos(a)), p), s = std::pow(std::abs(std::sin(a)), p);
                return 118 / std::pow(c + s, 1 / p);
            },
            48, true);
    }
    for (const double k : {0.15, 0.3, 0.45}) {
        // Drops and eggs.
        shapes << Radial([k](double a) { return 100 * (1 + k * std::sin(a)) + 10; }, 32, true);
    }
    for (int arms = 3; arms <= 6; ++arms) {
        // Crosses and pinwheels of straight arms.
        QList<QPointF> points;
        for (int i = 0; i < arms; ++i) {
            // Three points per arm: the notch halfway to the arm before, then the two outer
            // corners. With four arms the first has its notch at -135 degrees and its corners at
            // -110 and -70.
            const double base = -90 + 360.0 * i / arms, half = 160.0 / arms;
            points << Polar({Side / 2, Side / 2}, 40, base - 180.0 / arms) << Polar({Side / 2, Side / 2}, 120, base - half / 2)
                   << Polar({Side / 2, Side / 2}, 120, base + half / 2);
        }
        shapes << Polygon(points);
    }
    for (int gears = 8; gears <= 14; gears += 2) {
        // Cogs: square teeth on a wheel.
        QList<QPointF> points;
        // Four points per tooth, two at radius 120 and two at 96. The half step added to odd
        // points widens the flats and slants the flanks: with 8 teeth a step is 11.25 degrees, and
        // the points lie 0, 1.5, 2 and 3.5 steps on.
        for (int i = 0; i < gears * 4; ++i)
            points << Polar({Side / 2, Side / 2}, (i / 2) % 2 ? 96 : 120, -90 + 360.0 * (i + 0.5 * (i % 2)) / (gears * 4));
        shapes << Polygon(points);
    }
    // Shields, arrows and a cloud.
    shapes << Smooth({{28, 30}, {128, 14}, {228, 30}, {214, 150}, {128, 242}, {42, 150}});
    shapes << Polygon({{18, 98}, {150, 98}, {150, 30}, {240, 128}, {150, 226}, {150, 158}, {18, 158}});
    shapes << Polygon({{128, 12}, {232, 128}, {164, 128}, {164, 244}, {92, 244}, {92, 128}, {24, 128}});
    shapes << Smooth({{40, 170}, {30, 120}, {78, 92}, {110, 50}, {170, 60}, {196, 100}, {236, 128}, {226, 176},
                      {170, 194}, {100, 196}});
    shapes << Polygon({{128, 10}, {246, 128}, {128, 246}, {10, 128}});
    shapes << Smooth({{128, 20}, {220, 70}, {236, 180}, {128, 236}, {20, 180}, {36, 70}});
    shapes << Smooth({{60, 24}, {200, 40}, {236, 150}, {150, 236}, {40, 200}, {24, 110}});
    return shapes;
}

QByteArray Svg(const QString& d)
{
    // Both values go in with one call, so the path text itself is not searched for markers. The
    // size fills marker 1 in all four places.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1px\" height=\"%1px\" "
                          "viewBox=\"0 0 %1 %1\">\n  <path d=\"%2\" fill=\"#000000\"/>\n</svg>\n")
        .arg(Num(Side), d)
        .toUtf8();
}

QImage Thumbnail(const QString& d)
{
    constexpr int Pixels = 140;
    QImage image(Pixels, Pixels, QImage::Format_ARGB32_Premultiplied);
    // A new image has undefined pixels, so it is cleared before the shape is drawn.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Path units become pixels by 140 / 256, about 0.547; the centre at 128 lands on 70.
    painter.scale(Pixels / Side, Pixels / Side);
    painter.fillPath(Quorbel::Svg::SvgPathGeometry::ToPainterPath(d), QColor(255, 255, 255));
    return image;
}

// A small repeating pattern of offset dots on a warm ground.
QImage Pattern()
{
    QImage image(512, 512, QImage::Format_RGB32);
    image.fill(QColor(236, 214, 186));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Sixteen rows of 32 px fill the height. The seventeenth column supplies the half dots at the
    // right edge of the even rows, at x = 512; in odd rows it falls outside, at 528. Every third
    // dot along a row takes the second colour.
    for (int row = 0; row < 16; ++row)
        for (int col = 0; col < 17; ++col) {
            painter.setBrush((row + col) % 3 ? QColor(196, 92, 70) : QColor(58, 112, 132));
            painter.drawEllipse(QPointF(col * 32 + (row % 2) * 16, row * 32 + 16), 9, 9);
        }
    return image;
}

bool Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short write counts as a failure too, not just a file that cannot be opened.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// Exits with 0 when all pictures are written, 2 for a wrong call and 1 for any other failure.
int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: ShapeMaskAssetGenerator <assets folder>\n");
        return 2;
    }
    const QDir assets(QString::fromLocal8Bit(argv[1]));
    const QString svgDir = assets.filePath(QStringLiteral("Assets/SVG"));
    const QString pngDir = assets.filePath(QStringLiteral("Assets/shapMaskPng"));
    // Creates missing parent folders and accepts existing ones. The result is not tested; a
    // missing folder shows when the first file fails to open.
    QDir().mkpath(svgDir);
    QDir().mkpath(pngDir);
    const QStringList shapes = Shapes();
    // Tested before the first picture is written, so a wrong count leaves the existing pictures
    // alone.
    if (shapes.size() != 72) {
        std::fprintf(stderr, "%d shapes, 72 wanted\n", int(shapes.size()));
        return 1;
    }
    for (int i = 0; i < shapes.size(); ++i) {
        // Numbering starts at 2: index 0 becomes clipart_2 and index 71 clipart_73. Outline and
        // thumbnail share the number.
        const int n = i + 2;
        // The first failure ends the run; pictures written up to then stay on disk.
        if (!Write(QStringLiteral("%1/clipart_%2.svg").arg(svgDir).arg(n), Svg(shapes[i])) ||
            !Thumbnail(shapes[i]).save(QStringLiteral("%1/i_mask_clipart_%2.png").arg(pngDir).arg(n), "PNG"))
            return 1;
    }
    return Pattern().save(pngDir + QStringLiteral("/i_collage_bg_43.jpg"), "JPG", 90) ? 0 : 1;
}
