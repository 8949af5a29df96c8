// The three-layer stack of the effect preview, checked pixel by pixel on small
// layers: the photo at the bottom, the effect result above it in its blend
// mode, and on top the mask that paints the photo back where the effect is
// to be hidden. Strokes, undo by replay, inversion, gradients, the
// before/after order and the off-screen render of Apply, each as the page
// uses them.
#include "platform/drawing/GradientMaskBrush.h"
#include "platform/drawing/MaskBrush.h"
#include "platform/drawing/SwapChainPanel.h"
#include "platform/drawing/SwapChainPresenter.h"
#include "platform/tests/drawing/DrawingTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace LumetraC {
namespace {

using Testing::FilledTexture;
using Testing::LayerOf;
using Testing::MaxChannelDifference;
using Testing::RenderOffscreen;

constexpr QRgb Photo = qRgb(200, 100, 50);
constexpr QRgb Effect = qRgb(100, 200, 150);
const QSize Size(40, 30);

class PreviewStack {
public:
    PreviewStack()
        : context(std::make_shared<DrawingContext>()), engine(std::make_shared<DrawEngine>(context)),
          origin(LayerOf(FilledTexture(Size.width(), Size.height(), QColor(Photo)))),
          blend(LayerOf(FilledTexture(Size.width(), Size.height(), QColor(Effect)))),
          brush(LayerOf(FilledTexture(Size.width(), Size.height(), Qt::transparent))),
          current(FilledTexture(Size.width(), Size.height(), QColor(Photo))), info(std::make_shared<MaskBrushInfo>())
    {
        engine->AddLayer(origin);
        engine->AddLayer(blend);
        engine->AddLayer(brush);
        info->MaskImage = current;
        info->ParentLayer = brush;
        info->IsDraw = true;
        info->BrushWidth = 8;
        info->BrushHardness = 0;
        info->BrushOpacity = 1;
    }

    // One horizontal stroke along row y, recorded like the page records it.
    void Stroke(int y, bool isDraw, float opacity = 1, float hardness = 0)
    {
        info->IsDraw = isDraw;
        info->BrushOpacity = opacity;
        info->BrushHardness = hardness;
        auto stroke = std::make_shared<MaskBrush>(info);
        brush->AddBrush(stroke);
        for (int x = 4; x <= 36; x += 2)
            stroke->Add({QPointF(x, y), -1});
        stroke->End();
        Render();
        history.push_back(std::make_shared<MaskBrushInfo>());
        info->CopyPath(history.back());
    }

    // Undo: the mask cleared, every record but the last replayed.
    void Undo()
    {
        history.pop_back();
        brush->GetTexture()->Clear(*context, Qt::transparent);
        for (const auto& record : history) {
            record->IsUndo = true;
            record->ParentLayer = brush;
            auto replay = std::make_shared<MaskBrush>(record);
            brush->AddBrush(replay);
            replay->Add({});
            replay->End();
        }
        Render();
    }

    void Gradient(bool linear, float angle, float stop, float radius)
    {
        auto gradient = std::make_shared<GradientInfo>();
        gradient->m_gradientMode = linear;
        gradient->m_angle = angle;
        gradient->m_gradientStop = stop;
        gradient->m_radiusCoefficient = radius;
        gradient->m_effectMode = true;
        gradient->SourceImage = current;
        auto fill = std::make_shared<GradientMaskBrush>(gradient);
        brush->AddBrush(fill);
        fill->Add({});
        Render();
        fill->End();
    }

    QImage Render() { return RenderOffscreen(context, *engine, Size); }
    QImage Mask() const { return brush->GetTexture()->Pixels().copy(); }

