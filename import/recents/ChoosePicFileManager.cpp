/*
 * Stores opened pictures in four disk caches under one time-based key and hands them out again as
 * lists, thumbnails and temporary copies. A key comes first, from GenerateRecentKey;
 * CopyToCacheAsync fills the caches under it, and NoteSavedAsync later ties saved files to
 * whichever key is current. Listing goes through AllKeys, which drops doubles by comparing
 * identities, and then Thumb, which repairs thumbnails that do not read. The sets and maps in the
 * shared Store have no lock, so the work sent to the pool gets copied bytes and paths and leaves
 * the store alone. Any await may let another operation change the store, so identities are looked
 * up again after one.
 */
#include "import/recents/ChoosePicFileManager.h"

#include <exception>
#include <QLoggingCategory>
#include "core/diagnostics/DebugText.h"
#include "api/records/community/WFileTag.h"
#include "core/async/FireAndForget.h"
#include "core/cache/DiskCacheRegistry.h"
#include "core/files/RunOnPool.h"
#include "core/files/StorageFolders.h"
#include "core/files/TempStream.h"
#include "core/imaging/ImageDecodeException.h"
#include "core/imaging/ImageDecoder.h"
#include "import/chooser/ChoosePicExt.h"
#include "import/chooser/OriginRecord.h"
#include "import/chooser/PictureMetadata.h"
#include "import/folders/FolderPictures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>
#include <stdexcept>

namespace {
Q_LOGGING_CATEGORY(lcChoosePicFileManagerCaught, "quorbel.import.recents")
} // namespace

