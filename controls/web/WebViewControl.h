#pragma once

#include "controls/popups/PopupControl.h"

#include <QUrl>

namespace Quorbel {

class WebPageView;

// A popup that shows one web page (the outside services' sign-in pages).
// Its owner drives the view; it only ever loads http and https addresses,
// whether asked directly or led there by a page.
class WebViewControl final : public PopupControl {
    Q_OBJECT

public:
    WebViewControl();

    static bool IsAllowedAddress(const QUrl& address);
    // Answers false, loading nothing, for any other scheme.
    bool Navigate(const QUrl& address);

    WebPageView* MerovantWebView;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_loaded = false;
};

} // namespace Quorbel
