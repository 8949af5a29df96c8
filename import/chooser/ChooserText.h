#pragma once

#include "texts/AppResources.h"

#include <QString>

namespace Quorbel::Controls {

// The chooser's text of key, or the English words while the table lacks it.
inline QString ChooserText(const char* key, const char* english)
{
    return AppResources::GetString(QString::fromLatin1(key)).value_or(QString::fromLatin1(english));
}

} // namespace Quorbel::Controls
