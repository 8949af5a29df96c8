/*
 * Drives an EffectPreview, which blends a source picture with an effect result through a mask, and
 * checks the outcome by reading colours. SetUp hands in two flat pictures; the helpers turn
 * picture points into view positions and call the pointer handlers in press, move, release order;
 * At renders and reads one pixel. Where SourceColor shows, the mask hides the effect, and where
 * ResultColor shows, it lets it through. Strokes, gradients and inversions change the mask and its
 * history, while zoom changes the brush's width in picture pixels so that it keeps its size on
 * screen.
 */
#include "effects/preview/EffectPreview.h"

#include "controls/panels/BrushSizeSettingsControl.h"
#include "controls/panels/GradientSettingsControl.h"
#include "controls/panels/RadialGradientUserControl.h"

#include "effects-core/MyImage.h"
#include "effects-core/Parametrs.h"
#include "shell/tests/window/ShellTestApp.h"

#include <QColor>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Quorbel::Editor::Effects {
namespace {

using Platform::PointerRoutedEventArgs;

// The picture is 200 x 100 in a 400 x 300 area: fitted at scale 2, it lies
// at y 50 to 250 of the area.
constexpr int PictureW = 200;
constexpr int PictureH = 100;
// The two colours differ by 210, 70 and 180 in their channels, far more than the tolerance of
// Near, so a pixel cannot pass for both.
const QColor SourceColor(10, 50, 200);
const QColor ResultColor(220, 120, 20);

// Fills the buffer in blue, green, red, alpha order, four bytes a pixel. Alpha is 255, so the
// blend sees opaque pictures.
MyImage Solid(const QColor& c)
{
    MyImage image(PictureW, PictureH);
    auto bytes = image.ImageBuffer();
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        bytes[i] = static_cast<uint8_t>(c.blue());
        bytes[i + 1] = static_cast<uint8_t>(c.green());
        bytes[i + 2] = static_cast<uint8_t>(c.red());
        bytes[i + 3] = 255;
    }
    return image;
}

// Compares channel by channel and leaves alpha out. The tolerance absorbs rounding in the blend
// and the mask.
bool Near(const QColor& a, const QColor& b, int tolerance = 6)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// Finds the largest difference of a single colour channel. Pictures of different sizes count as
// 255, the greatest difference there can be, so they fail a small bound instead of being read out
// of range.
int MaxDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 255;
    int most = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = QColor::fromRgba(a.pixel(x, y));
            const QColor q = QColor::fromRgba(b.pixel(x, y));
            most = std::max({most, std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                             std::abs(p.blue() - q.blue())});
        }
    }
    return most;
}

class EffectPreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The area gets its size before the pictures come in. The fit is the smaller of 400 / 200
        // and 300 / 100, so 2, and the 100 pixels of height left over are split above and below.
        preview.resize(400, 300);
        preview.Drawing(Solid(SourceColor), Solid(ResultColor));
    }

    // The colour of the composed frame at a picture pixel.
    QColor At(double x, double y)
    {
        // Rendering first brings pending changes of the mask or blend into the frame; reading
        // without it could return the previous picture. The frame is addressed in picture pixels,
        // so x must stay below 200 and y below 100 at whatever zoom.
        preview.CompositionTarget_Rendering();
        const QImage frame = preview.ComposedFrame();
        return QColor::fromRgba(frame.pixel(static_cast<int>(x), static_cast<int>(y)));
    }

    // The view position is computed when the event is built: (100, 50) becomes (200, 150) at fit
    // 2. An event made before a zoom or pan keeps its old position, so build it afterwards.
    PointerRoutedEventArgs Pointer(QPointF picturePoint, Qt::KeyboardModifiers modifiers = {}, std::uint32_t id = 1)
    {
        PointerRoutedEventArgs e;
        e.Pointer.PointerId = id;
        e.Pointer.Position = preview.FromPicture(picturePoint);
        e.Pointer.IsInContact = true;
        e.KeyModifiers = modifiers;
        e.OriginalSource = &preview;
        return e;
    }

    // A stroke through the picture points, pressed at the first.
    void Stroke(const std::vector<QPointF>& points)
    {
        // The list must hold at least one point. With exactly one, this is a press and a release
        // without a move, which is a tap.
        auto press = Pointer(points.front());
        preview.imgGridxlp_PointerPressed(press);
        for (std::size_t i = 1; i < points.size(); ++i) {
            auto move = Pointer(points[i]);
            preview.imgGridxlp_PointerMoved(move);
        }
        auto release = Pointer(points.back());
        preview.imgGridxlp_PointerReleased(release);
    }

    // Lays 31 points from x 40 to 160. Steps of 4 are much shorter than the brush's 20 picture
    // pixels, so the stroke has no gaps; it covers about 10 pixels above and below y.
    void HorizontalStroke(double y)
    {
        std::vector<QPointF> points;
        for (double x = 40; x <= 160; x += 4)
            points.emplace_back(x, y);
        Stroke(points);
    }

    void Wheel(int delta, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        // The wheel turns over the picture's middle, which is also the middle of the area before
        // any pan.
        auto e = Pointer({100, 50}, modifiers);
        e.Pointer.Properties.MouseWheelDelta = delta;
        preview.Effect_PointerWheelChanged(e);
    }

    EffectPreview preview;
};

