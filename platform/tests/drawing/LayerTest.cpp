// What a layer does to its texture (clear, invert, merge) and the looks it
// gives it on the surface (alpha, hue, tint, grey, drop shadow).
#include "platform/drawing/PictureBrush.h"
#include "platform/tests/drawing/DrawingTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace LumetraC {
namespace {

using Testing::FilledTexture;
using Testing::LayerOf;
using Testing::RenderOffscreen;

// Context and engine are new on each call, so only the layer itself carries state, such as its
// texture and brushes, from one call to the next.
QImage Shown(const std::shared_ptr<Layer>& layer, QSize size)
{
    auto context = std::make_shared<DrawingContext>();
    DrawEngine engine(context);
    engine.AddLayer(layer);
    return RenderOffscreen(context, engine, size);
}

TEST(Layer, ClearsInvertsAndMergesItsTexture)
{
    DrawingContext context;
    auto layer = LayerOf(FilledTexture(10, 10, Qt::transparent));
    layer->Clear(context, QColor(255, 0, 0, 128));
    // The pixels are premultiplied: red 255 at alpha 128 is stored as 128.
    EXPECT_EQ(layer->GetTexture()->Pixels().pixel(3, 3), qRgba(128, 0, 0, 128));

    // Painted half of the texture; inverting against a blue picture shows the
    // picture where nothing was painted and clears what was.
    QImage half(10, 10, QImage::Format_ARGB32_Premultiplied);
    half.fill(Qt::transparent);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 5; ++x)
            half.setPixel(x, y, qRgb(255, 255, 255));
    layer->GetTexture()->SetSource(context, half);
    layer->InvertLayerBitmap(context, FilledTexture(20, 20, Qt::blue));
    EXPECT_EQ(layer->GetTexture()->Pixels().pixel(2, 5), 0u);
    EXPECT_EQ(layer->GetTexture()->Pixels().pixel(7, 5), qRgb(0, 0, 255));

    // Merging draws the other layer, where it is placed and at its alpha.
    auto other = LayerOf(FilledTexture(4, 4, Qt::green));
    // Moved by 6, the 4 by 4 layer covers columns and rows 6 to 9, so (8, 8) gets half of its
    // green and (7, 2) stays blue.
    other->SetTranslationX(6);
    other->SetTranslationY(6);
    other->SetAlpha(0.5f);
    layer->MergeWithLayer(context, other);
    const QRgb merged = layer->GetTexture()->Pixels().pixel(8, 8); // half green over blue
    EXPECT_NEAR(qGreen(merged), 128, 1);
    EXPECT_NEAR(qBlue(merged), 128, 1);
    EXPECT_EQ(layer->GetTexture()->Pixels().pixel(7, 2), qRgb(0, 0, 255));
    EXPECT_EQ(other->GetTexture()->Pixels().pixel(1, 1), qRgb(0, 255, 0)) << "the merged layer stays";
}

TEST(Layer, MergesAndClearsOnlyAnAreaAndReportsOnlyThatAsChanged)
{
    DrawingContext context;
    auto target = LayerOf(FilledTexture(40, 30, Qt::blue));
    auto stroke = LayerOf(FilledTexture(40, 30, Qt::red));
    // Taken before the merge, since ChangedSince answers relative to an earlier revision.
    const std::uint64_t before = target->GetTexture()->Revision();
    target->MergeWithLayer(context, stroke, QRect(10, 5, 8, 6));
    const QImage merged = target->GetTexture()->Pixels();
    EXPECT_EQ(merged.pixel(12, 7), qRgb(255, 0, 0));
    EXPECT_EQ(merged.pixel(30, 20), qRgb(0, 0, 255)) << "outside the area nothing is drawn";
    const QRect changed = target->GetTexture()->ChangedSince(before);
    EXPECT_TRUE(changed.contains(QRect(10, 5, 8, 6)));
    // The bound of 120 pixels leaves the 8 by 6 area a margin of two pixels on each side, far
    // below the 1200 of the whole texture.
    EXPECT_LE(changed.width() * changed.height(), 12 * 10) << "the merge reports its area, not the texture";

    const std::uint64_t cleared = stroke->GetTexture()->Revision();
    stroke->Clear(context, Qt::transparent, QRect(10, 5, 8, 6));
    EXPECT_EQ(qAlpha(stroke->GetTexture()->Pixels().pixel(12, 7)), 0);
    EXPECT_EQ(stroke->GetTexture()->Pixels().pixel(30, 20), qRgb(255, 0, 0));
    // A clear must report its area exactly, where the merge above may report a little more.
    EXPECT_EQ(stroke->GetTexture()->ChangedSince(cleared), QRect(10, 5, 8, 6));

    // An area off the texture changes nothing.
    const std::uint64_t off = target->GetTexture()->Revision();
    // The first area starts past the right and bottom edges and the second ends at -16, before the
    // left and top ones, so neither meets the texture and the revision must not move.
    target->MergeWithLayer(context, stroke, QRect(100, 100, 5, 5));
    stroke->Clear(context, Qt::green, QRect(-20, -20, 5, 5));
    EXPECT_EQ(target->GetTexture()->Revision(), off);
    EXPECT_EQ(stroke->GetTexture()->Pixels().pixel(0, 0), qRgb(255, 0, 0));
}

