/*
 * Turns Qt locales into a lower-case language code and an upper-case region code; the language
 * follows the culture set in AppResources, while the region comes from the system locale alone.
 */
#include "foundation/info/CultureCodes.h"

#include "texts/AppResources.h"

#include <QLocale>

namespace Quorbel {

QString CultureCodes::LanguageCode()
{
    const QString culture = AppResources::Culture().value_or(QString());
    const QLocale locale = culture.isEmpty() ? QLocale::system() : QLocale(culture);
    // QLocale falls back to the C locale for a name it cannot parse, so an unknown culture ends
    // here as an empty code.
    if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage)
        return QString();
    return QLocale::languageToCode(locale.language(), QLocale::ISO639Part1).toLower();
}

QString CultureCodes::CountryCode()
{
    const QLocale::Territory territory = QLocale::system().territory();
    if (territory == QLocale::AnyTerritory)
        return QString();
    return QLocale::territoryToCode(territory).toUpper();
}

} // namespace Quorbel