TEST_F(EffectPreviewTest, SetUpFitsThePictureAndShowsTheEffectEverywhere)
{
    EXPECT_DOUBLE_EQ(preview.FitScale(), 2.0);
    EXPECT_EQ(preview.PreviewRect(), QRectF(0, 50, 400, 200));
    // 40 view pixels at fit 2 are 20 picture pixels; the soft edge is a
    // quarter of half the width at hardness 75.
    EXPECT_FLOAT_EQ(preview.BrushInfo().BrushWidth, 20.f);
    EXPECT_FLOAT_EQ(preview.BrushInfo().BrushHardness, 2.5f);
    // Points near opposite corners are read because a new mask has to let the effect through up to
    // the picture's edges.
    EXPECT_TRUE(Near(At(5, 5), ResultColor));
    EXPECT_TRUE(Near(At(195, 95), ResultColor));
}

TEST_F(EffectPreviewTest, EraseStrokeHidesTheEffectAndDrawStrokeBringsItBack)
{
    int painted = 0;
    QObject::connect(&preview, &EffectPreview::MaskChanged, [&] { ++painted; });
    preview.DrawBtn_Checked();
    // The mask starts by showing the effect everywhere, so the tool offered first is the one that
    // takes it away.
    ASSERT_EQ(preview.SelectedTool(), MaskTool::Erase);
    HorizontalStroke(50);
    EXPECT_GT(painted, 0);
    EXPECT_EQ(preview.MaskHistoryCount(), 1u);
    EXPECT_TRUE(Near(At(100, 50), SourceColor));
    // y 90 lies 40 pixels from the stroke's middle, far outside the brush, and shows that the rest
    // of the mask is untouched.
    EXPECT_TRUE(Near(At(100, 90), ResultColor));

    preview.MaskBtn_Click();
    // IsDraw is false for the brush that brings the effect back. The second stroke is added to the
    // history as its own entry and does not cancel the first.
    EXPECT_FALSE(preview.BrushInfo().IsDraw);
    EXPECT_EQ(preview.TitleText(), QStringLiteral("Draw"));
    HorizontalStroke(50);
    EXPECT_TRUE(Near(At(100, 50), ResultColor));
    EXPECT_EQ(preview.MaskHistoryCount(), 2u);
}

TEST_F(EffectPreviewTest, MouseInputOnTheAreaPaintsTheMask)
{
    preview.show();
    preview.DrawBtn_Checked();
    const QPointF start = preview.FromPicture({40, 50});
    // The picture's surface lets the pointer through to the area.
    EXPECT_EQ(preview.childAt(start.toPoint()), nullptr);
    const auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, preview.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(&preview, &event);
    };
    send(QEvent::MouseButtonPress, start, Qt::LeftButton);
    for (double x = 44; x <= 160; x += 4)
        send(QEvent::MouseMove, preview.FromPicture({x, 50}), Qt::LeftButton);
    // The buttons argument holds what is still down after the event, so a release of the only
    // button passes none.
    send(QEvent::MouseButtonRelease, preview.FromPicture({160, 50}), Qt::NoButton);
    EXPECT_EQ(preview.MaskHistoryCount(), 1u);
    EXPECT_TRUE(Near(At(100, 50), SourceColor));
}

TEST_F(EffectPreviewTest, ATapInDrawModeRecordsNoStroke)
{
    preview.DrawBtn_Checked();
    HorizontalStroke(50);
    // One point makes a press and a release with no move between them, and the history stays at
    // the one real stroke.
    Stroke({{100, 20}});
    EXPECT_EQ(preview.MaskHistoryCount(), 1u);
}

