/*
 * Drives picture frames, grid items, drag carriers and gliding borders through a scene view and
 * checks the scale, placement and pixels they end up with. Framed puts a fitted ImageBorder into
 * the scene, and ChooserAnswers swaps the static PhotoSelector::SelectPhoto for one that writes a
 * prepared file into the pipe it is handed. That function and MyGrid::PhotoPipe outlive a single
 * test, so TearDown resets both. Fitting, mirroring, gliding and snapshots finish later than the
 * call that starts them, so the tests pump the event loop until a state getter changes before they
 * check the result.
 */
#include "composition/collage/BorderControl.h"
#include "composition/collage/GridItem.h"
#include "composition/collage/ImageBorder.h"
#include "composition/collage/ItemCarrier.h"
#include "composition/collage/MyGrid.h"
#include "composition/collage/PhotoSelector.h"
#include "composition/collage/ZoomControl.h"

#include "composition/tests/collage/SceneInputTest.h"
#include "import/chooser/CollageFunctions.h"
#include "editor/tests/support/PictureFiles.h"

#include <QGraphicsRectItem>
#include <QPointer>

#include <cmath>

namespace Quorbel::Editor::Collage {
namespace {

using Quorbel::Testing::PumpShellUntil;

QImage Solid(QSize size, QColor colour)
{
    // RGB32 has no alpha of its own, so a transparent pixel in a rendered frame comes from the cut
    // and not from the picture.
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

class FreeFormItemsTest : public Testing::SceneInputTest {
protected:
    void TearDown() override
    {
        // The function set by ChooserAnswers captures this fixture, so it must not stay installed
        // once the fixture is gone.
        PhotoSelector::SelectPhoto = nullptr;
        MyGrid::PhotoPipe().Clear();
    }
    // A frame of size at (100, 100) holding picture, taken in and fitted.
    ImageBorder& Framed(QSizeF frame, QImage picture, int z = 3)
    {
        // The scene takes ownership in addItem, so a test need not delete the frame.
        auto* border = new ImageBorder;
        view.Scene()->addItem(border);
        border->setPos(100, 100);
        border->Z = z;
        // The frame gets its size while it is still empty; with a picture in it, a new size starts
        // editing.
        border->Border_SizeChanged(frame);
        border->SetImageSource(std::move(picture));
        // Editing ends once the picture's size is taken in and fitted. EXPECT is used because
        // ASSERT cannot leave a function that returns a value.
        EXPECT_TRUE(PumpShellUntil([border] { return !border->IsEditing(); }, 1000));
        return *border;
    }
    // The chooser answers every tap with file.
    void ChooserAnswers(const IO::WFile& file)
    {
        // The file is captured by value because the function runs at a later tap, after this call
        // has returned.
        PhotoSelector::SelectPhoto = [this, file](const IO::Pipe<IO::WFile>& pipe) {
            ++chooserOpenings;
            pipe.Write(file);
        };
    }
    int chooserOpenings = 0;
};

// The cover scale is the larger of the two side ratios: 200 / 1000 = 0.2 and 200 / 500 = 0.4 give
// 0.4. The width then overhangs by (400 - 200) / 2 = 100 on each side and the height by nothing,
// so a drag of (150, 50) ends at (100, 0). At 45° the frame measures 200 × √2, about 282.8, along
// the picture's axes, which needs about 0.566.
TEST_F(FreeFormItemsTest, APictureCoversItsFrameAtEveryTurnAndPansWithinItsOverhang)
{
    struct Case {
        const char* name;
        double rotation;
        QPointF drag;
        double scale;
        QPointF shift;
    };
    const Case cases[] = {
        // 1000 × 500 in 200 × 200: 0.4 gives 400 × 200, 100 to spare sideways.
        {"upright", 0, {150, 50}, 0.4, {100, 0}},
        // On its side the frame seen from the picture is still 200 × 200.
        {"quarter turn", 90, {0, 0}, 0.4, {0, 0}},
        {"45°", 45, {0, 0}, 200 * std::sqrt(2.0) / 500, {0, 0}},
    };
    for (const Case& c : cases) {
        ImageBorder& border = Framed({200, 200}, Solid({1000, 500}, Qt::red));
        // The delta holds translation, scale factor and turn; here only the turn changes anything.
        border._ManipulationDelta({{}, 1, c.rotation});
        // Cases without a drag send no pointer input, so they measure the turn alone.
        if (!c.drag.isNull())
            Drag(Centre(border), Centre(border) + c.drag);
        EXPECT_NEAR(border.CT().ScaleX, c.scale, 1e-4) << c.name;
        EXPECT_DOUBLE_EQ(border.CT().ScaleY, border.CT().ScaleX) << c.name;
        EXPECT_NEAR(border.CT().TranslateX, c.shift.x(), 1e-6) << c.name;
        EXPECT_NEAR(border.CT().TranslateY, c.shift.y(), 1e-6) << c.name;
        // Deleting the item also takes it out of the scene; otherwise the next case's frame would
        // lie on top of it at the same place and z.
        delete &border;
    }
}

TEST_F(FreeFormItemsTest, ZoomStaysWithinOneAndTenTimesTheCover)
{
    // The cover scale is 0.4 here, so the scales below run from 0.4 to 4.
    ImageBorder& border = Framed({200, 200}, Solid({1000, 500}, Qt::red));
    const struct {
        double pinch;
        // The pinches build on each other: 1 × 0.5 is held at 1, 1 × 4 gives 4, 4 × 5 = 20 is held
        // at 10, and 10 × 0.2 gives 2. The last step starts from the held 10, not from 20.
        double ks;
    } steps[] = {{0.5, 1}, {4, 4}, {5, 10}, {0.2, 2}};
    for (const auto& step : steps) {
        border._ManipulationDelta({{}, step.pinch, 0});
        EXPECT_DOUBLE_EQ(border.KS(), step.ks) << step.pinch;
        EXPECT_NEAR(border.CT().ScaleX, 0.4 * step.ks, 1e-9) << step.pinch;
    }
    // Ctrl+wheel pinches too.
    Wheel(Centre(border), 120, Qt::ControlModifier);
    // One wheel notch of 120 enlarges by a tenth, from the 2 left by the last pinch.
    EXPECT_NEAR(border.KS(), 2.2, 1e-9);
}

// The radius is a percentage of half the shorter side: 100 on 200 × 120 gives 60, and 50 on 300 ×
// 300 gives 75.
TEST_F(FreeFormItemsTest, CornerRadiusIsAShareOfTheShorterSide)
{
    const struct {
        double radius;
        QSizeF frame;
        double corner;
    } cases[] = {{100, {200, 120}, 60}, {0, {200, 120}, 0}, {50, {300, 300}, 75}};
    for (const auto& c : cases) {
        // The corner needs only size and radius, so the frame stays empty and outside any scene.
        ImageBorder border;
        border.Border_SizeChanged(c.frame);
        border.SetRadius(c.radius);
        EXPECT_DOUBLE_EQ(border.CornerRadius(), c.corner) << c.radius;
    }
}

TEST_F(FreeFormItemsTest, TheFramedPictureIsCutToItsRoundedCornersAndAnEmptiedOneShowsTheSelector)
{
    ImageBorder& border = Framed({200, 200}, Solid({1000, 500}, Qt::red));
    const struct {
        double radius;
        // A value of 0 is a fully transparent pixel. At radius 100 the 200 × 200 frame becomes a
        // circle, and (3, 3) lies about 137 from its centre, well outside.
        QRgb corner;
    } cases[] = {{0, qRgb(255, 0, 0)}, {100, 0}};
    for (const auto& c : cases) {
        border.SetRadius(c.radius);
        const QImage drawn = Controls::CollageFunctions::TryRender(&border, 200, 200);
        EXPECT_EQ(drawn.pixel(100, 100), qRgb(255, 0, 0)) << c.radius;
        EXPECT_EQ(drawn.pixel(3, 3), c.corner) << c.radius;
    }
    border.Delete();
    const QImage emptied = Controls::CollageFunctions::TryRender(&border, 200, 200);
    // The radius was last set to 100, and (20, 20) is about 113 from the centre. Grey here shows
    // that the selector is not cut to that circle.
    EXPECT_EQ(emptied.pixel(20, 20), qRgb(0x4D, 0x4D, 0x4F));
    // The selector's plus in the middle.
    EXPECT_GT(qGray(emptied.pixel(100, 100)), 0xC0);
}

TEST_F(FreeFormItemsTest, EditingRaisesTheItemUntilThePictureSizeIsTakenIn)
{
    ImageBorder& border = Framed({200, 200}, Solid({1000, 500}, Qt::red), 7);
    EXPECT_EQ(border.zValue(), 7);
    EXPECT_EQ(border.PictureSize(), QSizeF(1000, 500));
    // A new frame size with a picture in it shows the whole picture.
    border.Border_SizeChanged({300, 300});
    // No events are pumped from here on, so editing lasts until img_SizeChanged is called by hand.
    EXPECT_TRUE(border.IsEditing());
    EXPECT_EQ(border.zValue(), ImageBorder::EditingZ);
    // An empty picture size keeps the last one, and still returns to the
    // normal state and fits: 300 × 300 now needs 0.6.
    border.img_SizeChanged({0, 0});
    EXPECT_FALSE(border.IsEditing());
    EXPECT_EQ(border.zValue(), 7);
    EXPECT_EQ(border.PictureSize(), QSizeF(1000, 500));
    // 300 / 500 = 0.6 outweighs 300 / 1000 = 0.3. The fit therefore used the kept 1000 × 500 and
    // not the empty size.
    EXPECT_NEAR(border.CT().ScaleX, 0.6, 1e-9);
    // A frame without area keeps the picture's placement.
    border.Border_SizeChanged({0, 300});
    border.img_SizeChanged({1000, 500});
    EXPECT_NEAR(border.CT().ScaleX, 0.6, 1e-9);
}

TEST_F(FreeFormItemsTest, QuarterTurnsAndMirroringOfAFramedPicture)
{
    ImageBorder& border = Framed({200, 200}, Solid({1000, 500}, Qt::red));
    border.Rotate();
    // An unmirrored turn subtracts 90 and is not wrapped, so the second one reaches -180.
    EXPECT_DOUBLE_EQ(border.CT().Rotation, -90);
    border.Rotate();
    EXPECT_DOUBLE_EQ(border.CT().Rotation, -180);
    border.Mirror();
    // Mirroring is animated, so its end state can be read only after IsMirroring has dropped.
    ASSERT_TRUE(PumpShellUntil([&border] { return !border.IsMirroring(); }, 2000));
    EXPECT_DOUBLE_EQ(border.ct().ScaleX, -1);
    // Mirrored, the next turn goes the other way: from -180 up to 270.
    border.Rotate();
    // 270 is the same direction as -180 + 90 = -90, written one whole turn higher.
    EXPECT_DOUBLE_EQ(border.CT().Rotation, 270);
    border.Mirror();
    ASSERT_TRUE(PumpShellUntil([&border] { return !border.IsMirroring(); }, 2000));
    EXPECT_DOUBLE_EQ(border.ct().ScaleX, 1);
}

TEST_F(FreeFormItemsTest, AnEmptiedFrameFillsFromItsOwnChoiceAndLeavesTheCanvasChoiceAlone)
{
    const IO::WFile canvasChoice = Quorbel::Testing::WritePicture(Quorbel::Testing::Picture(30, 30), "canvas.png");
    const IO::WFile chosen = Quorbel::Testing::WritePicture(Quorbel::Testing::Picture(90, 60, 50), "chosen.png");
    // The canvas waits for its own answer for an empty cell.
    MyGrid::PhotoPipe().Write(canvasChoice);
    ChooserAnswers(chosen);

    ImageBorder& border = Framed({200, 200}, Solid({1000, 500}, Qt::red));
    // Mirroring first gives Delete something to reset; a new picture must not come in mirrored.
    border.Mirror();
    ASSERT_TRUE(PumpShellUntil([&border] { return !border.IsMirroring(); }, 2000));
    border.Delete();
    EXPECT_FALSE(border.IsReady());
    EXPECT_DOUBLE_EQ(border.ct().ScaleX, 1);
    ASSERT_NE(border.Selector(), nullptr);
    EXPECT_EQ(border.Selector()->Size(), QSizeF(200, 200));

    Tap(Centre(border));
    EXPECT_EQ(chooserOpenings, 1);
    // Both conditions are needed: the picture has to arrive from its file, and then its size has
    // to be taken in, before the scale below is final.
    ASSERT_TRUE(PumpShellUntil([&border] { return border.IsReady() && !border.IsEditing(); }, 5000));
    EXPECT_EQ(border.ImageSource().size(), QSize(90, 60));
    EXPECT_EQ(border.Selector(), nullptr);
    // 90 × 60 covering 200 × 200.
    EXPECT_NEAR(border.CT().ScaleX, 200.0 / 60, 1e-9);
    ASSERT_FALSE(MyGrid::PhotoPipe().IsEmpty());
    // The waiting answer is still there unread, which proves that the frame used a pipe of its
    // own.
    EXPECT_EQ(MyGrid::PhotoPipe().Read().FileFullPath(), canvasChoice.FileFullPath());
}

TEST_F(FreeFormItemsTest, GridItemsAreNumberedClipAtTheirOwnZAndFillAfterDelete)
{
    GridItem first;
    GridItem second;
    ASSERT_TRUE(first.objectName().startsWith("GridItem"));
    // The check is relative because the count runs on across items created earlier in the process.
    // mid(8) skips the eight letters of "GridItem".
    EXPECT_EQ(second.objectName(), QStringLiteral("GridItem%1").arg(first.objectName().mid(8).toLongLong() + 1));

    auto* item = new GridItem;
    view.Scene()->addItem(item);
    item->setPos(100, 100);
    item->Z = 4;
    item->SetSize({200, 100});
    item->ClipOn();
    EXPECT_TRUE(item->IsClipped());
    EXPECT_EQ(item->zValue(), 4);
    item->ClipOff();
    EXPECT_FALSE(item->IsClipped());
    EXPECT_EQ(item->zValue(), GridItem::EditingZ);
    // Without a clip there is nothing to lift.
    item->setZValue(9);
    item->ClipOff();
    EXPECT_EQ(item->zValue(), 9);
    item->ClipOn();

    item->Mirror();
    ASSERT_TRUE(PumpShellUntil([item] { return !item->IsMirroring(); }, 2000));
    EXPECT_DOUBLE_EQ(item->CT().ScaleX, -1);
    // Mirrored about its centre: it stays where it was.
    EXPECT_NEAR(item->mapToScene(QPointF(0, 0)).x(), 300, 1e-9);

    ChooserAnswers(Quorbel::Testing::WritePicture(Quorbel::Testing::Picture(50, 50, 9), "square.png"));
    item->Delete();
    EXPECT_DOUBLE_EQ(item->CT().ScaleX, 1);
    ASSERT_NE(dynamic_cast<PhotoSelector*>(item->Content()), nullptr);
    Tap(Centre(*item));
    // The chosen file is loaded after the tap, and the item then replaces its selector with a
    // ZoomControl.
    ASSERT_TRUE(PumpShellUntil([item] { return dynamic_cast<ZoomControl*>(item->Content()) != nullptr; }, 5000));
    auto* zoom = static_cast<ZoomControl*>(item->Content());
    EXPECT_EQ(zoom->Size(), QSizeF(200, 100));
    // The 50 × 50 picture grows to cover 200 × 100.
    ASSERT_TRUE(PumpShellUntil([zoom] { return !zoom->IsAnimating() && zoom->CT().ScaleX > 1; }, 2000));
    // 200 / 50 = 4 outweighs 100 / 50 = 2. The wait above also asks for a scale over 1, so it
    // cannot end before the growth has begun.
    EXPECT_NEAR(zoom->CT().ScaleX, 4, 1e-9);
}

TEST_F(FreeFormItemsTest, ACarrierFollowsTheFingerAndShowsTheItemOnlyIfTheDragLasts)
{
    auto* parent = new QGraphicsRectItem(0, 0, 500, 500);
    view.Scene()->addItem(parent);
    auto* fe = new QGraphicsRectItem(0, 0, 200, 100, parent);
    fe->setBrush(Qt::blue);
    fe->setPen(QPen(Qt::NoPen));
    // This offset makes item and parent coordinates differ: the item's (150, 50) is (200, 100) in
    // the parent.
    fe->setPos(50, 50);

    // Under the finger at fe's (150, 50): half size, centred there.
    QPointer<ItemCarrier> carrier = ItemCarrier::UnderFinger(fe, fe->mapToScene(150, 50));
    EXPECT_TRUE(carrier->IsMooving());
    EXPECT_EQ(carrier->parentItem(), parent);
    EXPECT_EQ(carrier->zValue(), ItemCarrier::CarrierZ);
    EXPECT_EQ(carrier->opacity(), 0.5);
    // Without mouse buttons the carrier lets presses through to the items beneath it.
    EXPECT_EQ(carrier->acceptedMouseButtons(), Qt::NoButton);
    EXPECT_EQ(carrier->CT().ScaleX, 0.5);
    // (100, 50) is the centre of the 200 × 100 carrier, so it sits exactly under the finger.
    EXPECT_EQ(carrier->mapToParent(100, 50), fe->mapToParent(150, 50));
    EXPECT_TRUE(carrier->Snapshot().isNull());
    ASSERT_TRUE(PumpShellUntil([&carrier] { return !carrier->Snapshot().isNull(); }, 2000));
    EXPECT_EQ(carrier->Snapshot().size(), QSize(200, 100));
    // The snapshot itself is opaque; the half opacity belongs to the carrier item.
    EXPECT_EQ(carrier->Snapshot().pixelColor(100, 50), QColor(Qt::blue));
    carrier->_ManipulationDelta({{20, 10}, 3, 45});
    // Only the translation counts: (150, 50) moves by (20, 10) to (170, 60), while the factor 3
    // and the turn of 45 are ignored.
    EXPECT_EQ(carrier->mapToParent(100, 50), fe->mapToParent(170, 60));
    EXPECT_EQ(carrier->CT().ScaleX, 0.5);
    carrier->Stop();
    EXPECT_EQ(carrier->scene(), nullptr);
    // Stop takes the carrier out of the scene at once but destroys it later, which the QPointer
    // shows by turning null.
    ASSERT_TRUE(PumpShellUntil([&carrier] { return carrier.isNull(); }, 1000));

    // Gliding: follows once it has arrived; stopped before the snapshot,
    // it never takes one.
    QPointer<ItemCarrier> gliding = ItemCarrier::GlidingTo(fe, {0, 0});
    EXPECT_FALSE(gliding->IsMooving());
    ASSERT_TRUE(PumpShellUntil([&gliding] { return gliding->IsMooving(); }, 2000));
    // The centre (100, 50) has to land on the target (0, 0), which takes a shift of (-100, -50).
    EXPECT_EQ(gliding->CT().TranslateX, -100);
    EXPECT_EQ(gliding->CT().TranslateY, -50);
    QPointer<ItemCarrier> brief = ItemCarrier::UnderFinger(fe, fe->mapToScene(10, 10));
    brief->Stop();
    gliding->Stop();
    // Pumping past the delay gives a snapshot still pending for either stopped carrier the time to
    // fire.
    Quorbel::Testing::PumpShell(ItemCarrier::SnapshotDelayMilliseconds + 100);
    EXPECT_TRUE(brief.isNull());
}

TEST_F(FreeFormItemsTest, ABorderControlStartsWithNoSizeAndGlidesToItsRectangle)
{
    auto* border = new BorderControl;
    view.Scene()->addItem(border);
    EXPECT_EQ(border->Size(), QSizeF(0, 0));
    // The arguments are x, y, width, height and angle in degrees.
    border->SetREct(10, 20, 100, 50, 30);
    EXPECT_TRUE(border->IsGliding());
    ASSERT_TRUE(PumpShellUntil([border] { return !border->IsGliding(); }, 2000));
    EXPECT_EQ(border->Size(), QSizeF(100, 50));
    EXPECT_EQ(border->pos(), QPointF(10, 20));
    EXPECT_DOUBLE_EQ(border->rotation(), 30);
    // From there to the next one, not at once.
    border->SetREct(0, 0, 40, 40, 0);
    // Read straight after the call, the size is still the old one, so the new glide starts from
    // where the last one ended.
    EXPECT_EQ(border->Size(), QSizeF(100, 50));
    ASSERT_TRUE(PumpShellUntil([border] { return !border->IsGliding(); }, 2000));
    EXPECT_EQ(border->Size(), QSizeF(40, 40));
}

} // namespace
} // namespace Quorbel::Editor::Collage
