#include "social/outside/AuthorizationPagePopup.h"

#include "controls/web/WebPageView.h"
#include "controls/web/WebViewControl.h"
#include "texts/AppResources.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace Quorbel::Social {

AuthorizationPagePopup::AuthorizationPagePopup(QUrl redirect)
    : View(new WebPageView(
          WebPageView::Profile::Own,
          [this](const QUrl& address, bool mainFrame) {
              if (mainFrame && IsRedirect(address)) {
                  emit Redirected(address);
                  return false;
              }
              return WebViewControl::IsAllowedAddress(address);
          },
          Content()))
    , CancelButton(new QPushButton(AppResources::gen_cancel(), Content()))
    , m_redirect(std::move(redirect))
{
    setObjectName(QStringLiteral("AuthorizationPagePopup"));
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    auto* layout = new QVBoxLayout(Content());
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(View, 1);
    layout->addWidget(CancelButton, 0, Qt::AlignHCenter);
    SetPopupSize(QSize(500, 600));
    connect(CancelButton, &QPushButton::clicked, this, [this] { Close(); });
}

AuthorizationPagePopup::~AuthorizationPagePopup()
{
    // The page's filter reaches into this popup: the view goes while the
    // popup is whole.
    delete View;
}

void AuthorizationPagePopup::Load(const QUrl& page)
{
    if (WebViewControl::IsAllowedAddress(page))
        View->Load(page);
}

bool AuthorizationPagePopup::IsRedirect(const QUrl& address) const
{
    const auto path = [](const QUrl& url) { return url.path().isEmpty() ? QStringLiteral("/") : url.path(); };
    return address.scheme() == m_redirect.scheme() && address.host() == m_redirect.host()
           && address.port(-1) == m_redirect.port(-1) && path(address) == path(m_redirect);
}

} // namespace Quorbel::Social
