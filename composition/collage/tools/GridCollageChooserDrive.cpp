// The grid layout chooser on a real screen, for tests/drive/grid-chooser.sh:
// nothing in the program opens it yet. A tap on a layout goes back and the
// layout answered is printed ("chosen: N cells W x H"), or "nothing" when the
// page was left without an answer.
//
//   QUORBEL_HOME=DIR quorbel_grid_chooser_drive
#include "composition/collage/GridCollageChooser.h"

#include "resources/Detail.h"
#include "resources/DetailArgs.h"
#include "core/pipes/Pipe.h"
#include "editor/tests/support/DriveProgram.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PageRegistry.h"
#include "shell/window/ActivationRequest.h"
#include "shell/application/App.h"
#include "shell/window/AppModel.h"
#include "shell/pages/IDataModel.h"

#include <QApplication>

#include <cstdio>

using namespace Quorbel;

int main(int argc, char** argv)
{
    Testing::PrepareDriveProgram();
    QApplication app(argc, argv);
    if (!Testing::StartDriveProgram(app, "quorbel-grid-chooser-drive", QUORBEL_SOURCE_ASSETS, 1,
                                    "usage: QUORBEL_HOME=DIR quorbel_grid_chooser_drive\n"))
        return 2;
    Platform::PageRegistry::Register<Editor::Collage::GridCollageChooser>("GridCollageChooser");

    App application;
    application.OnLaunched({ActivationKind::Launch, {}});
    const IO::Pipe<Resources::DetailArgsPtr> answer(QStringLiteral("GridChooserDrive"));
    Platform::Frame* frame = AppModel::CurrentModel().RootFrame();
    QObject::connect(frame, &Platform::Frame::Navigated, frame, [answer](const Platform::NavigationEventArgs& e) {
        if (e.SourcePageType == QLatin1String("GridCollageChooser"))
            return;
        const Resources::DetailArgsPtr chosen = answer.IsEmpty() ? nullptr : answer.Read();
        if (!chosen || !chosen->Item) {
            std::printf("nothing\n");
        } else {
            const Resources::Detail& layout = *chosen->Item;
            std::printf("chosen: %d cells %g x %g\n", int(layout.paths.size()), layout.width, layout.height);
        }
        std::fflush(stdout);
        answer.Clear();
    });
    frame->Navigate(QStringLiteral("GridCollageChooser"), QVariantMap{{"ReturnValuePipe", answer.Name()}});
    return app.exec();
}
