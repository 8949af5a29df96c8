/*
 * Forwards each call to a SettingsContainer opened for the shared container name, so callers need
 * neither the name nor an object of their own. No state is kept here.
 */
#pragma once

#include "foundation/settings/LocalStorageKey.h"
#include "foundation/settings/SettingsContainer.h"

namespace Quorbel {

// The program's small values between runs, in the settings container
// "QuorbelContainer". See SettingsContainer for the rules of reads and writes.
class LocalStorageManager {
public:
    // Returns a new container object by value on every call, and each method below works on such a
    // temporary.
    static SettingsContainer Container() { return SettingsContainer(LocalStorageKey::QuorbelContainerKey); }

    // Takes a SettingValue, the form for plain values. Passing a third argument selects the
    // template below instead, which hands the conversion flag on.
    static void SetValue(const QString& key, const SettingValue& value) { Container().SetValue(key, value); }
    template <typename T>
    static void SetValue(const QString& key, const T& value, bool isConvertToJson)
    {
        Container().SetValue(key, value, isConvertToJson);
    }

    template <typename T>
    static T GetValue(const QString& key)
    {
        return Container().GetValue<T>(key);
    }
    template <typename T>
    static T GetValue(const QString& key, bool isConvertFromJson)
    {
        return Container().GetValue<T>(key, isConvertFromJson);
    }

    // Returns whether the key was found and delivers the value through the reference, which lets
    // callers tell a missing key from a stored default. T is deduced from the variable passed, so
    // its type decides how the setting is read.
    template <typename T>
    static bool TryGetValue(const QString& key, T& value)
    {
        return Container().TryGetValue(key, value);
    }
    template <typename T>
    static bool TryGetValue(const QString& key, T& value, bool isConvertFromJson)
    {
        return Container().TryGetValue(key, value, isConvertFromJson);
    }

    static bool RemoveValue(const QString& key) { return Container().RemoveValue(key); }
    static bool ContainsKey(const QString& key) { return Container().ContainsKey(key); }
};

} // namespace Quorbel
