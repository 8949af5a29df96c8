// The engine: layer order, synchronous off-screen renders, the redraw of only
// what changed on a kept surface, and textures fetched by load request.
#include "platform/drawing/Blending.h"
#include "platform/drawing/MaskBrush.h"
#include "platform/drawing/SwapChainPanel.h"
#include "platform/drawing/SwapChainPresenter.h"
#include "platform/tests/drawing/DrawingTestSupport.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImageReader>
#include <QPainter>
#include <QTimer>

#include <functional>

namespace LumetraC {
namespace {

using Testing::FilledTexture;
using Testing::Gradient;
using Testing::LayerOf;
using Testing::MaxChannelDifference;
using Testing::RenderOffscreen;
using Testing::TextureOf;

// The layers are opaque and fill the 4x4 frame, so one pixel tells which layer lies on top. qRgb
// carries alpha 255, so the equality checks also require an opaque result. The steps build on one
// another: red, blue; then blue, red; then blue, green, red; then blue, green.
TEST(DrawEngine, ComposesLayersInOrderAndKeepsEachOnce)
{
    auto context = std::make_shared<DrawingContext>();
    DrawEngine engine(context);
    auto red = LayerOf(FilledTexture(4, 4, Qt::red));
    auto blue = LayerOf(FilledTexture(4, 4, Qt::blue));
    auto green = LayerOf(FilledTexture(4, 4, Qt::green));
    engine.AddLayer(red);
    engine.AddLayer(blue);
    engine.AddLayer(red); // already held: stays below blue
    ASSERT_EQ(engine.Layers().size(), 2u);
    EXPECT_EQ(RenderOffscreen(context, engine, QSize(4, 4)).pixel(1, 1), qRgb(0, 0, 255));

    engine.BringToFront(red);
    EXPECT_EQ(RenderOffscreen(context, engine, QSize(4, 4)).pixel(1, 1), qRgb(255, 0, 0));

    engine.AddLayerAfter(blue, green); // directly above blue, under red
    ASSERT_EQ(engine.Layers().size(), 3u);
    EXPECT_EQ(engine.Layers()[1], green);
    engine.RemoveLayer(red);
    EXPECT_EQ(RenderOffscreen(context, engine, QSize(4, 4)).pixel(1, 1), qRgb(0, 255, 0));
    engine.RemoveAll();
    // With no layer left the frame is fully transparent, so alpha is compared here instead of a
    // colour.
    EXPECT_EQ(qAlpha(RenderOffscreen(context, engine, QSize(4, 4)).pixel(1, 1)), 0);
}

// A layer placed farther out than a painter can draw draws nothing and so
// hides nothing of what lies below it, whichever way it got there.
TEST(DrawEngine, ALayerPlacedBeyondDrawingHidesNothing)
{
    auto context = std::make_shared<DrawingContext>();
    DrawEngine engine(context);
    engine.AddLayer(LayerOf(FilledTexture(4, 4, Qt::red)));
    auto cover = LayerOf(FilledTexture(4, 4, Qt::blue));
    engine.AddLayer(cover);
    // The placements run in turn on the same cover, so the second starts from the width of 1e30
    // and has to set a usable width before it tries the height. 3e38 is still a finite float,
    // close to the largest one, so doubling it in float arithmetic would overflow.
    const std::vector<std::pair<std::string, std::function<void()>>> placements = {
        {"wide", [&] { cover->SetWidth(1e30f); }},
        {"tall, about the middle",
         [&] {
             cover->SetWidth(8);
             cover->SetHeight(3e38f);
             cover->SetIsCenterTranslation(true);
             cover->SetTranslationX(2);
             cover->SetTranslationY(2);
         }},
    };
    for (const auto& [name, place] : placements) {
        place();
        // Red proves both halves of the rule. If the blue cover drew, the pixel would be blue; if
        // it drew nothing but still counted as covering the frame, red would be skipped and the
        // pixel would be left clear.
        EXPECT_EQ(RenderOffscreen(context, engine, QSize(4, 4)).pixel(1, 1), qRgb(255, 0, 0)) << name;
    }
}

TEST(DrawEngine, PlacesLayersByPositionFromTheBottomOrFromTheTop)
{
    auto context = std::make_shared<DrawingContext>();
    DrawEngine engine(context);
    std::vector<std::shared_ptr<Layer>> l;
    for (int i = 0; i < 5; ++i)
        l.push_back(LayerOf(FilledTexture(2, 2, Qt::red)));
    // Turns the engine's order, bottom to top, into positions in l, so that a step can be compared
    // with a plain list of numbers. A layer that is not in l would show up as 5.
    const auto order = [&] {
        std::vector<int> names;
        for (const auto& layer : engine.Layers())
            names.push_back(static_cast<int>(std::find(l.begin(), l.end(), layer) - l.begin()));
        return names;
    };
    for (int i = 0; i < 3; ++i)
        engine.AddLayer(l[i]); // bottom to top: 0 1 2

    // Each step acts on the order the step before left, and expected is the whole order
    // afterwards. An index counts among the other layers, with a held layer taken out first:
    // {true, 1, 3} on 3 4 1 2 0 takes out 3, leaves 4 1 2 0, and puts 3 back with one layer above
    // it, giving 4 1 2 3 0. Indexes out of range are clamped to the nearest end.
    struct Step {
        bool fromTop;
        int index;
        int layer;
        std::vector<int> expected;
    } steps[] = {
        {false, 0, 3, {3, 0, 1, 2}},  // lowest
        {false, 2, 4, {3, 0, 4, 1, 2}},
        {true, 0, 0, {3, 4, 1, 2, 0}}, // a held layer moves to the top
        {true, 1, 3, {4, 1, 2, 3, 0}}, // one layer above it
        {true, 4, 0, {0, 4, 1, 2, 3}}, // as many above it as there are others: lowest
        {false, 99, 4, {0, 1, 2, 3, 4}}, // past the top
        {true, 99, 2, {2, 0, 1, 3, 4}},  // past the bottom
        {false, -3, 4, {4, 2, 0, 1, 3}},
    };
    for (const Step& s : steps) {
        if (s.fromTop)
            engine.AddLayerAtReverse(s.index, l[s.layer]);
        else
            engine.AddLayerAt(s.index, l[s.layer]);
        // An assertion that stops the test, because the later steps would start from the wrong
        // order and fail without telling anything new.
        ASSERT_EQ(order(), s.expected) << (s.fromTop ? "from the top " : "from the bottom ") << s.index;
    }

    // The order is the composition order.
    engine.RemoveAll();
    auto red = LayerOf(FilledTexture(4, 4, Qt::red));
    auto blue = LayerOf(FilledTexture(4, 4, Qt::blue));
    engine.AddLayer(red);
    engine.AddLayerAt(0, blue);
    EXPECT_EQ(RenderOffscreen(context, engine, QSize(4, 4)).pixel(1, 1), qRgb(255, 0, 0));
    engine.AddLayerAtReverse(0, blue);
    EXPECT_EQ(RenderOffscreen(context, engine, QSize(4, 4)).pixel(1, 1), qRgb(0, 0, 255));
}

TEST(DrawEngine, OffscreenRenderIsCompleteAndSavesAsEqualPng)
{
    auto context = std::make_shared<DrawingContext>();
    DrawEngine engine(context);
    engine.AddLayer(LayerOf(TextureOf(Gradient(64, 48))));
    // The half see-through yellow square covers x 10 to 29 and y 8 to 27 once moved. Of the two
    // pixels read below, (5, 5) lies outside it and must equal the gradient, while (15, 12) lies
    // inside and must differ.
    auto top = LayerOf(FilledTexture(20, 20, QColor(255, 255, 0, 128)));
    top->SetTranslationX(10);
    top->SetTranslationY(8);
    top->SetBlendMode(BlendModes::Screen);
    engine.AddLayer(top);

    auto target = std::make_shared<XUImage>();
    target->SetSource(*context, BitmapInfo(64, 48));
    context->Bind(std::make_shared<ImagePresenter>(target, QSizeF(64, 48)));
    engine.Draw();
    // Checked straight after Draw, with no events processed in between, so the render has to
    // finish within the call.
    EXPECT_TRUE(engine.IsDone());
    EXPECT_EQ(target->Pixels().pixel(5, 5), Gradient(64, 48).pixel(5, 5));
    EXPECT_NE(target->Pixels().pixel(15, 12), Gradient(64, 48).pixel(15, 12)) << "the screen layer is in";

    QBuffer png;
    png.open(QIODevice::WriteOnly);
    target->SaveImage(&png, *context);
    // Reopening the buffer puts its position back at the start, where the reader expects the PNG
    // to begin.
    png.close();
    png.open(QIODevice::ReadOnly);
    // PNG is lossless, so no difference is allowed. An image that could not be read has another
    // size, for which MaxChannelDifference returns 256, so that fails here too.
    EXPECT_EQ(MaxChannelDifference(QImageReader(&png).read(), target->Pixels()), 0);
}

TEST(DrawEngine, NothingBoundDrawsNothing)
{
    auto context = std::make_shared<DrawingContext>();
    DrawEngine engine(context);
    auto layer = LayerOf(FilledTexture(4, 4, Qt::red));
    auto info = std::make_shared<MaskBrushInfo>();
    auto brush = std::make_shared<MaskBrush>(info);
    brush->Add({QPointF(2, 2), -1});
    layer->AddBrush(brush);
    engine.AddLayer(layer);
    engine.Draw(); // no presenter yet: no work, no crash
    EXPECT_EQ(layer->GetTexture()->Pixels().pixel(2, 2), qRgb(255, 0, 0)) << "the brush waits for a draw";
}

// A page's stack of layers on a kept on-screen surface, changed step by step;
// after every step the kept frame must equal a fresh render of everything.
TEST(DrawEngine, RedrawingOnlyWhatChangedGivesTheSameFrameAsDrawingAll)
{
    const QSize size(160, 120);
    auto context = std::make_shared<DrawingContext>();
    auto engine = std::make_shared<DrawEngine>(context);
    SwapChainPanel panel;
    panel.resize(size);
    context->Bind(std::make_shared<SwapChainPresenter>(&panel, QSizeF(size)));

    auto photo = LayerOf(TextureOf(Gradient(160, 120)));
    auto sticker = LayerOf(FilledTexture(30, 20, QColor(200, 40, 90)));
    sticker->SetTranslationX(20);
    sticker->SetTranslationY(30);
    auto paint = LayerOf(FilledTexture(160, 120, Qt::transparent));
    engine->AddLayer(photo);
    engine->AddLayer(sticker);
    engine->AddLayer(paint);
    auto maskInfo = std::make_shared<MaskBrushInfo>();
    maskInfo->MaskImage = FilledTexture(160, 120, Qt::white);
    maskInfo->BrushWidth = 10;
    maskInfo->BrushHardness = 3;
    maskInfo->ParentLayer = paint;

    // The changes add up: each step alters the stack as the step before left it, and the panel
    // still holds that earlier frame. A step that moves or removes something therefore also tests
    // that the place it left is drawn anew.
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"first draw", [] {}},
        {"move", [&] { sticker->SetTranslationX(90); }},
        {"alpha", [&] { sticker->SetAlpha(0.5f); }},
        {"stroke",
         [&] {
             auto brush = std::make_shared<MaskBrush>(maskInfo);
             paint->AddBrush(brush);
             // Eleven points along y 80, from x 40 to x 70. They are added after the brush has
             // been given to the layer, so the stroke is still waiting when the step's Draw comes.
             for (int x = 40; x <= 70; x += 3)
                 brush->Add({QPointF(x, 80), -1});
         }},
        {"rotate and multiply",
         [&] {
             sticker->SetRotation(30);
             sticker->SetBlendMode(BlendModes::Multiply);
         }},
        {"looks",
         [&] {
             sticker->SetHueValue(120);
             sticker->SetShadowParams(2, 4, 4, true);
         }},
        {"reorder", [&] { engine->BringToFront(photo); }},
        {"back", [&] { engine->BringToFront(sticker); }},
        {"remove", [&] { engine->RemoveLayer(paint); }},
        {"cut",
         [&] {
             auto cut = LayerOf(FilledTexture(50, 50, Qt::white));
             cut->SetTranslationX(50);
             cut->SetTranslationY(30);
             cut->SetBlendMode(BlendModes::CutImage);
             engine->AddLayer(cut);
         }},
    };
    for (const auto& [name, change] : steps) {
        change();
        // The kept engine draws before the reference does. Both hold the same Layer objects, and a
        // waiting stroke goes into the layer's texture during a draw, so the engine under test
        // must be the first to meet the change.
        engine->Draw();
        // The reference needs a context of its own. RenderOffscreen binds the context it is given
        // to a new target, which would take the panel's place if the context were shared.
        auto referenceContext = std::make_shared<DrawingContext>();
        DrawEngine reference(referenceContext);
        for (const auto& layer : engine->Layers())
            reference.AddLayer(layer);
        EXPECT_EQ(MaxChannelDifference(panel.CurrentFrame(), RenderOffscreen(referenceContext, reference, size)), 0)
            << name;
        if (name == "stroke") {
            const QRect redrawn = engine->LastRedrawnRegion().boundingRect();
            // A fifth of the frame is 3840 pixels. A path 30 long drawn with a BrushWidth of 10
            // spans roughly 400, so the limit leaves room for margins yet fails if the whole frame
            // is redrawn.
            EXPECT_LT(redrawn.width() * redrawn.height(), size.width() * size.height() / 5)
                << "a stroke redraws only around itself";
        }
    }
    // The reference has drawn the same layers since the last Draw, so an empty region also shows
    // that drawing them in another engine does not mark them as changed here.
    engine->Draw();
    EXPECT_TRUE(engine->LastRedrawnRegion().isEmpty()) << "nothing changed, nothing redrawn";
}

