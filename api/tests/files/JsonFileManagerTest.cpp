/*
 * Runs JsonFileManager against real files below the local folder and checks both what it returns
 * and what is on disk. Read and Write go through the manager and wait for its result, while
 * LocalPath lets a test look at or damage the same file without it.
 */
#include "api/answers/Responce.h"
#include "api/files/JsonFileManager.h"
#include "core/files/StorageFolders.h"
#include "core/tests/async/AsyncTestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Quorbel;
using Quorbel::Testing::Settle;

namespace {

// Joins with a forward slash, while the tests hand the manager backslash paths, so a match also
// shows that it takes a backslash as a folder separator.
QString LocalPath(const QString& relative) { return IO::StorageFolders::LocalFolder().Path() + u'/' + relative; }

std::shared_ptr<Responce> Read(const QString& path)
{
    return Settle(JsonFileManager<Responce>::ReadFromFileAsync(path)).Value();
}

bool Write(std::shared_ptr<const Responce> value, const QString& path)
{
    return Settle(JsonFileManager<Responce>::WriteToFile(std::move(value), path)).Value();
}

} // namespace

TEST(JsonFileManager, WritesAndReadsBackUnderTheLocalFolder)
{
    const QString path = QStringLiteral("QBuser_data\\user.json");
    // Needs a local folder that does not hold this file yet.
    EXPECT_EQ(Read(path), nullptr);
    // A read changes nothing on disk: an empty file left behind by it would serve nobody and clutter the folder.
    EXPECT_FALSE(QFile::exists(LocalPath("QBuser_data/user.json"))); // reading writes nothing

    auto large = std::make_shared<Responce>();
    large->set_status(QStringLiteral("success"));
    large->set_message(QString(500, u'x'));
    ASSERT_TRUE(Write(large, path)); // the folder is created on a fresh installation
    // The second text is far shorter than the 500 characters before it, so bytes left over from
    // the first write would spoil the JSON. Status stays unset here and must read back as null,
    // not as the earlier "success".
    auto small = std::make_shared<Responce>();
    small->set_message(QStringLiteral("short"));
    small->SetDefaultValues();
    ASSERT_TRUE(Write(small, path));

    const auto read = Read(path);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->message(), "short");
    EXPECT_TRUE(read->status().isNull());
    EXPECT_EQ(read->LastUpdateTime(), small->LastUpdateTime());

    // A null value is stored as the JSON word null, so the file exists and still reads back as
    // nullptr.
    ASSERT_TRUE(Write(nullptr, path));
    EXPECT_EQ(Read(path), nullptr);
    QFile file(LocalPath("QBuser_data/user.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "null");
}

TEST(JsonFileManager, AnUnreadableFileYieldsNothingAndStaysAsItIs)
{
    ASSERT_TRUE(QDir().mkpath(IO::StorageFolders::LocalFolder().Path()));
    // Text that is not JSON, an empty file, and valid JSON with a number where status holds a
    // string.
    for (const QByteArray& content : {QByteArray("not json"), QByteArray(), QByteArray(R"({"status":5})")}) {
        QFile file(LocalPath("broken.json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        EXPECT_EQ(Read("broken.json"), nullptr);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), content);
        file.close();
    }
    // Nothing outside the local folder is read or written.
    EXPECT_FALSE(Write(std::make_shared<Responce>(), QStringLiteral("..\\outside.json")));
    EXPECT_FALSE(Write(std::make_shared<Responce>(), QStringLiteral("/tmp/outside.json")));
    // One folder down and two up ends beside the local folder, not in it.
    EXPECT_EQ(Read(QStringLiteral("a\\..\\..\\broken.json")), nullptr);
}
