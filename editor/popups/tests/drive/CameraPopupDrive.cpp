// The camera popup on a real screen over the scripted camera, since the
// machines the drive runs on have no webcam: the program that
// tests/drive/camera-popup.sh drives for the live section and the review.
//
//   quorbel_camera_drive PHOTO.jpg    (the camera's photo and its preview)
#include "editor/popups/CameraPopup.h"
#include "core/async/FireAndForget.h"
#include "editor/tests/support/DriveProgram.h"

#include "platform/camera/testing/FakeCameraSource.h"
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
    if (!Testing::StartDriveProgram(app, "quorbel-camera-drive", QUORBEL_SOURCE_ASSETS, 2,
                                    "usage: QUORBEL_HOME=DIR quorbel_camera_drive PHOTO.jpg\n"))
        return 2;
    QFile photo(app.arguments().at(1));
    if (!photo.open(QIODevice::ReadOnly)) {
        std::fputs("quorbel_camera_drive: the photo cannot be read\n", stderr);
        return 2;
    }
    auto source = std::make_shared<FakeCameraSource>();
    Platform::Testing::FakeCameraSpec front =
        FakeCameraSource::Camera(QStringLiteral("front"), Platform::CameraPanel::Front);
    front.Jpeg = photo.readAll();
    front.FrameIntervalMs = 33;
    source->Plug(front);
    source->Plug(FakeCameraSource::Camera(QStringLiteral("back"), Platform::CameraPanel::Back, {1600, 1200}));
    Platform::ICameraSource::Install(source);

    App application;
    application.OnLaunched({ActivationKind::Launch, {}});
    QTimer::singleShot(500, [] { FireAndForget(Editor::CameraPopup::TakePhoto(false)); });
    return app.exec();
}
