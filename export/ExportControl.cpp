/*
 * Runs the export popup: it loads a picture, previews it with an optional logo and hands it to the
 * chosen destination. Loading fills m_logo, WaterMark and m_picture, and may point SourceImageFile
 * at a smaller copy. On screen the logo is a separate view over the picture; RenderWithCanvas
 * burns it into pixels and leaves the result in fileToUpload for sharing and the cloud pages. The
 * click handlers are coroutines that the popup may not outlive, so they check a QPointer after a
 * wait before they touch members again.
 */
#include "export/ExportControl.h"

#include "core/files/WFileParameter.h"

#include "core/async/FireAndForget.h"
#include "core/files/RunOnPool.h"
#include "core/files/StorageFolders.h"
#include "core/files/TempStream.h"
#include "core/files/WFileParameter.h"
#include "core/imaging/BitmapBin.h"
#include "core/imaging/ImageDecodeException.h"
#include "core/imaging/ImageDecoder.h"
#include "core/imaging/ImageEncoder.h"
#include "export/DesktopPictureSetter.h"
#include "export/DestinationGrid.h"
#include "export/DeviceSave.h"
#include "export/ExportWatermark.h"
#include "export/PopupFramePage.h"
#include "export/WatermarkGeometry.h"
#include "import/recents/ChoosePicFileManager.h"
#include "platform/ui/Frame.h"
#include "platform/ui/ElementLifetime.h"
#include "platform/ui/ImageView.h"
#include "shell/widgets/ButtonDressCheck.h"
#include "shell/window/AppModel.h"
#include "shell/widgets/ButtonShortcut.h"
#include "shell/widgets/ThemeIcon.h"
#include "navigation/HomeRoutes.h"
#include "foundation/info/QuorbelConst.h"
#include "shell/popups/ShowMessage.h"
#include "texts/AppResources.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace Quorbel {