// The layers as the engine composes normal-mode layers, each drawn in full.
QImage DrawnByHand(const std::vector<std::shared_ptr<Layer>>& layers, QSize size)
{
    QImage frame(size, QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::transparent);
    QPainter painter(&frame);
    for (const auto& layer : layers) {
        const QImage& pixels = layer->EffectivePixels();
        const QTransform t = *layer->TextureToSurface(pixels.size());
        painter.setOpacity(layer->Alpha());
        // QTransform orders its types from simple to complex, so anything above TxTranslate is
        // scaled, turned or sheared and gets smoothing. A layer that is merely moved is drawn
        // without it.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, t.type() > QTransform::TxTranslate);
        painter.setTransform(t);
        painter.drawImage(0, 0, pixels);
    }
    return frame;
}

// Layers of the modes other than normal are drawn in bands when the frame is
// large, and blended as they lie when moved by whole pixels: each must give
// the pixels of the layer drawn in one piece, scaled smoothly and turned as a
// cut's mask and a multiplied sticker are.
TEST(DrawEngine, ALayerOfAnotherModeDrawnInBandsIsThatLayerDrawnInOnePiece)
{
    const QSize size(900, 700);
    auto context = std::make_shared<DrawingContext>();
    DrawEngine engine(context);
    auto photo = LayerOf(TextureOf(Gradient(900, 700)));
    auto sticker = LayerOf(TextureOf(Gradient(333, 251)));
    // The half pixel and the turn make the sampled positions fall between texture pixels, where
    // bands that sample differently from a single piece would show.
    sticker->SetTranslationX(120.5F);
    sticker->SetTranslationY(80);
    sticker->SetRotation(17);
    sticker->SetBlendMode(BlendModes::Multiply);
    // A mask whose cover changes along every row and column.
    QImage mask(1231, 977, QImage::Format_ARGB32);
    // Alpha rises by 7 from one column to the next and by 3 from row to row, starting over past
    // 255: at y 1 it is 255 for x 36 and 6 for x 37. A band shifted by a single row or column
    // therefore changes the result.
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            mask.setPixel(x, y, qRgba(255, 255, 255, (x * 7 + y * 3) % 256));
    auto cut = LayerOf(TextureOf(mask));
    cut->SetWidth(900);
    cut->SetBlendMode(BlendModes::CutImage);
    // Moved by whole pixels and larger than the frame: blended as it lies.
    auto shade = LayerOf(TextureOf(Gradient(1000, 800)));
    // At this offset the 1000x800 picture reaches from -40 to 960 and from -30 to 770, so it
    // overhangs the 900x700 frame on all four sides.
    shade->SetTranslationX(-40);
    shade->SetTranslationY(-30);
    shade->SetBlendMode(BlendModes::Multiply);
    for (const auto& layer : {photo, sticker, cut, shade})
        engine.AddLayer(layer);

    QImage expected(size, QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::transparent);
    {
        QPainter painter(&expected);
        painter.drawImage(0, 0, photo->EffectivePixels());
    }
    for (const auto& layer : {sticker, cut, shade}) {
        const QImage& pixels = layer->EffectivePixels();
        // Each layer is first drawn alone into a clear image of the frame's size, so its pixels
        // line up with the frame at offset (0, 0). Its alpha is left to CompositeImage; setting it
        // on the painter as well would apply it twice.
        QImage part(size, QImage::Format_ARGB32_Premultiplied);
        part.fill(Qt::transparent);
        {
            QPainter painter(&part);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.setTransform(*layer->TextureToSurface(pixels.size()));
            painter.drawImage(0, 0, pixels);
        }
        Blending::CompositeImage(layer->BlendMode(), part, expected, QPoint(0, 0), layer->Alpha());
    }
    EXPECT_EQ(MaxChannelDifference(RenderOffscreen(context, engine, size), expected), 0);
}

