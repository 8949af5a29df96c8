/*
 * Runs the search page: a text box, a row of tab buttons and the lists that show what the chosen
 * tab found. A button that is checked leads through tab_Checked and SetSection to RunSearch, which
 * makes the tab's model where needed, and Show hands that model to the results view. A new text
 * goes through StartQuery, which lets go of the old text's models before the selected tab is
 * searched again. Clicks on results may be put in the history and lead to another page, a popup or
 * the picture chooser. Work that waits checks that the page still exists before it touches it
 * again.
 */
#include "social/search/SearchResultsPage.h"

#include "shell/pages/DataModelPageAdapter.h"
#include "api/lists/ModelStates.h"
#include "api/records/community/CardData.h"
#include "api/records/community/CardType.h"
#include "api/records/community/ExploreDataItem.h"
#include "api/records/community/ExploreItemPipe.h"
#include "api/records/community/Photo.h"
#include "api/records/community/TagItem.h"
#include "api/actions/PhotoExt.h"
#include "api/records/community/ArtistItem.h"
#include "navigation/links/HookManager.h"
#include "social/browser/PhotoBrowserPopup.h"
#include "social/browser/PhotoListSource.h"
#include "social/browser/PhotoModelSource.h"
#include "social/search/SearchCardList.h"
#include "api/requests/PagingRequestController.h"
#include "api/requests/RequestController.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "api/users/SimpleUser.h"
#include "api/records/community/CardItem.h"
#include "controls/network/NetworkErrorControl.h"
#include "api/records/shop/ShopStickerItem.h"
#include "controls/ads/AdvertisingManager.h"
#include "controls/ads/SideAdColumns.h"
#include "controls/popups/ChoosePicNew.h"
#include "controls/popups/ConfirmActionPopup.h"
#include "platform/ads/AdControl.h"
#include "social/hashtags/HashtagRules.h"
#include "controls/popups/IShopItemPopup.h"
#include "shell/window/AppModel.h"
#include "core/pipes/PipeManager.h"
#include "foundation/analytics/AnalyticsLogger.h"
#include "core/async/FireAndForget.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PageRegistry.h"
#include "foundation/settings/LocalStorageManager.h"
#include "shell/widgets/GoToTopButton.h"
#include "shell/widgets/ThemeIcon.h"
#include "texts/AppResources.h"
#include "texts/TextDirection.h"

#include <QButtonGroup>
#include <QDateTime>
#include <QEvent>
#include <QIcon>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace Quorbel {

namespace {

using Url = QuorbelRequestUrlConstructor;
using Network::DataModel::NetworkDataModel;
using Tab = SearchResultsPage::SearchPageTab;

// With an empty key no query parameter is set, which is how the suggestion cards of users and tags
// are asked for. With a key the query is set even when it is empty.
template<typename Controller>
std::shared_ptr<Controller> Request(QString (*address)(IUrlRequest&), const QString& key, const QString& query)
{
    auto request = std::make_shared<Controller>(address, BaseRequestController::Type::Get);
    if (!key.isEmpty())
        request->Parameters().Set(key, query);
    return request;
}

// A request that loads page by page, sending its page size as "limit" and its start as "offset".
// The callers ask for 60 stickers or tags at a time, but 30 users.
std::shared_ptr<PagingRequestController> Paged(QString (*address)(IUrlRequest&), const QString& key,
                                               const QString& query, int pageSize)
{
    auto request = Request<PagingRequestController>(address, key, query);
    request->SetPageSize(pageSize);
    request->PageSizeKey = QStringLiteral("limit");
    request->OffestKey = QStringLiteral("offset");
    return request;
}

} // namespace

// A photo card's photos first, then the further pages of its address.
class SearchResultsPage::SeeAllList final : public NetworkDataModel<Photo> {
public:
    using NetworkDataModel::NetworkDataModel;
    // The card's photos, then the address's first page after them: the
    // seeded photos must not move the paging on.
    void Seed(const QList<std::shared_ptr<Photo>>& photos)
    {
        AppendItems(photos);
        // The load is not awaited, so Seed returns with the card's photos already in the list and
        // the address's photos join them later.
        FireAndForget(GetItemsAsync());
    }
};

