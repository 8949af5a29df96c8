/*
 * Sends press, move and release events to a canvas's viewport and checks what they do to one item
 * on its scene. The item covers (100, 100) to (300, 200), so the press point (150, 130) used by
 * the body drags lies inside it. Scene points are mapped to viewport coordinates event by event,
 * and results are read from the item's translation, size and tap signal and from its layer.
 */
#include "editor/sprites/Sprite.h"

#include "editor/sprites/SpriteElement.h"
#include "platform/drawing/DrawingContext.h"
#include "platform/drawing/Layer.h"
#include "platform/drawing/XUImage.h"
#include "platform/ui/ToolCanvas.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QImage>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <memory>

namespace Quorbel::Editor {
namespace {

// A sprite on a real canvas, driven by mouse events sent to the canvas's
// viewport as a user's mouse would send them.
class SpriteOnCanvas : public ::testing::Test {
protected:
    void SetUp() override
    {
        canvas.resize(600, 400);
        canvas.show();
        // The second argument makes the item start at scale 1; with false it would start at scale
        // 0 and offer no area to press.
        sprite = new Sprite(false, true);
        canvas.Scene()->addItem(sprite);
        sprite->SetWidth(200);
        sprite->SetHeight(100);
        auto texture = std::make_shared<LumetraC::XUImage>();
        texture->SetSource(LumetraC::DrawingContext(), QImage(40, 20, QImage::Format_ARGB32_Premultiplied));
        sprite->SetTexture(texture);
        sprite->setPos(100, 100);
        QApplication::processEvents();
    }

    // The last argument is the button state after the event, which is why a release passes
    // NoButton although the left button caused it.
    void Mouse(QEvent::Type type, QPointF scenePoint, Qt::MouseButtons buttons)
    {
        const QPointF local = canvas.mapFromScene(scenePoint);
        const QPointF global = canvas.viewport()->mapToGlobal(local);
        QMouseEvent event(type, local, global, Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(canvas.viewport(), &event);
    }

    void DragOnScreen(QPointF from, QPointF to)
    {
        Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
        constexpr int steps = 8;
        for (int i = 1; i <= steps; ++i)
            Mouse(QEvent::MouseMove, from + (to - from) * i / steps, Qt::LeftButton);
        // The release is at the point of the last move, so it adds no distance of its own.
        Mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
        QApplication::processEvents();
    }

    Platform::ToolCanvas canvas;
    Sprite* sprite = nullptr;
};

TEST_F(SpriteOnCanvas, DraggingTheItemMovesItAndItsLayer)
{
    DragOnScreen({150, 130}, {210, 170});
    EXPECT_NEAR(sprite->TranslationX(), 60, 1e-9);
    EXPECT_NEAR(sprite->TranslationY(), 40, 1e-9);
    // The layer is placed by its centre: position 100, plus the drag of 60, plus half the width of
    // 200. The y value follows the same way with half of 100.
    EXPECT_FLOAT_EQ(sprite->Layer()->TranslationX(), 100 + 60 + 100);
    EXPECT_FLOAT_EQ(sprite->Layer()->TranslationY(), 100 + 40 + 50);
}

TEST_F(SpriteOnCanvas, DraggingTheCornerHandleResizesNotMoves)
{
    const QPointF corner = sprite->ExpendEllipse->scenePos();
    DragOnScreen(corner, corner + QPointF(20, 10));
    // The item grows on both sides of its centre, so the drag counts twice: 200 + 2 × 20 = 240 and
    // 100 + 2 × 10 = 120.
    EXPECT_NEAR(sprite->Width(), 240, 1e-9);
    EXPECT_NEAR(sprite->Height(), 120, 1e-9);
    EXPECT_FLOAT_EQ(sprite->Layer()->Width(), 240);
}

TEST_F(SpriteOnCanvas, APressWithoutADragIsATap)
{
    int taps = 0;
    QObject::connect(sprite, &SpriteBase::Tapped, [&taps] { ++taps; });
    // One unit each way is too short to count as a drag, so the gesture ends as a tap.
    DragOnScreen({150, 130}, {151, 131});
    EXPECT_EQ(taps, 1);
    DragOnScreen({150, 130}, {190, 150});
    EXPECT_EQ(taps, 1) << "a drag is no tap";
}

TEST_F(SpriteOnCanvas, TheManipulationModeKeepsOnlyItsAxes)
{
    sprite->SetManipulationMode(ManipulationMode::TranslateX);
    DragOnScreen({150, 130}, {210, 170});
    EXPECT_NEAR(sprite->TranslationX(), 60, 1e-9);
    // The drag also goes 40 down; the mode has to drop that part entirely, hence the exact
    // comparison.
    EXPECT_EQ(sprite->TranslationY(), 0);
}

TEST_F(SpriteOnCanvas, AnInactiveItemIgnoresTheDrag)
{
    // The same drag moves an active item by (60, 40), so zero here is the effect of the inactive
    // state.
    sprite->SetActivateAndEnableManipulation(false);
    DragOnScreen({150, 130}, {210, 170});
    EXPECT_EQ(sprite->TranslationX(), 0);
    EXPECT_EQ(sprite->TranslationY(), 0);
}

} // namespace
} // namespace Quorbel::Editor