namespace {

// The picture's size from its header, without decoding its pixels.
QCoro::Task<QSize> InspectAsync(IO::WFile file)
{
    const QString path = file.FileFullPath();
    auto inspecting =
        IO::Detail::RunOnPoolAsync([path] { return Imaging::ImageDecoder::Inspect(DeviceSave::ReadPicture(path)); });
    co_return co_await inspecting;
}

// A reference to another file that stands for the same picture.
IO::WFile SamePictureAt(const IO::WFile& original, const QString& path)
{
    // The constructor takes the path and the sources, so the flags are carried over one by one.
    // Without IsSticker, for example, a scaled sticker would be saved with JPEG offered first and
    // recorded as "photo".
    IO::WFile copy(path, original.OriginSources);
    copy.IsSticker = original.IsSticker;
    copy.IsEdited = original.IsEdited;
    copy.IsCameraCaptured = original.IsCameraCaptured;
    copy.NoneNormalOrientation = original.NoneNormalOrientation;
    copy.Tag = original.Tag;
    return copy;
}

QPushButton* TextButton(const QString& text, const char* name)
{
    // Made without a parent; the layouts in InitializeComponent give it to LayoutRoot.
    auto* button = new QPushButton(text);
    button->setObjectName(QString::fromLatin1(name));
    // The style sheet of LayoutRoot selects on this property to take the border away.
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

ExportServices& ExportControl::Services()
{
    // One set of hooks for the whole program, made at first use. A hook may be unset, so it is
    // tested before each call: without Now the system clock is used, without IsInternet the
    // program counts as offline.
    static ExportServices services;
    return services;
}

ExportControl* ExportControl::Show(IO::WFile sourceImageFile, Platform::Visibility shareBtnVisibility,
                                   bool showAdOnClose, std::function<void()> doneAction)
{
    // A file without a path gives no popup, so callers have to expect a null result. They do not
    // own the pointer they get.
    if (sourceImageFile.FilePath().isNull())
        return nullptr;
    const bool isPhone = AppModel::CurrentModel().IsPhone();
    auto* popup = new ExportControl(std::move(sourceImageFile), shareBtnVisibility, showAdOnClose,
                                    std::move(doneAction)); // the root grid owns it once shown
    popup->ShowOnRoot(isPhone, HorizontalAlignment::Center, VerticalAlignment::Center, false);
    // Later sizing follows the resize events of the window, so the first size has to be set here.
    popup->ExportControl_SizeChanged();
    return popup;
}

QSize ExportControl::PopupSizeFor(QSize window)
{
    // Each side is limited on its own: a narrow, high window gives its full width and the maximum
    // height.
    return {std::min(MaxPopupSize.width(), window.width()), std::min(MaxPopupSize.height(), window.height())};
}

QSize ExportControl::CommunityPopupSize(QSize window, QSize visibleBounds, bool isPhone)
{
    if (isPhone)
        return {visibleBounds.width(), 0};
    // A window of 1280 by 900 gives 500 by 736; one of 400 by 700 is filled completely.
    return {window.width() > 500 ? 500 : window.width(), window.height() > 784 ? 736 : window.height()};
}

ExportControl::ExportControl(IO::WFile sourceImageFile, Platform::Visibility shareBtnVisibility, bool showAdOnClose,
                             std::function<void()> doneAction)
{
    // Comes first, because the lines below already hide buttons and set texts and flags on what it
    // creates.
    InitializeComponent();
    SetHasWatermark(true);
    DoneBtnClick = std::move(doneAction);
    // One wallpaper button per device family.
    const bool isPhone = AppModel::CurrentModel().IsPhone();
    (isPhone ? WallpaperBtn : WallPaperBtnPhone)->hide();
    SourceImageFile = std::move(sourceImageFile);
    // The load starts once the popup is loaded, by which time the constructor has stored the file
    // it reads.
    Platform::PerformOnceOnLoaded(this, [this] { FireAndForget(ExportControl_Loaded()); });
    connect(this, &PopupControlAppModel::OnClose, this, &ExportControl::ExportControl_OnClose);
    m_window = AppModel::CurrentModel().Window();
    // There may be no window; the popup then does not follow its size, and
    // ExportControl_SizeChanged returns at once.
    if (m_window)
        m_window->installEventFilter(this);
    ShareBtnVisibility = shareBtnVisibility;
    ShowAdOnClose = showAdOnClose;
    QuorbelBtn->setVisible(ShareBtnVisibility == Platform::Visibility::Visible
                           && static_cast<bool>(Services().ShowCommunityPublish));
    // Has to follow the hiding above, since a button hidden later would leave a gap until the next
    // arrangement.
    ArrangeDestinations();
}

void ExportControl::ArrangeDestinations()
{
    // Both wallpaper buttons are listed, but one is hidden, so the other takes the place. On a
    // desktop without the community button the rows are send and lock screen, wallpaper and save,
    // OneDrive and Facebook, then Dropbox alone. The cast relies on InitializeComponent having
    // given gridView a QGridLayout.
    DestinationGrid::Arrange(static_cast<QGridLayout*>(gridView->layout()),
                             {QuorbelBtn, OtherBtn, LockScreenBtn, WallPaperBtnPhone, WallpaperBtn, SaveBtn, SkyDriveBtn,
                              FacebookBtn, DropboxBtn},
                             2);
}

void ExportControl::InitializeComponent()
{
    setObjectName(QStringLiteral("ThisPage"));
    LayoutRoot = new QWidget(Content());
    LayoutRoot->setObjectName(QStringLiteral("LayoutRoot"));
    LayoutRoot->setAttribute(Qt::WA_StyledBackground);
    LayoutRoot->setStyleSheet(QStringLiteral(
        "#LayoutRoot { background: #202124; }"
        " #LayoutRoot QPushButton[flat=\"true\"] { border: none; padding: 6px 10px; }"));
    auto* contentLayout = new QVBoxLayout(Content());
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->addWidget(LayoutRoot);

    gridView = new QWidget;
    gridView->setObjectName(QStringLiteral("gridView"));
    QuorbelBtn = DestinationGrid::Button(AppResources::gen_share_to_quorbel(), "QuorbelBtn", gridView);
    OtherBtn = DestinationGrid::Button(AppResources::si_export_type_send(), "OtherBtn", gridView);
    LockScreenBtn = DestinationGrid::Button(AppResources::gen_lock_screen(), "LockScreenBtn", gridView);
    WallPaperBtnPhone = DestinationGrid::Button(AppResources::si_export_wallpaper(), "WallPaperBtnPhone", gridView);
    WallpaperBtn = DestinationGrid::Button(AppResources::si_export_wallpaper(), "WallpaperBtn", gridView);
    SaveBtn = DestinationGrid::Button(AppResources::gen_save(), "SaveBtn", gridView);
    SkyDriveBtn = DestinationGrid::Button(QStringLiteral("OneDrive"), "SkyDriveBtn", gridView);
    FacebookBtn = DestinationGrid::Button(AppResources::gen_facebook(), "FacebookBtn", gridView);
    DropboxBtn = DestinationGrid::Button(QStringLiteral("Dropbox"), "DropboxBtn", gridView);
    ThemeIcon::Dress(*QuorbelBtn, QStringLiteral("document-share"));
    ThemeIcon::Dress(*OtherBtn, QStringLiteral("document-send"));
    ThemeIcon::Dress(*LockScreenBtn, QStringLiteral("system-lock-screen"));
    ThemeIcon::Dress(*WallPaperBtnPhone, QStringLiteral("preferences-desktop-wallpaper"));
    ThemeIcon::Dress(*WallpaperBtn, QStringLiteral("preferences-desktop-wallpaper"));
    ThemeIcon::Dress(*SaveBtn, QStringLiteral("document-save"), QKeySequence::Save);
    ButtonShortcut::Bind(*SaveBtn, {QKeySequence::Save});
    // No freedesktop name stands for one storage service, and the themes that
    // have folder-onedrive and folder-dropbox draw both as one cloud: the two
    // icons are the program's own.
    ThemeIcon::Dress(*SkyDriveBtn, QStringLiteral("quorbel-onedrive"));
    ThemeIcon::Dress(*FacebookBtn, QStringLiteral("im-facebook"));
    ThemeIcon::Dress(*DropboxBtn, QStringLiteral("quorbel-dropbox"));
    // Stays empty here: the buttons are already children of gridView, and ArrangeDestinations
    // places them once the constructor knows which are shown.
    auto* grid = new QGridLayout(gridView);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(6);

    WMImageGrid = new QWidget;
    WMImageGrid->setObjectName(QStringLiteral("WMImageGrid"));
    WMImageGrid->setMinimumSize(200, 200);
    WMImageGrid->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // No layout manages the two views in WMImageGrid. PlacePicture and PlaceOverlay set their
    // geometry by hand, which is what lets the logo lie over the picture.
    ImgShare = new Platform::ImageView(WMImageGrid);
    ImgShare->setObjectName(QStringLiteral("ImgShare"));
    // Filling does not distort the picture, because PlacePicture gives the view the proportions of
    // the picture.
    ImgShare->SetStretch(Platform::Stretch::Fill);
    // The zero height tells ImgShare_LayoutUpdated that the picture has not been placed yet.
    ImgShare->setGeometry(0, 0, 0, 0);
    wMarkImage = new Platform::ImageView(WMImageGrid);
    wMarkImage->setObjectName(QStringLiteral("wMarkImage"));
    wMarkImage->SetStretch(Platform::Stretch::Fill);
    // Mouse events pass through the logo to what lies below it.
    wMarkImage->setAttribute(Qt::WA_TransparentForMouseEvents);
    wMarkImage->hide();
    // With no layout inside, the resize events of this widget are the signal to place picture and
    // logo again.
    WMImageGrid->installEventFilter(this);

    TxtWatermark = TextButton(AppResources::settings_remove_signature(), "TxtWatermark");
    ButtonDressCheck::KeepWords(*TxtWatermark);
    Back = TextButton(QStringLiteral("\u2190"), "Back");
    Back->setAccessibleName(AppResources::gen_back());
    ThemeIcon::DressSign(*Back, QStringLiteral("go-previous"), AppResources::gen_back());
    header = new QLabel(AppResources::gen_export());
    header->setObjectName(QStringLiteral("header"));
    QFont headerFont = header->font();
    headerFont.setBold(true);
    header->setFont(headerFont);
    TxtDone = TextButton(AppResources::gen_done(), "TxtDone");
    ThemeIcon::Dress(*TxtDone, QStringLiteral("dialog-ok"));

    auto* top = new QHBoxLayout;
    top->addWidget(Back);
    top->addWidget(header, 1, Qt::AlignCenter);
    top->addWidget(TxtDone);
    auto* layout = new QVBoxLayout(LayoutRoot);
    layout->setContentsMargins(12, 8, 12, 12);
    layout->addLayout(top);
    layout->addWidget(WMImageGrid, 1);
    layout->addWidget(TxtWatermark, 0, Qt::AlignRight);
    layout->addWidget(gridView);

    // The popup is the context object of these connections, so they end with it. The handlers that
    // take a button get the pressed one, to disable it while they run.
    connect(QuorbelBtn, &QPushButton::clicked, this, [this] { FireAndForget(quorbel_Click()); });
    connect(OtherBtn, &QPushButton::clicked, this, [this] { FireAndForget(Other_Click(OtherBtn)); });
    connect(LockScreenBtn, &QPushButton::clicked, this, [this] { FireAndForget(LockScreenBtn_Click(LockScreenBtn)); });
    connect(WallPaperBtnPhone, &QPushButton::clicked, this,
            [this] { FireAndForget(wallpaper_Click(WallPaperBtnPhone)); });
    connect(WallpaperBtn, &QPushButton::clicked, this, [this] { FireAndForget(wallpaper_Click(WallpaperBtn)); });
    connect(SaveBtn, &QPushButton::clicked, this, [this] { FireAndForget(sd_Click()); });
    connect(SkyDriveBtn, &QPushButton::clicked, this, [this] { FireAndForget(SkyDrive_Click()); });
    connect(FacebookBtn, &QPushButton::clicked, this, [this] { FireAndForget(facebook_Click()); });
    connect(DropboxBtn, &QPushButton::clicked, this, [this] { FireAndForget(dropbox_Click()); });
    connect(TxtWatermark, &QPushButton::clicked, this, &ExportControl::TxtWatermark_Tapped);
    connect(Back, &QPushButton::clicked, this, &ExportControl::Back_Click);
    connect(TxtDone, &QPushButton::clicked, this, &ExportControl::TxtDone_Tapped);
}

bool ExportControl::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        if (watched == WMImageGrid)
            PlacePicture();
        else if (m_window && watched == m_window)
            Current_SizeChanged();
    }
    // Resize events are passed on too, so the watched widgets and the base class still get theirs.
    return PopupControl::eventFilter(watched, event);
}

