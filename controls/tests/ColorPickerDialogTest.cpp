#include "controls/colors/ColorCirculPicker.h"
#include "controls/colors/ColorPickerDialog.h"
#include "controls/colors/ColorTrack.h"
#include "controls/colors/ColorsGrid.h"
#include "controls/colors/HSBCirculPicker.h"
#include "controls/colors/HSBSlider.h"
#include "controls/colors/RGBSlider.h"

#include "shell/tests/window/ShellTestApp.h"
#include "shell/widgets/PageActions.h"
#include "texts/AppResources.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>
#include <vector>

namespace Quorbel::ColorPicker {
namespace {

struct Reports {
    explicit Reports(ColorPickerDialog& dialog)
    {
        QObject::connect(&dialog, &ColorPickerDialog::ColorChanged, [this](Color c) { colors.push_back(c); });
    }
    std::vector<Color> colors;
};

TEST(ColorPickerDialogTest, ReportsOnConfirmOnlyAndAReusedDialogReportsItsNewChoice)
{
    ColorPickerDialog dialog;
    const Color start = Color::FromArgb(128, 10, 20, 30);
    dialog.SetColor(start);
    Reports first(dialog);
    dialog.ColorPickerPopup->HSB()->SetH(0); // the user turns the ring: nothing is reported yet
    EXPECT_TRUE(first.colors.empty());
    dialog.CloseButton->click();
    EXPECT_TRUE(first.colors.empty());

    dialog.SetColor(start);
    Reports second(dialog);
    dialog.ConfirmButton->click();
    ASSERT_EQ(second.colors.size(), 1u);
    EXPECT_EQ(second.colors.front(), start);

    // Shown again: the palette's red is picked and confirmed; the earlier
    // subscribers were cleared by the close.
    dialog.SetColor(start);
    Reports third(dialog);
    dialog.cg->gr_ItemClick(2);
    dialog.ConfirmButton->click();
    ASSERT_EQ(third.colors.size(), 1u);
    EXPECT_EQ(third.colors.front(), Color::FromArgb(255, 255, 0, 0));
    EXPECT_EQ(second.colors.size(), 1u);
    EXPECT_EQ(first.colors.size(), 0u);
}

TEST(ColorPickerDialogTest, SliderPagesShowTheColourWithoutChangingIt)
{
    ColorPickerDialog dialog;
    const Color start = Color::FromArgb(255, 200, 180, 170); // lighter than any HSB-page colour
    dialog.SetColor(start);
    dialog.SliderShow->setChecked(true);
    EXPECT_EQ(dialog.sliderSwich, 0);
    EXPECT_FALSE(dialog.hsb->isHidden());
    EXPECT_TRUE(dialog.cg->isHidden());
    EXPECT_EQ(dialog.pColor(), start);
    dialog.RGB->click();
    EXPECT_EQ(dialog.sliderSwich, 1);
    EXPECT_EQ(dialog.rgb->R(), 200);
    EXPECT_EQ(dialog.pColor(), start);

    // Working a page changes the colour and moves the wheel with it.
    dialog.rgb->reds->Slider()->SetValue(20);
    EXPECT_EQ(dialog.pColor(), Color::FromArgb(255, 20, 180, 170));
    dialog.HSB->click();
    EXPECT_EQ(dialog.pColor(), Color::FromArgb(255, 20, 180, 170));
    dialog.hsb->bs->Slider()->SetValue(50);
    const Color moved = dialog.pColor();
    EXPECT_NE(moved, Color::FromArgb(255, 20, 180, 170));
    EXPECT_NEAR(dialog.ColorPickerPopup->ColorValue().R, moved.R, 1);

    // The ring turned while the slider area is open updates both pages.
    dialog.ColorPickerPopup->HSB()->SetS(100);
    dialog.ColorPickerPopup->HSB()->SetB(0);
    dialog.ColorPickerPopup->HSB()->SetH(0);
    EXPECT_EQ(dialog.pColor(), Color::FromArgb(255, 0, 0, 255));
    EXPECT_EQ(dialog.rgb->B(), 255);
    EXPECT_EQ(dialog.hsb->H(), 240);
    EXPECT_EQ(dialog.cg->cp, Color::FromArgb(255, 0, 0, 255));

    Reports reports(dialog);
    dialog.ConfirmButton->click();
    ASSERT_EQ(reports.colors.size(), 1u);
    EXPECT_EQ(reports.colors.front(), Color::FromArgb(255, 0, 0, 255));
}

// A track shows its gradient alone: a screen reader says what it sets, in
// the user's language, or the six sliders are six nameless ones.
TEST(ColorPickerDialogTest, EverySliderIsNamedByWhatItSets)
{
    ColorPickerDialog dialog;
    const struct {
        ColorTrack* track;
        QString name;
    } cases[] = {
        {dialog.hsb->hs, AppResources::hue()},      {dialog.hsb->ss, AppResources::saturation()},
        {dialog.hsb->bs, AppResources::brightness()}, {dialog.rgb->reds, AppResources::red()},
        {dialog.rgb->greens, AppResources::green()}, {dialog.rgb->blues, AppResources::blue()},
    };
    for (const auto& c : cases) {
        QAccessibleInterface* const spoken = QAccessible::queryAccessibleInterface(c.track->Slider()->InnerSlider());
        ASSERT_NE(spoken, nullptr) << c.track->objectName().toStdString();
        EXPECT_EQ(spoken->text(QAccessible::Name), c.name) << c.track->objectName().toStdString();
    }
}

TEST(ColorPickerDialogTest, ShownOnTheRootGridClosesWithoutReportingAndShowsAgain)
{
    const Testing::LaunchedApp launched;
    ColorPickerDialog dialog;
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        dialog.SetColor(Color::FromArgb(255, 1, 2, 3));
        Reports reports(dialog);
        dialog.ShowOnRoot();
        Testing::PumpShell(50);
        ASSERT_TRUE(dialog.IsShown());
        EXPECT_TRUE(dialog.isVisible());
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(launched.app->Window(), &escape);
        EXPECT_TRUE(Testing::PumpShellUntil([&] { return !dialog.IsShown(); }));
        EXPECT_TRUE(reports.colors.empty());
    }
    dialog.SetColor(Color::FromArgb(255, 4, 5, 6));
    Reports confirmed(dialog);
    dialog.ShowOnRoot();
    Testing::PumpShell(50);
    dialog.ConfirmButton->click();
    EXPECT_TRUE(Testing::PumpShellUntil([&] { return !dialog.IsShown(); }));
    ASSERT_EQ(confirmed.colors.size(), 1u);
    EXPECT_EQ(confirmed.colors.front(), Color::FromArgb(255, 4, 5, 6));
}

// Enter closes the dialog as Escape does, reporting no colour, before a
// swatch is tapped and after; a Done button of the page beneath, which
// takes Enter while the page is on top, is not pressed through the dialog.
TEST(ColorPickerDialogTest, EnterClosesWithoutReportingAndLeavesThePagesDoneAlone)
{
    const Testing::LaunchedApp launched;
    launched.app->Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(launched.app->Window()));
    auto* const pageDone = new QPushButton(AppResources::gen_done(), launched.Home());
    PageActions::Done(*pageDone);
    pageDone->show();
    int pageDones = 0;
    QObject::connect(pageDone, &QPushButton::clicked, [&pageDones] { ++pageDones; });
    // Enter on a bare page still presses its Done.
    QTest::keyClick(launched.app->Window(), Qt::Key_Return);
    ASSERT_EQ(pageDones, 1);
    pageDones = 0;

