#include "api/records/community/WFileTag.h"
#include "core/files/StorageFolders.h"
#include "core/files/WFile.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "import/recents/ChoosePicFileManager.h"
#include "import/tests/support/PictureFiles.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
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
    QStringList keys;
    for (int i = 0; i < 4; ++i) {
        keys << manager.GenerateRecentKey(start.addSecs(i));
        // Four pictures: one picture stored again would be one recent.
        Store(manager, keys.last(),
              PictureFile(QStringLiteral("a%1.jpg").arg(i), Testing::MakePicture({64, 48}, "jpg", QColor(40 * i, 90, 30))));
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

TEST(RecentPicturesTest, AThumbnailSpoiltInTheCacheIsMadeAgainFromItsPicture)
{
    ChoosePicFileManager manager;
    const QDateTime start(QDate(2026, 1, 3), QTime(9, 0, 0));
    const QString spoilt = manager.GenerateRecentKey(start);
    const QString emptied = manager.GenerateRecentKey(start.addSecs(1));
    const QString lost = manager.GenerateRecentKey(start.addSecs(2));
    Store(manager, spoilt, PictureFile(QStringLiteral("s.jpg"), Testing::MakePicture({400, 300}, "jpg", Qt::red)));
    Store(manager, emptied, PictureFile(QStringLiteral("e.png"), Testing::MakePicture({300, 400}, "png", Qt::blue)));
    Store(manager, lost, PictureFile(QStringLiteral("l.png"), Testing::MakePicture({300, 300}, "png", Qt::green)));
    const auto thumbOf = [&](const QString& key) {
        return Settle(manager.RecentDiskThumbs()->GetObjectAsync(key, CancellationToken::None())).Value();
    };
    {
        const auto thumb = thumbOf(spoilt);
        ASSERT_TRUE(thumb);
        QByteArray bytes = Testing::ReadFile(thumb->FileFullPath());
        // Random bytes over all but the first few: the header still says JPEG.
        for (qsizetype i = 4; i < bytes.size(); ++i)
            bytes[i] = char((i * 7919) % 251);
        Testing::WriteFile(thumb->FileFullPath(), bytes);
        Testing::WriteFile(thumbOf(emptied)->FileFullPath(), QByteArray());
        // With its picture spoilt too, there is nothing to make it from.
        Testing::WriteFile(thumbOf(lost)->FileFullPath(), QByteArray("not a picture"));
        const auto picture = Settle(manager.RecentDisk()->GetObjectAsync(lost, CancellationToken::None())).Value();
        ASSERT_TRUE(picture);
        Testing::WriteFile(picture->FileFullPath(), QByteArray("not a picture either"));
    }

    EXPECT_EQ(ListedKeys(manager), (QStringList{emptied, spoilt}));
    for (const auto& [key, size] : {std::pair{spoilt, QSize(180, 135)}, std::pair{emptied, QSize(135, 180)}}) {
        const auto thumb = thumbOf(key);
        ASSERT_TRUE(thumb);
        EXPECT_EQ(QImage::fromData(Testing::ReadFile(thumb->FileFullPath())).size(), size) << key.toStdString();
    }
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

struct Listed {
    QStringList keys;
    QStringList library; // the file names of the library's pictures
};

// Everything the chooser's Recent row shows: the recents, then the
// library's pictures, which arrive after.
Listed RecentRow(ChoosePicFileManager& manager, int libraryFiles)
{
    auto items = std::make_shared<ChoosePicFileManager::RecentItems>();
    EXPECT_TRUE(Settle(manager.GetAllRecents(items)).IsCompletedSuccessfully());
    const int recents = items->Count();
    // The library's pictures come unawaited; the listing has ended once a
    // picture library listed after it shows.
    Testing::PumpUntil([&] { return items->Count() >= recents + libraryFiles; });
    Testing::PumpUntil([] { return false; }, std::chrono::milliseconds(100));
    Listed listed;
    for (const auto& item : items->Items()) {
        if (item.IsFile)
            listed.library << QFileInfo(item.FilePath).fileName();
        else
            listed.keys << item.key;
    }
    return listed;
}

// The road of a user: a photo edited and saved, the saved file opened again
// from the gallery (a private copy of it), saved again, opened again, then
// edited. Each step leaves one tile for the picture, the newest recent.
TEST(RecentPicturesTest, OneFileIsOneRecentWhateverRoadItComesBackBy)
{
    ChoosePicFileManager manager;
    const QString library = IO::StorageFolders::PicturesLibrary().Path();
    Testing::WriteFile(library + QStringLiteral("/beach.jpg"), Testing::MakePicture({30, 20}, "jpg", Qt::yellow));
    const QDateTime start(QDate(2026, 5, 1), QTime(10, 0, 0));

    // Edited (the editor's working file) and saved as road.jpeg, whose bytes
    // are encoded anew.
    const QString first = manager.GenerateRecentKey(start);
    Store(manager, first, PictureFile(QStringLiteral("edited.png"), Testing::MakePicture({60, 40}, "png", Qt::gray)));
    const QString road = Testing::WriteFile(library + QStringLiteral("/road.jpeg"),
                                            Testing::MakePicture({60, 40}, "jpg", Qt::gray));
    ASSERT_TRUE(Settle(manager.NoteSavedAsync(road)).IsCompletedSuccessfully());
    manager.CloseRecentKey();
    Listed row = RecentRow(manager, 1);
    EXPECT_EQ(row.keys, QStringList{first});
    EXPECT_EQ(row.library, QStringList{QStringLiteral("beach.jpg")});

    // road.jpeg opened again: its copy takes the first recent's place at
    // once, before any listing.
    const QString second = manager.GenerateRecentKey(start.addSecs(60));
    Store(manager, second, PictureFile(QStringLiteral("copy1.jpeg"), Testing::ReadFile(road)));
    EXPECT_FALSE(Settle(manager.RecentDisk()->GetObjectAsync(first, CancellationToken::None())).Value());
    row = RecentRow(manager, 1);
    EXPECT_EQ(row.keys, QStringList{second});
    EXPECT_EQ(row.library, QStringList{QStringLiteral("beach.jpg")});

    // Saved again, under a new name: a new encoding of the same picture.
    const QString again = Testing::WriteFile(library + QStringLiteral("/road-2.jpeg"),
                                             Testing::MakePicture({60, 40}, "jpg", QColor(129, 129, 129)));
    ASSERT_TRUE(Settle(manager.NoteSavedAsync(again)).IsCompletedSuccessfully());
    manager.CloseRecentKey();
    EXPECT_EQ(RecentRow(manager, 1).keys, QStringList{second});

    // Opened again from either file: still one recent, the newest.
    const QString third = manager.GenerateRecentKey(start.addSecs(120));
    Store(manager, third, PictureFile(QStringLiteral("copy2.jpeg"), Testing::ReadFile(again)));
    row = RecentRow(manager, 1);
    EXPECT_EQ(row.keys, QStringList{third});
    EXPECT_EQ(row.library, QStringList{QStringLiteral("beach.jpg")});

    // Edited further, the recent is another picture than the files saved
    // before: they are listed beside it again.
    Store(manager, third, PictureFile(QStringLiteral("edited2.png"), Testing::MakePicture({60, 40}, "png", Qt::red)));
    manager.CloseRecentKey();
    row = RecentRow(manager, 3);
    EXPECT_EQ(row.keys, QStringList{third});
    row.library.sort();
    EXPECT_EQ(row.library, (QStringList{QStringLiteral("beach.jpg"), QStringLiteral("road-2.jpeg"), QStringLiteral("road.jpeg")}));
}

// Recents stored before the program knew what they stand for (three caches,
// no identity) stay readable; those of one picture collapse to the newest,
// and the older one is gone from the disk.
TEST(RecentPicturesTest, StoredRecentsOfOnePictureCollapseToTheNewestWhenRead)
{
    ChoosePicFileManager manager;
    const auto put = [&](const QString& key, const QByteArray& picture) {
        for (const auto& [cache, bytes] : {std::pair{manager.RecentDisk(), picture},
                                           std::pair{manager.RecentDiskThumbs(), picture},
                                           std::pair{manager.RecentOriginSourceDisk(), QByteArray("\nphoto")}}) {
            QBuffer stream;
            stream.setData(bytes);
            stream.open(QIODevice::ReadOnly);
            ASSERT_TRUE(Settle(cache->CopyToCacheAsync(key, stream, CancellationToken::None())).IsCompletedSuccessfully());
        }
    };
    const QByteArray coast = Testing::MakePicture({50, 40}, "jpg", Qt::blue);
    put(QStringLiteral("04/01/2026 09:00:00"), coast);
    put(QStringLiteral("04/02/2026 09:00:00"), Testing::MakePicture({50, 40}, "jpg", Qt::green));
    put(QStringLiteral("04/03/2026 09:00:00"), coast);

    EXPECT_EQ(ListedKeys(manager), (QStringList{QStringLiteral("04/03/2026 09:00:00"), QStringLiteral("04/02/2026 09:00:00")}));
    EXPECT_FALSE(Settle(manager.RecentDisk()->GetObjectAsync(QStringLiteral("04/01/2026 09:00:00"), CancellationToken::None()))
                     .Value());
    // The newest opens as it did.
    const auto reopened =
        Settle(manager.GetRecentImageAsync(QStringLiteral("04/03/2026 09:00:00"), CancellationToken::None())).Value();
    ASSERT_TRUE(reopened);
    EXPECT_EQ(Testing::ReadFile(reopened->FileFullPath()), coast);
    // What it stands for was kept: a manager of a later run reads it back.
    ChoosePicFileManager later;
    EXPECT_EQ(ListedKeys(later).size(), 2);
    EXPECT_EQ(Settle(later.RecentIdentityDisk()->AllKeysAsync()).Value().size(), 2u);
}

} // namespace
} // namespace Quorbel::InAppManagers