// Builds the widgets and connects their signals, but checks no tab and starts no search. The first
// tab is chosen in Loaded, once the history has been read.
SearchResultsPage::SearchResultsPage()
    : SearchTextBox(new QLineEdit), AllBtn(new QRadioButton(AppResources::gen_All())),
      StickersBtn(new QRadioButton(AppResources::gen_stickers())), ImagesBtn(new QRadioButton(AppResources::gen_images())),
      UsersBtn(new QRadioButton(AppResources::users())), TagsBtn(new QRadioButton(AppResources::tags())),
      ToolsBtn(new QRadioButton(AppResources::tools())), RecentList(new QListWidget),
      ClearHistoryBtn(new QPushButton(AppResources::search_clear_history())), ResultsView(new SearchCardList),
      InfinitePhotosGridView(new SearchCardList), ToolsList(new QListWidget), ShopStickersList(new QListWidget), ResultsError(new NetworkErrorControl),
      BannersPanel1(new QWidget), BannersPanel2(new QWidget), adSectionLeft(new QWidget), adSectionRight(new QWidget)
{
    setObjectName(PageType);
    SetPageTitle(AppResources::gen_search());
    SearchTextBox->setObjectName(QStringLiteral("SearchTextBox"));
    SearchTextBox->setPlaceholderText(AppResources::gen_search());
    RecentList->setObjectName(QStringLiteral("RecentList"));
    ClearHistoryBtn->setObjectName(QStringLiteral("ClearHistoryBtn"));
    ThemeIcon::Dress(*ClearHistoryBtn, QStringLiteral("edit-clear"));
    ResultsView->setObjectName(QStringLiteral("ResultsView"));
    ResultsError->setObjectName(QStringLiteral("ResultsError"));
    // The filter sits on the viewport because that is the widget the cards are drawn in, and it
    // can change size while the list around it does not, as when a scroll bar appears. eventFilter
    // then lays the cards out again.
    ResultsView->viewport()->installEventFilter(this);
    InfinitePhotosGridView->viewport()->installEventFilter(this);
    RecentList->setMaximumHeight(180);
    RecentList->setIconSize(QSize(32, 32));
    RecentList->setUniformItemSizes(true);

    auto* tabs = new QHBoxLayout;
    auto* group = new QButtonGroup(this);
    const std::pair<QRadioButton*, Tab> buttons[] = {{AllBtn, Tab::AllTab},     {StickersBtn, Tab::StickersTab},
                                                    {ImagesBtn, Tab::ImagesTab}, {UsersBtn, Tab::UsersTab},
                                                    {TagsBtn, Tab::TagsTab},     {ToolsBtn, Tab::ToolsTab}};
    for (const auto& [button, tab] : buttons) {
        // The object name is derived from the stored tab name: "AllTab" gives "AllBtn".
        button->setObjectName(TabName(tab).replace(QStringLiteral("Tab"), QStringLiteral("Btn")));
        group->addButton(button);
        tabs->addWidget(button);
        // The signal also comes from the button that goes off, so only the one that goes on
        // counts. It is sent for setChecked too, which is why other methods switch tabs by
        // checking a button and need no further call.
        connect(button, &QRadioButton::toggled, this, [this, tab](bool on) { if (on) tab_Checked(tab); });
    }
    tabs->addStretch(1);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->addWidget(SearchTextBox);
    column->addLayout(tabs);
    auto* historyRow = new QHBoxLayout;
    historyRow->addWidget(new QLabel(AppResources::search_recent()));
    historyRow->addStretch(1);
    historyRow->addWidget(ClearHistoryBtn);
    column->addLayout(historyRow);
    column->addWidget(RecentList);
    column->addWidget(BannersPanel1);
    column->addWidget(ResultsError);
    column->addWidget(ShopStickersList);
    // The see-all grid, the results and the tools list have the same stretch. One of them is shown
    // at a time, and that one takes the height left over.
    column->addWidget(InfinitePhotosGridView, 1);
    InfinitePhotosGridView->setObjectName(QStringLiteral("InfinitePhotosGridView"));
    InfinitePhotosGridView->hide();
    column->addWidget(ResultsView, 1);
    ShopStickersList->setObjectName(QStringLiteral("ShopStickersList"));
    ShopStickersList->setMaximumHeight(90);
    ShopStickersList->hide();
    connect(ShopStickersList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) {
                // The row serves as index into shownPackages, which ShowShopStickers fills in step
                // with the list. ToolsList and shownTools are tied to each other in the same way,
                // so neither pair may be sorted or filtered on one side alone.
                const int row = ShopStickersList->row(item);
                if (row >= 0 && row < shownPackages.size())
                    ShopStickerItems_ItemClick(shownPackages.at(row));
            });
    column->addWidget(ToolsList, 1);
    ToolsList->setObjectName(QStringLiteral("ToolsList"));
    ToolsList->hide();
    connect(ToolsList, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int row = ToolsList->row(item);
        if (row >= 0 && row < shownTools.size())
            FireAndForget(HandleToolClick(shownTools.at(row)));
    });
    column->addWidget(BannersPanel2);
    const std::pair<QWidget*, const char*> ads[] = {{BannersPanel1, "BannersPanel1"}, {BannersPanel2, "BannersPanel2"},
                                                    {adSectionLeft, "adSectionLeft"}, {adSectionRight, "adSectionRight"}};
    for (const auto& [slot, name] : ads)
        slot->setObjectName(QLatin1String(name));
    // PutAd adds an ad to the layout of its slot, so the banner rows must have one before
    // PlaceBanners runs.
    for (QWidget* const row : {BannersPanel1, BannersPanel2}) {
        auto* holder = new QVBoxLayout(row);
        holder->setContentsMargins(0, 0, 0, 0);
        holder->setAlignment(Qt::AlignHCenter);
    }
    BtnBorder = new GoToTopButton;
    BtnBorder->setObjectName(QStringLiteral("BtnBorder"));
    BtnBorder->FloatOver(content);
    connect(BtnBorder, &GoToTopButton::OnGototopCLicked, this, [this] { BtnTop_Click(); });
    QWidget* const page = BetweenSideAds(adSectionLeft, content, adSectionRight, SideAdWidth);
    setAutoFillBackground(true);
    SetPageContent(page);

    connect(SearchTextBox, &QLineEdit::returnPressed, this, &SearchResultsPage::SearchInQuorbel);
    connect(ClearHistoryBtn, &QPushButton::clicked, this, [this] { FireAndForget(ClearHistory()); });
    // The results and the see-all grid send the same signals to the same handlers. Where the
    // difference matters, as in PhotoDataGrid_ItemClick, the handler asks whether the grid is
    // visible.
    for (SearchCardList* const cards : {ResultsView, InfinitePhotosGridView}) {
        connect(cards->verticalScrollBar(), &QScrollBar::valueChanged, this,
                [this, cards] { GoToTopScrollViewer_ViewChanged(cards); });
        connect(cards, &SearchCardList::PhotoClicked, this, &SearchResultsPage::PhotoDataGrid_ItemClick);
        connect(cards, &SearchCardList::UserClicked, this, &SearchResultsPage::User_ItemClick);
        connect(cards, &SearchCardList::ArtistClicked, this, &SearchResultsPage::UserGrid_ItemClick);
        connect(cards, &SearchCardList::TagClicked, this, &SearchResultsPage::TagGrid_ItemClick);
        connect(cards, &SearchCardList::SeeAllClicked, this, &SearchResultsPage::SeeAll_Click);
        connect(cards, &SearchCardList::PackageClicked, this, &SearchResultsPage::ShopStickerItems_ItemClick);
        connect(cards, &SearchCardList::ToolClicked, this,
                [this](const ToolItem& tool) { FireAndForget(HandleToolClick(tool)); });
    }
    connect(RecentList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { RecentItem_Click(RecentList->row(item)); });
}

// The cancelled wait in HandleToolClick ends in its catch block, which returns without touching
// the page.
SearchResultsPage::~SearchResultsPage()
{
    // Ends the wait for a picture.
    cts.Cancel();
}

