#include "api/records/community/WFileTag.h"
#include "core/files/StorageFolders.h"
#include "core/files/WFile.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "import/recents/ChoosePicFileManager.h"
#include "import/tests/support/PictureFiles.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace Quorbel::InAppManagers {
namespace {

using Testing::Settle;

IO::WFile PictureFile(const QString& name, const QByteArray& bytes, QString origin = {}, bool sticker = false)
{
    IO::WFile file(QStringLiteral("Temp/") + name, std::move(origin));
    file.IsSticker = sticker;
    Testing::WriteFile(file.FileFullPath(), bytes);
    return file;
}

void Store(ChoosePicFileManager& manager, const QString& key, const IO::WFile& file)
{
    ASSERT_TRUE(Settle(manager.CopyToCacheAsync(key, file, CancellationToken::None())).IsCompletedSuccessfully());
}

QStringList ListedKeys(ChoosePicFileManager& manager)
{
    auto items = std::make_shared<ChoosePicFileManager::RecentItems>();
    EXPECT_TRUE(Settle(manager.GetRecentsProjects(items)).IsCompletedSuccessfully());
    QStringList keys;
    for (const auto& item : items->Items())
        keys << item.key;
    return keys;
}

TEST(RecentPicturesTest, StoredRecentsListNewestFirstAndReopenWithTheirOrigin)
{
    ChoosePicFileManager manager;
    const QDateTime noon(QDate(2026, 3, 7), QTime(12, 0, 5));
    const QString first = manager.GenerateRecentKey(noon);
    EXPECT_EQ(first, QStringLiteral("03/07/2026 12:00:05"));
    // Opened again within the same second: the next free second.
    const QString second = manager.GenerateRecentKey(noon);
    EXPECT_EQ(second, QStringLiteral("03/07/2026 12:00:06"));
    EXPECT_EQ(manager.CurrentRecentKey(), second);
    const QString older = manager.GenerateRecentKey(noon.addDays(-40));

    const IO::WFile wide = PictureFile(QStringLiteral("wide.jpg"), Testing::MakePicture({4000, 3000}, "jpg"));
    const IO::WFile sticker =
        PictureFile(QStringLiteral("sticker.png"), Testing::MakePicture({333, 1000}, "png"), QStringLiteral("5,81,"), true);
    const IO::WFile square = PictureFile(QStringLiteral("square.png"), Testing::MakePicture({500, 500}, "png"));
    Store(manager, first, wide);
    Store(manager, second, sticker);
    Store(manager, older, square);
    manager.CloseRecentKey();
    EXPECT_FALSE(manager.CurrentRecentKey());

    EXPECT_EQ(ListedKeys(manager), (QStringList{second, first, older}));

    // Thumbnails: the longer side 180, the picture's own format.
    struct Thumb {
        QString key;
        QSize size;
        QByteArray format;
    } const thumbs[] = {{first, {180, 135}, "jpeg"}, {second, {59, 180}, "png"}, {older, {180, 180}, "png"}};
    for (const Thumb& t : thumbs) {
        const auto thumb = Settle(manager.GetRecentImageThumbAsync(t.key, CancellationToken::None())).Value();
        ASSERT_TRUE(thumb);
        EXPECT_TRUE(ChoosePicFileManager::IsRecent(*thumb));
        const QByteArray bytes = Testing::ReadFile(thumb->FileFullPath());
        EXPECT_EQ(QImage::fromData(bytes).size(), t.size) << t.key.toStdString();
        EXPECT_TRUE(bytes.startsWith(t.format == "png" ? QByteArray("\x89PNG") : QByteArray("\xFF\xD8")));
    }

    const auto reopened = Settle(manager.GetRecentImageAsync(second, CancellationToken::None())).Value();
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->OriginSources, QStringLiteral("5,81,"));
    EXPECT_TRUE(reopened->IsSticker);
    const auto* tag = std::any_cast<WFileTag>(&reopened->Tag);
    ASSERT_TRUE(tag);
    EXPECT_TRUE(tag->IsRecent && tag->IsVisibleTag && tag->IsHiddenTag);
    EXPECT_EQ(tag->RwkParam, QStringLiteral("0"));
    EXPECT_EQ(Testing::ReadFile(reopened->FileFullPath()), Testing::ReadFile(sticker.FileFullPath()));

