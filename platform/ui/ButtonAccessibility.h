#pragma once

class QAbstractButton;
class QString;

namespace Quorbel::Platform {

// The accessible name of a button that shows no words, only an icon or a sign
// such as "+" or "×": its tool tip, which says in the user's language what
// the button does. Screen readers read that name, and the walks that drive
// the program through the accessibility tree find the button by it. Buttons
// that show words keep Qt's own accessibility, named by their text.
class ButtonAccessibility {
public:
    // Once, after the application object exists and before the first window shows.
    static void Install();
    // Whether a button's text has a letter or a digit.
    static bool ShowsWords(const QString& text);
    // The name the rule gives: the accessible name where one is set, else
    // the text where it shows words, else the tool tip.
    static QString Name(const QAbstractButton& button);
};

} // namespace Quorbel::Platform