    std::shared_ptr<DrawingContext> context;
    std::shared_ptr<DrawEngine> engine;
    std::shared_ptr<Layer> origin;
    std::shared_ptr<Layer> blend;
    std::shared_ptr<Layer> brush;
    std::shared_ptr<XUImage> current;
    std::shared_ptr<MaskBrushInfo> info;
    std::vector<std::shared_ptr<MaskBrushInfo>> history;
};

void ExpectPixel(const QImage& frame, QPoint at, QRgb want, int tolerance = 1)
{
    const QRgb got = frame.pixel(at);
    SCOPED_TRACE(testing::Message() << "at " << at.x() << "," << at.y() << " got " << qRed(got) << ","
                                    << qGreen(got) << "," << qBlue(got) << "," << qAlpha(got));
    EXPECT_NEAR(qRed(got), qRed(want), tolerance);
    EXPECT_NEAR(qGreen(got), qGreen(want), tolerance);
    EXPECT_NEAR(qBlue(got), qBlue(want), tolerance);
    EXPECT_NEAR(qAlpha(got), qAlpha(want), tolerance);
}

int Multiply(int b, int s) { return b * s / 255; }
int Screen(int b, int s) { return b + s - b * s / 255; }

TEST(EffectLayerStack, TheEffectShowsInItsBlendModeWhereverTheMaskIsClear)
{
    struct Case {
        int mode;
        QRgb want;
    };
    const std::vector<Case> cases = {
        {-2, Effect}, // not set: drawn as Normal
        {-1, Effect},
        {0, qRgb(Multiply(200, 100), Multiply(100, 200), Multiply(50, 150))},
        {1, qRgb(Screen(200, 100), Screen(100, 200), Screen(50, 150))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        PreviewStack stack;
        stack.blend->SetBlendMode(*ToBlendMode(c.mode));
        const QImage frame = stack.Render();
        ExpectPixel(frame, {5, 5}, c.want);
        ExpectPixel(frame, {35, 25}, c.want);

        // Where the mask is painted the photo is back, whatever the mode.
        stack.Stroke(15, true);
        const QImage masked = stack.Render();
        ExpectPixel(masked, {20, 15}, Photo);
        ExpectPixel(masked, {20, 2}, c.want);
    }
}

TEST(EffectLayerStack, StrokesUndoAndInversionAsThePageDrivesThem)
{
    struct Step {
        std::string name;
        std::function<void(PreviewStack&)> act;
        // Expected colour at three places: on the first stroke (y 8), on the
        // second (y 22) and between them (y 15).
        QRgb first, second, between;
    };
    const auto invert = [](PreviewStack& s) {
        s.brush->InvertLayerBitmap(*s.context, s.current);
        s.Render();
    };
    const std::vector<Step> steps = {
        {"erase shows the photo", [](PreviewStack& s) { s.Stroke(8, true); }, Photo, Effect, Effect},
        {"second stroke", [](PreviewStack& s) { s.Stroke(22, true); }, Photo, Photo, Effect},
        {"draw takes the photo off again", [](PreviewStack& s) { s.Stroke(22, false); }, Photo, Effect, Effect},
        {"undo replays the strokes before", [](PreviewStack& s) { s.Undo(); }, Photo, Photo, Effect},
        {"invert", invert, Effect, Effect, Photo},
        {"undo with the mask inverted, inverted again",
         [&](PreviewStack& s) {
             s.Undo();
             invert(s);
         },
         Effect, Photo, Photo},
        {"before/after: the effect above the mask",
         [](PreviewStack& s) {
             s.engine->BringToFront(s.blend);
             s.Render();
         },
         Effect, Effect, Effect},
        {"and back",
         [](PreviewStack& s) {
             s.engine->BringToFront(s.brush);
             s.Render();
         },
         Effect, Photo, Photo},
        {"refresh clears the mask",
         [](PreviewStack& s) {
             s.history.clear();
             s.brush->GetTexture()->Clear(*s.context, Qt::transparent);
             s.Render();
         },
         Effect, Effect, Effect},
    };
    PreviewStack stack;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act(stack);
        const QImage frame = stack.Render();
        ExpectPixel(frame, {20, 8}, step.first);
        ExpectPixel(frame, {20, 22}, step.second);
        ExpectPixel(frame, {20, 15}, step.between);
    }
}

TEST(EffectLayerStack, InvertingASoftMaskTwiceGivesItBack)
{
    PreviewStack stack;
    stack.Stroke(15, true, 0.6f, 3);
    const QImage soft = stack.Mask();
    ASSERT_GT(qAlpha(soft.pixel(20, 15)), 100);
    ASSERT_LT(qAlpha(soft.pixel(20, 15)), 200) << "a partly opaque stroke";

    stack.brush->InvertLayerBitmap(*stack.context, stack.current);
    const QImage inverted = stack.Mask();
    EXPECT_NEAR(qAlpha(inverted.pixel(20, 15)), 255 - qAlpha(soft.pixel(20, 15)), 1);
    EXPECT_EQ(qAlpha(inverted.pixel(20, 2)), 255);
    stack.brush->InvertLayerBitmap(*stack.context, stack.current);
    EXPECT_LE(MaxChannelDifference(stack.Mask(), soft), 2);
}

TEST(EffectLayerStack, ANewGradientReplacesTheOldAndLaterStrokesStayOnIt)
{
    PreviewStack stack;
    stack.Gradient(true, 0, 0.5f, 70);
    QImage frame = stack.Render();
    ExpectPixel(frame, {1, 15}, Effect);
    ExpectPixel(frame, {38, 15}, Photo);

    // Radial: the photo inside the circle about the centre, the effect in
    // the corners; nothing is left of the linear fade.
    stack.Gradient(false, 0, 0.1f, 40);
    frame = stack.Render();
    ExpectPixel(frame, {20, 15}, Photo);
    ExpectPixel(frame, {38, 15}, Effect);
    ExpectPixel(frame, {0, 0}, Effect);

    // A draw stroke through the middle: the gradient brush does not paint
    // again on later draws, so the stroke stays.
    stack.Stroke(15, false);
    for (int draw = 0; draw < 2; ++draw)
        frame = stack.Render();
    ExpectPixel(frame, {20, 15}, Effect);
    ExpectPixel(frame, {20, 7}, Photo);
}

TEST(EffectLayerStack, ApplyRendersOffscreenAndTheScreenStaysRightAfterwards)
{
    PreviewStack stack;
    SwapChainPanel panel;
    panel.resize(Size);
    auto screen = std::make_shared<SwapChainPresenter>(&panel, QSizeF(Size));
    stack.context->Bind(screen);
    stack.Stroke(15, true);
    stack.context->Bind(screen);
    stack.engine->Draw();
    const QImage shown = panel.CurrentFrame();
    ExpectPixel(shown, {20, 15}, Photo);
    ExpectPixel(shown, {20, 2}, Effect);

    // Apply: the composition is drawn into a blank texture of the layer
    // size, then the screen is bound and drawn again.
    auto applied = std::make_shared<XUImage>();
    applied->SetSource(*stack.context, BitmapInfo(Size.width(), Size.height()));
    stack.context->Bind(std::make_shared<ImagePresenter>(applied, QSizeF(Size)));
    stack.engine->Draw();
    stack.context->Bind(screen);
    stack.engine->Draw();
    ASSERT_EQ(applied->Pixels().size(), Size);
    EXPECT_EQ(MaxChannelDifference(applied->Pixels(), shown), 0) << "the texture holds what the screen showed";

    // The result becomes the photo; the mask is cleared and a new effect
    // blended. The screen then shows exactly what a full draw shows.
    stack.origin->SetTexture(applied);
    stack.brush->GetTexture()->Clear(*stack.context, Qt::transparent);
    stack.blend->SetTexture(FilledTexture(Size.width(), Size.height(), QColor(10, 20, 30)));
    stack.blend->SetBlendMode(BlendModes::Screen);
    stack.engine->Draw();
    auto referenceContext = std::make_shared<DrawingContext>();
    DrawEngine reference(referenceContext);
    for (const auto& layer : stack.engine->Layers())
        reference.AddLayer(layer);
    const QImage full = RenderOffscreen(referenceContext, reference, Size);
    EXPECT_EQ(MaxChannelDifference(panel.CurrentFrame(), full), 0);
    ExpectPixel(full, {20, 15}, qRgb(Screen(200, 10), Screen(100, 20), Screen(50, 30)));
    ExpectPixel(full, {20, 2}, qRgb(Screen(100, 10), Screen(200, 20), Screen(150, 30)));
}

}  // namespace
}  // namespace LumetraC