void ExportControl::ExportControl_SizeChanged()
{
    // On a phone the popup is not sized here. The checks run left to right, so CurrentModel is not
    // asked before the model is initialized.
    if (!AppModel::IsInitialized() || AppModel::CurrentModel().IsPhone() || !m_window)
        return;
    SetPopupSize(PopupSizeFor(m_window->size()));
}

void ExportControl::Current_SizeChanged()
{
    ExportControl_SizeChanged();
}

QCoro::Task<void> ExportControl::ExportControl_Loaded()
{
    // Becomes null when the popup is destroyed. It is tested after each wait below, because from
    // then on reading a member would reach freed memory.
    const QPointer<ExportControl> self = this;
    if (SourceImageFile.FilePath().isNull()) {
        Close();
        co_return;
    }
    // The catch blocks just note what happened: a worker may fail after the popup has gone, and
    // the one check behind them covers both messages.
    bool failed = false;
    bool unreadable = false;
    try {
        if (SourceImageFile.IsSticker) {
            // WaterMark stays empty for a sticker, and its switch is hidden, so no logo is placed
            // over it.
            SetHasWatermark(false);
            TxtWatermark->setVisible(false);
        } else {
            const std::optional<Watermark> fromSettings =
                Services().SettingsWatermark ? Services().SettingsWatermark() : std::nullopt;
            bool internet = false;
            if (Services().IsInternet) {
                auto asking = Services().IsInternet();
                internet = co_await asking;
            }
            if (!self)
                co_return;
            // Without a watermark from the settings Choose gets an empty optional and decides by
            // the connection.
            WaterMark = ExportWatermark::Choose(fromSettings, internet);
            auto loadingLogo = ExportWatermark::LoadLogo(WaterMark->watermark_url.value_or(QUrl(ExportWatermark::BuiltInLogo)));
            QImage logo = co_await loadingLogo;
            if (!self)
                co_return;
            // Stored before the picture is placed, since the first placement shows the watermark
            // and a null logo would be skipped.
            m_logo = std::move(logo);
        }
        IO::WFile shown = SourceImageFile;
        // The size is asked for first, so that a picture that is too large is replaced before the
        // decoding for the preview.
        auto inspecting = InspectAsync(shown);
        const QSize full = co_await inspecting;
        if (!self)
            co_return;
        if (!QuorbelConst::IsLowerOrEqualThenMaxSize(full.width(), full.height())) {
            // Too large to edit on: a smaller copy stands in for it from now
            // on, and the file it came from stays as it is.
            const QSize size = QuorbelConst::ImageMaxSize(double(full.width()) / full.height(), false);
            // The cast keeps the fraction: 6000 by 4000 gives a ratio of 1.5, where whole numbers
            // would give 1.
            const IO::WFile smaller = SamePictureAt(
                shown, IO::TempStream::GenerateTempFilePath(IO::TempStream::GenerateTempFileName() + QStringLiteral(".png")));
            auto scaling = Imaging::BitmapBin::CopyResizedImage(shown, smaller, QSizeF(size));
            co_await scaling;
            if (!self)
                co_return;
            // Just the local reference changes here; SourceImageFile still names the first file in
            // case the decoding fails.
            shown = smaller;
        }
        auto decoding = DeviceSave::DecodeAsync(shown);
        const QImage picture = co_await decoding;
        if (!self)
            co_return;
        // File and pixels are replaced together, after the last wait that can fail. From here on
        // the destinations work from the file that is shown, which may be the smaller copy.
        SourceImageFile = shown;
        m_picture = picture;
        ImgShare->SetSource(m_picture);
        PlacePicture();
    } catch (const Imaging::ImageDecodeException&) {
        // This handler stands before the general one so that an unusable file keeps its own
        // message. ReadPicture throws the same type, so a file that cannot be opened is reported
        // this way too.
        unreadable = true;
    } catch (const std::exception&) {
        failed = true;
    }
    if (!self)
        co_return;
    if (unreadable)
        ShowMessage::ShowErrorMessage(AppResources::msg_corrupted_file());
    else if (failed)
        ShowMessage::ShowErrorMessage();
    // Set before the signal, so a slot that asks the flag sees it true. Both also follow a failed
    // load: finished does not mean that there is a picture.
    m_loadFinished = true;
    emit LoadFinished();
}

