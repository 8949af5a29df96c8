// How pictures travel through the home page: the plus button's chooser
// panel, the pipes the page reads when it becomes active, the pictures and
// links the program is started with.
#include "home/page/HomePage.h"

#include "resources/DrawConstants.h"
#include "controls/popups/ChoosePicNew.h"
#include "controls/popups/DrawOpenPopup.h"
#include "controls/popups/SizeControl.h"
#include "controls/popups/WhatsNewControl.h"
#include "core/async/Delay.h"
#include "core/async/FireAndForget.h"
#include "core/async/OperationCanceledException.h"
#include "core/files/WFileParameter.h"
#include "core/imaging/PictureReadAhead.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PageRegistry.h"
#include "foundation/analytics/AnalyticsLogger.h"
#include "foundation/pictures/PictureFailureText.h"
#include "shell/window/AppModel.h"
#include "navigation/links/HookManager.h"
#include "home/page/HomeChooserPanel.h"
#include "home/page/WhatsNewCheck.h"
#include "navigation/sections/IProfileSectionPage.h"
#include "shell/widgets/ThemeIcon.h"
#include "shell/popups/PopupFrame.h"
#include "shell/popups/ShowMessage.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QLoggingCategory>
#include <QPushButton>

Q_LOGGING_CATEGORY(QuorbelHome, "quorbel.home")

