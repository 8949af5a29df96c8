#pragma once

#include "api/client/SettingsRecords.h"
#include "controls/popups/PopupControl.h"
#include "core/files/WFile.h"
#include "core/pipes/Pipe.h"
#include "export/DesktopPictureSetter.h"
#include "export/ExportServices.h"
#include "platform/desktop/DesktopBackground.h"
#include "platform/desktop/ShareContract.h"
#include "platform/ui/Visibility.h"
#include "navigation/sections/AfterShareActionType.h"

#include <QImage>
#include <QMetaObject>
#include <QPointer>
#include <QSize>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class QAbstractButton;
class QLabel;
class QPushButton;

namespace Quorbel {

namespace Platform {
class ImageView;
}

// The popup that follows editing: the finished picture, with the watermark
// shown over it, above the destinations: the community, other programs (the
// clipboard and the desktop's program for pictures), the lock screen, the
// wallpaper and a file on the device.
//
// The picture it was opened with is never written: a picture too large for
// the program is shown and passed on as a smaller copy, saves and shares
// encode from its pixels, and the watermark is burnt into a copy.
class ExportControl final : public PopupControl {
    Q_OBJECT

public:
    static inline const IO::Pipe<AfterShareActionType> UploadPhotoPipe{QStringLiteral("UploadPhotoPipe")};
    static inline const QString ShareApplicationName = QStringLiteral("Quorbel");
    static inline const QString ShareTitle = QStringLiteral("Quorbel image sharing");
    static inline const QString WatermarkedCopyName = QStringLiteral("tempPic.png");
    static constexpr QSize MaxPopupSize{400, 570};
    static inline const QString SkyDrivePageType = QStringLiteral("SkyDrivePage");
    static inline const QString FacebookPageType = QStringLiteral("FacebookExportPage");
    static inline const QString DropboxPageType = QStringLiteral("DropBoxImportPage");

    // Opens the popup on the root; nothing for a null file. The popup is the
    // root grid's; the pointer is for callers that watch it.
    static ExportControl* Show(IO::WFile sourceImageFile, Platform::Visibility shareBtnVisibility, bool showAdOnClose,
                               std::function<void()> doneAction);

    static ExportServices& Services();

    // The popup's size in a window of that size (not a phone).
    static QSize PopupSizeFor(QSize window);
    // The community popup's width before it is shown and its height after.
    static QSize CommunityPopupSize(QSize window, QSize visibleBounds, bool isPhone);

    bool HasWatermark() const { return m_hasWatermark; }
    void SetHasWatermark(bool value) { m_hasWatermark = value; }

    bool ShowAdOnClose = false;
    std::optional<Watermark> WaterMark;
    Platform::Visibility ShareBtnVisibility = Platform::Visibility::Visible;
    std::optional<IO::WFile> shareFile;
    IO::WFile SourceImageFile;
    std::optional<IO::WFile> fileToUpload;
    std::function<void()> DoneBtnClick;
    bool dataRequestActivated = false;

    QWidget* LayoutRoot;
    QWidget* gridView;
    QPushButton* QuorbelBtn;
    QPushButton* OtherBtn;
    QPushButton* LockScreenBtn;
    QPushButton* WallPaperBtnPhone;
    QPushButton* WallpaperBtn;
    QPushButton* SaveBtn;
    // The cloud destinations, which open the service's page above the popup.
    QPushButton* SkyDriveBtn;
    QPushButton* FacebookBtn;
    QPushButton* DropboxBtn;
    QWidget* WMImageGrid;
    QPushButton* TxtWatermark;
    Platform::ImageView* ImgShare;
    Platform::ImageView* wMarkImage;
    QPushButton* Back;
    QLabel* header;
    QPushButton* TxtDone;

    // True once loading has ended, whichever way.
    bool IsLoadFinished() const { return m_loadFinished; }

    QCoro::Task<void> ExportControl_Loaded();
    void ExportControl_SizeChanged();
    void Current_SizeChanged();
    void ExportControl_OnClose(OnCloseEventArgs& e);
    void transfer_DataRequested(Platform::DataPackage& package);
    void TxtDone_Tapped();
    void Back_Click();

    QCoro::Task<void> SaveImageIn(bool hasWatermark);

    void ShowWatermark();
    void ImgShare_LayoutUpdated();
    void WMImageGrid_SizeChanged();
    void TxtWatermark_Tapped();
    QCoro::Task<void> RenderWithCanvas();

    QCoro::Task<void> sd_Click();
    QCoro::Task<void> quorbel_Click();
    QCoro::Task<void> Other_Click(QAbstractButton* sender);
    QCoro::Task<void> LockScreenBtn_Click(QAbstractButton* sender);
    QCoro::Task<void> wallpaper_Click(QAbstractButton* sender);
    QCoro::Task<void> SkyDrive_Click();
    QCoro::Task<void> facebook_Click();
    QCoro::Task<void> dropbox_Click();

    // True while a cloud destination is being opened.
    bool IsOpeningCloudPage() const { return m_openingCloudPage; }

signals:
    void LoadFinished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ExportControl(IO::WFile sourceImageFile, Platform::Visibility shareBtnVisibility, bool showAdOnClose,
                  std::function<void()> doneAction);
    void InitializeComponent();
    // Lays the shown destination buttons out two to a row, in their order.
    void ArrangeDestinations();
    void PlacePicture();
    void PlaceOverlay(double width, double rightMargin, double bottomMargin);
    QCoro::Task<void> SetDesktopPicture(QAbstractButton* sender, Platform::DesktopPicture picture);
    QCoro::Task<IO::WFile> WritePngCopy(QImage picture, IO::WFile file);
    // Opens the page of a cloud service in a frame above the popup with the
    // picture (its watermarked copy while the watermark is on); a press
    // while one is being opened is ignored.
    QCoro::Task<void> OpenCloudPage(QString pageType, bool isUpload);

    bool m_hasWatermark = false;
    bool m_loadFinished = false;
    bool m_firstLayoutDone = false;
    bool m_openingCloudPage = false;
    QImage m_picture;
    QImage m_logo;
    QMetaObject::Connection m_dataRequest;
    QPointer<QWidget> m_window;
};

} // namespace Quorbel