void ExportControl::PlacePicture()
{
    // The grid is resized before the load has ended too; there is nothing to place then.
    if (m_picture.isNull())
        return;
    const QSizeF grid = WMImageGrid->size();
    // A picture of 4000 by 3000 in a grid of 200 by 200 is shown at 200 by 150, with its origin at
    // 0, 25. A small picture is enlarged in the same way.
    const QSizeF shown = QSizeF(m_picture.size()).scaled(grid, Qt::KeepAspectRatio);
    const QPointF origin((grid.width() - shown.width()) / 2, (grid.height() - shown.height()) / 2);
    ImgShare->setGeometry(QRectF(origin, shown).toRect());
    // The first placement makes the logo appear; later ones move it with the picture.
    if (!m_firstLayoutDone)
        ImgShare_LayoutUpdated();
    else
        WMImageGrid_SizeChanged();
}

void ExportControl::ImgShare_LayoutUpdated()
{
    // While the view has no height the flag stays false, so the next resize tries again.
    if (m_firstLayoutDone || ImgShare->height() <= 0)
        return;
    if (HasWatermark()) {
        wMarkImage->show();
        ShowWatermark();
    }
    // Set even when the watermark is off: if it is switched on later, TxtWatermark_Tapped shows
    // it.
    m_firstLayoutDone = true;
}

