/*
 * Exercises a typed key-value store kept in a file, from single values up to damaged files and
 * parallel writers. LocalStorageManager works on a SettingsContainer, whose file has a backup
 * beside it; a value is read back by the type it was written with, and a mismatch throws instead
 * of converting. Objects are stored as JSON text on top of the string type, and the culture
 * setting is one more string key. The tests expect their keys to be absent at the start, so they
 * need a store that earlier tests have not filled.
 */
#include "foundation/settings/JsonConverter.h"
#include "foundation/settings/LocalCultureSetting.h"
#include "foundation/settings/LocalStorageManager.h"

#include "core/json/QStringJson.h"

#include <gtest/gtest.h>

#include <QFile>

#include <thread>
#include <vector>

using namespace Quorbel;

namespace {

// A record for the JSON form of the store. The round-trip checks rely on its member-wise equality,
// and a default one is what an absent key reads as.
struct Colours {
    QString name;
    std::vector<int> values;
    bool operator==(const Colours&) const = default;
};

// nlohmann::json finds this pair by argument-dependent lookup, so both functions must stay in the
// namespace of Colours.
void to_json(nlohmann::json& json, const Colours& c) { json = {{"name", c.name}, {"values", c.values}}; }
void from_json(const nlohmann::json& json, Colours& c)
{
    // at() throws when a name is missing and get_to() when the type does not fit, so a wrong shape
    // surfaces as a json exception.
    json.at("name").get_to(c.name);
    json.at("values").get_to(c.values);
}

// Reads `key` as each stored type: the written type gives the value back,
// every other type raises the type-mismatch error.
template <typename T>
void ExpectReadAs(const QString& key, const SettingValue& written)
{
    T value{};
    if (std::holds_alternative<T>(written)) {
        EXPECT_TRUE(LocalStorageManager::TryGetValue(key, value));
        EXPECT_EQ(value, std::get<T>(written));
        EXPECT_EQ(LocalStorageManager::GetValue<T>(key), std::get<T>(written));
    } else {
        // A mismatch is not reported as false, because false means that the key is absent.
        EXPECT_THROW(LocalStorageManager::TryGetValue(key, value), InvalidCastException) << key.toStdString();
        EXPECT_THROW(LocalStorageManager::GetValue<T>(key), InvalidCastException) << key.toStdString();
    }
}

} // namespace

