#include "shell/widgets/ImageControl.h"

#include "core/diagnostics/DebugHelper.h"
#include "core/net/ImageDownloader.h"
#include "platform/ui/ImageView.h"
#include "shell/runtime/ImageSourceExt.h"

#include <QGraphicsOpacityEffect>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>

namespace Quorbel {

namespace {

QString AddressText(const QVariant& value)
{
    return value.metaType() == QMetaType::fromType<QUrl>() ? value.toUrl().toString() : value.toString();
}

} // namespace

QCoro::Task<void> ImageControl::Load(QPointer<ImageControl> control, std::uint64_t generation, QString url,
                                     QImage placeholder, bool animated)
{
    bool loaded = false;
    try {
        auto loading = ImageSourceExt::SetSourceAsync(control->Image(), url, std::move(placeholder),
                                                      control->m_loads.Token(), animated);
        co_await loading;
        loaded = true;
    } catch (...) {
        if (control && generation == control->m_loadGeneration)
            DebugHelper::Log(std::current_exception(), QStringLiteral("ImageControl loading error ") + url);
    }
    if (!control || generation != control->m_loadGeneration)
        co_return;
    if (loaded) {
        control->SetIsLoaded(true);
        // The fade-in is over: a picture at full opacity needs no opacity
        // effect, whose cached drawing stayed where the picture stood when
        // the popup around it moved.
        Platform::ImageView* image = control->Image();
        if (auto* fade = qobject_cast<QGraphicsOpacityEffect*>(image->graphicsEffect()); fade && fade->opacity() >= 1)
            image->setGraphicsEffect(nullptr);
    }
    control->SetIsLoading(false);
}

QCoro::Task<void> ImageControl::LoadPlaceholder(QPointer<ImageControl> control, std::uint64_t generation,
                                                QString address)
{
    ImageCache::ImageDownloader::Bitmap bitmap;
    try {
        auto fetching = ImageCache::ImageDownloader::GetImageAsync(address);
        bitmap = co_await fetching;
    } catch (...) {
        DebugHelper::Log(std::current_exception(), QStringLiteral("ImageControl placeholder error ") + address);
        co_return;
    }
    // A later placeholder, or the picture itself, may have come meanwhile.
    if (!control || generation != control->m_placeholderGeneration || !bitmap)
        co_return;
    // Kept as well for the loads still to come, which show it while they run.
    control->m_placeholderPicture = bitmap->Picture();
    if (!control->IsLoaded())
        control->Image()->SetSource(control->m_placeholderPicture);
}

ImageControl::ImageControl(QWidget* parent) : QWidget(parent), m_image(new Platform::ImageView(this))
{
    m_image->SetStretch(Platform::Stretch::None);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_image);
}

ImageControl::~ImageControl()
{
    // A load waiting on the download or on the fade-in would otherwise wait
    // for a cancellation that the dying picture only queues, and at the end
    // of the program that queue never runs. Cancelled here, while the control
    // is still whole, the load unwinds at once; the new generation tells it
    // the control is no longer its own.
    ++m_loadGeneration;
    ++m_placeholderGeneration;
    m_loads.Cancel();
}

void ImageControl::SetUrl(const QVariant& url)
{
    if (url == m_url)
        return;
    m_url = url;
    StartLoad();
}

Platform::Stretch ImageControl::Stretch() const
{
    return m_image->Stretch();
}

void ImageControl::SetStretch(Platform::Stretch stretch)
{
    m_image->SetStretch(stretch);
}

void ImageControl::SetPlaceholderImage(const QVariant& placeholder)
{
    if (placeholder == m_placeholder)
        return;
    m_placeholder = placeholder;
    if (!m_isLoaded)
        ShowPlaceholder();
}

void ImageControl::SetIsLoading(bool isLoading)
{
    m_isLoading = isLoading;
    emit LoadingStateChanged(isLoading);
}

void ImageControl::StartLoad()
{
    ++m_loadGeneration;
    SetIsLoaded(false);
    SetIsLoading(true);
    auto loading = Load(QPointer<ImageControl>(this), m_loadGeneration, AddressText(m_url), m_placeholderPicture,
                        m_animated);
    Q_UNUSED(loading);
}

void ImageControl::ShowPlaceholder()
{
    ++m_placeholderGeneration;
    m_placeholderPicture = {};
    if (m_placeholder.metaType() == QMetaType::fromType<QImage>())
        m_placeholderPicture = m_placeholder.value<QImage>();
    const QString address = m_placeholderPicture.isNull() ? AddressText(m_placeholder) : QString();
    if (address.isEmpty()) {
        m_image->SetSource(m_placeholderPicture);
        return;
    }
    auto loading = LoadPlaceholder(QPointer<ImageControl>(this), m_placeholderGeneration, address);
    Q_UNUSED(loading);
}

} // namespace Quorbel
