/*
 * Paints frames, backgrounds, photo overlays and drawing papers entirely in code, and returns them
 * in named lists. Two ways of drawing feed the lists: Shaded computes a colour for each pixel from
 * its position, while the other painters lay shapes on a filled or transparent image. Variation
 * comes from Lattice, a seeded hash, instead of a random generator, so repeated runs place things
 * alike; ValueNoise and FractalNoise build smooth texture on top of it. OverStandInPhoto and
 * Thumbnail make small pictures from finished images.
 */
#include "composition/tools/RasterArt.h"

#include "composition/tools/VectorDrawing.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <tuple>

namespace Quorbel::Resources::Tools {
namespace {

// Many positions below are plain pixel numbers chosen for this size, such as the film holes and
// scallops, so a new size needs those worked out again.
constexpr int kFrameSize = 1024;
// Periods of 64 and 128 divide this exactly, which the repeating patterns rely on.
constexpr int kTileSize = 512;
constexpr double kPi = 3.14159265358979323846;

QImage Transparent(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage Opaque(int size, const QColor& color)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// A value in 0..1 for a lattice point; integer hashing, so it is the same on
// every machine.
double Lattice(int x, int y, unsigned seed)
{
    // Unsigned arithmetic wraps on overflow by definition, and negative coordinates convert to
    // large unsigned values, so the hash is defined for the whole int range.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      seed * 2246822519u;
    // The shifts fold high bits into low ones, so neighbouring points get unrelated values. The
    // divisor is the largest 32-bit value, so exactly 1.0 can come out.
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return h / 4294967295.0;
}

// Maps 0 to 0, 0.5 to 0.5 and 1 to 1 with a flat slope at both ends, so noise cells meet without
// visible creases; 0.25 becomes about 0.156. It expects t within 0..1.
double Smooth(double t) { return t * t * (3 - 2 * t); }

// Blends the four lattice points around (x, y), first along x and then along y, so the result
// stays in 0..1. At x = 2.25 the left point weighs about 0.844 and the right one 0.156.
double ValueNoise(double x, double y, unsigned seed)
{
    // floor, not a bare cast, keeps the fractions in 0..1 for negative coordinates too.
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const double fx = Smooth(x - x0), fy = Smooth(y - y0);
    const double top = Lattice(x0, y0, seed) * (1 - fx) + Lattice(x0 + 1, y0, seed) * fx;
    const double bottom = Lattice(x0, y0 + 1, seed) * (1 - fx) + Lattice(x0 + 1, y0 + 1, seed) * fx;
    return top * (1 - fy) + bottom * fy;
}

// Each pixel's colour from a function of its position in 0..1.
template <typename Shade>
QImage Shaded(int size, Shade shade)
{
    // The 32-bit format lets a scan line be written as QRgb values. Positions start at 0 and stop
    // just short of 1: the last of 1024 pixels gets 1023 / 1024.
    QImage image(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size; ++x)
            line[x] = shade(static_cast<double>(x) / size, static_cast<double>(y) / size);
    }
    return image;
}

int Channel(double value) { return std::clamp(static_cast<int>(std::lround(value * 255)), 0, 255); }

QRgb Mix(const QColor& a, const QColor& b, double t)
{
    // Callers may overshoot: the corner of a radial gradient and bright spots in Grunge come out
    // slightly above 1.
    t = std::clamp(t, 0.0, 1.0);
    return qRgb(Channel(a.redF() + (b.redF() - a.redF()) * t), Channel(a.greenF() + (b.greenF() - a.greenF()) * t),
                Channel(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// The band between the picture's edge and an inner rounded rectangle.
QPainterPath Border(double width, double inset, double innerRadius)
{
    // A painter path fills by the odd-even rule unless told otherwise, so the inner rectangle
    // becomes a hole. With width 1024 and inset 72 the hole is 880 wide.
    QPainterPath path;
    path.addRect(0, 0, width, width);
    path.addRoundedRect(QRectF(inset, inset, width - 2 * inset, width - 2 * inset), innerRadius, innerRadius);
    return path;
}

// Fills the band and leaves the opening transparent for the photo, then adds an optional line. The
// line is centred on lineInset, not on the band's edge: 8 wide at 60 covers 56 to 64, inside a
// band of 84.
QImage PlainFrame(double inset, const QColor& color, double innerRadius, const QColor& line, double lineWidth,
                  double lineInset)
{
    QImage image = Transparent(kFrameSize, kFrameSize);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(Border(kFrameSize, inset, innerRadius), color);
    // A width of 0 must skip the drawing, because Qt draws a zero-width pen as a one-pixel line.
    if (lineWidth > 0) {
        painter.setPen(QPen(line, lineWidth));
        painter.setBrush(Qt::NoBrush);
        const double at = lineInset;
        painter.drawRoundedRect(QRectF(at, at, kFrameSize - 2 * at, kFrameSize - 2 * at), innerRadius, innerRadius);
    }
    return image;
}

QImage FilmFrame()
{
    QImage image = Transparent(kFrameSize, kFrameSize);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath film;
    film.addRect(0, 0, kFrameSize, kFrameSize);
    // The second rectangle is cut out as the window, 48 from the sides and 130 from top and
    // bottom, which leaves room for the rows of holes.
    film.addRect(QRectF(48, 130, kFrameSize - 96, kFrameSize - 260));
    painter.fillPath(film, QColor("#141414"));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor("#e8e8e8"));
    for (int i = 0; i < 12; ++i) {
        // The twelve holes run from x = 30 to 954 + 44 = 998, with gaps of 40 between them. The
        // lower row mirrors the upper one: 1024 - 92 + 52 ends 40 above the bottom edge.
        const double x = 30 + i * 84.0;
        painter.drawRoundedRect(QRectF(x, 40, 44, 52), 8, 8);
        painter.drawRoundedRect(QRectF(x, kFrameSize - 92, 44, 52), 8, 8);
    }
    return image;
}

QImage ConfettiFrame()
{
    QImage image = PlainFrame(92, QColor("#ffffff"), 0, {}, 0, 0);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QColor colors[] = {QColor("#ff6b81"), QColor("#ffd23f"), QColor("#4fc3f7"), QColor("#7bd389"),
                             QColor("#b39ddb")};
    for (int i = 0; i < 260; ++i) {
        const double along = Lattice(i, 1, 17) * kFrameSize;
        // Centres lie 12 to 80 from the edge, so dots of radius 9 reach from 3 to 89 and stay
        // within the 92-pixel band.
        const double across = 12 + Lattice(i, 2, 17) * 68;
        // The side goes by i % 4 and the colour by i % 5; as 4 and 5 share no factor, each side
        // gets all five colours, 13 dots of each.
        const int side = i % 4;
        const QPointF at = side == 0 ? QPointF(along, across)
                           : side == 1 ? QPointF(along, kFrameSize - across)
                           : side == 2 ? QPointF(across, along)
                                       : QPointF(kFrameSize - across, along);
        painter.setBrush(colors[i % 5]);
        painter.drawEllipse(at, 9.0, 9.0);
    }
    return image;
}

QImage ScallopFrame()
{
    QImage image = Transparent(kFrameSize, kFrameSize);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape = Border(kFrameSize, 64, 0);
    for (int i = 0; i <= 16; ++i) {
        // Bumps sit 64 apart along the inner edge of the band and reach 26 into the opening, which
        // leaves gaps of 12 between neighbours.
        const double at = i * 64.0;
        QPainterPath bumps;
        for (const QPointF center : {QPointF(at, 64), QPointF(at, kFrameSize - 64), QPointF(64, at),
                                     QPointF(kFrameSize - 64, at)})
            bumps.addEllipse(center, 26, 26);
        // A true union is needed: added as plain subpaths, the bumps would cut holes where they
        // overlap the band.
        shape = shape.united(bumps);
    }
    painter.fillPath(shape, QColor("#fff8e7"));
    painter.setPen(QPen(QColor("#e7c9a0"), 4));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(22, 22, kFrameSize - 44, kFrameSize - 44));
    return image;
}

QImage WoodFrame()
{
    QImage wood = Shaded(kFrameSize, [](double x, double y) {
        // The sine draws about 19 stripes across the width, and the noise bends them. The noise
        // runs ten times faster along y than along x, so its own streaks are long and horizontal.
        // grain ends in 0..1, which uses only the 0.35 to 0.85 part of the colour mix.
        const double grain = std::sin((x * 3 + FractalNoise(x * 4, y * 40, 3, 5) * 2.5) * 40) * 0.5 + 0.5;
        return Mix(QColor("#6d3f1c"), QColor("#a86c3c"), 0.35 + grain * 0.5);
    });
    QImage image = Transparent(kFrameSize, kFrameSize);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The board is painted whole and the clip keeps just the band, so the opening stays
    // transparent.
    painter.setClipPath(Border(kFrameSize, 96, 0));
    painter.drawImage(0, 0, wood);
    painter.setClipping(false);
    // A light line at the outer edge and a dark one at the inner edge suggest depth. A pen of 6
    // centred on 93 covers 90 to 96, flush with the opening.
    painter.setPen(QPen(QColor(255, 255, 255, 70), 6));
    painter.drawRect(QRectF(3, 3, kFrameSize - 6, kFrameSize - 6));
    painter.setPen(QPen(QColor(0, 0, 0, 110), 6));
    painter.drawRect(QRectF(93, 93, kFrameSize - 186, kFrameSize - 186));
    return image;
}

QImage Gradient(const QColor& from, const QColor& to, bool radial)
{
    return Shaded(kTileSize, [&](double x, double y) {
        // 0.7071 is the distance from the centre to a corner, so the radial form reaches its end
        // colour in the corners. The linear form runs from the top-left corner to the
        // bottom-right.
        const double t = radial ? std::hypot(x - 0.5, y - 0.5) / 0.7071 : (x + y) / 2;
        return Mix(from, to, t);
    });
}

// Motifs on a lattice whose period divides the tile, so the tile repeats
// without a seam; every other row is moved by half a period.
QImage Pattern(const QColor& background, double period, const std::function<void(QPainter&, QPointF)>& motif)
{
    QImage image = Opaque(kTileSize, background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The loops go one step beyond the tile on both sides, so a motif that sticks out over one
    // edge is also drawn coming in at the opposite one.
    const int count = static_cast<int>(kTileSize / period);
    for (int row = -1; row <= count; ++row) {
        for (int column = -1; column <= count; ++column) {
            // Row -1 counts as odd, since its remainder is -1. The rows alternate across the seam
            // only when count is even: period 64 gives 8 rows and 128 gives 4. With 64, centres
            // start at x = 16 on even rows and 48 on odd ones.
            const double shift = row % 2 == 0 ? 0 : period / 2;
            motif(painter, QPointF(column * period + shift + period / 4, row * period + period / 2));
        }
    }
    return image;
}

QImage Stripes()
{
    QImage image = Opaque(kTileSize, QColor("#e3f2fd"));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor("#90caf9"));
    // Each band moves 512 to the right on its way down, so those starting at x = -512 are needed
    // to fill the lower left. Bands repeat every 64 pixels, which divides the tile, so they join
    // up across its edges.
    for (int i = -8; i < 16; ++i) {
        const double x = i * 64.0;
        painter.drawPolygon(QPolygonF({QPointF(x, 0), QPointF(x + 24, 0), QPointF(x + 24 + kTileSize, kTileSize),
                                       QPointF(x + kTileSize, kTileSize)}));
    }
    return image;
}

QImage Gingham()
{
    QImage image = Opaque(kTileSize, QColor("#fffde7"));
    QPainter painter(&image);
    // The colour is translucent, so squares where a column and a row cross come out stronger,
    // which makes the check.
    const QColor band(255, 193, 7, 90);
    for (int i = 0; i < kTileSize / 64; ++i) {
        painter.fillRect(QRectF(i * 64.0, 0, 32, kTileSize), band);
        painter.fillRect(QRectF(0, i * 64.0, kTileSize, 32), band);
    }
    return image;
}

QImage Confetti()
{
    QImage image = Opaque(kTileSize, QColor("#fafafa"));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QColor colors[] = {QColor("#ff6b81"), QColor("#ffd23f"), QColor("#4fc3f7"), QColor("#7bd389"),
                             QColor("#b39ddb")};
    for (int i = 0; i < 180; ++i) {
        painter.save();
        // Moving first and turning second spins each piece about its own centre; save and restore
        // keep the moves from adding up. Half a turn covers all angles, as the piece looks the
        // same upside down.
        painter.translate(Lattice(i, 3, 29) * kTileSize, Lattice(i, 4, 29) * kTileSize);
        painter.rotate(Lattice(i, 5, 29) * 180);
        painter.setBrush(colors[i % 5]);
        painter.drawRoundedRect(QRectF(-9, -4, 18, 8), 3, 3);
        painter.restore();
    }
    return image;
}

// Centres and radii are fractions of the picture: a radius of 0.7 is about 717 pixels. Lights add
// up where they overlap. Past its radius a gradient keeps its clear last stop, so filling the
// whole picture adds nothing there.
QImage Glows(const QColor& base, const QList<std::tuple<QPointF, double, QColor>>& glows)
{
    QImage image = Opaque(kFrameSize, base);
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Plus);
    for (const auto& [center, radius, color] : glows) {
        QRadialGradient gradient(center * kFrameSize, radius * kFrameSize);
        QColor clear = color;
        clear.setAlpha(0);
        gradient.setStops({{0, color}, {1, clear}});
        painter.fillRect(image.rect(), gradient);
    }
    return image;
}

QImage Bokeh()
{
    QImage image = Opaque(kFrameSize, Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setCompositionMode(QPainter::CompositionMode_Plus);
    painter.setPen(Qt::NoPen);
    const QColor colors[] = {QColor(255, 190, 120), QColor(255, 140, 170), QColor(140, 200, 255),
                             QColor(255, 235, 150)};
    for (int i = 0; i < 46; ++i) {
        const QPointF center(Lattice(i, 6, 41) * kFrameSize, Lattice(i, 7, 41) * kFrameSize);
        // Discs have a radius of 24 to 94 and an alpha of 70 to 160. The rim is 60 stronger, and
        // the stops place it at 0.95 of the radius, just before the fade to nothing.
        const double radius = 24 + Lattice(i, 8, 41) * 70;
        QColor color = colors[i % 4];
        color.setAlpha(70 + static_cast<int>(Lattice(i, 9, 41) * 90));
        QColor rim = color;
        rim.setAlpha(std::min(255, color.alpha() + 60));
        QRadialGradient gradient(center, radius);
        gradient.setStops({{0, color}, {0.85, color}, {0.95, rim}, {1, QColor(0, 0, 0, 0)}});
        painter.setBrush(gradient);
        painter.drawEllipse(center, radius, radius);
    }
    return image;
}

QImage Rainbow()
{
    return Shaded(kFrameSize, [](double x, double y) {
        // band is 0.5 on the diagonal from top-left to bottom-right, where the light peaks at 0.9,
        // and it changes across that line. By the time it reaches 0 or 1 and the hue is clamped,
        // the strength has fallen below 0.01. The factor 0.8 stops the hue before it comes round
        // to red again.
        const double band = (x - y) * 1.4 + 0.5;
        const double strength = std::exp(-std::pow((band - 0.5) / 0.22, 2)) * 0.9;
        const QColor hue = QColor::fromHsvF(std::clamp(band, 0.0, 1.0) * 0.8, 0.8, 1.0);
        return Mix(Qt::black, hue, strength);
    });
}

QImage Vignette()
{
    return Shaded(kFrameSize, [](double x, double y) {
        const double d = std::hypot(x - 0.5, y - 0.5) / 0.7071;
        // Pure white up to 0.35 of the way to a corner, then an eased darkening: at d = 0.675 the
        // mix is exactly half, and at the corner it is fully dark.
        return Mix(Qt::white, QColor("#1a1a1a"), Smooth(std::clamp((d - 0.35) / 0.65, 0.0, 1.0)));
    });
}

QImage Grunge()
{
    return Shaded(kFrameSize, [](double x, double y) {
        const double blotch = FractalNoise(x * 6, y * 6, 5, 11);
        // Turns the position back into whole pixel coordinates, so each pixel has its own hash
        // value. About 1.5 percent exceed 0.985 and are darkened.
        const double speck = Lattice(static_cast<int>(x * kFrameSize), static_cast<int>(y * kFrameSize), 13);
        const double value = 0.55 + blotch * 0.5 - (speck > 0.985 ? 0.35 : 0);
        return Mix(QColor("#3b3b3b"), Qt::white, value);
    });
}

// scale is the number of coarse noise cells across the sheet: 8 gives blotches of about 128
// pixels, with four finer layers on top. The mix starts at 0.2, so the pure dark colour is not
// reached.
QImage Paper(const QColor& dark, const QColor& light, double scale, unsigned seed)
{
    return Shaded(kFrameSize, [=](double x, double y) {
        const double fibre = FractalNoise(x * scale, y * scale, 5, seed);
        return Mix(dark, light, 0.2 + fibre * 0.8);
    });
}

QImage Scratches()
{
    // Mid grey is the near-neutral tone for an Overlay blend, so the photo changes mainly where a
    // scratch lies.
    QImage image = Opaque(kFrameSize, QColor(128, 128, 128));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 70; ++i) {
        const double x = Lattice(i, 10, 53) * kFrameSize;
        const double lean = (Lattice(i, 11, 53) - 0.5) * 80;
        // Scratches start in the upper 70 percent and are 120 to 720 long; the picture's edge cuts
        // off what runs past it. One in three is dark, the others light.
        const double top = Lattice(i, 12, 53) * kFrameSize * 0.7;
        const double length = 120 + Lattice(i, 13, 53) * 600;
        painter.setPen(QPen(i % 3 == 0 ? QColor(40, 40, 40, 150) : QColor(235, 235, 235, 170),
                            1 + Lattice(i, 14, 53) * 2));
        painter.drawLine(QPointF(x, top), QPointF(x + lean, top + length));
    }
    return image;
}

QImage RuledPaper(const QColor& paper, double spacing, bool grid, bool dots, bool margin)
{
    QImage image = Paper(paper.darker(106), paper, 8, 71);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor line(120, 160, 210, 120);
    painter.setPen(QPen(line, 2));
    // The sheet is square, so one loop serves rows and columns. The first line is one spacing in
    // from the edge: 48 gives 21 lines, the last at 1008.
    for (double at = spacing; at < kFrameSize; at += spacing) {
        // dots takes precedence: the continue skips the ruled lines, and grid then has no effect.
        if (dots) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(line);
            for (double x = spacing; x < kFrameSize; x += spacing)
                painter.drawEllipse(QPointF(x, at), 3.5, 3.5);
            continue;
        }
        painter.drawLine(QPointF(0, at), QPointF(kFrameSize, at));
        if (grid)
            painter.drawLine(QPointF(at, 0), QPointF(at, kFrameSize));
    }
    // Drawn last, so the margin lies over the ruled lines.
    if (margin) {
        painter.setPen(QPen(QColor(230, 90, 90, 160), 3));
        painter.drawLine(QPointF(120, 0), QPointF(120, kFrameSize));
    }
    return image;
}

QImage Chalkboard()
{
    QImage image = Paper(QColor("#1f3a2e"), QColor("#2f5243"), 5, 83);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 40; ++i) {
        // Wide strokes with an alpha of only 18 to 38 look like wiped chalk, and get stronger
        // where they overlap.
        painter.setPen(QPen(QColor(255, 255, 255, 18 + static_cast<int>(Lattice(i, 15, 89) * 20)), 30));
        const QPointF from(Lattice(i, 16, 89) * kFrameSize, Lattice(i, 17, 89) * kFrameSize);
        painter.drawLine(from, from + QPointF(160 * Lattice(i, 18, 89), 40 * (Lattice(i, 19, 89) - 0.5)));
    }
    return image;
}

} // namespace