    for (const bool tapSwatch : {false, true}) {
        SCOPED_TRACE(tapSwatch ? "after a swatch tap" : "before a swatch tap");
        ColorPickerDialog dialog;
        dialog.SetColor(Color::FromArgb(255, 1, 2, 3));
        Reports reports(dialog);
        dialog.ShowOnRoot();
        ASSERT_TRUE(Testing::PumpShellUntil([&] { return dialog.isVisible(); }));
        if (tapSwatch) {
            auto* const swatches = dialog.cg->findChild<QListWidget*>();
            ASSERT_TRUE(swatches);
            const QRect first = swatches->visualItemRect(swatches->item(2));
            QTest::mouseClick(swatches->viewport(), Qt::LeftButton, {}, first.center());
            ASSERT_EQ(dialog.pColor(), Color::FromArgb(255, 255, 0, 0));
        }
        QWidget* const focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : launched.app->Window(), Qt::Key_Return);
        EXPECT_TRUE(Testing::PumpShellUntil([&] { return !dialog.IsShown(); }));
        EXPECT_TRUE(reports.colors.empty());
        EXPECT_EQ(pageDones, 0);
    }
}

// The switch to the other view is in the Tab chain whichever view shows,
// and Space on it shows that view: once Sliders was pressed Tab reached
// neither switch (Qt keeps only the checked button of an exclusive group in
// the chain, and the checked one is hidden while its view shows), and a
// keyboard user could not go back to the colours.
TEST(ColorPickerDialogTest, TabReachesTheSwitchToTheOtherViewAndSpaceShowsIt)
{
    const Testing::LaunchedApp launched;
    ColorPickerDialog dialog;
    dialog.ShowOnRoot();
    Testing::PumpShell(50);
    ASSERT_TRUE(dialog.isVisible());
    ASSERT_TRUE(dialog.SliderShow->isVisible());
    QTest::mouseClick(dialog.SliderShow, Qt::LeftButton);
    ASSERT_TRUE(dialog.cg->isHidden()) << "the sliders show";
    for (QAbstractButton* const other : {dialog.ColorGrid, dialog.SliderShow, dialog.ColorGrid}) {
        SCOPED_TRACE(other->text().toStdString());
        ASSERT_TRUE(other->isVisible());
        bool reached = false;
        for (int tab = 0; tab < 40 && !reached; ++tab) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached = QApplication::focusWidget() == other;
        }
        ASSERT_TRUE(reached) << "Tab reaches the switch to the other view";
        QTest::keyClick(other, Qt::Key_Space);
        EXPECT_TRUE(other->isChecked());
        EXPECT_NE(dialog.ColorGrid->isChecked(), dialog.SliderShow->isChecked()) << "one view at a time";
        EXPECT_EQ(dialog.cg->isHidden(), other == dialog.SliderShow);
    }
    dialog.CloseButton->click();
}

} // namespace
} // namespace Quorbel::ColorPicker
