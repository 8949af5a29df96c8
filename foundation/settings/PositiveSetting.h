#pragma once

#include "foundation/settings/SettingsContainer.h"

#include <limits>
#include <optional>

namespace Quorbel {

// Replaces value with the count stored under key, as either integer type,
// when there is one that fits T and is above zero; otherwise value keeps
// what it held (its default).
template <typename T>
void ReadPositiveSetting(const SettingsContainer& container, const QString& key, T& value)
{
    const std::optional<SettingValue> stored = container.Find(key);
    if (!stored)
        return;
    qint64 number = 0;
    if (const qint32* const small = std::get_if<qint32>(&*stored))
        number = *small;
    else if (const qint64* const large = std::get_if<qint64>(&*stored))
        number = *large;
    if (number > 0 && number <= std::numeric_limits<T>::max())
        value = static_cast<T>(number);
}

} // namespace Quorbel
