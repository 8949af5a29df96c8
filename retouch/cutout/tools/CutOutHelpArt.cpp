// Draws the cut-out page's help pictures:
//   CutOutHelpArt <package folder>
// writes Assets/cutout_img.jpg (the still: a photo with the part to keep
// painted over, and that part cut out) and Assets/cutout_help.png (the
// animation: square frames side by side, the paint going round the object
// and then the cut) under that folder. The program's own assets/ holds the
// committed output; run this again only to change them.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <cmath>

namespace {

constexpr int FrameSide = 240;
constexpr int PaintFrames = 8;
const QColor Paint(230, 40, 40, 150);

// A small scene in a square of the given side: sky and a field behind the
// object a user would cut out, a round potted plant.
void PaintScene(QPainter& painter, double side)
{
    QLinearGradient sky(0, 0, 0, side);
    sky.setColorAt(0, QColor(120, 170, 225));
    sky.setColorAt(0.62, QColor(205, 225, 240));
    painter.fillRect(QRectF(0, 0, side, side), sky);
    painter.fillRect(QRectF(0, side * 0.62, side, side * 0.38), QColor(120, 160, 80));
}

QPainterPath Plant(double side)
{
    QPainterPath plant;
    plant.addEllipse(QPointF(side * 0.5, side * 0.38), side * 0.2, side * 0.18);
    return plant;
}

QPainterPath Pot(double side)
{
    QPainterPath pot;
    pot.moveTo(side * 0.36, side * 0.55);
    pot.lineTo(side * 0.64, side * 0.55);
    pot.lineTo(side * 0.6, side * 0.8);
    pot.lineTo(side * 0.4, side * 0.8);
    pot.closeSubpath();
    return pot;
}

QPainterPath Object(double side)
{
    return Plant(side).united(Pot(side));
}

void PaintObject(QPainter& painter, double side)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(60, 140, 60));
    painter.drawPath(Plant(side));
    painter.setBrush(QColor(200, 110, 60));
    painter.drawPath(Pot(side));
}

void PaintChecker(QPainter& painter, double side)
{
    const int square = static_cast<int>(side / 12);
    for (int y = 0; y * square < side; ++y)
        for (int x = 0; x * square < side; ++x)
            painter.fillRect(QRectF(x * square, y * square, square, square),
                             (x + y) % 2 ? QColor(200, 200, 200) : QColor(245, 245, 245));
}

// The paint a user lays over the object: a thick stroke along its outline,
// the first `share` of the way round.
void PaintStroke(QPainter& painter, double side, double share)
{
    const QPainterPath outline = Object(side);
    QPainterPath stroke;
    const int steps = 120;
    for (int i = 0; i <= static_cast<int>(steps * share); ++i) {
        const QPointF point = outline.pointAtPercent(std::min(1.0, double(i) / steps));
        if (i == 0)
            stroke.moveTo(point);
        else
            stroke.lineTo(point);
    }
    painter.setPen(QPen(Paint, side * 0.09, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(stroke);
    if (share >= 1) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Paint);
        painter.drawPath(outline);
    }
}

QImage Frame(double share, bool cut)
{
    QImage image(FrameSide, FrameSide, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (cut) {
        PaintChecker(painter, FrameSide);
    } else {
        PaintScene(painter, FrameSide);
    }
    PaintObject(painter, FrameSide);
    if (!cut)
        PaintStroke(painter, FrameSide, share);
    return image;
}

QImage Strip()
{
    QImage strip(FrameSide * (PaintFrames + 2), FrameSide, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    for (int i = 0; i < PaintFrames; ++i)
        painter.drawImage(i * FrameSide, 0, Frame(double(i + 1) / PaintFrames, false));
    // The cut holds for two frames, so it reads before the loop starts over.
    painter.drawImage(PaintFrames * FrameSide, 0, Frame(1, true));
    painter.drawImage((PaintFrames + 1) * FrameSide, 0, Frame(1, true));
    return strip;
}

// Before and after side by side, an arrow between them.
QImage Still()
{
    constexpr int side = 360;
    constexpr double half = side / 2.0;
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(QColor(30, 30, 34));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawImage(QRectF(4, half / 2, half - 12, half - 12), Frame(1, false));
    painter.drawImage(QRectF(half + 8, half / 2, half - 12, half - 12), Frame(1, true));
    painter.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const double y = half;
    painter.drawLine(QPointF(half - 10, y), QPointF(half + 6, y));
    painter.drawLine(QPointF(half + 6, y), QPointF(half - 2, y - 8));
    painter.drawLine(QPointF(half + 6, y), QPointF(half - 2, y + 8));
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    // Drawing needs the GUI library but no screen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: CutOutHelpArt <package folder>\n";
        return 2;
    }
    const QDir package(QString::fromLocal8Bit(argv[1]));
    package.mkpath(QStringLiteral("Assets"));
    if (!Still().save(package.filePath(QStringLiteral("Assets/cutout_img.jpg")), "JPG", 90))
        return 1;
    if (!Strip().save(package.filePath(QStringLiteral("Assets/cutout_help.png"))))
        return 1;
    return 0;
}
