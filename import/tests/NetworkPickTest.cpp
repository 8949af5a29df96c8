#include "api/records/community/Photo.h"
#include "core/files/WFile.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "import/network/NetworkPick.h"
#include "import/tests/support/PictureFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace Quorbel::Import {
namespace {

using Testing::Settle;

std::shared_ptr<Photo> MakePhoto(const QString& id, const QString& title, std::optional<QStringList> tags)
{
    auto photo = std::make_shared<Photo>();
    photo->set_id(id);
    photo->set_mainTitle(title);
    photo->set_tags(std::move(tags));
    return photo;
}

// A download as the image cache keeps it, in the cache's own folder.
IO::WFile CachedDownload(const QByteArray& bytes, const QString& origins)
{
    IO::WFile download(QStringLiteral("Cache/images/5f3a.chxx"), origins);
    const QString path = download.FileFullPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return download;
}

QByteArray BytesOf(const IO::WFile& file) { return Testing::ReadFile(file.FileFullPath()); }

TEST(NetworkPickTest, CreditRuleAcrossTagsTitleAndMessage)
{
    struct Case {
        const char* name;
        QStringList tags;
        QString title;
        QString message;
        bool credits;
    } const cases[] = {
        {"tag in mixed case", {"sky", "ReWorkable"}, "A sunset", {}, true},
        {"hashtag in the message", {}, "A sunset", "free to edit #REWORKABLE", true},
        {"hashtag in the title", {}, "sunset #ReWorkable", {}, true},
        {"the word without its hash", {"sky"}, "reworkable sunset", "please rework", false},
        {"a tag that only contains it", {"notreworkable"}, "A sunset", {}, false},
        {"neither", {}, {}, {}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NetworkPick::CreditsAuthor(c.tags, c.title, c.message), c.credits) << c.name;

    // A photo's tags reach the rule also when its title does not carry them.
    EXPECT_TRUE(NetworkPick::CreditsAuthor(*MakePhoto("7", "A sunset", QStringList{"REWORKABLE"})));
    EXPECT_FALSE(NetworkPick::CreditsAuthor(*MakePhoto("7", "A sunset", std::nullopt)));
}

TEST(NetworkPickTest, OriginListGainsAnIdOnceAndKeepsItsOrder)
{
    const std::tuple<QString, QString, QString> cases[] = {
        {{}, "9", "9,"},
        {"a,", "9", "a,9,"},
        {"a,9,", "9", "a,9,"},
        {"19,", "9", "19,9,"},
        {"a,", {}, "a,"},
    };
    for (const auto& [before, id, after] : cases)
        EXPECT_EQ(NetworkPick::WithOrigin(before, id), after) << before.toStdString() << " + " << id.toStdString();
}

TEST(NetworkPickTest, PickHandsOverAPrivateCreditedCopyAndLeavesTheCacheAlone)
{
    const QByteArray bytes("\x89PNG picture bytes", 18);
    const IO::WFile download = CachedDownload(bytes, QStringLiteral("a,"));
    const auto photo = MakePhoto("41", "Harbour #reworkable", std::nullopt);

    const IO::WFile first = Settle(NetworkPick::PrivateCopyAsync(download, *photo)).Value();
    EXPECT_NE(first.FileFullPath(), download.FileFullPath());
    EXPECT_EQ(first.FileName(), QStringLiteral("5f3atemp_copy.chxx"));
    EXPECT_EQ(BytesOf(first), bytes);
    EXPECT_EQ(first.OriginSources, QStringLiteral("a,41,"));
    // The cached download is untouched: a second pick starts from it again
    // and still credits the photo once.
    EXPECT_EQ(download.OriginSources, QStringLiteral("a,"));
    const IO::WFile second = Settle(NetworkPick::PrivateCopyAsync(download, *photo)).Value();
    EXPECT_EQ(second.OriginSources, QStringLiteral("a,41,"));

    // The editor may keep its copy after the cache dropped the download.
    QFile::remove(download.FileFullPath());
    EXPECT_EQ(BytesOf(second), bytes);

    // A photo that stands for another credits the other one.
    const IO::WFile again = CachedDownload(bytes, {});
    auto wrapper = MakePhoto("41", "Harbour", QStringList{"reworkable"});
    wrapper->set_origin(MakePhoto("12", "Original", std::nullopt));
    EXPECT_EQ(Settle(NetworkPick::PrivateCopyAsync(again, *wrapper)).Value().OriginSources, QStringLiteral("12,"));
    // No credit: the cache's list passes as it is.
    const auto plain = MakePhoto("41", "Harbour", std::nullopt);
    EXPECT_EQ(Settle(NetworkPick::PrivateCopyAsync(CachedDownload(bytes, "a,"), *plain)).Value().OriginSources,
              QStringLiteral("a,"));
}

} // namespace
} // namespace Quorbel::Import
