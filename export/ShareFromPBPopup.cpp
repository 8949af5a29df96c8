/*
 * Offers the destinations for a community photo and starts fetching a private copy of its picture
 * as soon as the popup is built. Each button starts a coroutine of its own: Other_Click gives away
 * text with the photo's link, facebook_Click opens a page with the link and the picture if it is
 * there, and saving, wallpaper and lock screen work from SourceImageFile, which stays empty until
 * DownloadImage succeeds. The popup can close during any of these waits, so its members are used
 * afterwards only behind a QPointer test.
 */
#include "export/ShareFromPBPopup.h"

#include "api/answers/FailureText.h"
#include "api/records/community/Photo.h"
#include "api/users/SimpleUser.h"
#include "api/users/IUserSession.h"
#include "api/users/User.h"
#include "core/async/FireAndForget.h"
#include "core/files/StorageFolders.h"
#include "core/files/WFileParameter.h"
#include "core/net/ImageDownloader.h"
#include "export/DesktopPictureSetter.h"
#include "export/DestinationGrid.h"
#include "export/DeviceSave.h"
#include "export/ExportControl.h"
#include "export/PopupFramePage.h"
#include "import/network/NetworkPick.h"
#include "shell/window/AppModel.h"
#include "shell/popups/ShowMessage.h"
#include "foundation/settings/LocalStorageManager.h"
#include "texts/AppResources.h"
#include "shell/widgets/ThemeIcon.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include <stdexcept>