TEST(Layer, LooksChangeHowTheTextureIsShownNotTheTexture)
{
    // One property to set on a new layer, and what the shown pixel must then look like.
    struct Look {
        const char* name;
        std::function<void(Layer&)> apply;
        std::function<void(QRgb)> check;
    };
    // The layer is opaque red, so the numbers follow directly: alpha 0.25 × 255 is about 64, and a
    // blue tint at alpha 128 leaves about 128 of blue.
    const std::vector<Look> looks = {
        {"alpha", [](Layer& l) { l.SetAlpha(0.25f); }, [](QRgb p) { EXPECT_NEAR(qAlpha(p), 64, 1); }},
        {"hue", [](Layer& l) { l.SetHueValue(120); },
         [](QRgb p) { EXPECT_GT(qGreen(p), qRed(p)) << "red turned a third of the way round"; }},
        {"tint", [](Layer& l) { l.SetFillColor(QColor(0, 0, 255)); }, [](QRgb p) { EXPECT_EQ(p, qRgb(0, 0, 255)); }},
        {"half tint", [](Layer& l) { l.SetFillColor(QColor(0, 0, 255, 128)); },
         [](QRgb p) { EXPECT_NEAR(qBlue(p), 128, 1); }},
        {"grey", [](Layer& l) { l.SetIsGray(true); },
         [](QRgb p) { EXPECT_TRUE(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p) && qRed(p) > 0); }},
    };
    for (const Look& look : looks) {
        // The expectations sit in lambdas of the table, so a failure needs the name to tell which
        // look it belongs to.
        SCOPED_TRACE(look.name);
        // A new layer for each look keeps the looks from adding up.
        auto layer = LayerOf(FilledTexture(8, 8, Qt::red));
        look.apply(*layer);
        look.check(Shown(layer, QSize(8, 8)).pixel(4, 4));
        EXPECT_EQ(layer->GetTexture()->Pixels().pixel(4, 4), qRgb(255, 0, 0));
    }
}

TEST(Layer, DropsAShadowBesideItself)
{
    auto layer = LayerOf(FilledTexture(10, 10, Qt::white));
    layer->SetTranslationX(5);
    layer->SetTranslationY(5);
    // The layer covers 5 to 14 in both directions and its shadow 11 to 20. So (8, 8) shows the
    // layer alone, (19, 19) the shadow alone and (25, 25) neither. The shadow's alpha of 153 is
    // 0.6 × 255.
    layer->SetShadowParams(0, 6, 6, true);
    const QImage out = Shown(layer, QSize(30, 30));
    EXPECT_EQ(out.pixel(8, 8), qRgb(255, 255, 255)) << "the layer over its shadow";
    EXPECT_EQ(out.pixel(19, 19), qRgba(0, 0, 0, 153)) << "the shadow, moved by (6, 6)";
    EXPECT_EQ(qAlpha(out.pixel(25, 25)), 0);
    // The offsets stay as they were; the last argument alone takes the shadow away.
    layer->SetShadowParams(0, 6, 6, false);
    EXPECT_EQ(qAlpha(Shown(layer, QSize(30, 30)).pixel(19, 19)), 0);
}

} // namespace
} // namespace LumetraC

namespace LumetraC {
namespace {

// Counts how often the layer has it paint, filling the texture with one
// more step of red each time, so a second paint would show.
class CountingBrush final : public PictureBrush {
public:
    int painted = 0;

protected:
    void Render(Layer&, XUImage& target) override
    {
        ++painted;
        // The copy only supplies the right size and format; the fill then replaces each pixel.
        QImage pixels = target.Pixels().copy();
        // The first paint gives red 40 and the second 80, so the colour tells how many paints
        // there were. Up to six paints stay within 255.
        pixels.fill(QColor(painted * 40, 0, 0));
        target.SetSource(DrawingContext(), pixels);
    }
};

TEST(Layer, ABrushAddedAgainPaintsOnceMoreAndNeverTwice)
{
    auto layer = LayerOf(FilledTexture(4, 4, Qt::black));
    auto brush = std::make_shared<CountingBrush>();
    layer->AddBrush(brush);
    layer->AddBrush(brush);
    ASSERT_EQ(layer->Brushes().size(), 1u) << "the layer holds the brush once";
    // The touch makes the first paint due. Further down the brush is added again without a touch,
    // so there the adding alone has to cause the paint.
    brush->Add({});
    Shown(layer, QSize(4, 4));
    EXPECT_EQ(brush->painted, 1);
    Shown(layer, QSize(4, 4));
    EXPECT_EQ(brush->painted, 1) << "nothing changed, nothing painted";
    layer->AddBrush(brush);
    layer->AddBrush(brush);
    const QImage shown = Shown(layer, QSize(4, 4));
    EXPECT_EQ(brush->painted, 2) << "added again: it paints once more with its current settings";
    EXPECT_EQ(layer->Brushes().size(), 1u);
    // 80 is 2 × 40; a third paint would have left 120.
    EXPECT_EQ(shown.pixel(1, 1), qRgb(80, 0, 0));
}

} // namespace
} // namespace LumetraC
