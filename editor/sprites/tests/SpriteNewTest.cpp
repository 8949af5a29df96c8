/*
 * Runs one set of cases on two projected item types, which a registry makes by name, and calls
 * their manipulation handlers directly with hand-built events. The figure is given by four
 * corners, listed as top left, top right, bottom right and bottom left of the untouched item. A
 * gesture moves the corners; the projection, the handles and the layer's mapping then have to
 * agree with them. While the figure is not convex, the last projection stays in use and the fill
 * shows at half opacity.
 */
#include "editor/sprites/Sprite3D.h"
#include "editor/sprites/SpriteElement.h"
#include "editor/sprites/SpriteNew.h"
#include "editor/sprites/SpriteRegistry.h"

#include "platform/drawing/DrawingContext.h"
#include "platform/drawing/Layer.h"
#include "platform/drawing/XUImage.h"

#include <QGraphicsRectItem>
#include <QImage>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <stdexcept>

namespace Quorbel::Editor {
namespace {

using Platform::ManipulationDeltaRoutedEventArgs;

constexpr double Tolerance = 1e-6;
// The layer's matrix is single precision.
constexpr double LayerTolerance = 1e-3;

void ExpectNear(QPointF actual, QPointF expected, const char* what, double tolerance = Tolerance)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance) << what;
    EXPECT_NEAR(actual.y(), expected.y(), tolerance) << what;
}

// Corners are compared by index and not as a set, so a turned or mirrored figure passes only if
// each corner went to its own new place.
void ExpectCorners(const SpriteNew& sprite, const std::array<QPointF, 4>& expected)
{
    const auto corners = sprite.Corners();
    for (std::size_t i = 0; i < corners.size(); ++i)
        ExpectNear(corners[i], expected[i], "corner");
}

// The scale is a factor, so 1 means no pinch. It is narrowed to float; the factors used here, 1
// and 2, survive that exactly.
ManipulationDeltaRoutedEventArgs Delta(QPointF translation, QPointF position = {}, double scale = 1)
{
    ManipulationDeltaRoutedEventArgs e;
    e.Position = position;
    e.Delta.Translation = translation;
    e.Delta.Scale = static_cast<float>(scale);
    return e;
}

// Each perspective type, made by name as a view makes it: 100 × 100 with a
// 50 × 25 texture, rendered once.
class PerspectiveSprite : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        SpriteRegistry::RegisterPerspectiveSprites();
        auto made = SpriteRegistry::Create(QString::fromLatin1(GetParam()));
        sprite.reset(dynamic_cast<SpriteNew*>(made.release()));
        // A name that gives no SpriteNew stops the setup here, before the pointer is used.
        ASSERT_TRUE(sprite);
        auto texture = std::make_shared<LumetraC::XUImage>();
        texture->SetSource(LumetraC::DrawingContext(), QImage(50, 25, QImage::Format_ARGB32_Premultiplied));
        sprite->SetWidth(100);
        sprite->SetHeight(100);
        sprite->SetTexture(texture);
        sprite->SpriteRender();
    }

    // Where the layer draws the texture's corners, in picture pixels.
    std::array<QPointF, 4> LayerCorners() const
    {
        // The texture is 2:1 and the item square, so on an untouched item one texture pixel covers
        // 2 units across and 4 down. The corners are returned in the same order as the sprite's
        // own.
        const auto mapping = sprite->Layer()->TextureToSurface(QSizeF(50, 25));
        EXPECT_TRUE(mapping.has_value());
        return {mapping->map(QPointF(0, 0)), mapping->map(QPointF(50, 0)), mapping->map(QPointF(50, 25)),
                mapping->map(QPointF(0, 25))};
    }

    std::unique_ptr<SpriteNew> sprite;
};

