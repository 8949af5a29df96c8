// The camera page on a real screen over the scripted camera, since no page of
// the program opens it yet and the machines the drive runs on have no webcam:
// the program that tests/drive/camera-page.sh drives.
//
//   quorbel_camerapage_drive PHOTO.jpg    (the camera's photo and its preview)
#include "core/pipes/Pipe.h"
#include "editor/tests/support/DriveProgram.h"
#include "camera/CameraPage.h"
#include "platform/camera/testing/FakeCameraSource.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PageRegistry.h"
#include "shell/window/ActivationRequest.h"
#include "shell/application/App.h"
#include "shell/window/AppModel.h"

#include <QApplication>
#include <QFile>
#include <QTimer>

#include <cstdio>

using namespace Quorbel;
using Platform::Testing::FakeCameraSource;

int main(int argc, char** argv)
{
    Testing::PrepareDriveProgram();
    QApplication app(argc, argv);
    if (!Testing::StartDriveProgram(app, "quorbel-camerapage-drive", QUORBEL_SOURCE_ASSETS, 2,
                                    "usage: QUORBEL_HOME=DIR quorbel_camerapage_drive PHOTO.jpg\n"))
        return 2;
    QFile photo(app.arguments().at(1));
    if (!photo.open(QIODevice::ReadOnly)) {
        std::fputs("quorbel_camerapage_drive: the photo cannot be read\n", stderr);
        return 2;
    }
    auto source = std::make_shared<FakeCameraSource>();
    Platform::Testing::FakeCameraSpec back =
        FakeCameraSource::Camera(QStringLiteral("back"), Platform::CameraPanel::Back);
    back.Jpeg = photo.readAll();
    back.FrameIntervalMs = 33;
    source->Plug(back);
    Platform::ICameraSource::Install(source);
    Platform::PageRegistry::Register<PhotoChooser::CameraPage>(QStringLiteral("CameraPage"));

    App application;
    application.OnLaunched({ActivationKind::Launch, {}});
    QTimer::singleShot(500, [] {
        AppModel::CurrentModel().RootFrame()->Navigate(
            QStringLiteral("CameraPage"), QVariantMap{{QStringLiteral("DestinationPipe"), QStringLiteral("drive")}});
    });
    // The photo handed back, for the scenario's log.
    IO::Pipe<IO::WFile> pipe(QStringLiteral("drive"));
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (pipe.Any()) {
            std::printf("photo handed back: %s\n", qPrintable(pipe.Read().FileFullPath()));
            std::fflush(stdout);
            pipe.Clear();
        }
    });
    poll.start(200);
    return app.exec();
}
