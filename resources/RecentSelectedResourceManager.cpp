/*
 * Turns a use of an editor resource into a time-stamped entry spread over three disk caches, and
 * turns such entries back into details for a chooser. Storing runs from the thumbnail (when no
 * icon is given) to a fresh key, then the item file, the icon and last the record. Listing runs
 * the other way: the keys found in both the icon and the record cache are sorted by the time they
 * spell, and their records are split into identifier and file type. Folding and removal work on
 * that same sorted list. The caches are shared by the process, and the set of used keys keeps two
 * uses of one kind apart.
 */
#include "resources/RecentSelectedResourceManager.h"

#include "core/async/FireAndForget.h"
#include "core/cache/DiskCacheRegistry.h"
#include "core/files/RunOnPool.h"
#include "core/imaging/ImageDecoder.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QLocale>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace Quorbel::Resources {

namespace {

using IO::DiskCache;

// Folder names of one kind. AllCaches passes them on in the order items, icons, records, which
// must match the order of the members of KindCaches, since that struct is filled by position.
struct Folders {
    ItemType type;
    const char* items;
    const char* icons;
    const char* records;
};

// In the order the caches are created. The folder names are where earlier
// runs kept their entries ("Stickerst" included).
constexpr std::array<Folders, 5> CacheFolders{{
    {ItemType::Clipart, "recentStickerstDetailsQB", "recentStickersIconDetailsQB", "recentStickersDetailsIDQB"},
    {ItemType::Frame, "recentFrameDetailsQB", "recentFrameIconDetailsQB", "recentFrameDetailsIDQB"},
    {ItemType::CollageFrame, "recentCollageFrameDetailsQB", "recentCollageFrameIconDetailsQB",
     "recentCollageFrameDetailsIDQB"},
    {ItemType::Background, "recentBackgroundDetailsQB", "recentBackgroundIconDetailsQB",
     "recentBackgroundDetailsIDQB"},
    {ItemType::TextArt, "recentTextArtDiskCache", "recentTextArtIconDiskCache", "recentTextArtIDDiskCache"},
}};

// Guards the public operations that take a kind. The four kinds accepted here have a row in
// CacheFolders, which is why callers may dereference CachesOf(type) after this test without
// checking it. A kind added here needs a row there too.
bool IsKept(ItemType type)
{
    return type == ItemType::Clipart || type == ItemType::Frame || type == ItemType::CollageFrame ||
           type == ItemType::Background;
}

const QList<QPair<ItemType, RecentSelectedResourceManager::KindCaches>>& AllCaches()
{
    // Built by the first caller and then kept for the life of the process, so the registry is
    // asked on first use and not during static initialisation. C++ runs this initialiser once even
    // when several threads arrive together.
    static const auto caches = [] {
        QList<QPair<ItemType, RecentSelectedResourceManager::KindCaches>> made;
        for (const Folders& folders : CacheFolders) {
            made.append({folders.type,
                         {IO::DiskCacheRegistry::GetDiskCache(QString::fromLatin1(folders.items),
                                                              RecentSelectedResourceManager::MaxEntries),
                          IO::DiskCacheRegistry::GetDiskCache(QString::fromLatin1(folders.icons),
                                                              RecentSelectedResourceManager::MaxEntries),
                          IO::DiskCacheRegistry::GetDiskCache(QString::fromLatin1(folders.records),
                                                              RecentSelectedResourceManager::MaxEntries)}});
        }
        return made;
    }();
    return caches;
}

// The thumbnail of a picture without icon: 180 on its longer side, the other
// side in proportion (truncated), in the picture's own format where it can
// be written (else PNG). Throws for bytes that are no picture.
QByteArray MakeThumbnail(const QByteArray& bytes)
{
    const QImage picture = Imaging::ImageDecoder::Decode(bytes);
    // The double cast avoids integer division. A 400 x 200 picture has ratio 2 and becomes 180 x
    // 90; a 200 x 400 one has ratio 0.5 and becomes 90 x 180; a square takes 180 on both sides.
    // For 1000 x 2 the height would be 180 / 500 = 0.36, truncated to 0, so max lifts it to 1 and
    // the scaled picture is not empty.
    const double ratio = double(picture.width()) / picture.height();
    constexpr int side = RecentSelectedResourceManager::ThumbSide;
    const QSize size(ratio >= 1 ? side : std::max(1, int(ratio * side)),
                     ratio <= 1 ? side : std::max(1, int(side / ratio)));
    QBuffer source;
    source.setData(bytes);
    QByteArray format = QImageReader(&source).format();
    // Qt can read some formats that it cannot write. An empty format, meaning none was recognised,
    // is not in the list either and also ends as PNG.
    if (!QImageWriter::supportedImageFormats().contains(format))
        format = "png";
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QImageWriter writer(&out, format);
    // The size already carries the proportion, so the ratio is ignored here; keeping it would let
    // Qt fit the picture again and possibly change the rounded side.
    if (!writer.write(picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)))
        throw std::runtime_error(writer.errorString().toStdString());
    return out.data();
}

