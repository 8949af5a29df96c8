#pragma once

#include "texts/ICultureSetting.h"

namespace Quorbel {

// The language the user chose, kept as the local setting "CultureString".
class LocalCultureSetting : public ICultureSetting {
public:
    static inline const QString CultureStringKey = QStringLiteral("CultureString");

    std::optional<QString> CultureString() const override;
    // Stores the name; nothing stores the empty string (English).
    static void SetCultureString(const std::optional<QString>& culture);
};

} // namespace Quorbel