void ExportControl::PlaceOverlay(double width, double rightMargin, double bottomMargin)
{
    // Also keeps the division below from meeting a width of zero.
    if (m_logo.isNull() || m_logo.width() <= 0)
        return;
    // Keeps the proportions of the logo: one of 300 by 100 pixels shown 90 wide is 30 high.
    const double height = width * m_logo.height() / m_logo.width();
    const QSizeF grid = WMImageGrid->size();
    // The margins count from the right and bottom edges of the grid, not of the picture. In a grid
    // of 400 by 300 with margins of 10, a logo of 90 by 30 starts at 300, 260.
    const QRectF area(grid.width() - rightMargin - width, grid.height() - bottomMargin - height, width, height);
    wMarkImage->setGeometry(area.toRect());
    // Picture and logo are siblings, so the logo has to be on top to be seen.
    wMarkImage->raise();
}

void ExportControl::ShowWatermark()
{
    // Empty for a sticker, and until the load has chosen a watermark.
    if (!WaterMark)
        return;
    wMarkImage->SetSource(m_logo);
    // Used when the logo appears, at the first layout or when it is switched on;
    // WMImageGrid_SizeChanged uses Resized for later changes of size.
    const WatermarkGeometry::Overlay overlay =
        WatermarkGeometry::Placed(WMImageGrid->size(), ImgShare->size(), WaterMark->scale);
    PlaceOverlay(overlay.Width, overlay.RightMargin, overlay.BottomMargin);
}

void ExportControl::WMImageGrid_SizeChanged()
{
    // The logo's source is already set by ShowWatermark when it is on, so moving it is enough.
    // While it is off nothing is computed, as switching it on places it anew.
    if (!HasWatermark() || !WaterMark)
        return;
    const WatermarkGeometry::Overlay overlay =
        WatermarkGeometry::Resized(WMImageGrid->size(), ImgShare->size(), WaterMark->scale);
    PlaceOverlay(overlay.Width, overlay.RightMargin, overlay.BottomMargin);
}

void ExportControl::TxtWatermark_Tapped()
{
    // The button names what the next press does, so its text is the opposite of the state just
    // set. No pixels change here; the destinations read HasWatermark when they are pressed.
    if (!HasWatermark()) {
        SetHasWatermark(true);
        TxtWatermark->setText(AppResources::settings_remove_signature());
        wMarkImage->show();
        ShowWatermark();
    } else {
        SetHasWatermark(false);
        TxtWatermark->setText(AppResources::settings_add_signature());
        wMarkImage->hide();
    }
}

QCoro::Task<IO::WFile> ExportControl::WritePngCopy(QImage picture, IO::WFile file)
{
    const QString path = file.FileFullPath();
    // Image data is shared between copies of a QImage, so capturing it does not duplicate the
    // pixels.
    auto writing = IO::Detail::RunOnPoolAsync([picture, path] {
        // The folder may not exist yet; mkpath also succeeds when it does.
        QDir().mkpath(QFileInfo(path).absolutePath());
        DeviceSave::WriteFile(path, Imaging::ImageEncoder::EncodePng(picture));
    });
    co_await writing;
    // Reached after a complete write; a failed one throws out of the wait, so callers do not get a
    // file that was not written.
    co_return file;
}

