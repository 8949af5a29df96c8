#pragma once

#include "core/files/WFile.h"
#include "shell/pages/BasePage.h"
#include "shell/pages/IDataModel.h"

#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <optional>

namespace Quorbel {

class LoadingControl;
class WebPageView;

// Shares a finished picture on Google+: publishes it to the community first
// (a public photo), then opens the service's share dialog for the published
// photo's address in an embedded browser and watches where the browser goes:
// reaching the service's home address means the user has shared. Opened by
// type name with the navigation parameter "File" (WFile).
//
// Both addresses of the service are settings: the share endpoint (an address
// whose query takes "url") and the home address. Without an endpoint the page
// says so before it publishes anything; without a home address it takes the
// endpoint's scheme, host and port followed by "/".
class GoogleExportPage final : public BasePage {
    Q_OBJECT

public:
    static inline const QString PageType = QStringLiteral("GoogleExportPage");
    static inline const QString ShareEndpointKey = QStringLiteral("GoogleShareEndpoint");
    static inline const QString HomeAddressKey = QStringLiteral("GoogleHomeAddress");
    static void RegisterPageType();

    // The configured endpoint; empty when none (or no absolute address) is set.
    static QUrl ShareEndpoint();
    // The address that ends the sharing, in lower case; empty without one.
    static QString HomeAddress();
    // The endpoint with the picture's address, percent-encoded, as "url".
    static QUrl ShareAddress(const QUrl& endpoint, const QString& uri);
    // What the page says when no endpoint is set.
    static QString NotSetUpText();

    explicit GoogleExportPage(QWidget* parent = nullptr);
    ~GoogleExportPage() override;

    std::optional<IO::WFile> File;
    // The published photo's 640 by 640 address.
    QUrl Uri;
    WebPageView* GoogleBrowser;
    LoadingControl* LoadedBar;

    QCoro::Task<void> GoogleExportPage_Loaded();
    QCoro::Task<void> Upload();
    void OpenGoogleShare(const QString& uri);
    // The completion check, given an address already in lower case.
    void IsUpload(const QString& url);

    // The browser's navigation events while the dialog is watched.
    void GoogleBrowser_NavigationStarting(const QUrl& url);
    void GoogleBrowser_NavigationCompleted(const QUrl& url);
    void GoogleBrowser_NavigationFailed(const QUrl& url);
    bool IsWatchingBrowser() const { return m_watching; }

    // True once the loading has run its course (the dialog opened, or a
    // message told why not).
    bool IsLoadFinished() const { return m_loadFinished; }

signals:
    void LoadFinished();
    // Raised by the browser's page before it leaves for an address.
    void NavigationStarting(const QUrl& url);

protected:
    void LoadState(LoadStateEventArgs& e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitializeComponent();
    QCoro::Task<void> LoadAndReport();
    void Watch(bool on);
    void GoBackFromPage();

    QWidget* m_grid = nullptr;
    bool m_watching = false;
    bool m_loadFinished = false;
};

} // namespace Quorbel
