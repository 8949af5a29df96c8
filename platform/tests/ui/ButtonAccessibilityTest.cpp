// Buttons that show no words are named by their tool tip; buttons with words
// keep Qt's own naming by their text; a set accessible name wins over both.
#include "platform/ui/ButtonAccessibility.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace Quorbel::Platform {
namespace {

// Puts the naming in place once for the whole suite and lets the tests read a name through
// QAccessible, the way assistive technology does.
class ButtonAccessibilityTest : public testing::Test {
protected:
    // Qt keeps the accessible interface it makes for an object, so this has to run before the
    // first button is asked.
    static void SetUpTestSuite() { ButtonAccessibility::Install(); }

    static QString NameOf(QAbstractButton& button)
    {
        QAccessibleInterface* const accessible = QAccessible::queryAccessibleInterface(&button);
        // A button without an interface gives a text that matches no expected name, so the
        // comparison fails readably and no null pointer is followed.
        return accessible ? accessible->text(QAccessible::Name) : QStringLiteral("<no interface>");
    }
};

TEST_F(ButtonAccessibilityTest, NamesEachKindOfButton)
{
    struct Case {
        const char* text;
        const char* toolTip;
        const char* accessibleName;
        const char* name;
    };
    // The rows cover the choices in turn. "+" has no word, so the tool tip names it; "&Edit" has
    // one and loses its mnemonic sign; "12" is a number and is put after the tool tip; "3" has no
    // tool tip to follow and stands alone. In the last row the accessible name wins over the tool
    // tip.
    const Case cases[] = {
        {"", "Undo (Ctrl+Z)", "", "Undo (Ctrl+Z)"}, // an icon alone
        {"+", "Create", "", "Create"},              // a sign
        {"×", "Create", "", "Create"},
        {"&Edit", "Edit (Ctrl+O)", "", "Edit"},     // words: the text, as Qt names it
        {"12", "Comments", "", "Comments 12"},      // a count follows what it counts
        {"3", "", "", "3"},
        {"", "Share", "Share the photo", "Share the photo"},
    };
    for (const Case& c : cases) {
        // A new button for each row keeps the texts of one case, and the interface Qt holds for
        // it, out of the next.
        QToolButton button;
        button.setText(QString::fromUtf8(c.text));
        button.setToolTip(QString::fromUtf8(c.toolTip));
        button.setAccessibleName(QString::fromUtf8(c.accessibleName));
        EXPECT_EQ(NameOf(button), QString::fromUtf8(c.name)) << c.text << " / " << c.toolTip;
    }
}

TEST_F(ButtonAccessibilityTest, ACardOfLabelsIsNamedByWhatTheySay)
{
    QPushButton card;
    auto* const column = new QVBoxLayout(&card);
    // The layout makes each label a child of the card, which is where the name is gathered from,
    // and the card deletes them.
    column->addWidget(new QLabel(QStringLiteral("Neon glow")));
    column->addWidget(new QLabel(QStringLiteral("<b>Stickers</b>")));
    auto* const hidden = new QLabel(QStringLiteral("Installed"));
    column->addWidget(hidden);
    // The card is not shown in this test, so isVisible() is false for all its labels. Leaving out
    // this one alone depends on its having been hidden explicitly.
    hidden->hide();
    column->addWidget(new QLabel(QStringLiteral("·")));
    // The visible words are joined by a space in layout order, without the markup; the dot holds
    // no word and drops out.
    EXPECT_EQ(NameOf(card), QStringLiteral("Neon glow Stickers"));
    card.setToolTip(QStringLiteral("Open the pack"));
    // The tool tip goes before the labels once there is one.
    EXPECT_EQ(NameOf(card), QStringLiteral("Open the pack"));
}

TEST_F(ButtonAccessibilityTest, FollowsTheButtonAfterItWasAsked)
{
    QPushButton button(QStringLiteral("+"));
    button.setToolTip(QStringLiteral("Create"));
    EXPECT_EQ(NameOf(button), QStringLiteral("Create"));
    // The interface made by the first question is reused, so the name has to be worked out anew at
    // each question and not stored.
    button.setToolTip(QStringLiteral("Close"));
    EXPECT_EQ(NameOf(button), QStringLiteral("Close"));
    button.setText(QStringLiteral("Open"));
    // The new text is a word, so it now wins over the tool tip "Close", which is still set.
    EXPECT_EQ(NameOf(button), QStringLiteral("Open"));
}

TEST_F(ButtonAccessibilityTest, AWordlessButtonIsStillAButtonToPressAndToggle)
{
    QPushButton plain;
    plain.setToolTip(QStringLiteral("Undo"));
    QAccessibleInterface* const accessible = QAccessible::queryAccessibleInterface(&plain);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Button);
    int clicks = 0;
    QObject::connect(&plain, &QAbstractButton::clicked, [&clicks] { ++clicks; });
    ASSERT_NE(accessible->actionInterface(), nullptr);
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // No event loop runs between the action and this check, so the click has to happen inside
    // doAction; one put off to a timer would leave the count at 0.
    EXPECT_EQ(clicks, 1);

