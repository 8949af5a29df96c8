#pragma once

#include <QObject>
#include <QString>

namespace Quorbel {

// Grows the fonts that style sheets give in pixels by the language's font
// scale. The application font grows for scripts that read small at the Latin
// size, but a style sheet's "font-size: 16px" names a size of its own and
// would keep the script small; so while a scale above 1 is set, every widget's
// own style sheet has its pixel font sizes multiplied, when it is set or
// changed. Sizes in points follow the application font and are left alone.
class StyleSheetFontScaler final : public QObject {
    Q_OBJECT

public:
    // The sheet with each pixel font size (font-size, or the size in the font
    // shorthand) times scale, rounded to whole pixels.
    static QString Scaled(const QString& sheet, double scale);

    // From now on; 1 leaves the style sheets as they are written.
    static void SetScale(double scale);
    static double Scale();
    // A font size in pixels chosen in code, grown as the style sheets' sizes
    // are (the program's own texts only: never the user's text on a picture).
    static int Pixels(int pixels);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
    static StyleSheetFontScaler& Instance();

    double m_scale = 1;
};

} // namespace Quorbel
