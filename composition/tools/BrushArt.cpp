/*
 * Generates brush stamps, a preview stroke and a checkerboard tile in code, without loading any
 * picture. The stamps start from a transparent square and are painted in white, so that alpha
 * alone carries the shape. Most go through one helper that prepares the painter and hands the
 * drawing function the side length, in which all its coordinates are expressed. The random-looking
 * stamps use fixed seeds, so repeated calls give the same picture. The preview takes a finished
 * stamp and lays it repeatedly along a curve.
 */
#include "composition/tools/BrushArt.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>

#include <cmath>
#include <functional>
#include <numbers>

namespace Quorbel::Resources::Tools {

namespace {

QImage Blank(int pixels)
{
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Sets up white fill, no outline and antialiasing before calling draw, so a drawing function
// changes the pen or brush only where it differs. The painter lives for one call, so such changes
// do not reach the next stamp.
QImage Painted(int pixels, const std::function<void(QPainter&, qreal)>& draw)
{
    QImage image = Blank(pixels);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    draw(painter, pixels);
    return image;
}

QImage SoftRound(int pixels, qreal hardness)
{
    return Painted(pixels, [hardness](QPainter& p, qreal s) {
        QRadialGradient g(s / 2, s / 2, s / 2);
        g.setColorAt(0, Qt::white);
        g.setColorAt(hardness, Qt::white);
        // The rim is transparent white rather than transparent black, so the colour stays white
        // through the fade.
        g.setColorAt(1, QColor(255, 255, 255, 0));
        p.setBrush(g);
        p.drawEllipse(QRectF(0, 0, s, s));
    });
}

QPainterPath Star(qreal s, int points, qreal inner)
{
    QPainterPath path;
    // Even steps are outer tips and odd steps inner corners, starting straight up. Five points
    // give ten corners, 36 degrees apart.
    for (int i = 0; i < 2 * points; ++i) {
        const qreal r = (i % 2 == 0 ? 0.48 : 0.48 * inner) * s;
        const qreal a = -std::numbers::pi / 2 + i * std::numbers::pi / points;
        const QPointF pt(s / 2 + r * std::cos(a), s / 2 + r * std::sin(a));
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    return path;
}

// Scattered dots from a fixed seed, denser towards the centre.
QImage Scatter(int pixels, quint32 seed, int dots, qreal largest)
{
    return Painted(pixels, [seed, dots, largest](QPainter& p, qreal s) {
        QRandomGenerator random(seed);
        for (int i = 0; i < dots; ++i) {
            // The square root alone would spread dots evenly over the disc; the second random
            // factor pulls them inwards. Each draw advances the generator, so adding or removing
            // one changes the dots that follow.
            const qreal r = 0.45 * s * std::sqrt(random.generateDouble()) * random.generateDouble();
            const qreal a = 2 * std::numbers::pi * random.generateDouble();
            // Diameters run from a fifth of the largest up to the largest: with 0.12 at 100
            // pixels, from 2.4 to 12 pixels.
            const qreal d = s * largest * (0.2 + 0.8 * random.generateDouble());
            p.setOpacity(0.5 + 0.5 * random.generateDouble());
            p.drawEllipse(QPointF(s / 2 + r * std::cos(a), s / 2 + r * std::sin(a)), d / 2, d / 2);
        }
    });
}

// Grainy coverage: a soft round whose alpha is broken by noise.
QImage Chalk(int pixels, quint32 seed)
{
    QImage image = SoftRound(pixels, 0.6);
    QRandomGenerator random(seed);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // About 45% of the pixels are cleared and the rest keep 60 to 100% of their alpha, as
            // the upper bound 101 is exclusive. An alpha of 200 kept at 80% becomes 160.
            const int alpha = qAlpha(row[x]) * (random.bounded(100) < 45 ? 0 : random.bounded(60, 101)) / 100;
            // The format is premultiplied, so white at this coverage has every channel equal to
            // alpha.
            row[x] = qRgba(alpha, alpha, alpha, alpha);
        }
    }
    return image;
}

} // namespace

QList<BrushStamp> BrushStamps(int pixels)
{
    const auto stamp = [pixels](const std::function<void(QPainter&, qreal)>& draw) { return Painted(pixels, draw); };
    return {
        {QStringLiteral("1"), SoftRound(pixels, 0.0)},
        {QStringLiteral("2"), SoftRound(pixels, 0.85)},
        {QStringLiteral("3"), stamp([](QPainter& p, qreal s) { p.drawRect(QRectF(0.1 * s, 0.1 * s, 0.8 * s, 0.8 * s)); })},
        {QStringLiteral("4"), Chalk(pixels, 4)},
        {QStringLiteral("5"), stamp([](QPainter& p, qreal s) { p.drawPath(Star(s, 5, 0.45)); })},
        {QStringLiteral("6"), stamp([](QPainter& p, qreal s) {
             p.setBrush(Qt::NoBrush);
             // The pen straddles the outline, so the ring spans 0.05 to 0.95 of the side.
             p.setPen(QPen(Qt::white, 0.1 * s));
             p.drawEllipse(QRectF(0.1 * s, 0.1 * s, 0.8 * s, 0.8 * s));
         })},
        {QStringLiteral("7"), stamp([](QPainter& p, qreal s) {
             // A flat nib turned 45 degrees, for calligraphic strokes.
             p.translate(s / 2, s / 2);
             p.rotate(-45);
             p.drawEllipse(QRectF(-0.48 * s, -0.09 * s, 0.96 * s, 0.18 * s));
         })},
        {QStringLiteral("8"), Scatter(pixels, 8, 40, 0.12)},
        {QStringLiteral("9"), stamp([](QPainter& p, qreal s) {
             p.setPen(QPen(Qt::white, 0.04 * s, Qt::SolidLine, Qt::RoundCap));
             for (int i = 0; i < 6; ++i) {
                 // Each line leans 0.1 to the left going down. The first ends at 0.02, where half
                 // the pen width just reaches the image edge.
                 const qreal x = (0.12 + 0.15 * i) * s;
                 p.drawLine(QPointF(x, 0.1 * s), QPointF(x - 0.1 * s, 0.9 * s));
             }
         })},
        {QStringLiteral("10"), stamp([](QPainter& p, qreal s) {
             QPainterPath heart;
             heart.moveTo(0.5 * s, 0.88 * s);
             heart.cubicTo(0.05 * s, 0.55 * s, 0.1 * s, 0.12 * s, 0.5 * s, 0.3 * s);
             heart.cubicTo(0.9 * s, 0.12 * s, 0.95 * s, 0.55 * s, 0.5 * s, 0.88 * s);
             p.drawPath(heart);
         })},
        {QStringLiteral("11"), stamp([](QPainter& p, qreal s) {
             p.drawPolygon(QPolygonF({QPointF(0.5 * s, 0.04 * s), QPointF(0.96 * s, 0.5 * s),
                                      QPointF(0.5 * s, 0.96 * s), QPointF(0.04 * s, 0.5 * s)}));
         })},
        {QStringLiteral("12"), Scatter(pixels, 12, 400, 0.025)},
        {QStringLiteral("13"), stamp([](QPainter& p, qreal s) {
             QPainterPath leaf;
             leaf.moveTo(0.5 * s, 0.04 * s);
             leaf.quadTo(0.95 * s, 0.5 * s, 0.5 * s, 0.96 * s);
             leaf.quadTo(0.05 * s, 0.5 * s, 0.5 * s, 0.04 * s);
             p.drawPath(leaf);
         })},
    };
}

QImage StrokePreview(const QImage& stamp, int pixels)
{
    QImage image = Blank(pixels);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const qreal dab = pixels * 0.28;
    for (int i = 0; i <= 60; ++i) {
        const qreal t = i / 60.0;
        // The centre runs from half a dab to half a dab before the far edge, so no dab is cut off.
        // At 100 pixels the dab is 28 and x goes from 14 to 86 in steps of 1.2.
        const qreal x = dab / 2 + t * (pixels - dab);
        const qreal y = pixels / 2.0 + std::sin(t * 2 * std::numbers::pi) * (pixels - dab) * 0.35;
        // A single dab is faint; the heavy overlap of the 61 dabs builds up the stroke.
        painter.setOpacity(0.35);
        painter.drawImage(QRectF(x - dab / 2, y - dab / 2, dab, dab), stamp);
    }
    return image;
}

QImage CheckerboardTile(int square)
{
    QImage tile(2 * square, 2 * square, QImage::Format_RGB32);
    QPainter painter(&tile);
    // The new image has undefined pixels, so white covers all of it first. Grey then takes two
    // opposite corners, which lets the tile repeat without a seam.
    painter.fillRect(tile.rect(), QColor(255, 255, 255));
    painter.fillRect(QRect(square, 0, square, square), QColor(204, 204, 204));
    painter.fillRect(QRect(0, square, square, square), QColor(204, 204, 204));
    return tile;
}

} // namespace Quorbel::Resources::Tools