// Each octave doubles the detail and halves the weight. Dividing by the summed weights, 1.75 for
// three octaves, keeps the result in 0..1. octaves must be at least 1, or the division is 0 / 0.
// Each octave adds its index to the seed, so the layers do not repeat one another.
double FractalNoise(double x, double y, int octaves, unsigned seed)
{
    double sum = 0, weight = 1, total = 0;
    for (int octave = 0; octave < octaves; ++octave) {
        sum += ValueNoise(x, y, seed + static_cast<unsigned>(octave)) * weight;
        total += weight;
        weight *= 0.5;
        x *= 2;
        y *= 2;
    }
    return sum / total;
}

// Each call paints all the frames afresh at full size, so a caller that needs them more than once
// should keep the list.
QList<RasterCategory> FrameCategories()
{
    return {
        {QStringLiteral("simple_frames"),
         QStringLiteral("Simple"),
         {{QStringLiteral("frame_white"), QStringLiteral("White"),
           PlainFrame(72, Qt::white, 0, QColor("#d0d0d0"), 3, 72), {}},
          {QStringLiteral("frame_black"), QStringLiteral("Black"), PlainFrame(40, QColor("#111111"), 0, {}, 0, 0), {}},
          {QStringLiteral("frame_rose"), QStringLiteral("Rose"),
           PlainFrame(84, QColor("#f4a7b9"), 90, Qt::white, 8, 60), {}},
          {QStringLiteral("frame_navy_gold"), QStringLiteral("Navy and gold"),
           PlainFrame(96, QColor("#1f2a44"), 0, QColor("#d4af37"), 8, 62), {}}}},
        {QStringLiteral("fancy_frames"),
         QStringLiteral("Fancy"),
         {{QStringLiteral("frame_film"), QStringLiteral("Film"), FilmFrame(), {}},
          {QStringLiteral("frame_confetti"), QStringLiteral("Confetti"), ConfettiFrame(), {}},
          {QStringLiteral("frame_scallop"), QStringLiteral("Scallop"), ScallopFrame(), {}},
          {QStringLiteral("frame_wood"), QStringLiteral("Wood"), WoodFrame(), {}}}},
    };
}

