#include "import/recents/ChoosePicFileManager.h"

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
    const QSize target(ratio >= 1 ? side : std::max(1, int(ratio * side)),
                       ratio <= 1 ? side : std::max(1, int(side / ratio)));
    QBuffer source;
    source.setData(bytes);
    QImageReader reader(&source);
    reader.setAutoTransform(true);
    QByteArray format = reader.format();
    const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    reader.setScaledSize(turned ? target.transposed() : target);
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

// The file's stream, or none for a file that is gone or cannot be opened.
QCoro::Task<std::unique_ptr<QIODevice>> OpenForReadingAsync(IO::WFile file)
{
    std::unique_ptr<QIODevice> stream;
    try {
        stream = co_await file.OpenAsync(IO::FileMode::Open, IO::FileAccess::Read);
    } catch (const std::exception&) {
    }
    co_return stream;
}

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

ChoosePicFileManager::ChoosePicFileManager()
    : m_store(std::make_shared<Store>(
          Store{IO::DiskCacheRegistry::GetDiskCache(QStringLiteral("recentImagesQB"), MaxRecents),
                IO::DiskCacheRegistry::GetDiskCache(QStringLiteral("recentImageThumbsQB"), MaxRecents),
                IO::DiskCacheRegistry::GetDiskCache(QStringLiteral("recentImagesOriginSourcesQB"), MaxRecents),
                {}}))
{
}

std::any ChoosePicFileManager::RecentTag()
{
    return std::any(WFileTag(true, true, true, QString(), QStringLiteral("0")));
}

bool ChoosePicFileManager::IsRecent(const IO::WFile& file)
{
    const auto* tag = std::any_cast<WFileTag>(&file.Tag);
    return tag && tag->IsRecent;
}

QDateTime ChoosePicFileManager::ParseKey(const QString& key)
{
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
    while (store->KnownKeys.contains(key)) {
        candidate = candidate.addSecs(1);
        key = candidate.toString(KeyFormat);
    }
    store->KnownKeys.insert(key);
    m_currentRecentKey = key;
    return key;
}

QCoro::Task<void> ChoosePicFileManager::CopyToCacheAsync(QString k, IO::WFile sourceImageFile,
                                                          CancellationToken cancellationToken)
{
    const std::shared_ptr<Store> store = m_store;
    if (IsRecent(sourceImageFile))
        co_return;
    try {
        // A file that is no picture is not kept.
        const QByteArray bytes = co_await ReadAllAsync(sourceImageFile);
        auto inspecting = IO::Detail::RunOnPoolAsync([bytes] { return Imaging::ImageDecoder::Inspect(bytes); });
        co_await inspecting;
        store->KnownKeys.insert(k);
        co_await store->RecentDisk->CopyToCacheAsync(k, sourceImageFile, cancellationToken);
        const Controls::OriginRecord record{sourceImageFile.OriginSources, sourceImageFile.IsSticker};
        QBuffer text;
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
            copy.OriginSources = text;
        }
    }
    copy.Tag = RecentTag();
    co_return copy;
}

QCoro::Task<void> ChoosePicFileManager::DeleteRecentImageByKey(QString key)
{
    const std::shared_ptr<Store> store = m_store;
    store->KnownKeys.remove(key);
    for (const auto& cache : {store->RecentDisk, store->RecentDiskThumbs, store->RecentOriginSourceDisk})
        co_await cache->DeleteAsync(key);
}

QCoro::Task<QStringList> ChoosePicFileManager::GetAllKeysAsync()
{
    return AllKeys(m_store);
}

