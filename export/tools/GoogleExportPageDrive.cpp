// The Google+ share page on a real screen, for tests/drive/google-export.sh:
// nothing in the program opens the page. It signs in to the community fake
// (scripts/fake-service.sh, through QUORBEL_API_BASE) as its own account,
// publishes the picture given as the first argument there, and shows the
// share dialog of a local stand-in of the share site: a page that names the
// address it was given and a Share button that leads to the site's home.
//
//   QUORBEL_HOME=DIR QUORBEL_API_BASE=URL quorbel_google_export_drive PICTURE
#include "api/client/Merovant.h"
#include "api/tests/support/FakeCommunityService.h"
#include "api/tests/support/FakeSignIn.h"
#include "core/async/FireAndForget.h"
#include "editor/tests/support/DriveProgram.h"
#include "export/GoogleExportPage.h"
#include "shell/window/ActivationRequest.h"
#include "shell/application/App.h"
#include "shell/popups/PopupFrame.h"
#include "foundation/settings/LocalStorageManager.h"

#include <QApplication>
#include <QFileInfo>

#include <cstdio>

using namespace Quorbel;

namespace {

QByteArray DialogPage(const QString& shared)
{
    return QStringLiteral("<html><body style='font-family:sans-serif;background:#fff;padding:24px'>"
                          "<h2>Share on Google+</h2><p>Picture: <code id='shared'>%1</code></p>"
                          "<button id='share' style='font-size:20px;padding:8px 32px' "
                          "onclick=\"location.href='/home/'\">Share</button></body></html>")
        .arg(shared.toHtmlEscaped())
        .toUtf8();
}

QCoro::Task<void> SignInAndOpen(IO::WFile file)
{
    auto signing = Merovant::Instance().SignInAsync(NetworkType::Site, Testing::FakeSignIn::UserName,
                                                    Testing::FakeSignIn::Password);
    co_await signing;
    if (!Merovant::Instance().IsRegistered())
        std::fputs("quorbel-google-export-drive: the sign-in to the fake failed\n", stderr);
    PopupFrame* const frame = PopupFrame::CreatePopFrame();
    frame->Navigate(GoogleExportPage::PageType, QVariantMap{{QStringLiteral("File"), QVariant::fromValue(file)}});
}

} // namespace

int main(int argc, char** argv)
{
    // The browser engine's sandbox cannot run as root; on the virtual screen
    // its GPU drawing keeps its first frame, so it draws in software.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    Testing::PrepareDriveProgram();
    QApplication app(argc, argv);
    if (!Testing::StartDriveProgram(app, "quorbel-google-export-drive", QUORBEL_SOURCE_ASSETS, 2,
                                    "usage: QUORBEL_HOME=DIR QUORBEL_API_BASE=URL quorbel_google_export_drive PICTURE\n"))
        return 2;
    Testing::FakeCommunityService shareSite;
    shareSite.Route("GET", QStringLiteral("/share"), [](const Testing::FakeRequest& request) {
        return Testing::FakeAnswer::Raw(DialogPage(request.QueryValue(QStringLiteral("url"))), 200, "text/html");
    });
    shareSite.Route("GET", QStringLiteral("/home/"), [](const Testing::FakeRequest&) {
        return Testing::FakeAnswer::Raw("<html><body>Home</body></html>", 200, "text/html");
    });
    LocalStorageManager::SetValue(GoogleExportPage::ShareEndpointKey, shareSite.Url(QStringLiteral("/share")).toString());
    LocalStorageManager::SetValue(GoogleExportPage::HomeAddressKey, shareSite.Url(QStringLiteral("/home/")).toString());
    GoogleExportPage::RegisterPageType();
    App application;
    application.OnLaunched({ActivationKind::Launch, {}});
    const QFileInfo picture(app.arguments().at(1));
    FireAndForget(SignInAndOpen(IO::WFile(picture.fileName(), IO::StorageFolder(picture.absolutePath(), true))));
    return app.exec();
}