namespace Quorbel {

namespace {

// Whether the signed-in user is the photo's owner.
bool ViewerOwns(const SimpleUser& owner)
{
    const IUserSession* session = IUserSession::Current();
    // No session or nobody signed in means not the owner, which leaves the picture buttons to the
    // photo's own setting.
    const std::shared_ptr<User> user = session ? session->SignedInUser() : nullptr;
    return user && user->id() == owner.id();
}

// A missing or blank setting falls back to the default host. The value is a host without a scheme,
// as ShareURL puts the scheme in front.
QString WebHost()
{
    QString host;
    if (!LocalStorageManager::TryGetValue(ShareFromPBPopup::WebHostKey, host) || host.trimmed().isEmpty())
        return ShareFromPBPopup::DefaultWebHost;
    return host.trimmed();
}

} // namespace

ShareFromPBPopup* ShareFromPBPopup::Show(std::shared_ptr<Photo> photo)
{
    auto* popup = new ShareFromPBPopup(std::move(photo)); // the root grid owns it once shown
    popup->ShowOnRoot(false, HorizontalAlignment::Stretch, VerticalAlignment::Bottom, true);
    return popup;
}

ShareFromPBPopup::ShareFromPBPopup(std::shared_ptr<Photo> photo)
{
    // Creates the buttons, so it has to come before the lines that hide some of them.
    InitializeComponent();
    // One wallpaper button per device family.
    (AppModel::CurrentModel().IsPhone() ? WallpaperBtn : WallPaperBtnPhone)->hide();
    connect(this, &PopupControlAppModel::OnClose, this, &ShareFromPBPopup::ShareFromPBPopup_OnClose);
    if (photo) {
        Image = std::move(photo);
        ID = Image->get_ID();
        // A photo without an owner record leaves UserName as it is and hides no further button.
        if (const std::shared_ptr<SimpleUser>& owner = Image->user()) {
            UserName = QStringLiteral("@") + owner->username();
            // The picture itself is only for those who may rework it.
            if (Image->IsReworkable() == Platform::Visibility::Collapsed && !ViewerOwns(*owner)) {
                // What remains for such a viewer is OtherBtn and FacebookBtn.
                for (QPushButton* button : {LockScreenBtn, WallPaperBtnPhone, WallpaperBtn, SaveBtn})
                    button->hide();
            }
        }
    }
    ArrangeDestinations();
    // With no photo the flag is set at once and DownloadFinished is not emitted. The signal can
    // also come before the caller has connected to it, so the flag is the thing to read first.
    if (Image)
        FireAndForget(DownloadImage());
    else
        m_downloadFinished = true;
}

void ShareFromPBPopup::InitializeComponent()
{
    setObjectName(QStringLiteral("ThisPage"));
    auto* root = new QWidget(Content());
    root->setObjectName(QStringLiteral("LayoutRoot"));
    root->setAttribute(Qt::WA_StyledBackground);
    // The selector limits the colour to this one widget; a bare rule would pass it on to the label
    // and the buttons.
    root->setStyleSheet(QStringLiteral("#LayoutRoot { background: #202124; }"));
    auto* contentLayout = new QVBoxLayout(Content());
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->addWidget(root);

    auto* header = new QLabel(AppResources::gen_share(), root);
    header->setObjectName(QStringLiteral("header"));
    QFont headerFont = header->font();
    headerFont.setBold(true);
    header->setFont(headerFont);

    SocialsGrid = new QWidget(root);
    SocialsGrid->setObjectName(QStringLiteral("SocialsGrid"));
    OtherBtn = DestinationGrid::Button(AppResources::si_export_type_send(), "OtherBtn", SocialsGrid);
    FacebookBtn = DestinationGrid::Button(AppResources::gen_facebook(), "FacebookBtn", SocialsGrid);
    LockScreenBtn = DestinationGrid::Button(AppResources::gen_lock_screen(), "LockScreenBtn", SocialsGrid);
    WallPaperBtnPhone = DestinationGrid::Button(AppResources::si_export_wallpaper(), "WallPaperBtnPhone", SocialsGrid);
    WallpaperBtn = DestinationGrid::Button(AppResources::si_export_wallpaper(), "WallpaperBtn", SocialsGrid);
    SaveBtn = DestinationGrid::Button(AppResources::gen_save(), "SaveBtn", SocialsGrid);
    ThemeIcon::Dress(*OtherBtn, QStringLiteral("document-send"));
    ThemeIcon::Dress(*FacebookBtn, QStringLiteral("im-facebook"));
    ThemeIcon::Dress(*LockScreenBtn, QStringLiteral("system-lock-screen"));
    ThemeIcon::Dress(*WallPaperBtnPhone, QStringLiteral("preferences-desktop-wallpaper"));
    ThemeIcon::Dress(*WallpaperBtn, QStringLiteral("preferences-desktop-wallpaper"));
    ThemeIcon::Dress(*SaveBtn, QStringLiteral("document-save"));
    // Left empty here; ArrangeDestinations fills it once the constructor has decided which buttons
    // are hidden.
    auto* grid = new QGridLayout(SocialsGrid);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(6);

    auto* layout = new QVBoxLayout(root);
    layout->setContentsMargins(16, 10, 16, 16);
    layout->addWidget(header);
    layout->addWidget(SocialsGrid);

    connect(OtherBtn, &QPushButton::clicked, this, [this] { FireAndForget(Other_Click(OtherBtn)); });
    connect(FacebookBtn, &QPushButton::clicked, this, [this] { FireAndForget(facebook_Click()); });
    connect(LockScreenBtn, &QPushButton::clicked, this, [this] { FireAndForget(LockScreenBtn_Click(LockScreenBtn)); });
    connect(WallPaperBtnPhone, &QPushButton::clicked, this,
            [this] { FireAndForget(wallpaper_Click(WallPaperBtnPhone)); });
    connect(WallpaperBtn, &QPushButton::clicked, this, [this] { FireAndForget(wallpaper_Click(WallpaperBtn)); });
    connect(SaveBtn, &QPushButton::clicked, this, [this] { FireAndForget(sd_Click()); });
}

void ShareFromPBPopup::ArrangeDestinations()
{
    // The cast relies on InitializeComponent having given SocialsGrid a QGridLayout; another kind
    // of layout there would break it without a compile error.
    DestinationGrid::Arrange(static_cast<QGridLayout*>(SocialsGrid->layout()),
                             {OtherBtn, FacebookBtn, LockScreenBtn, WallPaperBtnPhone, WallpaperBtn, SaveBtn}, 3);
}

QString ShareFromPBPopup::ShareURL() const
{
    // The photo with the ID "123" gets the path "/i/123" on the configured host. Without a photo
    // the ID is not filled in.
    return QStringLiteral("https://") + WebHost() + QStringLiteral("/i/") + ID;
}

QString ShareFromPBPopup::ShareTitle() const
{
    // UserName already carries its "@": the username "user1" gives "Check out what @user1 made
    // with #Quorbel".
    return QStringLiteral("Check out what %1 made with #Quorbel").arg(UserName);
}

// None while the download is running and after it has failed; callers cannot tell the two apart.
std::optional<QString> ShareFromPBPopup::SourcePath() const
{
    if (!SourceImageFile)
        return std::nullopt;
    return SourceImageFile->FileFullPath();
}

QCoro::Task<void> ShareFromPBPopup::DownloadImage()
{
    const QPointer<ShareFromPBPopup> self = this;
    // A reference of its own keeps the photo alive across both waits, even if the popup and its
    // Image are gone by then.
    const std::shared_ptr<Photo> photo = Image;
    std::optional<IO::WFile> copy;
    std::exception_ptr failure;
    try {
        auto downloading = ImageCache::ImageDownloader::PrefetchImageAsync(photo->url());
        const std::optional<IO::WFile> download = co_await downloading;
        if (download) {
            // A copy of its own: the cache may evict its file while a save
            // still reads it, and the credit must not stick to the cache's
            // list of origins.
            auto copying = Import::NetworkPick::PrivateCopyAsync(*download, *photo);
            copy = co_await copying;
        }
    } catch (const std::exception&) {
        // Kept for later, because the message may only be shown once self has been tested. A
        // download that answers none without throwing leaves this empty and gets the network
        // message.
        failure = std::current_exception();
        copy.reset();
    }
    if (!self)
        co_return;
    // The one place here that fills SourceImageFile; from now on the picture buttons have
    // something to work with.
    SourceImageFile = copy;
    // Why the picture did not come, where the download said.
    if (!SourceImageFile)
        ShowMessage::ShowErrorMessage(failure ? FailureText::Of(failure) : AppResources::error_message_network());
    // Finished does not mean succeeded: the flag and the signal follow a failure too, and
    // SourceImageFile tells which it was.
    m_downloadFinished = true;
    emit DownloadFinished();
}

QCoro::Task<void> ShareFromPBPopup::Other_Click(QAbstractButton* sender)
{
    if (!SourceImageFile) {
        ShowMessage::ShowErrorMessage(AppResources::error_message_network());
        co_return;
    }
    const QPointer<ShareFromPBPopup> self = this;
    const QPointer<QAbstractButton> button = sender;
    // Held off while the share is open, so that a second press cannot start another one. The
    // button is tracked apart from the popup, since either may be gone after the wait.
    if (button)
        button->setEnabled(false);
    try {
        // One subscription for the popup's life, however often it is pressed.
        if (!m_dataRequestActivated) {
            // Has to be in place before the share is opened below, as transfer_DataRequested fills
            // the package. The connection is kept so that closing can drop exactly this one.
            m_dataRequest = connect(&Platform::ShareContract::ForCurrentView(), &Platform::ShareContract::DataRequested,
                                    this, &ShareFromPBPopup::transfer_DataRequested);
            m_dataRequestActivated = true;
        }
        auto sharing = Platform::ShareContract::ForCurrentView().ShowShareUIAsync();
        // Three outcomes: text left on the clipboard is announced, a share handed on needs no
        // message, and the rest is thrown to reach the same message as a real failure.
        const Platform::ShareResult result = co_await sharing;
        if (self && result == Platform::ShareResult::TextOnClipboard)
            ShowMessage::ShowPopup(AppResources::share_link_on_clipboard());
        else if (self && result != Platform::ShareResult::HandedOn)
            throw std::runtime_error("nothing was shared");
    } catch (const std::exception&) {
        if (self)
            ShowMessage::ShowErrorMessage(AppResources::something_wrong());
    }
    // Placed after the try block, so the button comes back after success and failure alike.
    if (button)
        button->setEnabled(true);
}

void ShareFromPBPopup::transfer_DataRequested(Platform::DataPackage& package)
{
    // Other programs get the link to the photo's page, never the picture:
    // the owner's work stays on the community.
    package.ApplicationName = ExportControl::ShareApplicationName;
    package.Title = ShareTitle();
    package.Text = ShareTitle() + QLatin1Char(' ') + ShareURL();
}

QCoro::Task<void> ShareFromPBPopup::facebook_Click()
{
    const QPointer<ShareFromPBPopup> self = this;
    // Stays false when no such service is installed or when asking fails; the popup then remains
    // open and nothing is sent. The test of the service matters because calling an empty
    // std::function throws.
    bool internet = false;
    try {
        const ExportServices& services = ExportControl::Services();
        if (services.IsInternet) {
            auto asking = services.IsInternet();
            internet = co_await asking;
        }
    } catch (const std::exception&) {
        internet = false;
    }
    if (!self || !internet)
        co_return;
    QVariantMap parameters;
    // Plain values: the frame saves its pages' parameters with the session.
    parameters.insert(QStringLiteral("ImageFile"),
                      SourceImageFile ? IO::WFileParameter::ToParameter(*SourceImageFile) : QVariant());
    // The link goes along whether or not the picture has arrived; in the latter case "ImageFile"
    // is an invalid QVariant.
    parameters.insert(QStringLiteral("ImgUri"), ShareURL());
    parameters.insert(QStringLiteral("UserName"), UserName);
    // On failure the popup stays open, so another destination can still be chosen.
    if (!OpenPageInPopupFrame(FacebookPageType, parameters)) {
        ShowMessage::ShowErrorMessage(AppResources::something_wrong());
        co_return;
    }
    // Set before Close(), which is the call it is meant for.
    closeWithoutAnimation = true;
    Close();
}

QCoro::Task<void> ShareFromPBPopup::sd_Click()
{
    auto saving = SaveImageIn();
    co_await saving;
}

QCoro::Task<void> ShareFromPBPopup::SaveImageIn()
{
    const QPointer<ShareFromPBPopup> self = this;
    std::optional<PickedSaveFile> picked;
    try {
        const ExportServices& services = ExportControl::Services();
        // A copy of the shared pointer keeps the dialog object alive through the wait, even if the
        // installed service is replaced meanwhile.
        const std::shared_ptr<ISaveFileDialog> dialog = services.SaveDialog;
        if (!dialog)
            co_return;
        const QDateTime now = services.Now ? services.Now() : QDateTime::currentDateTime();
        // A community photo is always a photo: JPEG first.
        auto picking = dialog->PickSaveFileAsync(this, IO::StorageFolders::PicturesLibrary().Path(),
                                                 DeviceSave::FileTypes(false), DeviceSave::BrowsedPhotoFileName(now));
        // The download is not awaited first: the user may pick a name while it is still running,
        // and the picture is looked for only after the answer.
        picked = co_await picking;
    } catch (const std::exception&) {
        // A dialog that fails is treated like one that was cancelled: no file and no message.
        picked.reset();
    }
    if (!self || !picked)
        co_return;
    bool failed = false;
    try {
        // Thrown so that a missing picture and a failed write end in the same message.
        if (!SourceImageFile)
            throw std::runtime_error("the picture has not been downloaded");
        auto saving = DeviceSave::SaveAsync(*SourceImageFile, picked->Path, picked->ChosenExtension);
        co_await saving;
    } catch (const std::exception&) {
        failed = true;
    }
    // Neither message uses the popup, so the user hears the result even if it was closed during
    // the save.
    if (failed)
        ShowMessage::ShowErrorMessage(AppResources::something_wrong());
    else
        ShowMessage::ShowPopup(DeviceSave::SavedMessage());
}

QCoro::Task<void> ShareFromPBPopup::LockScreenBtn_Click(QAbstractButton* sender)
{
    // Unlike wallpaper_Click this makes no check of its own; a missing picture reaches SetAsync as
    // an empty path.
    return DesktopPictureSetter::SetAsync(this, sender, Platform::DesktopPicture::LockScreen, SourcePath());
}

QCoro::Task<void> ShareFromPBPopup::wallpaper_Click(QAbstractButton* sender)
{
    // Without the picture there is nothing to ask the desktop about.
    if (!SourceImageFile) {
        ShowMessage::ShowErrorMessage(DesktopPictureSetter::FailureText(Platform::DesktopPicture::Wallpaper));
        // This method is no coroutine itself, it only passes tasks on, so the early way out needs
        // a task that has nothing to do. The lambda captures nothing and leaves nothing dangling.
        return []() -> QCoro::Task<void> { co_return; }();
    }
    return DesktopPictureSetter::SetAsync(this, sender, Platform::DesktopPicture::Wallpaper, SourcePath());
}

void ShareFromPBPopup::ShareFromPBPopup_OnClose()
{
    // A closed popup must not answer later share requests with its link. Clearing the flag makes a
    // second close harmless and matches the test in Other_Click, which would subscribe anew.
    if (m_dataRequestActivated) {
        disconnect(m_dataRequest);
        m_dataRequestActivated = false;
    }
}

} // namespace Quorbel