// One pipe for the whole program, made on the first call and shared by the pages of this type. A
// picture in it can therefore outlast the page that asked for it, which is what OnActivate looks
// for.
const IO::Pipe<IO::WFile>& SearchResultsPage::DestinationImagePipe()
{
    static const IO::Pipe<IO::WFile> pipe(QStringLiteral("navigate to editor from search"));
    return pipe;
}

const IO::Pipe<ToolItem>& SearchResultsPage::EditorComponentPipe()
{
    static const IO::Pipe<ToolItem> pipe(QStringLiteral("EditorComponentPipe"));
    return pipe;
}

// For the section "Tools" the name is what stands between the first and the second "=" of the
// action: "tool=crop" gives "crop", "tool=crop&mode=fit" gives "crop&mode", and an action without
// "=" gives an empty name. A tool of another section keeps its own name.
QString SearchResultsPage::ToolName(const ToolItem& tool)
{
    if (tool.section != QLatin1String("Tools"))
        return tool.name;
    const QStringList pieces = tool.action.split(u'=');
    return pieces.size() >= 2 ? pieces.at(1) : QString();
}

void SearchResultsPage::RegisterPageType()
{
    Platform::PageRegistry::Register<SearchResultsPage>(PageType);
}

// The number of columns that fit, but no more than there are cards; a count of 0 sets no such
// limit. If minItemWidth were 300, a width of 1000 would leave 996, and 996 / 304 gives 3 columns,
// or 2 when there are just two cards. A width of 611 leaves 607, less than the 608 two cards need,
// and gives 1.
int SearchResultsPage::Columns(double width, int cards)
{
    // Each card keeps a gap of 4 beside it, and the page 4 at its edge.
    const double available = width - 4;
    // Not-a-number and infinite widths must be caught before the cast below, which is undefined
    // for them. The same test sends zero, negative and narrow widths to one column, so the result
    // is at least 1 and callers can divide by it.
    if (!std::isfinite(available) || available < 2 * (minItemWidth + 4))
        return 1;
    const int fitting = static_cast<int>(available / (minItemWidth + 4));
    return cards > 0 ? std::min(fitting, cards) : fitting;
}

double SearchResultsPage::CardWidth(double width)
{
    // A width that is not usable gives 0 here, although Columns would still answer 1 for it.
    if (!std::isfinite(width) || width <= 0)
        return 0;
    return width / Columns(width);
}

int SearchResultsPage::MinPhotoSize(double cardWidth)
{
    // The limit itself belongs to the smaller size: a card 650 wide gets 100, one 651 wide gets
    // 150.
    return cardWidth > 650 ? 150 : 100;
}

// SetSection stores these names and Loaded compares the stored text with them, and the buttons'
// object names come from them too. Changing one makes the page forget a tab remembered under the
// old name.
QString SearchResultsPage::TabName(SearchPageTab tab)
{
    switch (tab) {
    case Tab::ToolsTab: return QStringLiteral("ToolsTab");
    case Tab::StickersTab: return QStringLiteral("StickersTab");
    case Tab::ImagesTab: return QStringLiteral("ImagesTab");
    case Tab::UsersTab: return QStringLiteral("UsersTab");
    case Tab::TagsTab: return QStringLiteral("TagsTab");
    case Tab::AllTab: return QStringLiteral("AllTab");
    case Tab::None: break;
    }
    return QStringLiteral("None");
}

// None falls to the images button, so there is a button for each value and Loaded can check the
// result without testing it.
QRadioButton* SearchResultsPage::Button(SearchPageTab tab) const
{
    switch (tab) {
    case Tab::ToolsTab: return ToolsBtn;
    case Tab::StickersTab: return StickersBtn;
    case Tab::UsersTab: return UsersBtn;
    case Tab::TagsTab: return TagsBtn;
    case Tab::AllTab: return AllBtn;
    case Tab::ImagesTab:
    case Tab::None: break;
    }
    return ImagesBtn;
}

// The list of the selected tab, even while the see-all grid covers it, because SeeAllContent
// leaves this pointer alone.
QAbstractItemModel* SearchResultsPage::ShownList() const
{
    return shown;
}

namespace {

// The page state's name of the text the page had searched for.
const QString KeptQuery = QStringLiteral("QueryText");

} // namespace

void SearchResultsPage::LoadState(LoadStateEventArgs& e)
{
    const QVariantMap state = GetStateDictionary(e);
    // An event without a page state and a state without the key both give an empty text, which
    // Loaded takes as nothing to restore.
    const QString restoredQuery = e.PageState ? e.PageState->value(KeptQuery).toString() : QString();
    FireAndForget(Loaded(state.value(QStringLiteral("TabToSelect")).toString(),
                         state.value(QStringLiteral("FromExplore")).toBool(), restoredQuery));
}

void SearchResultsPage::SaveState(SaveStateEventArgs& e)
{
    // Without a query the key is left out, and the page that is loaded from this state then starts
    // no search of its own.
    if (HasQuery())
        e.PageState.insert(KeptQuery, queryText);
}

// Finishes the start of the page after the history has been read. The tab is checked first, which
// already shows a list for it; a restored text is searched afterwards, so StartQuery replaces that
// list and the search runs in the tab just chosen.
QCoro::Task<void> SearchResultsPage::Loaded(QString tabToSelect, bool fromExplore, QString restoredQuery)
{
    const std::weak_ptr<const int> alive = lifetime;
    auto loading = history.Load();
    co_await loading;
    // The page can be deleted during the wait. The token copied before it lives in the coroutine,
    // so it can be asked when the members no longer exist.
    if (alive.expired())
        co_return;
    ShowHistory();
    PlaceBanners();
    // A visit from explore comes first, then the tab asked for, then the one stored last time.
    // Images is the fallback when nothing usable is stored, so it needs no place among the
    // candidates below. A tab asked for by a word other than "stickers" opens All.
    Tab tab = Tab::ImagesTab;
    if (fromExplore) {
        tab = Tab::AllTab;
    } else if (tabToSelect.isEmpty()) {
        const QString stored = LocalStorageManager::GetValue<QString>(SelectedTabKey);
        for (const Tab candidate : {Tab::AllTab, Tab::StickersTab, Tab::UsersTab, Tab::TagsTab, Tab::ToolsTab})
            if (stored == TabName(candidate))
                tab = candidate;
    } else {
        tab = tabToSelect == QLatin1String("stickers") ? Tab::StickersTab : Tab::AllTab;
    }
    // If the user has already picked this tab during the wait, the button is on, no signal is sent
    // and no second search starts.
    Button(tab)->setChecked(true);
    if (!restoredQuery.isEmpty()) {
        SearchTextBox->setText(restoredQuery);
        SearchInQuorbel();
    }
}

