#pragma once

class QAbstractButton;
class QString;

namespace Quorbel::Platform {

// The accessible name of a button that shows no words, only an icon, a sign
// such as "+" or "×", or a count: its tool tip (followed by the count), which says in the user's language what
// the button does. Screen readers read that name, and the walks that drive
// the program through the accessibility tree find the button by it; a button
// without a tool tip whose face is made of labels (a shop's card) is named by
// what they say. Buttons
// that show words keep Qt's own accessibility, named by their text.
class ButtonAccessibility {
public:
    // Once, after the application object exists and before the first window shows.
    static void Install();
    // Whether a button's text has a letter.
    static bool ShowsWords(const QString& text);
    // The name the rule gives: the accessible name where one is set, else
    // the text where it shows words, else the tool tip, else what the labels
    // on its face say.
    static QString Name(const QAbstractButton& button);
};

} // namespace Quorbel::Platform
