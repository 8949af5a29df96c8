/*
 * Drives the text popups inside a launched shell: one takes typed text, one offers prepared texts,
 * and one asks which kind of prepared text to add. The interaction tests share one rule, that a
 * popup hands its result over once and then closes. They click twice in a row, so that the second
 * click meets a popup that has already answered, and then run the shell until the popup is closed.
 * The date texts are checked against a fixed moment and locale, which makes them the same on every
 * machine.
 */
#include "composition/text/TextAddButtonsPopup.h"
#include "composition/text/TextInputControl.h"
#include "composition/text/TextSelectedPopupControl.h"

#include "shell/tests/window/ShellTestApp.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace Quorbel::Text {
namespace {

using Testing::PumpShellUntil;

class TextPopupsTest : public ::testing::Test {
protected:
    // A popup may be deleted while the shell runs. The QPointer then turns null, which counts as
    // closed and is tested before IsOpen is called.
    template<typename Popup>
    static bool ClosedSoon(QPointer<Popup> popup)
    {
        return PumpShellUntil([&popup] { return !popup || !popup->IsOpen(); });
    }
    Testing::LaunchedApp app;
};

TEST_F(TextPopupsTest, DoneHandsTheTextOverOnceAndCloseNever)
{
    struct Case {
        const char* what;
        QString typed;
        bool done;
    };
    // Done with nothing typed still hands over an empty text; only Close keeps the text back.
    for (const Case& c : {Case{"done", QStringLiteral("Hello"), true}, Case{"done, empty", QString(), true},
                          Case{"close", QStringLiteral("Hello"), false}}) {
        SCOPED_TRACE(c.what);
        QPointer<TextInputControl> input = new TextInputControl;
        input->ShowOnRoot(true, HorizontalAlignment::Center, VerticalAlignment::Center, false);
        QTest::keyClicks(input->SetTextBox, c.typed);
        // Connected after the typing, so the vector records only what the button clicks cause.
        std::vector<QString> changed;
        QObject::connect(input, &TextInputControl::TextChanged, input,
                         [&changed](QObject*, const TextChangEventArgs& e) { changed.push_back(e.NewText); });
        QPushButton* pressed = c.done ? input->DoneButton : input->CloseButton;
        QTest::mouseClick(pressed, Qt::LeftButton);
        // The first click has disabled the button, so this one must add no second event. For Done,
        // a repeat would make the count 2.
        QTest::mouseClick(pressed, Qt::LeftButton);
        EXPECT_FALSE(pressed->isEnabled());
        if (c.done) {
            ASSERT_EQ(changed.size(), 1u);
            EXPECT_EQ(changed[0], c.typed);
        } else {
            EXPECT_TRUE(changed.empty());
        }
        EXPECT_TRUE(ClosedSoon(input));
    }
}

TEST_F(TextPopupsTest, TheDateTextsAreThoseOfTheMomentThePopupWasMade)
{
    // A Thursday afternoon in the United States' formats.
    const QDateTime moment(QDate(2026, 3, 5), QTime(14, 7));
    TextSelectedPopupControl popup(moment, QLocale(QLocale::English, QLocale::UnitedStates));
    popup.SetType(TextChoosenType::DateAndTime);
    const QStringList expected{QStringLiteral("March 5"),
                               QStringLiteral("Thursday"),
                               QStringLiteral("March 5, 2026 02:07PM"),
                               QStringLiteral("March 5, 2026"),
                               QStringLiteral("03/05/26"),
                               QStringLiteral("02:07PM"),
                               QStringLiteral("Thursday, March 5, 2026"),
                               QStringLiteral("Thursday, March 5")};
    EXPECT_EQ(popup.ChoosenTexts(), expected);
    EXPECT_EQ(popup.HeaderText(), "Add time-based text");
    EXPECT_EQ(popup.ListView->count(), 8);

    // None changes nothing; the phrases come with their own header.
    popup.SetType(TextChoosenType::None);
    // The full list is compared, so neither the texts nor their order may change when None is set.
    EXPECT_EQ(popup.ChoosenTexts(), expected);
    popup.SetType(TextChoosenType::CommonPhrase);
    EXPECT_EQ(popup.ChoosenTexts().size(), 9);
    EXPECT_EQ(popup.ChoosenTexts().front(), "Get Well Soon");
    EXPECT_EQ(popup.HeaderText(), "Add Frequently Used");

    // Made now, the texts stay those of the moment it was made.
    TextSelectedPopupControl now;
    now.SetType(TextChoosenType::DateAndTime);
    const QStringList first = now.ChoosenTexts();
    // Index 6 is the long date. It shows that a popup made without arguments uses today's date and
    // the system's locale.
    EXPECT_EQ(first.at(6), QLocale::system().toString(QDate::currentDate(), QLocale::LongFormat));
    now.SetType(TextChoosenType::DateAndTime);
    EXPECT_EQ(now.ChoosenTexts(), first);
}

TEST_F(TextPopupsTest, APickedPhraseIsHandedOverOnceAndClosesThePopup)
{
    QPointer<TextSelectedPopupControl> popup = new TextSelectedPopupControl;
    popup->SetType(TextChoosenType::CommonPhrase);
    popup->ShowOnRoot();
    // The row's rectangle is only meaningful once the popup has been laid out on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup->window()));
    QSignalSpy picked(popup.data(), &TextSelectedPopupControl::PhraseSelected);
    QListWidgetItem* thanks = popup->ListView->item(4);
    // Worked out before the first click, since that click starts closing the popup. Both clicks
    // then hit the same spot.
    const QPoint at = popup->ListView->visualItemRect(thanks).center();
    QTest::mouseClick(popup->ListView->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseClick(popup->ListView->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_EQ(picked.size(), 1);
    // The phrase is the second argument of the signal, hence index 1.
    EXPECT_EQ(picked[0][1].toString(), "Thank You");
    EXPECT_TRUE(ClosedSoon(popup));
}

TEST_F(TextPopupsTest, EachReadyTextButtonRaisesItsOwnEventAndCloses)
{
    for (const bool common : {true, false}) {
        SCOPED_TRACE(common ? "common phrases" : "date and time");
        QPointer<TextAddButtonsPopup> popup = new TextAddButtonsPopup;
        popup->ShowOnRoot();
        // Both signals are watched in both rounds, so a button that raised the other one's event
        // would be noticed as well.
        QSignalSpy commonClicks(popup.data(), &TextAddButtonsPopup::CommonTextBtnOnClick);
        QSignalSpy dateClicks(popup.data(), &TextAddButtonsPopup::DateTimeBtnOnClick);
        QPushButton* button = common ? popup->CommonTextButton : popup->DateTimeButton;
        QTest::mouseClick(button, Qt::LeftButton);
        // Repeats the click on a popup that has already answered; the expected counts stay at 1
        // and 0.
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(commonClicks.size(), common ? 1 : 0);
        EXPECT_EQ(dateClicks.size(), common ? 0 : 1);
        EXPECT_TRUE(ClosedSoon(popup));
    }
}

} // namespace
} // namespace Quorbel::Text