void SearchResultsPage::tab_Checked(SearchPageTab tab)
{
    if (tab == selectedTab)
        return;
    selectedTab = tab;
    SetSection(tab);
}

// Remembers the tab for the next visit and shows its list, asking the service again only when
// there is no filled list to go back to.
void SearchResultsPage::SetSection(SearchPageTab section)
{
    LocalStorageManager::SetValue(SelectedTabKey, TabName(section));
    Network::DataModel::NetworkDataModelBase* kept = nullptr;
    switch (section) {
    case Tab::ToolsTab: kept = toolsDataModel.get(); break;
    case Tab::StickersTab: kept = stickerDataModel.get(); break;
    case Tab::ImagesTab: kept = photoDataModel.get(); break;
    // Users and tags have a list to return to only while there is a query. Their suggestion cards
    // share one model, userOrTagCardDataModel, which may hold the cards of the other tab, so
    // without a query it is left to RunSearch to ask for them again.
    case Tab::UsersTab: kept = HasQuery() ? static_cast<Network::DataModel::NetworkDataModelBase*>(userDataModel.get())
                                          : nullptr; break;
    case Tab::TagsTab: kept = HasQuery() ? static_cast<Network::DataModel::NetworkDataModelBase*>(tagsDataModel.get())
                                         : nullptr; break;
    case Tab::AllTab: kept = allDataModel.get(); break;
    case Tab::None: return;
    }
    // A list that holds items is shown again as it is.
    if (kept && kept->rowCount() > 0) {
        Show(kept);
        return;
    }
    RunSearch(section);
}

// Makes the list of a tab and shows it. The All and Images lists are made once and shown again on
// later calls, until StartQuery drops them for a new text; the lists of the other tabs are
// replaced at each call.
void SearchResultsPage::RunSearch(SearchPageTab tab)
{
    switch (tab) {
    case Tab::AllTab:
        if (!allDataModel)
            allDataModel = std::make_unique<NetworkDataModel<CardData>>(
                Request<RequestController>(&Url::GetSearchAllUrl, QStringLiteral("q"), queryText));
        Show(allDataModel.get());
        break;
    case Tab::StickersTab:
        stickerDataModel = std::make_unique<Network::DataModel::InfiniteCardDataModel>(
            Paged(&Url::GetSearchStickersUrl, QStringLiteral("q"), queryText, 60));
        Show(stickerDataModel.get());
        break;
    case Tab::UsersTab:
        // Without a query the cards of suggested users; with one the users
        // found, paged.
        if (HasQuery()) {
            userDataModel = std::make_unique<NetworkDataModel<SimpleUser>>(
                Paged(&Url::GetSearchUserUrl, QStringLiteral("q"), queryText, 30));
            Show(userDataModel.get());
        } else {
            userOrTagCardDataModel = std::make_unique<NetworkDataModel<CardData>>(
                Request<RequestController>(&Url::GetSearchUsersCards, {}, {}));
            Show(userOrTagCardDataModel.get());
        }
        break;
    case Tab::TagsTab:
        if (HasQuery()) {
            // The tag search takes its text as "tag", where the other searches send "q".
            tagsDataModel = std::make_unique<NetworkDataModel<TagItem>>(
                Paged(&Url::GetSearchTagsUrl, QStringLiteral("tag"), queryText, 60));
            Show(tagsDataModel.get());
        } else {
            userOrTagCardDataModel = std::make_unique<NetworkDataModel<CardData>>(
                Request<RequestController>(&Url::GetSearchTagsCards, {}, {}));
            Show(userOrTagCardDataModel.get());
        }
        break;
    case Tab::ToolsTab: {
        auto request = Request<RequestController>(&Url::GetSearchToolsCard, QStringLiteral("q"), queryText);
        // Tool names are matched against the editor's, which are English.
        request->IgnoreLanguageCode = true;
        toolsDataModel = std::make_unique<Network::DataModel::ToolsSearchDataModel>(std::move(request));
        Show(toolsDataModel.get());
        break;
    }
    // A text entered while no tab is selected is searched as images, in line with the button that
    // None stands for in Button.
    case Tab::ImagesTab:
    case Tab::None:
        if (!photoDataModel)
            photoDataModel = std::make_unique<NetworkDataModel<CardData>>(
                Request<RequestController>(&Url::GetSearchPhotosCard, QStringLiteral("q"), queryText));
        Show(photoDataModel.get());
        break;
    }
}

// Makes a model the current list of the page and brings each widget that depends on it in line.
// The page's members own the models and this keeps a bare pointer, so whoever deletes the current
// one must clear the pointer or show another list, as StartQuery does.
void SearchResultsPage::Show(Network::DataModel::NetworkDataModelBase* list)
{
    shown = list;
    ResultsView->setModel(list);
    // The columns follow the number of cards as they come.
    if (list)
        for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            connect(list, signal, this, &SearchResultsPage::LayOutCards, Qt::UniqueConnection);
    // A model is shown again each time its tab comes back. The unique connection keeps these
    // visits from adding up, so one reset lays the cards out once.
    if (list)
        connect(list, &QAbstractItemModel::modelReset, this, &SearchResultsPage::LayOutCards, Qt::UniqueConnection);
    // The error display watches the same model as the view; the two must change together, or it
    // would report on a list that is not in sight.
    ResultsError->set_Model(list);
    if (list)
        list->States()->set_contentNoDataVisibilitydef(Platform::Visibility::Visible);
    // The Tools tab lists the tools of its cards.
    const bool tools = list && list == toolsDataModel.get();
    InfinitePhotosGridView->hide();
    // The list scrolled so far leaves the screen, and its button with it.
    BtnBorder->hide();
    ResultsView->setVisible(!tools);
    ToolsList->setVisible(tools);
    const bool stickers = list && list == stickerDataModel.get();
    // Hidden first for any tab. ShowShopStickers brings the row back only if the sticker cards
    // hold packages.
    ShopStickersList->setVisible(false);
    if (stickers) {
        // The packages come with the loaded cards. The call below covers a list that was filled
        // earlier, the connection one that is still loading.
        connect(stickerDataModel.get(), &Network::DataModel::NetworkDataModelBase::ItemsLoaded, this,
                &SearchResultsPage::ShowShopStickers, Qt::UniqueConnection);
        ShowShopStickers();
    }
    if (tools) {
        connect(toolsDataModel.get(), &Network::DataModel::NetworkDataModelBase::ItemsLoaded, this,
                &SearchResultsPage::ShowTools, Qt::UniqueConnection);
        ShowTools();
    }
}