// What an opaque layer hides and a clear layer adds is left out, on a kept
// surface that holds the frame before: each step's frame is that of every
// layer drawn.
TEST(DrawEngine, LayersHiddenOrClearAreLeftOutWithTheSameFrame)
{
    const QSize size(40, 30);
    auto context = std::make_shared<DrawingContext>();
    auto engine = std::make_shared<DrawEngine>(context);
    SwapChainPanel panel;
    panel.resize(size);
    context->Bind(std::make_shared<SwapChainPresenter>(&panel, QSizeF(size)));

    auto photo = LayerOf(TextureOf(Gradient(40, 30)));
    // A smaller picture stretched over all of it, as a preview level is.
    QImage small = Gradient(5, 3);
    small.setPixel(2, 1, qRgb(250, 10, 120));
    auto cover = LayerOf(TextureOf(small));
    // The 5x3 picture is stretched 8 times across and 10 times down.
    cover->SetWidth(40);
    cover->SetHeight(30);
    cover->SetAlpha(0.5f);
    auto paint = LayerOf(FilledTexture(40, 30, Qt::transparent));
    for (const auto& layer : {photo, cover, paint})
        engine->AddLayer(layer);
    // Changes one texture pixel in place. The value must already be premultiplied, so half
    // see-through green 200 goes in as about 100 with alpha 128. MarkChanged then reports just
    // that pixel's rectangle.
    const auto setPixel = [](const std::shared_ptr<Layer>& layer, QPoint at, QRgb premultiplied) {
        layer->GetTexture()->PixelsForWriting().setPixel(at, premultiplied);
        layer->GetTexture()->MarkChanged(QRect(at, QSize(1, 1)));
    };

    // The steps add up and switch the cover between hiding the photo and letting it through. Pixel
    // (4, 1) is the last in its row and lands on x 32 to 39, y 10 to 19, so one see-through pixel
    // at a row's end must be enough to bring the photo back. Moving the cover by 3 bares a strip
    // at the left edge, where the photo must appear.
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"half see-through cover", [] {}},
        {"opaque cover", [&] { cover->SetAlpha(1); }},
        {"a pixel of the paint", [&] { setPixel(paint, QPoint(7, 9), qPremultiply(qRgba(0, 200, 0, 128))); }},
        {"a see-through pixel at the end of a row of the cover",
         [&] { setPixel(cover, QPoint(4, 1), qPremultiply(qRgba(90, 0, 0, 100))); }},
        {"opaque again", [&] { setPixel(cover, QPoint(4, 1), qRgb(90, 0, 0)); }},
        // Too wide to be drawn, it hides nothing either.
        {"cover stretched past drawing", [&] { cover->SetWidth(1e30f); }},
        {"cover its own width again", [&] { cover->SetWidth(40); }},
        {"cover moved off an edge", [&] { cover->SetTranslationX(3); }},
        {"paint cleared", [&] { setPixel(paint, QPoint(7, 9), 0); }},
        {"cover back", [&] { cover->SetTranslationX(0); }},
    };
    for (const auto& [name, change] : steps) {
        change();
        engine->Draw();
        EXPECT_EQ(MaxChannelDifference(panel.CurrentFrame(), DrawnByHand(engine->Layers(), size)), 0) << name;
    }
}

