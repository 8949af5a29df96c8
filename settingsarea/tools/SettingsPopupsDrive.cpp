// The popups of the settings area and of the canvas start on a real screen,
// over the program's start page, one per run, each alone: the program that
// tests/drive/settings-popups.sh drives. In the program the draw choices and
// the size picker open from the home plus panel's Draw
// (tests/drive/draw-choices.sh), the save-as popup from the export popup's
// Save (tests/drive/save-as.sh); the collage choices open only here.
//
//   QUORBEL_HOME=DIR quorbel_settings_popups_drive password|rate-us|size|save-as|draw|collage
#include "api/client/Merovant.h"
#include "controls/popups/DrawOpenPopup.h"
#include "controls/popups/RateUsPopup.h"
#include "controls/popups/SizeControl.h"
#include "editor/tests/support/DriveProgram.h"
#include "shell/window/ActivationRequest.h"
#include "shell/application/App.h"
#include "shell/widgets/saveAsControl.h"
#include "settingsarea/ConformPasswordPopup.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <map>
#include <string>

using namespace Quorbel;

int main(int argc, char** argv)
{
    Testing::PrepareDriveProgram();
    QApplication app(argc, argv);
    const char* const usage =
        "usage: QUORBEL_HOME=DIR quorbel_settings_popups_drive password|rate-us|size|save-as|draw|collage\n";
    if (!Testing::StartDriveProgram(app, "quorbel-settings-popups-drive", QUORBEL_SOURCE_ASSETS, 2, usage))
        return 2;
    const std::map<std::string, std::function<void()>> popups = {
        {"password",
         [] { (new ConformPasswordPopup(Merovant::Instance().shared_from_this()))->ShowOnRoot(); }},
        {"rate-us", [] { RateUsPopup::Show(); }},
        {"size", [] { (new SizeControl(1024, 768))->ShowOnRoot(); }},
        {"save-as", [] { (new saveAsControl)->ShowOnRoot(); }},
        {"draw", [] { (new DrawOpenPopup(true))->ShowOnRoot(); }},
        {"collage", [] { (new DrawOpenPopup(false))->ShowOnRoot(); }},
    };
    const auto popup = popups.find(app.arguments().at(1).toStdString());
    if (popup == popups.end()) {
        std::fputs(usage, stderr);
        return 2;
    }
    App application;
    application.OnLaunched({ActivationKind::Launch, {}});
    QTimer::singleShot(800, popup->second);
    return app.exec();
}