TEST(LocalStorageManager, TypesPresentAbsentAndMismatched)
{
    // Several values sit at the edges of their types: 2147483647 is the largest qint32,
    // 5'000'000'000 needs more than 32 bits, and qint64(-1) would fit in a qint32 but must still
    // be refused as one. The empty text counts as a stored value.
    const std::vector<std::pair<QString, SettingValue>> cases = {
        {"IsCanLogKey", true},
        {"StickerViewSaveToolTipKey", false},
        {"ChoosePicToolTipKey", qint32(-7)},
        {"ownNotificationsCountKey", qint32(2147483647)},
        {"editor_open_count", qint64(5'000'000'000)},
        {"sharesCounForAds", qint64(-1)},
        {"CultureString", QString("de-DE")},
        {"selectedTab", QString("")},
        {"editor_last_run_time", QString::fromUtf8("写真 \"quoted\" \\ ünï")},
    };

    for (const auto& [key, value] : cases) {
        SCOPED_TRACE(key.toStdString());
        // Absent: every type reads its default and TryGetValue says so.
        bool b = true;
        qint32 i = 1;
        qint64 l = 1;
        QString s("x");
        // The variables start away from their defaults, so the checks below prove that a failed
        // read overwrites them.
        EXPECT_FALSE(LocalStorageManager::TryGetValue(key, b));
        EXPECT_FALSE(LocalStorageManager::TryGetValue(key, i));
        EXPECT_FALSE(LocalStorageManager::TryGetValue(key, l));
        EXPECT_FALSE(LocalStorageManager::TryGetValue(key, s));
        EXPECT_FALSE(b);
        EXPECT_EQ(i, 0);
        EXPECT_EQ(l, 0);
        // Null, and not merely empty, keeps an absent text apart from a stored "".
        EXPECT_TRUE(s.isNull());
        EXPECT_FALSE(LocalStorageManager::ContainsKey(key));

        LocalStorageManager::SetValue(key, value);
        EXPECT_TRUE(LocalStorageManager::ContainsKey(key));
        // One of these four calls matches the written type; the other three expect the exception.
        ExpectReadAs<bool>(key, value);
        ExpectReadAs<qint32>(key, value);
        ExpectReadAs<qint64>(key, value);
        ExpectReadAs<QString>(key, value);
    }
    // All keys kept side by side.
    for (const auto& [key, value] : cases)
        EXPECT_EQ(LocalStorageManager::Container().Find(key), value) << key.toStdString();
}

TEST(LocalStorageManager, OverwriteRemoveAndNullableBoolean)
{
    // Overwriting may change the type: after the second write the key holds a qint64 and its text
    // is gone.
    LocalStorageManager::SetValue("editor_open_count", QString("text"));
    LocalStorageManager::SetValue("editor_open_count", qint64(3));
    EXPECT_EQ(LocalStorageManager::GetValue<qint64>("editor_open_count"), 3);
    // 3 would fit in 32 bits, but reads go by the stored type and not by the value.
    EXPECT_THROW(LocalStorageManager::GetValue<qint32>("editor_open_count"), InvalidCastException);
    EXPECT_THROW(LocalStorageManager::GetValue<QString>("editor_open_count"), InvalidCastException);

    // The result tells whether there was something to remove; a missing key is no error.
    EXPECT_FALSE(LocalStorageManager::RemoveValue("never written"));
    EXPECT_TRUE(LocalStorageManager::RemoveValue("editor_open_count"));
    EXPECT_FALSE(LocalStorageManager::ContainsKey("editor_open_count"));
    EXPECT_FALSE(LocalStorageManager::RemoveValue("editor_open_count"));

    // The optional has three states: an absent key clears it to nullopt, while a stored false is a
    // value.
    std::optional<bool> isNew = true;
    EXPECT_FALSE(LocalStorageManager::TryGetValue("IsNewUserinfo", isNew));
    EXPECT_FALSE(isNew.has_value());
    LocalStorageManager::SetValue("IsNewUserinfo", false);
    EXPECT_TRUE(LocalStorageManager::TryGetValue("IsNewUserinfo", isNew));
    EXPECT_EQ(isNew, std::optional<bool>(false));
}

TEST(LocalStorageManager, JsonValues)
{
    const Colours colours{"mine", {0xFF8800, 0, -1}};
    LocalStorageManager::SetValue("PicColors", colours, true);
    EXPECT_EQ(LocalStorageManager::GetValue<Colours>("PicColors", true), colours);
    // The object lies in the store as ordinary text, so a plain string read returns its serialized
    // form unchanged.
    const QString text = LocalStorageManager::GetValue<QString>("PicColors");
    EXPECT_EQ(JsonConverter<Colours>::Deserialize(text), colours);
    EXPECT_EQ(text, JsonConverter<Colours>::Serialize(colours));

    // No object stores nothing and keeps the earlier value.
    LocalStorageManager::SetValue("PicColors", std::optional<Colours>(), true);
    EXPECT_EQ(LocalStorageManager::GetValue<Colours>("PicColors", true), colours);

    // Absent: the default; stored text that is not JSON of the type: the parser's error.
    Colours read{"x", {1}};
    EXPECT_FALSE(LocalStorageManager::TryGetValue("absent", read, true));
    EXPECT_EQ(read, Colours{});
    // Valid JSON of the wrong shape gets as far as from_json, where the number 5 cannot become a
    // QString. The qint32 stored next fails earlier, since it is no text to parse.
    LocalStorageManager::SetValue("PicColors", QString("{\"name\": 5}"));
    EXPECT_THROW(LocalStorageManager::GetValue<Colours>("PicColors", true), nlohmann::json::exception);
    LocalStorageManager::SetValue("PicColors", qint32(1));
    EXPECT_THROW(LocalStorageManager::GetValue<Colours>("PicColors", true), InvalidCastException);
    // A null text yields the default object instead of a parse error.
    EXPECT_EQ(JsonConverter<Colours>::Deserialize(QString()), Colours{});
}

TEST(LocalStorageManager, ValuesSurviveRestartAndTornWrites)
{
    const SettingsContainer container = LocalStorageManager::Container();
    LocalStorageManager::SetValue("DeviceInfoID", QString("wsX64-1"));
    LocalStorageManager::SetValue("editor_open_count", qint64(41));
    // This last write matters: it leaves the main file at 42 and the backup one write behind, at
    // 41, which is the value read once the main file is torn.
    LocalStorageManager::SetValue("editor_open_count", qint64(42));

    // A new process finds the file; a second container is independent.
    const SettingsContainer reopened(LocalStorageKey::QuorbelContainerKey);
    EXPECT_EQ(reopened.GetValue<qint64>("editor_open_count"), 42);
    EXPECT_EQ(reopened.GetValue<QString>("DeviceInfoID"), "wsX64-1");
    const SettingsContainer rateUs(LocalStorageKey::RateUsContainer);
    EXPECT_FALSE(rateUs.ContainsKey("DeviceInfoID"));
    rateUs.SetValue("shown", true);
    EXPECT_FALSE(container.ContainsKey("shown"));

    // The file is cut short in the middle of writing: the earlier values stay readable.
    QFile file(container.FilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QByteArray whole = file.readAll();
    ASSERT_TRUE(file.resize(whole.size() / 2));
    file.close();
    EXPECT_EQ(container.GetValue<QString>("DeviceInfoID"), "wsX64-1");
    EXPECT_EQ(container.GetValue<qint64>("editor_open_count"), 41);

    // Writing again after the torn file keeps everything and mends the file.
    container.SetValue("IsCanLogKey", true);
    EXPECT_EQ(container.GetValue<QString>("DeviceInfoID"), "wsX64-1");
    EXPECT_TRUE(container.GetValue<bool>("IsCanLogKey"));
    // Without the backup the value can come from the main file alone, which shows that the write
    // repaired it.
    QFile::remove(container.FilePath() + ".bak");
    EXPECT_TRUE(container.GetValue<bool>("IsCanLogKey"));

    // Garbage in both files: nothing is readable, but nothing throws and a write starts afresh.
    for (const QString& path : {container.FilePath(), container.FilePath() + ".bak"}) {
        QFile garbage(path);
        ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
        garbage.write("\x01not json");
    }
    EXPECT_FALSE(container.ContainsKey("IsCanLogKey"));
    container.SetValue("IsCanLogKey", false);
    EXPECT_FALSE(container.GetValue<bool>("IsCanLogKey"));
    EXPECT_TRUE(container.ContainsKey("IsCanLogKey"));
}

TEST(LocalStorageManager, ConcurrentWritersLoseNoKey)
{
    // The 40 keys share one file, so a write has to read, change and save it as one step. If two
    // threads started from the same earlier content, the later save would drop the other's key.
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([t] {
            for (int i = 0; i < 10; ++i)
                LocalStorageManager::SetValue(QString("k%1_%2").arg(t).arg(i), qint32(i));
        });
    }
    // The reads below need finished writers, and destroying a std::thread that is still joinable
    // would end the process.
    for (std::thread& writer : writers)
        writer.join();
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(LocalStorageManager::GetValue<qint32>(QString("k%1_%2").arg(t).arg(i)), i);
}

TEST(LocalCultureSetting, StoredCultureString)
{
    // Created once, yet it sees the writes made later, so the value is looked up when
    // CultureString is called.
    const LocalCultureSetting setting;
    EXPECT_FALSE(setting.CultureString().has_value());
    LocalCultureSetting::SetCultureString(QString("pt-BR"));
    EXPECT_EQ(setting.CultureString(), QString("pt-BR"));
    // Clearing the culture stores an empty text and keeps the key, so the setting is then present
    // but empty, unlike the never-written state above.
    LocalCultureSetting::SetCultureString(std::nullopt);
    ASSERT_TRUE(setting.CultureString().has_value());
    EXPECT_EQ(*setting.CultureString(), "");
    LocalStorageManager::SetValue("CultureString", qint32(3));
    EXPECT_THROW(setting.CultureString(), InvalidCastException);
}