// The parameters are taken by value because the coroutine outlives the call expression: the copies
// and the buffer stay in its frame until the cache has finished reading.
QCoro::Task<void> StoreBytes(std::shared_ptr<DiskCache> cache, QString key, QByteArray bytes)
{
    QBuffer stream;
    // The data must be set before opening, as QBuffer refuses setData on an open buffer.
    stream.setData(bytes);
    stream.open(QIODevice::ReadOnly);
    co_await cache->CopyToCacheAsync(key, stream, CancellationToken::None());
}

// Taking the file by value keeps it in the coroutine frame while the open is pending. The device
// is closed when the frame's unique_ptr goes.
QCoro::Task<QByteArray> ReadAll(IO::WFile file)
{
    const std::unique_ptr<QIODevice> stream = co_await file.OpenAsync();
    co_return stream->readAll();
}

// Record texts are written as UTF-8; a byte-order mark, of any encoding, is
// honoured.
QString DecodeRecord(const QByteArray& bytes)
{
    const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(bytes);
    // ConvertInitialBom makes the decoder pass a leading mark through as U+FEFF, and the test
    // below strips it. Left in place it would become the first character of the identifier, and
    // the record would no longer equal one written without a mark.
    QStringDecoder decoder(marked.value_or(QStringConverter::Utf8), QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    // The throw reaches the per-entry handler in ReadKeyRecordsAsync, so a broken record costs its
    // own entry and not the whole list.
    if (decoder.hasError())
        throw std::runtime_error("a recent record is no text");
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

// For "42\nsvg" the line feed is at 2 and the result is "42". A record without a line feed is an
// identifier as a whole.
QString IdentifierOf(const QString& record)
{
    const qsizetype feed = record.indexOf(u'\n');
    return feed < 0 ? record : record.left(feed);
}

// The deletions run in sequence, and a failing one skips those after it and ends the task with the
// failure. Once the icon is gone the entry is no longer listed, even if its record remains.
QCoro::Task<void> DeleteEverywhere(RecentSelectedResourceManager::KindCaches caches, QString key)
{
    co_await caches.diskCache->DeleteAsync(key);
    co_await caches.diskCacheThumb->DeleteAsync(key);
    co_await caches.diskCacheUID->DeleteAsync(key);
}

} // namespace

RecentSelectedResourceManager& RecentSelectedResourceManager::Instance()
{
    // A single instance matters because m_usedKeys belongs to it: two managers could hand out the
    // same second for the same folders.
    static RecentSelectedResourceManager manager;
    return manager;
}

// Returns a copy of the three shared pointers, so callers work on the same cache objects and may
// keep them across suspensions.
std::optional<RecentSelectedResourceManager::KindCaches> RecentSelectedResourceManager::CachesOf(ItemType type)
{
    for (const auto& [kind, caches] : AllCaches()) {
        if (kind == type)
            return caches;
    }
    return std::nullopt;
}

// The C locale keeps digits and separators independent of the user's settings, so a key written
// under one language parses under another. The format stops at seconds: moments within the same
// second give the same key.
QString RecentSelectedResourceManager::KeyOf(const QDateTime& moment) { return QLocale::c().toString(moment, KeyFormat); }

QDateTime RecentSelectedResourceManager::MomentOf(const QString& key) { return QLocale::c().toDateTime(key, KeyFormat); }

QCoro::Task<QString> RecentSelectedResourceManager::GenerateNewRecentKey(KindCaches caches)
{
    const QString kind = caches.diskCacheUID->CacheDirectory();
    // The disk is read once per kind in a run; afterwards the set in memory is the authority. Keys
    // are not taken out of it on deletion, so a deleted entry's second is not handed out again in
    // that run.
    if (!m_usedKeys.contains(kind)) {
        QSet<QString> found;
        // All three caches are asked because a store that failed halfway leaves its key in the
        // first one or two. Reusing such a key would mix the files of two uses.
        for (const auto& cache : {caches.diskCache, caches.diskCacheThumb, caches.diskCacheUID}) {
            const std::vector<QString> keys = co_await cache->AllKeysAsync();
            found.unite(QSet<QString>(keys.begin(), keys.end()));
        }
        // Another use may have learnt them meanwhile, and taken keys since.
        m_usedKeys[kind].unite(found);
    }
    // Taken after the last co_await: another use could insert into the hash during a suspension,
    // and a rehash would leave an earlier reference dangling. From here to the insert nothing
    // suspends, so no other coroutine on this thread can slip in between the test and the taking
    // of the key.
    QSet<QString>& used = m_usedKeys[kind];
    QDateTime moment = QDateTime::currentDateTime();
    QString key = KeyOf(moment);
    // If the seconds :09 and :10 are taken and the clock shows :09, the loop steps twice and
    // yields :11.
    while (used.contains(key)) {
        moment = moment.addSecs(1);
        key = KeyOf(moment);
    }
    used.insert(key);
    co_return key;
}

QCoro::Task<void> RecentSelectedResourceManager::AddToRecent(IO::WFile detail, std::optional<IO::WFile> iconFile,
                                                             QString Id, QString fileType, ItemType type)
{
    // This is not itself a coroutine, so a kind that is not kept needs a finished task to return.
    // The lambda captures nothing, so nothing in its frame refers to the temporary lambda object.
    if (!IsKept(type))
        return []() -> QCoro::Task<void> { co_return; }();
    return CopyToCacheAsync(std::move(detail), std::move(iconFile), std::move(Id), std::move(fileType),
                            *CachesOf(type));
}

QCoro::Task<void> RecentSelectedResourceManager::CopyToCacheAsync(IO::WFile sourceImageFile,
                                                                  std::optional<IO::WFile> iconFile, QString uid,
                                                                  QString fileType, KindCaches caches)
{
    try {
        std::optional<QByteArray> thumb;
        // The thumbnail comes before the key and before the first store, so a file that cannot be
        // decoded throws while the caches are still untouched.
        if (!iconFile) {
            const QByteArray bytes = co_await ReadAll(sourceImageFile);
            // Decoding and scaling run on the pool to keep the calling thread free; the lambda
            // holds its own copy of the bytes.
            auto making = IO::Detail::RunOnPoolAsync([bytes] { return MakeThumbnail(bytes); });
            thumb = co_await making;
        }
        auto generating = GenerateNewRecentKey(caches);
        const QString key = co_await generating;
        co_await caches.diskCache->CopyToCacheAsync(key, sourceImageFile, CancellationToken::None());
        if (iconFile)
            co_await caches.diskCacheThumb->CopyToCacheAsync(key, *iconFile, CancellationToken::None());
        else
            co_await StoreBytes(caches.diskCacheThumb, key, *thumb);
        // An item without identifier stands for itself alone: its own key
        // never equals another entry's.
        if (uid.isEmpty())
            uid = key;
        // Written last because listing requires the record: a failure above leaves an entry that
        // is not shown. Identifier "42" and type "svg" are stored as "42\nsvg".
        co_await StoreBytes(caches.diskCacheUID, key, (uid + u'\n' + fileType).toUtf8());
    } catch (...) {
        // Keeping a recent is a convenience; the chooser goes on without it.
    }
}

// Turns a failed listing into an empty one for the chooser and for folding. Removal by identifier
// calls ReadKeyRecordsAsync directly, so that its caller learns of the failure.
QCoro::Task<RecentSelectedResourceManager::KeyRecords>
RecentSelectedResourceManager::GetAllKeysAsync(std::shared_ptr<IO::DiskCache> cache,
                                                std::shared_ptr<IO::DiskCache> cacheUid)
{
    try {
        auto listing = ReadKeyRecordsAsync(std::move(cache), std::move(cacheUid));
        co_return co_await listing;
    } catch (...) {
        // Nothing could be listed.
    }
    co_return KeyRecords();
}

QCoro::Task<RecentSelectedResourceManager::KeyRecords>
RecentSelectedResourceManager::ReadKeyRecordsAsync(std::shared_ptr<IO::DiskCache> cache,
                                                    std::shared_ptr<IO::DiskCache> cacheUid)
{
    std::vector<QString> keys = co_await cache->AllKeysAsync();
    const std::vector<QString> recordKeys = co_await cacheUid->AllKeysAsync();
    // A set, so that the loop below does not search the whole record list for every icon key.
    const QSet<QString> recorded(recordKeys.begin(), recordKeys.end());
    // Newest first; text that is no key (none the program makes) last.
    std::stable_sort(keys.begin(), keys.end(), [](const QString& a, const QString& b) {
        // Keys are compared as moments, not as text: the month comes first, so as text a December
        // key would sort above one from the following January. Two unparsable keys compare equal
        // and stable_sort leaves them in their listed order.
        const QDateTime left = MomentOf(a);
        const QDateTime right = MomentOf(b);
        if (left.isValid() != right.isValid())
            return left.isValid();
        return left.isValid() && left > right;
    });
    KeyRecords pairs;
    for (const QString& key : keys) {
        if (!recorded.contains(key))
            continue;
        try {
            const DiskCache::Value record = co_await cacheUid->GetObjectAsync(key, CancellationToken::None());
            // The record can vanish between the listing and this read.
            if (!record)
                continue;
            const QByteArray bytes = co_await ReadAll(*record);
            pairs.append({key, DecodeRecord(bytes)});
        } catch (...) {
            // A record gone or unreadable leaves its entry out.
        }
    }
    co_return pairs;
}

QCoro::Task<QList<std::shared_ptr<Detail>>>
RecentSelectedResourceManager::GetRecentDetails(std::shared_ptr<IO::DiskCache> cache,
                                                 std::shared_ptr<IO::DiskCache> cacheUid)
{
    QList<std::shared_ptr<Detail>> details;
    auto listing = GetAllKeysAsync(cache, cacheUid);
    const KeyRecords pairs = co_await listing;
    for (const auto& [key, text] : pairs) {
        try {
            auto detail = std::make_shared<Detail>();
            // "42\nsvg" gives identifier "42" and type "svg"; a record without a line feed falls
            // back to "img". Splitting an empty text still gives one empty part, so parts[0]
            // exists.
            const QStringList parts = text.split(u'\n');
            detail->set_DetailId(parts[0]);
            detail->fileType = parts.size() > 1 ? parts[1] : QStringLiteral("img");
            detail->iconFile = co_await cache->GetObjectAsync(key, CancellationToken::None());
            detail->DetailKey = key;
            detail->IsFromRecent = true;
            auto updating = detail->UpdateIconImg();
            FireAndForget(std::move(updating)); // not awaited: the list shows at once, its icons follow
            details.append(std::move(detail));
        } catch (...) {
            // An entry that cannot be built is left out.
        }
    }
    co_return details;
}

QCoro::Task<std::optional<QList<std::shared_ptr<Detail>>>>
RecentSelectedResourceManager::GetRecentDetails(ItemType type)
{
    // No value means the kind is not kept, while an empty list means that nothing is stored or the
    // listing failed.
    if (!IsKept(type))
        co_return std::nullopt;
    const KindCaches caches = *CachesOf(type);
    auto building = GetRecentDetails(caches.diskCacheThumb, caches.diskCacheUID);
    QList<std::shared_ptr<Detail>> details = co_await building;
    // A pick finds its kept file in the caches of its own kind.
    for (const std::shared_ptr<Detail>& detail : details)
        detail->type = type;
    co_return details;
}

QCoro::Task<std::shared_ptr<Category>> RecentSelectedResourceManager::GetRecent(ItemType type)
{
    auto category = std::make_shared<Category>();
    category->name = QStringLiteral("Recent");
    category->category = QStringLiteral("recent_category");
    category->type = type;
    // Text art is not a kept kind, so it gets its own icon but an empty item list from the
    // value_or below.
    if (type == ItemType::TextArt) {
        category->category_icon = QStringLiteral("recent_fonts.jpg");
    } else {
        category->category_icon = QStringLiteral("ic_stickers_recent.png");
        category->category_icon_selected = QStringLiteral("ic_stickers_recent_pink.png");
    }
    auto listing = GetRecentDetails(type);
    std::optional<QList<std::shared_ptr<Detail>>> details = co_await listing;
    category->set_items(details.value_or(QList<std::shared_ptr<Detail>>{}));
    co_return category;
}

QCoro::Task<std::optional<IO::WFile>> RecentSelectedResourceManager::GetRecentDetail(QString key, ItemType type,
                                                                                      CancellationToken token)
{
    if (!IsKept(type))
        co_return std::nullopt;
    const KindCaches caches = *CachesOf(type);
    // The key is the DetailKey that GetRecentDetails put on the picked entry. The listing reads
    // the icon and record caches, so this is where the item file itself is fetched.
    co_return co_await caches.diskCache->GetObjectAsync(key, std::move(token));
}

QCoro::Task<void> RecentSelectedResourceManager::RemoveDuplicates(ItemType type)
{
    if (!IsKept(type))
        return []() -> QCoro::Task<void> { co_return; }();
    return RemoveDuplicates(*CachesOf(type));
}

// The pairs arrive newest first, so the first sight of a record is its latest use and later equal
// ones are deleted. The whole text is compared: "42\nsvg" and "42\nimg" both stay.
QCoro::Task<void> RecentSelectedResourceManager::RemoveDuplicates(KindCaches caches)
{
    try {
        auto listing = GetAllKeysAsync(caches.diskCacheThumb, caches.diskCacheUID);
        const KeyRecords pairs = co_await listing;
        QSet<QString> seen;
        for (const auto& [key, text] : pairs) {
            if (seen.contains(text)) {
                auto deleting = DeleteEverywhere(caches, key);
                co_await deleting;
            } else {
                seen.insert(text);
            }
        }
    } catch (...) {
        // Folding is tidying up; the entries left stay listed.
    }
}

// Compares the identifier alone, so for uid "42" both "42\nsvg" and "42\nimg" go. Entries without
// an icon or a readable record are not in the list and are not touched.
QCoro::Task<void> RecentSelectedResourceManager::RemoveDuplicates(QString uid, KindCaches caches)
{
    auto listing = ReadKeyRecordsAsync(caches.diskCacheThumb, caches.diskCacheUID);
    const KeyRecords pairs = co_await listing;
    for (const auto& [key, text] : pairs) {
        if (IdentifierOf(text) == uid) {
            auto deleting = DeleteEverywhere(caches, key);
            co_await deleting;
        }
    }
}

} // namespace Quorbel::Resources
