/*
 * Checks a text item whose box on screen, text scales and drawing layer have to stay in step while
 * it is pinched, dragged by its handles, turned and measured again. The box is in display units,
 * while the layer and the brush work in picture pixels; ScaleK is the number of display units per
 * pixel and is shared by the sprites. Gestures enter as manipulation steps, and the tests then
 * compare the box, the rotation and the layer. Editing measures the text and fits the box's height
 * to it, so tests that depend on the height call EditText first. The last test sweeps fonts,
 * picture sizes and box widths to see that the ink stays inside the box.
 */
#include "composition/text/TextSprite.h"

#include "editor/sprites/SpriteElement.h"
#include "platform/drawing/DrawEngine.h"
#include "platform/drawing/DrawingContext.h"
#include "platform/drawing/Layer.h"
#include "platform/drawing/TextBrush.h"
#include "platform/drawing/XUImage.h"

#include <QFileInfo>
#include <QGraphicsRectItem>
#include <QGraphicsScene>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace Quorbel::Text {
namespace {

using Platform::ManipulationDeltaRoutedEventArgs;

// A text item on a scene, drawing through an engine of its own, with a brush
// holding a one-line text.
class TextSpriteTest : public ::testing::Test {
protected:
    // ScaleK outlives a single test, so it is put back to 1 both before and after each one.
    void SetUp() override
    {
        Editor::SpriteBase::ScaleK = 1;
        parent = new QGraphicsRectItem(0, 0, 1000, 1000);
        // The scene takes ownership of the parent, and the parent takes ownership of the sprite,
        // which is why both are held as plain pointers.
        scene.addItem(parent);
        sprite = new TextSprite(context);
        sprite->setParentItem(parent);
        sprite->AddLayerToDrawEngine(engine, context);
        sprite->SetTexture(std::make_shared<LumetraC::XUImage>());
        sprite->SetSize();
        // With the 300 by 150 box this puts the unturned centre at (350, 375) in the parent.
        sprite->setPos(200, 300);
        brush = std::make_shared<LumetraC::TextBrush>();
        brush->SetLayoutSize(300, 150);
        sprite->AddBrushToLayer(brush);
        sprite->SetText(QStringLiteral("Hello"));
    }
    void TearDown() override { Editor::SpriteBase::ScaleK = 1; }

    // Mapped through the item's transform, so it also holds for a turned box. The result is in the
    // parent's coordinates, the ones the layer's translation is compared with.
    QPointF Centre() const { return sprite->mapToParent(QPointF(sprite->Width() / 2, sprite->Height() / 2)); }
    // A step whose pointer is at the given point of the item's parent.
    ManipulationDeltaRoutedEventArgs PointerAt(QPointF parentPoint) const
    {
        ManipulationDeltaRoutedEventArgs e;
        // Steps carry the pointer in scene coordinates, so a point given in the parent's has to be
        // mapped first.
        e.Position = parent->mapToScene(parentPoint);
        return e;
    }
    // Takes a point in the item's own axes, which turn with it, so a handle's pos() can be passed
    // directly.
    ManipulationDeltaRoutedEventArgs PointerInItem(QPointF itemPoint) const
    {
        return PointerAt(sprite->mapToParent(itemPoint));
    }

