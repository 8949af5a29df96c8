// The Facebook sign-in page on a real screen, for tests/drive/facebook-login.sh:
// no page of the program opens it on its own.
//
//   QUORBEL_HOME=DIR quorbel_facebook_login_drive
#include "social/outside/FacebookLoginPage.h"

#include "editor/tests/support/DriveProgram.h"
#include "shell/window/ActivationRequest.h"
#include "shell/application/App.h"
#include "shell/window/AppModel.h"

#include <QApplication>

using namespace Quorbel;

int main(int argc, char** argv)
{
    Testing::PrepareDriveProgram();
    QApplication app(argc, argv);
    if (!Testing::StartDriveProgram(app, "quorbel-facebook-login-drive", QUORBEL_SOURCE_ASSETS, 1,
                                    "usage: QUORBEL_HOME=DIR quorbel_facebook_login_drive\n"))
        return 2;
    Social::FacebookLoginPage::RegisterPageType();
    App application;
    application.OnLaunched({ActivationKind::Launch, {}});
    AppModel::CurrentModel().RootFrame()->Navigate(QString::fromLatin1(Social::FacebookLoginPage::PageType));
    return app.exec();
}
