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

namespace Quorbel {

namespace {

void OpenShare(const QString& path)
{
    if (Platform::Frame* const root = AppModel::CurrentModel().RootFrame())
        root->Navigate(QString::fromLatin1(ShareTargetActivationPage::PageType), path);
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
    QObject::connect(&app, &App::Activated, &app, [](const ActivationRequest& request) {
        if (request.Kind == ActivationKind::Share) {
            OpenShare(request.Argument);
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
    app.OnLaunched({ActivationKind::Launch, {}});
    OpenShare(request.Argument);
}

} // namespace Quorbel
