#pragma once

#include "api/records/editor/BannerRootObject.h"
#include "controls/popups/IPhotoChooser.h"
#include "controls/popups/PopupControl.h"
#include "core/async/CancellationToken.h"

#include <QPointer>

#include <memory>

class QAbstractAnimation;
class QLabel;
class QPushButton;
class QWidget;

namespace Quorbel {

class BannerCollection;
class MainBannerControl;
class ResizeBannerOnScrollBehavior;

// The popup through which the program asks for a picture: it hosts the photo
// chooser, with a header whose button opens the source list, a close button
// that steps back inside a folder first, and the editor banners. On a desktop
// it is a centred panel of at most 480 by 720, on a phone the whole visible
// area. The first four openings show a tip on the header.
class ChoosePicNew final : public PopupControl {
    Q_OBJECT

public:
    static inline const QString ToolTipKey = QStringLiteral("ChoosePicToolTipKey");
    static inline const QString BannersAddress =
        QStringLiteral("apps.json?type=editor_banners&market=microsoft_store&limit=-1");

    // The chosen picture arrives in destinationPipe; whatever waited there
    // before is dropped first.
    static ChoosePicNew* ChooseSingleImage(const IO::Pipe<IO::WFile>& destinationPipe,
                                           bool withoutQuorbelButton = false, bool showBanner = false);
    // The collage's pictures arrive in args (drained first).
    static ChoosePicNew* ChooseMultiImage(const IO::PipeBase& args, bool withoutQuorbelButton = false,
                                          bool showBanner = false);

    ChoosePicNew(bool isMultiSelect, bool withoutQuorbelButton, bool showBanner);
    ~ChoosePicNew() override;

    // Set on each construction: the visit's id for the chooser's analytics,
    // and whether the close button showed "back" before its last switch.
    static QString SessionID;
    static bool IsPreviousBack;

    QString HeaderText() const { return m_headerText; }
    const std::shared_ptr<BannerRootObject>& DataModel() const { return dataModel; }
    void SetDataModel(std::shared_ptr<BannerRootObject> model);
    // Built once, from the first data model.
    std::shared_ptr<BannerCollection> BannersData();

    // The chooser's callbacks.
    void SetHeader(const QString& text);
    void ShowBack();
    void ShowClose();
    void AttachBehavior();
    void CloseChoosePic() { Close(); }

    void CloseButton_OnClick();
    void HeaderBtn_Click();
    void MainBannerControl_BannerItemClicked(QObject* sender);
    void SeeAllContent(QObject* sender);

    IPhotoChooser& Chooser() const { return *choosePicControl; }
    QString CloseIconName() const { return m_closeIcon; }
    bool IsBannerAreaVisible() const;

    QWidget* root;
    QWidget* header;
    QWidget* bannerToHide;
    QWidget* LoadControl;
    MainBannerControl* mainBanner;
    QPushButton* CloseButton;
    QPushButton* HeaderBtn;
    QLabel* headerLabel;
    QWidget* downArrow;
    // The header arrow's pulse while the tip is shown.
    QAbstractAnimation* ScaleArrowSB;

signals:
    void PropertyChanged(const QString& name);
    // The banner request has ended, with banners or without.
    void BannersLoaded();

protected:
    bool CoreWindow_KeyDown(QKeyEvent* key) override;
    void PopupControl_VisibleBoundsChanged() override;
    void showEvent(QShowEvent* event) override;

private:
    void ChoosePicNew_Loaded();
    void ChoosePic_OnClose();
    QCoro::Task<void> InitilizeBanner();
    void SizeForWindow();
    void UpdateBannerArea();

    std::unique_ptr<IPhotoChooser> choosePicControl;
    CancellationTokenSource cts;
    bool showBanner;
    QString m_headerText;
    std::shared_ptr<BannerRootObject> dataModel;
    std::shared_ptr<BannerCollection> bannersData;
    QString m_closeIcon = QStringLiteral("PPopupClose");
    bool m_loaded = false;
    bool m_sized = false;
    // A phone turned sideways leaves no room for banners.
    bool m_landscape = false;
    QPointer<ResizeBannerOnScrollBehavior> m_scrollBehavior;
};

} // namespace Quorbel
