// The lens-flare item's handles on a real canvas, dragged with the mouse:
// each handle moves its point of the flare in picture pixels, the cursor
// scales within its bounds, the rotation follows the finger from the
// gesture's start, and an inactive item changes nothing.
#include "editor/sprites/LensFlareSprite.h"

#include "editor/sprites/SpriteElement.h"
#include "editor/sprites/tests/support/FakeLensFlare.h"
#include "editor/tests/support/MouseInput.h"
#include "platform/drawing/DrawEngine.h"
#include "platform/drawing/DrawingContext.h"
#include "platform/ui/ToolCanvas.h"

#include <QApplication>
#include <QGraphicsScene>

#include <gtest/gtest.h>

#include <vector>

namespace Quorbel::Editor {
namespace {

using Testing::FakeLensFlare;

// Load has to finish at once, because the points are written straight after it. The component
// count decides which second handle the sprite offers: the tests pass 1 for the rotate handle, and
// 3 or 5 where they check the destination handle.
std::shared_ptr<FakeLensFlare> LoadedFlare(int components, QPointF source, QPointF destination)
{
    auto flare = std::make_shared<FakeLensFlare>(components);
    auto loading = flare->Load(nullptr);
    EXPECT_TRUE(loading.isReady());
    flare->source = source;
    flare->destination = destination;
    return flare;
}

class LensFlareSpriteOnCanvas : public ::testing::Test {
protected:
    // The fixed scene rectangle has the canvas's own size, so adding or dragging items cannot grow
    // the scene and scroll the view between two mouse events. Events are processed before the test
    // body so that the shown canvas has its final geometry when points are mapped.
    void SetUp() override
    {
        canvas.resize(800, 600);
        canvas.setSceneRect(0, 0, 800, 600);
        canvas.show();
        sprite = new LensFlareSprite();
        canvas.Scene()->addItem(sprite);
        QApplication::processEvents();
    }

    // The scale is set before the flare is attached, since the handles are placed at the flare's
    // points divided by it. A test may attach several flares in turn to the same sprite; the
    // fixture's pointer then follows the newest one.
    void Attach(std::shared_ptr<FakeLensFlare> attached, double scale)
    {
        flare = std::move(attached);
        sprite->scale = scale;
        sprite->SetActiveLensFlare(flare);
        QApplication::processEvents();
    }

    // A mouse gesture through these scene points, as the canvas receives it.
    void Gesture(const std::vector<QPointF>& scenePoints)
    {
        std::vector<QPointF> points;
        for (const QPointF p : scenePoints)
            points.push_back(canvas.mapFromScene(p));
        Testing::MouseGesture(canvas.viewport(), points);
        QApplication::processEvents();
    }

    // The press is at the first point and eight equal moves follow, so a drag of 100 units
    // advances 12.5 at a time. The last move, at 8/8, lands exactly on the target and the expected
    // values need no rounding allowance.
    void DragOnScreen(QPointF from, QPointF to)
    {
        constexpr int steps = 8;
        std::vector<QPointF> points{from};
        for (int i = 1; i <= steps; ++i)
            points.push_back(from + (to - from) * i / steps);
        Gesture(points);
    }

    static void ExpectNear(QPointF actual, QPointF expected)
    {
        EXPECT_NEAR(actual.x(), expected.x(), 1e-6) << "x";
        EXPECT_NEAR(actual.y(), expected.y(), 1e-6) << "y";
    }

