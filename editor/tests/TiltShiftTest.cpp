// The tilt-shift page's focus shape: how the overlay's bands become the
// brush's ShapeInfo, and how each gesture changes them.
#include "editor/tests/support/DrawingToolPageTest.h"
#include "editor/tests/support/WidgetInput.h"

#include "controls/sliders/SliderControl.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "editor/toolpages/TiltShiftOverlay.h"
#include "platform/drawing/ShapeInfo.h"
#include "platform/drawing/SwapChainPanel.h"
#include "platform/drawing/TiltShiftBrush.h"
#include "platform/ui/Slider.h"
#include "shell/widgets/VectorResource.h"

#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include <cmath>
#include <numbers>

namespace Quorbel::Editor::Testing {
namespace {

// Tolerance for values worked out through the view's scale. Pinch also narrows its factor to
// float, so a product such as 0.001 times a height need not match the double exactly.
constexpr double Eps = 1e-3;

// Builds a gesture step without a pointer. A scale of 1 with a translation is a pure drag. Callers
// keep the result in a variable because MainGridDelta marks Handled on the object it is given.
Platform::ManipulationDeltaRoutedEventArgs Pinch(double scale, QPointF translation = {})
{
    Platform::ManipulationDeltaRoutedEventArgs e;
    e.Delta.Scale = static_cast<float>(scale);
    e.Delta.Translation = translation;
    return e;
}

// The page on its own, 800 x 600, on a 400 x 200 picture; the first size
// change lays the overlay out before the set-up, as it does in the program.
class TiltShiftTest : public ::testing::Test {
protected:
    // The order matters: the page has to be shown and laid out before PrepearObjects runs. A
    // failed ASSERT here makes the test body be skipped, while TearDown still runs.
    void SetUp() override
    {
        ToolPageMessage::ShowError = [this](QString message) { errors.push_back(message); };
        page.SourceImageFile = WritePicture(Pattern(400, 200), QStringLiteral("Temp/tilt.png"));
        // The pipe is found by its name: other objects built with the same string in this fixture
        // reach the same content, which is how TearDown clears it and how the save test reads it.
        page.DestinationPipe = IO::Pipe<IO::WFile>(QStringLiteral("tilt test pipe"));
        page.resize(800, 600);
        page.show();
        ASSERT_TRUE(PumpShellUntil([&] { return page.IsFirstLayoutDone(); }));
        // Read between the layout and the set-up, because the bands' maximum heights are expected
        // to be 0.8 of the height the panel had at this moment.
        firstSwapChainHeight = page.SwapChain->height();
        const auto outcome = Quorbel::Testing::Settle(page.PrepearObjects());
        ASSERT_TRUE(outcome.IsCompletedSuccessfully()) << "set-up";
        ASSERT_TRUE(page.IsSetUp());
    }
    void TearDown() override
    {
        // The handler captured this fixture, so it must be gone before the fixture is destroyed.
        ToolPageMessage::ShowError = nullptr;
        IO::Pipe<IO::WFile>(QStringLiteral("tilt test pipe")).Clear();
    }

    LumetraC::ShapeInfo& Shape() { return *page.Shape(); }
    // Screen units per picture pixel. Overlay lengths divided by it give the picture pixels that
    // ShapeInfo holds; at a scale of 2, a drag of 30 moves the shape by 15.
    double S() const { return page.Scale(); }
    QSizeF WH() const { return page.OverlaySize(); }

