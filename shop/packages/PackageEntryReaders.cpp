/*
 * Loads package entries into pictures and fonts, with limits applied ahead of the costly steps:
 * file size before the bytes are read, pixel memory before a drawing's image is allocated. The
 * readers share one routine that opens the file and tests its size. The final check sends an entry
 * through the reader its suffix calls for, drops the result and adds the entry's name to a
 * failure's message.
 */
#include "shop/packages/PackageEntryReaders.h"

#include "shop/packages/PackageEntryName.h"
#include "shop/packages/PackageFile.h"
#include "shop/packages/PackageFormatException.h"

#include "resources/SvgElement.h"
#include "resources/SvgParser.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

namespace Quorbel::Shop {
namespace {

// The limit is inclusive, and what only words the error message.
QByteArray ReadEntry(const IO::WFile& entry, qint64 limit, const char* what)
{
    const std::unique_ptr<QFile> file = OpenPackageFile(entry);
    if (file->size() > limit)
        throw PackageFormatException(QStringLiteral("Package %1 too large: %2 bytes").arg(QLatin1String(what)).arg(file->size()));
    return file->readAll();
}

std::unique_ptr<QSvgRenderer> ReadSvg(const IO::WFile& entry)
{
    auto renderer = std::make_unique<QSvgRenderer>(ReadEntry(entry, PackageEntryReaders::MaxSvgFileSize, "shape"));
    // QSvgRenderer does not throw on bad input; it merely reports itself as not valid.
    if (!renderer->isValid())
        throw PackageFormatException(QStringLiteral("Package shape is not a readable SVG"));
    return renderer;
}

// The same pixel budget as pictures: 4 bytes a pixel.
void CheckDrawingSize(QSize size)
{
    // Multiplied in 64 bits, so large sides cannot overflow. The budget is 268435456 bytes: 8192
    // by 8192 pixels meets it exactly and passes, one more row is refused.
    if (size.isEmpty() ||
        qint64(size.width()) * size.height() * 4 > qint64(PackageEntryReaders::MaxImageAllocationMb) * 1024 * 1024)
        throw PackageFormatException(QStringLiteral("Package shape has no usable size"));
}

bool HoldsUndrawable(const QByteArray& bytes)
{
    try {
        Lumetra::SvgParser::RefuseUndrawable(Svg::SvgElement::Parse(bytes));
    } catch (const Svg::SvgUndrawableError&) {
        // Caught ahead of the general handler, so that this finding is not taken for malformed
        // text.
        return true;
    } catch (const std::exception&) {
        // Not well formed: QtSvg's reading below refuses it.
    }
    return false;
}

} // namespace

QImage PackageEntryReaders::ReadImage(const IO::WFile& entry)
{
    QBuffer bytes;
    bytes.setData(ReadEntry(entry, MaxImageFileSize, "picture"));
    bytes.open(QIODevice::ReadOnly);
    // The reader keeps only a pointer to the buffer, which therefore has to be declared first and
    // outlive it.
    QImageReader reader(&bytes);
    // The limit is in megabytes; a picture needing more makes read() return a null image, which
    // raises the exception below.
    reader.setAllocationLimit(MaxImageAllocationMb);
    // Applies the orientation stored in the picture's metadata, so width and height may come out
    // swapped.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        throw PackageFormatException(QStringLiteral("Package picture unreadable: %1").arg(reader.errorString()));
    return image;
}

QImage PackageEntryReaders::RenderSvg(const IO::WFile& entry, QSize size)
{
    const std::unique_ptr<QSvgRenderer> renderer = ReadSvg(entry);
    if (size.isEmpty())
        size = renderer->defaultSize();
    // Tested after the fallback, so the file's own size is held to the budget just as a size
    // passed in is.
    CheckDrawingSize(size);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels; without the fill, places the drawing leaves uncovered
    // would show arbitrary data.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer->render(&painter);
    return image;
}

QRawFont PackageEntryReaders::ReadFont(const IO::WFile& entry)
{
    // The second argument is the pixel size QRawFont requires; a caller can set another on the
    // returned font.
    QRawFont font(ReadEntry(entry, MaxFontFileSize, "font"), 12);
    if (!font.isValid())
        throw PackageFormatException(QStringLiteral("Package font unreadable"));
    return font;
}

QStringList PackageEntryReaders::AddFont(const IO::WFile& entry)
{
    // The id serves only to look up the family names and is not handed out, so the font stays
    // registered.
    const int id = QFontDatabase::addApplicationFontFromData(ReadEntry(entry, MaxFontFileSize, "font"));
    if (id < 0)
        throw PackageFormatException(QStringLiteral("Package font unreadable"));
    return QFontDatabase::applicationFontFamilies(id);
}

void PackageEntryReaders::Check(const IO::WFile& entry, const QString& name)
{
    // The suffix comes from the name inside the package, not from the path of the entry's file.
    const QString suffix = QFileInfo(PackageEntryName::ToFileName(name)).suffix().toLower();
    try {
        if (suffix == u"svg") {
            // A shape holding an element the sticker reader cannot draw is
            // refused there, with its own message; QtSvg would open the file
            // an image element names while reading it here.
            if (HoldsUndrawable(ReadEntry(entry, MaxSvgFileSize, "shape")))
                return;
            // Nothing is drawn here: a shape passes when it parses and its own size fits the
            // budget.
            CheckDrawingSize(ReadSvg(entry)->defaultSize());
        }
        else if (suffix == u"ttf" || suffix == u"otf")
            ReadFont(entry);
        else
            ReadImage(entry);
    } catch (const PackageFormatException& error) {
        // Only format faults gain the entry's name; exceptions of other types pass through
        // unchanged.
        throw PackageFormatException(QStringLiteral("Package entry \"%1\" refused: %2").arg(name, QString::fromUtf8(error.what())));
    }
}

} // namespace Quorbel::Shop