TEST_F(EffectPreviewTest, LeavingTheAreaEndsTheStroke)
{
    preview.DrawBtn_Checked();
    auto press = Pointer({40, 50});
    preview.imgGridxlp_PointerPressed(press);
    for (double x = 44; x <= 100; x += 4) {
        auto move = Pointer({x, 50});
        preview.imgGridxlp_PointerMoved(move);
    }
    auto exit = Pointer({100, 50});
    // No release follows. Leaving must both store the stroke and forget the pointer, or the move
    // below would go on painting.
    preview.parentGridSwapChain_PointerExited(exit);
    EXPECT_EQ(preview.MaskHistoryCount(), 1u);
    EXPECT_EQ(preview.TrackedPointerCount(), 0u);
    // Moves after it paint nothing.
    auto later = Pointer({100, 80});
    // This move still reports contact and carries the same id. (100, 80) is 30 pixels from the
    // stroke, so only new paint could change it.
    preview.imgGridxlp_PointerMoved(later);
    EXPECT_TRUE(Near(At(100, 80), ResultColor));
}

TEST_F(EffectPreviewTest, InvertingTwiceRestoresTheMaskAndTheButtons)
{
    preview.DrawBtn_Checked();
    HorizontalStroke(50);
    // The frame is rendered before it is copied, so the copy includes the stroke that the end of
    // the test compares with.
    preview.CompositionTarget_Rendering();
    const QImage before = preview.ComposedFrame();

    preview.Invert_Click();
    EXPECT_TRUE(Near(At(100, 50), ResultColor));
    EXPECT_TRUE(Near(At(100, 90), SourceColor));
    // Inverting moves the checked button from Erase to Draw and leaves IsDraw true; the second
    // inversion moves the button back.
    EXPECT_EQ(preview.CheckedTool(), MaskTool::Draw);
    EXPECT_TRUE(preview.BrushInfo().IsDraw);

    preview.Invert_Click();
    preview.CompositionTarget_Rendering();
    // Soft edges may round by one level.
    EXPECT_LE(MaxDifference(preview.ComposedFrame(), before), 1);
    EXPECT_EQ(preview.CheckedTool(), MaskTool::Erase);
    EXPECT_TRUE(preview.BrushInfo().IsDraw);
}

TEST_F(EffectPreviewTest, UndoRedrawsTheEarlierStrokes)
{
    preview.DrawBtn_Checked();
    // The three strokes cover about y 10 to 30, 40 to 60 and 70 to 90. They do not touch, so a
    // probe on one middle line tells of that stroke alone.
    HorizontalStroke(20);
    HorizontalStroke(50);
    HorizontalStroke(80);
    preview.UndoBtn_Click();
    EXPECT_EQ(preview.MaskHistoryCount(), 2u);
    EXPECT_TRUE(Near(At(100, 20), SourceColor));
    EXPECT_TRUE(Near(At(100, 50), SourceColor));
    EXPECT_TRUE(Near(At(100, 80), ResultColor));
    preview.UndoBtn_Click();
    preview.UndoBtn_Click();
    // The two calls before this one empty the history. This one finds nothing to take back and
    // must leave the count at 0.
    preview.UndoBtn_Click();
    EXPECT_EQ(preview.MaskHistoryCount(), 0u);
    EXPECT_TRUE(Near(At(100, 20), ResultColor));
}

TEST_F(EffectPreviewTest, UndoAndRefreshKeepAnInvertedMaskInverted)
{
    // After this call the mask hides the effect everywhere, so the tool to start with is Draw and
    // a stroke uncovers the effect.
    preview.CorectionCategoryProperty();
    EXPECT_TRUE(Near(At(100, 50), SourceColor));
    preview.DrawBtn_Checked();
    EXPECT_EQ(preview.SelectedTool(), MaskTool::Draw);
    HorizontalStroke(50);
    EXPECT_TRUE(Near(At(100, 50), ResultColor));

    preview.UndoBtn_Click();
    EXPECT_TRUE(Near(At(100, 50), SourceColor));
    // This point was never painted. It would show the effect if undo rebuilt the strokes on a
    // plain mask and not on the inverted one.
    EXPECT_TRUE(Near(At(100, 90), SourceColor));

    HorizontalStroke(50);
    // Refresh drops the strokes but keeps the base they were painted on, along with the tool and
    // the brush direction that belong to it.
    preview.RefreshBtn_Click();
    EXPECT_EQ(preview.MaskHistoryCount(), 0u);
    EXPECT_TRUE(Near(At(100, 50), SourceColor));
    EXPECT_EQ(preview.CheckedTool(), MaskTool::Draw);
    EXPECT_FALSE(preview.BrushInfo().IsDraw);
}

TEST_F(EffectPreviewTest, UndoTakesBackAnInversionAsOneStep)
{
    preview.DrawBtn_Checked();
    HorizontalStroke(50);
    preview.Invert_Click();
    preview.UndoBtn_Click();
    // The stroke is still there after the undo. Had the inversion not been a step of its own, undo
    // would have taken the stroke instead.
    EXPECT_TRUE(Near(At(100, 50), SourceColor));
    EXPECT_TRUE(Near(At(100, 90), ResultColor));
}