// Fills the list from the start each time, so repeated calls while cards come in add no tool
// twice. Empty cards and items are skipped for both lists at once, which keeps row 3 of the widget
// the tool at index 3.
void SearchResultsPage::ShowTools()
{
    ToolsList->clear();
    shownTools.clear();
    if (!toolsDataModel)
        return;
    for (const std::shared_ptr<CardData>& card : toolsDataModel->Items())
        if (card && card->data)
            for (const std::shared_ptr<CardItem>& item : *card->data)
                if (item) {
                    shownTools << ToolItem::From(*item);
                    ToolsList->addItem(item->name);
                }
}

void SearchResultsPage::SeeAllContent(const std::shared_ptr<CardData>& card)
{
    // This must come before the grid is shown: checking the button runs Show, which hides the grid
    // and brings the results back. From another tab than All the page stays where it is.
    if (selectedTab == Tab::AllTab)
        ImagesBtn->setChecked(true);
    // The lambda keeps its own copy of the address, as the request uses it for later pages too,
    // after this method has returned.
    const QString address = card->content_url.toString();
    auto request = std::make_shared<PagingRequestController>(
        [address](IUrlRequest& controller) {
            // An address that already has a query is continued with "&", any other gets its first
            // "?". So "photos?kind=a" becomes "photos?kind=a&" and "photos" becomes "photos?",
            // each followed by the request's parameters.
            return address + (address.contains(u'?') ? u'&' : u'?') + controller.RequestProparties()->ToQueryText();
        },
        BaseRequestController::Type::Get);
    request->SetPageSize(SeeAllPageSize);
    request->PageSizeKey = QStringLiteral("limit");
    request->OffestKey = QStringLiteral("offset");
    oldPhotoDataModel = std::make_unique<SeeAllList>(std::move(request));
    QList<std::shared_ptr<Photo>> photos;
    if (card->data)
        for (const std::shared_ptr<CardItem>& item : *card->data)
            if (item)
                photos << item->ToPhoto();
    // Seeded before the grid takes the model, so the grid opens with the card's photos. A card
    // without data seeds nothing and the address alone fills the list.
    oldPhotoDataModel->Seed(photos);
    InfinitePhotosGridView->setModel(oldPhotoDataModel.get());
    ResultsError->set_Model(oldPhotoDataModel.get());
    ResultsView->hide();
    InfinitePhotosGridView->show();
}

// isVisibleTo leaves out whether the page itself is on screen, so the answer also holds while the
// page is hidden.
bool SearchResultsPage::SeeAllShown() const
{
    return InfinitePhotosGridView->isVisibleTo(this);
}

void SearchResultsPage::GoBack(BackKeyPressedEventArgs& e)
{
    // Back closes the see-all grid first, and the page stays.
    if (SeeAllShown()) {
        InfinitePhotosGridView->hide();
        BtnBorder->hide();
        ResultsView->show();
        // The tab's list was kept all the while, so going back asks the service for nothing. If
        // the grid was opened from All, this is the Images list, as SeeAllContent changed the tab.
        ResultsError->set_Model(shown);
        e.Handled = true;
        return;
    }
    BasePage::GoBack(e);
}

// A package without an id could not be opened by a click, so it gets neither a row nor an entry.
// The row of packages appears only if at least one is left.
void SearchResultsPage::ShowShopStickers()
{
    ShopStickersList->clear();
    shownPackages.clear();
    if (!stickerDataModel)
        return;
    for (const std::shared_ptr<CardData>& card : stickerDataModel->HeaderCards())
        if (card)
            for (const std::shared_ptr<ShopStickerItem>& package : *card->ShopStickersData())
                if (package && !package->package_uid.isEmpty()) {
                    shownPackages << package->package_uid;
                    ShopStickersList->addItem(package->title);
                }
    ShopStickersList->setVisible(!shownPackages.isEmpty());
}

void SearchResultsPage::ShopStickerItems_ItemClick(const QString& packageUid)
{
    // The pointer stands for the popup that is open now. Further clicks are dropped until the
    // callback below clears it.
    if (packageUid.isEmpty() || shopItemPopup)
        return;
    IShopItemPopup* const popup = IShopItemPopup::Create();
    if (!popup)
        return;
    shopItemPopup = popup;
    popup->SetShopItemUId(packageUid);
    popup->SetShopItemOpenSource(QStringLiteral("search"));
    popup->SetPopupSize(IShopItemPopup::SizeFor(size(), AppModel::IsInitialized() && AppModel::CurrentModel().IsPhone()));
    const std::weak_ptr<const int> alive = lifetime;
    // The callback may come after the page is gone, so it asks the token before it reads a member.
    // The second test keeps it from clearing the pointer to a different popup.
    popup->Show([this, alive, popup] {
        if (!alive.expired() && shopItemPopup == popup)
            shopItemPopup = nullptr;
    });
}

