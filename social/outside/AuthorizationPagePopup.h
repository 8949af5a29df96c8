#pragma once

#include "controls/popups/PopupControl.h"

#include <QUrl>

class QPushButton;

namespace Quorbel {
class WebPageView;
}

namespace Quorbel::Social {

// The authorization page of a service whose redirect address is on the web
// (no loopback listener can take it): a web view on a profile of its own, so
// the page sees none of the program's other web pages' cookies and keeps none
// on disk. It stops at the redirect address, which is never loaded: the
// address itself is the answer. Only http and https are followed.
class AuthorizationPagePopup final : public PopupControl {
    Q_OBJECT

public:
    explicit AuthorizationPagePopup(QUrl redirect);
    ~AuthorizationPagePopup() override;

    void Load(const QUrl& page);
    // Scheme, host, port and path equal the redirect's.
    bool IsRedirect(const QUrl& address) const;

    WebPageView* View;
    QPushButton* CancelButton;

signals:
    // The address the service sent the page to, its query included.
    void Redirected(const QUrl& address);

private:
    const QUrl m_redirect;
};

} // namespace Quorbel::Social
