// The editor on a picture, on a real screen, that then opens the lens-flare
// page over itself with a packaged flare waiting in its chooser pipe: no
// editor button opens that page, so this program is how
// tests/drive/lens-flare-page.sh sees it.
//
//   QUORBEL_HOME=DIR quorbel_lens_flare_page_drive PICTURE [FLARE]
//   (FLARE: a package of assets/Assets/lensflares/, flare_1.pack by default)
#include "editor/core/Editor.h"
#include "editor/tests/support/DriveProgram.h"
#include "editor/toolpages/LensFlarePage.h"
#include "effects/lensflare/LensFlareManager.h"

#include "resources/Detail.h"
#include "resources/DetailArgs.h"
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
    if (!Testing::StartDriveProgram(app, "quorbel-lens-flare-page-drive", QUORBEL_SOURCE_ASSETS, 2,
                                    "usage: QUORBEL_HOME=DIR quorbel_lens_flare_page_drive PICTURE [FLARE]\n"))
        return 2;
    const QStringList arguments = app.arguments();
    Platform::PageRegistry::Register<Editor::Editor>("Editor");
    Platform::PageRegistry::Register<Editor::LensFlarePage>("LensFlarePage");
    Editor::ILensFlareSource::SetCurrent(&Editor::Effects::LensFlareManager::Instance());

    const IO::WFile picture(QStringLiteral("Temp/drive-") + QFileInfo(arguments[1]).fileName());
    QDir().mkpath(QFileInfo(picture.FileFullPath()).absolutePath());
    if (!QFile::copy(arguments[1], picture.FileFullPath())) {
        std::fprintf(stderr, "quorbel_lens_flare_page_drive: cannot read %s\n", qPrintable(arguments[1]));
        return 2;
    }
    const QString flare = QStringLiteral("ms-appx:///Assets/lensflares/")
                          + (arguments.size() > 2 ? arguments[2] : QStringLiteral("flare_1.pack"));
    auto answer = std::make_shared<Resources::DetailArgs>();
    answer->Item = std::make_shared<Resources::Detail>();
    answer->Item->resource_url = flare;
    answer->Result = IO::WFile(flare);
    const QString flarePipe = QStringLiteral("LensFlareCategoryMenuReturnPipe Args");
    IO::Pipe<Resources::DetailArgsPtr>(flarePipe).Write(answer);

    App application;
    application.OnLaunched({ActivationKind::Launch, {}});
    IO::Pipe<IO::WFile>(QStringLiteral("open edior Pipe")).Write(picture);
    Platform::Frame* frame = AppModel::CurrentModel().RootFrame();
    frame->Navigate(QStringLiteral("Editor"), QVariantMap{{"DestinationImagePipe", QStringLiteral("open edior Pipe")},
                                                          {"EditorOpenTime", QDateTime::currentDateTime()}});
    // Once the editor shows its picture, the page opens over it as a tool
    // opens: the editor's picture in, the editor's return pipe out.
    auto* opener = new QTimer(&app);
    QObject::connect(opener, &QTimer::timeout, &app, [frame, opener, flarePipe] {
        const auto* editor = qobject_cast<Editor::Editor*>(frame->Content());
        if (!editor || editor->LastImageFile().empty())
            return;
        opener->stop();
        frame->Navigate(QStringLiteral("LensFlarePage"),
                        QVariantMap{{"SourceImageFile", Editor::EditorComponent::FileToParameter(
                                                            editor->LastImageFile().back())},
                                    {"DestinationPipe", QStringLiteral("open edior Pipe")},
                                    {"LensFlareCategoryMenuReturnPipe", flarePipe}});
    });
    opener->start(200);
    return app.exec();
}
