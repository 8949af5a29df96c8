/*
 * Decodes pictures addressed inside the package into packed pixels. A single picture is decoded
 * anew on each request, whereas overlay sets go through a process-wide cache guarded by a mutex,
 * so worker runs on several threads can fill sets at once. The task versions run the same static
 * functions on the pool and touch the loader only after resuming, to record a size; the loader
 * must therefore outlive its tasks.
 */
#include "effects-core/PackageImageLoader.h"

#include "core/files/IOException.h"
#include "core/files/RunOnPool.h"
#include "core/files/StoragePath.h"
#include "core/files/WFile.h"
#include "core/imaging/ImageDecodeException.h"
#include "core/imaging/ImageDecoder.h"
#include "effects-core/WorkingImage.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <map>
#include <mutex>
#include <memory>
#include <stdexcept>

namespace Quorbel::Editor::Effects {

namespace {

// One cache entry. Copying it copies the pointer, not the pixels, so the sets built from it refer
// to the same bytes and must not write to them.
struct SharedImage {
    std::shared_ptr<std::vector<uint8_t>> pixels;
    int32_t width = 0;
    int32_t height = 0;
    // The file's version the pixels come from.
    qint64 size = -1;
    QDateTime modified;
};

// The decoded pixels of path, from the cache while its file is unchanged.
SharedImage CachedImage(const QString& path)
{
    static std::mutex lock;
    static std::map<QString, SharedImage> cache;

    const QFileInfo file(IO::WFile(path).FileFullPath());
    {
        const std::lock_guard guard(lock);
        const auto found = cache.find(file.absoluteFilePath());
        // Size and modification time both have to match; if either differs, the picture is decoded
        // again and the new entry replaces the old one under the same path.
        if (found != cache.end() && found->second.size == file.size() &&
            found->second.modified == file.lastModified()) {
            return found->second;
        }
    }
    // Decoded outside the lock: two runs may decode the same new file at
    // once, and either result serves.
    PackageImage image = PackageImageLoader::ReadImage(path);
    SharedImage shared{std::make_shared<std::vector<uint8_t>>(std::move(image.pixels)), image.width, image.height,
                       file.size(), file.lastModified()};
    const std::lock_guard guard(lock);
    cache[file.absoluteFilePath()] = shared;
    return shared;
}

}  // namespace

std::vector<QString> PackageImageLoader::OverlayPaths(const std::vector<QString>& fileNames)
{
    std::vector<QString> paths;
    paths.reserve(fileNames.size());
    for (const QString& name : fileNames) {
        paths.push_back(OverlayFolder + name);
    }
    return paths;
}

PackageImage PackageImageLoader::ReadImage(const QString& path)
{
    if (!IO::StoragePath::IsPackagePath(path)) {
        throw std::invalid_argument("not a package address: " + path.toStdString());
    }
    const QString diskPath = IO::WFile(path).FileFullPath();
    QFile file(diskPath);
    // Checked before opening, so that a missing file, or a folder at that path, is told apart from
    // a file that exists but cannot be opened.
    if (!QFileInfo(diskPath).isFile()) {
        throw IO::FileNotFoundException(diskPath);
    }
    if (!file.open(QIODevice::ReadOnly)) {
        throw IO::IOException(QStringLiteral("Cannot open %1: %2").arg(diskPath, file.errorString()), diskPath);
    }
    const QImage picture = Imaging::ImageDecoder::Decode(file);
    if (picture.width() <= 0 || picture.height() <= 0) {
        throw Imaging::ImageDecodeException(QStringLiteral("%1 holds no pixels").arg(path));
    }

    PackageImage image;
    image.width = picture.width();
    image.height = picture.height();
    image.pixels = WorkingImage::PackedPixels(picture);
    return image;
}

Parametrs PackageImageLoader::ReadImageSet(const std::vector<QString>& paths, Parametrs par)
{
    std::vector<SharedImage> images;
    for (const QString& path : paths) {
        images.push_back(CachedImage(path));
    }
    // Reached only once every path has loaded. Clearing drops what par held before, so index i
    // means the same picture in all three arrays; an empty path list leaves them empty.
    par.picselsWB.clear();
    par.picselsWBWidth.clear();
    par.picselsWBHight.clear();
    for (const SharedImage& image : images) {
        par.picselsWB.push_back(image.pixels);
        par.picselsWBWidth.push_back(image.width);
        par.picselsWBHight.push_back(image.height);
    }
    return par;
}

QCoro::Task<std::vector<uint8_t>> PackageImageLoader::LoadImage(QString path)
{
    // Tasks are awaited by name: a temporary awaited in place is destroyed
    // too early by the compiler.
    auto reading = IO::Detail::RunOnPoolAsync([path] { return ReadImage(path); });
    PackageImage image = co_await reading;
    loadimagPixselWH = QPointF(image.width, image.height);
    // co_return does not move a member of a local on its own; without std::move the pixels would
    // be copied.
    co_return std::move(image.pixels);
}

QCoro::Task<Parametrs> PackageImageLoader::LoadeImageSetToMasivs(std::vector<QString> path, Parametrs par)
{
    auto reading = IO::Detail::RunOnPoolAsync([path, par = std::move(par)] { return ReadImageSet(path, par); });
    Parametrs filled = co_await reading;
    // An empty set has no last picture: back() would be undefined there, so the former size is
    // kept.
    if (!filled.picselsWB.empty()) {
        loadimagPixselWH = QPointF(filled.picselsWBWidth.back(), filled.picselsWBHight.back());
    }
    co_return filled;
}

}  // namespace Quorbel::Editor::Effects
