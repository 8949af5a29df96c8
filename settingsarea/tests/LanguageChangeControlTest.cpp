/*
 * Drives the language chooser through the settings page: a click on a radio button raises a
 * confirmation popup, the answer decides whether the culture string changes, and a second popup
 * then offers the restart. Question hands out each popup once and remembers it in answered, so a
 * test can walk through the popups in order. The last two tests check scrolling in a short window
 * and the indent of the button text in both layout directions.
 */
#include "settingsarea/LanguageChangeControl.h"

#include "controls/popups/ConfirmActionPopup.h"
#include "foundation/settings/LocalCultureSetting.h"
#include "foundation/settings/LocalStorageManager.h"
#include "settingsarea/tests/SettingsAreaFixture.h"
#include "texts/AppResources.h"
#include "texts/tests/support/InkColumns.h"

#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <utility>

namespace Quorbel::Testing {
namespace {

// The language entry of the settings page, answered through the real
// confirmation popups.
class LanguageChangeControlTest : public SettingsAreaFixture {
protected:
    LanguageChangeControl* ShowChooser()
    {
        page = OpenSettings();
        if (!page)
            return nullptr;
        // Row 0 is Language only while nobody is signed in; a page made after a sign-in has the
        // notifications entry there, and the cast below would give null.
        page->ListView_ItemClick(0);
        auto* const chooser = qobject_cast<LanguageChangeControl*>(page->DetailView());
        // Callers search and count the buttons, so they must exist before the chooser is returned.
        // If the cast failed, the condition stays false and null is returned after the wait.
        PumpUntil([chooser] { return chooser && !chooser->Buttons().isEmpty(); });
        return chooser;
    }

    static QRadioButton* Button(LanguageChangeControl& chooser, const QString& name)
    {
        for (QRadioButton* const button : chooser.Buttons())
            if (button->text() == name)
                return button;
        return nullptr;
    }

    // Returns a list instead of one name, so that no checked button and two checked at once both
    // show up in a comparison.
    static QStringList Checked(LanguageChangeControl& chooser)
    {
        QStringList checked;
        for (QRadioButton* const button : chooser.Buttons())
            if (button->isChecked())
                checked.append(button->text());
        return checked;
    }

    QList<ConfirmActionPopup*> Popups() const { return app->Window()->findChildren<ConfirmActionPopup*>(); }

    // The newest question shown, one not answered yet; null when none.
    ConfirmActionPopup* Question()
    {
        // Pending events run first, so that a popup raised by the preceding click has had time to
        // become visible.
        PumpShortly();
        const QList<ConfirmActionPopup*> popups = Popups();
        for (auto it = popups.rbegin(); it != popups.rend(); ++it)
            if ((*it)->isVisible() && !answered.contains(*it)) {
                // Without this record, a popup that is still visible after its answer could be
                // returned again as the next question.
                answered.append(*it);
                return *it;
            }
        return nullptr;
    }

    // An absent key gives nullopt, which keeps it distinct from a key stored with an empty string.
    static std::optional<QString> Stored()
    {
        QString value;
        if (!LocalStorageManager::TryGetValue(LocalCultureSetting::CultureStringKey, value))
            return std::nullopt;
        return value;
    }

    SettingsPage* page = nullptr;
    // QPointer becomes null when its popup is destroyed, so a new popup created at the same
    // address is not mistaken for an answered one.
    QList<QPointer<ConfirmActionPopup>> answered;
};

TEST_F(LanguageChangeControlTest, TheStoredLanguageIsCheckedAndAgainAsksNothing)
{
    struct Case {
        std::optional<QString> stored;
        QString checked;
    } const cases[] = {{std::nullopt, "System language"}, {"fr", "French"}, {"xx", QString()}};
    // No stored key checks the system language, and fr checks French. The stored xx matches no
    // button, so none may be checked and the click is skipped.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or("none").toStdString());
        if (c.stored)
            LocalCultureSetting::SetCultureString(*c.stored);
        else
            LocalStorageManager::RemoveValue(LocalCultureSetting::CultureStringKey);
        LanguageChangeControl* const chooser = ShowChooser();
        ASSERT_NE(chooser, nullptr);
        EXPECT_EQ(chooser->Buttons().size(), 20);
        EXPECT_EQ(Checked(*chooser), c.checked.isEmpty() ? QStringList() : QStringList{c.checked});
        if (!c.checked.isEmpty()) {
            Button(*chooser, c.checked)->click();
            EXPECT_EQ(Question(), nullptr);
        }
        // With app gone, the next ShowChooser launches the program again and the new chooser
        // starts from the setting stored for that case.
        app.reset();
    }
}

TEST_F(LanguageChangeControlTest, AChoiceIsStoredOnlyOnceConfirmed)
{
    LocalStorageManager::RemoveValue(LocalCultureSetting::CultureStringKey);
    int exits = 0;
    LanguageChangeControl* const chooser = ShowChooser();
    ASSERT_NE(chooser, nullptr);
    // The quit request is counted here instead of ending the test run.
    QObject::disconnect(&AppModel::CurrentModel(), &AppModel::ExitRequested, app.get(), nullptr);
    // Context object of the connection below. It is declared after exits and so destroyed before
    // it, which ends the connection while the reference held by the lambda is still valid.
    const QObject counting;
    QObject::connect(&AppModel::CurrentModel(), &AppModel::ExitRequested, &counting, [&exits] { ++exits; });

    // Cancelled: nothing stored, and the language in use checked again.
    Button(*chooser, "French")->click();
    ConfirmActionPopup* question = Question();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->TitleText, AppResources::settings_apply_changes());
    question->btnCancel->click();
    PumpShortly();
    EXPECT_EQ(Stored(), std::nullopt);
    EXPECT_EQ(Checked(*chooser), QStringList{"System language"});