QCoro::Task<QStringList> ChoosePicFileManager::AllKeys(std::shared_ptr<Store> store)
{
    const std::vector<QString> thumbs = co_await store->RecentDiskThumbs->AllKeysAsync();
    const std::vector<QString> pictures = co_await store->RecentDisk->AllKeysAsync();
    const std::vector<QString> records = co_await store->RecentOriginSourceDisk->AllKeysAsync();
    const QSet<QString> pictureKeys(pictures.begin(), pictures.end());
    const QSet<QString> recordKeys(records.begin(), records.end());
    QStringList keys;
    for (const QString& key : thumbs) {
        store->KnownKeys.insert(key);
        if (pictureKeys.contains(key) && recordKeys.contains(key))
            keys << key;
    }
    // Newest first; a key that is no date (none the program makes) last.
    std::stable_sort(keys.begin(), keys.end(), [](const QString& a, const QString& b) {
        const QDateTime left = ParseKey(a);
        const QDateTime right = ParseKey(b);
        if (left.isValid() != right.isValid())
            return left.isValid();
        return left.isValid() ? left > right : a < b;
    });
    co_return keys;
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
    auto sizing = thumb->FileSizeAsync();
    if (co_await sizing < 1)
        co_return std::nullopt;
    thumb->Tag = RecentTag();
    co_return thumb;
}

QCoro::Task<void> ChoosePicFileManager::GetAllRecents(std::shared_ptr<RecentItems> temp, bool isPhone)
{
    const std::shared_ptr<Store> store = m_store;
    co_await Recents(store, temp);
    auto reading = GetImagesFromPicLib(temp, isPhone);
    FireAndForget(std::move(reading));
}

QCoro::Task<void> ChoosePicFileManager::GetRecentsProjects(std::shared_ptr<RecentItems> temp)
{
    return Recents(m_store, std::move(temp));
}

QCoro::Task<void> ChoosePicFileManager::Recents(std::shared_ptr<Store> store, std::shared_ptr<RecentItems> temp)
{
    const QStringList keys = co_await AllKeys(store);
    for (const QString& key : keys) {
        std::optional<IO::WFile> thumb = co_await Thumb(store, key, CancellationToken::None());
        // A recent whose thumbnail went is not listed.
        if (!thumb)
            continue;
        Controls::ChoosePicRecentItem item;
        item.WFile = std::move(thumb);
        item.key = key;
        temp->Append(std::move(item));
    }
}

QCoro::Task<void> ChoosePicFileManager::GetImagesFromPicLib(std::shared_ptr<RecentItems> temp, bool isPhone)
{
    const int examined = isPhone ? 20 : 30;
    const int listed = isPhone ? 10 : 20;
    const QString folder = IO::StorageFolders::PicturesLibrary().Path();
    try {
        auto listing = IO::Detail::RunOnPoolAsync([folder, examined, listed] {
            // Newest first.
            const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Time);
            QStringList pictures;
            for (qsizetype i = 0; i < files.size() && i < examined && pictures.size() < listed; ++i) {
                if (Controls::ChoosePicExt::IsPictureFile(files[i].fileName()))
                    pictures << files[i].filePath();
            }
            return pictures;
        });
        const QStringList paths = co_await listing;
        for (const QString& path : paths) {
            Controls::ChoosePicRecentItem item;
            item.FilePath = path;
            item.Image = co_await Controls::ChoosePicExt::GetThumbImage(path);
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
    if (storageFile.isEmpty())
        co_return std::nullopt;
    QFile source(storageFile);
    if (!source.open(QIODevice::ReadOnly))
        throw std::runtime_error(("cannot read " + storageFile + ": " + source.errorString()).toStdString());
    if (source.size() < 1)
        throw std::runtime_error(("the picked file is empty: " + storageFile).toStdString());
    IO::WFile copy = co_await IO::TempStream::CopyToTempFileAsync(source);
    if (withOrientation) {
        source.seek(0);
        // Only the metadata is read, never the pixels.
        const QByteArray bytes = source.readAll();
        auto reading = IO::Detail::RunOnPoolAsync([bytes] { return Controls::PictureMetadata::ReadOrientation(bytes); });
        const std::optional<int> orientation = co_await reading;
        copy.NoneNormalOrientation = orientation && *orientation != 1;
    }
    co_return copy;
}

} // namespace Quorbel::InAppManagers