namespace Quorbel {

namespace {

HomePage::PictureChooser& Chooser()
{
    static HomePage::PictureChooser chooser;
    return chooser;
}

// The chooser of a collage frame and the blank-canvas page open in a popup
// frame over the page; a page that is not part of the program opens nothing.
void OpenInPopupFrame(const QString& pageType, const QVariantMap& parameters)
{
    if (!Platform::PageRegistry::IsRegistered(pageType)) {
        qCWarning(QuorbelHome) << pageType << "is not part of the program";
        return;
    }
    auto* const frame = new PopupFrame;
    frame->ShowOnRoot();
    if (!frame->Navigate(pageType, parameters))
        frame->Close();
}

void ChoosePictures(const IO::PipeBase& pipe, bool multiple, bool showBanner)
{
    if (Chooser())
        Chooser()(pipe, multiple);
    else if (multiple)
        ChoosePicNew::ChooseMultiImage(pipe, false, showBanner);
    else
        ChoosePicNew::ChooseSingleImage(IO::Pipe<IO::WFile>(pipe), false, showBanner);
}

// The next picture of a tool pipe; the pipe is emptied after it. A value
// that is no picture opens nothing.
std::optional<IO::WFile> TakePicture(const IO::Pipe<IO::WFile>& pipe)
{
    std::optional<IO::WFile> picture;
    try {
        picture = pipe.Read();
    } catch (const std::exception& error) {
        qCWarning(QuorbelHome) << pipe.Name() << "held no picture:" << error.what();
    }
    pipe.Clear();
    if (picture && picture->FilePath().isEmpty())
        picture.reset();
    return picture;
}

// The path of the first picture waiting in pipe, which stays there for the
// editor. The editor takes only the first value and drops the rest, so they
// are dropped here already; a first value that is no picture empties the
// pipe, as the editor would.
QString FirstWaitingPath(const IO::Pipe<IO::WFile>& pipe)
{
    std::optional<IO::WFile> first;
    try {
        first = pipe.Read();
    } catch (const std::exception&) {
        first.reset();
    }
    pipe.Clear();
    if (!first)
        return {};
    pipe.Write(*first);
    return first->FilePath().isEmpty() ? QString() : first->FileFullPath();
}

} // namespace

void HomePage::SetPictureChooser(PictureChooser chooser)
{
    Chooser() = std::move(chooser);
}

// --- the plus button and its panel ------------------------------------------

void HomePage::MainPlusBorder_Click()
{
    QString tab = QStringLiteral("explore");
    if (selectedTab == HomePageTab::MyNetwork)
        tab = QStringLiteral("my_network");
    else if (selectedTab == HomePageTab::Contest)
        tab = QStringLiteral("contest");
    else if (selectedTab == HomePageTab::Profile)
        tab = QStringLiteral("profile");
    AnalyticsLogger::Instance().TabbarClick(tab);
    m_chooserPanel->SetOpen(!m_chooserPanel->IsOpen());
    ShowPlusButtonFace();
}

void HomePage::ShowPlusButtonFace()
{
    // A plus while the panel is closed, a cross while it is open.
    const bool open = m_chooserPanel->IsOpen();
    MainPlusBorder->setChecked(open);
    ThemeIcon::DressSign(*MainPlusBorder, open ? QStringLiteral("window-close") : QStringLiteral("list-add"));
}

void HomePage::btnEdit_Click()
{
    AnalyticsLogger::Instance().CreateItemClick(QStringLiteral("edit"));
    ChoosePictures(OpenEditorPipe, false, true);
}

void HomePage::btnCollage_Click()
{
    AnalyticsLogger::Instance().CreateItemClick(QStringLiteral("collage"));
    m_chooserPanel->ShowCollagePanel();
}

void HomePage::btnBack_Click()
{
    m_chooserPanel->ShowMainPanel();
}

void HomePage::btnDraw_Click()
{
    AnalyticsLogger::Instance().CreateItemClick(QStringLiteral("draw"));
    ShowDrawChoices();
}

void HomePage::ShowDrawChoices()
{
    auto* const popup = new DrawOpenPopup(true);
    const QPointer<HomePage> self = this;
    // The popup is gone right after its close, so the pick is read there.
    connect(popup, &PopupControlAppModel::OnClose, this, [self, popup](OnCloseEventArgs&) {
        if (self)
            self->DrawChoice_Picked(popup->PickedChoice());
    });
    popup->ShowOnRoot();
}

void HomePage::DrawChoice_Picked(int choice)
{
    using Choice = DrawOpenPopup::DrawChoice;
    switch (static_cast<Choice>(choice)) {
    case Choice::BlankCanvas: {
        auto* const sizes = new SizeControl(1024, 768);
        connect(sizes, &SizeControl::GetSize, this,
                [this](QObject*, CanvasSize size) { OpenBlankCanvas(size.With, size.Height); });
        sizes->ShowOnRoot();
        break;
    }
    case Choice::Background:
        OpenDrawChooser();
        break;
    case Choice::Photo:
        ChoosePictures(OpenDrawPipe, false, false);
        break;
    default:
        break; // closed without a pick
    }
}

void HomePage::OpenBlankCanvas(int width, int height)
{
    // The drawing page makes its blank layers at the shared canvas size; an
    // empty file in the draw pipe asks it for no picture.
    Resources::DrawConstants::CanvasSize = QSizeF(width, height);
    OpenDrawPipe.Clear();
    OpenDrawPipe.Write(IO::WFile());
    ListenDrawPipe();
}

void HomePage::OpenDrawChooser()
{
    OpenInPopupFrame(QStringLiteral("DrawOnImagePage"), {{QStringLiteral("DesinationPipe"), OpenDrawPipe.Name()}});
}

void HomePage::btnCollageGrid_Click()
{
    AnalyticsLogger::Instance().CollageItemClick(QStringLiteral("grid"));
    ChoosePictures(collageCategoryPipe, true, false);
}

void HomePage::btnCollageFrame_Click()
{
    // The chooser of a collage frame (ResourceChooserPageType::CollageFrame).
    OpenInPopupFrame(QStringLiteral("EditionDetailsChooser"),
                     {{QStringLiteral("ChooserType"), 2}, {QStringLiteral("ReturnValuePipe"), collageCategoryPipe.Name()}});
    AnalyticsLogger::Instance().CollageItemClick(QStringLiteral("frame"));
}

// --- the listeners -----------------------------------------------------------

bool HomePage::OpenTool(const QString& pageType, const QVariantMap& parameters)
{
    Platform::Frame* const frame = get_Frame();
    if (!frame || !Platform::PageRegistry::IsRegistered(pageType)) {
        qCWarning(QuorbelHome) << "no" << pageType << "to open the waiting picture in";
        return false;
    }
    StopBadgePoll();
    return frame->Navigate(pageType, parameters);
}

void HomePage::HookManager_OpenEditor(const QString& component)
{
    if (!component.isEmpty()) {
        ToolItem tool;
        tool.name = component;
        tool.section = ToolsSection;
        EditorComponentPipe.Clear();
        EditorComponentPipe.Write(tool);
    }
    if (ListenEditorPipe())
        return;
    ChoosePictures(OpenEditorPipe, false, false);
}

bool HomePage::ListenEditorPipe()
{
    for (const IO::Pipe<IO::WFile>* pipe : {&OpenWithQuorbelEditorPipe, &OpenEditorPipe}) {
        if (pipe->IsEmpty())
            continue;
        if (!get_Frame() || !Platform::PageRegistry::IsRegistered(EditorPageType)) {
            qCWarning(QuorbelHome) << "no editor to open the waiting picture in";
            return false;
        }
        AnalyticsLogger::Instance().EditorOpen(QStringLiteral("browser"));
        // The picture decodes while the editor is built.
        if (const QString path = FirstWaitingPath(*pipe); !path.isEmpty())
            Imaging::PictureReadAhead::Start(path);
        return OpenTool(EditorPageType, EditorParameters(*pipe));
    }
    return false;
}

QVariantMap HomePage::EditorParameters(const IO::PipeBase& pipe)
{
    // The editor reads and clears the pipe itself.
    return {{QStringLiteral("EditorOpenTime"), QDateTime::currentDateTime()},
            {QStringLiteral("DestinationImagePipe"), pipe.Name()}};
}

bool HomePage::OpenToolWithPicture(const IO::Pipe<IO::WFile>& pipe, const QString& pageType, QVariantMap parameters,
                                   const std::function<void()>& opening)
{
    if (pipe.IsEmpty())
        return false;
    const std::optional<IO::WFile> picture = TakePicture(pipe);
    if (!picture)
        return false;
    if (opening)
        opening();
    // The tool's result comes back through the editor pipe.
    parameters.insert(QStringLiteral("SourceImageFile"), IO::WFileParameter::ToParameter(*picture));
    parameters.insert(QStringLiteral("DestinationPipe"), OpenEditorPipe.Name());
    return OpenTool(pageType, parameters);
}

bool HomePage::ListenEffectsPipe()
{
    return OpenToolWithPicture(OpenEffectsPipe, QStringLiteral("Effect"));
}

bool HomePage::ListenAutoEditPipe()
{
    return OpenToolWithPicture(OpenAutoEditPipe, QStringLiteral("AutoEditPage"), {{QStringLiteral("isFirst"), true}},
                               [] { AnalyticsLogger::Instance().OpenAutoEdit(QStringLiteral("explore")); });
}

bool HomePage::ListenDrawPipe()
{
    if (OpenDrawPipe.IsEmpty())
        return false;
    std::optional<IO::WFile> picture;
    try {
        picture = OpenDrawPipe.Read();
    } catch (const std::exception& error) {
        qCWarning(QuorbelHome) << OpenDrawPipe.Name() << "held no picture:" << error.what();
    }
    OpenDrawPipe.Clear();
    if (!picture)
        return false;
    // An empty file is the blank canvas page's blank background: the drawing
    // opens without a picture, on the size that page has set.
    QVariantMap parameters{{QStringLiteral("DestinationPipe"), OpenEditorPipe.Name()}};
    if (!picture->FilePath().isEmpty())
        parameters.insert(QStringLiteral("SourceImageFile"), IO::WFileParameter::ToParameter(*picture));
    return OpenTool(QStringLiteral("DrawPage"), parameters);
}

bool HomePage::ListenCollageCategoryPipe()
{
    if (collageCategoryPipe.IsEmpty())
        return false;
    Resources::DetailArgsPtr args;
    try {
        args = collageCategoryPipe.Read();
    } catch (const std::exception& error) {
        qCWarning(QuorbelHome) << "the collage pipe held no choice:" << error.what();
        return false;
    }
    if (!args)
        return false;
    if (args->Type == QStringLiteral("BG")) {
        AnalyticsLogger::Instance().EditorOpen(QStringLiteral("browser"));
        QVariantMap parameters{{QStringLiteral("EditorOpenTime"), QDateTime::currentDateTime()},
                               {QStringLiteral("Action"), QStringLiteral("OpenAddPhoto")}};
        if (args->Result)
            parameters.insert(QStringLiteral("SourceImageFile"), IO::WFileParameter::ToParameter(*args->Result));
        return OpenTool(EditorPageType, parameters);
    }
    // The template and the chosen pictures are no plain values: the
    // collage editor takes the choice from a pipe of its own, so the page
    // state stays savable.
    const IO::Pipe<Resources::DetailArgsPtr> choice(QStringLiteral("CollageEditor CollageCategoryArgs"));
    choice.Clear();
    choice.Write(args);
    QVariantMap parameters{{QStringLiteral("CollageCategoryArgs"), choice.Name()},
                           {QStringLiteral("DestinationPipe"), OpenEditorPipe.Name()},
                           {QStringLiteral("IsGrid"), args->Type.isNull()}};
    if (args->Result)
        parameters.insert(QStringLiteral("SourceImageFile"), IO::WFileParameter::ToParameter(*args->Result));
    return OpenTool(QStringLiteral("CollageEditor"), parameters);
}

void HomePage::ListenPhotoUploadPipe()
{
    if (UploadPhotoPipe.IsEmpty())
        return;
    std::optional<AfterShareActionType> action;
    try {
        action = UploadPhotoPipe.Read();
    } catch (const std::exception& error) {
        qCWarning(QuorbelHome) << "the upload pipe held no action:" << error.what();
    }
    UploadPhotoPipe.Clear();
    if (!action)
        return;
    switch (*action) {
    case AfterShareActionType::OpenAndUpdateProfilePhotos:
    case AfterShareActionType::OpenAndUpdateProfilePrivatePhotos:
        SetRadioButtonsCheckmark(static_cast<int>(HomePageTab::Profile));
        if (userProfilePage) {
            if (*action == AfterShareActionType::OpenAndUpdateProfilePhotos)
                userProfilePage->RefreshPhotoModel();
            else
                userProfilePage->RefreshStasheryModel();
        }
        break;
    case AfterShareActionType::UpdateProfilePhotos:
        if (userProfilePage && userProfilePage->HavePageLoaded())
            userProfilePage->RefreshPhotoModel();
        break;
    case AfterShareActionType::UpdateProfilePrivatePhotos:
        if (userProfilePage && userProfilePage->HavePageLoaded())
            userProfilePage->RefreshStasheryModel();
        break;
    }
}

// --- activations -------------------------------------------------------------

void HomePage::HandleActivation(const QString& argument)
{
    if (argument.startsWith(HookManager::Scheme)) {
        FireAndForget(FollowLaunchLink(argument));
    } else if (!argument.isEmpty()) {
        // Nothing there, a folder, a device or a pipe, a file too large: said
        // at once, in the words the editor uses for a picture that does not
        // open.
        if (const QString problem = PictureFailureText::ProblemOnDisk(argument); !problem.isEmpty()) {
            ShowMessage::ShowErrorMessage(problem);
            return;
        }
        SendFileToEditor(argument);
        if (IsActivated())
            ListenEditorPipe();
    }
}

void HomePage::SendFileToEditor(const QString& path)
{
    OpenWithQuorbelEditorPipe.Clear();
    OpenWithQuorbelEditorPipe.Write(IO::WFile(path));
}

QCoro::Task<void> HomePage::FollowLaunchLink(QString link)
{
    const QPointer<HomePage> self(this);
    try {
        auto waiting = Delay(std::chrono::milliseconds(LaunchLinkDelayMs), m_pageLife.Token());
        co_await waiting;
    } catch (const OperationCanceledException&) {
        co_return; // the page went first
    }
    if (!self)
        co_return;
    // A launcher's command line cannot carry "&", so links come with "^".
    link.replace(u'^', u'&');
    auto following = HookManager::Instance().NavigateAsync(get_Frame(), link, nullptr, QString(), nullptr, {});
    co_await following;
    if (AppModel::IsInitialized())
        AppModel::CurrentModel().ToastNotificationActivatedArgs.clear();
}

QCoro::Task<void> HomePage::ShowWhatsNew()
{
    const QPointer<HomePage> self(this);
    auto asking = WhatsNewCheck::ForThisRun().NewEntries();
    WhatsNewCheck::Entries entries = co_await asking;
    if (!self || entries.isEmpty())
        co_return;
    ShowWhatsNewPopup(std::move(entries));
}

void HomePage::ShowWhatsNewPopup(QList<std::shared_ptr<WhatsNewData>> entries)
{
    // The popup goes onto the root grid, which owns it until it closes.
    auto* const popup = new WhatsNewControl;
    popup->homeFrame = get_Frame();
    popup->SetWhatsNewDataModel(std::move(entries));
    // The tap area covers the whole window; the news keep to their box.
    popup->Content()->setMaximumSize(400, 650);
    popup->setContentsMargins(12, 12, 12, 12);
    popup->ShowOnRoot(false, HorizontalAlignment::Center, VerticalAlignment::Center, false);
}

} // namespace Quorbel
