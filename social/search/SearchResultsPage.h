#pragma once

#include "api/lists/InfiniteCardModels.h"
#include "api/lists/NetworkDataModel.h"
#include "api/lists/ToolsSearchDataModel.h"
#include "api/records/editor/ToolItem.h"
#include "core/async/CancellationToken.h"
#include "core/files/WFile.h"
#include "core/pipes/Pipe.h"
#include "shell/pages/BasePage.h"
#include "shell/pages/IDataModel.h"
#include "social/browser/ThumbnailCache.h"
#include "social/search/SearchHistory.h"

#include <QHash>

#include <memory>
#include <optional>

class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace Quorbel {

class CardData;
class GoToTopButton;
class IShopItemPopup;
class ArtistItem;
class NetworkErrorControl;
class Photo;
class SearchCardList;
class SimpleUser;
class TagItem;

// The community search: a search box, six tabs (All, Stickers, Images,
// Users, Tags, Tools), each a list over one search of the current query, and
// the history of searches made on this device. Opened by the "search" link
// ({"TabToSelect": the link's type}) and by the explore page
// ({"FromExplore": true}); the last tab shown is kept across starts.
class SearchResultsPage : public BasePage {
    Q_OBJECT

public:
    static inline const QString PageType = QStringLiteral("SearchResultsPage");
    static constexpr int SeeAllPageSize = 60;
    static inline const QString SelectedTabKey = QStringLiteral("selectedTab");
    enum class SearchPageTab { ToolsTab = 0, StickersTab, ImagesTab, UsersTab, TagsTab, AllTab, None };
    static constexpr int minItemWidth = 350;
    static constexpr int SideAdWidth = 160;

    SearchResultsPage();
    ~SearchResultsPage() override;
    static void RegisterPageType();

    // Card columns for the page's width: as many of at least minItemWidth
    // and their gaps as fit, never fewer than one, never a size that is not
    // finite; and no more than the cards shown (cards > 0), so that a few
    // results share a wide row rather than stand in its left part.
    static int Columns(double width, int cards = 0);
    static double CardWidth(double width);
    // The smallest side of a card's photo squares for a card width.
    static int MinPhotoSize(double cardWidth);

    static QString TabName(SearchPageTab tab);
    // "navigate to editor from search": shared by every search page.
    static const IO::Pipe<IO::WFile>& DestinationImagePipe();
    // The tool the editor opens on the picture.
    static const IO::Pipe<ToolItem>& EditorComponentPipe();
    // The editor's name of a tool: its name, or for a tool of the section
    // "Tools" what its action names after "=".
    static QString ToolName(const ToolItem& tool);

    SearchPageTab SelectedTab() const { return selectedTab; }
    const QString& QueryText() const { return queryText; }
    const SearchHistory& History() const { return history; }
    bool SeeAllShown() const;
    // The list the shown tab displays, or none.
    QAbstractItemModel* ShownList() const;

    // Enter in the search box, and the history's text entries.
    void SearchInQuorbel();
    // Asks first; once confirmed, empties the history and searches the box's
    // text anew, so a text in the box becomes the only entry.
    QCoro::Task<void> ClearHistory();
    // A tool of the Tools tab: a picture from the photo-source popup, then
    // the editor on it with that tool.
    QCoro::Task<void> HandleToolClick(ToolItem tool);
    const std::optional<ToolItem>& SelectedEffect() const { return selectedEffect; }

