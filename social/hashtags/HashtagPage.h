#pragma once

#include "api/lists/NetworkDataModel.h"
#include "core/async/CancellationToken.h"
#include "core/files/WFile.h"
#include "core/pipes/Pipe.h"
#include "shell/pages/BasePage.h"
#include "shell/pages/IDataModel.h"

#include <QCoro/QCoroTask>

#include <memory>

class QLabel;
class QPushButton;
class QRadioButton;

namespace Quorbel {

class ExploreDataItem;
class HashtagPhotoGrid;
class NetworkErrorControl;
class Photo;
class RichText;
class TagData;
class SingleRequestState;

// One hashtag of the community: a header with the tag's banner, title,
// description, follow button and add-a-picture button, and two tabs,
// Popular and Recent, each an incrementally loading list of the photos (or
// stickers) that carry the tag. Opened by the router with {"CurrentItem":
// the tag's explore item, "RwkParam": "1" for the Reworkable photos only}.
//
// A picture the user adds goes either to the editor with the tag attached
// (tags whose submission flow is "editor") or straight to the community with
// the tag as its title or hidden tag. The picture travels through one pipe
// shared by every hashtag page, so a page takes only a picture it asked for
// itself on this visit and drops any other it finds there.
class HashtagPage : public BasePage {
    Q_OBJECT

public:
    static inline const QString PageType = QStringLiteral("HashtagPage");
    using PhotoList = Network::DataModel::NetworkDataModel<Photo>;

    HashtagPage();
    ~HashtagPage() override;
    static void RegisterPageType();
    // "navigate to editor from hashtag": shared by every hashtag page.
    static const IO::Pipe<IO::WFile>& OpenEditorPipe();

    const std::shared_ptr<ExploreDataItem>& CurrentItem() const { return currentItem; }
    const std::shared_ptr<TagData>& CurrentTag() const { return currentTag; }
    QString tag() const;
    const QString& RwkParam() const { return rwkParam; }
    PhotoList* PopularItems() const { return popularItems.get(); }
    PhotoList* RecentItems() const { return recentItems.get(); }
    bool IsRedirectedToEditor() const { return isRedirectedToEditor; }
    bool FollowIconsMagenta() const { return followIconsMagenta; }
    SingleRequestState& TagState() const { return *tagState; }

    // Reloads the visible tab from its first page; a refresh already running
    // is not joined by a second.
    QCoro::Task<void> Refresh();
    // The retry of the page's error state.
    QCoro::Task<void> Reload();
    // Takes the picture this page asked for out of the pipe and hands it on.
    QCoro::Task<void> ListenEditorPipe();

    QWidget* const bannerToHide;
    QLabel* const mainBanner;
    QLabel* const titleBlock;
    RichText* const descriptionBlock;
    QPushButton* const btnFollow;
    QPushButton* const btnAddImage;
    QWidget* const tabSection;
    QRadioButton* const btnPopular;
    QRadioButton* const btnRecent;
    QWidget* const tabPanel;
    HashtagPhotoGrid* const PopularSection;
    HashtagPhotoGrid* const RecentSection;
    NetworkErrorControl* const PopularError;
    NetworkErrorControl* const RecentError;
    // The page's own error state while the tag cannot be loaded.
    NetworkErrorControl* const TagError;
    QWidget* const LoadControl;
    QWidget* const adSectionLeft;
    QWidget* const adSectionRight;

protected:
    void LoadState(LoadStateEventArgs& e) override;
    void SaveState(SaveStateEventArgs& e) override;
    void OnNavigatedFrom(const Platform::NavigationEventArgs& e) override;
    void OnActivate() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<void> Loaded();
    QCoro::Task<void> GetTagData();
    void ShowHeader();
    void SelectTab(bool recent);
    void tab_Checked(bool recent);
    std::unique_ptr<PhotoList> MakeList(bool recent) const;
    QCoro::Task<void> tab_DoubleTapped(bool recent);
    QCoro::Task<void> RefreshList(PhotoList* list);
    void OpenPhoto(bool recent, const std::shared_ptr<Photo>& photo);
    QCoro::Task<void> borderLiked_DoubleTapped(std::shared_ptr<Photo> photo, QPersistentModelIndex index);
    void mainBannerBorder_Tapped();
    QCoro::Task<void> btnFollow_Click();
    void goToUserPage_Clicked(const QString& userId);
    QCoro::Task<void> btnRemixIt_Click(std::shared_ptr<Photo> photo);
    QCoro::Task<void> btnAddImage_Click();
    QCoro::Task<void> RemixPicture(QString address, std::shared_ptr<Photo> photo);
    QCoro::Task<void> WaitForChosenPicture();
    QCoro::Task<void> UseAskedPicture(IO::WFile file);
    QCoro::Task<void> UploadPhoto(IO::WFile file);
    void SetBusy(bool busy, bool lists);
    void PlaceSideAds();
    void UpdateSizes();
    bool IsPhone() const;

    std::shared_ptr<ExploreDataItem> currentItem;
    // The pipe the item came in, which a page left by going back fills again.
    QString handedPipe;
    std::shared_ptr<TagData> currentTag;
    QString rwkParam;
    std::unique_ptr<PhotoList> popularItems;
    std::unique_ptr<PhotoList> recentItems;
    SingleRequestState* const tagState;
    CancellationTokenSource cts;
    bool isFirstLoad = true;
    bool isLastTabRecent = false;
    bool isRedirectedToEditor = false;
    bool isRefreshing = false;
    bool isDoubleTapped = false;
    bool followIconsMagenta = false;
    bool sideAdsPlaced = false;
    // Set while this page waits for a picture it asked for (a remix, the
    // photo-source popup); only then does a picture in the pipe belong to it.
    bool pictureAsked = false;
    std::shared_ptr<const int> lifetime = std::make_shared<const int>(0);
};

} // namespace Quorbel
