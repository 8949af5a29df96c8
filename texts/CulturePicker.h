#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace Quorbel {

class ICultureSetting;

// Chooses the language of the run, once at start, before the first page is
// built: the language the user chose in the settings, else the first of the
// system's languages.
class CulturePicker {
public:
    // The culture name to use: the stored "CultureString" when the setting
    // exists (empty means English), else the first of the system's languages
    // (tags such as "de-DE", as QLocale::uiLanguages() gives them), else the
    // empty name, English.
    static QString PickCulture(const std::optional<QString>& cultureString, const QStringList& uiLanguages);

    // Picks the culture from the setting and the default locale's languages
    // and makes it AppResources' culture; answers the name it wrote.
    static QString ApplyCulture(const ICultureSetting& setting);
    static QString ApplyCulture(const ICultureSetting& setting, const QStringList& uiLanguages);
};

} // namespace Quorbel