namespace Quorbel::InAppManagers {

namespace {

// The thumbnail: the longer side ThumbSide, the other in proportion
// (truncated), encoded in the picture's own format where it can be written
// (GIF becomes PNG).
QByteArray MakeThumbnail(const QByteArray& bytes)
{
    const QSize upright = Imaging::ImageDecoder::Inspect(bytes);
    const double ratio = double(upright.width()) / upright.height();
    constexpr int side = ChoosePicFileManager::ThumbSide;
    // A 400x200 picture has ratio 2 and becomes 180x90; a 200x400 one has ratio 0.5 and becomes
    // 90x180. The lower bound of 1 matters for very long strips: 4000x10 gives 180 / 400, which
    // truncates to 0, and an empty size could not be scaled to.
    const QSize target(ratio >= 1 ? side : std::max(1, int(ratio * side)),
                       ratio <= 1 ? side : std::max(1, int(side / ratio)));
    QBuffer source;
    source.setData(bytes);
    QImageReader reader(&source);
    reader.setAutoTransform(true);
    QByteArray format = reader.format();
    const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    // The reader scales before it applies the orientation, so a picture stored on its side needs
    // the target with its sides swapped. Stored as 400x200 with a quarter turn, it is 200x400
    // upright, the target is 90x180, and the reader is asked for 180x90. The Rotate90 bit is also
    // part of Qt's 270 degree turn and of the mirrored quarter turns, so one test covers them.
    reader.setScaledSize(turned ? target.transposed() : target);
    // One read takes the first frame, so an animated picture gets a still thumbnail.
    const QImage thumb = reader.read();
    if (thumb.isNull())
        throw Imaging::ImageDecodeException(reader.errorString());
    if (!QImageWriter::supportedImageFormats().contains(format))
        format = "png";
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QImageWriter writer(&out, format);
    if (!writer.write(thumb))
        throw std::runtime_error(writer.errorString().toStdString());
    return out.data();
}

// Whether the thumbnail at path still decodes whole: a file cut or spoilt
// in the cache would otherwise lay the chooser's tiles out by a picture
// that is not there.
bool ThumbnailReads(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    try {
        // Decoding the whole file is slow and may throw, so Thumb runs this on the pool, and an
        // exception counts as a thumbnail that does not read.
        return !Imaging::ImageDecoder::Decode(file.readAll()).isNull();
    } catch (const std::exception&) {
        return false;
    }
}

// The file's stream, or none for a file that is gone or cannot be opened.
QCoro::Task<std::unique_ptr<QIODevice>> OpenForReadingAsync(IO::WFile file)
{
    std::unique_ptr<QIODevice> stream;
    try {
        stream = co_await file.OpenAsync(IO::FileMode::Open, IO::FileAccess::Read);
    } catch (const std::exception& error) {
        qCInfo(lcChoosePicFileManagerCaught) << "OpenForReadingAsync carried on after"
                                             << Quorbel::Diagnostics::ExceptionText(error);
    }
    co_return stream;
}

// An empty result means either an empty file or one that could not be opened; callers that need a
// real picture or record have to test for it.
QCoro::Task<QByteArray> ReadAllAsync(IO::WFile file)
{
    std::unique_ptr<QIODevice> stream = co_await OpenForReadingAsync(file);
    if (!stream)
        co_return QByteArray();
    co_return stream->readAll();
}

} // namespace

ChoosePicFileManager& ChoosePicFileManager::Instance()
{
    static ChoosePicFileManager manager;
    return manager;
}

// The four caches have the same type and are matched to the fields of Store by position alone, so
// swapping two of these lines would still compile and would mix up pictures, thumbnails, records
// and identities.
ChoosePicFileManager::ChoosePicFileManager()
    : m_store(std::make_shared<Store>(
          Store{IO::DiskCacheRegistry::GetDiskCache(QStringLiteral("recentImagesQB"), MaxRecents),
                IO::DiskCacheRegistry::GetDiskCache(QStringLiteral("recentImageThumbsQB"), MaxRecents),
                IO::DiskCacheRegistry::GetDiskCache(QStringLiteral("recentImagesOriginSourcesQB"), MaxRecents),
                IO::DiskCacheRegistry::GetDiskCache(QStringLiteral("recentImagesIdentitiesQB"), MaxRecents),
                {},
                {}}))
{
}

// The value inside the any has to be exactly a WFileTag, because IsRecent casts to that type and
// takes anything else for a file that is not a recent.
std::any ChoosePicFileManager::RecentTag()
{
    return std::any(WFileTag(true, true, true, QString(), QStringLiteral("0")));
}

bool ChoosePicFileManager::IsRecent(const IO::WFile& file)
{
    // The pointer form of any_cast gives null for an empty tag or one of another type instead of
    // throwing, so untagged files simply answer false.
    const auto* tag = std::any_cast<WFileTag>(&file.Tag);
    return tag && tag->IsRecent;
}

QDateTime ChoosePicFileManager::ParseKey(const QString& key)
{
    // Text that does not fit the format gives an invalid date rather than an error; AllKeys relies
    // on that to put such keys last.
    return QDateTime::fromString(key, KeyFormat);
}

QString ChoosePicFileManager::GenerateRecentKey()
{
    return GenerateRecentKey(QDateTime::currentDateTime());
}

QString ChoosePicFileManager::GenerateRecentKey(const QDateTime& now)
{
    Store* const store = m_store.get();
    QDateTime candidate = now;
    QString key = candidate.toString(KeyFormat);
    // The format has no part finer than a second, so the candidate has to move by whole seconds to
    // give a different text. With 10:15:59 taken, the key becomes 10:16:00, and if that is known
    // too, 10:16:01. Known are the keys generated, stored or listed so far in this run, less the
    // deleted ones.
    while (store->KnownKeys.contains(key)) {
        candidate = candidate.addSecs(1);
        key = candidate.toString(KeyFormat);
    }
    // Reserved at once, before any file is stored, so that a second call made while the first
    // picture is still being copied cannot get the same key.
    store->KnownKeys.insert(key);
    m_currentRecentKey = key;
    return key;
}

QCoro::Task<void> ChoosePicFileManager::CopyToCacheAsync(QString k, IO::WFile sourceImageFile,
                                                          CancellationToken cancellationToken)
{
    // The coroutine keeps its own reference to the store and does not touch the manager after
    // this, so it can finish even when the manager is gone.
    const std::shared_ptr<Store> store = m_store;
    if (IsRecent(sourceImageFile))
        co_return;
    try {
        // A file that is no picture is not kept.
        const QByteArray bytes = co_await ReadAllAsync(sourceImageFile);
        // The result of Inspect is dropped; it is called because it throws for bytes that are no
        // picture. That ends in the catch below before the store or a cache has been changed.
        auto inspecting = IO::Detail::RunOnPoolAsync([bytes] {
            Imaging::ImageDecoder::Inspect(bytes);
            return FileFingerprint::Of(bytes);
        });
        const FileFingerprint picture = co_await inspecting;
        store->KnownKeys.insert(k);
        // The same file used again (a saved picture opened again, a photo
        // picked again): its older recent goes, and this one, the newest,
        // stands for what that one did.
        QList<FileFingerprint> inherited;
        auto keying = store->RecentDisk->AllKeysAsync();
        const std::vector<QString> others = co_await keying;
        for (const QString& other : others) {
            // The key k may already be in the cache when its picture is stored again; without this
            // test the recent would match itself and be deleted.
            if (other == k)
                continue;
            const std::optional<RecentIdentity> identity = co_await Identity(store, other);
            if (!identity || !identity->Holds(picture))
                continue;
            // Take an older recent with picture F1 and saved file F2. When F2 is opened as k, the
            // older recent holds it, so F1 and F2 are collected here, the older recent is deleted,
            // and k, whose picture is F2, goes on standing for F1 as well.
            inherited << identity->Picture << identity->Saved;
            co_await Delete(store, other);
        }
        // Awaited only for its effect: it brings an identity of k that is on disk into the map.
        // The map is then read, changed and written back with no await in between, so a change
        // made by NoteSavedAsync meanwhile is not lost.
        co_await Identity(store, k);
        // For a new key this is an empty identity. It may also hold saved files but no valid
        // picture, when NoteSavedAsync ran before the picture was stored; the validity test below
        // keeps those files.
        RecentIdentity identity = store->Identities.value(k);
        // Files saved of an earlier picture of this recent are not this one.
        if (identity.Picture.IsValid() && !(identity.Picture == picture))
            identity.Saved.clear();
        identity.Picture = picture;
        for (const FileFingerprint& file : inherited)
            identity.AddSaved(file);
        store->Identities.insert(k, identity);
        // The identity goes to disk before the thumbnail that makes k listable, so a later run
        // finds it there and need not fall back to the picture's fingerprint, which would forget
        // the saved files.
        co_await WriteIdentity(store, k);
        co_await store->RecentDisk->CopyToCacheAsync(k, sourceImageFile, cancellationToken);
        const Controls::OriginRecord record{sourceImageFile.OriginSources, sourceImageFile.IsSticker};
        QBuffer text;
        // QBuffer ignores setData while it is open, so the data has to be set before the call to
        // open.
        text.setData(record.ToBytes());
        text.open(QIODevice::ReadOnly);
        co_await store->RecentOriginSourceDisk->CopyToCacheAsync(k, text, cancellationToken);
        // The listing goes by the thumbnails, so the thumbnail comes last:
        // a recent is listed only once it is whole.
        auto making = IO::Detail::RunOnPoolAsync([bytes] { return MakeThumbnail(bytes); });
        const QByteArray thumb = co_await making;
        QBuffer thumbStream;
        thumbStream.setData(thumb);
        thumbStream.open(QIODevice::ReadOnly);
        co_await store->RecentDiskThumbs->CopyToCacheAsync(k, thumbStream, cancellationToken);
    } catch (...) {
        // Keeping a recent is a convenience; the editor goes on without it.
    }
}

QCoro::Task<void> ChoosePicFileManager::NoteSavedAsync(QString path)
{
    if (!m_currentRecentKey)
        co_return;
    const std::shared_ptr<Store> store = m_store;
    // Copied before the first await: opening another picture or calling CloseRecentKey while the
    // file is being read changes the member, and the saved file belongs to the recent that was
    // current at the call.
    const QString key = *m_currentRecentKey;
    try {
        auto reading = IO::Detail::RunOnPoolAsync([path] {
            QFile file(path);
            // A file that cannot be opened gives a default fingerprint, which the validity test
            // below turns away, so the identity is left as it was.
            return file.open(QIODevice::ReadOnly) ? FileFingerprint::Of(file.readAll()) : FileFingerprint();
        });
        const FileFingerprint saved = co_await reading;
        if (!saved.IsValid())
            co_return;
        // Loads the stored identity first; otherwise the write below would replace it on disk with
        // one that knows only this saved file.
        co_await Identity(store, key);
        RecentIdentity identity = store->Identities.value(key);
        identity.AddSaved(saved);
        store->Identities.insert(key, identity);
        co_await WriteIdentity(store, key);
    } catch (...) {
        // Without it the saved file is listed beside its recent.
    }
}

// Looks in three places, cheapest first: the map, the identity cache, and at last the picture
// itself, whose fingerprint is then stored so that it is computed once. A stored identity that
// cannot be parsed also falls through to the picture. None means that the key has no readable
// picture.
QCoro::Task<std::optional<RecentIdentity>> ChoosePicFileManager::Identity(std::shared_ptr<Store> store, QString key)
{
    if (store->Identities.contains(key))
        co_return store->Identities.value(key);
    const IO::DiskCache::Value stored = co_await store->RecentIdentityDisk->GetObjectAsync(key, CancellationToken::None());
    if (stored) {
        const QByteArray text = co_await ReadAllAsync(*stored);
        const std::optional<RecentIdentity> read = RecentIdentity::FromBytes(text);
        // Another operation may have put in an entry during the awaits above. That entry can hold
        // newer changes than the text just read, so it wins and is what gets returned.
        if (read && !store->Identities.contains(key))
            store->Identities.insert(key, *read);
        if (store->Identities.contains(key))
            co_return store->Identities.value(key);
    }
    // A recent kept before identities were: its picture's fingerprint, once.
    const IO::DiskCache::Value picture = co_await store->RecentDisk->GetObjectAsync(key, CancellationToken::None());
    if (!picture)
        co_return std::nullopt;
    const QByteArray bytes = co_await ReadAllAsync(*picture);
    // No fingerprint is made of empty bytes: all recents with unreadable pictures would share it,
    // and the listing would take them for one file and delete all but the newest.
    if (bytes.isEmpty())
        co_return std::nullopt;
    auto hashing = IO::Detail::RunOnPoolAsync([bytes] { return FileFingerprint::Of(bytes); });
    const FileFingerprint fingerprint = co_await hashing;
    if (!store->Identities.contains(key)) {
        store->Identities.insert(key, RecentIdentity{fingerprint, {}});
        co_await WriteIdentity(store, key);
    }
    co_return store->Identities.value(key);
}

QCoro::Task<void> ChoosePicFileManager::WriteIdentity(std::shared_ptr<Store> store, QString key)
{
    QBuffer text;
    // Serializes whatever the map holds now, so callers have to insert their change before they
    // call this.
    text.setData(store->Identities.value(key).ToBytes());
    text.open(QIODevice::ReadOnly);
    co_await store->RecentIdentityDisk->CopyToCacheAsync(key, text, CancellationToken::None());
}

QCoro::Task<void> ChoosePicFileManager::Delete(std::shared_ptr<Store> store, QString key)
{
    store->KnownKeys.remove(key);
    // The identity has to leave the map too, since Identity answers from there first and would go
    // on reporting a recent that is gone.
    store->Identities.remove(key);
    // The picture goes first. AllKeys wants picture, thumbnail and record together, so the recent
    // is out of the listing even if a later deletion fails.
    for (const auto& cache :
         {store->RecentDisk, store->RecentDiskThumbs, store->RecentOriginSourceDisk, store->RecentIdentityDisk})
        co_await cache->DeleteAsync(key);
}

QCoro::Task<std::optional<IO::WFile>> ChoosePicFileManager::GetRecentImageAsync(QString key, CancellationToken none)
{
    const std::shared_ptr<Store> store = m_store;
    const IO::DiskCache::Value picture = co_await store->RecentDisk->GetObjectAsync(key, none);
    const IO::DiskCache::Value recordFile = co_await store->RecentOriginSourceDisk->GetObjectAsync(key, none);
    std::unique_ptr<QIODevice> pictureStream;
    if (picture)
        pictureStream = co_await OpenForReadingAsync(*picture);
    QByteArray record;
    if (recordFile)
        record = co_await ReadAllAsync(*recordFile);
    // A record file that exists but reads empty counts as corrupted. A recent with no record file
    // at all passes, and its copy keeps the origin sources of the cache entry.
    if (!pictureStream || pictureStream->size() < 1 || (recordFile && record.isEmpty())) {
        Import::ShowCorruptedFile();
        co_return std::nullopt;
    }
    IO::WFile copy = co_await IO::TempStream::CopyToTempFileAsync(*pictureStream, none);
    copy.OriginSources = picture->OriginSources;
    if (recordFile) {
        const QString text = Controls::OriginRecord::DecodeStored(record);
        if (const std::optional<Controls::OriginRecord> parsed = Controls::OriginRecord::FromText(text)) {
            copy.OriginSources = parsed->OriginSources;
            copy.IsSticker = parsed->IsSticker;
        } else {
            // Text that does not parse as a record is taken whole as the origin sources, and the
            // sticker flag stays as the copy had it.
            copy.OriginSources = text;
        }
    }
    // With this tag CopyToCacheAsync returns at once, so opening a recent does not store it a
    // second time.
    copy.Tag = RecentTag();
    co_return copy;
}

QCoro::Task<void> ChoosePicFileManager::DeleteRecentImageByKey(QString key)
{
    // The task gets its own reference to the store and does not depend on the manager while it
    // runs.
    return Delete(m_store, std::move(key));
}

QCoro::Task<QStringList> ChoosePicFileManager::GetAllKeysAsync()
{
    const std::shared_ptr<Store> store = m_store;
    auto listing = AllKeys(store);
    const Listing listed = co_await listing;
    co_return listed.Keys;
}

// Reads the keys of three caches, keeps those present in all of them, sorts them, and then walks
// from newest to oldest deleting recents that an already kept one covers. Listing therefore
// changes the caches; it is not a plain read.
QCoro::Task<ChoosePicFileManager::Listing> ChoosePicFileManager::AllKeys(std::shared_ptr<Store> store)
{
    const std::vector<QString> thumbs = co_await store->RecentDiskThumbs->AllKeysAsync();
    const std::vector<QString> pictures = co_await store->RecentDisk->AllKeysAsync();
    const std::vector<QString> records = co_await store->RecentOriginSourceDisk->AllKeysAsync();
    const QSet<QString> pictureKeys(pictures.begin(), pictures.end());
    const QSet<QString> recordKeys(records.begin(), records.end());
    QStringList keys;
    for (const QString& key : thumbs) {
        // Done for incomplete recents as well, so that GenerateRecentKey does not hand out a key
        // that still has a thumbnail on disk.
        store->KnownKeys.insert(key);
        if (pictureKeys.contains(key) && recordKeys.contains(key))
            keys << key;
    }
    // Newest first; a key that is no date (none the program makes) last.
    std::stable_sort(keys.begin(), keys.end(), [](const QString& a, const QString& b) {
        // The keys are compared as dates because their text begins with the month: as text, a
        // December key would sort above one from the following January.
        const QDateTime left = ParseKey(a);
        const QDateTime right = ParseKey(b);
        if (left.isValid() != right.isValid())
            return left.isValid();
        return left.isValid() ? left > right : a < b;
    });
    // One file, one recent: the newest that stands for it.
    Listing listing;
    QList<RecentIdentity> kept;
    for (const QString& key : keys) {
        const std::optional<RecentIdentity> identity = co_await Identity(store, key);
        // If the newest recent has picture P and saved file S, and an older one has S as its
        // picture, the two share S and the older is deleted. A recent whose identity cannot be
        // found matches nothing and stays listed.
        if (identity && std::any_of(kept.begin(), kept.end(), [&](const RecentIdentity& newer) {
                return newer.Shares(*identity);
            })) {
            co_await Delete(store, key);
            continue;
        }
        listing.Keys << key;
        if (identity) {
            kept << *identity;
            // These fingerprints let GetImagesFromPicLib leave out library files that a listed
            // recent stands for.
            listing.Held << identity->Picture << identity->Saved;
        }
    }
    co_return listing;
}

QCoro::Task<std::optional<IO::WFile>> ChoosePicFileManager::GetRecentImageThumbAsync(QString key, CancellationToken none)
{
    return Thumb(m_store, std::move(key), std::move(none));
}

QCoro::Task<std::optional<IO::WFile>> ChoosePicFileManager::Thumb(std::shared_ptr<Store> store, QString key,
                                                                   CancellationToken none)
{
    IO::DiskCache::Value thumb = co_await store->RecentDiskThumbs->GetObjectAsync(key, none);
    if (!thumb)
        co_return std::nullopt;
    const QString path = thumb->FileFullPath();
    auto checking = IO::Detail::RunOnPoolAsync([path] { return ThumbnailReads(path); });
    if (!co_await checking) {
        // Made again from the recent's picture; a recent whose picture does
        // not read either is not listed.
        qWarning("quorbel: the thumbnail of recent %s does not read; it is made again", qPrintable(key));
        // Any standard exception in here gives no thumbnail, and Recents then skips the recent,
        // but its caches are not deleted.
        try {
            IO::DiskCache::Value picture = co_await store->RecentDisk->GetObjectAsync(key, none);
            if (!picture)
                co_return std::nullopt;
            const QString picturePath = picture->FileFullPath();
            auto making = IO::Detail::RunOnPoolAsync([picturePath] {
                QFile file(picturePath);
                if (!file.open(QIODevice::ReadOnly))
                    throw std::runtime_error("the recent's picture cannot be opened");
                return MakeThumbnail(file.readAll());
            });
            const QByteArray made = co_await making;
            QBuffer stream;
            stream.setData(made);
            stream.open(QIODevice::ReadOnly);
            co_await store->RecentDiskThumbs->CopyToCacheAsync(key, stream, none);
        } catch (const std::exception&) {
            co_return std::nullopt;
        }
        // Fetched again because the earlier value was looked up before the thumbnail was replaced.
        thumb = co_await store->RecentDiskThumbs->GetObjectAsync(key, none);
        if (!thumb)
            co_return std::nullopt;
    }
    thumb->Tag = RecentTag();
    co_return thumb;
}

QCoro::Task<void> ChoosePicFileManager::GetAllRecents(std::shared_ptr<RecentItems> temp, bool isPhone)
{
    const std::shared_ptr<Store> store = m_store;
    // Awaited before the library is started, for two reasons: the recents have to stand ahead of
    // the library's pictures in the list, and the library step needs their fingerprints.
    QList<FileFingerprint> held = co_await Recents(store, temp);
    auto library = GetImagesFromPicLib(temp, isPhone, std::move(held));
    // The caller's task ends here while library pictures may still be arriving. The shared pointer
    // keeps the list alive until the last one is appended.
    FireAndForget(std::move(library));
}

QCoro::Task<void> ChoosePicFileManager::GetRecentsProjects(std::shared_ptr<RecentItems> temp)
{
    const std::shared_ptr<Store> store = m_store;
    co_await Recents(store, std::move(temp));
}

QCoro::Task<QList<FileFingerprint>> ChoosePicFileManager::Recents(std::shared_ptr<Store> store,
                                                                  std::shared_ptr<RecentItems> temp)
{
    auto listing = AllKeys(store);
    const Listing listed = co_await listing;
    for (const QString& key : listed.Keys) {
        std::optional<IO::WFile> thumb = co_await Thumb(store, key, CancellationToken::None());
        // A recent whose thumbnail went is not listed.
        if (!thumb)
            continue;
        Controls::ChoosePicRecentItem item;
        item.WFile = std::move(thumb);
        item.key = key;
        // Each recent is appended as soon as its thumbnail is ready, so the list grows in the
        // order of the keys, newest first.
        temp->Append(std::move(item));
    }
    co_return listed.Held;
}

QCoro::Task<void> ChoosePicFileManager::GetImagesFromPicLib(std::shared_ptr<RecentItems> temp, bool isPhone,
                                                             QList<FileFingerprint> held)
{
    const int examined = isPhone ? 20 : 30;
    const int listed = isPhone ? 10 : 20;
    const QString folder = IO::StorageFolders::PicturesLibrary().Path();
    try {
        auto listing = IO::Detail::RunOnPoolAsync([folder, examined, listed, held] {
            QSet<qint64> heldSizes;
            for (const FileFingerprint& file : held)
                heldSizes.insert(file.Size);
            // A file a recent stands for is that recent's; only a file of
            // such a size is read to tell.
            const auto isHeld = [&](const QFileInfo& info) {
                // The size is known from the directory entry, so most files are ruled out without
                // being opened. Only an equal size leads to reading and fingerprinting the whole
                // file.
                if (!heldSizes.contains(info.size()))
                    return false;
                QFile file(info.filePath());
                return file.open(QIODevice::ReadOnly) && held.contains(FileFingerprint::Of(file.readAll()));
            };
            // Newest first.
            const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Time);
            QStringList pictures;
            // Files that are no pictures, or are held by a recent, use up the examined count too.
            // With 30 examined, 25 usable pictures give 20 entries, while 5 give just those 5,
            // even if older pictures exist.
            for (qsizetype i = 0; i < files.size() && i < examined && pictures.size() < listed; ++i) {
                // The name is tested first, so a file that is no picture is not read for its
                // fingerprint.
                if (Controls::ChoosePicExt::IsPictureFile(files[i].fileName()) && !isHeld(files[i]))
                    pictures << files[i].filePath();
            }
            return pictures;
        });
        const QStringList paths = co_await listing;
        for (const QString& path : paths) {
            Controls::ChoosePicRecentItem item;
            item.FilePath = path;
            item.Image = co_await Controls::ChoosePicExt::GetThumbImage(path);
            // Library entries carry a path and an image, whereas the recents carry a WFile and a
            // key; this flag marks the former.
            item.IsFile = true;
            temp->Append(std::move(item));
        }
    } catch (...) {
        // An unreadable library leaves the recents already listed.
    }
}

