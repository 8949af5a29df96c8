#include "social/search/SearchResultsPage.h"

#include "api/lists/DataModelPageAdapter.h"
#include "api/lists/ModelStates.h"
#include "api/records/CardData.h"
#include "api/records/CardType.h"
#include "api/records/ExploreDataItem.h"
#include "api/records/Photo.h"
#include "api/records/TagItem.h"
#include "api/requests/PagingRequestController.h"
#include "api/requests/RequestController.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "api/users/SimpleUser.h"
#include "api/records/CardItem.h"
#include "controls/network/NetworkErrorControl.h"
#include "api/records/ShopStickerItem.h"
#include "controls/popups/ChoosePicNew.h"
#include "controls/popups/IShopItemPopup.h"
#include "shell/app/AppModel.h"
#include "core/pipes/PipeManager.h"
#include "shell/analytics/AnalyticsLogger.h"
#include "core/async/FireAndForget.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PageRegistry.h"
#include "shell/settings/LocalStorageManager.h"

#include <QButtonGroup>
#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace Quorbel {

namespace {

using Url = QuorbelRequestUrlConstructor;
using Network::DataModel::NetworkDataModel;
using Tab = SearchResultsPage::SearchPageTab;

constexpr int ItemRole = Qt::UserRole + 1;

// One line per result, whatever the tab holds.
QString Describe(const QModelIndex& index)
{
    const QVariant item = index.data(ItemRole);
    if (const auto card = item.value<std::shared_ptr<CardData>>())
        return card->title.isEmpty() ? card->type : card->title;
    if (const auto user = item.value<std::shared_ptr<SimpleUser>>())
        return QLatin1Char('@') + user->username();
    if (const auto tag = item.value<std::shared_ptr<TagItem>>())
        return QLatin1Char('#') + tag->tag;
    if (const auto photo = item.value<std::shared_ptr<Photo>>())
        return photo->mainTitle().isEmpty() ? photo->id() : photo->mainTitle();
    return {};
}

class ResultDelegate final : public QStyledItemDelegate {
public:
    explicit ResultDelegate(QListView* view) : QStyledItemDelegate(view), view(view) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return view->gridSize() - QSize(4, 4);
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painter->fillRect(option.rect.adjusted(0, 1, 0, -1), QColor(45, 45, 48));
        painter->setPen(Qt::white);
        painter->drawText(option.rect.adjusted(10, 0, -10, 0), Qt::AlignVCenter | Qt::AlignLeft, Describe(index));
    }

private:
    QListView* const view;
};

template<typename Controller>
std::shared_ptr<Controller> Request(QString (*address)(IUrlRequest&), const QString& key, const QString& query)
{
    auto request = std::make_shared<Controller>(address, BaseRequestController::Type::Get);
    if (!key.isEmpty())
        request->Parameters().Set(key, query);
    return request;
}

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
        FireAndForget(GetItemsAsync());
    }
};

