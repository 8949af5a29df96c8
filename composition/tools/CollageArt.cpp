/*
 * Produces collage material of two kinds: painted frames with photo boxes, and grid layouts
 * described as data. A frame is built by filling a picture and then painting over it from the same
 * box list that it returns, so the holes and the boxes agree. Grids start as short lists of cell
 * counts, which become rectangles in a unit square, so one layout fits any proportions. From those
 * rectangles the remaining functions derive outline text, groups of edges that share a dividing
 * line, and a small icon. The outline and the edge groups share one numbering of sides and must
 * change together.
 */
#include "composition/tools/CollageArt.h"

#include "composition/tools/RasterArt.h"
#include "composition/tools/VectorDrawing.h"

#include <QMap>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Quorbel::Resources::Tools {
namespace {

constexpr int kPicture = 1024;
const QColor kPhotoStandIn("#d9d9d9");

QImage Cork()
{
    QImage image(kPicture, kPicture, QImage::Format_RGB32);
    for (int y = 0; y < kPicture; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kPicture; ++x) {
            // One noise value drives all three channels, so the colour gets lighter or darker but
            // stays brown. At 0.5 the pixel is (185, 137, 87).
            const double n = FractalNoise(x / 24.0, y / 24.0, 3, 97);
            line[x] = qRgb(150 + static_cast<int>(n * 70), 110 + static_cast<int>(n * 55), 70 + static_cast<int>(n * 35));
        }
    }
    return image;
}

// A white card around a box, turned with it; the box itself in a neutral
// grey that the photo covers.
void Card(QPainter& painter, const ImageInfo& box, double margin, double bottom)
{
    painter.save();
    // The origin moves to the middle of the box before the rotation, so the card turns about its
    // own centre and the box position stays that of the unturned rectangle.
    painter.translate(box.posX + box.width / 2.0, box.posY + box.height / 2.0);
    painter.rotate(box.angle);
    const QRectF photo(-box.width / 2.0, -box.height / 2.0, box.width, box.height);
    const QRectF card = photo.adjusted(-margin, -margin, margin, bottom);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 60));
    // The shadow goes first so that the card covers all but its offset edge. The offset is applied
    // in turned coordinates, so the shadow leans with the card.
    painter.drawRect(card.translated(8, 10));
    painter.setBrush(QColor("#fdfdfb"));
    painter.drawRect(card);
    painter.setBrush(kPhotoStandIn);
    painter.drawRect(photo);
    painter.restore();
}

CollageFrameItem Polaroids()
{
    CollageFrameItem item{QStringLiteral("polaroids"), QStringLiteral("Polaroids"), Cork(),
                          {{120, 230, 380, 380, -6}, {540, 380, 380, 380, 5}}};
    // The painter works directly on the picture inside the item, which therefore has to exist,
    // with its cork, before this line.
    QPainter painter(&item.picture);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const ImageInfo& box : item.boxes)
        Card(painter, box, 22, 90);
    return item;
}

CollageFrameItem Filmstrip()
{
    CollageFrameItem item{QStringLiteral("filmstrip"), QStringLiteral("Filmstrip"),
                          QImage(kPicture, kPicture, QImage::Format_RGB32),
                          {{56, 372, 280, 280, 0}, {372, 372, 280, 280, 0}, {688, 372, 280, 280, 0}}};
    item.picture.fill(QColor("#2b2b2b"));
    QPainter painter(&item.picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The band runs from 296 to 728. Both rows of holes sit 20 inside its edges, and the photo
    // boxes lie between them from 372 to 652.
    painter.fillRect(QRectF(0, 296, kPicture, 432), QColor("#101010"));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor("#e0e0e0"));
    // Holes repeat every 73 pixels; the last of the 14 spans 963 to 997, still inside the picture.
    for (int i = 0; i < 14; ++i) {
        painter.drawRoundedRect(QRectF(14 + i * 73.0, 316, 34, 30), 6, 6);
        painter.drawRoundedRect(QRectF(14 + i * 73.0, 678, 34, 30), 6, 6);
    }
    painter.setBrush(kPhotoStandIn);
    for (const ImageInfo& box : item.boxes)
        painter.drawRect(box.posX, box.posY, box.width, box.height);
    return item;
}

