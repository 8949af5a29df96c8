#include "shell/widgets/AutoImage.h"

#include "core/imaging/BitmapBin.h"
#include <QDebug>
#include <QPointer>

#include <utility>

namespace Quorbel {

namespace {

template <class T>
bool Store(T& field, const T& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

QCoro::Task<void> Decode(QPointer<AutoImage> item, IO::WFile file)
{
    std::shared_ptr<Imaging::BitmapImage> bitmap;
    QString failure;
    try {
        bitmap = co_await Imaging::BitmapBin::OpenAsImageAndDecodeAsync(file);
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    } catch (...) {
        failure = QStringLiteral("unknown failure");
    }
    // A preview that does not decode is no fault of the program: the list
    // keeps the picture it shows.
    if (!bitmap) {
        qWarning().noquote() << "Preview picture does not decode:" << file.FilePath()
                             << (failure.isEmpty() ? QString() : QStringLiteral("(%1)").arg(failure));
        co_return;
    }
    // Only the latest file is shown: an older decoding that ends after a
    // newer one is dropped.
    if (!item || item->SourceFile() != file)
        co_return;
    item->SetSource(std::move(bitmap));
}

} // namespace

AutoImage::AutoImage(QObject* parent) : QObject(parent) {}

void AutoImage::SetSource(std::shared_ptr<Imaging::ImageSource> value)
{
    if (source == value)
        return;
    source = std::move(value);
    emit PropertyChanged(QStringLiteral("Source"));
}

void AutoImage::SetTitle(const QString& value)
{
    if (Store(title, value))
        emit PropertyChanged(QStringLiteral("Title"));
}

void AutoImage::SetPath(const QString& value)
{
    if (Store(path, value))
        emit PropertyChanged(QStringLiteral("Path"));
}

void AutoImage::SetSourceFile(const IO::WFile& value)
{
    if (!Store(sourseFile, value))
        return;
    // Said before the decoding starts: a small picture may be decoded before
    // the decoding's start returns, and its Source would be said first.
    emit PropertyChanged(QStringLiteral("SourceFile"));
    SetSourse();
}

void AutoImage::SetPagesArray(const TypeParam& value)
{
    if (Store(pagesArray, value))
        emit PropertyChanged(QStringLiteral("PagesArray"));
}

void AutoImage::SetSourse()
{
    // Not awaited: the decoding finishes on its own and finds the item gone
    // when the list dropped it meanwhile.
    auto decoding = Decode(QPointer<AutoImage>(this), sourseFile);
    Q_UNUSED(decoding);
}

} // namespace Quorbel
