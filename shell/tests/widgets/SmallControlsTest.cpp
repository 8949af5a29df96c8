/*
 * Drives small input and status widgets and checks what a user would see: word suggestions after a
 * trigger character, a watermark, a loading overlay and a button with two pictures. Most input is
 * made up and sent straight to the widget, so the checks that follow can read its state at once.
 * The suggestion tests first ask the box directly, with a text and a caret position, then type key
 * by key and pick from its menu. Widgets are local to each test, so no state passes from one to
 * the next.
 */
#include "shell/widgets/AutoComplateTextBox.h"
#include "shell/widgets/ImageButton.h"
#include "shell/widgets/LoadingControl.h"
#include "shell/widgets/WatermarkTextBox.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPixmap>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace Quorbel {
namespace {

// Sends one key press per character and no release. The key code is 0, so the widget can only go
// by the event's text. sendEvent returns after the press is handled, and going straight to the
// target means it needs no keyboard focus.
void Type(QWidget* target, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
    }
}

TEST(SmallControlsTest, SuggestionsFollowTheWordAfterTheTrigger)
{
    // Commas and spaces both separate, and runs of them count as one: "cat, dog  cat,bird" splits
    // into cat, dog, cat, bird and comes out sorted with cat once. Text made of separators alone
    // gives an empty list, not a list holding an empty word.
    struct Case {
        QString dictionary;
        QStringList sorted;
    } const dictionaries[] = {
        {"cat, dog  cat,bird", {"bird", "cat", "dog"}},
        {"", {}},
        {" ,, ", {}},
    };
    for (const auto& c : dictionaries)
        EXPECT_EQ(AutoComplateTextBox::GetSortedDictionaryFromString(c.dictionary), c.sorted) << c.dictionary.toStdString();

    AutoComplateTextBox box;
    box.SetDictionary({"pam", "paul", "zed", "paul"});
    EXPECT_EQ(box.Dictionary(), (QStringList{"pam", "paul", "zed"}));
    // The caret counts the characters before it, and the word is read back from there: "hi @pa
    // there" at 6 offers the same as "hi @pa". In "@pa x" at 5 the word is "x", which has no
    // trigger, so nothing is offered. A lone "@" matches the whole dictionary.
    struct Offer {
        QString text;
        int caret;
        QStringList words;
    } const offers[] = {
        {"hi @pa", 6, {"pam", "paul"}}, {"hi @pa there", 6, {"pam", "paul"}}, {"hi @PAU", 7, {}},
        {"hi pa", 5, {}},               {"@", 1, {"pam", "paul", "zed"}},    {"@pa x", 5, {}},
        {"@q", 2, {}},
    };
    for (const auto& o : offers)
        EXPECT_EQ(box.Suggestions(o.text, o.caret), o.words) << o.text.toStdString() << " at " << o.caret;

    // More than one character is refused with an exception, not cut down to the first.
    EXPECT_THROW(box.SetMenuTrigger("##"), std::invalid_argument);
    box.SetMenuTrigger("#");
    EXPECT_EQ(box.Suggestions("#z", 2), QStringList{"zed"});
    // Only one trigger holds at a time: once it is "#", a word after "@" is plain text.
    EXPECT_TRUE(box.Suggestions("@z", 2).isEmpty());
}

