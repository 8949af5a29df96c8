// The editor on a picture, on a real screen, that then opens one point-retouch
// page over itself the way the face tool does (a temporary PNG of its working
// picture and its return pipe): the program that tests/drive/point-retouch.sh
// drives until the face tool is built.
//
//   QUORBEL_HOME=DIR quorbel_point_retouch_drive PICTURE PAGE
//   (PAGE: RedEye_Page, ColorEye_Page or BlemishFixPage)
#include "editor/core/Editor.h"
#include "editor/tests/support/DriveProgram.h"
#include "effects/point-retouch/BlemishFixPage.h"
#include "effects/point-retouch/ColorEye_Page.h"
#include "effects/point-retouch/RedEye_Page.h"

#include "core/files/WFile.h"
#include "core/pipes/Pipe.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PageRegistry.h"
#include "shell/window/ActivationRequest.h"
#include "shell/application/App.h"
#include "shell/window/AppModel.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>

using namespace Quorbel;

int main(int argc, char** argv)
{
    Testing::PrepareDriveProgram();
    QApplication app(argc, argv);
    if (!Testing::StartDriveProgram(app, "quorbel-point-retouch-drive", QUORBEL_SOURCE_ASSETS, 3,
                                    "usage: QUORBEL_HOME=DIR quorbel_point_retouch_drive PICTURE PAGE\n"))
        return 2;
    const QStringList arguments = app.arguments();
    Platform::PageRegistry::Register<Editor::Editor>("Editor");
    Platform::PageRegistry::Register<Editor::Effects::RedEye_Page>("RedEye_Page");
    Platform::PageRegistry::Register<Editor::Effects::ColorEye_Page>("ColorEye_Page");
    Platform::PageRegistry::Register<Editor::Effects::BlemishFixPage>("BlemishFixPage");

    const IO::WFile picture(QStringLiteral("Temp/drive-") + QFileInfo(arguments[1]).fileName());
    const IO::WFile working(QStringLiteral("Temp/face-working.png"));
    QDir().mkpath(QFileInfo(picture.FileFullPath()).absolutePath());
    if (!QFile::copy(arguments[1], picture.FileFullPath()) || !QFile::copy(arguments[1], working.FileFullPath())) {
        std::fprintf(stderr, "quorbel_point_retouch_drive: cannot read %s\n", qPrintable(arguments[1]));
        return 2;
    }

    App application;
    application.OnLaunched({ActivationKind::Launch, {}});
    IO::Pipe<IO::WFile>(QStringLiteral("open edior Pipe")).Write(picture);
    Platform::Frame* frame = AppModel::CurrentModel().RootFrame();
    frame->Navigate(QStringLiteral("Editor"), QVariantMap{{"DestinationImagePipe", QStringLiteral("open edior Pipe")},
                                                          {"EditorOpenTime", QDateTime::currentDateTime()}});
    // Once the editor shows its picture, the page opens over it.
    auto* opener = new QTimer(&app);
    QObject::connect(opener, &QTimer::timeout, &app, [frame, opener, working, page = arguments[2]] {
        const auto* editor = qobject_cast<Editor::Editor*>(frame->Content());
        if (!editor || editor->LastImageFile().empty())
            return;
        opener->stop();
        frame->Navigate(page, QVariantMap{{"SourceImageFile", Editor::EditorComponent::FileToParameter(working)},
                                          {"DestinationPipe", QStringLiteral("face tool return pipe")}});
    });
    opener->start(200);
    return app.exec();
}