// Hands its result over in fileToUpload. It catches its own failures, tells the user and then
// leaves that member as it was, so a caller learns of success from the member and not from an
// exception.
QCoro::Task<void> ExportControl::RenderWithCanvas()
{
    const QPointer<ExportControl> self = this;
    bool failed = false;
    try {
        // Falls back to the built-in watermark when the load did not get as far as choosing one.
        const Watermark watermark = WaterMark.value_or(ExportWatermark::BuiltIn());
        auto decoding = DeviceSave::DecodeAsync(SourceImageFile);
        const QImage picture = co_await decoding;
        if (!self)
            co_return;
        // The logo of the preview is used again; it is loaded here if the load left none.
        QImage logo = m_logo;
        if (logo.isNull()) {
            auto loading = ExportWatermark::LoadLogo(watermark.watermark_url.value_or(QUrl(ExportWatermark::BuiltInLogo)));
            logo = co_await loading;
            if (!self)
                co_return;
        }
        // The hook is called before the worker starts, which then gets plain copies and no
        // reference to the popup.
        const QString name = Services().SignedInName ? Services().SignedInName() : QString();
        const double scale = watermark.scale;
        auto burning = IO::Detail::RunOnPoolAsync(
            [picture, logo, name, scale] { return ExportWatermark::Burn(picture, logo, name, scale); });
        const QImage burnt = co_await burning;
        if (!self)
            co_return;
        // The copy has one fixed name, so a new render writes over the one before it.
        auto writing = WritePngCopy(burnt, IO::WFile(WatermarkedCopyName));
        const IO::WFile copy = co_await writing;
        if (!self)
            co_return;
        fileToUpload = copy;
    } catch (const std::exception&) {
        failed = true;
    }
    if (self && failed)
        ShowMessage::ShowErrorMessage(AppResources::something_wrong());
}

void ExportControl::transfer_DataRequested(Platform::DataPackage& package)
{
    try {
        package.ApplicationName = ShareApplicationName;
        package.Title = ShareTitle;
        // Read when the share sheet asks for data, so Other_Click has to have set it before it
        // opens the sheet.
        if (shareFile)
            package.Files.push_back(shareFile->FileFullPath());
    } catch (const std::exception&) {
        ShowMessage::ShowErrorMessage(AppResources::something_wrong());
    }
}

void ExportControl::TxtDone_Tapped()
{
    try {
        // A value in the pipe means that somebody waits for the result of this share; without one,
        // Done just closes the popup.
        if (UploadPhotoPipe.Any()) {
            // The waiting action is exchanged for its opening counterpart: UpdateProfilePhotos
            // becomes OpenAndUpdateProfilePhotos, and any other value becomes the one for private
            // photos. Clearing first leaves the new value alone in the pipe.
            const AfterShareActionType value = UploadPhotoPipe.Read();
            UploadPhotoPipe.Clear();
            UploadPhotoPipe.Write(value == AfterShareActionType::UpdateProfilePhotos
                                      ? AfterShareActionType::OpenAndUpdateProfilePhotos
                                      : AfterShareActionType::OpenAndUpdateProfilePrivatePhotos);
            // Runs after the pipe holds the new value and before the frame goes back, so the
            // callback and the page returned to can both find it.
            if (DoneBtnClick)
                DoneBtnClick();
            Platform::Frame* frame = Services().HomeFrame ? Services().HomeFrame() : HomeRoutes::BaseFrame();
            if (frame && frame->CanGoBack())
                frame->GoBack();
        }
    } catch (const std::exception&) {
        // The popup closes all the same.
    }
    Close();
}

void ExportControl::Back_Click()
{
    Close();
}

void ExportControl::ExportControl_OnClose(OnCloseEventArgs&)
{
    if (m_window)
        m_window->removeEventFilter(this);
    // The handle is valid only after Other_Click has subscribed. Flag and connection change
    // together, and a closed popup no longer answers share requests.
    if (dataRequestActivated) {
        disconnect(m_dataRequest);
        dataRequestActivated = false;
    }
}

