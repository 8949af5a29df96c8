#pragma once

#include "controls/popups/IPhotoChooser.h"
#include "core/async/CancellationToken.h"
#include "core/files/WFile.h"
#include "core/pipes/Pipe.h"
#include "import/chooser/ChoosePicCategoryItem.h"
#include "import/chooser/ChoosePicRecentItem.h"
#include "import/chooser/CollageImageItem.h"
#include "import/chooser/ObservableItems.h"
#include "import/folders/QuorbelFolderItem.h"
#include "import/network/BrowsingStack.h"

#include <QIcon>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <any>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QListWidgetItem;
class QWindow;

namespace Quorbel::Imaging {
class BitmapImage;
}

namespace Quorbel::Resources {
class Detail;
}

namespace Quorbel::InAppManagers {
class ChoosePicFileManager;
}

namespace Quorbel {
class DropBoxDataModel;
class NetworkErrorControl;
class SkyDriveDataModel;
struct FBItem;
template<typename T>
class FbDataModel;
namespace Network::DataModel {
class NetworkDataModelBase;
}
} // namespace Quorbel

namespace Quorbel::Controls {

class CameraSource;
class ChooserSource;
class CollageDetailsModel;
class CommunitySource;
class DropboxSource;
class FacebookSource;
class FolderSource;
class GallerySource;
class InstagramSource;
class OneDriveSource;
class RecentSource;
class SourceSignInFailure;

// The body of the photo-source popup: the list of picture sources, the row of
// recent pictures (camera tile, background tile, stored recents, the newest
// pictures of the picture library) and the page view of one source (a
// picture-library folder, the user's own community photos, the Reworkable
// feed with its search, Facebook albums, Dropbox and OneDrive folders,
// Instagram posts). A chosen picture leaves as a private temporary copy,
// written once into the opener's pipe, after which the popup closes; in
// collage mode the pictures gather in collageSource instead.
//
// Each source is an object of its own (import/chooser/sources/); this
// control is the frame they share: the source list, the grids, the network
// listing shown and its error bar, the hand-over and the collage. A tap on
// a network listing goes to the ChooserSource that holds it.
class ChoosePicControlNew final : public QWidget, public IPhotoChooser {
    Q_OBJECT

public:
    using Categories = ObservableItems<ChoosePicCategoryItem>;
    using RecentItems = ObservableItems<ChoosePicRecentItem>;
    using FolderItems = ObservableItems<Import::QuorbelFolderItem>;
    using CollageItems = ObservableItems<CollageImageItem>;
    using CollageDetails = QList<std::shared_ptr<Resources::Detail>>;
    using FacebookList = FbDataModel<FBItem>;

    // The side, in units, and the cell outline width of the template
    // previews of collage mode.
    static constexpr double CollagePreviewSize = 190;
    static constexpr double CollagePreviewBorder = 3;
    // The side, in pixels, of a chosen picture in the strip above them.
    static constexpr int ChosenPictureSide = 64;
    // The side of a source icon in the source list.
    static constexpr int SourceIconSide = 24;

    // Asks the user for picture files: one, or several with multiSelect.
    // The default is the system's file dialog over the picture library,
    // filtered to the picture types (GallerySource); tests put their own.
    using FilePicker = std::function<QStringList(QWidget* parent, bool multiSelect, const QStringList& extensions)>;
    static FilePicker PickFiles;

    // The program's recents, or the manager given (tests).
    explicit ChoosePicControlNew(QWidget* parent = nullptr);
    explicit ChoosePicControlNew(InAppManagers::ChoosePicFileManager& manager, QWidget* parent = nullptr);
    ~ChoosePicControlNew() override;

    // The popup's side.
    QWidget* Widget() override { return this; }
    void Configure(bool withoutQuorbelButton, bool isMultiSelect, QWidget* downArrow, Host host,
                   bool showBanner) override;
    void SetDesinationPipe(const IO::Pipe<IO::WFile>& pipe) override;
    void SetCollagePipe(const IO::PipeBase& pipe) override;
    void SetFolderLoading(bool loading) override { IsFolderLoading = loading; }
    bool IsCategoriesListVisible() const override;
    // While the header's arrow turns, taps on the header are ignored.
    bool IsArrowTurning() const { return isAnimationRunning; }
    void Header_Click() override;
    // One back step inside a source: true when there was nothing to leave
    // (the grid shows another source, or this one's top), false when it
    // went one level up. The host closes only when all of them answer true.
    bool FacebookBackToAlbum() override;
    bool DropboxBack() override;
    bool OneDriveBack() override;
    bool IsSearchSectionVisible() const override;
    // Searches the Reworkable feed for the search box's text, unless the
    // grid already shows that text's results.
    void SearchInRWK() override;