// The last field tells whether an item is meant to repeat: the "pattern" items are built to join
// at their edges, while Confetti is an "image", because pieces cut off at one edge do not continue
// at the other.
QList<RasterItem> Backgrounds()
{
    const QString image = QStringLiteral("image"), pattern = QStringLiteral("pattern");
    return {
        {QStringLiteral("gradient_peach"), QStringLiteral("Peach"), Gradient(QColor("#ffd1a9"), QColor("#ff8a80"), false),
         image},
        {QStringLiteral("gradient_ocean"), QStringLiteral("Ocean"), Gradient(QColor("#a1c4fd"), QColor("#1e3c72"), false),
         image},
        {QStringLiteral("gradient_mint"), QStringLiteral("Mint"), Gradient(QColor("#e0fff4"), QColor("#52c7a2"), true),
         image},
        {QStringLiteral("dots_pink"), QStringLiteral("Pink dots"),
         Pattern(QColor("#ffe4ec"), 64, [](QPainter& p, QPointF at) {
             p.setBrush(QColor("#ff8fb8"));
             p.drawEllipse(at, 12.0, 12.0);
         }),
         pattern},
        {QStringLiteral("stripes_blue"), QStringLiteral("Blue stripes"), Stripes(), pattern},
        {QStringLiteral("gingham_yellow"), QStringLiteral("Yellow gingham"), Gingham(), pattern},
        {QStringLiteral("hearts_pattern"), QStringLiteral("Hearts"),
         Pattern(QColor("#fff0f3"), 128, [](QPainter& p, QPointF at) {
             VectorDrawing().Fill(PathData::Heart({128, 128}, 200), QColor("#ff8fa3")).Paint(p, QRectF(at - QPointF(22, 22), QSizeF(44, 44)));
         }),
         pattern},
        {QStringLiteral("stars_pattern"), QStringLiteral("Night stars"),
         Pattern(QColor("#1a237e"), 128, [](QPainter& p, QPointF at) {
             VectorDrawing().Fill(PathData::Star({128, 128}, 120, 50, 5), QColor("#ffe082")).Paint(p, QRectF(at - QPointF(18, 18), QSizeF(36, 36)));
         }),
         pattern},
        {QStringLiteral("confetti"), QStringLiteral("Confetti"), Confetti(), image},
    };
}

