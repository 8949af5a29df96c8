/*
 * Sends synthetic touch events to the strip of a real, exposed popup and checks the zoom, page and
 * panel state that results. SetUp opens four photos at index 1, so there is a neighbour on either
 * side, and waits until nothing moves. The gesture helpers then play finger sequences around the
 * middle of the strip. Tests read the outcome from the popup and its gesture object, so a gesture
 * has to come to rest before its result is compared.
 */
#include "social/browser/PhotoBrowserPopup.h"
#include "social/browser/PhotoListSource.h"
#include "social/browser/PhotoStrip.h"
#include "social/tests/browser/BrowserTestPhotos.h"

#include "api/tests/lists/SignedInFixture.h"
#include "platform/ui/ToolCanvas.h"
#include "shell/tests/window/ShellTestApp.h"

#include <QApplication>
#include <QPointer>
#include <QPointingDevice>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace Quorbel {
namespace {

using Testing::LaunchedApp;
using Testing::PumpShell;
using Testing::PumpShellUntil;

// Fingers on the browser's strip, delivered through the window as a touch
// screen delivers them.
class PhotoBrowserTouchTest : public Testing::SignedInFixture {
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        popup = PhotoBrowserPopup::Show(std::make_shared<PhotoListSource>(Testing::TestPhotos(4)), 1);
        ASSERT_TRUE(popup);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(popup->window()));
        ASSERT_TRUE(PumpShellUntil([this] { return Settled(); }));
        strip = popup->canvas->viewport();
        middle = QPointF(strip->width() / 2, strip->height() / 2);
    }

    // The null check comes first because popup is a QPointer and reads as null once the widget is
    // deleted. Waiting on this also covers a page animation that is still running after the
    // fingers lift.
    bool Settled() const
    {
        return popup && !popup->Strip().IsBusy() && !popup->IsAnimationRunning() && popup->isVisible();
    }

    QPoint At(QPointF p) const { return p.toPoint(); }

    // Two fingers a 100 px apart about the middle spread to `apart` in
    // steps, then lift.
    void Pinch(double apart, int steps = 5)
    {
        // Each finger starts 50 px from the middle, so the final scale is apart / 100. For 120 in
        // five steps the half distance runs 52, 54, 56, 58, 60, which ends at 1.2.
        const QPointF half(50, 0);
        // A touch sequence is sent when its temporary is destroyed at the end of the statement.
        // Both fingers are chained in one statement to arrive in one event, and every later phase
        // needs a statement of its own.
        QTest::touchEvent(strip, device.get()).press(0, At(middle - half)).press(1, At(middle + half));
        for (int i = 1; i <= steps; ++i) {
            const QPointF now(50 + (apart / 2 - 50) * i / steps, 0);
            QTest::touchEvent(strip, device.get()).move(0, At(middle - now)).move(1, At(middle + now));
        }
        // The release repeats the last move's position, so lifting adds no further change of
        // distance.
        const QPointF end(apart / 2, 0);
        QTest::touchEvent(strip, device.get()).release(0, At(middle - end)).release(1, At(middle + end));
        PumpShell();
    }

    void Swipe(QPointF by, int steps = 4)
    {
        QTest::touchEvent(strip, device.get()).press(0, At(middle));
        for (int i = 1; i <= steps; ++i)
            QTest::touchEvent(strip, device.get()).move(0, At(middle + by * i / steps));
        QTest::touchEvent(strip, device.get()).release(0, At(middle + by));
        // A swipe can start a page animation or a slide back, so the helper waits for rest before
        // the caller reads the index.
        PumpShellUntil([this] { return Settled(); });
    }

    // Nothing is pumped here: the pause after a tap decides whether it counts as single or double,
    // so the caller sets it.
    void Tap(QPointF at)
    {
        QTest::touchEvent(strip, device.get()).press(0, At(at));
        QTest::touchEvent(strip, device.get()).release(0, At(at));
    }

    const LaunchedApp launched;
    // The caller owns the device that createTouchDevice returns. Declared after launched, it is
    // destroyed before it.
    const std::unique_ptr<QPointingDevice> device{QTest::createTouchDevice()};
    QPointer<PhotoBrowserPopup> popup;
    QWidget* strip = nullptr;
    QPointF middle;
};