    TiltShift page;
    std::vector<QString> errors;
    int firstSwapChainHeight = 0;
};

TEST_F(TiltShiftTest, FirstLayoutAndBlurStartValues)
{
    EXPECT_EQ(page.NullBlurRect.Height, 60);
    EXPECT_EQ(page.GradientBlurRect.Height, 120);
    // The outer height minus the inner one, 120 - 60. The other tests call this value D.
    EXPECT_EQ(page.Differance(), 60);
    EXPECT_EQ(page.NullBlurRect.Width, 4000);
    EXPECT_EQ(page.GradientBlurRect.Width, 4000);
    EXPECT_EQ(page.NullBlurRect.CornerRadius, 0);
    EXPECT_GT(firstSwapChainHeight, 100);
    // With a first height of 500 the inner maximum is 400 and the outer one 460, so the starting
    // difference of 60 still fits when the inner band is at its largest.
    EXPECT_DOUBLE_EQ(page.NullBlurRect.MaxHeight, firstSwapChainHeight * 0.8);
    EXPECT_DOUBLE_EQ(page.GradientBlurRect.MaxHeight, firstSwapChainHeight * 0.8 + 60);
    EXPECT_DOUBLE_EQ(page.Max(), page.GradientBlurRect.MaxHeight);
    // The picture fits the area; the surface keeps its pixel size.
    EXPECT_EQ(page.LayerWidth(), 400);
    EXPECT_NEAR(page.swpParentGrid->width(), 400 * S(), 1);
    EXPECT_EQ(page.SwapChain->FramePixelSize(), QSize(400, 200));

    // The first blur is 25 while the slider stands at 20; a press on the
    // slider takes half its value.
    EXPECT_EQ(Shape().Blur, 25);
    EXPECT_EQ(page.BlurSlider->PropsSlider->Value(), 20);
    EXPECT_FALSE(page.IsChange());
    // Draws the frame with the starting blur first, so that the copy taken next differs from the
    // later frame only by what the press changed.
    page.CompositionTarget_Rendering();
    const QImage before = page.SwapChain->CurrentFrame();
    QSlider* slider = page.BlurSlider->PropsSlider->InnerSlider();
    Press(slider, QPointF(slider->width() / 2.0, slider->height() / 2.0));
    Release(slider, QPointF(slider->width() / 2.0, slider->height() / 2.0));
    // The value is read back instead of being written out, since it depends on where the middle of
    // the slider falls. Half of the starting 20 would be 10, so the initial 25 does not come from
    // the slider.
    EXPECT_EQ(Shape().Blur, static_cast<float>(page.BlurSlider->PropsSlider->Value() * 0.5));
    EXPECT_TRUE(page.IsChange());
    // The next frame shows the new blur.
    EXPECT_TRUE(page.IsRenderPending());
    page.CompositionTarget_Rendering();
    EXPECT_FALSE(page.IsRenderPending());
    EXPECT_NE(page.SwapChain->CurrentFrame(), before);
}

TEST_F(TiltShiftTest, BandsBecomeTheShapeInPicturePixelsInBothModes)
{
    // A drag of the overlay moves the shape's centre by the drag over the scale.
    auto drag = Pinch(1, QPointF(30, -20));
    page.MainGridDelta(drag);
    const double s = S();
    const double w = WH().width();
    const double h = WH().height();
    // Half the sum of the picture's sides over 11, about 27.27. Hardness is D divided by Max / k:
    // with a Max of 460 that is 60 / 16.87, about 3.56.
    const double k = (400.0 + 200.0) * 0.5 / 11.0;
    const double hardness = 60.0 / (page.Max() / k);
    // Expected values for one mode. The translationY of -1 in the radial row is a filler, as the
    // loop compares that field only when isRect is true.
    struct Row {
        const char* mode;
        std::function<void()> select;
        double width, height, translationY;
        bool isRect;
        double bandWidth, corner;
    };
    const double moveX = 30 / s;
    const double moveY = -20 / s;
    // The shape's edge lies midway between the bands: 60 + 60 / 2 = 90. Radial mode stores half of
    // that as a radius, linear mode the full height. At a scale of 2 these are 22.5 and 45. The
    // page starts in linear mode, so radial has to come first: setChecked on a button already
    // checked emits no toggled signal.
    const Row rows[] = {
        {"radial", [&] { page.Radial->setChecked(true); }, (60 + 30) * 0.5 / s, (60 + 30) * 0.5 / s, -1, false, 60, 360},
        {"linear", [&] { page.Linear->setChecked(true); }, 4000 / s, (60 + 30) / s,
         moveY + (h / s - (60 + 30) / s) * 0.5, true, 4000, 0},
    };
    for (const Row& row : rows) {
        row.select();
        EXPECT_NEAR(Shape().Width(), row.width, Eps) << row.mode;
        EXPECT_NEAR(Shape().Height(), row.height, Eps) << row.mode;
        if (row.isRect) {
            // For a rectangle this is the top edge, not the centre. With an overlay 400 high at a
            // scale of 2 it is (200 - 45) / 2 - 10 = 67.5.
            EXPECT_NEAR(Shape().TranslationY(), row.translationY, Eps) << row.mode;
        }
        EXPECT_EQ(Shape().IsRect, row.isRect) << row.mode;
        EXPECT_NEAR(Shape().CenterPoint.x(), w * 0.5 / s + moveX, Eps) << row.mode;
        EXPECT_NEAR(Shape().CenterPoint.y(), h * 0.5 / s + moveY, Eps) << row.mode;
        EXPECT_NEAR(Shape().BrushHardness, hardness, Eps) << row.mode;
        EXPECT_EQ(page.NullBlurRect.Width, row.bandWidth) << row.mode;
        // Comparing with a std::string compares the text; two plain char pointers would compare
        // addresses.
        EXPECT_EQ(page.GradientBlurRect.Width, row.mode == std::string("radial") ? 120 : 4000) << row.mode;
        EXPECT_EQ(page.NullBlurRect.CornerRadius, row.corner) << row.mode;
    }
}

TEST_F(TiltShiftTest, PinchScalesBothBandsKeepsTheirDifferenceAndStaysInBounds)
{
    const double maxN = page.NullBlurRect.MaxHeight;
    struct Row {
        double scale, n;
    };
    // The rows build on each other. 60 * 1.5 gives 90, 90 * 100 is cut to the maximum, and a
    // thousandth of that is raised to the minimum of 20. The outer band is derived from the inner
    // one plus D, not scaled by itself, so it ends at 80.
    for (const Row& row : {Row{1.5, 90}, Row{100, maxN}, Row{0.001, 20}}) {
        auto e = Pinch(row.scale);
        page.MainGridDelta(e);
        EXPECT_NEAR(page.NullBlurRect.Height, row.n, Eps) << row.scale;
        EXPECT_NEAR(page.GradientBlurRect.Height, row.n + 60, Eps) << row.scale;
        EXPECT_EQ(page.Differance(), 60);
        EXPECT_NEAR(Shape().Height(), (row.n + 30) / S(), Eps);
        EXPECT_TRUE(e.Handled);
    }
    // In radial mode the circles follow the heights.
    page.Radial->setChecked(true);
    // The last row left the inner band at 20, so tripling it gives circles of 60 and 120.
    auto e = Pinch(3);
    page.MainGridDelta(e);
    EXPECT_NEAR(page.NullBlurRect.Width, page.NullBlurRect.Height, Eps);
    EXPECT_NEAR(page.GradientBlurRect.Width, page.NullBlurRect.Height + 60, Eps);
}

TEST_F(TiltShiftTest, HandlesResizeTheBandsWithinTheirBoundsAndIconsAtTheMaximumPointInwards)
{
    // Outer handle dragged far inwards: never thinner than the inner band.
    page.GradResizeStart(QStringLiteral("TopG"), 0);
    // Positive values point down the screen, so they shrink the band at a top handle and enlarge
    // it at a bottom one.
    page.GradResize(QStringLiteral("TopG"), 500);
    EXPECT_EQ(page.GradientBlurRect.Height, page.NullBlurRect.Height);
    EXPECT_EQ(page.Differance(), 0);
    // The shape follows the band at once.
    EXPECT_EQ(Shape().BrushHardness, 0);
    EXPECT_NEAR(Shape().Height(), 60 / S(), Eps);
    // And far outwards: never taller than its maximum.
    page.GradResizeStart(QStringLiteral("BottomG"), 0);
    page.GradResize(QStringLiteral("BottomG"), 5000);
    EXPECT_EQ(page.GradientBlurRect.Height, page.GradientBlurRect.MaxHeight);
    // With an outer maximum of 460, D becomes 400. A resize by an outer handle redefines D,
    // whereas pinches and the inner handles preserve it.
    EXPECT_EQ(page.Differance(), page.GradientBlurRect.MaxHeight - 60);
    EXPECT_EQ(page.Tilttop->ResourceName(), "PTiltResizeTop") << "icons change at the next gesture event";
    // A step of zero serves only as the next gesture event, which lets the icons catch up with the
    // band's height.
    page.GradResize(QStringLiteral("BottomG"), 0);
    EXPECT_EQ(page.Tilttop->ResourceName(), "PTiltResizeBottom");
    EXPECT_EQ(page.TiltBottom->ResourceName(), "PTiltResizeTop");

    // The inner handles move both bands together and keep D.
    const double d = page.Differance();
    page.MainResizeStart(0);
    // The height changes by the distance itself, not twice it: 60 - 20 = 40. The outer band
    // follows to 40 + d.
    page.MainResizer_ManipulationDelta(QStringLiteral("BottomSmallResizer"), -20);
    EXPECT_EQ(page.NullBlurRect.Height, 40);
    EXPECT_EQ(page.GradientBlurRect.Height, 40 + d);
    EXPECT_EQ(page.Dist(), 40 + d);
    page.MainResizer_ManipulationDelta(QStringLiteral("TopSmallResizer"), -5000);
    EXPECT_EQ(page.NullBlurRect.Height, page.NullBlurRect.MaxHeight);
    // The outer maximum has to grow with D, or the outer band would be stopped before the inner
    // one. With an inner maximum of 400 and a D of 400 it is 800, up from 460.
    EXPECT_EQ(page.GradientBlurRect.MaxHeight, page.NullBlurRect.MaxHeight + d);
    page.MainResizer_ManipulationDelta(QStringLiteral("TopSmallResizer"), 0);
    EXPECT_EQ(page.TopSmall->ResourceName(), "PTiltResizeBottomSmall");
    EXPECT_EQ(page.BottomSmall->ResourceName(), "PTiltResizeTopSmall");
}

TEST_F(TiltShiftTest, TapsToggleTheOverlayButGesturesDoNot)
{
    QWidget* grid = page.MainGrid;
    const QPointF centre(grid->width() / 2.0, grid->height() / 2.0);
    const QPointF corner(8, 8);
    // A drag of the band, then its release: the overlay stays.
    Press(grid, centre);
    Move(grid, centre + QPointF(10, 0));
    Move(grid, centre + QPointF(20, 0));
    Release(grid, centre + QPointF(20, 0));
    EXPECT_TRUE(page.RectGridVisible);
    // Accepts 11.5 to 20.5 for a pointer path of 20, which leaves room for the distance covered
    // before the press counts as a drag.
    EXPECT_NEAR(page.RectTRansform.TranslateX, 20 - 4, 4.5) << "the band moved with the pointer";
    const auto tap = [&] {
        Press(grid, corner);
        Release(grid, corner);
    };
    // The drag's release has already been used up, so this tap hides the overlay at once.
    tap();
    EXPECT_FALSE(page.RectGridVisible);
    EXPECT_TRUE(page.IsColapssed());
    tap();
    EXPECT_TRUE(page.RectGridVisible);
    tap();
    EXPECT_FALSE(page.RectGridVisible);
    // A pinch brings it back and its release does not hide it again.
    auto pinch = Pinch(1.2);
    page.MainGridDelta(pinch);
    EXPECT_TRUE(page.RectGridVisible);
    // The pinch was passed in directly and has had no release yet. The release inside this tap
    // plays that part, so it must not toggle.
    tap();
    EXPECT_TRUE(page.RectGridVisible);
    // Nor does the release of a rotation.
    auto drag = Pinch(1);
    page.MainGridDelta(drag);
    // Begins a rotation that is likewise still open; the following tap supplies its release.
    page.RotateStart(QPointF(10, 0));
    tap();
    EXPECT_TRUE(page.RectGridVisible);
}

TEST_F(TiltShiftTest, AModeChosenWhileTheOverlayIsHiddenShowsItsHandlesOnceItIsBack)
{
    QWidget* grid = page.MainGrid;
    const QPointF corner(8, 8);
    const auto tap = [&] {
        Press(grid, corner);
        Release(grid, corner);
    };
    tap(); // the first release keeps the overlay
    tap();
    ASSERT_FALSE(page.RectGridVisible);
    page.Radial->setChecked(true);
    tap();
    ASSERT_TRUE(page.RectGridVisible);
    EXPECT_TRUE(page.GElipceeVisible) << "the circle guide of the radial mode";
    tap();
    ASSERT_FALSE(page.RectGridVisible);
    page.Linear->setChecked(true);
    tap();
    ASSERT_TRUE(page.RectGridVisible);
    EXPECT_TRUE(page.GuidesVisible);
    EXPECT_FALSE(page.GElipceeVisible);
    // The band can still be turned by its handle.
    const QPointF handle = page.RectGridTransform().map(page.MainGrid->HandleCentre(TiltShiftOverlay::Element::rotateEllipse));
    EXPECT_EQ(page.MainGrid->ElementAt(handle), TiltShiftOverlay::Element::rotateEllipse);
}

TEST_F(TiltShiftTest, InvertSwapsWhereTheBlurLies)
{
    const QPointF centre = Shape().CenterPoint;
    // 90 picture pixels below the centre, beyond the outer band yet inside a picture 200 high. A
    // weight of 0 is sharp and 1 fully blurred.
    const QPointF far(centre.x(), centre.y() + 90);
    EXPECT_TRUE(Shape().IsInvert);
    EXPECT_EQ(page.Brush()->BlurWeightAt(centre), 0.f);
    EXPECT_EQ(page.Brush()->BlurWeightAt(far), 1.f);
    page.Inverse->click();
    EXPECT_FALSE(Shape().IsInvert);
    EXPECT_EQ(page.Brush()->BlurWeightAt(centre), 1.f);
    EXPECT_EQ(page.Brush()->BlurWeightAt(far), 0.f);
    EXPECT_TRUE(page.IsChange());
    EXPECT_TRUE(page.IsRenderPending());
}

TEST_F(TiltShiftTest, ARotationBegunBelowTheCentreTurnsWithThePointer)
{
    QWidget* grid = page.MainGrid;
    auto& overlay = *page.MainGrid;
    // The rotation handle, pressed a little below its middle: the gesture's
    // start angle about the pivot is positive.
    const QPointF handle = page.RectGridTransform().map(
        overlay.HandleCentre(TiltShiftOverlay::Element::rotateEllipse) + QPointF(0, 6));
    // The band turns about its own origin, so mapping the zero point gives the pivot in grid
    // coordinates.
    const QPointF pivot = page.RectGridTransform().map(QPointF());
    const double radius = QLineF(pivot, handle).length();
    const double start = std::atan2(handle.y() - pivot.y(), handle.x() - pivot.x());
    // Without a hit on the handle the press would start some other gesture, and the angles below
    // would mean nothing.
    ASSERT_EQ(overlay.ElementAt(handle), TiltShiftOverlay::Element::rotateEllipse);
    Press(grid, handle);
    double previous = 0;
    for (int step = 1; step <= 20; ++step) {
        const double angle = start + step * 2.0 * std::numbers::pi / 180.0;
        // Keeping the radius constant makes the angle the only thing that changes, by 2 degrees a
        // step.
        Move(grid, pivot + radius * QPointF(std::cos(angle), std::sin(angle)));
        const double turned = page.RectTRansform.Rotation;
        // The first step is compared with a rotation of 0, so a start angle wrongly added to the
        // turn can show up there as a jump.
        EXPECT_LT(std::abs(turned - previous), 4.5) << "no jump at step " << step;
        previous = turned;
    }
    // 0.7 radians is about 40.1 degrees, practically where the last move ended, so the release
    // adds no turn of its own.
    Release(grid, pivot + radius * QPointF(std::cos(start + 0.7), std::sin(start + 0.7)));
    // The overlay and the shape have turned as far as the pointer went.
    const double swept = 40.0;
    // 20 steps of 2 degrees make 40; the tolerance is a little more than one step.
    EXPECT_NEAR(page.RectTRansform.Rotation, swept, 2.5);
    EXPECT_NEAR(Shape().Rotation(), page.RectTRansform.Rotation, Eps);
    EXPECT_TRUE(page.IsChange());
}

TEST_F(TiltShiftTest, APageSizeChangeRescalesTheBandsAndKeepsTheirPlaceOnThePicture)
{
    auto drag = Pinch(1, QPointF(40, 30));
    page.MainGridDelta(drag);
    page.MoveCompleted();
    // The band's offset in picture pixels, taken with the old scale. The checks after the resize
    // multiply it by the new one: 40 at a scale of 2 is 20 on the picture, and 32 at a scale of
    // 1.6.
    const QPointF onPicture(page.RectTRansform.TranslateX / S(), page.RectTRansform.TranslateY / S());
    page.resize(800, 480);
    // The new size takes effect through the event loop, so the test waits for the inner band to
    // shrink before it compares anything.
    ASSERT_TRUE(PumpShellUntil([&] { return page.NullBlurRect.Height < 60; }));
    Quorbel::Testing::PumpShell(30);
    EXPECT_NEAR(page.GradientBlurRect.Height / page.NullBlurRect.Height, 2.0, 1e-9) << "both by the same factor";
    // At a factor of 0.8 the bands are 48 and 96, so they lie 48 apart on screen while D still
    // reads 60.
    EXPECT_EQ(page.Differance(), 60) << "D is not recomputed";
    EXPECT_NEAR(page.RectTRansform.TranslateX, onPicture.x() * S(), 1e-9);
    EXPECT_NEAR(page.RectTRansform.TranslateY, onPicture.y() * S(), 1e-9);
    EXPECT_NEAR(page.swpParentGrid->height(), 200 * S(), 1);
}

TEST_F(TiltShiftTest, DoneIsRefusedUntilTheSetUpHasEnded)
{
    TiltShift fresh;
    fresh.SourceImageFile = page.SourceImageFile;
    fresh.DestinationPipe = IO::Pipe<IO::WFile>(QStringLiteral("tilt test pipe"));
    EXPECT_FALSE(fresh.done->isEnabled());
    // A refusal is a normal result: the task completes without an error and yields false.
    const auto outcome = Quorbel::Testing::Settle(fresh.Save());
    ASSERT_TRUE(outcome.IsCompletedSuccessfully());
    EXPECT_FALSE(outcome.Value());
    // Called directly because a disabled button would not emit its click. Both pages write to the
    // same pipe, so it must be found empty before the other page saves.
    fresh.done_Click(fresh.done);
    Quorbel::Testing::PumpShell(30);
    EXPECT_TRUE(IO::Pipe<IO::WFile>(QStringLiteral("tilt test pipe")).IsEmpty());

    // The set-up page saves the picture at its own size, the overlay hidden.
    EXPECT_TRUE(page.done->isEnabled());
    const auto saved = Quorbel::Testing::Settle(page.Save());
    ASSERT_TRUE(saved.IsCompletedSuccessfully());
    EXPECT_TRUE(saved.Value());
    EXPECT_FALSE(page.RectGridVisible);
    const IO::WFile file = IO::Pipe<IO::WFile>(QStringLiteral("tilt test pipe")).Read();
    EXPECT_EQ(ReadPicture(file).size(), QSize(400, 200));
}

// Opened from the editor, the page is sized by the frame before it shows:
// the bands are laid out by the area the page finally has.
class TiltShiftFromEditorTest : public ToolPageTest {};

TEST_F(TiltShiftFromEditorTest, TheFirstLayoutTakesTheShownPanelsHeight)
{
    auto* page = OpenFromEditor<TiltShift>(WritePicture(Pattern(300, 200), QStringLiteral("Temp/t.png")),
                                           "TiltShiftButton");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(PumpShellUntil([&] { return page->IsSetUp(); }, 5000));
    EXPECT_GT(page->SwpAreaGrid->height(), 200);
    // Later size changes rescale the bands but keep their maximum.
    EXPECT_GT(page->NullBlurRect.MaxHeight, page->SwpAreaGrid->height() * 0.8 * 0.9);
    EXPECT_EQ(page->NullBlurRect.Height, 60);
    // A drag leaves the bands as they are.
    auto drag = Pinch(1, QPointF(0, 10));
    page->MainGridDelta(drag);
    EXPECT_EQ(page->NullBlurRect.Height, 60);
    EXPECT_EQ(page->GradientBlurRect.Height, 120);
}

} // namespace
} // namespace Quorbel::Editor::Testing