TEST(SpriteRegistryTest, MakesThePerspectiveTypesByNameOnly)
{
    SpriteRegistry::RegisterPerspectiveSprites();
    EXPECT_TRUE(dynamic_cast<Sprite3D*>(SpriteRegistry::Create(QStringLiteral("Sprite3D")).get()));
    auto plain = SpriteRegistry::Create(QStringLiteral("SpriteNew"));
    EXPECT_TRUE(dynamic_cast<SpriteNew*>(plain.get()));
    // Sprite3D also passes as a SpriteNew, so the cast above would accept either type; this check
    // tells them apart.
    EXPECT_FALSE(dynamic_cast<Sprite3D*>(plain.get()));
    // A name that was not registered throws and does not give an empty pointer; registering under
    // an empty name is refused in the same way.
    EXPECT_THROW(SpriteRegistry::Create(QStringLiteral("Sprite")), std::invalid_argument);
    EXPECT_THROW(SpriteRegistry::Register(QString(), [] { return std::make_unique<SpriteNew>(); }),
                 std::invalid_argument);
}

TEST_P(PerspectiveSprite, AnUntouchedItemIsItsRectangle)
{
    const auto& m = sprite->ProjectionMatrix();
    EXPECT_DOUBLE_EQ(m.M11, 1);
    EXPECT_DOUBLE_EQ(m.M22, 1);
    EXPECT_DOUBLE_EQ(m.M12, 0);
    // M14 and M24 carry the perspective part of the projection. At zero the mapping is affine, and
    // with M11 and M22 at 1 the item is drawn as a plain rectangle.
    EXPECT_DOUBLE_EQ(m.M14, 0);
    EXPECT_DOUBLE_EQ(m.M21, 0);
    EXPECT_DOUBLE_EQ(m.M24, 0);
    EXPECT_EQ(sprite->FillOpacity(), 0);
    ExpectNear(sprite->rotateEllipse->pos(), {100, 50}, "rotate handle on the right edge");
    ExpectNear(sprite->horizontalHandle->pos(), {0, 50}, "side handle on the left edge");
    ExpectNear(sprite->verticalHandle->pos(), {50, 100}, "side handle on the bottom edge");
    EXPECT_DOUBLE_EQ(sprite->horizontalHandle->rotation(), 90);
    EXPECT_DOUBLE_EQ(sprite->verticalHandle->rotation(), 180);
}

TEST_P(PerspectiveSprite, ACornerDragMovesThatCornerOnly)
{
    auto e = Delta({30, 0});
    sprite->Ellipse_ManipulationDelta(sprite->cornerHandles[0], e);
    ExpectCorners(*sprite, {QPointF(30, 0), QPointF(100, 0), QPointF(100, 100), QPointF(0, 100)});
    ExpectNear(sprite->cornerHandles[0]->pos(), {30, 0}, "the handle follows its corner");
    ExpectNear(sprite->ContentRect()->mapToParent(QPointF(0, 0)), {30, 0}, "the screen mapping follows");
    ExpectNear(LayerCorners()[0], {30, 0}, "the layer follows", LayerTolerance);
}

TEST_P(PerspectiveSprite, ACrossedFigureIsRefusedUntilItIsConvexAgain)
{
    const auto before = LayerCorners();
    const auto projection = sprite->ProjectionMatrix();
    // Corner 0 lands at (150, 150), beyond the opposite corner at (100, 100), which then points
    // inwards, so the figure is no longer convex.
    auto across = Delta({150, 150});
    sprite->Ellipse_ManipulationDelta(sprite->cornerHandles[0], across);
    EXPECT_EQ(sprite->FillOpacity(), 0.5);
    EXPECT_EQ(sprite->ProjectionMatrix(), projection);
    const auto refused = LayerCorners();
    for (std::size_t i = 0; i < 4; ++i)
        ExpectNear(refused[i], before[i], "the layer keeps its last mapping", 0);
    ExpectNear(sprite->Outline().at(0), {150, 150}, "the outline follows the corners");

    // The step is taken from the refused position, because the corners keep moving while the
    // projection is held: 150 - 140 = 10.
    auto back = Delta({-140, -140});
    sprite->Ellipse_ManipulationDelta(sprite->cornerHandles[0], back);
    EXPECT_EQ(sprite->FillOpacity(), 0);
    ExpectNear(LayerCorners()[0], {10, 10}, "accepted again", LayerTolerance);
}