TEST_F(PhotoBrowserTouchTest, TwoFingersZoomAboutTheirMidpointWithinTheBrowsersBounds)
{
    struct Case {
        const char* name;
        double apart; // the fingers' distance at the end, from 100
        double scale; // after they lift
    } const cases[] = {
        {"1.05 returns to the whole photo", 105, 1.0},
        {"1.2 stays", 120, 1.2},
        {"5 at most", 900, 5.0},
        {"no smaller than the whole photo", 40, 1.0},
    };
    // The cases share one popup, so each must hand the next an unzoomed photo. Limits show in the
    // numbers: 900 px asks for 9 and gets 5, 40 px asks for 0.4 and gets 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pinch(c.apart);
        const BrowserGestures& zoom = popup->Gestures();
        EXPECT_NEAR(zoom.Scale(), c.scale, 1e-6);
        // The photo point under the fingers stays under their midpoint.
        EXPECT_NEAR(zoom.Offset().x(), middle.x() * (1 - zoom.Scale()), 1.0);
        // With the middle at 200 and a scale of 1.2 the offset is 200 * (1 - 1.2) = -40, and 200 *
        // 1.2 - 40 gives 200 again.
        EXPECT_NEAR(zoom.Offset().y(), middle.y() * (1 - zoom.Scale()), 1.0);
        // A pinch never pages.
        EXPECT_EQ(popup->CurrentIndex(), 1);
        if (zoom.IsZoomed())
            Pinch(100.0 * 100.0 / (c.scale * 100.0)); // back out to the whole photo
        // From 1.2 the fingers close to 83.3 px, which whole pixels turn into 84 and a scale of
        // 1.008. That still ends unzoomed, as 1.05 does in the first case.
        ASSERT_FALSE(popup->Gestures().IsZoomed());
    }
}

TEST_F(PhotoBrowserTouchTest, OneFingerPagesAndPansAZoomedPhoto)
{
    const double width = strip->width();
    // Dragging left goes to the higher index. A drag of 0.4 of the width turns the page, one of
    // 0.2 springs back.
    Swipe({-0.4 * width, 0});
    EXPECT_EQ(popup->CurrentIndex(), 2);
    Swipe({0.2 * width, 0});
    EXPECT_EQ(popup->CurrentIndex(), 2);
    Swipe({0.4 * width, 0});
    EXPECT_EQ(popup->CurrentIndex(), 1);

    // Zoomed, a finger moves the photo instead of paging.
    Pinch(200);
    ASSERT_NEAR(popup->Gestures().Scale(), 2.0, 1e-6);
    const QPointF before = popup->Gestures().Offset();
    Swipe({-0.4 * width, 0});
    EXPECT_EQ(popup->CurrentIndex(), 1);
    // At a width of 800 the offset goes from -400 to -720, short of the -800 where a doubled
    // strip-wide layer ends. The tolerance covers finger positions rounded to whole pixels.
    EXPECT_NEAR(popup->Gestures().Offset().x(), before.x() - 0.4 * width, 2.0);
}

TEST_F(PhotoBrowserTouchTest, ASecondFingerTurnsADragIntoAPinch)
{
    const QPointF half(50, 0);
    // The first finger has dragged a third of the width when the second lands.
    QTest::touchEvent(strip, device.get()).press(0, At(middle - half));
    QTest::touchEvent(strip, device.get()).move(0, At(middle - half - QPointF(strip->width() / 3.0, 0)));
    const QPointF first = middle - half - QPointF(strip->width() / 3.0, 0);
    // The resting first finger is listed as stationary so that both points are in the event that
    // brings the second.
    QTest::touchEvent(strip, device.get()).stationary(0).press(1, At(first + QPointF(100, 0)));
    QTest::touchEvent(strip, device.get()).move(0, At(first - QPointF(25, 0))).move(1, At(first + QPointF(125, 0)));
    QTest::touchEvent(strip, device.get())
        .release(0, At(first - QPointF(25, 0)))
        .release(1, At(first + QPointF(125, 0)));
    ASSERT_TRUE(PumpShellUntil([this] { return Settled(); }));
    EXPECT_EQ(popup->CurrentIndex(), 1);
    // The fingers go from 100 to 150 px apart, hence 1.5.
    EXPECT_NEAR(popup->Gestures().Scale(), 1.5, 1e-6);
    // The drag's third of a width must be gone: at index 1 one layer lies to the left, so the
    // strip rests at minus one width.
    EXPECT_EQ(popup->StripTranslateX(), -strip->width());
}

TEST_F(PhotoBrowserTouchTest, TwoQuickTapsZoomAndALoneTapTogglesThePanels)
{
    // Between the panels, where the fingers reach the photo.
    const QPointF at = middle;
    Tap(at);
    PumpShell(QApplication::doubleClickInterval() / 3);
    Tap(at);
    // Long enough for a pending single tap to expire and for the zoom to finish. It also keeps the
    // next tap from pairing with this one.
    PumpShell(QApplication::doubleClickInterval() + PhotoBrowserPopup::PageAnimationMs + 60);
    EXPECT_EQ(popup->Gestures().Scale(), BrowserGestures::DoubleTapScale);
    // Still open, so neither tap of the pair was also taken as a lone one.
    EXPECT_TRUE(popup->IsPhotoBrowserInfoOpen());

    Tap(at);
    PumpShell(QApplication::doubleClickInterval() / 3);
    Tap(at);
    PumpShell(QApplication::doubleClickInterval() + PhotoBrowserPopup::PageAnimationMs + 60);
    EXPECT_FALSE(popup->Gestures().IsZoomed());

    Tap(at);
    EXPECT_TRUE(PumpShellUntil([this] { return !popup->IsPhotoBrowserInfoOpen(); }));
}

} // namespace
} // namespace Quorbel