TEST_F(EffectPreviewTest, LinearGradientIsLaidOnceAndKeptByUndo)
{
    preview.DrawBtn_Checked();
    // Choosing a gradient leaves draw mode and lays a gradient with the current settings at once,
    // which is the single history entry.
    preview.LinearGradientBtn_Click();
    EXPECT_TRUE(preview.IsGradientMode());
    EXPECT_FALSE(preview.IsDrawMode());
    EXPECT_EQ(preview.MaskHistoryCount(), 1u);
    // Clear before the stop, opaque after it: the effect shows on the left.
    EXPECT_TRUE(Near(At(5, 50), ResultColor));
    EXPECT_TRUE(Near(At(195, 50), SourceColor));

    // The selected mode's button again lays no second gradient.
    preview.LinearGradientBtn_Click();
    EXPECT_EQ(preview.MaskHistoryCount(), 1u);

    // A new gradient replaces the old one in the history.
    preview.GradientControl_onChanged({.GardientAngle = 180, .GradientStop = 50});
    EXPECT_EQ(preview.MaskHistoryCount(), 1u);
    EXPECT_TRUE(Near(At(5, 50), SourceColor));
    EXPECT_TRUE(Near(At(195, 50), ResultColor));

    preview.MaskBtn_Click();
    HorizontalStroke(50);
    EXPECT_EQ(preview.MaskHistoryCount(), 2u);
    // Undo removes the stroke and redraws what remains, here the turned gradient. The probes lie
    // outside the stroke's x range of 40 to 160, so they read the gradient alone.
    preview.UndoBtn_Click();
    EXPECT_TRUE(Near(At(5, 50), SourceColor));
    EXPECT_TRUE(Near(At(195, 50), ResultColor));
}

TEST_F(EffectPreviewTest, ModeButtonsSlideTheirOptionPanels)
{
    QWidget layoutGrid;
    layoutGrid.resize(400, 600);
    preview.CreateOptionPanels(&layoutGrid);
    // Showing the brush on the panel does not resize it by the panel's rule.
    EXPECT_FLOAT_EQ(preview.BrushInfo().BrushWidth, 20.f);
    auto* brush = preview.BrushControl();
    auto* linear = preview.GradientControl();
    auto* radial = preview.RadialGradientControl();
    // The panels slide with an animation. Their position is read after the event loop has run for
    // 300 ms, because before that it could be anywhere between the two ends.
    const auto settle = [] { Testing::PumpShell(300); };

    preview.DrawBtn_Checked();
    preview.OriginalBtn_Click(); // the selected mode again: its panel comes
    settle();
    EXPECT_TRUE(preview.IsOptionPanelShown());
    EXPECT_DOUBLE_EQ(brush->TranslateY(), 0);
    preview.OriginalBtn_Click(); // and goes
    settle();
    EXPECT_DOUBLE_EQ(brush->TranslateY(), Controls::SlidingOptionsPanel::HiddenY);

    // Another mode while no panel is in: none moves, the brush follows.
    preview.MaskBtn_Click();
    settle();
    EXPECT_FALSE(preview.BrushInfo().IsDraw);
    EXPECT_DOUBLE_EQ(brush->TranslateY(), Controls::SlidingOptionsPanel::HiddenY);

    // The first click only changes the mode, as no panel is in. The second click meets the mode
    // already selected and brings its panel.
    preview.LinearGradientBtn_Click();
    preview.LinearGradientBtn_Click();
    settle();
    EXPECT_DOUBLE_EQ(linear->TranslateY(), 0);

    // Linear to radial with the linear panel in: the panels swap and a
    // radial gradient replaces the linear one.
    preview.RadialBtn_Click();
    settle();
    EXPECT_DOUBLE_EQ(linear->TranslateY(), Controls::SlidingOptionsPanel::HiddenY);
    EXPECT_DOUBLE_EQ(radial->TranslateY(), 0);
    // m_gradientMode is false for the radial kind. The probes then show its shape: the effect is
    // hidden in the middle and visible in the corner.
    EXPECT_FALSE(preview.GradientSettings().m_gradientMode);
    EXPECT_EQ(preview.MaskHistoryCount(), 1u);
    EXPECT_TRUE(Near(At(100, 50), SourceColor));
    EXPECT_TRUE(Near(At(1, 1), ResultColor));

    // Closing the draw panel takes the shown panel with it.
    preview.DrawBtn_Unchecked();
    settle();
    EXPECT_DOUBLE_EQ(radial->TranslateY(), Controls::SlidingOptionsPanel::HiddenY);
    EXPECT_FALSE(preview.IsOptionPanelShown());
}

