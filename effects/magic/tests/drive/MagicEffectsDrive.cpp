// The editor on a picture, on a real screen, with the online effects service
// stood in for on 127.0.0.1 and the settings that show the Magic button: the
// program that tests/drive/magic-effects.sh drives.
//
//   quorbel_magic_drive PICTURE
#include "editor/core/Editor.h"
#include "effects/magic/MagicEffects.h"
#include "editor/tests/support/DriveProgram.h"

#include "api/client/Merovant.h"
#include "api/requests/MagicServiceSettings.h"
#include "api/tests/support/FakeCommunityService.h"
#include "api/tests/support/FakeMagicService.h"
#include "core/files/WFile.h"
#include "core/pipes/Pipe.h"
#include "platform/ui/PageRegistry.h"
#include "shell/window/ActivationRequest.h"
#include "shell/application/App.h"
#include "shell/window/AppModel.h"
#include "foundation/settings/LocalStorageManager.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

using namespace Quorbel;

int main(int argc, char** argv)
{
    Testing::PrepareDriveProgram();
    QApplication app(argc, argv);
    if (!Testing::StartDriveProgram(app, "quorbel-magic-drive", QUORBEL_SOURCE_ASSETS, 2,
                                    "usage: QUORBEL_HOME=DIR quorbel_magic_drive PICTURE\n"))
        return 2;
    const QStringList arguments = app.arguments();

    Platform::PageRegistry::Register<Editor::Editor>("Editor");
    Platform::PageRegistry::Register<Editor::Effects::MagicEffects>("MagicEffects");

    const IO::WFile picture(QStringLiteral("Temp/drive-") + QFileInfo(arguments[1]).fileName());
    // QFile::copy neither creates folders nor overwrites, so the folder is made first, and a file
    // already at the target path ends the run with 2.
    QDir().mkpath(QFileInfo(picture.FileFullPath()).absolutePath());
    if (!QFile::copy(arguments[1], picture.FileFullPath())) {
        std::fprintf(stderr, "quorbel_magic_drive: cannot read %s\n", qPrintable(arguments[1]));
        return 2;
    }

    Testing::FakeCommunityService service;
    Testing::FakeMagicService magic;
    *magic.ResultSize = QSize(320, 240);
    magic.AddRoutes(service);
    // Written before the App is built, so code that reads the address from launch onwards finds
    // the local service.
    LocalStorageManager::SetValue(MagicServiceSettings::BaseAddressKey, service.BaseUrl().toString());
    LocalStorageManager::SetValue(MagicServiceSettings::TokenConstantKey, QStringLiteral("drv01"));

    App application;
    application.OnLaunched({ActivationKind::Launch, {}});
    auto settings = std::make_shared<MerovantSettings>();
    settings->use_feature_magic_online_effects = true;
    std::vector<MagicEffectData> effects(3);
    // Each pair is the title, then the uid.
    const char* names[][2] = {{"Sketch", "sketch"}, {"Neon", "neon"}, {"Oil", "oil"}};
    for (std::size_t i = 0; i < effects.size(); ++i) {
        effects[i].title = QString::fromLatin1(names[i][0]);
        effects[i].uid = QString::fromLatin1(names[i][1]);
    }
    settings->effect_packages = effects;
    Merovant::Instance().SetSettingsItem(settings);

    // The pipe name here and in DestinationImagePipe must be the same string. The picture is
    // written first, so it is already waiting when the page opens.
    IO::Pipe<IO::WFile>(QStringLiteral("open edior Pipe")).Write(picture);
    AppModel::CurrentModel().RootFrame()->Navigate(
        QStringLiteral("Editor"), QVariantMap{{"DestinationImagePipe", QStringLiteral("open edior Pipe")},
                                              {"EditorOpenTime", QDateTime::currentDateTime()}});
    return app.exec();
}