    // Confirmed, restart declined: stored, the program runs on.
    Button(*chooser, "French")->click();
    ASSERT_NE(question = Question(), nullptr);
    question->btnConfirm->click();
    // Confirming the change raises a second popup; Question skips the one just answered and
    // returns this one.
    ConfirmActionPopup* restart = Question();
    ASSERT_NE(restart, nullptr);
    EXPECT_EQ(restart->TitleText, AppResources::settings_restart_quorbel());
    EXPECT_FALSE(restart->btnCancel->isVisible());
    // The restart popup shows no cancel button, so the back key is used to decline it.
    EXPECT_TRUE(SendBackKey());
    PumpShortly();
    EXPECT_EQ(Stored(), QString("fr"));
    EXPECT_EQ(chooser->CultureString(), "fr");
    EXPECT_EQ(exits, 0);

    // The system's language removes the setting; a confirmed restart quits.
    Button(*chooser, "System language")->click();
    ASSERT_NE(question = Question(), nullptr);
    question->btnConfirm->click();
    ASSERT_NE(restart = Question(), nullptr);
    restart->btnConfirm->click();
    PumpShortly();
    EXPECT_EQ(Stored(), std::nullopt);
    EXPECT_EQ(exits, 1);
}

TEST_F(LanguageChangeControlTest, InAShortWindowTheListScrollsToItsLastLanguage)
{
    LanguageChangeControl* const chooser = ShowChooser();
    ASSERT_NE(chooser, nullptr);
    QWidget* const window = chooser->window();
    // A resize cannot go below a widget's minimum size, so the minimum is lifted first.
    window->setMinimumSize(0, 0);
    window->resize(900, 360);
    PumpUntil([chooser] { return chooser->height() < 360; });
    PumpShortly();
    auto* const scroller = chooser->findChild<QScrollArea*>();
    ASSERT_NE(scroller, nullptr);
    QRadioButton* const last = chooser->Buttons().last();
    ASSERT_EQ(last->text(), "Simplified Chinese");
    // Maps the button into the viewport on each call, so the same check works before and after
    // scrolling. It is true only when the whole button is inside.
    const auto shown = [&] {
        const QRect place(last->mapTo(scroller->viewport(), QPoint(0, 0)), last->size());
        return scroller->viewport()->rect().contains(place);
    };
    // The last button has to start out of view, or the check after scrolling would prove nothing.
    EXPECT_FALSE(shown()) << chooser->height() << " " << scroller->viewport()->height() << " "
                          << last->mapTo(scroller->viewport(), QPoint(0, 0)).y() << " " << window->height();
    scroller->verticalScrollBar()->setValue(scroller->verticalScrollBar()->maximum());
    PumpShortly();
    EXPECT_TRUE(shown());
    QTest::mouseClick(last, Qt::LeftButton);
    EXPECT_NE(Question(), nullptr);
}

// The columns of a grab of the widget holding dark ink: the first and the
// last, or -1 and -1 when there is none.
std::pair<int, int> InkColumns(QWidget& widget)
{
    const QImage picture = widget.grab().toImage();
    // The middle pixel of the top row is taken as the background, so a widget passed in must have
    // no text there.
    const int background = qGray(picture.pixel(picture.width() / 2, 0));
    return Testing::InkColumns(picture, picture.rect(), Testing::StandsOutFrom(background));
}

// A language's name keeps the same distance from the edge it starts at in
// both directions: in Arabic that is the right edge.
TEST(LanguageButtonLookTest, TheNameIsIndentedFromTheEdgeItStartsAtInBothDirections)
{
    const auto inset = [](Qt::LayoutDirection direction) {
        QRadioButton button(QStringLiteral("Deutsch"));
        button.setLayoutDirection(direction);
        button.setStyleSheet(LanguageChangeControl::TextRadioButtonStyle);
        button.resize(300, 40);
        const auto [first, last] = InkColumns(button);
        EXPECT_GE(first, 0) << "no text drawn";
        // In a button 300 wide, a last ink column of 279 gives 300 - 1 - 279 = 20, the same inset
        // as a first column of 20 from the left.
        return direction == Qt::LeftToRight ? first : button.width() - 1 - last;
    };
    const int leftToRight = inset(Qt::LeftToRight);
    EXPECT_GE(leftToRight, 20);
    // The left inset is measured at the D and the right one at the h, whose shapes leave different
    // gaps, hence the tolerance.
    EXPECT_NEAR(inset(Qt::RightToLeft), leftToRight, 3);
}

} // namespace
} // namespace Quorbel::Testing
