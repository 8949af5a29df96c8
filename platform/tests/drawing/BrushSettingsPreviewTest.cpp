// The sample stroke of the brush settings panel follows the size, opacity and
// hardness it is given, as the panel's preview relies on.
#include "platform/drawing/BrushSettingsPreview.h"
#include "platform/tests/drawing/DrawingTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace LumetraC {
namespace {

using Testing::FilledTexture;
using Testing::LayerOf;

QImage PaintPreview(float size, float opacity, float hardness)
{
    const QSize strip(200, 120);
    auto context = std::make_shared<DrawingContext>();
    DrawEngine engine(context);
    auto layer = LayerOf(FilledTexture(strip.width(), strip.height(), Qt::transparent));
    engine.AddLayer(layer);
    auto preview = std::make_shared<BrushSettingsPreview>();
    preview->SetParameters(size, opacity, hardness);
    layer->AddBrush(preview);
    preview->Add({});
    Testing::RenderOffscreen(context, engine, strip);
    return layer->GetTexture()->Pixels().copy();
}

struct Crossing {
    int painted = 0; // pixels with any paint
    int solid = 0;   // pixels at the stroke's full opacity
    int highest = 0;
};

// The column where the S runs level (a quarter along it), so its vertical
// crossing is the stroke's width.
Crossing CrossAtCrest(const QImage& stroke)
{
    const int x = int(stroke.width() * (0.1 + 0.8 * 0.25));
    Crossing c;
    for (int y = 0; y < stroke.height(); ++y)
        c.highest = std::max(c.highest, qAlpha(stroke.pixel(x, y)));
    for (int y = 0; y < stroke.height(); ++y) {
        const int a = qAlpha(stroke.pixel(x, y));
        c.painted += a > 0 ? 1 : 0;
        c.solid += a >= c.highest - 1 ? 1 : 0;
    }
    return c;
}

TEST(BrushSettingsPreview, SetParametersGivesTheStrokeItsSizeOpacityAndSoftEdge)
{
    struct Case {
        float size, opacity, hardness;
        int width;     // painted crossing, ±2
        int highest;   // its opacity, ±1
        int softAtLeast; // pixels of the edge below full opacity
    };
    const Case cases[] = {
        {10, 1, 0, 10, 255, 0},
        {30, 1, 0, 30, 255, 0},
        {30, 0.4f, 0, 30, 102, 0},
        {30, 1, 8, 30, 255, 8},
        {30, 2.5f, 0, 30, 255, 0}, // opacity above 1 counts as 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " " << c.opacity << " " << c.hardness);
        const Crossing crossing = CrossAtCrest(PaintPreview(c.size, c.opacity, c.hardness));
        EXPECT_NEAR(crossing.painted, c.width, 2);
        EXPECT_NEAR(crossing.highest, c.highest, 1);
        EXPECT_GE(crossing.painted - crossing.solid, c.softAtLeast);
        if (c.softAtLeast == 0) {
            EXPECT_LE(crossing.painted - crossing.solid, 2) << "a hard stroke has no soft edge";
        }
    }
}

}  // namespace
}  // namespace LumetraC
