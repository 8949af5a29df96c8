/*
 * Opens the photo popup, its tooltip and the flow strip that leads to it, with a fake photo
 * chooser in place of the real one. Results travel through pipes: a popup is opened on a pipe, and
 * the chooser it hosts writes the picked file there. The tests steer that chooser through
 * FakePhotoChooser::Last, which they read again after opening another popup. Popups delete
 * themselves after closing, so they are held in QPointer and the event loop is pumped until the
 * pointer turns null.
 */
#include "api/records/editor/BannerRootObject.h"
#include "controls/banners/MainBannerControl.h"
#include "controls/popups/ChoosePicFlow.h"
#include "controls/popups/ChoosePicNew.h"
#include "controls/popups/ToolTip.h"
#include "controls/tests/support/FakePhotoChooser.h"
#include "foundation/settings/LocalStorageManager.h"
#include "shell/tests/window/ShellTestApp.h"

#include <QAbstractAnimation>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cmath>

namespace Quorbel {
namespace {

using Testing::FakePhotoChooser;
using Testing::LaunchedApp;
using Testing::PumpShell;
using Testing::PumpShellUntil;

// Each test gets a fresh fixture, so the fake chooser is installed before the test body launches
// the app and outlives that app.
class ChoosePicNewTest : public testing::Test {
protected:
    // Opens the popup over a window of the given size and lets it load.
    QPointer<ChoosePicNew> Open(const LaunchedApp& launched, QSize window, bool multi = false)
    {
        // The new size is processed before the popup opens, because the popup takes its own size
        // from the window.
        launched.app->Window()->resize(window);
        PumpShell();
        QPointer<ChoosePicNew> popup = multi ? ChoosePicNew::ChooseMultiImage(m_collage)
                                             : ChoosePicNew::ChooseSingleImage(m_pictures);
        PumpShell();
        return popup;
    }