    // State.
    bool IsMultiSelect() const { return m_isMultiSelect; }
    bool withoutQuorbelButton = false;
    bool showBanner = false;
    int maxCellCount = 0;
    bool IsFolderLoading = false;
    bool IsMoreLoaded = false;
    const std::shared_ptr<Categories>& categories() const { return m_categories; }
    const std::shared_ptr<Categories>& CategoryFolders() const { return m_categoryFolders; }
    const std::shared_ptr<RecentItems>& RecentImageSources() const { return m_recentImageSources; }
    const std::shared_ptr<CollageItems>& collageSource() const { return m_collageSource; }
    // The pictures of the folder the page view shows.
    const std::shared_ptr<FolderItems>& PageItems() const { return m_pageItems; }
    // The grid shows items, the pictures of a folder, as they arrive.
    void ShowPageItems(std::shared_ptr<FolderItems> items);
    // The network list the page view shows; none for a folder.
    const std::shared_ptr<Network::DataModel::NetworkDataModelBase>& ShownListing() const { return m_shownListing; }
    const std::optional<IO::Pipe<IO::WFile>>& DesinationPipe() const { return m_desinationPipe; }
    // True while the own community photos are shown, false while the
    // Reworkable feed is; unset for every other source.
    std::optional<bool> IsMyPhoto;
    // The text whose Reworkable results the grid shows; unset until the feed
    // is first opened, empty for the unfiltered feed.
    const std::optional<QString>& QueryText() const;
    // The browsing stacks of the folder sources; the Dropbox folder shown
    // (empty for the root).
    const Import::BrowsingStack<FacebookList>& FacebookModels() const;
    const Import::BrowsingStack<DropBoxDataModel>& DropboxModels() const;
    const Import::BrowsingStack<SkyDriveDataModel>& OneDriveModels() const;
    const QString& DropboxPath() const;
    // The collage templates offered in collage mode, fewest cells first;
    // empty until they have loaded. Setting raises "ListCollageDetails".
    const CollageDetails& ListCollageDetails() const;
    void set_ListCollageDetails(CollageDetails value);

    // The tiles' picture of a file: the file's bitmap for a WFile, else none.
    using ImageConverter = std::function<std::shared_ptr<Imaging::BitmapImage>(const std::any&)>;
    static const ImageConverter& WFileToImg();

    // The side of one tile of the recent row and the page view, from the
    // width of recentPanel.
    double ItemSize() const;
    static double ItemSizeFor(double width);
    // The popup's banner strip beside this control, when there is one.
    QWidget* bannerToHide() const;
    static bool HoldsBanners(const QWidget& area);
    // The token of a new download: each download gets a fresh source, so
    // one started after a header tap is not born cancelled.
    CancellationToken NewDownloadToken();

    // Handlers.
    void ChoosePicControl_Loaded();
    void ChoosePicControlNew_Unloaded();
    // The window became visible (Visible) or hidden.
    void Current_VisibilityChanged(bool Visible);
    void CategoriesList_ItemClick(int index);
    QCoro::Task<void> RecentGridView_ItemClick(int index);
    QCoro::Task<void> PageView_ItemClick(int index);
    QCoro::Task<void> recentProject_RightTapped(int index);
    void LoadingControl_Tapped();
    void PrepareShowPageView(const QString& HeaderText);
    // A listing's first page arrived: the indicator goes, and an empty
    // listing shows the no-data note.
    void ImagesLoaded();
    void SetImagesForCollageDetails(bool isrefresh);
    // A tap on a chosen picture: it leaves the collage, and the previews
    // are drawn again without it.
    void collageSource_ItemClick(int row);
    // A template tap in collage mode: the template and a copy of the chosen
    // pictures, in the order chosen, go into the collage pipe as one
    // DetailArgs, then the popup closes. A template with too few cells
    // takes no tap.
    void CollageListView_ItemClick(int index);

    // Entry actions.
    QCoro::Task<void> Gallery_Click();
    void More_Click();
    QCoro::Task<void> Folder_Click(QString path);

    // Reads the collage templates, once per control: ordered by cell count,
    // each named by its category's and its own position ("1-2"), and
    // maxCellCount taken from the last.
    QCoro::Task<void> InitilizeCollage();

    // Elements.
    QListWidget* CategoriesList;
    QWidget* recentPanel;
    QListWidget* RecentGridView;
    QListWidget* PageView;
    QLabel* LoadControl;
    QLabel* NoDataSection;
    // Over the grid while the network listing shown could not be read: why
    // (the failure mapping's words), and Retry.
    NetworkErrorControl* ListingError;
    QWidget* SearchSection;
    QLineEdit* SearchInRWKTBox;
    QWidget* collagesTextGrid;
    QWidget* collagesGrid;
    QListView* collageListView;
    // The chosen pictures in the order chosen; a tap on one removes it.
    QListWidget* collageSourceView;