    QRadioButton tab;
    tab.setToolTip(QStringLiteral("Explore"));
    tab.setCheckable(true);
    tab.setChecked(true);
    QAccessibleInterface* const tabAccessible = QAccessible::queryAccessibleInterface(&tab);
    ASSERT_NE(tabAccessible, nullptr);
    EXPECT_EQ(tabAccessible->role(), QAccessible::RadioButton);
    EXPECT_TRUE(tabAccessible->state().checkable);
    EXPECT_TRUE(tabAccessible->state().checked);
    EXPECT_EQ(tabAccessible->text(QAccessible::Name), QStringLiteral("Explore"));

    plain.setEnabled(false);
    // The interface obtained at the start is asked again, so the list of actions has to follow the
    // state of the button: a disabled one offers no press.
    EXPECT_FALSE(accessible->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
}

TEST_F(ButtonAccessibilityTest, AWordlessCheckableButtonIsAChoiceAsQtCallsOneWithWords)
{
    // A row of shapes to pick one from, a toggle on its own, and the same
    // with words, which Qt's own accessibility describes.
    QWidget row;
    QButtonGroup shapes;
    // The row is declared before its buttons and so destroyed after them. In the other order it
    // would delete children that live on the stack.
    QToolButton shape(&row);
    QToolButton other(&row);
    for (QToolButton* button : {&shape, &other}) {
        button->setCheckable(true);
        button->setAccessibleName(QStringLiteral("Shape"));
        // A button group is exclusive by default, yet its members are expected to be check boxes:
        // the role follows the autoExclusive property of the button, not its group.
        shapes.addButton(button);
    }
    shape.setChecked(true);
    QToolButton toggle;
    toggle.setCheckable(true);
    toggle.setToolTip(QStringLiteral("Layers"));
    QToolButton autoExclusive;
    autoExclusive.setCheckable(true);
    // This property is what turns the expected role from check box into radio button.
    autoExclusive.setAutoExclusive(true);
    autoExclusive.setToolTip(QStringLiteral("Mirror"));
    // This button shows a word and serves as the measure: the toggle without words has to get the
    // same role.
    QToolButton worded;
    worded.setCheckable(true);
    worded.setText(QStringLiteral("Layers"));
    struct Case {
        QAbstractButton* button;
        QAccessible::Role role;
    } const cases[] = {{&shape, QAccessible::CheckBox},
                       {&toggle, QAccessible::CheckBox},
                       {&autoExclusive, QAccessible::RadioButton},
                       {&worded, QAccessible::CheckBox}};
    for (const Case& c : cases) {
        SCOPED_TRACE(NameOf(*c.button).toStdString());
        QAccessibleInterface* const accessible = QAccessible::queryAccessibleInterface(c.button);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), c.role);
    }
    // The checked state has to come through as well as the role, or the chosen shape could not be
    // told from the others.
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(&shape)->state().checked);
}

} // namespace
} // namespace Quorbel::Platform
