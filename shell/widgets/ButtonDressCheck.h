#pragma once

#include <QLoggingCategory>
#include <QStringList>

class QAbstractButton;

namespace Quorbel {

Q_DECLARE_LOGGING_CATEGORY(QuorbelButtons)

// A developer's check of the running program: every button a user sees shows
// an icon (the every-page walk keeps the short list of text buttons kept so
// by design: links, chips, counts). Off unless
// the "quorbel.buttons" warnings are enabled (QT_LOGGING_RULES=
// "quorbel.buttons.warning=true"); then each bare button that shows is
// reported once, with the page it lies on:
//   quorbel.buttons: bare button "Install" QPushButton InstallButton on ShopItemPopup
class ButtonDressCheck {
public:
    // Watches the application's widgets when the check is enabled.
    static void Install();
    // Whether a showing button passes: an icon; the indicator of a check box
    // or radio button; a tool button's arrow; a face of widgets laid on it.
    static bool IsDressed(const QAbstractButton& button);
    // The page or popup a widget lies on: the type's name of the nearest
    // enclosing page or popup, which carries it as its accessible
    // description.
    static QString PageOf(const QAbstractButton& button);
};

} // namespace Quorbel
