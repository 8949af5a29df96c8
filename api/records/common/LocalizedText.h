#pragma once

#include "texts/AppResources.h"

#include <QString>

namespace Quorbel {

// The text of a key in the current language, or the English text given when
// the text table has none.
inline QString LocalizedText(const char* key, const char* english)
{
    return AppResources::GetString(QString::fromLatin1(key)).value_or(QString::fromUtf8(english));
}

// The same with every "%s" replaced by value.
inline QString LocalizedText(const char* key, const char* english, const QString& value)
{
    return LocalizedText(key, english).replace(QLatin1String("%s"), value);
}

} // namespace Quorbel
