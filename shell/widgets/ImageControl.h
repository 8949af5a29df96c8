#pragma once

#include "core/async/CancellationToken.h"
#include "platform/ui/Stretch.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <cstdint>

namespace Quorbel::Platform {
class ImageView;
}

namespace Quorbel {

// An image element that loads its picture from an address (Url: text or
// QUrl) through the program's image loader, showing the placeholder until
// the picture arrives. The placeholder is a QImage, or the address of one as
// text; a new placeholder shows at once while nothing is loaded yet. A new
// Url starts over: idle -> loading -> loaded, or back to not loading after a
// failure, which keeps what the element showed and goes to the debug log.
// Only the latest Url moves the loading state. Used on the UI thread.
class ImageControl final : public QWidget {
    Q_OBJECT

public:
    explicit ImageControl(QWidget* parent = nullptr);
    ~ImageControl() override;

    Platform::ImageView* Image() const { return m_image; }

    const QVariant& Url() const { return m_url; }
    void SetUrl(const QVariant& url);
    // None unless set; always the inner image's own mode.
    Platform::Stretch Stretch() const;
    void SetStretch(Platform::Stretch stretch);
    const QVariant& PlaceholderImage() const { return m_placeholder; }
    void SetPlaceholderImage(const QVariant& placeholder);
    bool Animated() const { return m_animated; }
    void SetAnimated(bool animated) { m_animated = animated; }
    bool IsLoading() const { return m_isLoading; }
    void SetIsLoading(bool isLoading);
    bool IsLoaded() const { return m_isLoaded; }
    void SetIsLoaded(bool isLoaded) { m_isLoaded = isLoaded; }

signals:
    void LoadingStateChanged(bool isLoading);

private:
    // Not awaited; a load finds the element gone, or a later load started.
    static QCoro::Task<void> Load(QPointer<ImageControl> control, std::uint64_t generation, QString url,
                                  QImage placeholder, bool animated);
    static QCoro::Task<void> LoadPlaceholder(QPointer<ImageControl> control, std::uint64_t generation,
                                             QString address);
    void StartLoad();
    void ShowPlaceholder();

    Platform::ImageView* m_image;
    QVariant m_url;
    QVariant m_placeholder;
    // The placeholder as a picture, once an addressed one has arrived.
    QImage m_placeholderPicture;
    bool m_animated = true;
    bool m_isLoading = false;
    bool m_isLoaded = false;
    // Tells a load whether it is still the latest one.
    std::uint64_t m_loadGeneration = 0;
    std::uint64_t m_placeholderGeneration = 0;
    // Cancelled when the control goes: its loads end then, not later.
    CancellationTokenSource m_loads;
};

} // namespace Quorbel
