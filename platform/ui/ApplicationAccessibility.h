#pragma once

namespace Quorbel::Platform {

// The program as a screen reader meets it: its windows, but not the widgets
// embedded in a graphics scene. Such a widget is a window to Qt and is drawn
// only through the view of its scene (a card stack's cards), so it was listed
// as a nameless window beside the program's own, outside the page that shows
// it; the view describes it among its own children instead.
class ApplicationAccessibility {
public:
    // Once, before anything asks for the application's accessible.
    static void Install();
};

} // namespace Quorbel::Platform