    QLineEdit* const SearchTextBox;
    QRadioButton* const AllBtn;
    QRadioButton* const StickersBtn;
    QRadioButton* const ImagesBtn;
    QRadioButton* const UsersBtn;
    QRadioButton* const TagsBtn;
    QRadioButton* const ToolsBtn;
    QListWidget* const RecentList;
    QPushButton* const ClearHistoryBtn;
    SearchCardList* const ResultsView;
    // The endless photo grid of a photo card's see-all; back closes it.
    SearchCardList* const InfinitePhotosGridView;
    // The tools the editor knows, of every tool card shown.
    QListWidget* const ToolsList;
    // The shop's sticker packages above the Stickers tab's stream.
    QListWidget* const ShopStickersList;
    NetworkErrorControl* const ResultsError;
    // The two banner rows, each hidden when its ad has none to show.
    QWidget* const BannersPanel1;
    QWidget* const BannersPanel2;
    // The ads beside the results on wide screens.
    QWidget* const adSectionLeft;
    QWidget* const adSectionRight;
    // Shown while the user scrolls back up through the results.
    GoToTopButton* BtnBorder = nullptr;

signals:
    // The history list on screen changed.
    void HistoryShown();

protected:
    void LoadState(LoadStateEventArgs& e) override;
    void SaveState(SaveStateEventArgs& e) override;
    void OnActivate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void SetGoToTopButtonState(bool visible) override;

private:
    // restoredQuery: the text searched for when the page was left, searched
    // for again.
    QCoro::Task<void> Loaded(QString tabToSelect, bool fromExplore, QString restoredQuery);
    void tab_Checked(SearchPageTab tab);
    void SetSection(SearchPageTab section);
    void RunSearch(SearchPageTab tab);
    void Show(Network::DataModel::NetworkDataModelBase* list);
    QCoro::Task<void> UpdateRecentSearch(RecentItemType type, QString photo, QString query, QString photoId,
                                         std::optional<ToolItem> tool = {});
    void ShowHistory();
    void ShowHistoryPictures();
    void PhotoDataGrid_ItemClick(const QList<std::shared_ptr<Photo>>& photos, const std::shared_ptr<Photo>& photo);
    void User_ItemClick(const std::shared_ptr<SimpleUser>& user);
    void UserGrid_ItemClick(const std::shared_ptr<ArtistItem>& artist);
    void TagGrid_ItemClick(const std::shared_ptr<TagItem>& tag);
    void SeeAll_Click(const std::shared_ptr<CardData>& card);
    QCoro::Task<void> OpenRecentPhoto(QString photoId);
    void LayOutCards();
    void PlaceBanners();
    void FillSideAds();
    bool IsPhone() const;
    void RecentItem_Click(int row);
    bool HasQuery() const { return !queryText.isEmpty(); }
    // Records a non-blank text and lists its results, whatever was searched
    // before.
    void StartQuery(const QString& text);
    QRadioButton* Button(SearchPageTab tab) const;
    void ShowTools();
    void ShowShopStickers();
    void SeeAllContent(const std::shared_ptr<CardData>& card);
    void ShopStickerItems_ItemClick(const QString& packageUid);
    void GoBack(BackKeyPressedEventArgs& e) override;
    void OpenEditor(IO::WFile picture);

    SearchPageTab selectedTab = SearchPageTab::None;
    QString queryText;
    bool recording = false; // a non-blank text was searched on this visit
    SearchHistory history;
    std::unique_ptr<Network::DataModel::NetworkDataModel<CardData>> allDataModel;
    std::unique_ptr<Network::DataModel::InfiniteCardDataModel> stickerDataModel;
    std::unique_ptr<Network::DataModel::NetworkDataModel<CardData>> photoDataModel;
    std::unique_ptr<Network::DataModel::NetworkDataModel<SimpleUser>> userDataModel;
    std::unique_ptr<Network::DataModel::NetworkDataModel<TagItem>> tagsDataModel;
    std::unique_ptr<Network::DataModel::NetworkDataModel<CardData>> userOrTagCardDataModel;
    std::unique_ptr<Network::DataModel::ToolsSearchDataModel> toolsDataModel;
    class SeeAllList;
    std::unique_ptr<SeeAllList> oldPhotoDataModel;
    Network::DataModel::NetworkDataModelBase* shown = nullptr;
    std::optional<ToolItem> selectedEffect;
    ThumbnailCache historyPictures{[this] { ShowHistoryPictures(); }, this};
    QList<ToolItem> shownTools;
    QStringList shownPackages;
    // The open shop popup, resized with the page until it closes.
    IShopItemPopup* shopItemPopup = nullptr;
    // Set while this page waits for the picture it asked for; a picture in
    // the shared pipe that nobody here asked for is dropped.
    bool pictureAsked = false;
    CancellationTokenSource cts;
    std::shared_ptr<const int> lifetime = std::make_shared<const int>(0);
};

} // namespace Quorbel
