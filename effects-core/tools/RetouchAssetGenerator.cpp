// Draws the point-retouch pages' packaged pictures:
//   RetouchAssetGenerator <package folder>
// writes Assets/handle_drag.png (the ring's resize handle) and
// Assets/elipsBlemish.svg (the blemish cursor: one circular path) under that
// folder. The program's own assets/ holds the committed output; run this
// again only to change them.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

namespace {

// A white disc with a dark rim and a double arrow along the diagonal the
// handle is dragged on.
QImage DragHandle()
{
    constexpr int side = 80;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(30, 30, 30, 200), 4));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(4, 4, side - 8, side - 8));
    painter.setPen(QPen(QColor(30, 30, 30), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(QPointF(24, 24), QPointF(56, 56));
    for (const auto& [tip, back] : {std::pair{QPointF(22, 22), 1.0}, std::pair{QPointF(58, 58), -1.0}}) {
        QPainterPath head;
        head.moveTo(tip + QPointF(0, 14 * back));
        head.lineTo(tip);
        head.lineTo(tip + QPointF(14 * back, 0));
        painter.drawPath(head);
    }
    return image;
}

// A circle of radius 50 in four cubic arcs, so that any path reader draws it.
QString BlemishCursor()
{
    return QStringLiteral(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\" viewBox=\"0 0 100 100\">\n"
        "  <path fill=\"none\" stroke=\"#FFFFFF\" stroke-width=\"3\" "
        "d=\"M100 50C100 77.614 77.614 100 50 100C22.386 100 0 77.614 0 50C0 22.386 22.386 0 50 0"
        "C77.614 0 100 22.386 100 50Z\"/>\n"
        "</svg>\n");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: RetouchAssetGenerator <package folder>\n";
        return 2;
    }
    const QDir package(QString::fromLocal8Bit(argv[1]));
    package.mkpath(QStringLiteral("Assets"));
    if (!DragHandle().save(package.filePath(QStringLiteral("Assets/handle_drag.png"))))
        return 1;
    QFile svg(package.filePath(QStringLiteral("Assets/elipsBlemish.svg")));
    if (!svg.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    svg.write(BlemishCursor().toUtf8());
    return 0;
}
