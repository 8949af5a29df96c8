/*
 * Keeps typed settings in a JSON file and holds no values in memory between calls. A change loads
 * the current values, edits a copy and saves both states, the old one as the backup and the new
 * one as the file; a lookup only loads. The type name stored beside each value decides how it is
 * read back. JSON errors while reading make the loader turn to the backup and then to an empty
 * map.
 */
#include "foundation/settings/SettingsContainer.h"

#include "core/files/StorageFolders.h"
#include "core/files/WholeFile.h"
#include "core/files/WriteFailures.h"
#include "core/json/DepthLimitedParse.h"
#include "core/json/QStringJson.h"

#include <QDir>
#include <QFile>

#include <mutex>

namespace Quorbel {

namespace {

using Values = QMap<QString, SettingValue>;

// One mutex serves all containers, because two objects with the same name share a file. It is not
// recursive, so a method that holds it must not call another one that locks.
std::mutex& StoreMutex()
{
    static std::mutex mutex;
    return mutex;
}

// The names must stand in the order of the alternatives of SettingValue: a qint64 has index 2 and
// gives "Int64". FromJson compares against the same texts.
const char* TypeName(const SettingValue& value)
{
    static constexpr const char* names[] = {"Boolean", "Int32", "Int64", "String"};
    return names[value.index()];
}

// An unknown type name gives nothing, and ReadFile skips just that entry. A missing member or a
// value of the wrong kind throws instead, which makes the whole file count as unreadable.
std::optional<SettingValue> FromJson(const nlohmann::json& entry)
{
    const std::string type = entry.at("type").get<std::string>();
    const nlohmann::json& value = entry.at("value");
    if (type == "Boolean")
        return value.get<bool>();
    if (type == "Int32")
        return value.get<qint32>();
    if (type == "Int64")
        return value.get<qint64>();
    if (type == "String")
        return value.get<QString>();
    return std::nullopt;
}

// Nothing when the file is missing or cannot be read as a settings file.
std::optional<Values> ReadFile(const QString& path)
{
    // Far past the settings a run writes; a file longer than that, or
    // nested deeper than any settings file is, was not written by us.
    constexpr qint64 MaxFileBytes = 16LL * 1024 * 1024;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxFileBytes)
        return std::nullopt;
    try {
        const QByteArray text = file.readAll();
        const nlohmann::json json = Json::ParseDepthLimited(text.constData(), text.constData() + text.size());
        Values values;
        for (const auto& [key, entry] : json.at("values").items()) {
            if (std::optional<SettingValue> value = FromJson(entry))
                values.insert(QString::fromStdString(key), std::move(*value));
        }
        return values;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

QByteArray ToBytes(const Values& values)
{
    nlohmann::json entries = nlohmann::json::object();
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        nlohmann::json value;
        std::visit([&value](const auto& v) { value = v; }, it.value());
        // Booleans and integers never become JSON null, so only a text can arrive here as null. It
        // is written as a string to keep matching its "String" type.
        if (value.is_null())
            value = "";
        // A qint32 of 640 under "width" becomes "width": {"type": "Int32", "value": 640}.
        entries[it.key().toStdString()] = {{"type", TypeName(it.value())}, {"value", value}};
    }
    const nlohmann::json json = {{"version", 1}, {"values", entries}};
    return QByteArray::fromStdString(json.dump(1));
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    const IO::WriteOutcome written = IO::WholeFile::Write(path, bytes);
    IO::WriteFailures::Instance().Report(written);
    return written.Ok();
}

// The values of the container: the file, else the copy of its last good
// content, else none.
Values Load(const QString& path)
{
    if (std::optional<Values> values = ReadFile(path))
        return *values;
    if (std::optional<Values> values = ReadFile(path + QStringLiteral(".bak")))
        return *values;
    return {};
}

// Keeps the previous values as the backup first, so that whichever of the two
// writes is cut short, one file still holds a whole state.
bool Save(const QString& path, const Values& previous, const Values& values)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // When the backup cannot be written, && stops before the file itself is touched.
    return WriteFile(path + QStringLiteral(".bak"), ToBytes(previous)) && WriteFile(path, ToBytes(values));
}

} // namespace

SettingsContainer::SettingsContainer(QString name) : m_name(std::move(name)) {}

QString SettingsContainer::FilePath() const
{
    return QDir(IO::StorageFolders::LocalFolder().Path()).filePath(QStringLiteral("settings/%1.json").arg(m_name));
}

// The lock spans loading and saving; otherwise two threads could start from the same state and the
// later save would drop the other's key.
void SettingsContainer::SetValue(const QString& key, const SettingValue& value) const
{
    try {
        const std::lock_guard lock(StoreMutex());
        const QString path = FilePath();
        const Values previous = Load(path);
        Values values = previous;
        values.insert(key, value);
        Save(path, previous, values);
    } catch (const std::exception&) {
        // Writes never fail towards the caller; the earlier value stays.
    }
}

// A JSON null stores nothing, so an earlier value under the key stays.
void SettingsContainer::StoreJson(const QString& key, const nlohmann::json& json) const
{
    if (json.is_null())
        return;
    SetValue(key, SettingValue(QString::fromStdString(json.dump())));
}

std::optional<SettingValue> SettingsContainer::Find(const QString& key) const
{
    const std::lock_guard lock(StoreMutex());
    const Values values = Load(FilePath());
    const auto it = values.constFind(key);
    if (it == values.cend())
        return std::nullopt;
    return it.value();
}

// True only when the key was present and both writes succeeded; an absent key leaves the files
// untouched.
bool SettingsContainer::RemoveValue(const QString& key) const
{
    const std::lock_guard lock(StoreMutex());
    const QString path = FilePath();
    const Values previous = Load(path);
    Values values = previous;
    if (values.remove(key) == 0)
        return false;
    return Save(path, previous, values);
}

// Takes no lock of its own, since Find already does.
bool SettingsContainer::ContainsKey(const QString& key) const
{
    return Find(key).has_value();
}

void SettingsContainer::ThrowMismatch(const QString& key, const SettingValue& stored, const char* wanted) const
{
    // The multi-argument arg() fills all places in one pass, so a key that itself contains "%2"
    // stays as it is.
    throw InvalidCastException(QStringLiteral("Setting \"%1\" of \"%2\" holds a %3, not a %4")
                                   .arg(key, m_name, QString::fromLatin1(TypeName(stored)), QString::fromLatin1(wanted)));
}

} // namespace Quorbel
