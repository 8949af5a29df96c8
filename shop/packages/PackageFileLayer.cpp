#include "shop/packages/PackageFileLayer.h"

#include "core/files/IOException.h"

#include <mutex>

namespace Quorbel::Shop {
namespace {

struct CurrentLayer {
    std::mutex lock;
    std::shared_ptr<const PackageFileLayer> layer = std::make_shared<PackageFileLayer>();
};

CurrentLayer& Layer()
{
    static CurrentLayer current;
    return current;
}

} // namespace

std::unique_ptr<QFile> PackageFileLayer::OpenForReading(const IO::WFile& file) const
{
    const QString path = file.FileFullPath();
    auto stream = std::make_unique<QFile>(path);
    if (!stream->open(QIODevice::ReadOnly))
        throw IO::IOException(QStringLiteral("Cannot open package file %1: %2").arg(path, stream->errorString()), path);
    return stream;
}

std::shared_ptr<const PackageFileLayer> PackageFileLayer::Current()
{
    const std::lock_guard guard(Layer().lock);
    return Layer().layer;
}

void PackageFileLayer::SetCurrent(std::shared_ptr<const PackageFileLayer> layer)
{
    const std::lock_guard guard(Layer().lock);
    Layer().layer = layer ? std::move(layer) : std::make_shared<PackageFileLayer>();
}

} // namespace Quorbel::Shop