    // What the sources ask of the frame.
    const Host& HostCallbacks() const { return m_host; }
    InAppManagers::ChoosePicFileManager& Manager() const { return m_manager; }
    static QIcon TileIcon(const QImage& image);
    // In collage mode, true when the collage has a picture for every cell
    // of the largest template.
    bool IsCollageFull() const;
    // Writes the pick into the opener's pipe; the popup closes after the
    // pick only when this pick wrote.
    void HandOver(const IO::WFile& file);
    void CloseAfterPick();
    // name: what the picture is called where it came from (its file's name,
    // a photo's title), for a screen reader; empty numbers it.
    QCoro::Task<void> AddToCollage(IO::WFile file, QImage canvas, QString name = {});
    static QCoro::Task<void> PrepareForCollage(IO::WFile file);
    // A network source's opening: offline (the user told why) or gone, false;
    // else the page view shown under the header, true.
    QCoro::Task<bool> OpenPageView(QString header);
    // The grid shows listing, or nothing; its tiles come from the source
    // that holds it.
    void ShowListing(std::shared_ptr<Network::DataModel::NetworkDataModelBase> listing);
    // A tile of the listing shown, with its name, and its picture once the
    // one at thumb has arrived (the icon until then).
    QListWidgetItem* AddTile(int row, const QString& name, const QUrl& thumb = {}, const QIcon& icon = {});
    void SetTileIcon(int row, const QImage& picture);
    void ResizeTiles();
    // The start and the end every tap on the grid shares: the indicator up
    // and the grid closed to further taps while it runs; then the grid
    // open again and, for a single picture that was handed over, the popup
    // closed.
    void BeginTap();
    void EndTap();
    // In the listing's place when a source's sign-in ended without a token:
    // the error bar says why, and its Retry runs retry.
    void ShowSignInFailure(QString why, std::function<void()> retry);

signals:
    void PropertyChanged(const QString& name);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowChosenPictures();
    void InitializeComponent();
    void InitilizeCategories();
    void FollowPage(const std::shared_ptr<FolderItems>& items);
    void FollowCategories();
    void AddListingTiles(int first, int last);
    // A tile's picture, once it has arrived, while its listing is shown.
    QCoro::Task<void> ShowTileThumb(int row, QUrl address);
    // The source whose listing the grid shows; none for a folder.
    ChooserSource* ShownSource() const;
    // The shown listing's request failed: a token the service refused ends
    // that service's session and, signed in again, lists its top anew;
    // every other failure is told by the error bar.
    void ListingFailed();
    static QCoro::Task<bool> IsOnline();
    void AskForMoreTiles();
    void WatchWindowVisibility();

    InAppManagers::ChoosePicFileManager& m_manager;
    Host m_host;
    QPointer<QWidget> m_downArrow;
    bool m_isMultiSelect = false;
    bool isFirstLoad = true;
    bool isAnimationRunning = false;
    bool m_pickWrote = false;
    CancellationTokenSource cts;
    std::optional<IO::Pipe<IO::WFile>> m_desinationPipe;
    std::optional<IO::Pipe<>> m_collagePipe;
    std::shared_ptr<Categories> m_categories;
    std::shared_ptr<Categories> m_categoryFolders;
    std::shared_ptr<RecentItems> m_recentImageSources;
    std::shared_ptr<FolderItems> m_pageItems;
    // The network listing the grid shows, when it shows one.
    std::shared_ptr<Network::DataModel::NetworkDataModelBase> m_shownListing;
    // In the listing's place when the source's sign-in ended without a token.
    std::unique_ptr<SourceSignInFailure> m_signInFailure;
    QMetaObject::Connection m_listingLoaded;
    QMetaObject::Connection m_listingRows;
    QMetaObject::Connection m_listingFailed;
    std::shared_ptr<CollageItems> m_collageSource;
    CollageDetailsModel* m_collageDetails;
    bool m_collageLoadStarted = false;
    QPointer<QWindow> m_watchedWindow;
    QMetaObject::Connection m_windowVisibility;
    bool m_windowVisible = false;
    // The sources, last: they go before the state they use.
    const std::unique_ptr<CameraSource> m_camera;
    const std::unique_ptr<RecentSource> m_recent;
    const std::unique_ptr<GallerySource> m_gallery;
    const std::unique_ptr<FolderSource> m_folders;
    const std::unique_ptr<CommunitySource> m_community;
    const std::unique_ptr<FacebookSource> m_facebook;
    const std::unique_ptr<InstagramSource> m_instagram;
    const std::unique_ptr<DropboxSource> m_dropbox;
    const std::unique_ptr<OneDriveSource> m_oneDrive;
};

} // namespace Quorbel::Controls
