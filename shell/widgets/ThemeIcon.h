#pragma once

#include <QColor>
#include <QIcon>
#include <QKeySequence>
#include <QString>

class QAbstractButton;

namespace Quorbel {

// The icons of the controls a user presses. Each is named by its freedesktop
// icon name and taken from the desktop's icon theme, so that the user's theme
// draws it; where the theme has no icon of that name, or no theme is set, the
// program's own SVG of the same name ("icons/NAME.svg" in the package folder)
// draws it instead. Every name the program asks for has such a file.
class ThemeIcon {
public:
    // The theme's icon, else the packaged one; a null icon, logged, only when
    // neither exists.
    static QIcon Get(const QString& name);
    // The packaged SVG of a name (whether or not it exists).
    static QString PackagedFile(const QString& name);
    // Gives a button the named icon and a tool tip: toolTip, or the button's
    // own text when toolTip is empty, followed by the shortcut in the
    // desktop's notation where there is one. The text stays the label.
    // Set on a dressed button, also when no icon could be found for it.
    static constexpr const char* DressedProperty = "quorbelDressed";
    static void Dress(QAbstractButton& button, const QString& name, const QKeySequence& shortcut = {},
                      const QString& toolTip = {});
    // A button that showed a typed sign ("×", "←", "+", "⋯") shows the named
    // icon in its place: the sign goes, and the tool tip (toolTip, else the
    // button's own) names the button, for accessibility too.
    static void DressSign(QAbstractButton& button, const QString& name, const QString& toolTip = {});
    // An icon drawn in one colour, for the few light surfaces of the dark
    // program, where the theme's light icons would not show.
    static QIcon Tinted(const QIcon& icon, const QColor& color);
    // The tool tip Dress gives: the text, and the shortcut in brackets.
    static QString ToolTip(const QString& text, const QKeySequence& shortcut);
};

} // namespace Quorbel
