/*
 * Decodes package images into packed arrays of four bytes per pixel and stores sets of them as the
 * overlays of a Parametrs. ReadImage does the decoding and throws on failure; ReadImageSet calls
 * it directly, while LoadImage runs it on the pool. The asynchronous path hands the size over in
 * loadimagPixselWH, which calls share, so loads on one loader must follow one another.
 */
#include "effects/core/PackageImageLoader.h"

#include "core/files/IOException.h"
#include "core/files/RunOnPool.h"
#include "core/files/StoragePath.h"
#include "core/files/WFile.h"
#include "core/imaging/ImageDecodeException.h"
#include "core/imaging/ImageDecoder.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <memory>
#include <stdexcept>

namespace Quorbel::Editor::Effects {

namespace {

// The overlay arrays of par replaced by these pictures, in order.
void SetOverlays(Parametrs& par, std::vector<PackageImage> images)
{
    // The three lists are parallel: index i is the same picture in each. They are cleared first,
    // so an empty set removes the old overlays.
    par.picselsWB.clear();
    par.picselsWBWidth.clear();
    par.picselsWBHight.clear();
    for (PackageImage& image : images) {
        par.picselsWB.push_back(std::make_shared<std::vector<uint8_t>>(std::move(image.pixels)));
        par.picselsWBWidth.push_back(image.width);
        par.picselsWBHight.push_back(image.height);
    }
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
    // Tested before opening so that a missing file, or a folder of that name, is reported as not
    // found and not as a general read error.
    if (!QFileInfo(diskPath).isFile()) {
        throw IO::FileNotFoundException(diskPath);
    }
    if (!file.open(QIODevice::ReadOnly)) {
        throw IO::IOException(QStringLiteral("Cannot open %1: %2").arg(diskPath, file.errorString()), diskPath);
    }
    const QImage picture = Imaging::ImageDecoder::Decode(file);
    // Also catches a null QImage, whose width and height are 0.
    if (picture.width() <= 0 || picture.height() <= 0) {
        throw Imaging::ImageDecodeException(QStringLiteral("%1 holds no pixels").arg(path));
    }

    PackageImage image;
    image.width = picture.width();
    image.height = picture.height();
    // Widened before multiplying: 30000 x 30000 x 4 bytes is 3.6 billion, too much for a 32-bit
    // int.
    image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4u);
    // The decoder's rows may be padded; the engine wants them packed.
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4u;
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(image.pixels.data() + static_cast<std::size_t>(y) * rowBytes, picture.constScanLine(y), rowBytes);
    }
    return image;
}

Parametrs PackageImageLoader::ReadImageSet(const std::vector<QString>& paths, Parametrs par)
{
    std::vector<PackageImage> images;
    // The overlays are replaced after the last picture is read; if one throws, the caller gets no
    // half-filled set.
    for (const QString& path : paths) {
        images.push_back(ReadImage(path));
    }
    SetOverlays(par, std::move(images));
    return par;
}

QCoro::Task<std::vector<uint8_t>> PackageImageLoader::LoadImage(QString path)
{
    // Tasks are awaited by name: a temporary awaited in place is destroyed
    // too early by the compiler.
    auto reading = IO::Detail::RunOnPoolAsync([path] { return ReadImage(path); });
    PackageImage image = co_await reading;
    // Set after the await and before the pixels are returned, so a caller resuming from LoadImage
    // finds the size that belongs to them.
    loadimagPixselWH = QPointF(image.width, image.height);
    co_return std::move(image.pixels);
}

QCoro::Task<Parametrs> PackageImageLoader::LoadeImageSetToMasivs(std::vector<QString> path, Parametrs par)
{
    std::vector<PackageImage> images;
    for (const QString& one : path) {
        PackageImage image;
        auto loading = LoadImage(one);
        image.pixels = co_await loading;
        // Taken at once: the next load overwrites the size.
        image.width = static_cast<int32_t>(loadimagPixselWH.x());
        image.height = static_cast<int32_t>(loadimagPixselWH.y());
        images.push_back(std::move(image));
    }
    SetOverlays(par, std::move(images));
    co_return par;
}

}  // namespace Quorbel::Editor::Effects