    // The reopened picture is a private copy: writing it leaves the recent.
    Testing::WriteFile(reopened->FileFullPath(), QByteArray("edited"));
    const auto again = Settle(manager.GetRecentImageAsync(second, CancellationToken::None())).Value();
    ASSERT_TRUE(again);
    EXPECT_NE(again->FilePath(), reopened->FilePath());
    EXPECT_EQ(Testing::ReadFile(again->FileFullPath()), Testing::ReadFile(sticker.FileFullPath()));
    // Storing a reopened recent adds nothing.
    Store(manager, manager.GenerateRecentKey(noon.addSecs(60)), *again);
    EXPECT_EQ(ListedKeys(manager).size(), 3);

    ASSERT_TRUE(Settle(manager.DeleteRecentImageByKey(first)).IsCompletedSuccessfully());
    EXPECT_EQ(ListedKeys(manager), (QStringList{second, older}));
}

TEST(RecentPicturesTest, ARecentWithAPartMissingIsNotListedAndAnEmptyOneIsNoCrash)
{
    ChoosePicFileManager manager;
    const QDateTime start(QDate(2026, 1, 2), QTime(9, 0, 0));
    const IO::WFile photo = PictureFile(QStringLiteral("a.jpg"), Testing::MakePicture({64, 48}, "jpg"));
    QStringList keys;
    for (int i = 0; i < 4; ++i) {
        keys << manager.GenerateRecentKey(start.addSecs(i));
        Store(manager, keys.last(), photo);
    }
    // Not a picture: nothing is kept.
    Store(manager, manager.GenerateRecentKey(start.addSecs(10)),
          PictureFile(QStringLiteral("notes.jpg"), QByteArray("plain text")));

    ASSERT_TRUE(Settle(manager.RecentDisk()->DeleteAsync(keys[0])).IsCompletedSuccessfully());
    ASSERT_TRUE(Settle(manager.RecentOriginSourceDisk()->DeleteAsync(keys[1])).IsCompletedSuccessfully());
    ASSERT_TRUE(Settle(manager.RecentDiskThumbs()->DeleteAsync(keys[2])).IsCompletedSuccessfully());
    EXPECT_EQ(ListedKeys(manager), QStringList{keys[3]});

    // The picture file emptied or removed behind the cache's back.
    const auto entry = Settle(manager.RecentDisk()->GetObjectAsync(keys[3], CancellationToken::None())).Value();
    ASSERT_TRUE(entry);
    Testing::WriteFile(entry->FileFullPath(), QByteArray());
    EXPECT_FALSE(Settle(manager.GetRecentImageAsync(keys[3], CancellationToken::None())).Value());
    QFile::remove(entry->FileFullPath());
    const auto gone = Settle(manager.GetRecentImageAsync(keys[3], CancellationToken::None()));
    ASSERT_TRUE(gone.IsCompletedSuccessfully());
    EXPECT_FALSE(gone.Value());
    EXPECT_FALSE(Settle(manager.GetRecentImageAsync(keys[0], CancellationToken::None())).Value());
}

TEST(RecentPicturesTest, LibraryPicturesFollowTheRecentsNewestFirst)
{
    ChoosePicFileManager manager;
    const QString library = IO::StorageFolders::PicturesLibrary().Path();
    const QByteArray jpeg = Testing::MakePicture({40, 30}, "jpg");
    // 40 files, oldest first; every third one is no picture.
    const QDateTime base(QDate(2025, 6, 1), QTime(8, 0));
    for (int i = 0; i < 40; ++i) {
        const QString name = i % 3 == 0 ? QStringLiteral("note%1.txt").arg(i)
                                        : QStringLiteral("p%1.%2").arg(i).arg(i % 2 ? "JPG" : "jpeg");
        const QString path = Testing::WriteFile(library + u'/' + name, jpeg);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.setFileTime(base.addSecs(60 * i), QFileDevice::FileModificationTime);
    }
    const QString key = manager.GenerateRecentKey(base);
    Store(manager, key, PictureFile(QStringLiteral("r.png"), Testing::MakePicture({20, 20}, "png")));

    auto items = std::make_shared<ChoosePicFileManager::RecentItems>();
    ASSERT_TRUE(Settle(manager.GetAllRecents(items)).IsCompletedSuccessfully());
    // The library follows unawaited: of the newest 30 files, the 20 pictures.
    ASSERT_TRUE(Testing::PumpUntil([&] { return items->Count() == 21; }));
    Testing::PumpUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(items->Count(), 21);
    EXPECT_EQ(items->At(0).key, key);
    EXPECT_TRUE(items->At(1).IsFile);
    EXPECT_TRUE(items->At(1).FilePath.endsWith(QStringLiteral("/p38.jpeg")));
    EXPECT_EQ(items->At(1).Image.size(), QSize(40, 30));
    EXPECT_TRUE(items->At(20).FilePath.endsWith(QStringLiteral("/p10.jpeg")));
}

} // namespace
} // namespace Quorbel::InAppManagers