SearchResultsPage::SearchResultsPage()
    : SearchTextBox(new QLineEdit), AllBtn(new QRadioButton(QStringLiteral("All"))),
      StickersBtn(new QRadioButton(QStringLiteral("Stickers"))), ImagesBtn(new QRadioButton(QStringLiteral("Images"))),
      UsersBtn(new QRadioButton(QStringLiteral("Users"))), TagsBtn(new QRadioButton(QStringLiteral("Tags"))),
      ToolsBtn(new QRadioButton(QStringLiteral("Tools"))), RecentList(new QListWidget),
      ClearHistoryBtn(new QPushButton(QStringLiteral("Clear history"))), ResultsView(new QListView),
      InfinitePhotosGridView(new QListView), ToolsList(new QListWidget), ShopStickersList(new QListWidget), ResultsError(new NetworkErrorControl)
{
    setObjectName(PageType);
    SetPageTitle(QStringLiteral("Search"));
    SearchTextBox->setObjectName(QStringLiteral("SearchTextBox"));
    SearchTextBox->setPlaceholderText(QStringLiteral("Search"));
    RecentList->setObjectName(QStringLiteral("RecentList"));
    ClearHistoryBtn->setObjectName(QStringLiteral("ClearHistoryBtn"));
    ResultsView->setObjectName(QStringLiteral("ResultsView"));
    ResultsError->setObjectName(QStringLiteral("ResultsError"));
    ResultsView->setItemDelegate(new ResultDelegate(ResultsView));
    ResultsView->setUniformItemSizes(true);
    // Cards in as many columns as the width holds.
    ResultsView->setViewMode(QListView::IconMode);
    ResultsView->setFlow(QListView::LeftToRight);
    ResultsView->setWrapping(true);
    ResultsView->setResizeMode(QListView::Adjust);
    ResultsView->setMovement(QListView::Static);
    ResultsView->setGridSize(QSize(minItemWidth, 40));
    ResultsView->viewport()->installEventFilter(this);
    RecentList->setMaximumHeight(180);

    auto* tabs = new QHBoxLayout;
    auto* group = new QButtonGroup(this);
    const std::pair<QRadioButton*, Tab> buttons[] = {{AllBtn, Tab::AllTab},     {StickersBtn, Tab::StickersTab},
                                                    {ImagesBtn, Tab::ImagesTab}, {UsersBtn, Tab::UsersTab},
                                                    {TagsBtn, Tab::TagsTab},     {ToolsBtn, Tab::ToolsTab}};
    for (const auto& [button, tab] : buttons) {
        button->setObjectName(TabName(tab).replace(QStringLiteral("Tab"), QStringLiteral("Btn")));
        group->addButton(button);
        tabs->addWidget(button);
        connect(button, &QRadioButton::toggled, this, [this, tab](bool on) { if (on) tab_Checked(tab); });
    }
    tabs->addStretch(1);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->addWidget(SearchTextBox);
    column->addLayout(tabs);
    auto* historyRow = new QHBoxLayout;
    historyRow->addWidget(new QLabel(QStringLiteral("Recent searches")));
    historyRow->addStretch(1);
    historyRow->addWidget(ClearHistoryBtn);
    column->addLayout(historyRow);
    column->addWidget(RecentList);
    column->addWidget(ResultsError);
    column->addWidget(ShopStickersList);
    column->addWidget(InfinitePhotosGridView, 1);
    InfinitePhotosGridView->setObjectName(QStringLiteral("InfinitePhotosGridView"));
    InfinitePhotosGridView->setItemDelegate(new ResultDelegate(InfinitePhotosGridView));
    InfinitePhotosGridView->setViewMode(QListView::IconMode);
    InfinitePhotosGridView->setWrapping(true);
    InfinitePhotosGridView->setResizeMode(QListView::Adjust);
    InfinitePhotosGridView->setGridSize(QSize(200, 40));
    InfinitePhotosGridView->hide();
    column->addWidget(ResultsView, 1);
    ShopStickersList->setObjectName(QStringLiteral("ShopStickersList"));
    ShopStickersList->setMaximumHeight(90);
    ShopStickersList->hide();
    connect(ShopStickersList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ShopStickerItems_ItemClick(ShopStickersList->row(item)); });
    column->addWidget(ToolsList, 1);
    ToolsList->setObjectName(QStringLiteral("ToolsList"));
    ToolsList->hide();
    connect(ToolsList, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int row = ToolsList->row(item);
        if (row >= 0 && row < shownTools.size())
            FireAndForget(HandleToolClick(shownTools.at(row)));
    });
    setAutoFillBackground(true);
    SetPageContent(content);

    connect(SearchTextBox, &QLineEdit::returnPressed, this, &SearchResultsPage::SearchInQuorbel);
    connect(ClearHistoryBtn, &QPushButton::clicked, this, [this] { FireAndForget(ClearHistory()); });
    connect(ResultsView, &QListView::clicked, this, &SearchResultsPage::Item_Click);
    connect(RecentList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { RecentItem_Click(RecentList->row(item)); });
}

SearchResultsPage::~SearchResultsPage()
{
    // Ends the wait for a picture.
    cts.Cancel();
}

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

int SearchResultsPage::Columns(double width)
{
    if (!std::isfinite(width) || width < minItemWidth)
        return 1;
    return std::max(1, static_cast<int>(width / minItemWidth));
}

double SearchResultsPage::CardWidth(double width)
{
    if (!std::isfinite(width) || width <= 0)
        return 0;
    return width / Columns(width);
}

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

QAbstractItemModel* SearchResultsPage::ShownList() const
{
    return shown;
}

void SearchResultsPage::LoadState(LoadStateEventArgs& e)
{
    const QVariantMap state = GetStateDictionary(e);
    FireAndForget(Loaded(state.value(QStringLiteral("TabToSelect")).toString(),
                         state.value(QStringLiteral("FromExplore")).toBool()));
}

QCoro::Task<void> SearchResultsPage::Loaded(QString tabToSelect, bool fromExplore)
{
    const std::weak_ptr<const int> alive = lifetime;
    auto loading = history.Load();
    co_await loading;
    if (alive.expired())
        co_return;
    ShowHistory();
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
    Button(tab)->setChecked(true);
}

void SearchResultsPage::tab_Checked(SearchPageTab tab)
{
    if (tab == selectedTab)
        return;
    selectedTab = tab;
    SetSection(tab);
}

