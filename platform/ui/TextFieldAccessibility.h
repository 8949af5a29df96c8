#pragma once

class QString;
class QWidget;

namespace Quorbel::Platform {

// The accessible name of a text field that nothing else names: the hint it
// shows while empty (its placeholder, in the user's language). Qt names a
// field by its accessible name or by a label made its buddy, and reads the
// placeholder only as a description, so a search box or a sign-in field
// showing "Search" or "Username" was nameless to screen readers and to the
// walks that find controls by name.
class TextFieldAccessibility {
public:
    // Once, after the application object exists and before the first window
    // shows: each text field takes its name as it is shown.
    static void Install();
    // The name the rule gives the field: its accessible name where one is
    // set, else nothing where a label is its buddy (Qt names it by the
    // label), else its placeholder.
    static QString Name(const QWidget& field);
};

} // namespace Quorbel::Platform
