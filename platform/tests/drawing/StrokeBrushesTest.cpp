// The painting brushes: mask strokes with their undo by replay, opacity,
// erasing, the clone stamp, the free-crop mark cut out of the picture, and
// the stamp brush.
#include "platform/drawing/BitmapBrush.h"
#include "platform/drawing/CloneBrush.h"
#include "platform/drawing/FreeCropBrush.h"
#include "platform/drawing/MaskBrush.h"
#include "platform/tests/drawing/DrawingTestSupport.h"

#include <gtest/gtest.h>

namespace LumetraC {
namespace {

using Testing::FilledTexture;
using Testing::Gradient;
using Testing::LayerOf;
using Testing::MaxChannelDifference;
using Testing::RenderOffscreen;
using Testing::TextureOf;

// A page with one paint layer; Stroke() feeds one stroke and draws.
class Canvas {
public:
    // The engine and the texture updates in Restore() use the same context, and the single layer
    // starts fully transparent at the size of the surface.
    explicit Canvas(QSize size = QSize(120, 80))
        : m_size(size), m_context(std::make_shared<DrawingContext>()), m_engine(m_context),
          m_layer(LayerOf(FilledTexture(size.width(), size.height(), Qt::transparent)))
    {
        m_engine.AddLayer(m_layer);
    }

