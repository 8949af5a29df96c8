#pragma once

#include "api/records/editor/ItemType.h"
#include "resources/Category.h"
#include "core/async/CancellationToken.h"
#include "core/cache/DiskCache.h"
#include "core/files/WFile.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace Quorbel::Resources {

// The editor resources the user took from the choosers lately, per kind, for
// the "Recent" category at the head of a chooser. Stickers (Clipart), frames,
// collage frames and backgrounds are kept; for every other kind the
// operations do nothing or yield nothing.
//
// One recent entry is one key in the three caches of its kind: the item's
// file, its icon (the given icon file, or a thumbnail of at most 180 x 180
// made from the file) and its record, the UTF-8 text "<identifier>\n<file
// type>". The key is the local time of the use, "MM/dd/yyyy HH:mm:ss"; a use
// in a second that already has an entry of its kind takes the next free
// second, so two uses never share a key and the later one always sorts
// newer. Each cache keeps at most 60 entries. An entry is listed once its
// icon and its record are stored (the record is stored last).
class RecentSelectedResourceManager {
public:
    // The three caches of one kind: item files, icons, records.
    struct KindCaches {
        std::shared_ptr<IO::DiskCache> diskCache;
        std::shared_ptr<IO::DiskCache> diskCacheThumb;
        std::shared_ptr<IO::DiskCache> diskCacheUID;
    };
    // (key, record text), newest first.
    using KeyRecords = QList<QPair<QString, QString>>;

    static inline const QString KeyFormat = QStringLiteral("MM/dd/yyyy HH:mm:ss");
    static constexpr int MaxEntries = 60;
    static constexpr int ThumbSide = 180;

    static RecentSelectedResourceManager& Instance();

    // The caches of a kind, created on first use: the fifteen folders of
    // stickers, frames, collage frames, backgrounds and text art (text art
    // has folders but no operation stores into them); none for other kinds.
    static std::optional<KindCaches> CachesOf(ItemType type);

    // Starts keeping a use of an item: its downloaded file, its icon file (or
    // none), its identifier (a key text stands in for an empty one) and its
    // file type ("svg" or "img"). The task may be dropped: the storing goes on
    // by itself, and a failure keeps what was stored before it and tells no
    // one. A file that is no picture, given without icon, stores nothing.
    QCoro::Task<void> AddToRecent(IO::WFile detail, std::optional<IO::WFile> iconFile, QString Id, QString fileType,
                                  ItemType type);

    // "Recent" ("recent_category") with the kind's recent items, never null.
    QCoro::Task<std::shared_ptr<Category>> GetRecent(ItemType type);
    // The recent items of a kind newest first, each with its icon file, key,
    // identifier, file type and IsFromRecent, its thumbnail being drawn; none
    // for a kind that is not kept.
    QCoro::Task<std::optional<QList<std::shared_ptr<Detail>>>> GetRecentDetails(ItemType type);
    // The kept file of an entry, or none (absent key, a kind not kept).
    QCoro::Task<std::optional<IO::WFile>> GetRecentDetail(QString key, ItemType type, CancellationToken token);

    // Folds repeated uses: of the entries with equal records (same identifier
    // and file type) only the newest stays. The task may be dropped.
    QCoro::Task<void> RemoveDuplicates(ItemType type);
    QCoro::Task<void> RemoveDuplicates(KindCaches caches);
    // Deletes from the three caches, one deletion after another, every entry
    // whose identifier is uid. A failure of a cache's listing or of a
    // deletion ends the task with it.
    QCoro::Task<void> RemoveDuplicates(QString uid, KindCaches caches);

    // (key, record text) of the keys that both caches hold, newest first;
    // records that cannot be read are left out, and a cache that cannot be
    // listed gives an empty list.
    QCoro::Task<KeyRecords> GetAllKeysAsync(std::shared_ptr<IO::DiskCache> cache,
                                            std::shared_ptr<IO::DiskCache> cacheUid);

    // The key of a moment, and the moment of a key (invalid for text that is
    // no key).
    static QString KeyOf(const QDateTime& moment);
    static QDateTime MomentOf(const QString& key);

private:
    RecentSelectedResourceManager() = default;

    // As GetAllKeysAsync, failing when a cache cannot be listed.
    static QCoro::Task<KeyRecords> ReadKeyRecordsAsync(std::shared_ptr<IO::DiskCache> cache,
                                                       std::shared_ptr<IO::DiskCache> cacheUid);
    QCoro::Task<void> CopyToCacheAsync(IO::WFile sourceImageFile, std::optional<IO::WFile> iconFile, QString uid,
                                       QString fileType, KindCaches caches);
    QCoro::Task<QList<std::shared_ptr<Detail>>> GetRecentDetails(std::shared_ptr<IO::DiskCache> cache,
                                                                 std::shared_ptr<IO::DiskCache> cacheUid);
    // Takes the first free second from now for the kind whose record cache is
    // given, after learning the keys its caches already hold.
    QCoro::Task<QString> GenerateNewRecentKey(KindCaches caches);

    // The keys handed out or found, by record cache folder.
    QHash<QString, QSet<QString>> m_usedKeys;
};

} // namespace Quorbel::Resources