    // Keeps the fake chooser installed for as long as this member lives.
    FakePhotoChooser::Installed m_chooser;
    const IO::Pipe<IO::WFile> m_pictures{QStringLiteral("test pictures Pipe")};
    const IO::Pipe<> m_collage{QStringLiteral("test collage Pipe")};
};

TEST_F(ChoosePicNewTest, TheChosenPictureArrivesOnceAndAStaleOneIsDropped)
{
    const LaunchedApp launched;
    for (const bool multi : {false, true}) {
        SCOPED_TRACE(multi ? "several" : "one");
        // Written before the popup opens, so it stands for a result left over from an earlier use.
        // Opening must empty the pipe, or the listener would take the old value for the new
        // choice.
        if (multi)
            m_collage.Write(std::any(QStringLiteral("stale")));
        else
            m_pictures.Write(IO::WFile(QStringLiteral("Temp/stale.jpg")));
        QPointer<ChoosePicNew> popup = Open(launched, {1000, 800}, multi);
        ASSERT_TRUE(popup);
        EXPECT_FALSE(multi ? m_collage.Any() : m_pictures.Any());
        FakePhotoChooser* chooser = FakePhotoChooser::Last;
        ASSERT_TRUE(chooser);
        EXPECT_EQ(chooser->IsMultiSelect, multi);
        if (multi) {
            EXPECT_EQ(chooser->Collage->Name(), m_collage.Name());
            popup->CloseChoosePic();
        } else {
            // One choice must leave exactly one entry: Any is true, Read takes the entry out, and
            // Any is then false.
            chooser->Choose(IO::WFile(QStringLiteral("Temp/sea.jpg")));
            ASSERT_TRUE(m_pictures.Any());
            EXPECT_EQ(m_pictures.Read().FilePath(), QStringLiteral("Temp/sea.jpg"));
            EXPECT_FALSE(m_pictures.Any());
        }
        // The popup goes at once, clearing the chooser's loading flag.
        EXPECT_TRUE(PumpShellUntil([&] { return popup.isNull(); }));
        // A count of one shows that the closed popup left no layer of its own behind.
        EXPECT_EQ(launched.Presenter().LayerCount(), 1);
    }
}

TEST_F(ChoosePicNewTest, SizesFromTheWindow)
{
    const LaunchedApp launched;
    // The width is 480 in each case, while the height follows the window up to 720: 640 stays 640,
    // 700 stays 700, and 900 is held at 720.
    struct Case {
        QSize window;
        QSize popup;
    } const cases[] = {{{1000, 640}, {480, 640}}, {{960, 700}, {480, 700}}, {{1200, 900}, {480, 720}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window.width());
        QPointer<ChoosePicNew> popup = Open(launched, c.window);
        EXPECT_EQ(popup->PopupSize(), c.popup);
        // Centred in the window.
        EXPECT_EQ(popup->Content()->geometry().center(), popup->rect().center());
        // Closed and gone before the next case, so two popups are never open together here.
        popup->Close();
        PumpShellUntil([&] { return popup.isNull(); });
    }
    // A window resized while the popup is open resizes it; the banners give
    // way to an open source list.
    QPointer<ChoosePicNew> popup = Open(launched, {1000, 800});
    // No banners yet: the area leaves no blank band under the header.
    EXPECT_FALSE(popup->IsBannerAreaVisible());
    // A single default-built response is enough to make the banner area appear.
    auto banners = std::make_shared<BannerRootObject>();
    banners->response = std::make_shared<QList<std::shared_ptr<BannerResponse>>>(
        QList<std::shared_ptr<BannerResponse>>{std::make_shared<BannerResponse>()});
    popup->SetDataModel(banners);
    EXPECT_TRUE(popup->IsBannerAreaVisible());
    // Set before the resize, so that the layout for the new height already finds the source list
    // open. The window shrinks from 800 to 680 and the popup follows.
    FakePhotoChooser::Last->CategoriesListVisible = true;
    launched.app->Window()->resize(1000, 680);
    PumpShell();
    EXPECT_EQ(popup->PopupSize(), QSize(480, 680));
    EXPECT_FALSE(popup->IsBannerAreaVisible());
    popup->Close();
    PumpShellUntil([&] { return popup.isNull(); });
}

TEST_F(ChoosePicNewTest, TheTipShowsOnTheFirstFourOpeningsAcrossRestarts)
{
    std::vector<bool> shown;
    for (int run = 0; run < 2; ++run) {
        // Each run is a start of the program; the count stays in the settings.
        const LaunchedApp launched;
        for (int opening = 0; opening < 3; ++opening) {
            QPointer<ChoosePicNew> popup = Open(launched, {1000, 800});
            // The tip is a direct child of root, so deeper tooltips are left out of the count.
            const QList<ToolTip*> tips = popup->root->findChildren<ToolTip*>(QString(), Qt::FindDirectChildrenOnly);
            shown.push_back(!tips.isEmpty());
            // The arrow's pulse must run exactly when a tip is shown.
            EXPECT_EQ(popup->ScaleArrowSB->state() == QAbstractAnimation::Running, !tips.isEmpty());
            // Only the first opening of the second run gets here, since it shows the fourth and
            // last tip. The three tips of the first run take the other branch.
            if (!tips.isEmpty() && run == 1) {
                // The header button stops the pulse and takes the tip away.
                popup->HeaderBtn->click();
                EXPECT_NE(popup->ScaleArrowSB->state(), QAbstractAnimation::Running);
                EXPECT_TRUE(popup->root->findChildren<ToolTip*>(QString(), Qt::FindDirectChildrenOnly).isEmpty());
            } else if (!tips.isEmpty()) {
                EXPECT_EQ(tips.first()->Text(), QStringLiteral("Tap to select photo source"));
                EXPECT_EQ(tips.first()->PossitionX, 480 - 180);
                // Its arrow's tip lies under the header button's centre, just below it.
                const QRect button(popup->HeaderBtn->mapTo(popup->root, QPoint(0, 0)), popup->HeaderBtn->size());
                const ToolTip& tip = *tips.first();
                // This rectangle hides the outer vector of the same name, but only within this
                // block.
                const QRect shown = tip.Arrows[static_cast<int>(tip.GetArrowPossition())]->geometry();
                // The top edge of the arrow is used because the arrow points up at the button.
                const QPoint arrow = tip.mapToParent(QPoint(shown.center().x(), shown.top()));
                EXPECT_LE(std::abs(arrow.x() - button.center().x()), 2);
                EXPECT_LE(std::abs(arrow.y() - button.bottom()), 4);
                // A tap on the tip opens the source list.
                tips.first()->Grid_Tapped();
                // Expected to be 1 in all three openings of the first run, so each opening starts
                // with its own count of zero.
                EXPECT_EQ(FakePhotoChooser::Last->HeaderClicks, 1);
            }
            popup->Close();
            PumpShellUntil([&] { return popup.isNull(); });
        }
    }
    // Two runs of three openings: the first run shows three tips, the second shows one and then
    // none.
    EXPECT_EQ(shown, (std::vector<bool>{true, true, true, true, false, false}));
    int count = 0;
    ASSERT_TRUE(LocalStorageManager::TryGetValue(ChoosePicNew::ToolTipKey, count));
    // The stored count stops at four, although the popup was opened six times.
    EXPECT_EQ(count, 4);
}

TEST_F(ChoosePicNewTest, CloseButtonStepsBackFirstAndEnterSearchesWhileTheSearchShows)
{
    const LaunchedApp launched;
    QPointer<ChoosePicNew> popup = Open(launched, {1000, 800});
    FakePhotoChooser* chooser = FakePhotoChooser::Last;
    // One level in each of two sources, so two clicks are used up stepping back and the popup must
    // survive both. Their sum is checked, which leaves open which source steps back first.
    chooser->DropboxLevels = 1;
    chooser->OneDriveLevels = 1;
    popup->CloseButton->click();
    popup->CloseButton->click();
    PumpShell();
    ASSERT_TRUE(popup);
    EXPECT_EQ(chooser->DropboxLevels + chooser->OneDriveLevels, 0);

    chooser->SearchVisible = true;
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack.
    // It goes to the main window, so the key has to reach the popup from there.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(launched.app->Window(), &enter);
    PumpShell();
    ASSERT_TRUE(popup);
    EXPECT_EQ(chooser->Searches, 1);

    // ShowBack then ShowClose: the button showed back before the switch.
    popup->ShowBack();
    popup->ShowClose();
    EXPECT_TRUE(ChoosePicNew::IsPreviousBack);
    // The button already showed close before this second call, so the flag turns false.
    popup->ShowClose();
    EXPECT_FALSE(ChoosePicNew::IsPreviousBack);

    // No levels are left to step back through, so this click closes the popup even though the
    // search is still marked visible.
    popup->CloseButton->click();
    EXPECT_TRUE(PumpShellUntil([&] { return popup.isNull(); }));
}

TEST(ToolTipTest, PlacedOnPanelsOnlyAndATapHidesItAndRunsItsAction)
{
    QWidget panel;
    new QVBoxLayout(&panel);
    panel.resize(480, 300);
    int taps = 0;
    // A text longer than the space fills it; a short one sits in its middle;
    // one asked to start above the panel starts at its top.
    ToolTip* first = ToolTip::AddToolTip(&panel, 300, 35, QStringLiteral("Tap here to choose where the photo comes from"),
                                         0, [&taps] { ++taps; });
    const ToolTip* shortOne = ToolTip::AddToolTip(&panel, 100, -10, QStringLiteral("And here"), 2, {},
                                                  static_cast<ArrowPossition>(7));
    EXPECT_EQ(first->parentWidget(), &panel);
    EXPECT_EQ(first->geometry(), QRect(150, 35, 180, 60));
    EXPECT_FALSE(first->Arrows[1]->isHidden());
    const QRect placed = shortOne->geometry();
    EXPECT_EQ(placed.top(), 0);
    EXPECT_NEAR(placed.center().x(), 240, 1);
    // The short tip is sized to its text: wider than the words alone, yet far below the 380 left
    // beside its start at 100.
    EXPECT_GT(placed.width(), shortOne->toolTipMessage->fontMetrics().horizontalAdvance(QStringLiteral("And here")));
    EXPECT_LT(placed.width(), 200);

    first->Grid_Tapped();
    // A tap only hides the tip, so it can still be read here. RemoveToolTip below takes the tips
    // off the panel without any pumping, and neither pointer is used after that.
    EXPECT_TRUE(first->isHidden());
    EXPECT_EQ(taps, 1);

    ToolTip::RemoveToolTip(&panel);
    EXPECT_TRUE(panel.findChildren<ToolTip*>().isEmpty());

    QLabel label;
    // A label is not accepted as a panel, so the tip ends up without a parent and the test has to
    // delete it itself.
    auto* lost = new ToolTip(0, 0, &label, QStringLiteral("never"));
    EXPECT_EQ(lost->parentWidget(), nullptr);
    delete lost;
}

TEST(ChoosePicFlowTest, EachFlowHandsItsChooserThePipeOfItsListener)
{
    const LaunchedApp launched;
    const FakePhotoChooser::Installed chooser;
    const IO::Pipe<IO::WFile> editor(QStringLiteral("open edior Pipe"));
    editor.Write(IO::WFile(QStringLiteral("Temp/stale.jpg")));
    QPointer<ChoosePicFlow> flow = ChoosePicFlow::ShowFlow(editor, ChoosePicFlow::ChooserType::None);
    // Opening the strip already drops a stale picture, before any flow is chosen.
    EXPECT_FALSE(editor.Any());
    // The edit flow uses the pipe passed to ShowFlow, while the other two have names of their own.
    // The names are compared letter by letter, so their spelling has to stay as it is.
    struct Case {
        ChoosePicFlow::ChooserType type;
        const char* pipe;
    } const cases[] = {{ChoosePicFlow::ChooserType::Edit, "open edior Pipe"},
                       {ChoosePicFlow::ChooserType::Collage, "CollageCategoryPipe"},
                       {ChoosePicFlow::ChooserType::Draw, "draw Result Pipe"}};
    for (const Case& c : cases)
        EXPECT_EQ(flow->PipeNameFor(c.type), QString::fromLatin1(c.pipe));

    PumpShell(300);
    EXPECT_EQ(flow->PopupSize(), QSize(flow->width(), 110));
    // The collage row and back again.
    flow->btnCollage->click();
    EXPECT_TRUE(flow->mainPanel->isHidden());
    flow->btnBack->click();
    EXPECT_FALSE(flow->mainPanel->isHidden());
    // The edit flow opens the photo-source popup on the caller's pipe and the
    // strip goes at once.
    flow->btnEdit->click();
    EXPECT_TRUE(PumpShellUntil([&] { return flow.isNull(); }));
    // The strip does not hand out the popup it opens, so the popup is looked up as the top
    // element. The cast gives null for any other type, which the assertion catches.
    auto* opened = qobject_cast<ChoosePicNew*>(launched.Presenter().TopElement());
    ASSERT_TRUE(opened);
    EXPECT_EQ(FakePhotoChooser::Last->Destination->Name(), QStringLiteral("open edior Pipe"));
    opened->Close();
    PumpShell();

    // Shown for the collage flow it opens on the collage row.
    QPointer<ChoosePicFlow> collage = ChoosePicFlow::ShowFlow(editor, ChoosePicFlow::ChooserType::Collage);
    PumpShell(300);
    EXPECT_TRUE(collage->mainPanel->isHidden());
    EXPECT_FALSE(collage->collagePanel->isHidden());
    collage->btnCollageGrid->click();
    EXPECT_TRUE(PumpShellUntil([&] { return collage.isNull(); }));
    EXPECT_EQ(FakePhotoChooser::Last->Collage->Name(), QStringLiteral("CollageCategoryPipe"));
    // Closed here so that the layer count at the end reflects the drawing flow alone.
    qobject_cast<ChoosePicNew*>(launched.Presenter().TopElement())->Close();
    PumpShell();

    // The drawing page is not in this program yet: the strip goes and no
    // empty frame stays behind.
    QPointer<ChoosePicFlow> draw = ChoosePicFlow::ShowFlow(editor, ChoosePicFlow::ChooserType::Draw);
    EXPECT_TRUE(PumpShellUntil([&] { return draw.isNull(); }));
    PumpShell();
    EXPECT_EQ(launched.Presenter().LayerCount(), 1);
}

} // namespace
} // namespace Quorbel