// Runs the event loop until the condition holds or 3 seconds have passed; timers do not fire
// without it. The condition is asked once more at the end, so a change made by the last round of
// events still counts.
bool WaitFor(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

TEST(DrawEngine, AsksForATextureItHasNoPixelsForAndDrawsItWhenTheyArrive)
{
    auto context = std::make_shared<DrawingContext>();
    auto engine = std::make_shared<DrawEngine>(context);
    SwapChainPanel panel;
    panel.resize(8, 8);
    context->Bind(std::make_shared<SwapChainPresenter>(&panel, QSizeF(8, 8)));

    auto texture = std::make_shared<XUImage>();
    int requests = 0;
    DrawingContext* askedWith = nullptr;
    texture->SetLoadRequestHandler([&](DrawingContext& ctx, UImageLoadedHandler loaded) {
        ++requests;
        askedWith = &ctx;
        // The pixels come later, the way a file load finishes.
        QTimer::singleShot(10, [texture, &ctx, loaded] {
            // The pixels are set before loaded is called, so the texture is already filled when
            // the engine hears of it.
            texture->SetSource(ctx, Gradient(8, 8));
            loaded(ctx, texture);
        });
    });
    auto layer = LayerOf(texture);
    int loadedSignals = 0;
    QObject::connect(layer.get(), &Layer::TextureLoaded, [&] { ++loadedSignals; });
    engine->AddLayer(layer);
    engine->Draw();
    // No events run between the two draws, so the 10 ms timer cannot have fired and the request is
    // still open.
    engine->Draw(); // a second draw while the request runs asks nothing more
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(askedWith, context.get());
    // Draw is not called again here: the frame can change only through what the processed events
    // set off.
    ASSERT_TRUE(WaitFor([&] { return panel.CurrentFrame().pixel(7, 7) == Gradient(8, 8).pixel(7, 7); }))
        << "the engine redraws by itself once the pixels are there";
    EXPECT_EQ(loadedSignals, 1);
}

TEST(DrawEngine, AFailedLoadRequestIsNotRepeated)
{
    auto context = std::make_shared<DrawingContext>();
    DrawEngine engine(context);
    auto texture = std::make_shared<XUImage>();
    int requests = 0;
    texture->SetLoadRequestHandler([&](DrawingContext& ctx, UImageLoadedHandler loaded) {
        ++requests;
        // The answer comes from inside the handler, while the engine is still asking, unlike the
        // delayed answer in the test above.
        loaded(ctx, nullptr); // "no image"
    });
    engine.AddLayer(LayerOf(texture));
    engine.SetScreenBackgroundColor(Qt::blue);
    // Every round binds a new target, so a fresh presenter must not cause another request either.
    // The blue background shows through because the layer has nothing to draw.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(RenderOffscreen(context, engine, QSize(4, 4)).pixel(1, 1), qRgb(0, 0, 255));
    EXPECT_EQ(requests, 1);
}

} // namespace
} // namespace LumetraC