QCoro::Task<void> ExportControl::SaveImageIn(bool)
{
    // The saved file never carries the watermark, whatever the switch says.
    const QPointer<ExportControl> self = this;
    // A copy, because the load may exchange SourceImageFile for a smaller picture while the dialog
    // is open.
    const IO::WFile source = SourceImageFile;
    bool readable = false;
    try {
        // Tested before the dialog, so the user does not choose a place for a picture that cannot
        // be read.
        readable = QFileInfo(source.FileFullPath()).isReadable();
    } catch (const std::exception&) {
        readable = false;
    }
    if (!readable) {
        ShowMessage::ShowErrorMessage(AppResources::something_wrong());
        co_return;
    }
    std::optional<PickedSaveFile> picked;
    try {
        const std::shared_ptr<ISaveFileDialog> dialog = Services().SaveDialog;
        if (!dialog)
            co_return;
        const QDateTime now = Services().Now ? Services().Now() : QDateTime::currentDateTime();
        auto picking = dialog->PickSaveFileAsync(this, IO::StorageFolders::PicturesLibrary().Path(),
                                                 DeviceSave::FileTypes(source.IsSticker),
                                                 DeviceSave::SuggestedFileName(now));
        picked = co_await picking;
    } catch (const std::exception&) {
        // A dialog that fails is treated like one that was cancelled: nothing is saved and nothing
        // is said.
        picked.reset();
    }
    if (!self || !picked)
        co_return;
    QString failure;
    bool failed = false;
    try {
        auto saving = DeviceSave::SaveAsync(source, picked->Path, picked->ChosenExtension);
        co_await saving;
    } catch (const std::exception& e) {
        failed = true;
        failure = QString::fromStdString(e.what());
    }
    // The popup is not tested again: nothing below uses its members, so the user learns the
    // outcome even if it closed during the save.
    if (failed) {
        ShowMessage::ShowErrorMessage(failure);
        co_return;
    }
    ShowMessage::ShowPopup(DeviceSave::SavedMessage());
    // The recent of this edit stands for the saved file from now on, so the
    // two are one tile in the chooser, and opening the file again takes the
    // recent's place.
    const QString saved = DeviceSave::ResolveTarget(picked->Path, picked->ChosenExtension).Path;
    // The path is resolved once more because SaveAsync does not return it: "trip" picked with
    // ".png" was written as "trip.png". The noting is not waited for, as the save is already
    // complete.
    auto noting = InAppManagers::ChoosePicFileManager::Instance().NoteSavedAsync(saved);
    FireAndForget(std::move(noting));
}

QCoro::Task<void> ExportControl::sd_Click()
{
    try {
        auto saving = SaveImageIn(HasWatermark());
        co_await saving;
    } catch (const std::exception&) {
        // The save tells the user itself.
    }
}

QCoro::Task<void> ExportControl::quorbel_Click()
{
    const QPointer<ExportControl> self = this;
    QString failure;
    bool failed = false;
    try {
        bool internet = false;
        if (Services().IsInternet) {
            auto asking = Services().IsInternet();
            internet = co_await asking;
        }
        // Without a connection the press ends here, with no message.
        if (!self || !internet)
            co_return;
        if (!Services().ShowCommunityPublish)
            throw std::runtime_error(AppResources::something_wrong().toStdString());
        QWidget* window = AppModel::CurrentModel().Window();
        const QSize windowSize = window ? window->size() : QSize();
        // The community always gets the picture without the watermark.
        Services().ShowCommunityPublish(SourceImageFile,
                                        CommunityPopupSize(windowSize, windowSize, AppModel::CurrentModel().IsPhone()));
        // Closes after the publish popup has been asked for; if that throws, this one stays open
        // and shows the reason.
        Close();
    } catch (const std::exception& e) {
        failed = true;
        failure = QString::fromStdString(e.what());
    }
    if (self && failed)
        ShowMessage::ShowErrorMessage(failure);
}

QCoro::Task<void> ExportControl::Other_Click(QAbstractButton* sender)
{
    const QPointer<ExportControl> self = this;
    // The button belongs to the popup and may go with it, so it is guarded as well.
    const QPointer<QAbstractButton> button = sender;
    if (button)
        button->setEnabled(false);
    bool prepared = true;
    bool failed = false;
    try {
        if (HasWatermark()) {
            auto rendering = RenderWithCanvas();
            co_await rendering;
            if (!self)
                co_return;
            // The render has already told the user why there is no copy, so the share sheet is
            // just not opened.
            if (!fileToUpload)
                prepared = false;
            else
                shareFile = fileToUpload;
        } else {
            // Without the watermark the picture is still decoded and written anew, so other
            // programs get a PNG whatever the format of the source.
            auto decoding = DeviceSave::DecodeAsync(SourceImageFile);
            const QImage picture = co_await decoding;
            if (!self)
                co_return;
            auto writing = WritePngCopy(picture, IO::WFile(IO::TempStream::GenerateTempFilePath(
                                                     IO::TempStream::GenerateTempFileName() + QStringLiteral(".png"))));
            const IO::WFile copy = co_await writing;
            if (!self)
                co_return;
            shareFile = copy;
        }
    } catch (const std::exception&) {
        failed = true;
    }
    if (!self)
        co_return;
    if (failed)
        ShowMessage::ShowErrorMessage(AppResources::something_wrong());
    if (prepared) {
        try {
            // One subscription per popup, however often the button is pressed.
            if (!dataRequestActivated) {
                // The handle is kept for ExportControl_OnClose, which ends the subscription.
                m_dataRequest = connect(&Platform::ShareContract::ForCurrentView(),
                                        &Platform::ShareContract::DataRequested, this,
                                        &ExportControl::transfer_DataRequested);
                dataRequestActivated = true;
            }
            auto sharing = Platform::ShareContract::ForCurrentView().ShowShareUIAsync();
            // Where no program takes the picture the clipboard holds it, and
            // the user has to know to paste it.
            if (co_await sharing == Platform::ShareResult::OnClipboardOnly)
                ShowMessage::ShowErrorMessage(AppResources::share_picture_on_clipboard());
        } catch (const std::exception&) {
            ShowMessage::ShowErrorMessage(AppResources::something_wrong());
        }
    }
    // Reached after success and failure alike. The popup may have gone while the share sheet was
    // open, which leaves the guarded pointer null.
    if (button)
        button->setEnabled(true);
}

