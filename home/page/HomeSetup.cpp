#include "home/page/HomeSetup.h"

#include "api/records/community/IHashtagHelper.h"
#include "platform/ui/Frame.h"
#include "shell/application/App.h"
#include "shell/window/AppModel.h"
#include "navigation/links/HashtagHelper.h"
#include "navigation/links/HookManager.h"
#include "home/page/HomePage.h"
#include "home/page/PictureHandOver.h"
#include "home/share/ShareTargetActivationPage.h"
#include "home/share/ShareWindow.h"

namespace Quorbel {

namespace {

// A share runs in a window of its own; the main window keeps its page and
// its work, and nothing of the share goes into the saved session.
void OpenShare(const App& app, const QString& path)
{
    ShareWindow::Open(path, app.Window());
}

} // namespace

void HomeSetup::RegisterPages()
{
    HomePage::RegisterPageType();
    ShareTargetActivationPage::RegisterPageType();
}

void HomeSetup::Connect(App& app)
{
    IActionLinkRouter::SetCurrent(&HookManager::Instance());
    if (!IHashtagHelper::Current())
        IHashtagHelper::SetCurrent(std::make_shared<HashtagHelper>());
    QObject::connect(&app, &App::Activated, &app, [&app](const ActivationRequest& request) {
        if (request.Kind == ActivationKind::Share) {
            OpenShare(app, request.Argument);
            return;
        }
        // A run begun by a share shows the main window with the first request
        // that asks for it, as a start would: the last session comes back.
        if (!app.IsLaunched()) {
            Launch(app, request);
            return;
        }
        if (request.Kind == ActivationKind::File) {
            PictureHandOver::Open(request.Argument);
            return;
        }
        Platform::Frame* const root = AppModel::CurrentModel().RootFrame();
        if (auto* const home = root ? qobject_cast<HomePage*>(root->Content()) : nullptr)
            home->HandleActivation(request.Argument);
    });
}

void HomeSetup::Launch(App& app, const ActivationRequest& request)
{
    if (request.Kind != ActivationKind::Share) {
        // A restored page shows instead of the home page: the picture of the
        // command line still wins.
        if (!app.OnLaunched(request) && request.Kind == ActivationKind::File)
            PictureHandOver::OpenOverRestoredPage(request.Argument);
        return;
    }
    // The share alone: the main window is not launched for it.
    OpenShare(app, request.Argument);
}

} // namespace Quorbel
