// The Facebook export page on a real screen, for
// tests/drive/facebook-export.sh: signed in (a token in memory) and posting to
// the local stand-in of the Graph, since a desktop under test has no keyring
// to keep a real sign-in. The picture is the first argument. With
// "--expired" after it the Graph refuses the stored token (401) and
// Facebook's sign-in, standing in for the browser's, hands out a new one
// that the Graph takes.
//
//   QUORBEL_HOME=DIR quorbel_facebook_export_drive PICTURE [--expired]
#include "api/outside/FbSessionManager.h"
#include "api/outside/KeyringOutsideTokens.h"
#include "api/secrets/InMemoryKeyring.h"
#include "api/tests/support/FakeGraph.h"
#include "core/async/FireAndForget.h"
#include "core/files/WFileParameter.h"
#include "editor/tests/support/DriveProgram.h"
#include "export/FacebookExportPage.h"
#include "import/network/CloudAccounts.h"
#include "shell/window/ActivationRequest.h"
#include "shell/application/App.h"
#include "shell/popups/PopupFrame.h"

#include <QApplication>
#include <QFileInfo>

using namespace Quorbel;

int main(int argc, char** argv)
{
    Testing::PrepareDriveProgram();
    QApplication app(argc, argv);
    if (!Testing::StartDriveProgram(app, "quorbel-facebook-export-drive", QUORBEL_SOURCE_ASSETS, 2,
                                    "usage: QUORBEL_HOME=DIR quorbel_facebook_export_drive PICTURE\n"))
        return 2;
    Testing::FakeGraph graph;
    const auto installed = graph.Install();
    const bool expired = app.arguments().size() > 2 && app.arguments().at(2) == QLatin1String("--expired");
    if (expired) {
        graph.Service.Route("POST", QStringLiteral("/me/photos"), [&graph](const Testing::FakeRequest& request) {
            if (request.Header("Authorization") == QByteArray("Bearer drive-token"))
                return Testing::FakeAnswer::Json({{"error", {{"message", "Error validating access token"}}}}, 401);
            return Testing::FakeAnswer::Json(graph.PhotoPostAnswer);
        });
    }
    KeyringOutsideTokens::Broker signIn;
    if (expired)
        signIn = [](OutsideAccount) -> QCoro::Task<std::optional<QString>> {
            std::optional<QString> renewed = QStringLiteral("renewed-token");
            co_return renewed;
        };
    const auto tokens = std::make_shared<KeyringOutsideTokens>(std::make_shared<InMemoryKeyring>(), signIn);
    FireAndForget(tokens->StoreTokenAsync(OutsideAccount::Facebook, QStringLiteral("drive-token")));
    Import::InstallCloudAccounts(tokens);
    FbSessionManager::SetInstance(std::make_shared<FbSessionManager>(tokens));
    FacebookExportPage::RegisterPageType();
    App application;
    application.OnLaunched({ActivationKind::Launch, {}});
    PopupFrame* const frame = PopupFrame::CreatePopFrame();
    const QFileInfo picture(app.arguments().at(1));
    frame->Navigate(FacebookExportPage::PageType,
                    QVariantMap{{QStringLiteral("ImageFile"),
                                 IO::WFileParameter::ToParameter(IO::WFile(picture.absoluteFilePath()))}});
    return app.exec();
}