TEST_P(PerspectiveSprite, PinchingTheOutlineScalesAboutTheCentre)
{
    auto e = Delta({}, {}, 2);
    sprite->border_ManipulationDelta(sprite->path, e);
    // Doubling about the centre (50, 50) takes the corner at 0 to 50 - 2 × 50 = -50, and the one
    // at 100 to 150. The drag that follows shifts all four corners alike.
    ExpectCorners(*sprite, {QPointF(-50, -50), QPointF(150, -50), QPointF(150, 150), QPointF(-50, 150)});
    auto moved = Delta({10, -5});
    sprite->border_ManipulationDelta(sprite->path, moved);
    ExpectCorners(*sprite, {QPointF(-40, -55), QPointF(160, -55), QPointF(160, 145), QPointF(-40, 145)});
}

TEST_P(PerspectiveSprite, TheRotateHandleTurnsAndScalesTheCorners)
{
    // A quarter turn clockwise about the centre, twice as far out.
    auto e = Delta({}, {50, 150});
    sprite->Rotate_Ellipse_ManipulationDelta(sprite->rotateEllipse, e);
    ExpectCorners(*sprite, {QPointF(150, -50), QPointF(150, 150), QPointF(-50, 150), QPointF(-50, -50)});
    ExpectNear(sprite->rotateEllipse->pos(), {50, 150}, "the handle is under the finger");
}

TEST_P(PerspectiveSprite, SideHandlesNarrowAndMirrorInThePlane)
{
    struct Case {
        bool horizontal;
        QPointF finger;
        std::array<QPointF, 4> corners;
    };
    // The opposite side moves as much as the dragged one, about the centre at 50. A finger at x =
    // 20 puts the sides at 20 and 80; at x = 70 it has crossed the centre, so they become 70 and
    // 30 and the figure is mirrored.
    for (const Case& c : {Case{true, {20, 50}, {QPointF(20, 0), QPointF(80, 0), QPointF(80, 100), QPointF(20, 100)}},
                          Case{true, {70, 50}, {QPointF(70, 0), QPointF(30, 0), QPointF(30, 100), QPointF(70, 100)}},
                          Case{false, {50, 90}, {QPointF(0, 10), QPointF(100, 10), QPointF(100, 90), QPointF(0, 90)}}}) {
        // Running the setup again replaces the sprite, so each case starts from the untouched
        // square and not from the corners of the case before.
        SetUp();
        auto e = Delta({}, c.finger);
        if (c.horizontal)
            sprite->H_Ellipse_ManipulationDelta(sprite->horizontalHandle, e);
        else
            sprite->V_Ellipse_ManipulationDelta(sprite->verticalHandle, e);
        ExpectCorners(*sprite, c.corners);
        EXPECT_EQ(sprite->FillOpacity(), 0) << "a mirrored figure is still convex";
    }
}

TEST_P(PerspectiveSprite, TheLayerDrawsWhereTheScreenShowsInPicturePixels)
{
    // The scale is shared by all sprites. It is set for the render only and put back before the
    // first assertion, so a failing ASSERT, which leaves the test at once, cannot pass 0.5 on to
    // other tests.
    SpriteBase::ScaleK = 0.5;
    sprite->setPos(20, 10);
    sprite->t2 = {15, 20};
    sprite->t3 = {-10, 30};
    sprite->t4 = {5, -12};
    sprite->SpriteRender();
    SpriteBase::ScaleK = 1;
    ASSERT_EQ(sprite->FillOpacity(), 0);
    const auto corners = sprite->Corners();
    const auto layer = LayerCorners();
    const std::array<QPointF, 4> rectangle{QPointF(0, 0), QPointF(100, 0), QPointF(100, 100), QPointF(0, 100)};
    for (std::size_t i = 0; i < 4; ++i) {
        const QPointF onScreen = sprite->ContentRect()->mapToParent(rectangle[i]);
        ExpectNear(onScreen, corners[i], "the screen projection reaches the corner");
        // The display point is first taken out of the item's own coordinates and then divided by
        // the scale used for the render; a display point (20, 10), for example, is (40, 20) in
        // picture pixels.
        ExpectNear(layer[i], sprite->mapToParent(onScreen) / 0.5, "the layer matches it in picture pixels",
                   LayerTolerance);
    }
}

// The values are registry names, so each type runs every case above through the same setup.
INSTANTIATE_TEST_SUITE_P(Types, PerspectiveSprite, ::testing::Values("SpriteNew", "Sprite3D"));

} // namespace
} // namespace Quorbel::Editor