TEST(SmallControlsTest, AtMostSixSuggestionsInDictionaryOrderAndTheCaseCounts)
{
    AutoComplateTextBox box;
    EXPECT_TRUE(box.Dictionary().isEmpty());
    EXPECT_TRUE(box.Suggestions("@", 1).isEmpty()) << "no words yet, nothing offered";
    // Ten words, out of order. Eight start with "ab", so "@ab" must lose ab7 and ab8 to the limit
    // of six, while "@ab7" still finds its word: the limit applies to the matches, not to the
    // dictionary. Ab0 sorts first and matches "@" and "@Ab" but not "@ab".
    box.SetDictionary({"ab8", "ab1", "Ab0", "ab7", "ab3", "ab5", "ab2", "ab6", "ab4", "b"});
    struct Offer {
        QString text;
        QStringList words;
    } const offers[] = {
        {"@ab", {"ab1", "ab2", "ab3", "ab4", "ab5", "ab6"}},
        {"@", {"Ab0", "ab1", "ab2", "ab3", "ab4", "ab5"}},
        {"@Ab", {"Ab0"}},
        {"@AB", {}},
        {"@ab7", {"ab7"}},
    };
    for (const auto& o : offers)
        EXPECT_EQ(box.Suggestions(o.text, static_cast<int>(o.text.size())), o.words) << o.text.toStdString();

    // The trigger is announced only when it changes.
    QStringList raised;
    QObject::connect(&box, &AutoComplateTextBox::PropertyChanged, [&](const QString& name) { raised << name; });
    box.SetMenuTrigger("@");
    box.SetMenuTrigger("#");
    box.SetMenuTrigger("#");
    EXPECT_THROW(box.SetMenuTrigger("##"), std::invalid_argument);
    EXPECT_EQ(box.MenuTrigger(), "#");
    box.SetMenuTrigger("");
    // Two notices from five calls: "@" is already the trigger, the first "#" counts, the second
    // changes nothing, "##" throws without a notice, and the empty string is accepted as a change.
    EXPECT_EQ(raised, (QStringList{"MenuTrigger", "MenuTrigger"}));
}

TEST(SmallControlsTest, TypingTheNumberSignAndApOffersTheTwoWordsAndPickingOneCompletesIt)
{
    AutoComplateTextBox box;
    box.SetMenuTrigger("#");
    box.SetDictionary({"apple", "apricot", "avocado"});
    box.show();
    Type(&box, "#ap");
    // Stops the test here if nothing was offered, since the second menu entry is used below.
    ASSERT_TRUE(box.IsTriggered());
    QStringList offered;
    for (const QAction* action : box.SuggestionMenu()->actions())
        offered << action->text();
    EXPECT_EQ(offered, (QStringList{"apple", "apricot"}));
    // trigger() runs the action as a click on it would, with no pointer input needed.
    box.SuggestionMenu()->actions().at(1)->trigger();
    EXPECT_TRUE(box.text().startsWith("#apricot"));
    EXPECT_EQ(box.cursorPosition(), box.text().size());
}

TEST(SmallControlsTest, TypingATriggeredWordOffersAndChoosingReplacesIt)
{
    AutoComplateTextBox box;
    box.SetDictionary({"pam", "paul"});
    box.show();
    Type(&box, "hello @pa");
    EXPECT_TRUE(box.IsTriggered());
    ASSERT_EQ(box.SuggestionMenu()->actions().size(), 2);
    box.SuggestionMenu()->actions().at(1)->trigger();
    // The choice replaces only the typed "pa": the text before it and the trigger stay, and a
    // space is added with the caret behind it. The next key therefore starts a new word, "x",
    // which has no trigger and ends the offer.
    EXPECT_EQ(box.text(), "hello @paul ");
    EXPECT_EQ(box.cursorPosition(), box.text().size());
    Type(&box, "x");
    EXPECT_FALSE(box.IsTriggered());
}