QCoro::Task<std::optional<IO::WFile>> ChoosePicFileManager::PickSingleImageAsync(QString storageFile,
                                                                                   bool withOrientation)
{
    // An empty path is an ordinary outcome and gives none, while an unreadable or empty file
    // throws, so the awaiting caller has to be ready for both.
    if (storageFile.isEmpty())
        co_return std::nullopt;
    QFile source(storageFile);
    if (!source.open(QIODevice::ReadOnly))
        throw std::runtime_error(("cannot read " + storageFile + ": " + source.errorString()).toStdString());
    if (source.size() < 1)
        throw std::runtime_error(("the picked file is empty: " + storageFile).toStdString());
    IO::WFile copy = co_await IO::TempStream::CopyToTempFileAsync(source);
    if (withOrientation) {
        // The copy above read from this same QFile, so without going back to the start readAll
        // would miss the bytes already consumed.
        source.seek(0);
        // Only the metadata is read, never the pixels.
        const QByteArray bytes = source.readAll();
        auto reading = IO::Detail::RunOnPoolAsync([bytes] { return Controls::PictureMetadata::ReadOrientation(bytes); });
        const std::optional<int> orientation = co_await reading;
        // Orientation 1 is upright, and a picture without the entry counts as upright too: 6 sets
        // the flag, 1 or no value clears it.
        copy.NoneNormalOrientation = orientation && *orientation != 1;
    }
    co_return copy;
}

} // namespace Quorbel::InAppManagers
