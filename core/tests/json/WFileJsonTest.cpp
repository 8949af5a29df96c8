/*
 * Reads and writes a small record as JSON through WFile. The tests plant file contents with
 * PutFile, run the asynchronous calls to their end with Await, and then look at the record, the
 * exception or the folder. A failed read must name the file and leave the disk as it was.
 */
#include "core/files/IOException.h"
#include "core/files/WFileJson.h"
#include "core/json/JsonReadException.h"
#include "core/json/QtJson.h"

#include "core/tests/files/AwaitTask.h"
#include "core/tests/files/FileTestSupport.h"

#include <gtest/gtest.h>

using namespace Quorbel;
using namespace Quorbel::IO;
using namespace Quorbel::Testing;

namespace {

struct MetaRecord {
    QString CachedFilePath;
    QString Key;
    QString OriginSources;
    std::optional<QDateTime> Saved;

    bool operator==(const MetaRecord&) const = default;
};
// The generated from_json fetches each listed member by its name and throws when the key is
// absent. Even the optional Saved must therefore be present, as null when it has no value. A
// member left out of this list is neither written nor read.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(MetaRecord, CachedFilePath, Key, OriginSources, Saved)

} // namespace

TEST(WFileJson, ReadsARecordByMemberNames)
{
    const WFile file("Cache\\ImageQB\\meta.c76xt");
    // Inside the raw string, the doubled backslash is a JSON escape for a single one. The keys
    // stand in another order than the members, and the unknown Extra must be ignored.
    PutFile(file.FileFullPath(),
            R"({"Key":"https://x.test/p.jpg","CachedFilePath":"Cache\\ImageQB\\d.chxx",)"
            R"("OriginSources":"","Saved":null,"Extra":1})");
    const MetaRecord record = Await(WFileJson::ReadAsJsonAsync<MetaRecord>(file));
    EXPECT_EQ(record.Key, "https://x.test/p.jpg");
    EXPECT_EQ(record.CachedFilePath, "Cache\\ImageQB\\d.chxx");
    EXPECT_TRUE(record.OriginSources.isEmpty());
    EXPECT_FALSE(record.Saved.has_value());
}

TEST(WFileJson, UnreadableFilesFailClearlyAndCreateNothing)
{
    struct Case {
        const char* name;
        QByteArray content;
    };
    const Case cases[] = {
        {"empty", ""},
        {"cut", R"({"Key":"k","CachedFilePath":)"},
        {"notjson", "\x89PNG\r\n"},
        {"wrongshape", R"({"Key":5,"CachedFilePath":"c","OriginSources":"","Saved":null})"},
        {"missingmember", R"({"Key":"k"})"},
    };
    // Broken syntax and a wrong shape must both surface as JsonReadException; another exception
    // type would leave the try block and fail the test.
    for (const auto& c : cases) {
        const WFile file(QStringLiteral("records\\%1.json").arg(c.name));
        PutFile(file.FileFullPath(), c.content);
        try {
            Await(WFileJson::ReadAsJsonAsync<MetaRecord>(file));
            ADD_FAILURE() << c.name << " was read";
        } catch (const JsonReadException& error) {
            EXPECT_EQ(error.Path(), file.FileFullPath()) << c.name;
            EXPECT_TRUE(QString(error.what()).contains(file.FileFullPath())) << c.name;
        }
        EXPECT_EQ(ReadFile(file.FileFullPath()), c.content) << c.name;
    }

    const WFile missing("records\\missing.json");
    EXPECT_THROW(Await(WFileJson::ReadAsJsonAsync<MetaRecord>(missing)), FileNotFoundException);
    EXPECT_FALSE(QFileInfo::exists(missing.FileFullPath()));
}

TEST(WFileJson, WriteReplacesTheWholeFileAndReadsBack)
{
    const WFile file("cache\\storageFiles\\record.json");
    // The old content is 5002 bytes, longer than the new record. If the write did not cut it off,
    // the leftover spaces and braces would follow the new JSON and break the read below.
    PutFile(file.FileFullPath(), QByteArray(5000, ' ') + "{}");
    const MetaRecord record{"Cache\\ImageQB\\d.chxx", "key", "1,2",
                            QDateTime(QDate(2023, 1, 2), QTime(3, 4, 5), Qt::UTC)};
    Await(WFileJson::WriteAsJsonAsync(file, record));
    EXPECT_EQ(Await(WFileJson::ReadAsJsonAsync<MetaRecord>(file)), record);
    // The record is the only file in the folder, so the write leaves no helper file beside it.
    EXPECT_EQ(FilesBelow(Local("cache/storageFiles")), QStringList{"record.json"});
    EXPECT_THROW(Await(WFileJson::WriteAsJsonAsync(WFile("ms-appx:///r.json"), record)), UnauthorizedAccessException);
}
