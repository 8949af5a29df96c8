/*
 * Takes a picture path from a running program or a fresh start to the editor, by way of the home
 * page or straight over a restored page. Open checks the file, puts the path in a single
 * process-wide slot and starts a coroutine unless one is already running. That coroutine empties
 * the slot in a loop, so a path stored while it waits is picked up without a second coroutine.
 * Each pass looks at the root frame anew, since the page can change across a co_await.
 * OpenOverRestoredPage uses neither the slot nor the loop.
 */
#include "home/page/PictureHandOver.h"

#include "controls/popups/ConfirmActionPopup.h"
#include "core/async/Delay.h"
#include "core/async/FireAndForget.h"
#include "core/imaging/PictureReadAhead.h"
#include "foundation/pictures/PictureFailureText.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PageRegistry.h"
#include "shell/window/AppModel.h"
#include "home/page/HomePage.h"
#include "shell/popups/ShowMessage.h"
#include "texts/AppResources.h"

#include <QApplication>
#include <QFileInfo>
#include <QLoggingCategory>

#include <optional>

Q_LOGGING_CATEGORY(QuorbelHandOver, "quorbel.home.handover")

namespace Quorbel {

namespace {

// Covering is polled, so a picture can open up to about 150 ms after the popup has closed.
constexpr std::chrono::milliseconds CoveredPollInterval{150};

// An engaged optional is what keeps the loop of OpenWaitingPicture going; taking the path
// disengages it.
std::optional<QString>& WaitingPicture()
{
    static std::optional<QString> path;
    return path;
}

// Keeps two loops from working on the one slot: Open starts a coroutine only while this is false.
bool& HandingOver()
{
    static bool running = false;
    return running;
}

QString TakeWaitingPicture()
{
    QString path = WaitingPicture().value_or(QString());
    WaitingPicture().reset();
    return path;
}

CoreFrame* RootFrame()
{
    return AppModel::IsInitialized() ? AppModel::CurrentModel().RootFrame() : nullptr;
}

// Without a frame or a presenter the answer is false, which ends the wait and leaves the null root
// to the caller's own test.
bool PagesAreCovered()
{
    if (QApplication::activeModalWidget())
        return true;
    const CoreFrame* root = RootFrame();
    const auto* presenter = AppModel::IsInitialized() ? AppModel::CurrentModel().RootGridPresenter() : nullptr;
    return root && presenter && !presenter->IsTopRootElement(root);
}

// A path that names no file is said at once, in the words the editor uses
// for a picture that does not open.
bool IsPicturePath(const QString& path)
{
    const QString problem = PictureFailureText::ProblemOnDisk(path);
    if (problem.isEmpty())
        return true;
    // The user's choice, not a fault of the program: a note, not a warning.
    qCInfo(QuorbelHandOver) << "no picture at" << path;
    try {
        ShowMessage::ShowErrorMessage(problem);
    } catch (const std::exception&) {
        // No window to show it in.
    }
    return false;
}

} // namespace

void PictureHandOver::Open(const QString& path)
{
    if (!IsPicturePath(path))
        return;
    // Stored before the flag is read: a running loop finds the path on its next pass, a new one on
    // its first.
    WaitingPicture() = path;
    if (!HandingOver())
        FireAndForget(OpenWaitingPicture());
}

QCoro::Task<void> PictureHandOver::OpenWaitingPicture()
{
    HandingOver() = true;
    // Carries a yes into the next pass, so that the same question is not asked twice; it is
    // cleared before the picture is passed on, so the next picture asks anew.
    bool discardAgreed = false;
    try {
        while (WaitingPicture()) {
            auto waiting = UntilPagesAreOnTop();
            co_await waiting;
            CoreFrame* const root = RootFrame();
            if (!root)
                break;
            auto* const home = qobject_cast<HomePage*>(root->Content());
            const auto* const page = qobject_cast<const CorePage*>(root->Content());
            if (!home && !discardAgreed && page && page->HoldsUnsavedChanges()) {
                auto asking = ConfirmActionPopup::AskToDiscardChanges();
                if (!co_await asking) {
                    // Its decode, started as it came, is not wanted either.
                    Imaging::PictureReadAhead::Drop();
                    // The slot is read only after the answer, so the message names the picture
                    // handed over last, which may not be the one that raised the question.
                    ShowMessage::ShowNormalMessage(KeptWorkMessage(TakeWaitingPicture()));
                    continue;
                }
                // Once the question has gone, the page shown then decides
                // the way.
                discardAgreed = true;
                continue;
            }
            discardAgreed = false;
            if (home)
                home->HandleActivation(TakeWaitingPicture());
            else
                ReturnHomeWith(TakeWaitingPicture());
        }
    } catch (const std::exception& e) {
        qCWarning(QuorbelHandOver) << "a picture handed to the program was not opened:" << e.what();
        WaitingPicture().reset();
    }
    // Reached after the break and after a caught exception too; left true, it would keep later
    // calls of Open from starting a loop.
    HandingOver() = false;
}

QCoro::Task<void> PictureHandOver::UntilPagesAreOnTop()
{
    while (PagesAreCovered())
        co_await Delay(CoveredPollInterval);
}

void PictureHandOver::ReturnHomeWith(const QString& path)
{
    CoreFrame* const root = RootFrame();
    // Sent before the frame moves: neither Navigate nor GoBack below carries the path.
    HomePage::SendFileToEditor(path);
    QList<Platform::PageStackEntry>& back = root->BackStack();
    // Finds the home page nearest the top. With Home, A, Home, B it stops at index 2, B is erased
    // and GoBack shows the second Home; with no home page it ends at -1.
    qsizetype home = back.size() - 1;
    while (home >= 0 && back[home].SourcePageType != QLatin1String(HomePage::PageType))
        --home;
    if (home < 0) {
        root->Navigate(QString::fromLatin1(HomePage::PageType), QString());
        return;
    }
    // The pages between the home page and the one shown belong to the
    // session being left; nothing may lead back or forward to them.
    back.erase(back.begin() + home + 1, back.end());
    // Cleared after the step back, so that an entry the step itself adds goes too.
    if (root->GoBack())
        root->ForwardStack().clear();
}

void PictureHandOver::OpenOverRestoredPage(const QString& path)
{
    CoreFrame* const root = RootFrame();
    if (!root || !IsPicturePath(path))
        return;
    if (auto* const home = qobject_cast<HomePage*>(root->Content())) {
        home->HandleActivation(path);
        return;
    }
    if (!Platform::PageRegistry::IsRegistered(HomePage::EditorPageType)) {
        qCWarning(QuorbelHandOver) << "no editor to open" << path << "in";
        return;
    }
    // The editor's parameters do not hold the path, so it is sent separately, ahead of the
    // navigation.
    HomePage::SendFileToEditor(path);
    root->Navigate(HomePage::EditorPageType, HomePage::EditorParameters(HomePage::OpenWithQuorbelEditorPipe));
}

QString PictureHandOver::KeptWorkMessage(const QString& path)
{
    return AppResources::picture_not_opened_work_kept().replace(QLatin1String("%s"), QFileInfo(path).fileName());
}

} // namespace Quorbel