    std::shared_ptr<LumetraC::DrawingContext> context = std::make_shared<LumetraC::DrawingContext>();
    std::shared_ptr<LumetraC::DrawEngine> engine = std::make_shared<LumetraC::DrawEngine>(context);
    // Declared after the context and the engine, so it is destroyed before them, along with the
    // items it holds.
    QGraphicsScene scene;
    QGraphicsRectItem* parent = nullptr;
    TextSprite* sprite = nullptr;
    std::shared_ptr<LumetraC::TextBrush> brush;
};

TEST_F(TextSpriteTest, ANewItemIsThreeHundredByOneFiftyAndKeepsASizeItHas)
{
    EXPECT_EQ(QSizeF(sprite->Width(), sprite->Height()), QSizeF(300, 150));
    sprite->SetWidth(80);
    // SetSize fills in only what is missing: the width of 80 stays, and the height is still 150.
    sprite->SetSize();
    EXPECT_EQ(QSizeF(sprite->Width(), sprite->Height()), QSizeF(80, 150));
}

TEST_F(TextSpriteTest, AnEmptyTextShowsThePlaceholderAndTheLastRealTextIsKept)
{
    EXPECT_EQ(sprite->PlaceholderText(), "Double tap to edit.");
    EXPECT_EQ(brush->GetTextLength() > 0, true);
    sprite->SetText(QString());
    // Text() gives the placeholder for an empty text, so the typed text has to be read from
    // Previusext() instead.
    EXPECT_EQ(sprite->Text(), sprite->PlaceholderText());
    EXPECT_EQ(sprite->Previusext(), "Hello");

    TextSprite fresh(context);
    EXPECT_EQ(fresh.Previusext(), fresh.PlaceholderText()) << "the placeholder until a text is typed";
}

TEST_F(TextSpriteTest, APinchToHalfHalvesTheBoxTheScalesAndTheLayerWhichStaysCentred)
{
    ManipulationDeltaRoutedEventArgs e;
    e.Delta.Scale = 0.5F;
    e.Delta.Translation = QPointF(30, -10);
    e.Delta.Rotation = 20;
    // The scale applies to the box and to both text scales: 300 by 150 at 0.5 becomes 150 by 75,
    // and the scales go from 1 to 0.5.
    sprite->Border_ManipulationDelta(e);
    EXPECT_DOUBLE_EQ(sprite->Width(), 150);
    EXPECT_DOUBLE_EQ(sprite->Height(), 75);
    EXPECT_FLOAT_EQ(sprite->TextScaleX, 0.5F);
    EXPECT_FLOAT_EQ(sprite->TextScaleY, 0.5F);
    EXPECT_FLOAT_EQ(sprite->Layer()->Width(), 150);
    EXPECT_FLOAT_EQ(sprite->Layer()->Height(), 75);
    EXPECT_FLOAT_EQ(sprite->Layer()->Rotation(), 20);
    // The layer is placed by its centre, so it is compared with the box's centre after the step
    // and not with the item's corner.
    EXPECT_NEAR(sprite->Layer()->TranslationX(), Centre().x(), 1e-3);
    EXPECT_NEAR(sprite->Layer()->TranslationY(), Centre().y(), 1e-3);
}

TEST_F(TextSpriteTest, TheScaleAndWrapHandlesStopAtTheirSmallestBox)
{
    // The scale handle dragged far past the centre: 10 × 10 at least.
    const QPointF centre = Centre();
    auto inwards = PointerInItem(QPointF(-500, -500));
    sprite->ScaleElement_Delta(inwards);
    EXPECT_DOUBLE_EQ(sprite->Width(), 10);
    EXPECT_DOUBLE_EQ(sprite->Height(), 10);
    EXPECT_NEAR((Centre() - centre).manhattanLength(), 0, 1e-9) << "the box shrinks about its centre";
    // The scale follows the box after it was stopped at 10, not the distance dragged. Otherwise
    // the letters would no longer match the box.
    EXPECT_FLOAT_EQ(sprite->TextScaleX, 10.F / 300);
    EXPECT_FLOAT_EQ(sprite->Layer()->Width(), 10);

    // Stretching one axis only changes that axis' scale.
    sprite->SetWidth(300);
    sprite->SetHeight(150);
    sprite->TextScaleX = sprite->TextScaleY = 1;
    // The box grows about its centre, so 50 at the handle adds 50 on each side: 300 becomes 400,
    // and the horizontal scale becomes 400 / 300.
    auto wider = PointerInItem(sprite->ScaleElement->pos() + QPointF(50, 0));
    sprite->ScaleElement_Delta(wider);
    EXPECT_DOUBLE_EQ(sprite->Width(), 400);
    EXPECT_DOUBLE_EQ(sprite->Height(), 150);
    EXPECT_FLOAT_EQ(sprite->TextScaleX, 4.F / 3);
    EXPECT_FLOAT_EQ(sprite->TextScaleY, 1);

    // The wrap handle: no narrower than 15, and any drag marks the text wrapped.
    EXPECT_FALSE(sprite->TextWrapped);
    // The pointer is exactly on the handle, so the width has no reason to change and only the
    // wrapped mark can.
    auto still = PointerInItem(sprite->ResizeElement->pos());
    sprite->ResizeElement_ManipulationDelta(still);
    EXPECT_TRUE(sprite->TextWrapped) << "also when the width did not change";
    EXPECT_DOUBLE_EQ(sprite->Width(), 400);
    // Moving this handle to the right makes the box narrower, so 1000 to the right, far more than
    // the width of 400, runs into the limit of 15.
    auto narrow = PointerInItem(sprite->ResizeElement->pos() + QPointF(1000, 0));
    sprite->ResizeElement_ManipulationDelta(narrow);
    EXPECT_DOUBLE_EQ(sprite->Width(), 15);
}

TEST_F(TextSpriteTest, TheRotateHandleTurnsAndScalesAboutTheCentre)
{
    struct Case {
        const char* what;
        double distanceFactor;
        double turn;
        double expectedScale;
    };
    for (const Case& c : {Case{"a quarter turn at the same distance", 1, 90, 1},
                          Case{"a quarter turn at twice the distance", 2, 90, 2},
                          Case{"no turn at a third of the distance", 1.0 / 3, 0, 1.0 / 3}}) {
        SCOPED_TRACE(c.what);
        // Each case starts again from the same box, scales and rotation, because the handler
        // builds on the current ones. The centre and the handle are read only after this.
        sprite->SetWidth(300);
        sprite->SetHeight(150);
        sprite->TextScaleX = sprite->TextScaleY = 1;
        sprite->SetRenderTransform({});
        const QPointF centre = Centre();
        const QPointF handle = sprite->mapToParent(sprite->RotateEllipse->pos());
        const double a = c.turn * std::numbers::pi / 180;
        // The pointer is found from the line between centre and handle, first stretched and then
        // turned. With y pointing down, a positive turn is clockwise: a line of (150, 75) at twice
        // the distance and 90 degrees becomes (300, 150) and then (-150, 300).
        const QPointF v = (handle - centre) * c.distanceFactor;
        const QPointF turned(v.x() * std::cos(a) - v.y() * std::sin(a), v.x() * std::sin(a) + v.y() * std::cos(a));
        auto e = PointerAt(centre + turned);
        sprite->rotateEllipse_ManipulationDelta(e);
        EXPECT_NEAR(sprite->Rotation(), c.turn, 1e-6);
        EXPECT_NEAR(sprite->Width(), 300 * c.expectedScale, 1e-6);
        EXPECT_NEAR(sprite->Height(), 150 * c.expectedScale, 1e-6);
        // The looser tolerances here and for the layer's rotation leave room for values kept in
        // single precision.
        EXPECT_NEAR(sprite->TextScaleX, c.expectedScale, 1e-6);
        EXPECT_NEAR(sprite->Layer()->Rotation(), c.turn, 1e-4);
        EXPECT_NEAR((Centre() - centre).manhattanLength(), 0, 1e-6) << "the centre stays";
    }
}

TEST_F(TextSpriteTest, TheRotateHandleNeverShrinksTheItemOutOfReachNorStepsOnTheCentre)
{
    // Pulled into the centre: the box keeps the smallest size a finger can still take.
    auto onCentre = PointerAt(Centre());
    sprite->rotateEllipse_ManipulationDelta(onCentre);
    EXPECT_DOUBLE_EQ(sprite->Width(), 10);
    EXPECT_DOUBLE_EQ(sprite->Height(), 10);

    // A handle that sits on the centre names no direction: the step is skipped.
    sprite->SetWidth(0.0);
    sprite->SetHeight(0.0);
    const double turned = sprite->Rotation();
    auto away = PointerAt(Centre() + QPointF(40, 0));
    sprite->rotateEllipse_ManipulationDelta(away);
    EXPECT_TRUE(std::isfinite(sprite->Rotation()));
    EXPECT_DOUBLE_EQ(sprite->Rotation(), turned);
    EXPECT_TRUE(std::isfinite(sprite->Width()));
    // The width stays 0 and is not raised to the minimum of 10, which shows that the whole step
    // was skipped and not just the turn.
    EXPECT_DOUBLE_EQ(sprite->Width(), 0);
}

TEST_F(TextSpriteTest, ReMeasuringKeepsTheTopEdgeAlongTheTurnedAxis)
{
    sprite->EditText();
    const double measured = sprite->Height();
    // The loop takes 40 off this height, and the box must still have some height left.
    ASSERT_GT(measured, 40);
    struct Case {
        double rotation;
        QPointF move;
    };
    // The text grows by 40: half of it moves the centre along the item's own y axis.
    for (const Case& c : {Case{0, QPointF(0, 20)}, Case{90, QPointF(-20, 0)}}) {
        SCOPED_TRACE(c.rotation);
        sprite->SetHeight(measured - 40);
        Platform::CompositeTransform ct;
        ct.Rotation = c.rotation;
        sprite->SetRenderTransform(ct);
        // Brings the layer to the shortened, turned box first, so that the difference measured
        // later comes from SetLayerSize alone.
        sprite->SetLayerTranslation();
        const QPointF layerBefore(sprite->Layer()->TranslationX(), sprite->Layer()->TranslationY());
        const QPointF centreBefore = Centre();
        // The middle of the top edge, mapped to the parent, so that it can be compared when the
        // item is turned too.
        const QPointF topBefore = sprite->mapToParent(QPointF(sprite->Width() / 2, 0));
        // Measures the text again and brings the height back from measured - 40 to measured.
        sprite->SetLayerSize();
        EXPECT_NEAR(sprite->Height(), measured, 1e-3);
        EXPECT_NEAR(Centre().x() - centreBefore.x(), c.move.x(), 1e-6);
        EXPECT_NEAR(Centre().y() - centreBefore.y(), c.move.y(), 1e-6);
        const QPointF top = sprite->mapToParent(QPointF(sprite->Width() / 2, 0));
        EXPECT_NEAR((top - topBefore).manhattanLength(), 0, 1e-6) << "the top edge stays";
        EXPECT_NEAR(sprite->Layer()->TranslationX() - layerBefore.x(), c.move.x(), 1e-3);
        EXPECT_NEAR(sprite->Layer()->TranslationY() - layerBefore.y(), c.move.y(), 1e-3);
    }

    // Two display units per picture pixel: the layer and its texture are half the box.
    Editor::SpriteBase::ScaleK = 2;
    sprite->SetRenderTransform({});
    sprite->SetWidth(300);
    sprite->SetLayerSize();
    const double h = sprite->Height();
    // The brush measures in picture pixels, so its height is doubled to get display units.
    EXPECT_NEAR(h, brush->GetTextHeight() * 2, 1e-3);
    EXPECT_FLOAT_EQ(sprite->Layer()->Width(), 150);
    EXPECT_NEAR(sprite->Layer()->Height(), h / 2, 1e-3);
    EXPECT_EQ(sprite->Layer()->GetTexture()->PixelWidth(), 150);
    // A texture has whole pixels, so its height may differ from the layer's by up to one.
    EXPECT_NEAR(sprite->Layer()->GetTexture()->PixelHeight(), h / 2, 1);
}

TEST_F(TextSpriteTest, TheFirstEditAddsOneHiddenMeasuringLayer)
{
    // Counts the item's own layer, which the fixture has already added.
    const std::size_t before = engine->Layers().size();
    sprite->EditText();
    ASSERT_EQ(engine->Layers().size(), before + 1);
    const auto& measuring = engine->Layers().back();
    EXPECT_EQ(measuring, sprite->EditLayer());
    // The measuring layer is in the engine's list with the visible ones, so an alpha of 0 is what
    // keeps it from showing.
    EXPECT_FLOAT_EQ(measuring->Alpha(), 0);
    EXPECT_EQ(measuring->TexturePixelWidth(), 500);
    EXPECT_EQ(measuring->TexturePixelHeight(), 500);
    // A second edit uses the same measuring layer; otherwise the engine would gain one with every
    // edit.
    sprite->EditText();
    EXPECT_EQ(engine->Layers().size(), before + 1);

    sprite->DeleteSprite(engine);
    EXPECT_TRUE(engine->Layers().empty()) << "the item's layer and its measuring layer both go";
}

TEST_F(TextSpriteTest, OutlineColoursAndAlignmentReachTheBrush)
{
    sprite->SetStrokeWidth(3, true);
    // Switching the outline off leaves the stored width alone: the 5 is ignored and the 3 remains
    // for the next time it is switched on.
    sprite->SetStrokeWidth(5, false);
    EXPECT_FALSE(sprite->HasStroke());
    EXPECT_FLOAT_EQ(sprite->StrokeWidth(), 3);

    // Colours reach the engine without their alpha.
    sprite->EditText();
    sprite->SetColor(QColor(0x12, 0x34, 0x56, 128));
    // The item itself keeps the alpha of 128; only what is painted loses it.
    EXPECT_EQ(sprite->Color(), QColor(0x12, 0x34, 0x56, 128));
    // Draws the brushes into the layer's texture, whose pixels are then read back.
    sprite->Layer()->PaintBrushes();
    const QImage pixels = sprite->Layer()->GetTexture()->Pixels();
    bool opaqueFill = false;
    // Looks for a single exact match and stops there, since the smoothed edges of the letters hold
    // other values.
    for (int y = 0; y < pixels.height() && !opaqueFill; ++y)
        for (int x = 0; x < pixels.width() && !opaqueFill; ++x)
            opaqueFill = pixels.pixelColor(x, y) == QColor(0x12, 0x34, 0x56);
    EXPECT_TRUE(opaqueFill) << "the fill is the colour's RGB, fully opaque";

    struct Case {
        int value;
        const char* name;
    };
    // The numbers are cast directly to the enum. 1 and 3 share the name "right", so the name alone
    // does not lead back to the value.
    for (const Case& c : {Case{0, "left"}, Case{1, "right"}, Case{2, "middle"}, Case{3, "right"}}) {
        sprite->SetTextAligment(static_cast<LumetraC::TextAligment>(c.value));
        EXPECT_EQ(sprite->alignment(), c.name) << c.value;
    }
}

TEST_F(TextSpriteTest, WithoutATextBrushTheValuesAreOnlyKept)
{
    TextSprite bare(context);
    bare.SetFontSize(12);
    bare.SetStrokeWidth(7, true);
    bare.SetColor(Qt::red);
    bare.SetText(QStringLiteral("x"));
    EXPECT_FLOAT_EQ(bare.Font_Size(), 12);
    // Unlike the size, the colour and the text, the switch is not kept by the item, so true is
    // lost without a brush.
    EXPECT_FALSE(bare.HasStroke()) << "the outline switch follows the brush";
    EXPECT_EQ(bare.Color(), QColor(Qt::red));
    EXPECT_EQ(bare.Text(), "x");
}


// Goes through 3 fonts, 4 picture sizes and 521 widths, 6252 layouts in all. Wrapping changes
// abruptly at certain widths, so a few samples could miss a box that cuts off its text.
TEST_F(TextSpriteTest, TheBoxHoldsTheWholeTextAtEveryPictureSizeAndWrapWidth)
{
    // A new item is 300 display units wide with a 40-unit font, laid out in
    // picture pixels: the scale to the picture changes the font's pixel size.
    // Its wrap handle is swept across the width of the text's longest word.
    const QString folder = QStringLiteral(QUORBEL_SOURCE_ASSETS "/Assets/resources/ttf/");
    constexpr double Display = 600;
    for (const char* font : {"font_7", "font_28", "font_31"}) {
        const QString file = folder + QLatin1String(font) + QStringLiteral(".ttf");
        ASSERT_TRUE(QFileInfo::exists(file)) << file.toStdString();
        for (const int picture : {512, 1000, 2048, 2364}) {
            // Display units per picture pixel: 600 / 512 is about 1.17 and 600 / 2364 about 0.25.
            // The 40-unit font is therefore about 34 pixels high on the smallest picture and about
            // 158 on the largest.
            const double k = Display / picture;
            // Set before the item is made, so that its sizes are worked out at this scale from the
            // start.
            Editor::SpriteBase::ScaleK = k;
            for (double boxWidth = 60; boxWidth <= 320; boxWidth += 0.5) {
                // A new item for each width keeps an earlier measurement from affecting this one.
                // It lives on the stack, and its destructor takes it off the parent again.
                TextSprite item(context);
                item.setParentItem(parent);
                item.SetTexture(std::make_shared<LumetraC::XUImage>());
                item.SetSize();
                item.SetWidth(boxWidth);
                auto text = std::make_shared<LumetraC::TextBrush>();
                // The brush lays out in picture pixels, so the box is divided by the scale: 60
                // units on a 512 pixel picture are 51.2 pixels.
                text->SetLayoutSize(static_cast<float>(item.Width() / k), static_cast<float>(item.Height() / k));
                item.AddBrushToLayer(text);
                item.SetText(QStringLiteral("Hello Comfortaa"));
                // The font has to be set before EditText, which measures with it.
                text->SetResources(0, QString(), file, static_cast<float>(40 / k), item.Text());
                item.EditText();
                // Read only now, because EditText has just fitted the height to the text.
                const QRectF box(0, 0, item.Width() / k, item.Height() / k);
                const QRectF ink = text->InkBounds();
                ASSERT_FALSE(ink.isEmpty());
                // A thousandth of a pixel on each side allows for rounding. The assertion ends the
                // test at the first cut-off text, so the message describes a single combination.
                ASSERT_TRUE(box.adjusted(-1e-3, -1e-3, 1e-3, 1e-3).contains(ink))
                    << font << " on a " << picture << " px picture in a box " << box.width() << " x " << box.height()
                    << ": the ink spans " << ink.left() << ".." << ink.right() << " x " << ink.top() << ".."
                    << ink.bottom();
            }
        }
    }
}
} // namespace
} // namespace Quorbel::Text