void SearchResultsPage::SetSection(SearchPageTab section)
{
    LocalStorageManager::SetValue(SelectedTabKey, TabName(section));
    Network::DataModel::NetworkDataModelBase* kept = nullptr;
    switch (section) {
    case Tab::ToolsTab: kept = toolsDataModel.get(); break;
    case Tab::StickersTab: kept = stickerDataModel.get(); break;
    case Tab::ImagesTab: kept = photoDataModel.get(); break;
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
    case Tab::ImagesTab:
    case Tab::None:
        if (!photoDataModel)
            photoDataModel = std::make_unique<NetworkDataModel<CardData>>(
                Request<RequestController>(&Url::GetSearchPhotosCard, QStringLiteral("q"), queryText));
        Show(photoDataModel.get());
        break;
    }
}

void SearchResultsPage::Show(Network::DataModel::NetworkDataModelBase* list)
{
    shown = list;
    ResultsView->setModel(list);
    ResultsError->set_Model(list);
    if (list)
        list->States()->set_contentNoDataVisibilitydef(Platform::Visibility::Visible);
    // The Tools tab lists the tools of its cards.
    const bool tools = list && list == toolsDataModel.get();
    InfinitePhotosGridView->hide();
    ResultsView->setVisible(!tools);
    ToolsList->setVisible(tools);
    const bool stickers = list && list == stickerDataModel.get();
    ShopStickersList->setVisible(false);
    if (stickers) {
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
    if (selectedTab == Tab::AllTab)
        ImagesBtn->setChecked(true);
    const QString address = card->content_url.toString();
    auto request = std::make_shared<PagingRequestController>(
        [address](IUrlRequest& controller) {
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
    oldPhotoDataModel->Seed(photos);
    InfinitePhotosGridView->setModel(oldPhotoDataModel.get());
    ResultsError->set_Model(oldPhotoDataModel.get());
    ResultsView->hide();
    InfinitePhotosGridView->show();
}

bool SearchResultsPage::SeeAllShown() const
{
    return InfinitePhotosGridView->isVisibleTo(this);
}

void SearchResultsPage::GoBack(BackKeyPressedEventArgs& e)
{
    // Back closes the see-all grid first, and the page stays.
    if (SeeAllShown()) {
        InfinitePhotosGridView->hide();
        ResultsView->show();
        ResultsError->set_Model(shown);
        e.Handled = true;
        return;
    }
    BasePage::GoBack(e);
}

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

void SearchResultsPage::ShopStickerItems_ItemClick(int row)
{
    if (row < 0 || row >= shownPackages.size() || shopItemPopup)
        return;
    IShopItemPopup* const popup = IShopItemPopup::Create();
    if (!popup)
        return;
    shopItemPopup = popup;
    popup->SetShopItemUId(shownPackages.at(row));
    popup->SetShopItemOpenSource(QStringLiteral("search"));
    popup->SetPopupSize(IShopItemPopup::SizeFor(size(), AppModel::IsInitialized() && AppModel::CurrentModel().IsPhone()));
    const std::weak_ptr<const int> alive = lifetime;
    popup->Show([this, alive, popup] {
        if (!alive.expired() && shopItemPopup == popup)
            shopItemPopup = nullptr;
    });
}

void SearchResultsPage::resizeEvent(QResizeEvent* event)
{
    BasePage::resizeEvent(event);
    if (shopItemPopup)
        shopItemPopup->SetPopupSize(
            IShopItemPopup::SizeFor(size(), AppModel::IsInitialized() && AppModel::CurrentModel().IsPhone()));
}

QCoro::Task<void> SearchResultsPage::HandleToolClick(ToolItem tool)
{
    const std::weak_ptr<const int> alive = lifetime;
    if (HasQuery())
        FireAndForget(UpdateRecentSearch(RecentItemType::Tool, tool.url, tool.name, {}));
    tool.name = ToolName(tool);
    selectedEffect = tool;
    ChoosePicNew::ChooseSingleImage(DestinationImagePipe(), false, false);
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
    if (const IO::WFile* const picture = std::any_cast<IO::WFile>(&value))
        OpenEditor(*picture);
}

void SearchResultsPage::OpenEditor(IO::WFile picture)
{
    Platform::Frame* const frame = get_PageFrame();
    if (!frame || !selectedEffect)
        return;
    EditorComponentPipe().Clear();
    EditorComponentPipe().Write(*selectedEffect);
    // The editor takes the picture from the pipe.
    DestinationImagePipe().Clear();
    DestinationImagePipe().Write(std::move(picture));
    AnalyticsLogger::Instance().EditorOpen(QStringLiteral("browser"));
    frame->Navigate(QStringLiteral("Editor"),
                    QVariantMap{{QStringLiteral("EditorOpenTime"), QDateTime::currentDateTimeUtc()},
                                {QStringLiteral("DestinationImagePipe"), DestinationImagePipe().Name()}});
}

void SearchResultsPage::OnActivate()
{
    BasePage::OnActivate();
    // A picture left by another visit is never edited with this visit's tool.
    if (!pictureAsked && DestinationImagePipe().Any())
        DestinationImagePipe().Clear();
}

void SearchResultsPage::SearchInQuorbel()
{
    const QString text = SearchTextBox->text();
    if (text == queryText) {
        SetSection(selectedTab);
        return;
    }
    queryText = text;
    if (!text.trimmed().isEmpty()) {
        recording = true;
        FireAndForget(UpdateRecentSearch(RecentItemType::Text, SearchHistory::TextIcon, text, {}));
    }
    // A new query drops every list of the old one.
    InfinitePhotosGridView->hide();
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
                                                        QString photoId)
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
    auto recording_ = history.Record(std::move(item));
    ShowHistory();
    co_await recording_;
    if (!alive.expired())
        emit HistoryShown();
}

QCoro::Task<void> SearchResultsPage::ClearHistory()
{
    const std::weak_ptr<const int> alive = lifetime;
    auto clearing = history.Clear();
    ShowHistory();
    co_await clearing;
    if (!alive.expired())
        emit HistoryShown();
}

void SearchResultsPage::ShowHistory()
{
    RecentList->clear();
    for (const RecentSearchItem& item : history.Items())
        RecentList->addItem(item.ItemType == RecentItemType::Tag ? QLatin1Char('#') + item.SearchQuery
                                                                 : item.SearchQuery);
    ClearHistoryBtn->setEnabled(!history.Items().isEmpty());
    emit HistoryShown();
}

void SearchResultsPage::RecentItem_Click(int row)
{
    if (row < 0 || row >= history.Items().size())
        return;
    const RecentSearchItem item = history.Items().at(row);
    Platform::Frame* const frame = get_PageFrame();
    if (item.ItemType == RecentItemType::Tag && frame) {
        auto explore = std::make_shared<ExploreDataItem>();
        explore->title = item.SearchQuery;
        frame->Navigate(QStringLiteral("HashtagPage"),
                        QVariantMap{{QStringLiteral("CurrentItem"),
                                     QVariant::fromValue(std::shared_ptr<const ExploreDataItem>(explore))}});
        return;
    }
    if (item.ItemType == RecentItemType::Artist && frame) {
        frame->Navigate(QStringLiteral("ProfilePageNew"), QVariantMap{{QStringLiteral("UserId"), item.PhotoID}});
        return;
    }
    SearchTextBox->setText(item.SearchQuery);
    SearchInQuorbel();
}

void SearchResultsPage::Item_Click(const QModelIndex& index)
{
    const QVariant value = index.data(ItemRole);
    Platform::Frame* const frame = get_PageFrame();
    if (!frame)
        return;
    if (const auto user = value.value<std::shared_ptr<SimpleUser>>()) {
        FireAndForget(UpdateRecentSearch(RecentItemType::Artist, user->photo(), user->username(), user->id()));
        frame->Navigate(QStringLiteral("ProfilePageNew"), QVariantMap{{QStringLiteral("UserId"), user->id()}});
    } else if (const auto tag = value.value<std::shared_ptr<TagItem>>()) {
        FireAndForget(UpdateRecentSearch(RecentItemType::Tag, SearchHistory::HashtagIcon, tag->tag, {}));
        auto explore = std::make_shared<ExploreDataItem>();
        explore->title = tag->tag;
        explore->is_follow = tag->Is_follow().value_or(false);
        frame->Navigate(QStringLiteral("HashtagPage"),
                        QVariantMap{{QStringLiteral("CurrentItem"),
                                     QVariant::fromValue(std::shared_ptr<const ExploreDataItem>(explore))}});
    } else if (const auto card = value.value<std::shared_ptr<CardData>>();
               card && card->get_CardType() == CardType::PhotoInfiniteCard) {
        SeeAllContent(card);
    } else if (card && card->type.contains(QLatin1String("sticker")) && !card->content_url.isEmpty()) {
        // A sticker card opens its stickers, each shown with its owner.
        frame->Navigate(QStringLiteral("StickerPage"),
                        QVariantMap{{QStringLiteral("ContentUrl"), card->content_url.toString()},
                                    {QStringLiteral("StickerPageTitle"), card->title},
                                    {QStringLiteral("ShowWithUsername"), true}});
    }
}

bool SearchResultsPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ResultsView->viewport() && event->type() == QEvent::Resize) {
        // A pixel to spare, or the last column wraps.
        const double available = ResultsView->viewport()->width() - 2;
        const int width = static_cast<int>(std::floor(CardWidth(available)));
        ResultsView->setGridSize(QSize(std::max(width, 1), 40));
    }
    return BasePage::eventFilter(watched, event);
}

} // namespace Quorbel
