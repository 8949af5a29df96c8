/*
 * Runs the manager of recently used resources against real files in the local folder and checks
 * what it stores, lists and deletes. Helpers write a source file, hand it to the manager and read
 * the resulting list back; Settle waits for an asynchronous step so that the next one sees its
 * effect. A recorded use is spread over a file cache, an icon cache and a record cache under one
 * key, and that key also gives the entry's moment. The tests therefore look at the manager's list
 * and at the caches beneath it. Counts are absolute, so a test needs the caches of its kind to be
 * empty when it starts.
 */
#include "resources/RecentSelectedResourceManager.h"
#include "resources/tests/PackagedFile.h"

#include "core/files/StorageFolders.h"
#include "core/tests/async/AsyncTestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSet>

#include <gtest/gtest.h>

namespace Quorbel::Resources {
namespace {

using Manager = RecentSelectedResourceManager;
using Testing::Settle;

// A file of the local folder; pictures are written as PNG.
IO::WFile LocalFile(const QString& name, const QByteArray& bytes)
{
    QFile file(IO::StorageFolders::LocalFolder().Path() + u'/' + name);
    // QFile creates a missing file but not a missing directory, so the path has to exist before
    // the open.
    EXPECT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // The QFile closes when the function returns, which flushes the bytes before a caller reads
    // them. The result carries the bare name, not the full path used for writing.
    return IO::WFile(name);
}

IO::WFile Picture(const QString& name, QSize size, QColor colour = Qt::red)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    image.save(&bytes, "PNG");
    return LocalFile(name, bytes.data());
}

// Returns void because ASSERT_TRUE needs that. A failed assertion leaves this helper only; the
// calling test goes on.
void Add(const IO::WFile& file, std::optional<IO::WFile> icon, const QString& id, const QString& fileType,
         ItemType type = ItemType::Clipart)
{
    ASSERT_TRUE(Settle(Manager::Instance().AddToRecent(file, std::move(icon), id, fileType, type))
                    .IsCompletedSuccessfully());
}

// Reads the list afresh on each call, newest use first. A list taken before a removal therefore
// still shows the old entries.
QList<std::shared_ptr<Detail>> Recents(ItemType type = ItemType::Clipart)
{
    const auto category = Settle(Manager::Instance().GetRecent(type)).Value();
    return category->items;
}

// Joins identifier and file type, for example "x/svg", so that one comparison checks content and
// order together.
QStringList Records(const QList<std::shared_ptr<Detail>>& details)
{
    QStringList records;
    for (const auto& detail : details)
        records << detail->DetailId() + u'/' + detail->fileType;
    return records;
}

// A missing file and one that can't be opened both give an empty array, so comparing with known
// content also proves that the file exists.
QByteArray Bytes(const std::optional<IO::WFile>& file)
{
    if (!file)
        return {};
    QFile opened(file->FileFullPath());
    return opened.open(QIODevice::ReadOnly) ? opened.readAll() : QByteArray();
}

TEST(RecentSelectedResources, KeepsAUseInTheThreeCachesOfItsKindUnderOneKey)
{
    const IO::WFile sticker = LocalFile("sticker.svg", "<svg/>");
    const IO::WFile icon = Picture("sticker_icon.png", {40, 20});
    Add(sticker, icon, "heart_7", "svg");

    const auto category = Settle(Manager::Instance().GetRecent(ItemType::Clipart)).Value();
    EXPECT_EQ(category->name, "Recent");
    EXPECT_EQ(category->category, "recent_category");
    EXPECT_EQ(category->IconUri(), "ms-appx:///Assets/resources/icons/ic_stickers_recent.png");
    EXPECT_EQ(category->SelectedIconUri(), "ms-appx:///Assets/resources/icons/ic_stickers_recent_pink.png");
    Testing::ExpectPackagedFile(category->IconUri());
    Testing::ExpectPackagedFile(category->SelectedIconUri());
    ASSERT_EQ(category->items.size(), 1);
    const std::shared_ptr<Detail> recent = category->items[0];
    EXPECT_EQ(recent->DetailId(), "heart_7");
    EXPECT_EQ(recent->fileType, "svg");
    EXPECT_TRUE(recent->IsFromRecent);
    EXPECT_FALSE(recent->IsFromShop());
    EXPECT_TRUE(Manager::MomentOf(recent->DetailKey).isValid()) << recent->DetailKey.toStdString();

    const auto kept = Settle(Manager::Instance().GetRecentDetail(recent->DetailKey, ItemType::Clipart,
                                                                 CancellationToken::None()));
    EXPECT_EQ(Bytes(kept.Value()), QByteArray("<svg/>"));
    // An icon that is passed in is kept byte for byte; it is not scaled or encoded again.
    EXPECT_EQ(Bytes(recent->iconFile), Bytes(icon));
    // The icon is drawn after the list is handed out, at 144 dots per inch.
    ASSERT_TRUE(Testing::PumpUntil([&] { return !recent->itemImg().isNull(); }));
    // The 40 by 20 icon at a ratio of 1.5 becomes 60 by 30 device pixels, which still shows as 40
    // by 20.
    EXPECT_EQ(recent->itemImg().size(), QSize(60, 30));
    EXPECT_DOUBLE_EQ(recent->itemImg().devicePixelRatio(), 1.5);
    // Frames keep their own recents.
    EXPECT_TRUE(Recents(ItemType::Frame).isEmpty());
}

TEST(RecentSelectedResources, UsesInOneSecondKeepTheirOwnEntriesAndFoldingKeepsTheNewest)
{
    // Each use gets a key of its own even within one second: a shared key would let the later use overwrite the earlier one's files.
    const IO::WFile icon = Picture("icon.png", {8, 8});
    // Of these six uses only the first and third share both identifier and file type. The fourth
    // has the same identifier but type "img", so it doesn't count as their duplicate.
    Add(LocalFile("a.svg", "first"), icon, "x", "svg");
    Add(LocalFile("b.svg", "second"), icon, "y", "svg");
    Add(LocalFile("c.svg", "third"), icon, "x", "svg");
    Add(LocalFile("d.png", "fourth"), icon, "x", "img");
    Add(LocalFile("e.svg", "no id 1"), icon, "", "svg");
    Add(LocalFile("f.svg", "no id 2"), icon, "", "svg");

    const QList<std::shared_ptr<Detail>> before = Recents();
    ASSERT_EQ(before.size(), 6);
    QSet<QString> keys;
    for (const auto& detail : before)
        keys.insert(detail->DetailKey);
    EXPECT_EQ(keys.size(), 6) << "no use overwrote another";
    // Strictly greater, so two entries with an equal moment would fail here even if their keys
    // differed.
    for (qsizetype i = 1; i < before.size(); ++i)
        EXPECT_GT(Manager::MomentOf(before[i - 1]->DetailKey), Manager::MomentOf(before[i]->DetailKey));
    // An item without identifier is recorded under its own key.
    EXPECT_EQ(before[0]->DetailId(), before[0]->DetailKey);
    // The two newest entries are skipped because their identifiers are generated keys, unknown in
    // advance. The rest run from the fourth use back to the first, which puts the third use, the
    // newest "x/svg", at index 3.
    EXPECT_EQ(Records(before).mid(2), (QStringList{"x/img", "x/svg", "y/svg", "x/svg"}));
    const QString newestX = before[3]->DetailKey;

    // Folding compares identifier and file type together. The two uses without identifier survive
    // it, since each was recorded under its own key.
    ASSERT_TRUE(Settle(Manager::Instance().RemoveDuplicates(ItemType::Clipart)).IsCompletedSuccessfully());
    const QList<std::shared_ptr<Detail>> after = Recents();
    ASSERT_EQ(after.size(), 5);
    EXPECT_EQ(Records(after).mid(2), (QStringList{"x/img", "x/svg", "y/svg"}));
    EXPECT_EQ(after[3]->DetailKey, newestX);
    const auto kept = Settle(Manager::Instance().GetRecentDetail(newestX, ItemType::Clipart, CancellationToken::None()));
    // The surviving key still leads to the third use's bytes, so folding dropped the older "first"
    // and not the newer file.
    EXPECT_EQ(Bytes(kept.Value()), QByteArray("third"));
    // The folded entry is gone from all three caches.
    const auto caches = *Manager::CachesOf(ItemType::Clipart);
    for (const auto& cache : {caches.diskCache, caches.diskCacheThumb, caches.diskCacheUID})
        EXPECT_EQ(Settle(cache->AllKeysAsync()).Value().size(), 5u) << cache->CacheDirectory().toStdString();
}

TEST(RecentSelectedResources, WithoutIconAThumbnailOfAtMost180IsMadeAndNonPicturesAreNotKept)
{
    // The longer side is scaled to 180 and the other follows: 333 * 180 / 1000 = 59.94, which is
    // cut to 59 and not rounded to 60.
    const std::pair<QSize, QSize> table[] = {
        {{1000, 333}, {180, 59}},
        {{333, 1000}, {59, 180}},
        {{500, 500}, {180, 180}},
    };
    const auto caches = *Manager::CachesOf(ItemType::Background);
    for (const auto& [size, thumb] : table) {
        SCOPED_TRACE(size.width());
        Add(Picture(QStringLiteral("bg%1.png").arg(size.width()), size), std::nullopt, "bg", "img",
            ItemType::Background);
        // value(0) gives a null pointer for an empty list, so a use that was not kept fails at the
        // next assertion instead of reading out of range.
        const auto newest = Recents(ItemType::Background).value(0);
        ASSERT_TRUE(newest);
        const QByteArray icon = Bytes(Settle(caches.diskCacheThumb->GetObjectAsync(newest->DetailKey,
                                                                                   CancellationToken::None()))
                                          .Value());
        QBuffer buffer;
        buffer.setData(icon);
        // The reader opens the buffer itself and tells the format from the bytes, as no file name
        // is there to suggest one.
        QImageReader reader(&buffer);
        EXPECT_EQ(reader.format(), "png");
        EXPECT_EQ(reader.read().size(), thumb);
    }
    // Adding text as a picture without an icon completes successfully, yet leaves no entry.
    Add(LocalFile("note.txt", "no picture"), std::nullopt, "note", "img", ItemType::Background);
    // All three pictures were added as "bg" with type "img" and all are listed, so adding alone
    // does not fold duplicates; that takes a call of RemoveDuplicates.
    EXPECT_EQ(Recents(ItemType::Background).size(), 3);
    EXPECT_EQ(Settle(caches.diskCache->AllKeysAsync()).Value().size(), 3u);
}

// Uses of other kinds are dropped without an error: Add still expects success for them, and the
// caches stay empty.
TEST(RecentSelectedResources, OnlyStickersFramesCollageFramesAndBackgroundsAreKept)
{
    const IO::WFile icon = Picture("icon.png", {8, 8});
    Add(LocalFile("flare.lns", "flare"), icon, "f", "img", ItemType::LensFlare);
    Add(LocalFile("font.ttf", "font"), icon, "t", "img", ItemType::TextArt);
    for (const ItemType type : {ItemType::Clipart, ItemType::Frame, ItemType::CollageFrame, ItemType::Background,
                                ItemType::TextArt})
        EXPECT_TRUE(Settle(Manager::CachesOf(type)->diskCache->AllKeysAsync()).Value().empty());
    // TextArt has a category with an icon but no entries, whereas Mask below has neither a
    // category nor caches.
    const auto fonts = Settle(Manager::Instance().GetRecent(ItemType::TextArt)).Value();
    EXPECT_EQ(fonts->category_icon, "recent_fonts.jpg");
    Testing::ExpectPackagedFile(fonts->IconUri());
    EXPECT_TRUE(fonts->category_icon_selected.isEmpty());
    EXPECT_TRUE(fonts->items.isEmpty());
    EXPECT_FALSE(Settle(Manager::Instance().GetRecentDetails(ItemType::Mask)).Value().has_value());
    // The key is well formed but was never stored, so the lookup ends in an empty result and not
    // in a failure.
    EXPECT_FALSE(Settle(Manager::Instance().GetRecentDetail("01/01/2020 00:00:00", ItemType::TextArt,
                                                            CancellationToken::None()))
                     .Value()
                     .has_value());
    EXPECT_FALSE(Manager::CachesOf(ItemType::Mask).has_value());

    // Fifteen folders, none shared.
    QSet<QString> folders;
    for (const ItemType type : {ItemType::Clipart, ItemType::Frame, ItemType::CollageFrame, ItemType::Background,
                                ItemType::TextArt}) {
        const auto caches = *Manager::CachesOf(type);
        folders << caches.diskCache->CacheDirectory() << caches.diskCacheThumb->CacheDirectory()
                << caches.diskCacheUID->CacheDirectory();
    }
    // Five kinds with three caches each make 15. The set drops repeats, so two caches sharing a
    // folder would lower the count.
    EXPECT_EQ(folders.size(), 15);
    EXPECT_TRUE(folders.contains("recentStickerstDetailsQB"));
}

TEST(RecentSelectedResources, RecordsOfEarlierRunsAreReadAsTheyStand)
{
    const auto caches = *Manager::CachesOf(ItemType::Frame);
    const IO::WFile icon = Picture("icon.png", {8, 8});
    // The first record holds only an identifier, and its type falls back to "img". The second
    // starts with a UTF-8 byte order mark, which must not end up in the identifier, and names its
    // type on a second line. Its literal is split because the "f" of "frame_2" would otherwise be
    // read as part of the hex escape.
    const std::pair<const char*, QByteArray> stored[] = {
        {"03/07/2017 14:05:09", "frame_1"},
        {"03/07/2017 14:05:10", "\xEF\xBB\xBF" "frame_2\nsvg"},
    };
    // Only the icon and record caches are filled, which shows that listing an entry does not
    // depend on the file cache.
    for (const auto& [key, record] : stored) {
        ASSERT_TRUE(Settle(caches.diskCacheThumb->CopyToCacheAsync(key, icon, CancellationToken::None()))
                        .IsCompletedSuccessfully());
        QBuffer text;
        // The data has to be set before the buffer is opened, since QBuffer ignores setData while
        // it is open.
        text.setData(record);
        text.open(QIODevice::ReadOnly);
        ASSERT_TRUE(Settle(caches.diskCacheUID->CopyToCacheAsync(key, text, CancellationToken::None()))
                        .IsCompletedSuccessfully());
    }
    // An icon without record is not listed.
    ASSERT_TRUE(Settle(caches.diskCacheThumb->CopyToCacheAsync("03/07/2017 14:05:11", icon, CancellationToken::None()))
                    .IsCompletedSuccessfully());
    // The key ending in 14:05:10 is one second later than the other, so frame_2 comes first.
    EXPECT_EQ(Records(Recents(ItemType::Frame)), (QStringList{"frame_2/svg", "frame_1/img"}));
}

// This overload matches the identifier alone. Folding by kind, in contrast, keeps the newest entry
// of each identifier and type.
TEST(RecentSelectedResources, RemovingAnIdentifierDeletesEveryEntryOfItFromTheThreeCaches)
{
    const IO::WFile icon = Picture("icon.png", {8, 8});
    // Two file types under one identifier: "svg" and "img" entries must both go when "u" is
    // removed.
    for (const char* type : {"svg", "img", "svg"})
        Add(LocalFile("u.svg", "u"), icon, "u", type, ItemType::CollageFrame);
    Add(LocalFile("v.svg", "v"), icon, "v", "svg", ItemType::CollageFrame);
    const auto caches = *Manager::CachesOf(ItemType::CollageFrame);

    // An identifier that no entry has is not an error and leaves all four entries in place.
    ASSERT_TRUE(Settle(Manager::Instance().RemoveDuplicates("nobody", caches)).IsCompletedSuccessfully());
    EXPECT_EQ(Recents(ItemType::CollageFrame).size(), 4);

    ASSERT_TRUE(Settle(Manager::Instance().RemoveDuplicates("u", caches)).IsCompletedSuccessfully());
    EXPECT_EQ(Records(Recents(ItemType::CollageFrame)), QStringList{"v/svg"});
    for (const auto& cache : {caches.diskCache, caches.diskCacheThumb, caches.diskCacheUID})
        EXPECT_EQ(Settle(cache->AllKeysAsync()).Value().size(), 1u) << cache->CacheDirectory().toStdString();
}

} // namespace
} // namespace Quorbel::Resources
