#pragma once

#include <QAccessible>

class QObject;
class QWidget;

namespace Quorbel::Platform {

// What an overlay takes out of reach (a page's no-network bar over its
// content, a popup or question over the pages under it, whether hidden under
// its panel or dimmed in sight around it) is not offered to the keyboard nor,
// out of sight, to a screen reader: while covered out of sight, a widget says
// it is not showing, so that what it holds is left out with it; once
// uncovered it is offered again.
// The widget itself stays shown, so nothing in it hears a hide (a page that
// unloads, a list that reloads, a card that lets its contents go), and it is
// drawn in full the moment the overlay starts to go.
//
// A widget is covered while any of its coverers holds it; a coverer that is
// destroyed lets go. The widgets that can say so are those Qt describes as
// plain widgets (a QWidget or a QFrame, of the program's own classes among
// them) and the scroll areas that ScrollAreaAccessibility describes.
class CoveredAccessibility {
public:
    // Once, after the application object exists and before the first window shows.
    static void Install();

    // A widget covered in sight (dimmed around a centred popup) is out of the
    // keyboard's reach only: it is still drawn, and a reader still reads it
    // as showing, as the eye sees it. Out of sight, it is neither.
    static void Cover(QWidget& widget, const QObject& by, bool inSight = false);
    static void Uncover(QWidget& widget, const QObject& by);
    static bool IsCovered(const QWidget& widget);
    // Whether the widget or one of the widgets it lies in is covered: out of
    // sight, so the keyboard's focus does not belong there either.
    static bool IsWithinCovered(const QWidget& widget);

    // A plain widget's description in that role, which follows its cover.
    static QAccessibleInterface* Describe(QWidget* widget, QAccessible::Role role);
};

} // namespace Quorbel::Platform