TEST_F(EffectPreviewTest, BeforeAfterShowsTheEffectWithoutItsMask)
{
    preview.DrawBtn_Checked();
    HorizontalStroke(50);
    preview.BeforeAfterBtnBrush_PointerPressed();
    EXPECT_TRUE(Near(At(100, 50), ResultColor));
    // The mask is only set aside while the button is held, so releasing it brings the stroke back
    // without painting again.
    preview.BeforeAfterBtnBrush_PointerReleased();
    EXPECT_TRUE(Near(At(100, 50), SourceColor));
}

TEST_F(EffectPreviewTest, HoldingOutsideDrawModeShowsThePictureWithoutTheEffect)
{
    auto press = Pointer({100, 50});
    preview.imgGridxlp_PointerPressed(press);
    // The wait runs 150 ms past HoldMs so that a slightly late timer does not fail the test.
    Testing::PumpShell(EffectPreview::HoldMs + 150);
    EXPECT_TRUE(Near(At(100, 50), SourceColor));
    auto release = Pointer({100, 50});
    preview.imgGridxlp_PointerReleased(release);
    EXPECT_TRUE(Near(At(100, 50), ResultColor));

    // A short tap changes nothing.
    auto tap = Pointer({100, 50});
    preview.imgGridxlp_PointerPressed(tap);
    preview.imgGridxlp_PointerReleased(tap);
    // The wait comes after the release on purpose: a hold timer that the release left running
    // would fire now and switch to the source picture.
    Testing::PumpShell(EffectPreview::HoldMs + 150);
    EXPECT_TRUE(Near(At(100, 50), ResultColor));
}

TEST_F(EffectPreviewTest, PinchToZoomTwoKeepsTheBrushWidthOnScreen)
{
    // Fingers 50 view pixels apart move to 100 apart.
    const QPointF middle = preview.FromPicture({100, 50});
    auto finger = [&](std::uint32_t id, double dx) {
        PointerRoutedEventArgs e;
        e.Pointer.PointerId = id;
        e.Pointer.Position = middle + QPointF(dx, 0);
        e.OriginalSource = &preview;
        return e;
    };
    auto a = finger(2, -25);
    auto b = finger(3, 25);
    preview.imgGridxlp_PointerPressed(a);
    preview.imgGridxlp_PointerPressed(b);
    // Only finger 3 moves, from 25 to 75, while the other stays at -25. The distance doubles from
    // 50 to 100, and the middle shifts 25 to the right.
    auto moved = finger(3, 75);
    preview.imgGridxlp_PointerMoved(moved);
    EXPECT_NEAR(preview.Zoom(), 2.0, 1e-9);
    // The width on screen is picture width * fit * zoom. It was 20 * 2 * 1 and is now 10 * 2 * 2,
    // which is 40 both times.
    EXPECT_NEAR(preview.BrushInfo().BrushWidth * preview.FitScale() * preview.Zoom(), 40.0, 1e-4);
    // The picture point under the fingers when the pinch began stays under
    // their middle.
    const QPointF anchor = preview.ToPicture(middle + QPointF(25, 0));
    EXPECT_NEAR(anchor.x(), 100.0, 1e-6);
    EXPECT_NEAR(anchor.y(), 50.0, 1e-6);
    preview.imgGridxlp_PointerReleased(a);
    preview.imgGridxlp_PointerReleased(moved);

    // The brush panel divides by the zoom like every other path.
    preview.brushSettings_onChanged({.BrushSize = 30, .Hardness = 50, .Opacity = 0});
    // With fit 2 and zoom 2, 40 view pixels are 10 picture pixels and the soft edge of 7.5 is
    // 1.875. An opacity of 0 is raised to 0.1, so the brush still leaves a trace.
    EXPECT_NEAR(preview.BrushInfo().BrushWidth * preview.FitScale() * preview.Zoom(), 40.0, 1e-4);
    EXPECT_NEAR(preview.BrushInfo().BrushHardness * preview.FitScale() * preview.Zoom(), 7.5, 1e-4);
    EXPECT_FLOAT_EQ(preview.BrushInfo().BrushOpacity, 0.1f);
    // Full opacity is needed for the stroke below; at 0.1 the covered pixels would stay close to
    // the effect's colour.
    preview.brushSettings_onChanged({.BrushSize = 30, .Hardness = 50, .Opacity = 1});

    // A stroke at zoom 2 paints 10 picture pixels wide.
    preview.DrawBtn_Checked();
    std::vector<QPointF> points;
    for (double x = 90; x <= 110; x += 2)
        points.emplace_back(x, 50);
    Stroke(points);
    // The brush reaches 5 pixels from y 50, so 52 is covered and 58 is not. A brush left at its
    // width for zoom 1 would reach 60 and cover both.
    EXPECT_TRUE(Near(At(100, 52), SourceColor));
    EXPECT_TRUE(Near(At(100, 58), ResultColor));
}

