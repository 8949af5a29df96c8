#pragma once

#include "foundation/settings/InvalidCastException.h"
#include "foundation/settings/SettingValue.h"

#include "core/json/OptionalJson.h"

#include <nlohmann/json.hpp>

#include <QMap>
#include <QString>

#include <optional>
#include <type_traits>

namespace Quorbel {

// A named container of typed settings: one JSON file under the local folder
// ("settings/<name>.json"). Every operation reads the file anew, so the file is
// the single source of truth and a new process sees what the last one wrote.
//
// A write replaces the file atomically (temporary file, then rename) after
// keeping the last good content in "<name>.json.bak"; a file that cannot be
// read (cut short, not JSON) falls back to that copy, so a torn write never
// loses the values written before it. Writes never raise errors; a failed
// write leaves the earlier values in place. Operations of one process are
// serialised by a lock, so worker threads may use the container too.
class SettingsContainer {
public:
    explicit SettingsContainer(QString name);

    const QString& Name() const { return m_name; }
    // The file of the container (it need not exist yet).
    QString FilePath() const;

    void SetValue(const QString& key, const SettingValue& value) const;
    template <typename T>
    void SetValue(const QString& key, const T& value, bool isConvertToJson) const;

    // The stored value as T; the default of T when the key is absent. A value
    // of another type raises InvalidCastException.
    template <typename T>
    T GetValue(const QString& key) const;
    template <typename T>
    T GetValue(const QString& key, bool isConvertFromJson) const;

    template <typename T>
    bool TryGetValue(const QString& key, T& value) const;
    // With isConvertFromJson the stored text is parsed as JSON of T; text that
    // does not fit T raises the parser's error (nlohmann::json::exception).
    template <typename T>
    bool TryGetValue(const QString& key, T& value, bool isConvertFromJson) const;

    bool RemoveValue(const QString& key) const;
    bool ContainsKey(const QString& key) const;

    // The raw stored value; nothing when the key is absent.
    std::optional<SettingValue> Find(const QString& key) const;

private:
    template <typename T>
    static constexpr bool IsStoredType = std::is_same_v<T, bool> || std::is_same_v<T, qint32>
        || std::is_same_v<T, qint64> || std::is_same_v<T, QString>;

    template <typename T>
    T Unwrap(const QString& key, const SettingValue& stored) const;
    [[noreturn]] void ThrowMismatch(const QString& key, const SettingValue& stored, const char* wanted) const;
    void StoreJson(const QString& key, const nlohmann::json& json) const;

    QString m_name;
};

template <typename T>
T SettingsContainer::Unwrap(const QString& key, const SettingValue& stored) const
{
    if constexpr (std::is_same_v<T, std::optional<bool>>) {
        return Unwrap<bool>(key, stored);
    } else {
        static_assert(IsStoredType<T>, "settings hold bool, qint32, qint64 and QString; use JSON for others");
        if (const T* value = std::get_if<T>(&stored))
            return *value;
        ThrowMismatch(key, stored, std::is_same_v<T, bool> ? "Boolean"
                          : std::is_same_v<T, qint32> ? "Int32"
                          : std::is_same_v<T, qint64> ? "Int64"
                                                      : "String");
    }
}

template <typename T>
bool SettingsContainer::TryGetValue(const QString& key, T& value) const
{
    const std::optional<SettingValue> stored = Find(key);
    value = stored ? Unwrap<T>(key, *stored) : T{};
    return stored.has_value();
}

template <typename T>
bool SettingsContainer::TryGetValue(const QString& key, T& value, bool isConvertFromJson) const
{
    if (!isConvertFromJson) {
        if constexpr (IsStoredType<T> || std::is_same_v<T, std::optional<bool>>)
            return TryGetValue(key, value);
        else
            throw InvalidCastException(QStringLiteral("Setting \"%1\" of \"%2\": records are stored as JSON").arg(key, m_name));
    }
    QString text;
    const bool found = TryGetValue(key, text);
    value = text.isNull() ? T{} : nlohmann::json::parse(text.toStdString()).get<T>();
    return found;
}

template <typename T>
T SettingsContainer::GetValue(const QString& key) const
{
    T value{};
    TryGetValue(key, value);
    return value;
}

template <typename T>
T SettingsContainer::GetValue(const QString& key, bool isConvertFromJson) const
{
    T value{};
    TryGetValue(key, value, isConvertFromJson);
    return value;
}

template <typename T>
void SettingsContainer::SetValue(const QString& key, const T& value, bool isConvertToJson) const
{
    if (!isConvertToJson) {
        if constexpr (std::is_constructible_v<SettingValue, T>)
            SetValue(key, SettingValue(value));
        return;
    }
    try {
        StoreJson(key, nlohmann::json(value));
    } catch (const std::exception&) {
        // A value that cannot be converted is not stored, like a refused write.
    }
}

} // namespace Quorbel