QCoro::Task<void> ExportControl::SkyDrive_Click()
{
    // The flag selects the page parameters: true passes the picture as "File" together with
    // "IsUpload", false passes it as "ImageFile". The task of OpenCloudPage is returned as it is,
    // without a coroutine of its own.
    return OpenCloudPage(SkyDrivePageType, true);
}

QCoro::Task<void> ExportControl::facebook_Click()
{
    return OpenCloudPage(FacebookPageType, false);
}

QCoro::Task<void> ExportControl::dropbox_Click()
{
    return OpenCloudPage(DropboxPageType, true);
}

QCoro::Task<void> ExportControl::OpenCloudPage(QString pageType, bool isUpload)
{
    // One page per press: a second press while the first is on its way would
    // open a second frame and upload twice.
    if (m_openingCloudPage)
        co_return;
    // Set before the first wait, so a second press already finds it. The cloud buttons share it:
    // while one page is being prepared, the others do nothing either.
    m_openingCloudPage = true;
    const QPointer<ExportControl> self = this;
    bool failed = false;
    try {
        bool internet = false;
        if (Services().IsInternet) {
            auto asking = Services().IsInternet();
            internet = co_await asking;
        }
        // Without a connection no page opens and nothing is said, but the flag is still cleared
        // below.
        if (self && internet) {
            IO::WFile picture = SourceImageFile;
            if (HasWatermark()) {
                // A copy left by an earlier render may show an older state.
                fileToUpload.reset();
                auto rendering = RenderWithCanvas();
                co_await rendering;
                // Without a copy the page gets the picture itself; the
                // render has told the user why.
                if (self && fileToUpload)
                    picture = *fileToUpload;
            }
            if (self) {
                QVariantMap parameters;
                if (isUpload) {
                    // The cloud pages read their file as a page parameter.
                    parameters.insert(QStringLiteral("File"), IO::WFileParameter::ToParameter(picture));
                    parameters.insert(QStringLiteral("IsUpload"), true);
                } else {
                    parameters.insert(QStringLiteral("ImageFile"), IO::WFileParameter::ToParameter(picture));
                }
                // A page that cannot be opened is turned into an exception, so it ends in the same
                // message as the other failures.
                if (!OpenPageInPopupFrame(pageType, parameters))
                    throw std::runtime_error("no page " + pageType.toStdString());
            }
        }
    } catch (const std::exception&) {
        failed = true;
    }
    // The flag is a member too, so it must not be cleared once the popup has gone.
    if (!self)
        co_return;
    if (failed)
        ShowMessage::ShowErrorMessage(AppResources::something_wrong());
    // Reached after success, failure and a missing connection alike; otherwise one failed press
    // would block the cloud buttons for good.
    m_openingCloudPage = false;
}

QCoro::Task<void> ExportControl::LockScreenBtn_Click(QAbstractButton* sender)
{
    return SetDesktopPicture(sender, Platform::DesktopPicture::LockScreen);
}

QCoro::Task<void> ExportControl::wallpaper_Click(QAbstractButton* sender)
{
    return SetDesktopPicture(sender, Platform::DesktopPicture::Wallpaper);
}

QCoro::Task<void> ExportControl::SetDesktopPicture(QAbstractButton* sender, Platform::DesktopPicture picture)
{
    // The file goes as it is, without the watermark, whatever the switch says. After the load this
    // may be the smaller copy of a very large picture.
    return DesktopPictureSetter::SetAsync(this, sender, picture, SourceImageFile.FileFullPath());
}

} // namespace Quorbel
