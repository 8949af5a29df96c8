/*
 * Opens the photo browser in a launched application, sends it keys, wheel turns, taps and drags,
 * and checks which photo, section or popup results. The free helpers build the input events and
 * deliver them at once, while paging, loading and closing run on in the event loop. So a test
 * acts, pumps until the state it waits for is reached, and then checks. Open and Opened wrap that
 * wait and hold the browser weakly, so a closed browser reads as null. Routes on the fixture's
 * service decide what the network answers, late or failed answers included.
 */
#include "controls/text/RichText.h"
#include "social/browser/PhotoBrowserPopup.h"
#include "texts/AppResources.h"
#include "social/browser/PhotoListSource.h"
#include "social/browser/PhotoStrip.h"
#include "social/tests/browser/BrowserTestPhotos.h"

#include "api/tests/lists/SignedInFixture.h"
#include "api/tests/support/FakeFeed.h"
#include "core/net/ImageDownloader.h"
#include "platform/ui/ButtonAccessibility.h"
#include "platform/ui/ToolCanvas.h"
#include "social/browser/PhotoGridView.h"
#include "social/browser/RelatedPhotoLists.h"
#include "social/details/PhotoDetailsPopup.h"
#include "shell/popups/MessagePopup.h"
#include "shell/tests/window/ShellTestApp.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QSet>
#include <QTest>
#include <QPointer>
#include <QPushButton>
#include <QWheelEvent>

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace Quorbel {
namespace {

using Testing::FakeAnswer;
using Testing::FakeRequest;
using Testing::LaunchedApp;
using Testing::PumpShell;
using Testing::PumpShellUntil;
using Testing::TestPhoto;
using Testing::TestPhotos;

// Positions count from 0: List(4) has the valid indices 0 to 3, and List(0) is a source with no
// photo at all.
std::shared_ptr<PhotoDataSource> List(int count) { return std::make_shared<PhotoListSource>(TestPhotos(count)); }

// Sends a press without a release or modifiers, straight to the target whatever has the focus.
// Tests pass the application's window, so the key takes the window's own way to the browser.
void Key(QWidget* target, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

// The delta is Qt's angle delta, where 120 is one notch of a common wheel and a negative y turns
// it towards the user. The pixel delta stays empty, as from a plain mouse wheel.
void WheelOn(QWidget* target, QPoint delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent wheel(at, target->mapToGlobal(at), {}, delta, Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
}

void Mouse(QWidget* target, QEvent::Type type, QPointF at)
{
    // Qt's buttons() tells the state after the event, so a release no longer counts the left
    // button as held.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// A finger (the mouse) dragged across the strip in steps.
void DragOnStrip(PhotoBrowserPopup* popup, QPointF from, QPointF by, int steps = 4)
{
    // The strip takes its mouse events on the canvas's viewport, so points are in the viewport's
    // coordinates, and the canvas itself gets no event from here.
    QWidget* const strip = popup->canvas->viewport();
    Mouse(strip, QEvent::MouseButtonPress, from);
    // The moves divide the way evenly: with by at -400 and 4 steps they lie at -100, -200, -300
    // and -400 from the start. The last one is already at the point of release.
    for (int i = 1; i <= steps; ++i)
        Mouse(strip, QEvent::MouseMove, from + by * i / steps);
    Mouse(strip, QEvent::MouseButtonRelease, from + by);
}

// Watches a browser without owning it. The pointer turns null when the popup is deleted, which is
// how tests learn that it has really gone and not merely been hidden.
struct Opened {
    QPointer<PhotoBrowserPopup> popup;
    // The null test comes first, so a browser deleted during a wait reads as not settled and the
    // calls after it are not made. Settled means visible, with neither strip work nor an animation
    // under way.
    bool Settled() const
    {
        return popup && !popup->Strip().IsBusy() && !popup->IsAnimationRunning() && popup->isVisible();
    }
};

Opened Open(std::shared_ptr<PhotoDataSource> source, int index)
{
    Opened opened{PhotoBrowserPopup::Show(std::move(source), index)};
    // EXPECT and not ASSERT, since a fatal assertion cannot return from a function with a result.
    // If Show gave null, the wait runs out, a failure is recorded and the null popup is returned,
    // so callers check it before they use it.
    EXPECT_TRUE(PumpShellUntil([&] { return opened.Settled(); }));
    return opened;
}

// Every request of the browser (the photo's refresh, its related lists)
// goes to the local stand-in of the service.
class PhotoBrowserPopupTest : public Testing::SignedInFixture {};

// Covers both ways to name the first photo, by object and by index. A refused call must give null
// and also leave the presenter's layers as they were.
TEST_F(PhotoBrowserPopupTest, OpensOnlyOnAPhotoOfItsList)
{
    const LaunchedApp launched;
    const auto list = List(4);
    EXPECT_EQ(PhotoBrowserPopup::Show(list, nullptr), nullptr);
    EXPECT_EQ(PhotoBrowserPopup::Show(list, TestPhoto(9)), nullptr);
    // 4 is the first index past the end of a list of four, and -1 the first before its start.
    EXPECT_EQ(PhotoBrowserPopup::Show(list, 4), nullptr);
    EXPECT_EQ(PhotoBrowserPopup::Show(list, -1), nullptr);
    EXPECT_EQ(PhotoBrowserPopup::Show(List(0), 0), nullptr);
    // The one layer is the application's own; a higher count would mean that a refused call had
    // still put something up.
    EXPECT_EQ(launched.Presenter().LayerCount(), 1);

    // A photo equal to one of the list (another object of the same record)
    // opens on that one.
    const QPointer<PhotoBrowserPopup> popup = PhotoBrowserPopup::Show(list, TestPhoto(3));
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->CurrentIndex(), 3);
    // Shared pointers compare by address, so this holds only if the browser took the list's own
    // object and not the equal one passed in.
    EXPECT_EQ(popup->CurrentPhoto(), list->At(3));
    EXPECT_EQ(launched.Presenter().TopElement(), popup.data());
    EXPECT_TRUE(popup->IsFullScreen);
}

// Opened to show a photo's remixes, the browser opens on its related
// section, once: closed, the section stays closed.
TEST_F(PhotoBrowserPopupTest, OpenedForTheRemixesItShowsTheRelatedSectionOnce)
{
    const LaunchedApp launched;
    const auto list = List(1);
    // The third argument asks for the related section. Open does not pass it on, so the same wait
    // is written out here.
    Opened opened{PhotoBrowserPopup::Show(list, list->At(0), true)};
    ASSERT_TRUE(PumpShellUntil([&] { return opened.Settled(); }));
    EXPECT_TRUE(opened.popup->IsSimilarOpen());
    // Back is consumed by closing the section, and the browser must outlive it, which the
    // assertion after the pump checks.
    EXPECT_TRUE(Testing::SendBack());
    PumpShell();
    ASSERT_TRUE(opened.popup);
    EXPECT_FALSE(opened.popup->IsSimilarOpen());
    // Hiding and showing again would bring the section back if the request to open it were still
    // kept after its first use.
    opened.popup->hide();
    opened.popup->show();
    PumpShell();
    EXPECT_FALSE(opened.popup->IsSimilarOpen());
}

// Pages to both ends of a list of five and back, checking the index and the strip's offset after
// each key.
TEST_F(PhotoBrowserPopupTest, ArrowKeysPageAndThePhotoInViewIsTheCurrentOne)
{
    const LaunchedApp launched;
    const Opened opened = Open(List(5), 1);
    ASSERT_TRUE(opened.popup);
    QWidget* const window = launched.app->Window();
    const double width = opened.popup->canvas->viewport()->width();
    // Photo 1 has one layer before it, so the strip is shifted left by one viewport width.
    EXPECT_EQ(opened.popup->StripTranslateX(), -width);

    // index counts in the list, position among the strip's layers. At most two layers stand before
    // the current one, so position is the smaller of index and 2: photo 4 is at position 2, photo
    // 1 at position 1.
    struct Step {
        int key;
        int index;
        int position;
    } const steps[] = {
        {Qt::Key_Right, 2, 2}, {Qt::Key_Right, 3, 2}, {Qt::Key_Right, 4, 2},
        {Qt::Key_Right, 4, 2}, // the last photo springs back
        {Qt::Key_Left, 3, 2},  {Qt::Key_Left, 2, 2},  {Qt::Key_Left, 1, 1},
        {Qt::Key_Left, 0, 0},  {Qt::Key_Left, 0, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "to " << step.index);
        Key(window, step.key);
        // The offset below is compared exactly, so the slide or the spring back must have ended
        // first.
        ASSERT_TRUE(PumpShellUntil([&] { return opened.Settled(); }));
        EXPECT_EQ(opened.popup->CurrentIndex(), step.index);
        EXPECT_EQ(opened.popup->StripTranslateX(), -width * step.position);
    }
}

// Each count must open the details of the current photo, on the tab that belongs to that count.
TEST_F(PhotoBrowserPopupTest, TheCountsOpenTheDetailsOfThePhotoShownOnTheirTab)
{
    const LaunchedApp launched;
    const Opened opened = Open(List(3), 1);
    ASSERT_TRUE(opened.popup);
    struct Case {
        QPushButton* count;
        PhotoDetailTab tab;
    } const cases[] = {{opened.popup->spLike, PhotoDetailTab::LikeTab},
                       {opened.popup->spComment, PhotoDetailTab::CommentTab}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count->objectName().toStdString());
        c.count->click();
        // The cast gives null for a popup of another type as well as for none, so the assertion
        // below catches both.
        auto* details = qobject_cast<PhotoDetailsPopup*>(launched.Presenter().TopElement());
        ASSERT_TRUE(details);
        EXPECT_EQ(details->CurrentPhoto(), opened.popup->CurrentPhoto());
        EXPECT_EQ(details->SelectedTab(), c.tab);
        // With no closing animation to wait out, one pump is enough before the next case clicks
        // and looks at the top element again.
        details->closeWithoutAnimation = true;
        details->Close();
        PumpShell();
    }
}

// The browser's actions are in the keyboard's reach: Tab goes from one to
// the next, out of the photo strip, and Space presses the one focused.
TEST_F(PhotoBrowserPopupTest, TabReachesTheActionsAndSpacePressesThem)
{
    // Installed before the application is launched, so that it is in place when the browser's
    // buttons are made.
    Platform::ButtonAccessibility::Install();
    const LaunchedApp launched;
    const Opened opened = Open(List(3), 1);
    ASSERT_TRUE(opened.popup);
    PumpShell(300);
    QSet<QWidget*> reached;
    // Focus goes round in a ring, so presses beyond its length repeat stops, and the set keeps
    // each of them once.
    for (int press = 0; press < 40; ++press) {
        QWidget* const focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : launched.app->Window(), Qt::Key_Tab);
        // A Tab that leaves nothing focused puts a null in the set. The check of names below then
        // fails on it and prints "none".
        reached.insert(QApplication::focusWidget());
    }
    // An action hidden for this photo cannot take the focus, so it is let through here.
    for (QPushButton* const action : {opened.popup->spLike, opened.popup->spComment, opened.popup->RWKBtn})
        EXPECT_TRUE(!action->isVisible() || reached.contains(action)) << action->objectName().toStdString();
    // Stated by itself because the loop above would also accept a hidden comment count.
    EXPECT_TRUE(reached.contains(opened.popup->spComment));
    // Every stop has a name a reader says (the icon buttons by their tips,
    // as the program names them); the photo, whose keys the browser takes
    // whatever is focused, is none.
    EXPECT_FALSE(reached.contains(opened.popup->canvas));
    for (QWidget* const stop : reached) {
        QAccessibleInterface* const accessible = stop ? QAccessible::queryAccessibleInterface(stop) : nullptr;
        EXPECT_TRUE(accessible && !accessible->text(QAccessible::Name).trimmed().isEmpty())
            << (stop ? stop->metaObject()->className() + std::string(" ") + stop->objectName().toStdString() : "none");
    }
    // The related lists are named by the headings they stand under.
    const struct {
        PhotoGridView* list;
        QString heading;
    } lists[] = {{opened.popup->SimilarGridView, AppResources::similar_images()},
                 {opened.popup->RemixGridView, AppResources::gen_remixes()},
                 {opened.popup->SourceGridView, AppResources::remix_sources()}};
    // The grids are asked directly, so their names are checked whether or not Tab stopped on them.
    for (const auto& related : lists)
        EXPECT_EQ(QAccessible::queryAccessibleInterface(related.list)->text(QAccessible::Name), related.heading);

    opened.popup->spComment->setFocus();
    // A Qt button clicks when Space is released, so this needs the press and release of keyClick;
    // the Key helper sends a press alone.
    QTest::keyClick(opened.popup->spComment, Qt::Key_Space);
    auto* const details = qobject_cast<PhotoDetailsPopup*>(launched.Presenter().TopElement());
    ASSERT_TRUE(details) << "Space on the comment count opened nothing";
    EXPECT_EQ(details->SelectedTab(), PhotoDetailTab::CommentTab);
    details->closeWithoutAnimation = true;
    details->Close();
    PumpShell();
}

// Goes from the weakest input to the strongest: keys that must do nothing, then the two ways back
// with the section open, then Escape with it closed.
TEST_F(PhotoBrowserPopupTest, BackClosesTheRelatedSectionFirstAndNoOtherKeyCloses)
{
    const LaunchedApp launched;
    const Opened opened = Open(List(3), 0);
    ASSERT_TRUE(opened.popup);
    QWidget* const window = launched.app->Window();

    for (const int key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_A})
        Key(window, key);
    // Lets a close that one of these keys had started run to its end, so that the pointer would be
    // null by now.
    PumpShell();
    ASSERT_TRUE(opened.popup);
    EXPECT_TRUE(opened.popup->isVisible());

    opened.popup->SetRemixVisibility(true);
    // The section takes the arrows and the wheel from the strip.
    Key(window, Qt::Key_Right);
    WheelOn(opened.popup, {0, -120});
    // From photo 0 the arrow and the wheel would each page forward. The wait outlasts a page
    // animation, so paging that had wrongly begun would show in the index.
    PumpShell(PhotoBrowserPopup::PageAnimationMs + 60);
    EXPECT_EQ(opened.popup->CurrentIndex(), 0);

    EXPECT_TRUE(Testing::SendBack());
    PumpShell();
    ASSERT_TRUE(opened.popup);
    EXPECT_FALSE(opened.popup->IsSimilarOpen());

    opened.popup->SetRemixVisibility(true);
    // The browser's own back button follows the same order as the system's back: the first click
    // takes the section, not the browser.
    opened.popup->btnBack->click();
    PumpShell();
    ASSERT_TRUE(opened.popup);
    EXPECT_FALSE(opened.popup->IsSimilarOpen());

    Key(window, Qt::Key_Escape);
    // The popup is deleted some time after the key, so the test waits for the weak pointer to turn
    // null before it counts the layers.
    EXPECT_TRUE(PumpShellUntil([&] { return opened.popup.isNull(); }));
    EXPECT_EQ(launched.Presenter().LayerCount(), 1);
}

// Alt+Left and the mouse's back button are the window's back: they leave the
// browser, from the keyboard and from a press on the photo alike, while the
// plain arrows page through it.
TEST_F(PhotoBrowserPopupTest, AltLeftAndTheMousesBackButtonLeaveTheBrowser)
{
    const LaunchedApp launched;
    QWidget* const window = launched.app->Window();
    struct Road {
        const char* name;
        std::function<void(PhotoBrowserPopup&)> back;
    } const roads[] = {
        {"Alt+Left",
         [window](PhotoBrowserPopup&) {
             // Built by hand because the Key helper sends no modifiers.
             QKeyEvent press(QEvent::KeyPress, Qt::Key_Left, Qt::AltModifier);
             QApplication::sendEvent(window, &press);
         }},
        {"the mouse's back button on the photo",
         [](PhotoBrowserPopup& popup) {
             QWidget* const photo = popup.canvas->viewport();
             const QPointF at(photo->width() / 2.0, photo->height() / 2.0);
             // The Mouse helper sends the left button only, so the back button needs its own
             // event. The press alone has to be enough, as no release follows.
             QMouseEvent press(QEvent::MouseButtonPress, at, photo->mapToGlobal(at), Qt::BackButton, Qt::BackButton,
                               Qt::NoModifier);
             QApplication::sendEvent(photo, &press);
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        // Each road ends its browser, so each gets a new one. It opens on photo 1, where a Left
        // taken for a plain arrow would page to photo 0 and leave the browser open, failing the
        // wait below.
        const Opened opened = Open(List(3), 1);
        ASSERT_TRUE(opened.popup);
        road.back(*opened.popup);
        EXPECT_TRUE(PumpShellUntil([&] { return opened.popup.isNull(); }));
        EXPECT_EQ(launched.Presenter().LayerCount(), 1);
    }
}

// One notch down goes to the next photo, one notch up to the one before. Control, or a photo
// already zoomed, turns the same notch into a zoom.
TEST_F(PhotoBrowserPopupTest, TheWheelPagesAndWithControlZooms)
{
    const LaunchedApp launched;
    const Opened opened = Open(List(4), 1);
    ASSERT_TRUE(opened.popup);
    WheelOn(opened.popup, {0, -120});
    // The index is part of the condition, so a strip that is at rest but has not paged yet does
    // not end the wait.
    ASSERT_TRUE(PumpShellUntil([&] { return opened.popup->CurrentIndex() == 2 && opened.Settled(); }));
    WheelOn(opened.popup, {0, 120});
    ASSERT_TRUE(PumpShellUntil([&] { return opened.popup->CurrentIndex() == 1 && opened.Settled(); }));

    WheelOn(opened.popup, {0, 120}, Qt::ControlModifier);
    // One notch up multiplies the scale by 4/3. The tolerance allows for rounding in floating
    // point.
    EXPECT_NEAR(opened.popup->Gestures().Scale(), 4.0 / 3.0, 1e-12);
    // Zoomed, the plain wheel zooms too instead of paging.
    WheelOn(opened.popup, {0, -120});
    // The notch down divides by 4/3 again, from 4/3 back to 1, so the photo ends unzoomed. The
    // wait gives wrong paging time to show as index 2.
    PumpShell(PhotoBrowserPopup::PageAnimationMs + 60);
    EXPECT_EQ(opened.popup->CurrentIndex(), 1);
    EXPECT_FALSE(opened.popup->Gestures().IsZoomed());
}

// The cases share one browser and each starts where the last one ended: photo 1 stays at 1, goes
// on to 2, then back to 1. Changing their order changes the expected indices.
TEST_F(PhotoBrowserPopupTest, SwipesOnTheStripPageOrSpringBack)
{
    const LaunchedApp launched;
    const Opened opened = Open(List(4), 1);
    ASSERT_TRUE(opened.popup);
    const QSize view = opened.popup->canvas->viewport()->size();
    const QPointF middle(view.width() / 2.0, view.height() / 2.0);

    struct Case {
        const char* name;
        // The way of the finger as a share of the viewport's width, negative to the left. The
        // limit for paging lies between the 0.3 and 0.4 tried here.
        double share;
        int index;
    } const cases[] = {
        {"0.3 W springs back", -0.3, 1},
        {"0.4 W to the left pages on", -0.4, 2},
        {"0.4 W to the right pages back", 0.4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DragOnStrip(opened.popup, middle, QPointF(view.width() * c.share, 0));
        ASSERT_TRUE(PumpShellUntil([&] { return opened.Settled(); }));
        EXPECT_EQ(opened.popup->CurrentIndex(), c.index);
        // The shift is one width for each layer before the current one, two at most: photo 2 gives
        // -2 widths, photo 1 gives -1.
        EXPECT_EQ(opened.popup->StripTranslateX(), -view.width() * std::min(2, c.index));
    }
}

// A tap can be the first half of a double tap, so its effect on the panels is held back until the
// interval has passed. The test checks that a double tap cancels that effect and that a lone tap
// still gets it.
TEST_F(PhotoBrowserPopupTest, ASingleTapWaitsForTheDoubleTapInterval)
{
    const LaunchedApp launched;
    const Opened opened = Open(List(2), 0);
    ASSERT_TRUE(opened.popup);
    QWidget* const strip = opened.popup->canvas->viewport();
    const QPointF at(40, 40);

    // A double tap zooms and the panels stay.
    Mouse(strip, QEvent::MouseButtonPress, at);
    Mouse(strip, QEvent::MouseButtonRelease, at);
    // A third of the interval keeps the second tap well inside it.
    PumpShell(QApplication::doubleClickInterval() / 3);
    // Qt makes double clicks out of the window system's input, not out of events sent straight to
    // a widget, so this one is sent as such.
    Mouse(strip, QEvent::MouseButtonDblClick, at);
    Mouse(strip, QEvent::MouseButtonRelease, at);
    // Outlasts the interval and an animation. A first tap still waiting would have hidden the
    // panels by now.
    PumpShell(QApplication::doubleClickInterval() + PhotoBrowserPopup::PageAnimationMs + 60);
    EXPECT_EQ(opened.popup->Gestures().Scale(), 3.0);
    EXPECT_TRUE(opened.popup->IsPhotoBrowserInfoOpen());

    // A double tap on a zoomed photo takes the zoom away, and that is checked with no pump
    // between.
    Mouse(strip, QEvent::MouseButtonDblClick, at);
    Mouse(strip, QEvent::MouseButtonRelease, at);
    EXPECT_FALSE(opened.popup->Gestures().IsZoomed());

    // A lone tap hides the panels, the next shows them again.
    for (const bool shown : {false, true}) {
        Mouse(strip, QEvent::MouseButtonPress, at);
        Mouse(strip, QEvent::MouseButtonRelease, at);
        // The tap works only after the interval, so the state is polled. Waiting here also keeps
        // the second tap from starting before the first has taken effect.
        EXPECT_TRUE(PumpShellUntil([&] { return opened.popup->IsPhotoBrowserInfoOpen() == shown; }));
    }
}

// p0 keeps the counts the test photos come with, and p1 is given 3 remixes and 2 sources, so one
// step to the right shows both sides of the rule.
TEST_F(PhotoBrowserPopupTest, AsksForRemixesAndSourcesOnlyWhenThePhotoCountsSome)
{
    const LaunchedApp launched;
    QList<std::shared_ptr<Photo>> photos = TestPhotos(2);
    photos[1]->set_forks_count(3);
    photos[1]->set_sources_count(2);
    const Opened opened = Open(std::make_shared<PhotoListSource>(photos), 0);
    ASSERT_TRUE(opened.popup);
    // The similar photos are asked for without any count. Their request shows that the lists of p0
    // have been set up, so the nulls below are a decision and not merely too early.
    ASSERT_TRUE(PumpShellUntil([&] { return service.RequestCount("/photos/show/similars/p0.json") == 1; }));
    EXPECT_EQ(opened.popup->Related()->RemixedPhotos(), nullptr);
    EXPECT_EQ(opened.popup->Related()->SourcePhotos(), nullptr);
    EXPECT_EQ(opened.popup->RemixGridView->model(), nullptr);

    Key(launched.app->Window(), Qt::Key_Right);
    // The sources are asked for while the section is still closed, whereas the remixes already
    // have a list but wait for their grid to be shown.
    ASSERT_TRUE(PumpShellUntil([&] { return service.RequestCount("/photos/sources/show/p1.json") == 1; }));
    ASSERT_NE(opened.popup->Related()->RemixedPhotos(), nullptr);
    // The remixes page in as their grid shows them.
    opened.popup->SetRemixVisibility(true);
    EXPECT_TRUE(PumpShellUntil([&] { return service.RequestCount("/photos/forks/show/p1.json") == 1; }));
    // Checked last, after all the waits, so that a late request for p0 would have been counted.
    for (const QString path : {"/photos/forks/show/p0.json", "/photos/sources/show/p0.json"})
        EXPECT_EQ(service.RequestCount(path), 0) << path.toStdString();
}

// A related list that comes back empty takes its row away; one that failed
// keeps its row for the error and its Retry.
TEST_F(PhotoBrowserPopupTest, ARelatedListThatComesBackEmptyShowsNoRow)
{
    service.Route("GET", "/photos/show/similars/p0.json",
                  [](const FakeRequest&) { return FakeAnswer::Json({{"status", "success"}, {"response", nlohmann::json::array()}}); });
    service.Route("GET", "/photos/sources/show/p0.json",
                  [](const FakeRequest&) { return FakeAnswer::Json({{"status", "error"}}, 500); });
    // The three lists of p0 end in three ways: similar photos empty, sources failed, remixes with
    // two photos.
    service.Route("GET", "/photos/forks/show/p0.json", [](const FakeRequest& request) {
        return FakeAnswer::Json(Testing::FakeFeed::PhotoPage(QUrl(QStringLiteral("http://127.0.0.1:9")),
                                                             QStringLiteral("remix"), 2, request));
    });
    const LaunchedApp launched;
    QList<std::shared_ptr<Photo>> photos = TestPhotos(1);
    photos[0]->set_forks_count(2);
    photos[0]->set_sources_count(1);
    const Opened opened = Open(std::make_shared<PhotoListSource>(photos), 0);
    ASSERT_TRUE(opened.popup);
    opened.popup->SetRemixVisibility(true);
    // The row is the grid's parent, which holds more than the grid. isVisibleTo asks whether it
    // would show along with the popup, whatever the state of the windows above.
    const auto row = [&](const PhotoGridView* grid) { return grid->parentWidget()->isVisibleTo(opened.popup); };
    // Waits for a sign from each list: two remixes in the grid, a request for the sources, and the
    // similar photos no longer loading.
    ASSERT_TRUE(PumpShellUntil([&] {
        return opened.popup->RemixGridView->model() && opened.popup->RemixGridView->model()->rowCount() == 2
               && service.RequestCount("/photos/sources/show/p0.json") > 0
               && !opened.popup->Related()->SimilarPhotos()->ItemsLoading();
    }));
    PumpShell();
    EXPECT_FALSE(row(opened.popup->SimilarGridView)) << "an empty list keeps its row";
    EXPECT_TRUE(row(opened.popup->RemixGridView));
    EXPECT_TRUE(row(opened.popup->SourceGridView)) << "a failed list lost its error and Retry";
}

// The photos the community fake's feeds give have a family on the fake: a
// drag upwards over one pulls in the related section with its similar
// photos, remixes and sources from the service.
TEST_F(PhotoBrowserPopupTest, ADragUpOverAFeedPhotoOpensItsFamily)
{
    using Testing::FakeFeed;
    FakeFeed::AddRoutes(service, FakeFeed::NetworkCards);
    FakeFeed::AddFamilyRoutes(service);
    const LaunchedApp launched;
    QList<std::shared_ptr<Photo>> photos;
    for (int n = 0; n < 3; ++n)
        photos.append(std::make_shared<Photo>(FakeFeed::PhotoJson(service.BaseUrl(), QStringLiteral("explore"), n).get<Photo>()));
    // Opens on the middle one of three, so there is a next photo for the heading check further
    // down.
    const Opened opened = Open(std::make_shared<PhotoListSource>(photos), 1);
    ASSERT_TRUE(opened.popup);
    const QSize view = opened.popup->canvas->viewport()->size();

    // Starts at 0.8 of the height and ends at 0.3, with x unchanged, so the drag is purely
    // vertical. The section must be open as soon as the finger is up.
    DragOnStrip(opened.popup, QPointF(view.width() / 2.0, view.height() * 0.8), QPointF(0, -view.height() * 0.5));
    EXPECT_TRUE(opened.popup->IsSimilarOpen());
    // -1 stands for a grid without a model, which keeps it apart from a list that has loaded and
    // is empty.
    const auto rows = [](const PhotoGridView* grid) { return grid->model() ? grid->model()->rowCount() : -1; };
    EXPECT_TRUE(PumpShellUntil([&] {
        return rows(opened.popup->SimilarGridView) == FakeFeed::SimilarCount
               && rows(opened.popup->RemixGridView) == FakeFeed::RemixCount
               && rows(opened.popup->SourceGridView) == FakeFeed::SourceCount;
    }));
    EXPECT_TRUE(opened.popup->SimilarGridView->isVisibleTo(opened.popup));
    // The remixes' heading counts those loaded so far; another photo's
    // heading starts again from its own.
    const QLabel* const heading = opened.popup->findChild<QLabel*>(QStringLiteral("RemixGridViewTitle"));
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->text(), QString::number(FakeFeed::RemixCount) + u' ' + AppResources::gen_remixes());
    opened.popup->GoNext();
    ASSERT_TRUE(PumpShellUntil([&] { return opened.popup->CurrentIndex() == 2; }));
    // Worked out anew at each poll, because the number of rows grows while the heading changes. No
    // model (-1) and no rows (0) both give the bare name without a number.
    const auto shown = [&] {
        const int count = std::max(0, rows(opened.popup->RemixGridView));
        return count > 0 ? QString::number(count) + u' ' + AppResources::gen_remixes() : AppResources::gen_remixes();
    };
    EXPECT_TRUE(PumpShellUntil([&] { return heading->text() == shown(); })) << heading->text().toStdString();
}

// Another user's caption is text: its markup shows as the characters it is,
// and its hashtag, mention and link are live.
TEST_F(PhotoBrowserPopupTest, TheCaptionIsTextWithLiveTagsNamesAndLinks)
{
    const LaunchedApp launched;
    QList<std::shared_ptr<Photo>> photos = TestPhotos(1);
    // Holds markup that a rich-text parser would swallow, then one of each kind of link. Read as
    // HTML, the tags would be missing from the plain text below.
    const QString caption = QStringLiteral("<b>bold</b> <font color=red>red</font> <script>alert(1)</script> "
                                           "#sea @bob https://example.test/a");
    photos[0]->set_mainTitle(caption);
    const Opened opened = Open(std::make_shared<PhotoListSource>(photos), 0);
    ASSERT_TRUE(opened.popup);
    const RichText* title = opened.popup->findChild<RichText*>(QStringLiteral("titleText"));
    ASSERT_TRUE(title) << "the caption is the rich-text control";
    const QString shown = title->Document().toPlainText();
    for (const char* piece : {"<b>bold</b>", "<font color=red>red</font>", "<script>alert(1)</script>"})
        EXPECT_TRUE(shown.contains(QString::fromLatin1(piece))) << piece << " in " << shown.toStdString();
    QStringList links;
    for (const RichText::Inline& piece : title->Inlines())
        if (piece.kind == RichText::Inline::Kind::Link)
            links << piece.text.trimmed();
    // The whole list is compared, so an extra link made out of the markup fails as much as a
    // missing one, and so does a changed order.
    EXPECT_EQ(links, (QStringList{"#sea", "@bob", "https://example.test/a"}));
}

// An answer belongs to the photo it was asked for, even when the browser has paged on by the time
// it comes.
TEST_F(PhotoBrowserPopupTest, ALateRefreshUpdatesItsOwnPhotoNotTheOneShown)
{
    // p0's refresh answers late; p1's fails.
    service.Route("GET", "/photos/show/p0.json", [](const FakeRequest&) {
        FakeAnswer answer = FakeAnswer::Json(
            {{"status", "success"}, {"id", "p0"}, {"title", "fresh p0"}, {"likes_count", 7}});
        // Leaves time to page to p1 before the answer for p0 arrives.
        answer.DelayMs = 600;
        return answer;
    });
    // With its own refresh failing, p1 gets no new title, so its caption can change only if the
    // answer for p0 is put in the wrong place.
    service.Route("GET", "/photos/show/p1.json",
                  [](const FakeRequest&) { return FakeAnswer::Json({{"status", "error"}}, 500); });
    const LaunchedApp launched;
    QList<std::shared_ptr<Photo>> photos = TestPhotos(2);
    photos[0]->set_mainTitle(QStringLiteral("old p0"));
    photos[1]->set_mainTitle(QStringLiteral("shown p1"));
    const Opened opened = Open(std::make_shared<PhotoListSource>(photos), 0);
    ASSERT_TRUE(opened.popup);
    const RichText* title = opened.popup->findChild<RichText*>(QStringLiteral("titleText"));
    ASSERT_TRUE(title);
    Key(launched.app->Window(), Qt::Key_Right);
    ASSERT_TRUE(PumpShellUntil([&] { return opened.popup->CurrentIndex() == 1; }));

    // Seven likes on p0 prove that the late answer has been applied. Without this wait the checks
    // on p1 could pass before anything had arrived.
    ASSERT_TRUE(PumpShellUntil([&] { return photos[0]->likes_count() == 7; }, 3000));
    PumpShell();
    EXPECT_EQ(photos[0]->title(), "fresh p0");
    EXPECT_EQ(photos[1]->title(), "shown p1");
    EXPECT_EQ(title->Text(), "shown p1");
    EXPECT_TRUE(opened.popup->isVisible());
}

// A remix whose picture does not come says why, and the browser stays.
TEST_F(PhotoBrowserPopupTest, AFailedRemixDownloadSaysSoAndTheBrowserStays)
{
    const LaunchedApp launched;
    service.Route("GET", QStringLiteral("/pics/gone.jpg"), [](const FakeRequest&) { return FakeAnswer::Json({}, 404); });
    // Each kind of failure has its own text: a 500 says the service failed, a 404 that it refused,
    // and a broken connection that it was dropped.
    const struct {
        QString path;
        QString shown;
    } cases[] = {
        {Testing::FakeCommunityService::Fault500Path, AppResources::error_service_failed()},
        {QStringLiteral("/pics/gone.jpg"), AppResources::error_service_refused()},
        {QStringLiteral("/fault/drop"), AppResources::error_connection_dropped()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        QList<std::shared_ptr<Photo>> photos = TestPhotos(1);
        photos[0]->set_url(service.Url(c.path));
        // Remix is offered on a photo its author lets others rework.
        photos[0]->set_license(QStringLiteral("rwk"));
        const Opened opened = Open(std::make_shared<PhotoListSource>(photos), 0);
        ASSERT_TRUE(opened.popup);
        ASSERT_FALSE(opened.popup->RWKBtn->isHidden());
        opened.popup->RWKBtn->click();
        // Set by the click itself and cleared again by the time the message is up, so the failed
        // download does not leave the browser on its way to the editor.
        EXPECT_TRUE(opened.popup->IsRediectingToEditor());
        ASSERT_TRUE(PumpShellUntil([&] { return qobject_cast<MessagePopup*>(launched.Presenter().TopElement()); }, 3000));
        auto* const message = qobject_cast<MessagePopup*>(launched.Presenter().TopElement());
        EXPECT_EQ(message->Text(), c.shown);
        ASSERT_TRUE(opened.popup);
        EXPECT_FALSE(opened.popup->IsRediectingToEditor());
        EXPECT_EQ(opened.popup->CurrentPhoto(), photos[0]);
        message->Close();
        // The message must be gone before the next case, whose wait for a message would otherwise
        // end on this old one.
        ASSERT_TRUE(PumpShellUntil([&] { return !qobject_cast<MessagePopup*>(launched.Presenter().TopElement()); }));
        opened.popup->Close();
        PumpShell();
    }
}

// A layer that leaves the strip while its picture loads takes the load with
// it: the picture that comes late lands in no other layer, not even in one
// made since where the old one stood (a new item often takes the address of
// the one just deleted, so three layers go, each while its picture loads).
TEST_F(PhotoBrowserPopupTest, APictureThatComesAfterItsLayerLeftShowsNowhere)
{
    QImage red(8, 8, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QList<std::shared_ptr<Photo>> photos = TestPhotos(10);
    for (int i = 0; i < photos.size(); ++i)
        photos[i]->set_url(service.Url(QStringLiteral("/pics/late-p%1.png").arg(i)));
    // The pictures of p2, p3 and p4 come late; those of p7, p8 and p9 never,
    // so their layers, made after the others went, show a picture only if
    // one that was not theirs landed in them.
    service.RoutePrefix("GET", QStringLiteral("/pics/late-p"), [red](const FakeRequest& request) {
        // Takes the number out of the path: "/pics/late-p7.png" leaves "7.png", and the part
        // before the dot gives 7.
        const int number = request.Path.mid(QStringLiteral("/pics/late-p").size()).section(u'.', 0, 0).toInt();
        if (number >= 7)
            return FakeAnswer::Stall();
        FakeAnswer answer = FakeAnswer::Png(red);
        // p2, p3 and p4 are the layers that leave during the test; p5 and p6 stay and get their
        // pictures without delay.
        if (number >= 2 && number <= 4)
            answer.DelayMs = 1500;
        return answer;
    });
    const LaunchedApp launched;
    // Opened on p4, the strip holds p2 to p6. The three steps drop p2, p3 and p4 and add p7, p8
    // and p9, which leaves p5 to p9.
    const Opened opened = Open(std::make_shared<PhotoListSource>(photos), 4);
    ASSERT_TRUE(opened.popup);
    for (int step = 1; step <= 3; ++step) {
        // Guards the test's own premise: if the first layer already had its picture, no load would
        // be left to outlive it.
        ASSERT_FALSE(opened.popup->LayerShowsPicture(0)) << "a late picture came before its layer left";
        Key(launched.app->Window(), Qt::Key_Right); // the first layer goes, one at the end comes
        ASSERT_TRUE(PumpShellUntil([&] { return opened.Settled() && opened.popup->CurrentIndex() == 4 + step; }));
    }
    ASSERT_EQ(opened.popup->Strip().Layers().size(), 5);
    EXPECT_EQ(opened.popup->Strip().Layers().last().photo, photos[9]);

    // A second lookup of an address waits for the browser's own.
    for (int late = 2; late <= 4; ++late) {
        auto loading = ImageCache::ImageDownloader::GetImageAsync(photos[late]->urlR640x640());
        // waitFor keeps the event loop running until the picture is there. After the three rounds
        // the late pictures have all arrived, so the checks below don't rest on a guessed delay.
        ASSERT_TRUE(QCoro::waitFor(std::move(loading)));
    }
    PumpShell();
    ASSERT_TRUE(opened.popup);
    // Positions 2 to 4 hold p7 to p9, whose own pictures never come.
    for (int position = 2; position < 5; ++position)
        EXPECT_FALSE(opened.popup->LayerShowsPicture(position)) << "a late picture landed in layer " << position;
    // Positions 0 and 1 hold p5 and p6. Their pictures must appear, which also shows that
    // LayerShowsPicture can answer true and that the checks above mean something.
    for (int position = 0; position < 2; ++position)
        EXPECT_TRUE(PumpShellUntil([&] { return opened.popup->LayerShowsPicture(position); })) << position;
}

} // namespace
} // namespace Quorbel