void SearchResultsPage::resizeEvent(QResizeEvent* event)
{
    BasePage::resizeEvent(event);
    // The side columns are settled first, since they take width from the lists. If that changes
    // the room for the cards, the viewport's own resize lays them out once more.
    const bool sides = HashtagRules::SideAdsVisible(IsPhone(), width());
    adSectionLeft->setVisible(sides);
    adSectionRight->setVisible(sides);
    LayOutCards();
    if (shopItemPopup)
        shopItemPopup->SetPopupSize(
            IShopItemPopup::SizeFor(size(), AppModel::IsInitialized() && AppModel::CurrentModel().IsPhone()));
}

// The tool is taken by value because the method waits for a picture, and the caller's copy may be
// gone by then. The steps are: remember the tool, open the picture chooser, wait on the pipe, then
// open the editor.
QCoro::Task<void> SearchResultsPage::HandleToolClick(ToolItem tool)
{
    const std::weak_ptr<const int> alive = lifetime;
    if (HasQuery()) {
        // Recorded before the name is changed below, so the history shows the name the user
        // clicked. A click on that entry comes back here with the unchanged tool and derives the
        // editor's name again.
        auto remembering = UpdateRecentSearch(RecentItemType::Tool, tool.url, tool.name, {}, tool);
        FireAndForget(std::move(remembering));
    }
    tool.name = ToolName(tool);
    selectedEffect = tool;
    ChoosePicNew::ChooseSingleImage(DestinationImagePipe(), false, false);
    // While this is set, OnActivate leaves the pipe alone. Otherwise a page that becomes active
    // again after the choice could throw away the picture before it is read here.
    pictureAsked = true;
    std::any value;
    try {
        auto waiting = IO::PipeManager::WaitAndReadAsync(DestinationImagePipe(), cts.Token());
        value = co_await waiting;
    } catch (const std::exception&) {
        co_return; // the page went away
    }
    if (alive.expired())
        co_return;
    pictureAsked = false;
    // The cast of a pointer gives null instead of throwing when the value is empty or of another
    // type, and then no editor opens.
    if (const IO::WFile* const picture = std::any_cast<IO::WFile>(&value))
        OpenEditor(*picture);
}

void SearchResultsPage::OpenEditor(IO::WFile picture)
{
    Platform::Frame* const frame = get_PageFrame();
    if (!frame || !selectedEffect)
        return;
    // Whatever an earlier click left is removed first, so the pipe holds just this tool.
    EditorComponentPipe().Clear();
    EditorComponentPipe().Write(*selectedEffect);
    // The editor takes the picture from the pipe.
    DestinationImagePipe().Clear();
    DestinationImagePipe().Write(std::move(picture));
    AnalyticsLogger::Instance().EditorOpen(QStringLiteral("browser"));
    // Both pipes must be filled by now: the editor is told only the name of the picture's pipe,
    // not given the picture itself.
    frame->Navigate(QStringLiteral("Editor"),
                    QVariantMap{{QStringLiteral("EditorOpenTime"), QDateTime::currentDateTimeUtc()},
                                {QStringLiteral("DestinationImagePipe"), DestinationImagePipe().Name()}});
}

void SearchResultsPage::SetGoToTopButtonState(bool visible)
{
    BtnBorder->setVisible(visible);
}

void SearchResultsPage::OnActivate()
{
    BasePage::OnActivate();
    // After the activation has returned, as the page's own work comes first.
    QTimer::singleShot(0, this, &SearchResultsPage::FillSideAds);
    // A picture left by another visit is never edited with this visit's tool.
    if (!pictureAsked && DestinationImagePipe().Any())
        DestinationImagePipe().Clear();
}

void SearchResultsPage::SearchInQuorbel()
{
    const QString text = SearchTextBox->text();
    // The same text again only brings the tab back: SetSection shows a filled list as it is, and
    // no history entry is made. The comparison is exact, so "cat" followed by a space counts as a
    // new text after "cat".
    if (text == queryText) {
        SetSection(selectedTab);
        return;
    }
    StartQuery(text);
}

void SearchResultsPage::StartQuery(const QString& text)
{
    queryText = text;
    // A text of blanks is searched like any other but not recorded. Once a real text has been
    // searched, the flag stays set, and from then on UpdateRecentSearch keeps what the user opens.
    if (!text.trimmed().isEmpty()) {
        recording = true;
        FireAndForget(UpdateRecentSearch(RecentItemType::Text, SearchHistory::TextIcon, text, {}));
    }
    // A new query drops every list of the old one.
    InfinitePhotosGridView->hide();
    BtnBorder->hide();
    // The view, the error display and the pointer let go of the list before the resets below
    // delete it.
    ResultsView->setModel(nullptr);
    ResultsError->set_Model(nullptr);
    shown = nullptr;
    userDataModel.reset();
    photoDataModel.reset();
    tagsDataModel.reset();
    allDataModel.reset();
    stickerDataModel.reset();
    toolsDataModel.reset();
    RunSearch(selectedTab);
}

QCoro::Task<void> SearchResultsPage::UpdateRecentSearch(RecentItemType type, QString photo, QString query,
                                                        QString photoId, std::optional<ToolItem> tool)
{
    // Only a page on which the user searched a text keeps what is opened.
    if (!recording)
        co_return;
    const std::weak_ptr<const int> alive = lifetime;
    RecentSearchItem item;
    item.ItemType = type;
    item.ItemPhoto = QUrl(photo);
    item.SearchQuery = query;
    item.PhotoID = photoId;
    item.Tool = std::move(tool);
    // Record changes the list before it first waits, so the rows drawn next already hold the new
    // entry. HistoryShown is sent twice, by ShowHistory and again when the store is done.
    auto recording_ = history.Record(std::move(item));
    ShowHistory();
    co_await recording_;
    if (!alive.expired())
        emit HistoryShown();
}

QCoro::Task<void> SearchResultsPage::ClearHistory()
{
    const std::weak_ptr<const int> alive = lifetime;
    // One stray click must not lose the history.
    auto asking = ConfirmActionPopup::Show(AppResources::search_clear_history(), AppResources::are_you_sure(),
                                           AppResources::gen_ok(), AppResources::gen_cancel());
    // A declined question and a page closed while it was open both end here, with the history
    // untouched.
    if (!co_await asking || alive.expired())
        co_return;
    auto clearing = history.Clear();
    ShowHistory();
    co_await clearing;
    if (alive.expired())
        co_return;
    emit HistoryShown();
    // The box's text is searched anew even when it was the last query, and
    // so starts the new history.
    StartQuery(SearchTextBox->text());
}