    // Attaches the brush to the layer before feeding it points, then ends the stroke and renders.
    // With drawBetween a render follows each point, so the stroke reaches the texture in several
    // pieces, as it does on a live page.
    void Stroke(const std::shared_ptr<IBrush>& brush, const std::vector<QPointF>& points, bool drawBetween = false)
    {
        m_layer->AddBrush(brush);
        for (const QPointF& p : points) {
            brush->Add({p, -1});
            if (drawBetween)
                Draw();
        }
        brush->End();
        // The tests read Pixels() after this render, once the finished stroke has been through the
        // engine.
        Draw();
    }
    QImage Draw() { return RenderOffscreen(m_context, m_engine, m_size); }
    const std::shared_ptr<Layer>& Paint() const { return m_layer; }
    // The deep copy keeps a snapshot apart from later strokes on the same texture, which the
    // before and after comparisons rely on.
    QImage Pixels() const { return m_layer->GetTexture()->Pixels().copy(); }
    void Restore(const QImage& pixels) { m_layer->GetTexture()->SetSource(*m_context, pixels); }

private:
    QSize m_size;
    std::shared_ptr<DrawingContext> m_context;
    DrawEngine m_engine;
    std::shared_ptr<Layer> m_layer;
};

// Gives samples + 1 evenly spaced points with both ends included: (10, 10) to (100, 60) with 12
// samples is 13 points, 7.5 apart in x. samples must be above zero, as 0 would divide zero by
// zero.
std::vector<QPointF> Line(QPointF from, QPointF to, int samples)
{
    std::vector<QPointF> points;
    for (int i = 0; i <= samples; ++i)
        points.push_back(from + (to - from) * (static_cast<double>(i) / samples));
    return points;
}

// Settings shared by the mask tests, which then change single fields. The image is what a drawing
// stroke reveals; the erasing test passes null.
std::shared_ptr<MaskBrushInfo> MaskSettings(const Canvas& canvas, std::shared_ptr<XUImage> image)
{
    auto info = std::make_shared<MaskBrushInfo>();
    info->BrushWidth = 14;
    info->BrushHardness = 4;
    info->BrushOpacity = 0.8f;
    info->MaskImage = std::move(image);
    info->ParentLayer = canvas.Paint();
    return info;
}

// Undo is done by replay: the texture goes back to its state before any stroke, and the strokes
// still in the history are painted again from their records.
TEST(MaskBrush, UndoByReplayRestoresTheExactPixels)
{
    Canvas canvas;
    auto info = MaskSettings(canvas, TextureOf(Gradient(120, 80)));
    const QImage blank = canvas.Pixels();
    std::vector<std::shared_ptr<MaskBrushInfo>> history;

    // Two strokes, the first spread over several draws as a page paints it.
    canvas.Stroke(std::make_shared<MaskBrush>(info), Line({10, 10}, {100, 60}, 12), true);
    // Each record is a new object filled by CopyPath, so reusing info for the next stroke leaves
    // the history as it was.
    history.push_back(std::make_shared<MaskBrushInfo>());
    info->CopyPath(history.back());
    const QImage afterFirst = canvas.Pixels();
    info->IsDraw = false;
    canvas.Stroke(std::make_shared<MaskBrush>(info), Line({20, 60}, {110, 15}, 9));
    history.push_back(std::make_shared<MaskBrushInfo>());
    info->CopyPath(history.back());
    // Without this check the final comparison could pass although the second stroke had changed
    // nothing.
    ASSERT_NE(canvas.Pixels(), afterFirst) << "the second stroke erased something";

    // Undo the second stroke: back to the blank texture, replay the first.
    history.pop_back();
    canvas.Restore(blank);
    for (const auto& record : history) {
        // Marks the record as a replay, so the single touch fed below only sets off the stored
        // path. The layer is assigned again on the record before the brush is made.
        record->IsUndo = true;
        record->ParentLayer = canvas.Paint();
        canvas.Stroke(std::make_shared<MaskBrush>(record), {QPointF(10, 10)});
    }
    // Equality is exact, although the first stroke was painted over many draws and the replay in
    // one. How a stroke is split between draws must not affect its pixels.
    EXPECT_EQ(canvas.Pixels(), afterFirst);
}

TEST(MaskBrush, TheTouchThatStartsAReplayPaintsNothing)
{
    Canvas canvas;
    auto info = MaskSettings(canvas, FilledTexture(120, 80, Qt::red));
    // The path lies far from (10, 10), where the replay is touched later, so paint at either place
    // can be told apart. The point (95, 65) checked below is its middle.
    canvas.Stroke(std::make_shared<MaskBrush>(info), Line({80, 60}, {110, 70}, 4));
    auto record = std::make_shared<MaskBrushInfo>();
    info->CopyPath(record);
    canvas.Restore(FilledTexture(120, 80, Qt::transparent)->Pixels());

    record->IsUndo = true;
    canvas.Stroke(std::make_shared<MaskBrush>(record), {QPointF(10, 10)});
    EXPECT_EQ(qAlpha(canvas.Pixels().pixel(10, 10)), 0) << "the replay touch itself paints nothing";
    EXPECT_GT(qAlpha(canvas.Pixels().pixel(95, 65)), 0) << "the stored path is painted";

    // A record that holds no stroke replays nothing at all.
    canvas.Restore(FilledTexture(120, 80, Qt::transparent)->Pixels());
    auto empty = std::make_shared<MaskBrushInfo>();
    empty->IsUndo = true;
    empty->ParentLayer = canvas.Paint();
    canvas.Stroke(std::make_shared<MaskBrush>(empty), {QPointF(10, 10)});
    EXPECT_EQ(canvas.Pixels(), FilledTexture(120, 80, Qt::transparent)->Pixels());
}

TEST(MaskBrush, OverlappingDabsDoNotBuildUpBeyondTheOpacity)
{
    Canvas canvas;
    auto info = MaskSettings(canvas, FilledTexture(120, 80, Qt::white));
    info->BrushOpacity = 0.5f;
    // Back and forth over the same spot in one stroke.
    std::vector<QPointF> points;
    // Odd passes mirror x about 60, turning 30 to 90 into 90 to 30. The points thus run to and fro
    // without a jump, 44 in all, in one stroke.
    for (int pass = 0; pass < 4; ++pass)
        for (QPointF p : Line({30, 40}, {90, 40}, 10))
            points.push_back(pass % 2 ? QPointF(120 - p.x(), p.y()) : p);
    canvas.Stroke(std::make_shared<MaskBrush>(info), points);
    // Half opacity gives 0.5 × 255, about 128, however often the stroke crosses the spot.
    EXPECT_NEAR(qAlpha(canvas.Pixels().pixel(60, 40)), 128, 1);

    // A second stroke over it is a second layer of paint.
    canvas.Stroke(std::make_shared<MaskBrush>(info), Line({30, 40}, {90, 40}, 10));
    // A separate stroke covers half of what was left: 0.5 + 0.5 × 0.5 = 0.75, and 0.75 × 255 is
    // about 191.
    EXPECT_NEAR(qAlpha(canvas.Pixels().pixel(60, 40)), 191, 1);
}

TEST(MaskBrush, EraseClearsUnderTheStrokeOnly)
{
    Canvas canvas;
    canvas.Restore(FilledTexture(120, 80, Qt::green)->Pixels());
    auto info = MaskSettings(canvas, nullptr);
    info->IsDraw = false;
    info->BrushOpacity = 1;
    canvas.Stroke(std::make_shared<MaskBrush>(info), Line({20, 40}, {100, 40}, 8));
    // The whole pixel must be zero, colour as well as alpha, since a premultiplied clear pixel
    // carries no colour. The pixel at y = 70 lies 30 below the path, well outside the 14 wide
    // brush.
    EXPECT_EQ(canvas.Pixels().pixel(60, 40), 0u);
    EXPECT_EQ(canvas.Pixels().pixel(60, 70), qRgb(0, 255, 0));
}

TEST(CloneBrush, CopiesFromTheOffsetSourceAndErasesBackToIt)
{
    Canvas canvas;
    const QImage photo = Gradient(120, 80);
    canvas.Restore(photo);
    auto info = std::make_shared<CloneBrushInfo>();
    info->BrushWidth = 12;
    info->BrushHardness = 0;
    info->SourceImage = TextureOf(photo);
    info->ParentLayer = canvas.Paint();
    info->TranslateX = 40;
    info->TranslateY = 10;
    canvas.Stroke(std::make_shared<CloneBrush>(info), Line({60, 40}, {80, 40}, 4));
    // The source point is the target minus the translation: (70 - 40, 40 - 10) = (30, 30).
    EXPECT_EQ(canvas.Pixels().pixel(70, 40), photo.pixel(30, 30)) << "from 40 to the left and 10 up";
    EXPECT_EQ(canvas.Pixels().pixel(70, 60), photo.pixel(70, 60)) << "outside the stroke";

    // Erasing with this brush brings back the source image's pixel at the same place, without the
    // shift, and does not leave a hole.
    info->IsDraw = false;
    canvas.Stroke(std::make_shared<CloneBrush>(info), Line({60, 40}, {80, 40}, 4));
    EXPECT_EQ(canvas.Pixels().pixel(70, 40), photo.pixel(70, 40));

    // Where the shifted source lies outside the picture the target stays.
    info->IsDraw = true;
    // The source x for the checked pixel becomes 70 - 200 = -130, left of the picture, so nothing
    // is copied there.
    info->TranslateX = 200;
    canvas.Stroke(std::make_shared<CloneBrush>(info), Line({60, 40}, {80, 40}, 4));
    EXPECT_EQ(canvas.Pixels().pixel(70, 40), photo.pixel(70, 40));
}

TEST(FreeCropBrush, TheMarkCutsThePictureAndLeavesZerosElsewhere)
{
    auto context = std::make_shared<DrawingContext>();
    DrawEngine engine(context);
    auto picture = LayerOf(TextureOf(Gradient(100, 60)));
    auto mark = LayerOf(FilledTexture(100, 60, Qt::transparent));
    // While the user marks, the layer is see-through, so the mark tints the picture below it. The
    // mark is added after the picture, because it has to act on what is already drawn.
    mark->SetAlpha(0.6f);
    engine.AddLayer(picture);
    engine.AddLayer(mark);
    auto info = std::make_shared<FreeCropBrushInfo>();
    info->BrushWidth = 20;
    info->ParentLayer = mark;
    auto stroke = std::make_shared<FreeCropBrush>(info);
    mark->AddBrush(stroke);
    for (QPointF p : Line({20, 30}, {60, 30}, 5))
        stroke->Add({p, -1});
    stroke->End();
    const QImage shown = RenderOffscreen(context, engine, QSize(100, 60));
    EXPECT_NE(shown.pixel(40, 30), Gradient(100, 60).pixel(40, 30)) << "the mark shows over the picture";

    // Saving: the mark at full alpha as a cut.
    mark->SetAlpha(1);
    mark->SetBlendMode(BlendModes::CutImage);
    const QImage cut = RenderOffscreen(context, engine, QSize(100, 60));
    EXPECT_EQ(cut.pixel(40, 30), Gradient(100, 60).pixel(40, 30));
    // This point is 25 above the path and the next one 30 past its end, both beyond a brush 20
    // wide. Outside the mark the result is zero in every channel.
    EXPECT_EQ(cut.pixel(40, 5), 0u);
    EXPECT_EQ(cut.pixel(90, 30), 0u);
}

TEST(BitmapBrush, StampsTheColourAlongTheStrokeAndErases)
{
    Canvas canvas;
    auto brush = std::make_shared<BitmapBrush>();
    brush->SetSize(10);
    brush->SetSpacing(2);
    brush->SetColor(Qt::blue);
    canvas.Stroke(brush, Line({20, 40}, {100, 40}, 8));
    EXPECT_EQ(canvas.Pixels().pixel(60, 40), qRgb(0, 0, 255));
    EXPECT_EQ(qAlpha(canvas.Pixels().pixel(60, 60)), 0);

    auto eraser = std::make_shared<BitmapBrush>();
    eraser->SetSize(10);
    // Mode 1 makes the stamps remove paint, so this brush needs no colour.
    eraser->SetBrushDrawMode(1);
    canvas.Stroke(eraser, Line({50, 40}, {70, 40}, 4));
    EXPECT_EQ(qAlpha(canvas.Pixels().pixel(60, 40)), 0);
    // The eraser's path starts at x = 50, so blue 20 to the left of it has to survive.
    EXPECT_EQ(canvas.Pixels().pixel(30, 40), qRgb(0, 0, 255));
}

} // namespace
} // namespace LumetraC