    Platform::ToolCanvas canvas;
    // Owned by the scene once SetUp has added it, so the fixture holds a plain pointer and does
    // not delete it.
    LensFlareSprite* sprite = nullptr;
    std::shared_ptr<FakeLensFlare> flare;
};

// Handles sit at the point divided by the scale: {200, 300} / 2 gives (100, 150), and {1000, 900}
// / 2 gives (500, 450). Drags go the other way and are multiplied, so (-50, 25) on screen moves
// the destination by (-100, 50) to {900, 950}.
TEST_F(LensFlareSpriteOnCanvas, HandleDragsMoveTheFlaresPointsInPicturePixels)
{
    // Two picture pixels per display unit: a 100-unit drag is 200 pixels.
    Attach(LoadedFlare(3, {200, 300}, {1000, 900}), 2);
    const QPointF sourceHandle = sprite->LensFlareSourceEllipse()->scenePos();
    ExpectNear(sourceHandle, {100, 150});
    DragOnScreen(sourceHandle, sourceHandle + QPointF(100, 0));
    ExpectNear(flare->source, {400, 300});
    ExpectNear(sprite->LensFlareSourceEllipse()->scenePos(), {200, 150});
    // The test asks for more than zero updates and not for a count, because one drag delivers
    // several moves.
    EXPECT_GT(flare->updates, 0);

    const QPointF destinationHandle = sprite->LensFlareDestinationEllipse()->scenePos();
    ExpectNear(destinationHandle, {500, 450});
    DragOnScreen(destinationHandle, destinationHandle + QPointF(-50, 25));
    ExpectNear(flare->destination, {900, 950});
    ExpectNear(sprite->LensFlareDestinationEllipse()->scenePos(), {450, 475});
    // Dragging the destination must leave the source where the first drag put it.
    ExpectNear(flare->source, {400, 300});

    // Every handle is shown again once the gesture is over.
    for (const SpriteHandle* handle : {sprite->LensFlareSourceEllipse(), sprite->LensFlareDestinationEllipse(),
                                       sprite->RotateEllipse(), sprite->Cursor()})
        EXPECT_EQ(handle->opacity(), 1);
}

TEST_F(LensFlareSpriteOnCanvas, TheCursorScalesWithinItsBounds)
{
    // A drag to the right adds to the scale the flare had at the start. From 1, a drag of 200 adds
    // 200 / 50 = 4 and gives 5; from 48 it would give 52 and stops at 50; from 1, a drag of -200
    // would give -3 and stops at 0.5.
    struct Case {
        float start;
        double drag;
        float expected;
    };
    // 50 display units per unit of scale, kept within 0.5 .. 50.
    const Case cases[] = {{1, 200, 5}, {48, 200, 50}, {1, -200, 0.5f}, {2, -50, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        SCOPED_TRACE(c.drag);
        // Every case attaches a fresh flare, so the scale reached by one drag does not carry into
        // the next. The start scale is written after attaching, and the cursor is still expected
        // at the source plus its fixed offset.
        Attach(LoadedFlare(3, {200, 200}, {600, 400}), 1);
        flare->scale = c.start;
        const QPointF cursor = sprite->Cursor()->scenePos();
        ExpectNear(cursor, QPointF(200, 200) + LensFlareSprite::CursorOffset);
        DragOnScreen(cursor, cursor + QPointF(c.drag, 0));
        EXPECT_NEAR(flare->scale, c.expected, 1e-5);
    }
}

TEST_F(LensFlareSpriteOnCanvas, RotationFollowsTheFingerFromTheGesturesStart)
{
    // A single component is turned, not stretched.
    Attach(LoadedFlare(1, {300, 200}, {0, 0}), 1);
    EXPECT_TRUE(sprite->RotateEllipse()->isVisible());
    EXPECT_FALSE(sprite->LensFlareDestinationEllipse()->isVisible());
    // Starting from 10 and not 0 shows that the gesture's turn is added to the existing angle: 10
    // + 90 = 100.
    flare->rotation = 10;
    const QPointF handle = sprite->RotateEllipse()->scenePos();
    ExpectNear(handle, QPointF(300, 200) + LensFlareSprite::RotateOffset);

    // A quarter turn clockwise on screen about the centre.
    DragOnScreen(handle, QPointF(300, 248));
    EXPECT_NEAR(flare->rotation, 100, 1e-3);

    // Away and back to where the gesture started gives its start angle.
    Gesture({handle, QPointF(330, 180), QPointF(300, 150), QPointF(320, 230), handle});
    // The path swings up past the centre and then below it before it returns. Measured against the
    // gesture's start, the net turn is zero, so the angle stays at 100 whatever the points between
    // were.
    EXPECT_NEAR(flare->rotation, 100, 1e-3);
}

TEST_F(LensFlareSpriteOnCanvas, AnInactiveItemIgnoresEveryHandle)
{
    Attach(LoadedFlare(3, {200, 200}, {500, 400}), 1);
    sprite->SetActivateAndEnableManipulation(false);
    EXPECT_EQ(sprite->SourcePointElements()->opacity(), 0);
    EXPECT_TRUE(sprite->SourcePointElements()->isVisible()) << "faded out, not hidden";
    // The positions are read while the item is inactive; the handles keep their places although
    // they are faded out, so the same points serve for the ignored drags and for the one that
    // works later.
    const QPointF source = sprite->LensFlareSourceEllipse()->scenePos();
    const QPointF cursor = sprite->Cursor()->scenePos();
    const QPointF destination = sprite->LensFlareDestinationEllipse()->scenePos();
    DragOnScreen(source, source + QPointF(80, 40));
    DragOnScreen(cursor, cursor + QPointF(100, 0));
    DragOnScreen(destination, destination + QPointF(-60, 0));
    ExpectNear(flare->source, {200, 200});
    ExpectNear(flare->destination, {500, 400});
    EXPECT_EQ(flare->scale, 1);
    ExpectNear(sprite->LensFlareSourceEllipse()->scenePos(), source);

    // The same source drag now takes effect, which shows that the earlier one was aimed at the
    // handle and was ignored only because of the inactive state. At scale 1 the move of (80, 40)
    // turns {200, 200} into {280, 240}.
    sprite->SetActivateAndEnableManipulation(true);
    DragOnScreen(source, source + QPointF(80, 40));
    ExpectNear(flare->source, {280, 240});
}

TEST_F(LensFlareSpriteOnCanvas, AttachingPlacesTheHandlesWhereThePointsAre)
{
    Attach(LoadedFlare(3, {100, 100}, {400, 300}), 2);
    // A second flare on the same item: its handles go to its points, not
    // further by them.
    Attach(LoadedFlare(5, {250, 100}, {600, 340}), 2);
    // The second flare's source gives {250, 100} / 2 = (125, 50). Had its position been added to
    // the first flare's (50, 50), the handle would be at (175, 100).
    ExpectNear(sprite->SourcePointElements()->pos(), {125, 50});
    ExpectNear(sprite->LensFlareDestinationEllipse()->pos(), {300, 170});
    EXPECT_TRUE(sprite->LensFlareDestinationEllipse()->isVisible());
    EXPECT_FALSE(sprite->RotateEllipse()->isVisible());

    // Moving the item re-derives the handles from the flare's points.
    flare->source = {400, 200};
    // Both translations are 0, so the new handle position can only come from the changed source,
    // {400, 200} / 2 = (200, 100), and not from a shift of the item.
    sprite->SetTranslationX(0);
    sprite->SetTranslationY(0);
    ExpectNear(sprite->SourcePointElements()->pos(), {200, 100});

    Attach(LoadedFlare(1, {10, 10}, {0, 0}), 2);
    ASSERT_TRUE(sprite->RotateEllipse()->isVisible());
    sprite->SetActiveLensFlare(nullptr);
    EXPECT_FALSE(sprite->SourcePointElements()->isVisible());
    EXPECT_FALSE(sprite->LensFlareDestinationEllipse()->isVisible());
    // In Qt a child of a hidden item reports isVisible() as false, whatever its own flag says.
    // Asking relative to the hidden group shows that clearing the flare hid the group and left the
    // handle's own flag alone.
    EXPECT_TRUE(sprite->RotateEllipse()->isVisibleTo(sprite->SourcePointElements())) << "keeps its own visibility";
}

TEST_F(LensFlareSpriteOnCanvas, LayersStyleAndOrderGoToTheFlare)
{
    Attach(LoadedFlare(2, {100, 100}, {300, 300}), 1);
    sprite->SetAlpha(0.4);
    sprite->SetHue(120);
    sprite->SetBlendmode(LumetraC::BlendModes::Screen);
    EXPECT_EQ(flare->opacity, 0.4);
    EXPECT_EQ(sprite->Alpha(), 0.4);
    EXPECT_EQ(flare->hue, 120);
    EXPECT_EQ(sprite->Blendmode(), LumetraC::BlendModes::Screen);

    auto context = std::make_shared<LumetraC::DrawingContext>();
    auto engine = std::make_shared<LumetraC::DrawEngine>(context);
    auto picture = std::make_shared<LumetraC::Layer>();
    engine->AddLayer(picture);
    // The flare's two lens layers go in between the picture and the layer added next, so bringing
    // them to the front has to move them past a layer and keep their order among themselves.
    sprite->AddLayerToDrawEngine(engine, context);
    auto over = std::make_shared<LumetraC::Layer>();
    engine->AddLayer(over);
    sprite->BringToFront(engine);
    const std::vector<std::shared_ptr<LumetraC::Layer>> raised{picture, over, flare->lenses[0], flare->lenses[1]};
    EXPECT_EQ(engine->Layers(), raised);
    sprite->DeleteSprite(engine);
    const std::vector<std::shared_ptr<LumetraC::Layer>> left{picture, over};
    EXPECT_EQ(engine->Layers(), left);

    // Without a flare there is nothing to style or remove.
    LensFlareSprite bare;
    bare.SetAlpha(0.2);
    // With no flare to hold it, the 0.2 is dropped and the alpha reads as 1.
    EXPECT_EQ(bare.Alpha(), 1);
    bare.DeleteSprite(engine);
    EXPECT_EQ(engine->Layers(), left);
}

} // namespace
} // namespace Quorbel::Editor
