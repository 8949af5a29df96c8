#pragma once

#include <QLoggingCategory>
#include <QStringList>

class QAbstractButton;

namespace Quorbel {

Q_DECLARE_LOGGING_CATEGORY(QuorbelButtons)

// A developer's check of the running program: every button a user sees shows
// an icon, or was made to show its words alone (KeepWords: links,
// chips, counts). Off unless
// the "quorbel.buttons" warnings are enabled (QT_LOGGING_RULES=
// "quorbel.buttons.warning=true"); then each bare button that shows is
// reported once, with the page it lies on:
//   quorbel.buttons: bare button "Install" QPushButton InstallButton on ShopItemPopup
class ButtonDressCheck {
public:
    // A button that shows no icon by design: its words are what it offers
    // (a tag, a count, a name, a link in a sentence's place, the value it
    // shows), or it shows nothing (a dimmed layer that closes what lies over
    // it). Said where the button is made, so that any other button without
    // an icon stands out.
    static constexpr const char* WordsFaceProperty = "quorbelWordsFace";
    static void KeepWords(QAbstractButton& button);
    // Watches the application's widgets when the check is enabled.
    static void Install();
    // Whether a showing button passes: an icon; the indicator of a check box
    // or radio button; a tool button's arrow; a face of widgets laid on it;
    // words kept by design.
    static bool IsDressed(const QAbstractButton& button);
    // The page or popup a widget lies on: the type's name of the nearest
    // enclosing page or popup, which carries it as its accessible
    // description.
    static QString PageOf(const QAbstractButton& button);
};

} // namespace Quorbel
