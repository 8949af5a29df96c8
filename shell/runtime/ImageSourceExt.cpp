#include "shell/runtime/ImageSourceExt.h"

#include "core/async/OperationCanceledException.h"
#include "core/net/ImageDownloader.h"
#include "platform/ui/ImageView.h"
#include "shell/runtime/FrameworkElementExtensions.h"

#include <QPointer>

#include <stdexcept>

namespace Quorbel {

namespace {

constexpr std::int32_t LoadKind = 0;

QCoro::Task<void> Drop(QCoro::Task<void> task)
{
    try {
        co_await task;
    } catch (...) {
        // Nobody waits for these; a failed load keeps its placeholder.
    }
}

QCoro::Task<void> Load(QPointer<Platform::ImageView> img, QString uri, bool animated, CancellationToken token)
{
    token.ThrowIfCancellationRequested();
    bool fromNetwork = false;
    const auto& downloader = ImageCache::ImageDownloader::Instance();
    const IO::ICacheLevel* network = downloader->FileDownloader().get();
    auto lookup = downloader->GetObjectAsync(uri, token, [&fromNetwork, network](const IO::ICacheLevel& level) {
        if (&level == network)
            fromNetwork = true;
        return true;
    });
    const auto bitmap = co_await lookup;
    if (!img)
        throw OperationCanceledException();
    auto show = ImageSourceExt::SetSourceAsync(img, bitmap ? bitmap->Picture() : QImage(), token,
                                               animated && fromNetwork);
    co_await show;
}

} // namespace

ImageSourceExt::LoadQueue& ImageSourceExt::ImageDownloadQueue()
{
    static LoadQueue& queue = []() -> LoadQueue& {
        static LoadQueue pool;
        auto& rule = pool.GetRule(LoadKind);
        rule.CancelWaiting = {LoadKind};
        rule.CancelRuning = {LoadKind};
        return pool;
    }();
    return queue;
}

QCoro::Task<void> ImageSourceExt::SetSourceAsync(Platform::ImageView* img, QString uri, QImage placeholderImage,
                                                 CancellationToken token0, bool animated)
{
    if (!img)
        throw std::invalid_argument("image is null");
    img->SetSource(placeholderImage);
    QPointer<Platform::ImageView> target(img);
    auto load = ImageDownloadQueue().AddAsync(
        reinterpret_cast<std::uintptr_t>(img), LoadKind, std::move(token0),
        [target, uri, animated](CancellationToken token) { return Load(target, uri, animated, token); });
    co_await load;
}

QCoro::Task<void> ImageSourceExt::SetSourceAsync(Platform::ImageView* img, QString uri, QImage placeholderImage,
                                                 bool animated)
{
    return SetSourceAsync(img, std::move(uri), std::move(placeholderImage), CancellationToken::None(), animated);
}

QCoro::Task<void> ImageSourceExt::SetSourceAsync(Platform::ImageView* img, QString uri)
{
    return SetSourceAsync(img, std::move(uri), QImage(), CancellationToken::None(), true);
}

QCoro::Task<void> ImageSourceExt::SetSourceAsync(Platform::ImageView* img, const QUrl& uri)
{
    return SetSourceAsync(img, uri.toString());
}

QCoro::Task<void> ImageSourceExt::SetSourceAsync(Platform::ImageView* img, QImage source, CancellationToken token,
                                                 bool animated)
{
    token.ThrowIfCancellationRequested();
    if (!img)
        throw std::invalid_argument("image is null");
    img->SetSource(source);
    auto fade = FadeOutAsync(img, token, animated);
    co_await fade;
}

QCoro::Task<void> ImageSourceExt::SetSourceAsync(Platform::ImageView* img, QImage source, bool animated)
{
    return SetSourceAsync(img, std::move(source), CancellationToken::None(), animated);
}

void ImageSourceExt::SetSource(Platform::ImageView* img, const QString& uri, const QImage& placeholderImage,
                               bool animated)
{
    Drop(SetSourceAsync(img, uri, placeholderImage, animated));
}

void ImageSourceExt::SetSource(Platform::ImageView* img, const QUrl& uri, const QImage& placeholderImage,
                               bool animated)
{
    SetSource(img, uri.toString(), placeholderImage, animated);
}

void ImageSourceExt::SetSource(Platform::ImageView* img, const QString& uri)
{
    Drop(SetSourceAsync(img, uri));
}

void ImageSourceExt::SetSource(Platform::ImageView* img, const QUrl& uri)
{
    SetSource(img, uri.toString());
}

void ImageSourceExt::SetSource(Platform::ImageView* img, const QImage& source, bool animated)
{
    Drop(SetSourceAsync(img, source, animated));
}

QCoro::Task<void> ImageSourceExt::FadeOutAsync(QWidget* uilelement, CancellationToken token, bool animated)
{
    return FrameworkElementExtensions::SetOpacityAsync(uilelement, 0.0, 1.0, std::move(token), animated ? 300 : 0);
}

} // namespace Quorbel
