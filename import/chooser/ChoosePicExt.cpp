/*
 * Finds pictures by extension and decodes them for the photo chooser, as small tile thumbnails or
 * at the reduced size used for opening. The coroutines hand the blocking decode to the thread pool
 * in lambdas that capture copies, so the work holds no reference to the caller's strings or bytes.
 * Thumbnails report failure as a null image, whereas a scaled opening that cannot be read throws.
 * Both scaled decodes finish by converting to ImageDecoder::PixelFormat.
 */
#include "import/chooser/ChoosePicExt.h"

#include "core/files/RunOnPool.h"
#include "core/imaging/ImageDecoder.h"
#include "foundation/info/QuorbelConst.h"

#include "core/imaging/ImageDecodeException.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace Quorbel::Controls {

const QStringList& ChoosePicExt::ImageExtensions()
{
    static const QStringList extensions{QStringLiteral(".jpeg"), QStringLiteral(".jpg"), QStringLiteral(".png"),
                                        QStringLiteral(".bmp"), QStringLiteral(".gif")};
    return extensions;
}

bool ChoosePicExt::IsPictureFile(const QString& fileName)
{
    // The last dot counts, and the case is folded: "trip.old.PNG" gives ".png" and matches, while
    // a name without a dot is refused.
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return dot >= 0 && ImageExtensions().contains(fileName.mid(dot).toLower());
}

QImage ChoosePicExt::DecodeThumbnail(const QString& path, int longSide)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // The size is asked for before any pixels are decoded; a file the reader does not recognise
    // gives an invalid size and ends here.
    const QSize stored = reader.size();
    if (!stored.isValid() || stored.isEmpty())
        return {};
    // The reader scales before it turns, so the target is given in the
    // stored orientation.
    QSize target = stored;
    // With longSide 256, a stored 4000 x 3000 becomes 256 x 192. A 10000 x 10 strip would round
    // down to 256 x 0, so expandedTo raises it to 256 x 1.
    if (std::max(stored.width(), stored.height()) > longSide)
        target = stored.scaled(longSide, longSide, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    // Scaling while decoding keeps even a huge picture within a small
    // allocation; refuse only what would still not fit the budget.
    if (qint64(target.width()) * target.height() * 4 > Imaging::ImageDecoder::MemoryBudget())
        return {};
    reader.setScaledSize(target);
    QImage image = reader.read();
    if (image.isNull())
        return {};
    return image.convertToFormat(Imaging::ImageDecoder::PixelFormat);
}

QCoro::Task<QImage> ChoosePicExt::GetThumbImage(QString filePath)
{
    if (filePath.isEmpty())
        co_return QImage();
    auto decoding = IO::Detail::RunOnPoolAsync([filePath] { return DecodeThumbnail(filePath); });
    co_return co_await decoding;
}

QCoro::Task<QImage> ChoosePicExt::GetFolderThumbImage(QString folderPath)
{
    // The whole search is one pool job that stops at the first picture it can decode. A damaged
    // a.jpg is passed over and b.jpg becomes the tile. Subfolders are not entered.
    auto finding = IO::Detail::RunOnPoolAsync([folderPath] {
        const QFileInfoList files = QDir(folderPath).entryInfoList(QDir::Files, QDir::Name);
        for (const QFileInfo& file : files) {
            if (!IsPictureFile(file.fileName()))
                continue;
            QImage thumb = DecodeThumbnail(file.filePath());
            if (!thumb.isNull())
                return thumb;
        }
        return QImage();
    });
    co_return co_await finding;
}

QSize ChoosePicExt::ScaledOpeningSize(QSize picture)
{
    return ScaledOpeningSize(picture, QuorbelConst::ImageMaxPixelCount());
}

QSize ChoosePicExt::ScaledOpeningSize(QSize picture, quint32 pixelBudget)
{
    if (picture.isEmpty())
        return picture;
    // The cast to double keeps the aspect from being cut to a whole number; the empty check above
    // rules out a zero height.
    const QSize largest = QuorbelConst::ImageMaxSizeFor(double(picture.width()) / picture.height(), pixelBudget);
    // If the largest size were 4000 x 3000, a 1600 x 1200 picture (4 x 1.92 million, below 12
    // million) keeps its size, and a 2400 x 1800 one becomes 2000 x 1500. The products are 64-bit
    // so that large sides do not overflow.
    if (4 * qint64(picture.width()) * picture.height() < qint64(largest.width()) * largest.height())
        return picture;
    return QSize(largest.width() / 2, largest.height() / 2);
}

QCoro::Task<QImage> ChoosePicExt::OpenAsScalledImageAsync(IO::WFile file)
{
    if (file.FilePath().isNull())
        co_return QImage();
    std::unique_ptr<QIODevice> stream = co_await file.OpenAsRandomStreamAsync(IO::FileMode::Open, IO::FileAccess::Read);
    const QByteArray bytes = stream->readAll();
    // The bytes are all in memory by now, so the file is released before the decode starts.
    stream.reset();
    auto decoding = IO::Detail::RunOnPoolAsync([bytes] {
        // Inspect makes the decoder's checks (budget, a JPEG cut short).
        const QSize upright = Imaging::ImageDecoder::Inspect(bytes);
        const QSize size = ScaledOpeningSize(upright);
        if (size == upright)
            return Imaging::ImageDecoder::Decode(bytes);
        // Scaled while it is decoded, so the full size is never held.
        QBuffer buffer;
        buffer.setData(bytes);
        QImageReader reader(&buffer);
        reader.setAutoTransform(true);
        // The computed size is for the upright picture, but the reader scales before it turns. An
        // upright target of 1500 x 2000 must reach a reader of a sideways photo as 2000 x 1500, or
        // the result would be distorted.
        const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
        reader.setScaledSize(turned ? size.transposed() : size);
        const QImage scaled = reader.read();
        if (scaled.isNull())
            throw Imaging::ImageDecodeException(reader.errorString());
        return scaled.convertToFormat(Imaging::ImageDecoder::PixelFormat);
    });
    co_return co_await decoding;
}

} // namespace Quorbel::Controls