CollageFrameItem FourHearts()
{
    CollageFrameItem item{QStringLiteral("four_hearts"), QStringLiteral("Four with hearts"),
                          QImage(kPicture, kPicture, QImage::Format_RGB32),
                          {{88, 88, 392, 392, 0}, {544, 88, 392, 392, 0}, {88, 544, 392, 392, 0}, {544, 544, 392, 392, 0}}};
    item.picture.fill(QColor("#fdf2e9"));
    QPainter painter(&item.picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const VectorDrawing heart = VectorDrawing().Fill(PathData::Heart({128, 128}, 220), QColor("#f8a5b5"));
    // The hearts are painted before the cards. The middle one spans 486 to 538 while the cards'
    // corners come in to 496 and 528, so the cards overlap its corners.
    for (const QPointF at : {QPointF(512, 512), QPointF(512, 40), QPointF(512, 984), QPointF(40, 512),
                             QPointF(984, 512), QPointF(40, 40), QPointF(984, 40), QPointF(40, 984),
                             QPointF(984, 984)})
        heart.Paint(painter, QRectF(at - QPointF(26, 26), QSizeF(52, 52)));
    for (const ImageInfo& box : item.boxes)
        Card(painter, box, 16, 16);
    return item;
}

// Bands of equal size, each cut into equal cells: rows stacked from the top
// (each cut left to right), or columns from the left (each cut top to bottom).
GridTemplate MakeBands(const QString& key, bool columns, const QList<int>& counts)
{
    GridTemplate grid{key, {}};
    const double bandSize = 1.0 / counts.size();
    for (qsizetype band = 0; band < counts.size(); ++band) {
        // Limits come from the index and not from a running sum, so rounding does not build up
        // across bands. For rows with counts {1, 2}, the first band gives one cell over the full
        // width and the second gives two cells of half the width, each band 0.5 high.
        const double from = band * bandSize, to = (band + 1) * bandSize;
        for (int cell = 0; cell < counts[band]; ++cell) {
            const double start = static_cast<double>(cell) / counts[band];
            const double end = static_cast<double>(cell + 1) / counts[band];
            grid.cells.append(columns ? QRectF(QPointF(from, start), QPointF(to, end))
                                      : QRectF(QPointF(start, from), QPointF(end, to)));
        }
    }
    return grid;
}

QString Fraction(double value)
{
    // Four decimals are always written, so there is a point that stops the stripping of zeros
    // before it can eat into the whole part. 0.5 goes from "0.5000" to "0.5", 1 from "1.0000" to
    // "1", and a third stays "0.3333".
    QString text = QString::number(value, 'f', 4);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

// One side of one cell. The line is its x when vertical and its y when horizontal; low and high
// are the stretch it covers along the other axis. The edge number counts 0 left, 1 bottom, 2
// right, 3 top.
struct CellEdge {
    int cell;
    int edge;
    bool vertical;
    double line;
    double low;
    double high;
};

} // namespace

QList<CollageFrameItem> CollageFrames() { return {Polaroids(), Filmstrip(), FourHearts()}; }

QList<GridCategory> GridCategories()
{
    struct Bands {
        bool columns;
        QList<int> counts;
    };
    // Rows (false) or columns (true) of equal size, each cut into the count
    // of cells, fewest cells first.
    const QList<Bands> square = {
        {false, {2}},    {false, {1, 1}},    {false, {3}},       {false, {1, 1, 1}}, {false, {1, 2}},
        {true, {1, 2}},  {false, {2, 2}},    {false, {1, 3}},    {true, {1, 3}},     {false, {4}},
        {false, {2, 3}}, {true, {2, 3}},     {false, {1, 2, 2}}, {false, {3, 3}},    {false, {2, 2, 2}},
        {false, {1, 2, 3}}, {false, {3, 4}}, {false, {2, 3, 2}}, {true, {1, 3, 3}},  {false, {4, 4}},
        {false, {2, 2, 2, 2}}, {false, {3, 2, 3}}, {false, {3, 3, 3}}, {false, {4, 1, 4}}, {true, {2, 3, 4}},
    };
    const QList<Bands> landscape = {
        {false, {2}},       {false, {1, 1}},    {false, {3}},    {true, {1, 2}},    {false, {2, 2}},
        {true, {1, 3}},     {true, {2, 1, 2}},  {false, {2, 3}}, {false, {3, 3}},   {true, {2, 2, 2}},
        {true, {2, 3, 2}},  {false, {3, 4}},    {false, {4, 4}}, {true, {3, 2, 3}}, {false, {3, 3, 3}},
        {false, {4, 1, 4}},
    };
    // A portrait collage takes the landscape layouts turned on their side.
    QList<Bands> portrait = landscape;
    // Flipping the flag swaps the axes of every layout: rows {1, 2}, one wide cell above two,
    // become one tall cell beside two. The counts and the cell order stay as they are.
    for (Bands& bands : portrait)
        bands.columns = !bands.columns;
    // The cover is wide and low: mostly columns.
    const QList<Bands> cover = {
        {false, {2}},          {false, {3}},          {true, {2, 1}},          {false, {4}},
        {true, {1, 2, 1}},     {true, {2, 1, 2}},     {true, {2, 2, 2}},       {true, {2, 1, 2, 2}},
        {true, {2, 2, 2, 2}},  {true, {2, 2, 1, 2, 2}},
    };
    // Strips: one line of cells, across or down.
    QList<Bands> lines;
    // Each band holds a single cell, so the first layout of a pair stacks its cells and the second
    // sets them side by side. For two cells these get the keys "lines_2a" and "lines_2b".
    for (int cells = 2; cells <= 9; ++cells) {
        lines.append({false, QList<int>(cells, 1)});
        lines.append({true, QList<int>(cells, 1)});
    }

    const auto category = [](const QString& key, const QString& title, double height, const QList<Bands>& list) {
        GridCategory result{key, title, 1, height, {}};
        QMap<int, int> letters;  // the next letter of each cell count
        for (const Bands& bands : list) {
            const int cells = std::accumulate(bands.counts.begin(), bands.counts.end(), 0);
            // Letters run separately for each total of cells, and a total seen for the first time
            // starts at 'a'. In the square list {2} becomes "square_2a", {1, 1} "square_2b" and
            // {3} "square_3a". The keys thus depend on list order: a layout inserted in the middle
            // renames the later ones with the same total.
            const QChar letter(u'a' + letters[cells]++);
            result.grids.append(MakeBands(QStringLiteral("%1_%2%3").arg(key).arg(cells).arg(letter), bands.columns,
                                          bands.counts));
        }
        return result;
    };
    return {category(QStringLiteral("square"), QStringLiteral("1:1"), 1, square),
            category(QStringLiteral("landscape"), QStringLiteral("4:3"), 3.0 / 4, landscape),
            category(QStringLiteral("portrait"), QStringLiteral("3:4"), 4.0 / 3, portrait),
            category(QStringLiteral("fb"), QStringLiteral("FB"), 1 / 2.7, cover),
            category(QStringLiteral("lines"), QStringLiteral("Lines"), 1, lines)};
}

QStringList GridPaths(const QList<QRectF>& cells)
{
    QStringList paths;
    for (const QRectF& cell : cells) {
        const QString l = Fraction(cell.left()), t = Fraction(cell.top());
        const QString r = Fraction(cell.right()), b = Fraction(cell.bottom());
        // The corners go top left, bottom left, bottom right, top right, so the segments are the
        // left, bottom, right and closing top side, matching the edge numbers in GridControls. The
        // left half of a grid gives "0,0 0,1 0.5,1 0.5,0".
        paths << QStringLiteral("%1,%2 %1,%3 %4,%3 %4,%2").arg(l, t, b, r);
    }
    return paths;
}

// Each returned string lists the cell sides that lie on one connected piece of a dividing line, as
// cell, edge and direction. Two columns give the single entry "0,2,v 1,0,v": the right side of
// cell 0 and the left side of cell 1. A grid with one cell gives an empty list.
QStringList GridControls(const QList<QRectF>& cells)
{
    // Sides on the outer border of the unit square are left out, with a tolerance for rounding.
    const auto inner = [](double line) { return line > 1e-9 && line < 1 - 1e-9; };
    QList<CellEdge> edges;
    for (int i = 0; i < cells.size(); ++i) {
        const QRectF& c = cells[i];
        const CellEdge sides[] = {{i, 0, true, c.left(), c.top(), c.bottom()},
                                  {i, 1, false, c.bottom(), c.left(), c.right()},
                                  {i, 2, true, c.right(), c.top(), c.bottom()},
                                  {i, 3, false, c.top(), c.left(), c.right()}};
        for (const CellEdge& edge : sides) {
            if (inner(edge.line))
                edges.append(edge);
        }
    }
    // Group edges on one line into pieces that overlap one another, in the
    // order their first edge appears.
    QList<int> group(edges.size(), -1);
    int groups = 0;
    for (qsizetype first = 0; first < edges.size(); ++first) {
        if (group[first] >= 0)
            continue;
        group[first] = groups;
        // Passes repeat until nothing joins, because an edge may touch the group only through one
        // that was added later. In rows {1, 2} the bottom of cell 0 ties together the tops of
        // cells 1 and 2, which do not overlap each other.
        for (bool grown = true; grown;) {
            grown = false;
            for (qsizetype i = 0; i < edges.size(); ++i) {
                if (group[i] >= 0)
                    continue;
                for (qsizetype j = 0; j < edges.size(); ++j) {
                    const CellEdge& a = edges[i];
                    const CellEdge& b = edges[j];
                    // Lines are compared with a tolerance because a rectangle's right and bottom
                    // are computed from its position and size. The overlap must have real length:
                    // in a two by two grid the halves of the middle line meet only at a point, so
                    // they form separate groups.
                    if (group[j] == groups && a.vertical == b.vertical && std::abs(a.line - b.line) < 1e-9 &&
                        std::min(a.high, b.high) - std::max(a.low, b.low) > 1e-9) {
                        group[i] = groups;
                        grown = true;
                        break;
                    }
                }
            }
        }
        ++groups;
    }
    QStringList controls;
    for (int g = 0; g < groups; ++g) {
        QStringList entries;
        // Entries follow the order of the cells, not the order in which edges joined the group, so
        // the text does not depend on how the passes ran.
        for (qsizetype i = 0; i < edges.size(); ++i) {
            if (group[i] == g)
                entries << QStringLiteral("%1,%2,%3").arg(edges[i].cell).arg(edges[i].edge).arg(QChar(edges[i].vertical ? u'v' : u'h'));
        }
        controls << entries.join(u' ');
    }
    return controls;
}

QImage GridIcon(const QList<QRectF>& cells, double aspect, int pixels)
{
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor("#eceff1"));
    painter.drawRoundedRect(QRectF(0, 0, pixels, pixels), pixels * 0.06, pixels * 0.06);
    const double margin = pixels * 0.06, gap = pixels * 0.025;
    const double side = pixels - 2 * margin;
    // The aspect is width over height, and the longer side fills the space within the margin. At
    // 100 pixels and 4:3 the margin is 6, the grid measures 88 by 66 and starts at (6, 17).
    const QSizeF inner = aspect >= 1 ? QSizeF(side, side / aspect) : QSizeF(side * aspect, side);
    const QPointF origin((pixels - inner.width()) / 2, (pixels - inner.height()) / 2);
    painter.setBrush(QColor("#7986cb"));
    for (const QRectF& cell : cells) {
        // Every cell shrinks by the gap on all four sides, so neighbours stand two gaps apart, 5
        // pixels in a 100 pixel icon.
        const QRectF box(origin.x() + cell.left() * inner.width() + gap, origin.y() + cell.top() * inner.height() + gap,
                         cell.width() * inner.width() - 2 * gap, cell.height() * inner.height() - 2 * gap);
        painter.drawRoundedRect(box, pixels * 0.03, pixels * 0.03);
    }
    return image;
}

} // namespace Quorbel::Resources::Tools
