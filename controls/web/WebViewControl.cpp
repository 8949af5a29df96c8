#include "controls/web/WebViewControl.h"

#include "shell/window/AppModel.h"

#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace Quorbel {

namespace {

// A page that refuses to be led to anything but http and https.
class WebPage final : public QWebEnginePage {
public:
    explicit WebPage(QObject* parent) : QWebEnginePage(parent)
    {
        // Links of other programs' schemes are never handed to the system.
        settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override
    {
        return WebViewControl::IsAllowedAddress(url);
    }
};

} // namespace

WebViewControl::WebViewControl() : MerovantWebView(new QWebEngineView(Content()))
{
    setObjectName(QStringLiteral("WebViewControl"));
    MerovantWebView->setPage(new WebPage(MerovantWebView));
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
    MerovantWebView->load(address);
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
