#include "controls/web/WebViewControl.h"

#include "controls/web/WebPageView.h"
#include "shell/window/AppModel.h"

#include <QVBoxLayout>

namespace Quorbel {

WebViewControl::WebViewControl()
    // The page refuses to be led to anything but http and https.
    : MerovantWebView(new WebPageView(
          WebPageView::Profile::Shared, [](const QUrl& address, bool) { return IsAllowedAddress(address); },
          Content()))
{
    setObjectName(QStringLiteral("WebViewControl"));
    auto* layout = new QVBoxLayout(Content());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(MerovantWebView);
}

bool WebViewControl::IsAllowedAddress(const QUrl& address)
{
    const QString scheme = address.scheme().toLower();
    return address.isValid() && !address.host().isEmpty()
           && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool WebViewControl::Navigate(const QUrl& address)
{
    if (!IsAllowedAddress(address))
        return false;
    MerovantWebView->Load(address);
    return true;
}

void WebViewControl::showEvent(QShowEvent* event)
{
    PopupControl::showEvent(event);
    if (m_loaded)
        return;
    m_loaded = true;
    if (AppModel::CurrentModel().IsPhone()) {
        SetAlignment(HorizontalAlignment::Stretch, VerticalAlignment::Stretch);
    } else {
        MerovantWebView->setFixedSize(500, 500);
        SetPopupSize(QSize(500, 500));
    }
}

} // namespace Quorbel
