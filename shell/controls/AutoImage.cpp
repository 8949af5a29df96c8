#include "shell/controls/AutoImage.h"

#include "core/imaging/BitmapBin.h"
#include "core/imaging/ImageDecodeException.h"
#include "platform/ui/UnhandledFailure.h"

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
    try {
        bitmap = co_await Imaging::BitmapBin::OpenAsImageAndDecodeAsync(file);
    } catch (...) {
        Platform::UnhandledFailure::RunGuarded([failure = std::current_exception()] { std::rethrow_exception(failure); });
        co_return;
    }
    if (!item)
        co_return;
    if (!bitmap) {
        Platform::UnhandledFailure::RunGuarded([&file] {
            throw Imaging::ImageDecodeException(QStringLiteral("preview picture does not decode: ") + file.FilePath());
        });
        co_return;
    }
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
    SetSourse();
    emit PropertyChanged(QStringLiteral("SourceFile"));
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
