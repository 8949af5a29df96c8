#pragma once

#include <QFont>
#include <QString>
#include <Qt>

namespace Quorbel {

// What the language of the run changes besides its texts, set once at start
// where the language is chosen: the direction rows, bars and panels run in,
// and the application font.
//
// The application font names, after the desktop's own family, the fonts that
// draw the scripts of the text table, the language's own first, so that a Han
// character takes the Chinese, Japanese or Korean form its reader expects and
// Thai does not fall to whatever font the system's fallback order puts first;
// Qt's fallback chain covers what none of them has.
//
// Thai, Bengali and Devanagari have no capitals and set their letters on the
// band of the Latin x-height; at the size that suits Latin they read small.
// For them the font grows until the body of their letters reaches halfway
// between the Latin x-height and cap height, where fonts drawn to sit beside
// Latin put it. It never shrinks.
class LanguageLook final {
public:
    LanguageLook() = delete;

    // code: the registered culture code of the active language ("ar"); the
    // empty string for English.
    static Qt::LayoutDirection Direction(const QString& code);
    // The application font for the language, made from the desktop's font.
    static QFont Font(const QString& code, const QFont& base);
    // How much that font grows over the desktop's: 1 for most languages.
    static double FontScale(const QString& code, const QFont& base);
    // Sets both on the running application, and grows the pixel font sizes
    // of style sheets by the same scale.
    static void Apply(const QString& code);
};

} // namespace Quorbel
