#pragma once

#include "controls/popups/PopupControl.h"
#include "core/files/WFile.h"
#include "platform/desktop/DesktopBackground.h"
#include "platform/desktop/ShareContract.h"

#include <QMetaObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class QAbstractButton;
class QPushButton;

namespace Quorbel {

class Photo;

// The panel across the bottom of the window that shares a community photo
// the user is looking at (the photo browser's, a feed card's): a link to its
// web page for other programs, a post on Facebook, a file on the device, the
// lock screen and the wallpaper. It downloads the full picture as it opens;
// the destinations that need the picture wait for it.
//
// A viewer who may not rework the photo keeps only the link and the post: the
// lock screen, the wallpaper and the save are not offered. The picture the
// image cache holds is never written: the popup works on a private copy, and
// saves encode from its pixels.
class ShareFromPBPopup final : public PopupControl {
    Q_OBJECT

public:
    // The setting naming the community's web host, whose "/i/<id>" pages
    // show one photo each.
    static inline const QString WebHostKey = QStringLiteral("CommunityWebHost");
    static inline const QString DefaultWebHost = QStringLiteral("quorbel.com");
    static inline const QString FacebookPageType = QStringLiteral("FacebookExportPage");

    // Opens the panel for the photo; the download goes on once it is shown.
    // The popup belongs to the root grid; the pointer is for callers that
    // watch it.
    static ShareFromPBPopup* Show(std::shared_ptr<Photo> photo);

    std::shared_ptr<Photo> Image;
    QString ID;
    // "@" and the owner's user name; null for a photo without an owner record.
    QString UserName;
    // The private copy of the downloaded picture, once the download has
    // succeeded.
    std::optional<IO::WFile> SourceImageFile;
    // "https://<web host>/i/<ID>".
    QString ShareURL() const;

    // "Check out what @name made with #Quorbel" (the share's title).
    QString ShareTitle() const;

    QWidget* SocialsGrid;
    QPushButton* OtherBtn;
    QPushButton* FacebookBtn;
    QPushButton* LockScreenBtn;
    QPushButton* WallPaperBtnPhone;
    QPushButton* WallpaperBtn;
    QPushButton* SaveBtn;

    // True once the download has ended, whichever way.
    bool IsDownloadFinished() const { return m_downloadFinished; }

    QCoro::Task<void> DownloadImage();
    QCoro::Task<void> Other_Click(QAbstractButton* sender);
    void transfer_DataRequested(Platform::DataPackage& package);
    QCoro::Task<void> facebook_Click();
    QCoro::Task<void> sd_Click();
    QCoro::Task<void> SaveImageIn();
    QCoro::Task<void> LockScreenBtn_Click(QAbstractButton* sender);
    QCoro::Task<void> wallpaper_Click(QAbstractButton* sender);

signals:
    void DownloadFinished();

private:
    explicit ShareFromPBPopup(std::shared_ptr<Photo> photo);
    void InitializeComponent();
    // Lays the offered destinations out three to a row, in their order.
    void ArrangeDestinations();
    void ShareFromPBPopup_OnClose();
    std::optional<QString> SourcePath() const;

    bool m_downloadFinished = false;
    bool m_dataRequestActivated = false;
    QMetaObject::Connection m_dataRequest;
};

} // namespace Quorbel
