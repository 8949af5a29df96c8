/*
 * Drives one item through its setters, its render pass and its handle handlers, without a mouse,
 * and compares the item's state with that of its layer. The item is measured in display units and
 * the layer in picture pixels, which are display units divided by the shared ScaleK. Handlers act
 * at once, while layout passes and the report of a late texture wait in the event queue, so tests
 * that need them pump events first. Sizes are usually given before the texture, because the
 * arrival of the texture triggers the first sizing.
 */
#include "editor/sprites/Sprite.h"

#include "editor/sprites/SpriteElement.h"
#include "platform/drawing/DrawingContext.h"
#include "platform/drawing/Layer.h"
#include "platform/drawing/SVGBean.h"
#include "platform/drawing/SVGBrush.h"
#include "platform/drawing/XUImage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QImage>
#include <QPointer>
#include <QThread>
#include <QVariantAnimation>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <thread>

namespace Quorbel::Editor {
namespace {

using Platform::ManipulationDeltaRoutedEventArgs;

// Restores the class-wide display scale that a test changes.
class ScaleKGuard {
public:
    explicit ScaleKGuard(double value) { SpriteBase::ScaleK = value; }
    // The scale goes back to 1, the value that tests without a guard count on, and this happens
    // even when a test leaves early.
    ~ScaleKGuard() { SpriteBase::ScaleK = 1.0; }
    // A copy would reset the scale at its own destruction, while the first guard's test was still
    // running.
    ScaleKGuard(const ScaleKGuard&) = delete;
    ScaleKGuard& operator=(const ScaleKGuard&) = delete;
};

// SetSource loads the pixels straight away, so the texture already counts as loaded when an item
// receives it. Tests of the late case build an empty texture and fill it afterwards.
std::shared_ptr<LumetraC::XUImage> LoadedTexture(int width, int height)
{
    auto texture = std::make_shared<LumetraC::XUImage>();
    QImage pixels(width, height, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(Qt::red);
    texture->SetSource(LumetraC::DrawingContext(), pixels);
    return texture;
}

// An item of the given size whose first sizing has been done.
std::unique_ptr<Sprite> SizedSprite(double width, double height)
{
    auto sprite = std::make_unique<Sprite>(false, true);
    // Both sides are set before the texture arrives; a missing side would be worked out from the
    // texture's 40 by 20 pixels.
    sprite->SetWidth(width);
    sprite->SetHeight(height);
    sprite->SetTexture(LoadedTexture(40, 20));
    return sprite;
}

// The second call picks up work that the first one leaves in the queue, such as a pass requested
// while another event was being handled.
void Pump()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// The defaults mean no change: the scale is a factor, hence 1, and the rotation is an angle to
// add, hence 0.
ManipulationDeltaRoutedEventArgs Drag(QPointF translation, QPointF position = {}, double scale = 1,
                                      double rotation = 0)
{
    ManipulationDeltaRoutedEventArgs e;
    e.Position = position;
    e.Delta.Translation = translation;
    e.Delta.Scale = static_cast<float>(scale);
    e.Delta.Rotation = static_cast<float>(rotation);
    return e;
}

TEST(SpriteScale, CTScaleResizesTheLayerInPicturePixels)
{
    const ScaleKGuard scale(0.5);
    auto sprite = SizedSprite(100, 50);
    sprite->SetCTScale(2);
    EXPECT_DOUBLE_EQ(sprite->RenderTransform().ScaleX, 2);
    EXPECT_DOUBLE_EQ(sprite->RenderTransform().ScaleY, 2);
    // Item size times scale, divided by ScaleK: 100 × 2 / 0.5 = 400, and 50 × 2 / 0.5 = 200.
    EXPECT_FLOAT_EQ(sprite->Layer()->Width(), 400);
    EXPECT_FLOAT_EQ(sprite->Layer()->Height(), 200);
}

TEST(SpriteScale, ANewItemStartsAtScaleZeroAndThePagePictureAtOne)
{
    // An item at scale 0 does not show until something raises its scale, as AnimateScale from 0 to
    // 1 does.
    EXPECT_DOUBLE_EQ(Sprite(false, false).RenderTransform().ScaleX, 0);
    EXPECT_DOUBLE_EQ(Sprite(false, true).RenderTransform().ScaleX, 1);
}

TEST(SpriteRenderPass, CopiesSizeTurnAndCentreOntoTheLayer)
{
    const ScaleKGuard scale(0.5);
    struct Case {
        double scaleX, scaleY;
    };
    // A negative scale mirrors the item, but the layer's size must stay positive: 200 × |-2| / 0.5
    // = 800 in all three cases.
    for (const Case c : {Case{2, 2}, Case{-2, 2}, Case{2, -2}}) {
        auto sprite = SizedSprite(200, 100);
        sprite->setPos(30, 40);
        auto ct = sprite->RenderTransform();
        ct.ScaleX = c.scaleX;
        ct.ScaleY = c.scaleY;
        ct.Rotation = 30;
        ct.TranslateX = 15;
        sprite->SetRenderTransform(ct);
        sprite->SpriteRender();
        // The expected centre is taken through the item's own transform, so it includes the scale,
        // the turn and the shift of 15. The layer has to hold that same point divided by ScaleK.
        const QPointF centre = sprite->mapToParent(QPointF(100, 50));
        EXPECT_FLOAT_EQ(sprite->Layer()->Width(), 800) << c.scaleX;
        EXPECT_FLOAT_EQ(sprite->Layer()->Height(), 400) << c.scaleY;
        EXPECT_FLOAT_EQ(sprite->Layer()->Rotation(), 30);
        EXPECT_FLOAT_EQ(sprite->Layer()->TranslationX(), static_cast<float>(centre.x() / 0.5));
        EXPECT_FLOAT_EQ(sprite->Layer()->TranslationY(), static_cast<float>(centre.y() / 0.5));
    }
}

TEST(SpriteRenderPass, TheLayoutPassRendersAndADeletedItemNoLonger)
{
    auto sprite = SizedSprite(200, 100);
    Pump();
    // The width arrived on the layer without a call to SpriteRender, so the queued layout pass
    // must have done it.
    EXPECT_FLOAT_EQ(sprite->Layer()->Width(), 200);
    // After the deletion neither the queued pass nor a direct render may reach the layer, so it
    // keeps 200 although the item is now 300 wide.
    sprite->DeleteSprite(nullptr);
    sprite->SetWidth(300);
    Pump();
    sprite->SpriteRender();
    EXPECT_FLOAT_EQ(sprite->Layer()->Width(), 200);
    EXPECT_FALSE(sprite->LetRender());
}

TEST(SpriteRenderPass, ASizeChangeSetsTheDepthFromScaleK)
{
    const ScaleKGuard scale(0.25);
    auto sprite = SizedSprite(200, 100);
    // Only the width changes here; that alone has to write the depth to the layer and raise the
    // size-changed flag. Nothing is pumped, so both happen inside the setter.
    sprite->SetWidth(120);
    EXPECT_FLOAT_EQ(sprite->Layer()->Depth(), 4000);
    EXPECT_TRUE(sprite->IsSizeChanged());
}

TEST(SpriteFirstSize, TheLongerSideIsAThirdOfTheBaseSizesShorterSide)
{
    const ScaleKGuard scale(0.3);
    struct Case {
        int textureWidth, textureHeight;
        double baseWidth, baseHeight;
        double width, height;
    };
    // The longer side is the base's shorter side / 3 × ScaleK: 2000 / 3 × 0.3 = 200. The other
    // side follows the texture's aspect, 100 for 400 by 200. With no base size, the 300 pixel
    // texture gives 300 / 3 × 0.3 = 30.
    for (const Case c : {Case{400, 200, 3000, 2000, 200, 100}, Case{200, 400, 3000, 2000, 100, 200},
                         // Without a base size the texture's sides stand in, crossed.
                         Case{300, 300, 0, 0, 30, 30}}) {
        Sprite sprite(false, false);
        sprite.SetBaseSize(c.baseWidth, c.baseHeight);
        sprite.SetTexture(LoadedTexture(c.textureWidth, c.textureHeight));
        EXPECT_NEAR(sprite.Width(), c.width, 1e-9) << c.textureWidth << "x" << c.textureHeight;
        EXPECT_NEAR(sprite.Height(), c.height, 1e-9) << c.textureWidth << "x" << c.textureHeight;
        sprite.SetWidth(10);
        // The first sizing happens once per item. A later call must not overwrite a width that has
        // been set since.
        sprite.SetSize();
        EXPECT_EQ(sprite.Width(), 10) << "a second sizing changes nothing";
    }
}

TEST(SpriteFirstSize, AGivenSideKeepsTheTexturesAspect)
{
    Sprite wide(false, true);
    wide.SetWidth(100);
    wide.SetTexture(LoadedTexture(400, 200));
    // The missing side comes from the texture's ratio: 100 × 200 / 400 = 50 here, and 100 × 400 /
    // 200 = 200 for the item that has only a height.
    EXPECT_DOUBLE_EQ(wide.Height(), 50);
    Sprite tall(false, true);
    tall.SetHeight(100);
    tall.SetTexture(LoadedTexture(400, 200));
    EXPECT_DOUBLE_EQ(tall.Width(), 200);
}

TEST(SpriteTexture, ALoadedTextureSizesAtOnceWithoutLayerLoaded)
{
    Sprite sprite(false, false);
    int loaded = 0;
    QObject::connect(&sprite, &SpriteBase::LayerLoaded, [&loaded] { ++loaded; });
    sprite.SetTexture(LoadedTexture(30, 30));
    Pump();
    EXPECT_GT(sprite.Width(), 0);
    // LayerLoaded reports a texture that became ready later. One that was ready when it was set
    // sizes the item directly and raises nothing, even after the queue has run.
    EXPECT_EQ(loaded, 0);
}

TEST(SpriteTexture, ADeferredTextureSubscribesOnceAndDropsTheSubscription)
{
    Sprite sprite(false, false);
    int loaded = 0;
    QObject::connect(&sprite, &SpriteBase::LayerLoaded, [&loaded] { ++loaded; });
    auto texture = std::make_shared<LumetraC::XUImage>();
    sprite.SetTexture(texture);
    // Setting the same waiting texture twice must not subscribe twice, or the single load below
    // would be counted as two.
    sprite.SetTexture(texture);
    EXPECT_EQ(sprite.Width(), 0) << "no size before the pixels";
    QImage pixels(60, 30, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(Qt::blue);
    texture->ReplacePixels(pixels);
    Pump();
    EXPECT_EQ(loaded, 1);
    // The size uses the first-sizing rule with ScaleK at 1 and no base size: the shorter texture
    // side gives 30 / 3 = 10 for the longer side, and the 2:1 aspect gives 5 for the other.
    EXPECT_DOUBLE_EQ(sprite.Width(), 10);
    EXPECT_DOUBLE_EQ(sprite.Height(), 5);

    // The subscription is gone: the texture loading again raises nothing.
    texture->Dispose();
    texture->ReplacePixels(pixels);
    Pump();
    EXPECT_EQ(loaded, 1);
}

TEST(SpriteTexture, TheLoadedHandlerRunsOnTheUiThreadWhateverThreadReports)
{
    Sprite sprite(false, false);
    QThread* handlerThread = nullptr;
    QObject::connect(&sprite, &SpriteBase::LayerLoaded,
                     [&handlerThread] { handlerThread = QThread::currentThread(); });
    auto texture = std::make_shared<LumetraC::XUImage>();
    sprite.SetTexture(texture);
    // The signal is raised on a second thread to stand for an engine that reports from its own.
    // The join comes before handlerThread is read, so the two threads never touch it at the same
    // time.
    std::thread engine([&sprite] { emit sprite.Layer()->TextureLoaded(); });
    engine.join();
    // Still null after the join: the report has only been queued for the item's thread, and
    // nothing has run that queue yet. The pump below delivers it.
    EXPECT_EQ(handlerThread, nullptr) << "the handler must not run on the reporting thread";
    Pump();
    EXPECT_EQ(handlerThread, QThread::currentThread());
}

TEST(SpriteTexture, TheContentTextureKeepsItsLongerSideWithinTheCap)
{
    auto context = std::make_shared<LumetraC::DrawingContext>();
    struct Case {
        double width, height;
        float textureWidth, textureHeight;
    };
    // Texture sizes are whole pixels: 187.5 becomes 187.
    for (const Case c : {Case{800, 300, 500, 187}, Case{300, 800, 187, 500}, Case{400, 300, 400, 300}}) {
        auto bean = std::make_shared<LumetraC::SVGBean>();
        bean->Width = 10;
        bean->Height = 10;
        auto brush = std::make_shared<LumetraC::SVGBrush>(bean);
        Sprite sprite(false, true);
        sprite.SetWidth(c.width);
        sprite.SetHeight(c.height);
        // The test keeps its own reference to the first texture so that it can still ask, after
        // the replacement, whether it was disposed.
        const auto old = LoadedTexture(5, 5);
        sprite.SetTexture(old);
        sprite.SetBrushComplex(BrushComplex(brush, BrushType::Sticker), context);
        EXPECT_FLOAT_EQ(sprite.Layer()->TexturePixelWidth(), c.textureWidth) << c.width;
        EXPECT_FLOAT_EQ(sprite.Layer()->TexturePixelHeight(), c.textureHeight) << c.width;
        EXPECT_FALSE(old->IsLoaded()) << "the replaced texture is disposed";
        ASSERT_EQ(sprite.Layer()->Brushes().size(), 1U);
        EXPECT_EQ(sprite.Layer()->Brushes().front(), brush);
        // Building the content texture for the current size also settles the size change, although
        // both sides were set beforehand.
        EXPECT_FALSE(sprite.IsSizeChanged());
    }
}

TEST(SpriteSelection, ActivateSwapsTheFormAndKeepsCanManipulate)
{
    Sprite sprite(false, true);
    sprite.SetActivateAndEnableManipulation(false);
    EXPECT_FALSE(sprite.MainGrid()->isVisible());
    EXPECT_TRUE(sprite.ContentRect()->isVisible());
    // Activating shows the editing form but does not give manipulation back; that switch stays off
    // until it is set itself, as the last lines do.
    sprite.SetActivate(true);
    EXPECT_TRUE(sprite.MainGrid()->isVisible());
    EXPECT_FALSE(sprite.ContentRect()->isVisible());
    EXPECT_FALSE(sprite.ActivateAndEnableManipulation());
    sprite.SetActivate(false);
    sprite.SetActivateAndEnableManipulation(true);
    EXPECT_TRUE(sprite.MainGrid()->isVisible());
    EXPECT_TRUE(sprite.ActivateAndEnableManipulation());
}

TEST(SpriteSelection, SetEllipseSizeKeepsTheHandlesSizeOnScreen)
{
    Sprite sprite(false, true);
    sprite.SetEllipseSize(2);
    // The handles are scaled by the inverse of the zoom. At zoom 2 they get 0.5, and 2 × 0.5 keeps
    // their size on screen at 1.
    for (const SpriteHandle* handle : {sprite.rotateEllipse, sprite.ExpendEllipse, sprite.skewTransformer})
        EXPECT_DOUBLE_EQ(handle->scale(), 0.5);
    EXPECT_DOUBLE_EQ(sprite.ZoomScale(), 2);
    sprite.SetEllipseSize(1);
    EXPECT_DOUBLE_EQ(sprite.rotateEllipse->scale(), 1);
}

TEST(SpriteSelection, HandleVisibility)
{
    Sprite sprite(false, true);
    sprite.SetRotationEllipseVisibility(false);
    EXPECT_FALSE(sprite.rotateEllipse->isVisible());
    // Hiding the rotate handle takes the skew handle with it, but the reverse does not hold:
    // showing the skew handle again leaves the rotate handle hidden.
    EXPECT_FALSE(sprite.SkewEllipseVisibility());
    sprite.SetSkewEllipseVisibility(true);
    EXPECT_TRUE(sprite.SkewEllipseVisibility());
    EXPECT_FALSE(sprite.rotateEllipse->isVisible());

    // The border is hidden by hand first, to show that SetBorderVisibility(false) does not bring
    // it back while it hides the corner and skew handles. The second border has to stay visible.
    sprite.border->setVisible(false);
    sprite.SetBorderVisibility(false);
    EXPECT_FALSE(sprite.ExpendEllipse->isVisible());
    EXPECT_FALSE(sprite.skewTransformer->isVisible());
    EXPECT_FALSE(sprite.border->isVisible());
    EXPECT_TRUE(sprite.border2->isVisible());
}

TEST(SpriteHandles, PinchStopsAtFifteenTimesTheFirstSize)
{
    for (const double mirror : {1.0, -1.0}) {
        auto sprite = SizedSprite(100, 50);
        auto ct = sprite->RenderTransform();
        ct.ScaleX = mirror;
        sprite->SetRenderTransform(ct);
        // Each step grows by the tenth root of 20, about 1.35. Nine steps reach 14.8 times the
        // first size and the tenth would reach 20, so the size has to land on the limit of 15,
        // 1500 by 750, and stay there for the remaining steps.
        for (int step = 0; step < 30; ++step) {
            auto e = Drag({}, {50, 25}, std::pow(20.0, 1.0 / 10));
            sprite->UserControl_ManipulationDelta(sprite.get(), e);
        }
        EXPECT_NEAR(sprite->Width(), 1500, 1e-6);
        EXPECT_NEAR(sprite->Height(), 750, 1e-6);
        // The pinch goes into the width and height; the scale keeps its value and its sign, so a
        // mirrored item stays mirrored.
        EXPECT_DOUBLE_EQ(sprite->RenderTransform().ScaleX, mirror);
        EXPECT_DOUBLE_EQ(sprite->RenderTransform().ScaleY, 1);
    }
}

TEST(SpriteHandles, PinchKeepsThePointUnderTheFingersAndMoves)
{
    auto sprite = SizedSprite(100, 50);
    sprite->setPos(10, 20);
    // The fingers' midpoint moved by the pan to where the step reports it.
    const QPointF pan(5, -3);
    const QPointF fingers(40, 30);
    // Before the pan the fingers were at (40, 30) - (5, -3) = (35, 33). With the item at (10, 20)
    // that is the local point (25, 13), which becomes (37.5, 19.5) after growing by 1.5 and must
    // map back to (40, 30).
    const QPointF under = sprite->mapFromScene(fingers - pan);
    auto e = Drag(pan, fingers, 1.5, 20);
    sprite->UserControl_ManipulationDelta(sprite.get(), e);
    EXPECT_NEAR(sprite->Width(), 150, 1e-9);
    EXPECT_NEAR(sprite->Height(), 75, 1e-9);
    EXPECT_DOUBLE_EQ(sprite->Rotation(), 20);
    // The picture point that was under the fingers is under them again, at
    // the item's new size.
    const QPointF now = sprite->mapToScene(under * 1.5);
    EXPECT_NEAR(now.x(), fingers.x(), 1e-9);
    EXPECT_NEAR(now.y(), fingers.y(), 1e-9);

    sprite->SetActivateAndEnableManipulation(false);
    // The same handler gets a plain shift of 50 after the item was made inactive; the tracked
    // point must not move.
    auto ignored = Drag({50, 0}, fingers);
    sprite->UserControl_ManipulationDelta(sprite.get(), ignored);
    EXPECT_NEAR(sprite->mapToScene(under * 1.5).x(), fingers.x(), 1e-9) << "an inactive item stays";
}

TEST(SpriteHandles, CornerHandleResizesAboutTheCentreAndMirrors)
{
    struct Case {
        bool free;
        double width, height;
        QPointF drag;
        double newWidth, newHeight;
        bool mirrored;
    };
    // The drag counts on both sides of the centre: 100 + 2 × 10 = 120. A drag of -60 gives 100 -
    // 120 = -20, so the width is 20 and the item is mirrored. In the locked case the width becomes
    // 220 and the height follows the 2:1 aspect to 110, where a free drag would give 120.
    for (const Case c : {Case{true, 100, 50, {10, 5}, 120, 60, false}, Case{true, 100, 50, {-60, 0}, 20, 50, true},
                         Case{false, 200, 100, {10, 10}, 220, 110, false}}) {
        auto sprite = SizedSprite(c.width, c.height);
        sprite->SetHorizAndVerticalMove(c.free);
        sprite->setPos(300, 200);
        sprite->SetRotation(90);
        Pump(); // the layout pass measures the aspect
        const QPointF centre = sprite->mapToScene(QPointF(c.width / 2, c.height / 2));
        // The drag is given on screen: the item is turned by 90 degrees.
        auto e = Drag(QPointF(-c.drag.y(), c.drag.x()));
        sprite->ElMAnipDelta(sprite->ExpendEllipse, e);
        EXPECT_NEAR(sprite->Width(), c.newWidth, 1e-9);
        EXPECT_NEAR(sprite->Height(), c.newHeight, 1e-9);
        EXPECT_EQ(sprite->RenderTransform().ScaleX < 0, c.mirrored);
        EXPECT_EQ(sprite->Layer()->IsFlippedHorizontally(), c.mirrored);
        // The local centre is taken from the new size, since the old one is no longer the middle;
        // on screen both have to be the same point.
        const QPointF after = sprite->mapToScene(QPointF(sprite->Width() / 2, sprite->Height() / 2));
        EXPECT_NEAR(after.x(), centre.x(), 1e-9);
        EXPECT_NEAR(after.y(), centre.y(), 1e-9);
        EXPECT_TRUE(e.Handled);
    }
}

TEST(SpriteHandles, RotateHandleTurnsAndScalesAboutTheCentre)
{
    struct Case {
        double scaleX;
        double distance;
        double turn;
    };
    // A mirrored item turns the way the finger goes on screen too.
    for (const Case c : {Case{1, 1, 90}, Case{-1, 1, 90}, Case{1, 2, 90}}) {
        auto sprite = SizedSprite(100, 100);
        auto ct = sprite->RenderTransform();
        ct.ScaleX = c.scaleX;
        sprite->SetRenderTransform(ct);
        sprite->setPos(200, 200);
        const QPointF centre = sprite->mapToScene(QPointF(50, 50));
        // The handle's place is read from the scene and not assumed, because a mirrored item
        // carries it to the other side. The arm and the finger are then right for both signs of
        // the scale.
        const QPointF handle = sprite->rotateEllipse->scenePos();
        // The finger a quarter turn clockwise of the handle on screen.
        const QPointF arm = handle - centre;
        // With y pointing down, (x, y) to (-y, x) is a quarter turn clockwise. The distance factor
        // moves the finger further out, and at 2 the side of 100 has to become 200.
        const QPointF finger = centre + c.distance * QPointF(-arm.y(), arm.x());
        auto e = Drag({}, finger);
        sprite->rotateEllipse_ManipulationDelta(sprite->rotateEllipse, e);
        // The remainder brings the difference into -180 to 180, so an angle of 450 or -270 counts
        // as 90.
        const double turned = std::remainder(sprite->Rotation() - c.turn, 360.0);
        EXPECT_NEAR(turned, 0, 1e-9) << sprite->Rotation();
        EXPECT_NEAR(sprite->Width(), 100 * c.distance, 1e-9);
        const QPointF after = sprite->mapToScene(QPointF(sprite->Width() / 2, sprite->Height() / 2));
        EXPECT_NEAR(after.x(), centre.x(), 1e-9);
        EXPECT_NEAR(after.y(), centre.y(), 1e-9);
        EXPECT_NEAR(sprite->rotateEllipse->scenePos().x(), finger.x(), 1e-9) << "the handle follows the finger";
        EXPECT_NEAR(sprite->rotateEllipse->scenePos().y(), finger.y(), 1e-9);
    }
}

TEST(SpriteHandles, SkewKeepsOneAxisAndStopsAtEighty)
{
    struct Case {
        QPointF drag;
        double skewX, skewY;
    };
    // The drag gives 0.9 degrees per unit: 50 becomes 45, and 500 would become 450 but stops at
    // 80. Only the longer direction counts, so {10, -40} leaves SkewX at 0 and sets SkewY to 36,
    // positive for an upward drag.
    for (const Case c : {Case{{50, 0}, 45, 0}, Case{{500, 0}, 80, 0}, Case{{10, -40}, 0, 36}}) {
        auto sprite = SizedSprite(100, 50);
        auto e = Drag(c.drag);
        sprite->skewManipulationDelta(sprite->skewTransformer, e);
        EXPECT_NEAR(sprite->CTcontent().SkewX, c.skewX, 1e-9);
        EXPECT_NEAR(sprite->CTcontent().SkewY, c.skewY, 1e-9);
        EXPECT_FLOAT_EQ(sprite->Layer()->SkewX(), static_cast<float>(c.skewX));
        EXPECT_FLOAT_EQ(sprite->Layer()->SkewY(), static_cast<float>(c.skewY));
    }
}

TEST(SpriteHandles, TiltPadTurnsTheLayerAndTheProjectionOpposite)
{
    struct Case {
        double startY;
        QPointF drag;
        double rotationY, rotationX;
    };
    // An upward drag (negative y) raises RX while the picture faces the
    // viewer, lowers it while it shows its back.
    for (const Case c : {Case{0, {400, 0}, 40, 0}, Case{0, {0, -10}, 0, 10}, Case{180, {0, -10}, 180, -10},
                         Case{-300, {0, -10}, -300, 10}}) {
        auto sprite = SizedSprite(100, 50);
        sprite->Layer()->SetRotationY(static_cast<float>(c.startY));
        auto e = Drag(c.drag);
        sprite->PerspectivPanel_ManipulationDelta(e);
        EXPECT_TRUE(e.Handled);
        EXPECT_FLOAT_EQ(sprite->Layer()->RotationY(), static_cast<float>(c.rotationY));
        EXPECT_FLOAT_EQ(sprite->Layer()->RotationX(), static_cast<float>(c.rotationX));
        EXPECT_DOUBLE_EQ(sprite->PP().RotationY, -sprite->Layer()->RotationY());
        EXPECT_DOUBLE_EQ(sprite->PP().RotationX, -sprite->Layer()->RotationX());
        // The flag follows the resulting angles, so the case that starts at 180 counts as changed
        // too. The reset clears both angles and the flag.
        EXPECT_EQ(sprite->Get_3dChanged(), c.rotationX != 0 || c.rotationY != 0);
        sprite->Reset3DRotattion();
        EXPECT_EQ(sprite->Layer()->RotationX(), 0);
        EXPECT_EQ(sprite->Layer()->RotationY(), 0);
        EXPECT_FALSE(sprite->Get_3dChanged());
    }
}

TEST(SpriteScale, ThePopInOvershootsAndSettlesAtItsEnd)
{
    const ScaleKGuard scale(0.5);
    auto sprite = std::make_unique<Sprite>(false, false);
    sprite->SetWidth(100);
    sprite->SetHeight(40);
    double highest = 0;
    // The highest scale is sampled whenever the layout is reported, since the overshoot is gone by
    // the time the animation has ended.
    QObject::connect(sprite.get(), &SpriteBase::LayoutUpdated,
                     [&] { highest = std::max(highest, sprite->RenderTransform().ScaleX); });
    // The QPointer turns null when the animation object is destroyed, and that ends the wait
    // below; the limit of 3000 ms stops the loop if it never happens.
    const QPointer<QVariantAnimation> animation = sprite->AnimateScale(0, 1, std::chrono::milliseconds(300));
    // Halfway through, the curve is already at 1.125 of the target, above the 1 at which the scale
    // has to settle.
    EXPECT_NEAR(animation->easingCurve().valueForProgress(0.5), 1.125, 1e-12);
    QElapsedTimer timer;
    timer.start();
    while (animation && timer.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_DOUBLE_EQ(sprite->RenderTransform().ScaleX, 1);
    EXPECT_DOUBLE_EQ(sprite->RenderTransform().ScaleY, 1);
    // The layer has to end at the settled size and not at an overshoot frame: 100 × 1 / 0.5 = 200,
    // and 40 × 1 / 0.5 = 80.
    EXPECT_FLOAT_EQ(sprite->Layer()->Width(), 200);
    EXPECT_FLOAT_EQ(sprite->Layer()->Height(), 80);
    EXPECT_GT(highest, 1.0) << "the pop-in overshoots";
}

TEST(SpriteBaseLayout, RescaleByAFactorMovesAndSizesOnce)
{
    auto sprite = SizedSprite(100, 50);
    sprite->SetTranslationX(10);
    sprite->SetTranslationY(-4);
    // Size and translation are each multiplied by the factor exactly once: 100 becomes 200 and not
    // 400, and the negative shift of -4 becomes -8.
    sprite->UpdateLayoutViaWidthKoeficient(2);
    EXPECT_DOUBLE_EQ(sprite->Width(), 200);
    EXPECT_DOUBLE_EQ(sprite->Height(), 100);
    EXPECT_DOUBLE_EQ(sprite->TranslationX(), 20);
    EXPECT_DOUBLE_EQ(sprite->TranslationY(), -8);
}

} // namespace
} // namespace Quorbel::Editor
