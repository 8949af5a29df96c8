#include "resources/CollageLayout.h"
#include "resources/Detail.h"
#include "import/chooser/CollageFunctions.h"

#include <QBrush>
#include <QPen>
#include <QGraphicsRectItem>
#include <QImage>

#include <gtest/gtest.h>

#include <stdexcept>

namespace Quorbel::Controls {
namespace {

const QRgb LightGrey = qRgb(0xF0, 0xF0, 0xF0);
const QRgb DarkGrey = qRgb(0x4D, 0x4D, 0x4F);
const QRgb Red = qRgb(220, 20, 20);
const QRgb Blue = qRgb(20, 20, 220);

QImage Solid(QRgb colour, QSize size = {40, 30})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

Resources::Detail Template(double width, double height, QStringList paths)
{
    Resources::Detail detail;
    detail.width = width;
    detail.height = height;
    detail.paths = std::move(paths);
    detail.cellCount = static_cast<qint32>(detail.paths.size());
    return detail;
}

// A collage twice as wide as high cut into a left and a right half, and
// one of three columns.
Resources::Detail Halves() { return Template(2, 1, {"0,0 0.5,0 0.5,1 0,1", "0.5,0 1,0 1,1 0.5,1"}); }
Resources::Detail Columns()
{
    return Template(3, 1, {"0,0 0.3333,0 0.3333,1 0,1", "0.3333,0 0.6667,0 0.6667,1 0.3333,1",
                           "0.6667,0 1,0 1,1 0.6667,1"});
}

QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xFF000000u; }

TEST(CollageFunctionsTest, PreviewOutlinesEachCellAtTheBorderWidthAndFillsThemInOrder)
{
    const QImage preview = CollageFunctions::CrateIconSourceAsync(nullptr, Halves(), 190, 3, {Solid(Red), Solid(Blue)}, true);
    // 190 by 95 units at 1.5 pixels a unit.
    ASSERT_EQ(preview.size(), QSize(285, 143));
    EXPECT_EQ(preview.devicePixelRatio(), 1.5);
    const int y = 70;
    // The outer gap is one border (4.5 px) of light grey inside the frame.
    for (int x : {1, 2, 3})
        EXPECT_EQ(At(preview, x, y), LightGrey) << x;
    EXPECT_EQ(At(preview, 6, y), Red);
    EXPECT_EQ(At(preview, 138, y), Red);
    // The cells meet at 95 units (142.5 px) behind a band 3 units wide.
    for (int x : {141, 142, 143})
        EXPECT_EQ(At(preview, x, y), LightGrey) << x;
    EXPECT_EQ(At(preview, 147, y), Blue);
    EXPECT_EQ(At(preview, 278, y), Blue);
    for (int x : {281, 282})
        EXPECT_EQ(At(preview, x, y), LightGrey) << x;
    // The black frame lies on the very edge.
    EXPECT_LT(qGray(At(preview, 0, y)), 0xF0);
    EXPECT_LT(qGray(At(preview, 140, 0)), 0xF0);
}

TEST(CollageFunctionsTest, PicturesRunningOutRepeatOrLeaveGreyCells)
{
    struct Case {
        const char* name;
        QList<QImage> brushes;
        bool isRepeat;
        QRgb third;
    };
    const Case cases[] = {
        {"repeated", {Solid(Red), Solid(Blue)}, true, Red},
        {"not repeated", {Solid(Red), Solid(Blue)}, false, DarkGrey},
        {"no pictures", {}, true, DarkGrey},
    };
    for (const Case& c : cases) {
        const QImage preview = CollageFunctions::CrateIconSourceAsync(nullptr, Columns(), 190, 3, c.brushes, c.isRepeat);
        const int y = preview.height() / 2;
        const QRgb first = c.brushes.isEmpty() ? DarkGrey : Red;
        const QRgb second = c.brushes.isEmpty() ? DarkGrey : Blue;
        EXPECT_EQ(At(preview, 45, y), first) << c.name;
        EXPECT_EQ(At(preview, 142, y), second) << c.name;
        EXPECT_EQ(At(preview, 240, y), c.third) << c.name;
    }
}

TEST(CollageFunctionsTest, APictureThatDidNotDecodeLeavesItsCellGreyAndKeepsTheOrder)
{
    const QImage preview =
        CollageFunctions::CrateIconSourceAsync(nullptr, Columns(), 190, 3, {Solid(Red), QImage(), Solid(Blue)}, false);
    const int y = preview.height() / 2;
    EXPECT_EQ(At(preview, 45, y), Red);
    EXPECT_EQ(At(preview, 142, y), DarkGrey);
    EXPECT_EQ(At(preview, 240, y), Blue);
}

TEST(CollageFunctionsTest, PictureCoversTheCellFromItsTopLeftCorner)
{
    // A picture twice as wide as high, green on the left, yellow on the
    // right, in a square cell: scaled to the cell's height, its left half
    // covers the cell; centred, the yellow would show.
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            picture.setPixel(x, y, qRgb(0, 200, 0));
    const QImage preview =
        CollageFunctions::CrateIconSourceAsync(nullptr, Template(1, 1, {"0,0 1,0 1,1 0,1"}), 70, 2, {picture}, false);
    ASSERT_EQ(preview.size(), QSize(105, 105));
    for (const QPoint p : {QPoint(8, 8), QPoint(52, 52), QPoint(96, 96), QPoint(96, 8)})
        EXPECT_EQ(qGreen(At(preview, p.x(), p.y())), 200) << p.x() << "," << p.y();
}

TEST(CollageFunctionsTest, DrawsIntoTheTargetWhenItFitsAndIntoANewImageOtherwise)
{
    const Resources::Detail halves = Halves();
    QImage target = CollageFunctions::CrateIconSourceAsync(nullptr, halves, 190, 3, {Solid(Red)}, true);
    const uchar* const pixels = target.constBits();
    const QImage redrawn = CollageFunctions::CrateIconSourceAsync(&target, halves, 190, 3, {Solid(Blue)}, true);
    EXPECT_EQ(target.constBits(), pixels);
    EXPECT_EQ(redrawn.constBits(), pixels);
    EXPECT_EQ(At(target, 40, 70), Blue);
    // Another size cannot reuse it: a new image, the target untouched.
    const QImage smaller = CollageFunctions::CrateIconSourceAsync(&target, halves, 70, 3, {Solid(Red)}, true);
    EXPECT_EQ(smaller.size(), QSize(105, 53));
    EXPECT_EQ(At(target, 40, 70), Blue);
}

TEST(CollageFunctionsTest, TemplatesWithoutCellsOrSizeOrWithBrokenCells)
{
    // No cells: the background inside the frame.
    const QImage empty = CollageFunctions::CrateIconSourceAsync(nullptr, Template(1, 1, {}), 70, 3, {Solid(Red)}, true);
    EXPECT_EQ(At(empty, 52, 52), LightGrey);
    EXPECT_THROW(CollageFunctions::CrateIconSourceAsync(nullptr, Template(0, 1, {"0,0 1,0 1,1"}), 70, 3, {}, true),
                 std::invalid_argument);
    EXPECT_THROW(CollageFunctions::CrateIconSourceAsync(nullptr, Template(1, 1, {"0,0 x,1"}), 70, 3, {}, true),
                 Resources::CollageLayoutError);
}

TEST(CollageFunctionsTest, IconsArePaintedOnTheStrokeWithTheFillsInTurn)
{
    struct Case {
        const char* name;
        Resources::Detail detail;
        QList<QBrush> brushes;
        std::optional<QBrush> stroke;
        QSize size;
        QList<QRgb> cells;
        QRgb outline;
    };
    const QBrush red{QColor(Red)};
    const QBrush blue{QColor(Blue)};
    const Resources::Detail fiveRows = Template(1, 2.5, {"0,0 1,0 1,0.2 0,0.2", "0,0.2 1,0.2 1,0.4 0,0.4",
                                                         "0,0.4 1,0.4 1,0.6 0,0.6", "0,0.6 1,0.6 1,0.8 0,0.8",
                                                         "0,0.8 1,0.8 1,1 0,1"});
    const Case cases[] = {
        {"no brushes", Columns(), {}, std::nullopt, {160, 53}, {LightGrey, LightGrey, LightGrey}, DarkGrey},
        {"two brushes, five cells", fiveRows, {red, blue}, std::nullopt, {64, 160}, {Red, Blue, Red, Blue, Red}, DarkGrey},
        {"own stroke", Halves(), {blue}, red, {160, 80}, {Blue, Blue}, Red},
    };
    for (const Case& c : cases) {
        const QImage icon = CollageFunctions::CrateIconAsync(c.detail, 160, 2, c.brushes, c.stroke);
        ASSERT_EQ(icon.size(), c.size) << c.name;
        // Cells of equal share along the longer side, sampled at their middles.
        const bool across = c.size.width() >= c.size.height();
        const int n = int(c.cells.size());
        for (int i = 0; i < n; ++i) {
            const double along = (i + 0.5) * (across ? c.size.width() : c.size.height()) / n;
            const QPoint p = across ? QPoint(int(along), c.size.height() / 2) : QPoint(c.size.width() / 2, int(along));
            EXPECT_EQ(At(icon, p.x(), p.y()), c.cells[i]) << c.name << " cell " << i;
        }
        // The frame: the outline of the cells over the stroke background.
        EXPECT_EQ(At(icon, 0, 0), c.outline) << c.name;
        EXPECT_EQ(At(icon, c.size.width() - 1, c.size.height() / 2), c.outline) << c.name;
    }
}

TEST(CollageFunctionsTest, IconsOfBrokenTemplatesFail)
{
    EXPECT_THROW(CollageFunctions::CrateIconAsync(Template(1, 0, {"0,0 1,0 1,1"}), 160, 2), std::invalid_argument);
    EXPECT_THROW(CollageFunctions::CrateIconAsync(Template(1, 1, {"0,0 x,1"}), 160, 2), Resources::CollageLayoutError);
    // A cell of no vertices.
    EXPECT_ANY_THROW(CollageFunctions::CrateIconAsync(Template(1, 1, {"0,0 1,0 1,1", ""}), 160, 2));
    // No cells: the stroke alone.
    const QImage empty = CollageFunctions::CrateIconAsync(Template(1, 1, {}), 160, 2);
    EXPECT_EQ(At(empty, 80, 80), DarkGrey);
}

TEST(CollageFunctionsTest, TryRenderDrawsTheItemAndItsChildrenAloneFittedIntoTheSize)
{
    // A 100 × 50 item, red on its left half by a child, under a parent
    // that must not show, with a hidden child that must not show either.
    QGraphicsRectItem parent(0, 0, 300, 300);
    parent.setBrush(Qt::green);
    auto* item = new QGraphicsRectItem(0, 0, 100, 50, &parent);
    item->setBrush(QColor(Blue));
    item->setPen(QPen(Qt::NoPen));
    item->setPos(40, 40);
    auto* child = new QGraphicsRectItem(0, 0, 50, 50, item);
    child->setBrush(QColor(Red));
    child->setPen(QPen(Qt::NoPen));
    auto* hidden = new QGraphicsRectItem(0, 0, 100, 50, item);
    hidden->setBrush(Qt::green);
    hidden->setVisible(false);

    const QImage image = CollageFunctions::TryRender(item, 200, 200);
    ASSERT_EQ(image.size(), QSize(200, 200));
    // Scaled by 2, centred: 200 × 100 from y 50.
    EXPECT_EQ(qAlpha(image.pixel(100, 20)), 0);
    EXPECT_EQ(image.pixel(50, 100), Red | 0xFF000000u);
    EXPECT_EQ(image.pixel(150, 100), Blue | 0xFF000000u);
    EXPECT_EQ(qAlpha(image.pixel(100, 180)), 0);
    // The item stays in its place.
    EXPECT_EQ(item->parentItem(), &parent);
    EXPECT_EQ(item->pos(), QPointF(40, 40));

    EXPECT_THROW(CollageFunctions::TryRender(nullptr, 10, 10), std::invalid_argument);
    EXPECT_THROW(CollageFunctions::TryRender(item, 0, 10), std::invalid_argument);
    QGraphicsRectItem flat(0, 0, 0, 10);
    flat.setPen(QPen(Qt::NoPen));
    EXPECT_THROW(CollageFunctions::TryRender(&flat, 10, 10), std::invalid_argument);
}

TEST(CollageFunctionsTest, GetPointScalesAndShifts)
{
    EXPECT_EQ(CollageFunctions::GetPoint({0.5F, 0.25F}, 100, 40, 1.5), QPointF(51.5, 11.5));
}

} // namespace
} // namespace Quorbel::Controls