// Rows follow the order of the history one to one, since RecentItem_Click uses the row as index.
// Each change to the history must be followed by this call.
void SearchResultsPage::ShowHistory()
{
    RecentList->clear();
    for (const RecentSearchItem& item : history.Items())
        RecentList->addItem(item.ItemType == RecentItemType::Tag ? TextDirection::Tag(item.SearchQuery)
                                                                 : item.SearchQuery);
    ShowHistoryPictures();
    ClearHistoryBtn->setEnabled(!history.Items().isEmpty());
    emit HistoryShown();
}

void SearchResultsPage::ShowHistoryPictures()
{
    // A photo or a user kept in the history shows its picture beside the
    // text it was found by; a text or hashtag entry the packaged mark its
    // address names.
    const QSize side = RecentList->iconSize();
    // Both lengths bound the loop, so neither the widget nor the history is read past its end if
    // they differ for a moment.
    for (int row = 0; row < RecentList->count() && row < history.Items().size(); ++row) {
        const QUrl& address = history.Items().at(row).ItemPhoto;
        // The prefix test covers https as well as http. An address of another scheme, or an empty
        // picture from the cache, leaves the row with its text alone.
        if (address.scheme().startsWith(QLatin1String("http")) || address.scheme() == QLatin1String("ms-appx"))
            if (const QPixmap picture = historyPictures.Get(address.toString(), side); !picture.isNull())
                RecentList->item(row)->setIcon(QIcon(picture));
    }
}

void SearchResultsPage::RecentItem_Click(int row)
{
    if (row < 0 || row >= history.Items().size())
        return;
    // A copy, because the search started below reaches Record, which moves entries about; a
    // reference into the list could then point to another entry or to none.
    const RecentSearchItem item = history.Items().at(row);
    Platform::Frame* const frame = get_PageFrame();
    switch (item.ItemType) {
    case RecentItemType::Tag:
        if (frame) {
            auto explore = std::make_shared<ExploreDataItem>();
            explore->title = item.SearchQuery;
            frame->Navigate(QStringLiteral("HashtagPage"),
                            QVariantMap{{QStringLiteral("CurrentItem"), ExploreItemPipe::Put(std::move(explore))}});
        }
        return;
    case RecentItemType::Artist:
        // For an artist entry PhotoID holds the id of the user, as User_ItemClick and
        // UserGrid_ItemClick stored it.
        if (frame)
            frame->Navigate(QStringLiteral("ProfilePageNew"), QVariantMap{{QStringLiteral("UserId"), item.PhotoID}});
        return;
    case RecentItemType::Image:
        FireAndForget(OpenRecentPhoto(item.PhotoID));
        return;
    case RecentItemType::Tool:
        if (item.Tool)
            FireAndForget(HandleToolClick(*item.Tool));
        return;
    case RecentItemType::Text:
        break;
    }
    // Setting the text does not send returnPressed, so the search has to be started here.
    SearchTextBox->setText(item.SearchQuery);
    SearchInQuorbel();
}

// The history keeps only the id of a photo, so the photo is loaded first. The guarded pointer
// turns null if the page is deleted during the wait, and then no browser opens.
QCoro::Task<void> SearchResultsPage::OpenRecentPhoto(QString photoId)
{
    if (photoId.isEmpty())
        co_return;
    const QPointer<SearchResultsPage> self(this);
    auto photo = std::make_shared<Photo>();
    photo->set_id(photoId);
    // The photo as the service has it now; one it no longer returns opens
    // nothing.
    auto loading = PhotoExt::UpdatePhoto(photo);
    const bool found = co_await loading;
    if (!self || !found)
        co_return;
    PhotoBrowserPopup::Show(std::make_shared<PhotoListSource>(QList<std::shared_ptr<Photo>>{photo}), photo);
}

void SearchResultsPage::PhotoDataGrid_ItemClick(const QList<std::shared_ptr<Photo>>& photos,
                                                const std::shared_ptr<Photo>& photo)
{
    if (!photo)
        return;
    // The entry takes the query as its text and the thumbnail as its picture. Photos found by the
    // same text remain separate entries, as their ids differ.
    FireAndForget(UpdateRecentSearch(RecentItemType::Image, photo->thumbUrl().toString(), queryText, photo->id()));
    // The see-all grid pages on as the browser goes through it.
    if (InfinitePhotosGridView->isVisibleTo(this) && oldPhotoDataModel && oldPhotoDataModel->Items().contains(photo)) {
        PhotoBrowserPopup::Show(std::make_shared<PhotoModelSource>(oldPhotoDataModel.get()), photo);
        return;
    }
    PhotoBrowserPopup::Show(std::make_shared<PhotoListSource>(photos), photo);
}

void SearchResultsPage::User_ItemClick(const std::shared_ptr<SimpleUser>& user)
{
    Platform::Frame* const frame = get_PageFrame();
    if (!user || !frame)
        return;
    // The entry is named after the user and not after the query, because a click on it leads
    // straight to the profile.
    FireAndForget(UpdateRecentSearch(RecentItemType::Artist, user->photo(), user->username(), user->id()));
    frame->Navigate(QStringLiteral("ProfilePageNew"), QVariantMap{{QStringLiteral("UserId"), user->id()}});
}

void SearchResultsPage::UserGrid_ItemClick(const std::shared_ptr<ArtistItem>& artist)
{
    if (!artist)
        return;
    // A suggested user is kept only once the user searched for something.
    if (HasQuery())
        FireAndForget(UpdateRecentSearch(RecentItemType::Artist, artist->photo(), artist->username(), artist->id()));
    HookManager::Instance().Navigate(get_PageFrame(), QStringLiteral("quorbel://users?id=") + artist->id(), {}, nullptr);
}