TEST_F(EffectPreviewTest, WheelZoomStepsAndLimits)
{
    Wheel(120);
    EXPECT_NEAR(preview.Zoom(), 1.04, 1e-9);
    Wheel(-120);
    // Steps multiply and do not add, so one notch in and one out end at 0.9984, not at 1.
    EXPECT_NEAR(preview.Zoom(), 1.04 * 0.96, 1e-9);
    Wheel(40); // below one step
    EXPECT_NEAR(preview.Zoom(), 1.04 * 0.96, 1e-9);
    // Neither no modifier nor Ctrl with Shift zooms, so Ctrl has to be held without Shift.
    Wheel(120, {});
    Wheel(120, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_NEAR(preview.Zoom(), 1.04 * 0.96, 1e-9);

    // The brush follows the last step to the bound too, so it keeps its size on screen there.
    for (int i = 0; i < 100; ++i)
        Wheel(120);
    EXPECT_DOUBLE_EQ(preview.Zoom(), EffectPreview::WheelMaxScale);
    EXPECT_NEAR(preview.BrushInfo().BrushWidth * preview.FitScale() * preview.Zoom(), 40.0, 1e-3);
    EXPECT_NEAR(preview.BrushInfo().BrushHardness * preview.FitScale() * preview.Zoom(), 5.0, 1e-3);
    for (int i = 0; i < 200; ++i)
        Wheel(-120);
    EXPECT_DOUBLE_EQ(preview.Zoom(), EffectPreview::WheelMinScale);
    EXPECT_NEAR(preview.BrushInfo().BrushWidth * preview.FitScale() * preview.Zoom(), 40.0, 1e-3);

    preview.ResetZoom();
    EXPECT_DOUBLE_EQ(preview.Zoom(), 1);
    EXPECT_EQ(preview.PreviewRect(), QRectF(0, 50, 400, 200));
    // Resetting the zoom also has to undo the scaling of the brush, or it would keep the width of
    // the smallest zoom.
    EXPECT_NEAR(preview.BrushInfo().BrushWidth, 20.0, 1e-3);
}

TEST_F(EffectPreviewTest, ControlDragPansWithinTheArea)
{
    Wheel(120);
    const double zoom = preview.Zoom();
    auto press = Pointer({100, 50}, Qt::ControlModifier);
    preview.imgGridxlp_PointerPressed(press);
    PointerRoutedEventArgs move = press;
    move.Pointer.Position += QPointF(52, 26);
    preview.imgGridxlp_PointerMoved(move);
    // The pan is kept in units before the zoom, so the 52 by 26 view pixels are divided by 1.04
    // and give 50 and 25.
    EXPECT_NEAR(preview.ZoomTransform().TranslateX, 52 / zoom, 1e-9);
    EXPECT_NEAR(preview.ZoomTransform().TranslateY, 26 / zoom, 1e-9);

    // However far it is dragged, the picture's middle stays in the area.
    move.Pointer.Position += QPointF(5000, -5000);
    preview.imgGridxlp_PointerMoved(move);
    // The bounds are half the area, 400 / 2 and 300 / 2, each with the sign of the drag. At that
    // limit the picture's middle lies on the area's corner.
    EXPECT_DOUBLE_EQ(preview.ZoomTransform().TranslateX, 200);
    EXPECT_DOUBLE_EQ(preview.ZoomTransform().TranslateY, -150);
}

TEST_F(EffectPreviewTest, ReleaseWithControlHeldUntracksThePointer)
{
    auto press = Pointer({100, 50});
    preview.imgGridxlp_PointerPressed(press);
    EXPECT_EQ(preview.TrackedPointerCount(), 1u);
    // A pointer left tracked would refuse every later press of that id, so the release forgets it.
    auto release = Pointer({100, 50}, Qt::ControlModifier);
    preview.imgGridxlp_PointerReleased(release);
    EXPECT_EQ(preview.TrackedPointerCount(), 0u);
    preview.imgGridxlp_PointerPressed(press);
    EXPECT_EQ(preview.TrackedPointerCount(), 1u);
}

TEST_F(EffectPreviewTest, ClosingTheDrawPanelLeavesDrawModeAndBringsTheCursorBack)
{
    Parametrs param;
    param.effectCursorX = 50;
    param.effectCursorY = 50;
    preview.CursorInitTransform(param);
    ASSERT_TRUE(preview.IsEffectCursorVisible());
    preview.DrawBtn_Checked();
    EXPECT_TRUE(preview.IsDrawMode());
    EXPECT_FALSE(preview.IsEffectCursorVisible());
    preview.DrawBtn_Unchecked();
    EXPECT_FALSE(preview.IsDrawMode());
    EXPECT_TRUE(preview.IsEffectCursorVisible());

    // Outside draw mode the same press, moves and release leave no stroke and no change in the
    // mask.
    HorizontalStroke(50);
    EXPECT_EQ(preview.MaskHistoryCount(), 0u);
    EXPECT_TRUE(Near(At(100, 50), ResultColor));
}

TEST_F(EffectPreviewTest, CursorPlacesTheEffectCentreInPercentOfThePicture)
{
    Parametrs param;
    param.effectCursorX = 25;
    param.effectCursorY = 50;
    preview.CursorInitTransform(param);
    // 25 percent of 200 and 50 percent of 100 both give 50: the parameters are percentages, while
    // the cursor's centre is in picture pixels.
    EXPECT_EQ(preview.EffectCursorCentre(), QPointF(50, 50));
    std::vector<QPointF> chosen;
    QObject::connect(&preview, &EffectPreview::EffectCentreChosen, [&](QPointF c) { chosen.push_back(c); });

    // A drag step 30 view pixels right of the cursor's middle: 15 picture
    // pixels at fit 2.
    preview.imgEffectCursor_PointerPressed();
    Platform::ManipulationDeltaRoutedEventArgs step;
    // The position is relative to the cursor itself, whose middle is at (25, 25). The y of 25
    // therefore leaves the height unchanged.
    step.Position = QPointF(25 + 30, 25);
    preview.imgEffectCursor_ManipulationDelta(step);
    EXPECT_NEAR(preview.EffectCursorCentre().x(), 65, 1e-9);
    preview.imgEffectCursor_ManipulationCompleted();
    // The signal comes once, when the drag is completed, and not for the step before it. It
    // carries percent: 65 / 200 is 32.5.
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_NEAR(chosen[0].x(), 32.5, 1e-9);
    EXPECT_NEAR(chosen[0].y(), 50, 1e-9);
    EXPECT_NEAR(preview.EffectCentre().x(), 32.5, 1e-9);

    // Beyond the right edge: held on it, 100 percent.
    preview.imgEffectCursor_PointerPressed();
    step.Position = QPointF(5000, 30);
    preview.imgEffectCursor_ManipulationDelta(step);
    preview.imgEffectCursor_ManipulationCompleted();
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_DOUBLE_EQ(chosen[1].x(), 100);

    preview.ResetCursorForNone();
    EXPECT_EQ(preview.EffectCentre(), QPointF(50, 50));
}

TEST_F(EffectPreviewTest, MouseOnTheCursorDragsItAndATapTakesTheCentreAgain)
{
    preview.show();
    Parametrs param;
    param.effectCursorX = 50;
    param.effectCursorY = 50;
    preview.CursorInitTransform(param);
    std::vector<QPointF> chosen;
    QObject::connect(&preview, &EffectPreview::EffectCentreChosen, [&](QPointF c) { chosen.push_back(c); });
    QWidget* cursor = preview.childAt(preview.FromPicture({100, 50}).toPoint());
    ASSERT_NE(cursor, nullptr);
    // The mouse at a place of the area, seen by the cursor wherever it is.
    const auto send = [&](QEvent::Type type, QPointF inArea, Qt::MouseButtons buttons) {
        const QPointF global = preview.mapToGlobal(inArea);
        // The local position is worked out for each event, because the cursor moves along with the
        // drag and a position kept from before would no longer lie under the mouse.
        QMouseEvent event(type, cursor->mapFromGlobal(global), global, Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(cursor, &event);
    };
    const QPointF middle = preview.FromPicture({100, 50});

    // A tap: the same centre again.
    send(QEvent::MouseButtonPress, middle, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, middle, Qt::NoButton);
    // The event loop runs before the choice is read, since the end of the gesture may be reported
    // only then.
    Testing::PumpShell(30);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_NEAR(chosen[0].x(), 50, 1e-9);

    // A drag 40 view pixels to the right: 20 picture pixels, 10 percent.
    send(QEvent::MouseButtonPress, middle, Qt::LeftButton);
    for (int dx = 10; dx <= 40; dx += 10)
        send(QEvent::MouseMove, middle + QPointF(dx, 0), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, middle + QPointF(40, 0), Qt::NoButton);
    Testing::PumpShell(30);
    ASSERT_EQ(chosen.size(), 2u);
    // The tolerance is 1 percent, or 2 picture pixels, because the drag goes through real widget
    // positions.
    EXPECT_NEAR(chosen[1].x(), 60, 1.0);

    // The preview tracks presses again.
    preview.DrawBtn_Checked();
    // A pointer still held by the cursor's drag would keep the preview from taking this stroke, so
    // the count proves that it was let go.
    HorizontalStroke(20);
    EXPECT_EQ(preview.MaskHistoryCount(), 1u);
}

TEST_F(EffectPreviewTest, BlendModeReblendsAtOnceAndARebuildReturnsToNormal)
{
    preview.SetCurentBlendmode(LumetraC::BlendModes::Multiply);
    // Multiply takes source * result / 255 in each channel, here 8, 23 and 15 after integer
    // division. The tolerance of Near covers the lost fractions.
    const QColor multiplied(SourceColor.red() * ResultColor.red() / 255, SourceColor.green() * ResultColor.green() / 255,
                            SourceColor.blue() * ResultColor.blue() / 255);
    EXPECT_TRUE(Near(At(100, 50), multiplied));
    // Handing in both pictures again is what resets the mode; SetCurentBlendmode alone keeps the
    // chosen one.
    preview.Drawing(Solid(SourceColor), Solid(ResultColor));
    EXPECT_EQ(preview.CurentBlendmode(), LumetraC::BlendModes::Normal);
    EXPECT_TRUE(Near(At(100, 50), ResultColor));
}

TEST_F(EffectPreviewTest, ANewSourceShowsWhereTheMaskHidesTheEffect)
{
    preview.DrawBtn_Checked();
    HorizontalStroke(50);
    const QColor other(30, 160, 90);
    preview.SetSourceImage(Solid(other));
    // Only the source is exchanged. The mask and its history stay, unlike after an apply.
    EXPECT_EQ(preview.MaskHistoryCount(), 1u);
    EXPECT_TRUE(Near(At(100, 50), other));
    EXPECT_TRUE(Near(At(100, 90), ResultColor));
}

TEST_F(EffectPreviewTest, ASmallerPreviewLevelCoversThePicture)
{
    MyImage level(PictureW / 4, PictureH / 4);
    const MyImage full = Solid(ResultColor);
    // The level is 50 x 25, so 5000 bytes are copied from the start of the full picture. Since
    // that has a single colour, its first bytes are right for a level of another width.
    std::copy_n(full.ImageBuffer().begin(), level.ImageBuffer().size(), level.ImageBuffer().begin());
    preview.Blending(level);
    // (195, 95) lies outside the level's own 50 x 25 and is covered once the level is stretched
    // over the picture.
    EXPECT_TRUE(Near(At(195, 95), ResultColor));
    // The 5000 bytes do not match the 200 * 100 * 4 = 80000 that the given size calls for, so the
    // call throws.
    EXPECT_THROW(preview.Blending(level.ImageBuffer(), PictureW, PictureH), std::invalid_argument);
}

TEST_F(EffectPreviewTest, ApplyRendersTheMaskedCompositionAndStartsAnEmptyMask)
{
    preview.DrawBtn_Checked();
    HorizontalStroke(50);
    const MyImage composite = preview.DoneApplyCreat();
    ASSERT_EQ(composite.PixelWidth(), PictureW);
    auto pixel = [&](int x, int y) {
        const auto bytes = composite.ImageBuffer();
        // Rows follow each other without padding: (100, 50) starts at byte (50 * 200 + 100) * 4 =
        // 40400. The bytes are blue, green, red, hence the reversed order below.
        const std::size_t i = (static_cast<std::size_t>(y) * PictureW + x) * 4;
        return QColor(bytes[i + 2], bytes[i + 1], bytes[i]);
    };
    EXPECT_TRUE(Near(pixel(100, 50), SourceColor));
    EXPECT_TRUE(Near(pixel(100, 90), ResultColor));

    preview.ApplyFinished(composite);
    EXPECT_EQ(preview.MaskHistoryCount(), 0u);
    // The source still shows here although the mask is now empty: the hidden stroke has become
    // part of the applied picture.
    EXPECT_TRUE(Near(At(100, 50), SourceColor));
    EXPECT_TRUE(Near(At(100, 90), ResultColor));
    // Undo after an apply finds an empty history and cannot go back into the strokes that were
    // applied.
    preview.UndoBtn_Click();
    EXPECT_TRUE(Near(At(100, 90), ResultColor));
}

// The width has to exceed 1344, so the bound itself still hides the ads. The function is static
// and needs no preview, hence a plain TEST.
TEST(EffectPreviewWindow, SideAdsNeedMoreThan1344ViewPixels)
{
    EXPECT_FALSE(EffectPreview::SideAdsVisible(1344));
    EXPECT_TRUE(EffectPreview::SideAdsVisible(1345));
}

}  // namespace
}  // namespace Quorbel::Editor::Effects
