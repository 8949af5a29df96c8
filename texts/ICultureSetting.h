#pragma once

#include <QString>

#include <optional>

namespace Quorbel {

// Where the language the user chose is kept: the local setting
// "CultureString" of the shell's settings store, which implements this.
class ICultureSetting {
public:
    virtual ~ICultureSetting() = default;

    // The stored culture name; nothing when the setting does not exist. A
    // stored null reads as the empty string, which means English.
    virtual std::optional<QString> CultureString() const = 0;
};

} // namespace Quorbel
