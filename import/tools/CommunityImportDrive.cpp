// The pages that pick one of the community's photos, on a real screen, for
// tests/drive/community-import.sh: no page of the program opens them yet.
// Runs against the community fake program (QUORBEL_API_BASE), signed in as
// its own account, and writes what a pick hands over to stdout.
//
//   QUORBEL_HOME=DIR QUORBEL_API_BASE=... quorbel_community_import_drive desktop|mine|reworkable
#include "api/client/Merovant.h"
#include "api/tests/support/FakeSignIn.h"
#include "core/async/FireAndForget.h"
#include "core/pipes/Pipe.h"
#include "editor/tests/support/DriveProgram.h"
#include "import/chooser/InstallPhotoChooser.h"
#include "import/network/ImportMyPhotosPage.h"
#include "import/network/ImportReworkablePage.h"
#include "import/network/QuorbelImport.h"
#include "shell/window/ActivationRequest.h"
#include "shell/application/App.h"
#include "shell/popups/PopupFrame.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>

using namespace Quorbel;

namespace {

const IO::Pipe<IO::WFile> Picked(QStringLiteral("community import drive pipe"));

QCoro::Task<void> SignInAndOpen(QString page)
{
    co_await Merovant::Instance().SignInAsync(NetworkType::Site, Testing::FakeSignIn::UserName,
                                              Testing::FakeSignIn::Password);
    PopupFrame* frame = PopupFrame::CreatePopFrame();
    frame->Navigate(page, QVariantMap{{QStringLiteral("DesinationPipe"), Picked.Name()}});
}

} // namespace

int main(int argc, char** argv)
{
    Testing::PrepareDriveProgram();
    QApplication app(argc, argv);
    if (!Testing::StartDriveProgram(app, "quorbel-community-import-drive", QUORBEL_SOURCE_ASSETS, 2,
                                    "usage: QUORBEL_HOME=DIR QUORBEL_API_BASE=ADDRESS quorbel_community_import_drive "
                                    "desktop|mine|reworkable\n"))
        return 2;
    const QString what = app.arguments().at(1);
    const char* page = what == QLatin1String("mine")         ? Import::ImportMyPhotosPage::PageType
                       : what == QLatin1String("reworkable") ? Import::ImportReworkablePage::PageType
                                                             : Import::QuorbelImport::PageType;
    App application;
    application.OnLaunched({ActivationKind::Launch, {}});
    Controls::InstallPhotoChooser();
    FireAndForget(SignInAndOpen(QString::fromLatin1(page)));

    // What the opener would read once the page is gone.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [] {
        if (!Picked.Any())
            return;
        const IO::WFile file = Picked.Read();
        std::printf("picked %s (%lld bytes) origins \"%s\"\n", qPrintable(file.FileFullPath()),
                    static_cast<long long>(QFileInfo(file.FileFullPath()).size()), qPrintable(file.OriginSources));
        std::fflush(stdout);
    });
    watch.start(200);
    return app.exec();
}