// The last field names the blend mode and has to suit the picture's base tone. Black leaves a
// photo unchanged under Screen, and white does so under Multiply, so changing a base colour means
// checking the mode as well.
QList<RasterCategory> MaskCategories()
{
    const QString screen = QStringLiteral("Screen");
    return {
        {QStringLiteral("light_masks"),
         QStringLiteral("Light"),
         {{QStringLiteral("light_leak_warm"), QStringLiteral("Warm leak"),
           Glows(Qt::black, {{{0.05, 0.1}, 0.7, QColor(255, 120, 40)}, {{0.95, 0.9}, 0.5, QColor(255, 40, 80)},
                             {{0.2, 0.95}, 0.35, QColor(255, 200, 80, 180)}}),
           screen},
          {QStringLiteral("light_rainbow"), QStringLiteral("Rainbow"), Rainbow(), screen},
          {QStringLiteral("bokeh"), QStringLiteral("Bokeh"), Bokeh(), screen},
          {QStringLiteral("sun_glow"), QStringLiteral("Sun glow"),
           Glows(Qt::black, {{{0.9, 0.08}, 0.9, QColor(255, 220, 150)}, {{0.9, 0.08}, 0.25, QColor(255, 255, 230)}}),
           screen}}},
        {QStringLiteral("texture_masks"),
         QStringLiteral("Texture"),
         {{QStringLiteral("vignette"), QStringLiteral("Vignette"), Vignette(), QStringLiteral("Multiply")},
          {QStringLiteral("grunge"), QStringLiteral("Grunge"), Grunge(), QStringLiteral("Multiply")},
          {QStringLiteral("old_paper"), QStringLiteral("Old paper"), Paper(QColor("#8a6a3a"), QColor("#f3e2c0"), 7, 61),
           QStringLiteral("Overlay")},
          {QStringLiteral("scratches"), QStringLiteral("Scratches"), Scratches(), QStringLiteral("Overlay")}}},
    };
}

