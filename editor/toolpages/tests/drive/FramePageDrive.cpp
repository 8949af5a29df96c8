// The editor on a picture, on a real screen, with a stand-in chooser that
// answers the Frames button with a packaged frame: the program that
// tests/drive/frame-page.sh drives until the resource chooser is built.
//
//   quorbel_frame_drive PICTURE [FRAME]    (FRAME: a file of assets/Assets/frames/)
#include "editor/core/Editor.h"
#include "editor/tests/support/DriveProgram.h"
#include "editor/tests/support/FrameChooserStandIn.h"
#include "editor/toolpages/FlipRotate.h"
#include "editor/toolpages/Frame.h"

#include "core/files/WFile.h"
#include "core/pipes/Pipe.h"
#include "platform/ui/PageRegistry.h"
#include "shell/window/ActivationRequest.h"
#include "shell/application/App.h"
#include "shell/window/AppModel.h"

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
    if (!Testing::StartDriveProgram(app, "quorbel-frame-drive", QUORBEL_SOURCE_ASSETS, 2,
                                    "usage: QUORBEL_HOME=DIR quorbel_frame_drive PICTURE [FRAME]\n"))
        return 2;
    const QStringList arguments = app.arguments();

    Platform::PageRegistry::Register<Editor::Editor>("Editor");
    Platform::PageRegistry::Register<Editor::FlipRotate>("FlipRotate");
    Platform::PageRegistry::Register<Editor::Frame>("Frame");
    Platform::PageRegistry::Register<Testing::FrameChooserStandIn>("EditionDetailsChooser");
    const QByteArray frame = arguments.size() > 2 ? arguments[2].toUtf8() : QByteArray("frame_film.png");
    Testing::FrameChooserStandIn::Answer = Testing::PackagedFrame(frame.constData());

    // The picture is copied under the run's own home, as the gallery would.
    const IO::WFile picture(QStringLiteral("Temp/drive-") + QFileInfo(arguments[1]).fileName());
    QDir().mkpath(QFileInfo(picture.FileFullPath()).absolutePath());
    if (!QFile::copy(arguments[1], picture.FileFullPath())) {
        std::fprintf(stderr, "quorbel_frame_drive: cannot read %s\n", qPrintable(arguments[1]));
        return 2;
    }

    App application;
    application.OnLaunched({ActivationKind::Launch, {}});
    IO::Pipe<IO::WFile>(QStringLiteral("open edior Pipe")).Write(picture);
    AppModel::CurrentModel().RootFrame()->Navigate(
        QStringLiteral("Editor"), QVariantMap{{"DestinationImagePipe", QStringLiteral("open edior Pipe")},
                                              {"EditorOpenTime", QDateTime::currentDateTime()}});
    return app.exec();
}