TEST(SmallControlsTest, WatermarkShowsOnlyWhenEmptyAndUnfocused)
{
    // The empty text appears with both focus events, so the third case shows that focus alone
    // hides the watermark.
    struct Case {
        QString text;
        QEvent::Type focus;
        const char* state;
    } const cases[] = {
        {"", QEvent::FocusOut, WatermarkTextBox::WatermarkVisible},
        {"a", QEvent::FocusOut, WatermarkTextBox::WatermarkCollapsed},
        {"", QEvent::FocusIn, WatermarkTextBox::WatermarkCollapsed},
    };
    for (const Case& c : cases) {
        WatermarkTextBox box;
        box.SetWatermark("Search");
        box.setText(c.text);
        // The box is never shown, so the focus change is handed to it as an event rather than
        // asked of the window system.
        QFocusEvent focus(c.focus);
        QApplication::sendEvent(&box, &focus);
        EXPECT_EQ(box.VisualState(), c.state) << c.text.toStdString();
        // The placeholder must follow the state: it holds the watermark only while that is visible
        // and is empty otherwise.
        EXPECT_EQ(box.placeholderText(), box.VisualState() == WatermarkTextBox::WatermarkVisible ? "Search" : "");
    }
}

TEST(SmallControlsTest, LoadingControlNotifiesEverySetAndImageButtonSwapsWhilePressed)
{
    LoadingControl loading;
    QStringList notices;
    QObject::connect(&loading, &LoadingControl::PropertyChanged, [&notices](const QString& n) { notices << n; });
    loading.SetText("Saving");
    loading.SetText("Saving");
    loading.SetIsVisible(true);
    // The second, equal "Saving" is announced too: unlike the suggestion box's trigger, this
    // setter does not compare with the old value.
    EXPECT_EQ(notices, (QStringList{"Text", "Text", "IsVisible"}));
    EXPECT_FALSE(loading.isHidden());

    QPixmap normal(8, 8);
    normal.fill(Qt::red);
    QPixmap pressed(8, 8);
    pressed.fill(Qt::blue);
    ImageButton button;
    button.resize(40, 40);
    button.SetSource(QIcon(normal));
    button.SetPressedSource(QIcon(pressed));
    // Copies of an icon share one cache key, so comparing keys tells which icon is set without
    // comparing pixels. It is read after both sources are set, which also makes it the key to
    // return to on release.
    const qint64 normalKey = button.icon().cacheKey();
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(5, 5), button.mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&button, &down);
    EXPECT_EQ(button.icon().cacheKey(), button.PressedSource().cacheKey());
    // The buttons argument is the state after the event, so a release of the only pressed button
    // carries NoButton.
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(5, 5), button.mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&button, &up);
    EXPECT_EQ(button.icon().cacheKey(), normalKey);
}

TEST(SmallControlsTest, TheLoadingRingRepaintsOnlyItsOwnSquareAsItTurns)
{
    // Over a page, the turning ring must not repaint the page sixty times a
    // second: after the overlay's first paint, each turn repaints the ring.
    QWidget page;
    page.resize(800, 600);
    auto* loading = new LoadingControl(&page);
    loading->setGeometry(page.rect());
    // Notes the bounding box of the region each paint event asks for, before the overlay handles
    // it. Returning false lets the paint go on as usual.
    struct Paints : QObject {
        std::vector<QRect> seen;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                seen.push_back(static_cast<QPaintEvent*>(event)->region().boundingRect());
            return false;
        }
    } paints;
    // Must be in place before the page is shown, or the first, full paint would be missed and the
    // checks by index would be off.
    loading->installEventFilter(&paints);
    loading->SetIsVisible(true);
    page.show();
    // Ten seconds at most, so a ring that does not turn fails the assertion below instead of
    // hanging the test.
    const QDeadlineTimer bound(10000);
    while (paints.seen.size() < 4 && !bound.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    ASSERT_GE(paints.seen.size(), 4u);
    EXPECT_EQ(paints.seen.front(), loading->rect());
    // The middle of the 800 by 600 page is (400, 300), so the ring's square runs from (370, 270)
    // and is 60 wide and high. Index 0 is the full paint and is left out of the loop.
    const QRect square(400 - 30, 300 - 30, 60, 60);
    for (std::size_t i = 1; i < paints.seen.size(); ++i)
        EXPECT_TRUE(square.contains(paints.seen[i])) << "turn " << i;
}

} // namespace
} // namespace Quorbel