void SearchResultsPage::TagGrid_ItemClick(const std::shared_ptr<TagItem>& tag)
{
    Platform::Frame* const frame = get_PageFrame();
    if (!tag || !frame)
        return;
    FireAndForget(UpdateRecentSearch(RecentItemType::Tag, SearchHistory::HashtagIcon, tag->tag, {}));
    auto explore = std::make_shared<ExploreDataItem>();
    explore->title = tag->tag;
    // A follow state that is not known is passed on as not followed.
    explore->is_follow = tag->Is_follow().value_or(false);
    frame->Navigate(QStringLiteral("HashtagPage"),
                    QVariantMap{{QStringLiteral("CurrentItem"), ExploreItemPipe::Put(std::move(explore))}});
}

void SearchResultsPage::SeeAll_Click(const std::shared_ptr<CardData>& card)
{
    Platform::Frame* const frame = get_PageFrame();
    if (!card || !frame)
        return;
    // A card's kind decides where its button leads: collage and grid cards follow their own link,
    // an infinite card opens in this page, and user, tag and sticker cards go to a tab or, for
    // some stickers, to a page of their own.
    switch (card->get_CardType()) {
    case CardType::PhotoCollageCard:
    case CardType::PhotoGridCard:
        HookManager::Instance().Navigate(frame, card->action, card->title, nullptr);
        return;
    case CardType::PhotoInfiniteCard:
        SeeAllContent(card);
        return;
    case CardType::UserCard:
        // Outside All the button does nothing, so suggestion cards on the Users tab do not lead
        // back to it. From All, checking the button searches users with the current query. Tag
        // cards below work alike.
        if (card->action.contains(QLatin1String("search")) && selectedTab == Tab::AllTab)
            UsersBtn->setChecked(true);
        return;
    case CardType::TagCard:
        if (card->action.contains(QLatin1String("search")) && selectedTab == Tab::AllTab)
            TagsBtn->setChecked(true);
        return;
    case CardType::StickerCard:
    case CardType::ShopStickerCard:
        // Only this exact link means the Stickers tab. Any other sticker card opens its own
        // address, and one without an address does nothing.
        if (card->action == QLatin1String("quorbel://search?type=stickers")) {
            StickersBtn->setChecked(true);
        } else if (!card->content_url.isEmpty()) {
            // A sticker card opens its stickers, each shown with its owner.
            frame->Navigate(QStringLiteral("StickerPage"),
                            QVariantMap{{QStringLiteral("ContentUrl"), card->content_url.toString()},
                                        {QStringLiteral("StickerPageTitle"), card->title},
                                        {QStringLiteral("ShowWithUsername"), true}});
        }
        return;
    default:
        return;
    }
}

// Until the app model exists the page counts as not being on a phone, since the model may not be
// asked before.
bool SearchResultsPage::IsPhone() const
{
    return AppModel::IsInitialized() && AppModel::CurrentModel().IsPhone();
}

namespace {

// The slot's ad in place of the one it held.
Platform::AdControl* PutAd(QWidget* slot, AdsBannerEnum size)
{
    // findChildren returns a list of its own, so deleting the ads does not disturb the loop. A
    // deleted widget also leaves its layout, and the slot ends up with one ad at most.
    for (Platform::AdControl* const old : slot->findChildren<Platform::AdControl*>(Qt::FindDirectChildrenOnly))
        delete old;
    Platform::AdControl* const ad = AdvertisingManager::Instance().GetAdControl(size, AdUnitEnum::homePages);
    if (ad)
        slot->layout()->addWidget(ad);
    return ad;
}

} // namespace

void SearchResultsPage::PlaceBanners()
{
    for (QWidget* const row : {BannersPanel1, BannersPanel2}) {
        // Undoes an earlier hide, so a row that once had no ad gets another chance.
        row->show();
        Platform::AdControl* const ad =
            PutAd(row, IsPhone() ? AdsBannerEnum::Banner320_50 : AdsBannerEnum::Banner728_90);
        if (!ad) {
            row->hide();
            continue;
        }
        // A row without an ad to show takes no room; other failures leave it.
        const QPointer<QWidget> held(row);
        connect(ad, &Platform::AdControl::ErrorOccurred, row, [held](Platform::AdErrorCode code) {
            if (held && code == Platform::AdErrorCode::NoAdAvailable)
                held->hide();
        });
    }
}

// Runs after each activation and replaces the ads of the one before. On a phone no side ad is
// asked for.
void SearchResultsPage::FillSideAds()
{
    if (IsPhone())
        return;
    for (QWidget* const side : {adSectionLeft, adSectionRight})
        PutAd(side, AdsBannerEnum::Banner160_600);
}

// Only listens: the event goes on to the base class. As a filter runs before the widget's own
// handling, the cards have their new size when the list reacts to the resize.
bool SearchResultsPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize
        && (watched == ResultsView->viewport() || watched == InfinitePhotosGridView->viewport()))
        LayOutCards();
    return BasePage::eventFilter(watched, event);
}

void SearchResultsPage::LayOutCards()
{
    // The list's width decides the columns; the cards share the room the
    // list lays out in, each with its gaps, so that many always fit in a row.
    for (SearchCardList* const cards : {ResultsView, InfinitePhotosGridView}) {
        // Counted from the width of the whole list and not of its viewport, so a scroll bar that
        // comes or goes does not change the number of columns. Without a model the count is 0,
        // which sets no limit.
        const int columns = Columns(cards->width(), cards->model() ? cards->model()->rowCount() : 0);
        // The list lays its items out in the width that is left once a scroll
        // bar that may come is set aside, shown or not; cards as wide as the
        // visible width wrap a column early.
        int room = cards->maximumViewportSize().width() - 1;
        if (cards->verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded)
            room -= cards->verticalScrollBar()->sizeHint().width();
        // Each card has a gap on both sides, hence twice the columns. With a room of 982, a
        // spacing of 4 and 3 columns, 24 goes to gaps and 958 / 3 gives 319; three such cards and
        // their gaps need 981 and fit. The lower limit of 1 covers a list too narrow for its gaps.
        const int cardWidth = std::max(1, (room - cards->spacing() * (2 * columns)) / columns);
        cards->SetCardSize(cardWidth, MinPhotoSize(cardWidth));
    }
}

} // namespace Quorbel
