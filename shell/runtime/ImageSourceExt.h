#pragma once

#include "core/async/CancellationToken.h"
#include "core/queues/KeyOperationQueue.h"

#include <QImage>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <cstdint>

namespace Quorbel::Platform {
class ImageView;
}

namespace Quorbel {

// Puts pictures into image elements: by address through the program's
// image downloader, or from a picture the caller has. A placeholder shows at
// once; the last request for an element wins (a new one cancels the
// element's earlier loads, running or waiting); a picture that had to come
// from the network fades in over 300 ms, one from a cache shows at once.
// Used on the UI thread.
class ImageSourceExt final {
public:
    ImageSourceExt() = delete;

    // The loads, one queue per element, keyed by the element's identity.
    using LoadQueue = Operation::KeyOperationQueue<std::uintptr_t, std::int32_t>;
    static LoadQueue& ImageDownloadQueue();

    // A null element fails with std::invalid_argument "image is null"; a
    // failed load leaves the placeholder; a superseded one ends cancelled
    // and never touches the element.
    static QCoro::Task<void> SetSourceAsync(Platform::ImageView* img, QString uri, QImage placeholderImage,
                                            CancellationToken token0, bool animated);
    static QCoro::Task<void> SetSourceAsync(Platform::ImageView* img, QString uri, QImage placeholderImage,
                                            bool animated);
    static QCoro::Task<void> SetSourceAsync(Platform::ImageView* img, QString uri);
    static QCoro::Task<void> SetSourceAsync(Platform::ImageView* img, const QUrl& uri);
    // Shows source unless the token is cancelled, then fades it in.
    static QCoro::Task<void> SetSourceAsync(Platform::ImageView* img, QImage source, CancellationToken token,
                                            bool animated);
    static QCoro::Task<void> SetSourceAsync(Platform::ImageView* img, QImage source, bool animated);

    // The same, started and not awaited; their outcome reaches nobody.
    static void SetSource(Platform::ImageView* img, const QString& uri, const QImage& placeholderImage, bool animated);
    static void SetSource(Platform::ImageView* img, const QUrl& uri, const QImage& placeholderImage, bool animated);
    static void SetSource(Platform::ImageView* img, const QString& uri);
    static void SetSource(Platform::ImageView* img, const QUrl& uri);
    static void SetSource(Platform::ImageView* img, const QImage& source, bool animated);

    // Makes the element visible: opacity from 0 to 1, over 300 ms when
    // animated, else at once.
    static QCoro::Task<void> FadeOutAsync(QWidget* uilelement, CancellationToken token, bool animated);
};

} // namespace Quorbel
