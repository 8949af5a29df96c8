#include "texts/CulturePicker.h"

#include "texts/AppResources.h"
#include "texts/ICultureSetting.h"

#include <QLocale>

namespace Quorbel {

QString CulturePicker::PickCulture(const std::optional<QString>& cultureString, const QStringList& uiLanguages)
{
    if (cultureString)
        return *cultureString;
    return uiLanguages.isEmpty() ? QString() : uiLanguages.first();
}

QString CulturePicker::ApplyCulture(const ICultureSetting& setting)
{
    return ApplyCulture(setting, QLocale().uiLanguages());
}

QString CulturePicker::ApplyCulture(const ICultureSetting& setting, const QStringList& uiLanguages)
{
    const QString culture = PickCulture(setting.CultureString(), uiLanguages);
    AppResources::SetCulture(culture);
    return culture;
}

} // namespace Quorbel