// The light tone is shared by the plain and the ruled sheets, so they match. The last field stays
// empty here.
QList<RasterItem> DrawBackgrounds()
{
    const QColor paper("#fbfaf6");
    return {
        {QStringLiteral("paper_white"), QStringLiteral("White paper"), Paper(QColor("#ece9e0"), paper, 9, 67), {}},
        {QStringLiteral("paper_grid"), QStringLiteral("Grid"), RuledPaper(paper, 48, true, false, false), {}},
        {QStringLiteral("paper_lined"), QStringLiteral("Lined"), RuledPaper(paper, 56, false, false, true), {}},
        {QStringLiteral("paper_dotted"), QStringLiteral("Dotted"), RuledPaper(paper, 48, false, true, false), {}},
        {QStringLiteral("chalkboard"), QStringLiteral("Chalkboard"), Chalkboard(), {}},
        {QStringLiteral("kraft"), QStringLiteral("Kraft"), Paper(QColor("#9c7146"), QColor("#c89b6d"), 12, 73), {}},
    };
}

// Paints a simple landscape and lays the overlay on it by its transparency alone; no blend mode is
// applied. The overlay is stretched to the square, whatever its own proportions.
QImage OverStandInPhoto(const QImage& overlay, int pixels)
{
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, pixels);
    sky.setStops({{0, QColor("#7ec8f5")}, {1, QColor("#e0f4fb")}});
    // A new QImage holds undefined pixels; this opaque fill sets all of them before anything is
    // blended on top.
    painter.fillRect(image.rect(), sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor("#7cc576"));
    // The centre lies below the picture, so only a hilltop shows: 1.05 - 0.4 puts its crest at
    // 0.65 of the height.
    painter.drawEllipse(QPointF(pixels * 0.3, pixels * 1.05), pixels * 0.7, pixels * 0.4);
    painter.setBrush(QColor("#5aa85a"));
    painter.drawEllipse(QPointF(pixels * 0.9, pixels * 1.1), pixels * 0.6, pixels * 0.4);
    painter.drawImage(0, 0, overlay.scaled(pixels, pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return image;
}

QImage Thumbnail(const QImage& image, int pixels)
{
    QImage thumbnail = Transparent(pixels, pixels);
    // Fits the whole image into the square and centres it over transparent bars: 1024 x 512 at 100
    // pixels becomes 100 x 50, drawn from y = 25. Smaller images are enlarged.
    const QSizeF fitted = QSizeF(image.size()).scaled(pixels, pixels, Qt::KeepAspectRatio);
    const QImage scaled = image.scaled(fitted.toSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&thumbnail);
    painter.drawImage((pixels - scaled.width()) / 2, (pixels - scaled.height()) / 2, scaled);
    return thumbnail;
}

} // namespace Quorbel::Resources::Tools
