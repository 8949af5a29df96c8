// Where a layer's texture lands on the surface for the placement settings
// the pages use, and the refusals of settings that place nothing.
#include "platform/tests/drawing/DrawingTestSupport.h"

#include <gtest/gtest.h>

#include <QPolygonF>

#include <functional>
#include <string>

namespace LumetraC {
namespace {

using Testing::FilledTexture;
using Testing::LayerOf;
using Testing::RenderOffscreen;

// One row of the parameter table: the settings run on a fresh layer, and the corners say where its
// texture must land. Corner i here answers to corner i of the texture, so a flip or turn shows up
// as a changed order even when the outline stays the same.
struct PlacementCase {
    std::string name;
    std::function<void(Layer&)> settings;
    // Images of the texture's corners (0,0), (w,0), (w,h), (0,h) for a 100 × 50 texture.
    std::array<QPointF, 4> corners;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to show the parameter in
// its messages. It needs to stay in the namespace of PlacementCase.
void PrintTo(const PlacementCase& c, std::ostream* out)
{
    *out << c.name;
}

// The table is a function-local static, built on the first call. The suite is instantiated during
// static initialisation, so a namespace-scope vector would have to be defined ahead of that point.
const std::vector<PlacementCase>& Cases()
{
    static const std::vector<PlacementCase> cases = {
        {"Default", [](Layer&) {}, {QPointF(0, 0), QPointF(100, 0), QPointF(100, 50), QPointF(0, 50)}},
        {"SizeAndTopLeft",
         [](Layer& l) {
             l.SetWidth(200);
             l.SetHeight(20);
             l.SetTranslationX(10);
             l.SetTranslationY(5);
         },
         {QPointF(10, 5), QPointF(210, 5), QPointF(210, 25), QPointF(10, 25)}},
        {"CenterTranslation",
         [](Layer& l) {
             // With this flag the translation places the centre, not the top left corner: 300 -
             // 100/2 = 250 and 200 - 50/2 = 175.
             l.SetIsCenterTranslation(true);
             l.SetTranslationX(300);
             l.SetTranslationY(200);
         },
         {QPointF(250, 175), QPointF(350, 175), QPointF(350, 225), QPointF(250, 225)}},
        {"RotationAboutTheCentre",
         [](Layer& l) { l.SetRotation(90); },
         {QPointF(75, -25), QPointF(75, 75), QPointF(25, 75), QPointF(25, -25)}},
        {"RotationAboutTheOrigin",
         [](Layer& l) {
             // With the origin as pivot a quarter turn sends (x, y) to (-y, x), clockwise on a
             // surface whose y grows downwards. The corner (100, 50) therefore lands at (-50,
             // 100).
             l.SetRotationOriginPoint(QPointF(0, 0));
             l.SetRotation(90);
         },
         {QPointF(0, 0), QPointF(0, 100), QPointF(-50, 100), QPointF(-50, 0)}},
        {"FlipHorizontal",
         [](Layer& l) { l.FlipHorizontal(); },
         {QPointF(100, 0), QPointF(0, 0), QPointF(0, 50), QPointF(100, 50)}},
        {"FlipTwiceIsNoFlip",
         [](Layer& l) {
             // Flipping toggles, so the second call takes the first one back and the default
             // corners return.
             l.FlipVertical();
             l.FlipVertical();
         },
         {QPointF(0, 0), QPointF(100, 0), QPointF(100, 50), QPointF(0, 50)}},
        {"SkewX45",
         [](Layer& l) { l.SetSkewX(45); },
         {QPointF(-25, 0), QPointF(75, 0), QPointF(125, 50), QPointF(25, 50)}},
        {"TiltWithoutPerspective",
         [](Layer& l) {
             // A depth of 0 leaves out the perspective divide, so the tilt only shortens the
             // height: 50 × cos 60° = 25, centred on y = 25, which gives 12.5 to 37.5.
             l.SetDepth(0);
             l.SetRotationX(60);
         },
         {QPointF(0, 12.5), QPointF(100, 12.5), QPointF(100, 37.5), QPointF(0, 37.5)}},
        {"ProjectiveMatrix",
         // x' = (x + 10) / w, y' = (y + 20) / w, w = 1 + 0.001·x: a trapezoid.
         [](Layer& l) { ASSERT_TRUE(l.SetMatrix(1, 0, 0.001f, 0, 1, 0, 10, 20)); },
         {QPointF(10, 20), QPointF(110 / 1.1, 20 / 1.1), QPointF(110 / 1.1, 70 / 1.1), QPointF(10, 70)}},
    };
    return cases;
}

class LayerPlacement : public testing::TestWithParam<PlacementCase> {};

TEST_P(LayerPlacement, MapsTheTextureCornersWhereExpected)
{
    auto layer = LayerOf(FilledTexture(100, 50, Qt::red));
    GetParam().settings(*layer);
    const auto t = layer->TextureToSurface(QSizeF(100, 50));
    // The result is an optional that is empty for a placement that cannot be drawn. The fatal
    // check stops the test before the dereferences below.
    ASSERT_TRUE(t.has_value());
    const std::array<QPointF, 4> texture = {QPointF(0, 0), QPointF(100, 0), QPointF(100, 50), QPointF(0, 50)};
    for (std::size_t i = 0; i < 4; ++i) {
        const QPointF got = t->map(texture[i]);
        EXPECT_NEAR(got.x(), GetParam().corners[i].x(), 1e-3) << "corner " << i;
        EXPECT_NEAR(got.y(), GetParam().corners[i].y(), 1e-3) << "corner " << i;
    }
}

// The row's name becomes part of the test name, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Settings, LayerPlacement, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

// Depth is left at its default here, unlike in the TiltWithoutPerspective row, so the tilt brings
// a perspective divide with it.
TEST(LayerPlacementTilt, PerspectiveMakesTheNearEdgeLonger)
{
    auto layer = LayerOf(FilledTexture(100, 100, Qt::red));
    layer->SetRotationX(30);
    const auto t = layer->TextureToSurface(QSizeF(100, 100));
    ASSERT_TRUE(t.has_value());
    // Compares the mapped widths of the top and bottom edges. The test accepts either one as the
    // longer, so it does not fix the direction of a positive angle.
    const double top = t->map(QPointF(100, 0)).x() - t->map(QPointF(0, 0)).x();
    const double bottom = t->map(QPointF(100, 100)).x() - t->map(QPointF(0, 100)).x();
    EXPECT_GT(std::abs(top - bottom), 1.0) << "one edge tilts towards the camera";
    EXPECT_NEAR(t->map(QPointF(50, 50)).x(), 50, 1e-6) << "the centre stays put";
}

TEST(LayerPlacementRefusals, SingularOrBrokenMatricesAreRefusedAndKeepThePlacement)
{
    auto layer = LayerOf(FilledTexture(100, 50, Qt::red));
    layer->SetTranslationX(7);
    // The determinant of the upper left part is 1 × 4 - 2 × 2 = 0, so the matrix would flatten the
    // texture onto a line and has no inverse.
    EXPECT_FALSE(layer->SetMatrix(1, 2, 0, 2, 4, 0, 0, 0)) << "rows are dependent";
    EXPECT_FALSE(layer->SetMatrix(0, 0, 0, 0, 0, 0, 5, 5));
    EXPECT_FALSE(layer->SetMatrix(std::numeric_limits<float>::quiet_NaN(), 0, 0, 0, 1, 0, 0, 0));
    EXPECT_FALSE(layer->HasExplicitMatrix());
    // The translation set before the refused calls still decides the placement, which shows that a
    // refusal changes nothing.
    EXPECT_EQ(layer->TextureToSurface(QSizeF(100, 50))->map(QPointF(0, 0)), QPointF(7, 0));
}

TEST(LayerPlacementRefusals, EmptyPlacementsDrawNothing)
{
    const std::vector<std::pair<std::string, std::function<void(Layer&)>>> empty = {
        {"zero width", [](Layer& l) { l.SetWidth(0); }},
        {"negative height", [](Layer& l) { l.SetHeight(-5); }},
        {"edge-on tilt", [](Layer& l) { l.SetRotationY(90); }},
    };
    for (const auto& [name, settings] : empty) {
        auto context = std::make_shared<DrawingContext>();
        DrawEngine engine(context);
        // Blue behind a red layer lets the checks tell "nothing drawn" from "nothing rendered": no
        // pixel may hold red, and the middle one must show the background.
        engine.SetScreenBackgroundColor(Qt::blue);
        auto layer = LayerOf(FilledTexture(10, 10, Qt::red));
        settings(*layer);
        engine.AddLayer(layer);
        const QImage out = RenderOffscreen(context, engine, QSize(10, 10));
        int red = 0;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                red += qRed(out.pixel(x, y)) > 0 ? 1 : 0;
        EXPECT_EQ(red, 0) << name;
        EXPECT_EQ(out.pixel(5, 5), qRgb(0, 0, 255)) << name;
    }
}

TEST(LayerPlacementRendering, DrawsThroughTheProjectiveMatrix)
{
    auto context = std::make_shared<DrawingContext>();
    DrawEngine engine(context);
    auto layer = LayerOf(FilledTexture(10, 10, Qt::red));
    // Scales by 2 and moves by (4, 6).
    ASSERT_TRUE(layer->SetMatrix(2, 0, 0, 0, 2, 0, 4, 6));
    engine.AddLayer(layer);
    const QImage out = RenderOffscreen(context, engine, QSize(40, 40));
    // The 10 × 10 texture covers x from 4 to 24 and y from 6 to 26. These two pixels lie just
    // inside opposite corners, the two after them just outside.
    EXPECT_EQ(out.pixel(5, 7), qRgb(255, 0, 0));
    EXPECT_EQ(out.pixel(23, 25), qRgb(255, 0, 0));
    EXPECT_EQ(qAlpha(out.pixel(3, 7)), 0);
    EXPECT_EQ(qAlpha(out.pixel(25, 27)), 0);
}

} // namespace
} // namespace LumetraC
