#include "shop/packages/PackageEntryReaders.h"

#include "shop/packages/PackageFile.h"
#include "shop/packages/PackageFormatException.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

namespace Quorbel::Shop {
namespace {

QByteArray ReadEntry(const IO::WFile& entry, qint64 limit, const char* what)
{
    const std::unique_ptr<QFile> file = OpenPackageFile(entry);
    if (file->size() > limit)
        throw PackageFormatException(QStringLiteral("Package %1 too large: %2 bytes").arg(QLatin1String(what)).arg(file->size()));
    return file->readAll();
}

} // namespace

QImage PackageEntryReaders::ReadImage(const IO::WFile& entry)
{
    QBuffer bytes;
    bytes.setData(ReadEntry(entry, MaxImageFileSize, "picture"));
    bytes.open(QIODevice::ReadOnly);
    QImageReader reader(&bytes);
    reader.setAllocationLimit(MaxImageAllocationMb);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        throw PackageFormatException(QStringLiteral("Package picture unreadable: %1").arg(reader.errorString()));
    return image;
}

QImage PackageEntryReaders::RenderSvg(const IO::WFile& entry, QSize size)
{
    QSvgRenderer renderer(ReadEntry(entry, MaxSvgFileSize, "shape"));
    if (!renderer.isValid())
        throw PackageFormatException(QStringLiteral("Package shape is not a readable SVG"));
    if (size.isEmpty())
        size = renderer.defaultSize();
    // The same pixel budget as pictures: 4 bytes a pixel.
    if (size.isEmpty() || qint64(size.width()) * size.height() * 4 > qint64(MaxImageAllocationMb) * 1024 * 1024)
        throw PackageFormatException(QStringLiteral("Package shape has no usable size"));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

QStringList PackageEntryReaders::AddFont(const IO::WFile& entry)
{
    const int id = QFontDatabase::addApplicationFontFromData(ReadEntry(entry, MaxFontFileSize, "font"));
    if (id < 0)
        throw PackageFormatException(QStringLiteral("Package font unreadable"));
    return QFontDatabase::applicationFontFamilies(id);
}

} // namespace Quorbel::Shop
