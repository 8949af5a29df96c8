/*
 * Keeps an install button in step with one shop item and starts the item's download on a tap.
 * set_Item moves the subscription to the new item, and each change notification leads to Follow,
 * which works out visibility, text and enabled state again from the item.
 */
#include "controls/shop/ShopStateButton.h"

#include "api/functions/NetworkFunctions.h"
#include "api/records/shop/IShopItemDownloads.h"
#include "api/records/shop/ShopItem.h"
#include "core/async/FireAndForget.h"
#include "platform/ui/Visibility.h"
#include "texts/AppResources.h"

#include <QPointer>

namespace Quorbel {

namespace {

QString Text(const char* key, const char* english)
{
    // The English text stands in when the resources have no string for the key.
    return AppResources::GetString(QString::fromLatin1(key)).value_or(QString::fromLatin1(english));
}

} // namespace

ShopStateButton::ShopStateButton(QWidget* parent) : QPushButton(parent)
{
    setObjectName(QStringLiteral("BtnControl"));
    setCursor(Qt::PointingHandCursor);
    connect(this, &QPushButton::clicked, this, &ShopStateButton::Tapped);
    // No item is set yet, so the button starts hidden.
    Follow();
}

ShopStateButton::~ShopStateButton()
{
    Unsubscribe();
}

const NetworkFunctions& ShopStateButton::NetworkFunc()
{
    if (!m_networkFunc)
        m_networkFunc = std::make_unique<NetworkFunctions>();
    return *m_networkFunc;
}

void ShopStateButton::set_Item(std::shared_ptr<ShopItem> item)
{
    // Must come before m_item is replaced, because the subscription number belongs to the old
    // item.
    Unsubscribe();
    m_item = std::move(item);
    if (m_item) {
        QPointer<ShopStateButton> self(this);
        // The item may change on its download's continuation; the button
        // follows on the UI thread.
        m_subscription = m_item->SubscribePropertyChanged([self](const QString&) {
            // invokeMethod runs the call at once on the button's own thread and queues it from
            // another.
            if (self)
                QMetaObject::invokeMethod(self, [self] {
                    if (self)
                        self->Follow();
                });
        });
    }
    Follow();
}

void ShopStateButton::Unsubscribe()
{
    if (m_item && m_subscription)
        m_item->UnsubscribePropertyChanged(m_subscription);
    // Zero means no subscription, so a repeated call does nothing.
    m_subscription = 0;
}

void ShopStateButton::Follow()
{
    if (!m_item) {
        setVisible(false);
        return;
    }
    setVisible(true);
    const QVariant item = QVariant::fromValue(m_item);
    const bool installed =
        NetworkFunc().ItemIsInstalledFunc()(item).value<Platform::Visibility>() == Platform::Visibility::Visible;
    const bool downloading = m_item->IsDownloadingVisibility() == Platform::Visibility::Visible;
    // A running download decides the text even if the item counts as installed; either state
    // disables the button.
    if (downloading)
        setText(QStringLiteral("…"));
    else
        setText(installed ? Text("gen_installed", "Installed") : Text("gen_install", "Install"));
    setEnabled(!installed && !downloading);
}

void ShopStateButton::Tapped()
{
    const std::shared_ptr<IShopItemDownloads> downloads = IShopItemDownloads::Current();
    // The state is read again here, as a queued Follow may not have run yet.
    if (!m_item || m_item->IsInstalled() || m_item->IsDownloadingVisibility() == Platform::Visibility::Visible
        || !downloads)
        return;
    FireAndForget(downloads->Download(m_item));
}

} // namespace Quorbel
