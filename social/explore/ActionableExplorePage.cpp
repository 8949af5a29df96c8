/*
 * Shows the explore page: section cards above a paged photo list, or an offline state with recent
 * pictures. RefreshAsync runs UpdateInfo, which waits a limited time for a location, requests the
 * sections and ends in ShowSections or ShowOffline. SectionControl turns a section into a widget;
 * the photo section also feeds SetDataModel, which chains dataModel, photoView and listModel under
 * the list. Section widgets carry their section as a Tag, by which clicks are logged before Route
 * opens the target. QuickActions is one widget moved between both states. Coroutines that use the
 * page keep a QPointer and test it after waiting.
 */
#include "social/explore/ActionableExplorePage.h"
#include "shell/window/StyleSheetFontScaler.h"

#include "api/answers/FailureText.h"
#include "api/answers/ResponceHandler.h"
#include "api/answers/ResponceHandlerArray.h"
#include "api/answers/UnexpectedRecordException.h"
#include "api/client/Merovant.h"
#include "api/lists/InternetAccess.h"
#include "api/records/community/ActionableExplore.h"
#include "api/records/community/BannerData.h"
#include "api/records/community/ExploreDataItem.h"
#include "api/records/shop/IShopPromotionSource.h"
#include "api/records/common/LocalizedText.h"
#include "api/records/community/MultipleData.h"
#include "api/records/community/Photo.h"
#include "api/records/shop/ShopItem.h"
#include "api/records/shop/ShopItemData.h"
#include "api/records/community/ShopItemPromotingInPhotoCollectionDataModel.h"
#include "api/requests/RequestController.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "controls/ads/AdvertisingManager.h"
#include "platform/ads/AdControl.h"
#include "controls/banners/BannerCard.h"
#include "controls/banners/BannerCollection.h"
#include "controls/banners/BannerControlWithAds.h"
#include "controls/popups/ChoosePicFlow.h"
#include "controls/navigation/NavigationTiles.h"
#include "controls/text/TagsControl.h"
#include "api/signin/ISignInGate.h"
#include "core/async/FireAndForget.h"
#include "core/async/TaskCompletionSource.h"
#include "core/pipes/Pipe.h"
#include "import/chooser/ChoosePicRecentItem.h"
#include "import/chooser/ObservableItems.h"
#include "import/recents/ChoosePicFileManager.h"
#include "platform/ui/ElementLifetime.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PageRegistry.h"
#include "shell/widgets/ThemeIcon.h"
#include "foundation/analytics/AnalyticsLogger.h"
#include "shell/widgets/LoadingControl.h"
#include "navigation/links/HookManager.h"
#include "shell/popups/ShowMessage.h"
#include "social/browser/PhotoBrowserPopup.h"
#include "social/browser/PhotoItemsSource.h"
#include "social/feed/ColumnRules.h"
#include "social/photos/HeaderRowModel.h"
#include "social/photos/PhotoTileList.h"
#include "social/feed/BellButton.h"
#include "texts/AppResources.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

namespace Quorbel {

namespace {

using Section = std::shared_ptr<ActionableExplore>;
using Item = std::shared_ptr<ExploreDataItem>;
using InAppManagers::ChoosePicFileManager;

// A function-local static is made on first use, so SetClient may run before anything else here
// has. Null means that Client falls back to the shared instance.
std::shared_ptr<Merovant>& InstalledClient()
{
    static std::shared_ptr<Merovant> client;
    return client;
}

Merovant& Client() { return InstalledClient() ? *InstalledClient() : Merovant::Instance(); }

ActionableExplorePage::Router& InstalledRouter()
{
    static ActionableExplorePage::Router router;
    return router;
}

// An installed router takes the whole navigation and HookManager is then not called; an empty
// router, the initial state, leaves it to HookManager.
void Route(QWidget* frame, const QString& action, std::shared_ptr<const ExploreDataItem> moreInfo,
           const QVariantMap& analytics)
{
    if (InstalledRouter()) {
        InstalledRouter()(frame, action, std::move(moreInfo), analytics);
        return;
    }
    FireAndForget(HookManager::Instance().NavigateAsync(frame, action, std::move(moreInfo), QString(), nullptr,
                                                         analytics));
}

ActionableCardType CardTypeOf(const QString& type)
{
    for (const auto kind : {ActionableCardType::banner_card, ActionableCardType::tag_card,
                            ActionableCardType::navigation_card, ActionableCardType::photo_card}) {
        // The enum value is the index into these names, so their order must follow the enum. A
        // type that matches none of the four compared names gives none, for which SectionControl
        // builds nothing.
        static const char* const names[] = {"none", "banner_card", "tag_card", "navigation_card", "photo_card"};
        if (type == QLatin1String(names[static_cast<int>(kind)]))
            return kind;
    }
    return ActionableCardType::none;
}

// The section a control was built for.
Section TagOf(const QObject* control)
{
    // A control without the property yields an invalid variant, whose value is a null section.
    return control ? control->property("Tag").value<Section>() : nullptr;
}

// The photo section's entries as the tile list shows them: the photo of
// each entry (none for a shop item).
class PhotoEntries final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    static constexpr int ItemRole = Qt::UserRole + 1;

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != ItemRole)
            return QIdentityProxyModel::data(index, role);
        // The source is asked under the same role number and gives the whole entry; only its photo
        // is passed on. EntryAt needs the shop item too and therefore asks dataModel directly.
        const auto entry = QIdentityProxyModel::data(index, role).value<std::shared_ptr<MultipleData>>();
        return QVariant::fromValue(entry ? entry->Photo : std::shared_ptr<Photo>());
    }
};

QString Text(const nlohmann::json& value)
{
    // A string is taken as it is, because dump would put quotes round it. A number goes through
    // dump: 40.5 becomes the text 40.5.
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(value.dump());
}

} // namespace

// Builds the widgets and connections but does not ask for the sections; that waits for the page to
// be loaded. Widgets created without a parent get one once a layout takes them in.
ActionableExplorePage::ActionableExplorePage()
    : NotificationButton(BellButton::Create()),
      SearchBorder(new QPushButton(AppResources::search_hint())),
      DiscoverArtistsBtn(new QPushButton(AppResources::find_artists_discover_artists())), QuickActions(new QWidget),
      EditBtn(new QPushButton(LocalizedText("gen_edit", "Edit"))),
      CollageBtn(new QPushButton(LocalizedText("gen_collage", "Collage"))),
      DrawBtn(new QPushButton(LocalizedText("gen_draw", "Draw"))), ActionableExploreGrid(new QWidget),
      HeaderGrid(new QWidget), ActioableListView(new PhotoTileList(false)), NoNetworkStateGrid(new QFrame),
      UpdateView(new QFrame), OfflineText(new QLabel), CloseNetworkErrorBtn(new QPushButton(AppResources::gen_close())),
      RefreshNetworkErrorBtn(new QPushButton(LocalizedText("gen_retry", "Retry"))), RecentImageView(new QListWidget),
      ProgressRingCtrl(new QLabel(LocalizedText("gen_loading", "Loading…"))), LoadControl(new LoadingControl(this)),
      listModel(std::make_unique<HeaderRowModel>())
{
    setObjectName(PageType);
    SetPageTitle(LocalizedText("gen_explore", "Explore"));
    ActionableExploreGrid->setObjectName(QStringLiteral("ActionableExploreGrid"));
    HeaderGrid->setObjectName(QStringLiteral("HeaderGrid"));
    ActioableListView->setObjectName(QStringLiteral("ActioableListView"));
    NoNetworkStateGrid->setObjectName(QStringLiteral("NoNetworkStateGrid"));
    UpdateView->setObjectName(QStringLiteral("UpdateView"));
    RecentImageView->setObjectName(QStringLiteral("RecentImageView"));
    ProgressRingCtrl->setObjectName(QStringLiteral("ProgressRingCtrl"));

    rows = new QVBoxLayout(HeaderGrid);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    auto* cards = new QVBoxLayout(ActionableExploreGrid);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->addWidget(ActioableListView, 1);
    // The quick actions and the sections scroll away with the photos.
    QuickActions->setObjectName(QStringLiteral("QuickActions"));
    auto* const starts = new QHBoxLayout(QuickActions);
    starts->setContentsMargins(12, 10, 12, 10);
    starts->setSpacing(10);
    for (QPushButton* const button : {EditBtn, CollageBtn, DrawBtn}) {
        button->setMinimumSize(120, 40);
        button->setCursor(Qt::PointingHandCursor);
        starts->addWidget(button);
    }
    starts->addStretch(1);
    EditBtn->setObjectName(QStringLiteral("EditBtn"));
    CollageBtn->setObjectName(QStringLiteral("CollageBtn"));
    DrawBtn->setObjectName(QStringLiteral("DrawBtn"));
    ThemeIcon::Dress(*EditBtn, QStringLiteral("edit-image"));
    ThemeIcon::Dress(*CollageBtn, QStringLiteral("view-list-icons"));
    ThemeIcon::Dress(*DrawBtn, QStringLiteral("draw-brush"));
    ThemeIcon::Dress(*DiscoverArtistsBtn, QStringLiteral("user-others"));
    ThemeIcon::Dress(*RefreshNetworkErrorBtn, QStringLiteral("view-refresh"));
    ThemeIcon::Dress(*CloseNetworkErrorBtn, QStringLiteral("window-close"));
    connect(EditBtn, &QPushButton::clicked, this, [this] { QuickAction_Clicked(QuickAction::Edit); });
    connect(CollageBtn, &QPushButton::clicked, this, [this] { QuickAction_Clicked(QuickAction::Collage); });
    connect(DrawBtn, &QPushButton::clicked, this, [this] { QuickAction_Clicked(QuickAction::Draw); });
    // The header holds two parts: QuickActions, which comes and goes, and HeaderGrid with the
    // section rows. Clearing the rows in ShowSections therefore leaves the quick actions alone.
    auto* const listHeader = new QWidget;
    listHeader->setObjectName(QStringLiteral("ListHeader"));
    headerRows = new QVBoxLayout(listHeader);
    headerRows->setContentsMargins(0, 0, 0, 0);
    headerRows->setSpacing(0);
    headerRows->addWidget(QuickActions);
    headerRows->addWidget(HeaderGrid);
    ActioableListView->SetHeader(listHeader);
    ActioableListView->setModel(listModel.get());

    auto* bar = new QHBoxLayout(UpdateView);
    OfflineText->setObjectName(QStringLiteral("OfflineText"));
    OfflineText->setWordWrap(true);
    // ShowRecentPictures sets stretches in this bar by position: 0 is this space, 1 the text and
    // the last item the closing space. Adding an item before the text would break that.
    bar->addStretch(0);
    bar->addWidget(OfflineText, 1);
    bar->addWidget(RefreshNetworkErrorBtn);
    bar->addWidget(CloseNetworkErrorBtn);
    bar->addStretch(0);
    offlineBar = bar;
    RecentImageView->setViewMode(QListView::IconMode);
    RecentImageView->setIconSize(QSize(ChoosePicFileManager::ThumbSide, ChoosePicFileManager::ThumbSide));
    RecentImageView->setResizeMode(QListView::Adjust);
    RecentImageView->setMovement(QListView::Static);
    RecentImageView->setSpacing(6);
    auto* state = new QVBoxLayout(NoNetworkStateGrid);
    // QuickActions is later inserted at position 1, behind this space. With it the layout grows
    // from four items to five, and the closing space moves from position 3 to 4, which is why it
    // is found through count() - 1.
    state->addStretch(0);
    state->addWidget(UpdateView);
    state->addWidget(RecentImageView, 1);
    state->addStretch(0);
    offlineState = state;
    // Needs offlineBar and offlineState, so it comes after both are set. With no tiles yet it
    // hides the picture strip and the close button.
    ShowRecentPictures();
    NoNetworkStateGrid->setVisible(false);
    ProgressRingCtrl->setVisible(false);
    // Over the whole page, only while a recent picture opens.
    LoadControl->SetIsVisible(false);
    ProgressRingCtrl->setAlignment(Qt::AlignCenter);

    auto* middle = new QWidget;
    auto* middleLayout = new QVBoxLayout(middle);
    middleLayout->setContentsMargins(0, 0, 0, 0);
    middleLayout->addWidget(ProgressRingCtrl);
    middleLayout->addWidget(NoNetworkStateGrid, 1);
    middleLayout->addWidget(ActionableExploreGrid, 1);
    auto* content = new QWidget;
    auto* layout = new QHBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(SideAds.adSectionLeft);
    layout->addWidget(middle, 1);
    layout->addWidget(SideAds.adSectionRight);
    SetPageContent(content);
    SearchBorder->setObjectName(QStringLiteral("SearchBorder"));
    ThemeIcon::Dress(*SearchBorder, QStringLiteral("system-search"));
    SearchBorder->setCursor(Qt::IBeamCursor);
    SearchBorder->setMinimumWidth(280);
    SearchBorder->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 6px 12px; border-radius: 14px; "
                                               "border: 1px solid rgba(255, 255, 255, 60); color: #9a9aa4; }"));
    DiscoverArtistsBtn->setObjectName(QStringLiteral("DiscoverArtistsBtn"));
    DiscoverArtistsBtn->setFlat(true);
    DiscoverArtistsBtn->setCursor(Qt::PointingHandCursor);
    auto* const titleContent = new QWidget;
    auto* const title = new QHBoxLayout(titleContent);
    title->setContentsMargins(0, 0, 0, 0);
    title->addWidget(SearchBorder, 1);
    title->addWidget(DiscoverArtistsBtn);
    title->addWidget(NotificationButton);
    SetPageTitleContent(titleContent);
    connect(SearchBorder, &QPushButton::clicked, this, &ActionableExplorePage::SearchBorder_Tapped);
    connect(DiscoverArtistsBtn, &QPushButton::clicked, this, [this] { FireAndForget(DiscoverArtistsBtn_Click()); });
    badge = NotificationBadge::Attach(NotificationButton);

    connect(ActioableListView, &PhotoTileList::ViewportWidthChanged, this, [this](int width) { CheckPhotoSize(width); });
    // The list's own model gives photos only, so a shop tile is recognised through EntryAt.
    // Nothing returned means that the tile is not a shop item.
    ActioableListView->SetOtherTiles([this](const QModelIndex& index) -> std::optional<PhotoTileList::OtherTile> {
        const std::shared_ptr<MultipleData> entry = EntryAt(index);
        if (!entry || !entry->ShopItem)
            return std::nullopt;
        return PhotoTileList::OtherTile{entry->ShopItem->ShopItemBannerUrl(), entry->ShopItem->data()->name,
                                        AppResources::shop_get_now()};
    });
    // A tile opens by a click, Enter or a reader's press alike.
    connect(ActioableListView, &PhotoTileList::ZoneClicked, this, [this](const QModelIndex& index) {
        if (const std::shared_ptr<MultipleData> entry = EntryAt(index))
            ActioableListView_ItemClick(entry);
    });
    connect(ActioableListView, &RefreshableListView::RefreshRequested, this, [this] { Refresh(); });
    connect(ActioableListView->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { GoToTopScrollViewer_ViewChanged(ActioableListView); });
    connect(CloseNetworkErrorBtn, &QPushButton::clicked, this, [this] { UpdateView->setVisible(false); });
    connect(RefreshNetworkErrorBtn, &QPushButton::clicked, this, [this] {
        // Hidden until the outcome is known; ShowOffline brings it back if this request fails too.
        UpdateView->setVisible(false);
        Refresh();
    });
    connect(RecentImageView, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { FireAndForget(RecentImageView_ItemClick(RecentImageView->row(item))); });
    connect(NotificationButton, &QPushButton::clicked, this, [this] {
        if (handlers.NotificationButtonClicked)
            handlers.NotificationButtonClicked();
    });
    // The sections load once per page; later showings only renew the ads.
    connect(Platform::ElementLifetime::Of(this), &Platform::ElementLifetime::Loaded, this, [this] {
        // A failed first load leaves exploreData empty, so the next showing asks again.
        if (!exploreData)
            Refresh();
        SideAds.Reset();
    });
}

ActionableExplorePage::~ActionableExplorePage()
{
    // Members are destroyed before a widget's children, so the list would outlive listModel. It
    // lets go of the model while that still exists.
    ActioableListView->setModel(nullptr);
}

void ActionableExplorePage::RegisterPageType()
{
    Platform::PageRegistry::Register<ActionableExplorePage>(PageType);
}

void ActionableExplorePage::SetRouter(Router router)
{
    InstalledRouter() = std::move(router);
}

void ActionableExplorePage::SetClient(std::shared_ptr<Merovant> client)
{
    // Null returns to the shared instance. The client counts for all pages, as the holder is
    // static.
    InstalledClient() = std::move(client);
}

void ActionableExplorePage::SetNotifications(int ownCount, int followingCount)
{
    badge.SetNotifications(ownCount, followingCount);
}

bool ActionableExplorePage::IsScrollOnTop() const
{
    return ActioableListView->verticalScrollBar()->value() == 0;
}

void ActionableExplorePage::ScrollToTop()
{
    ActioableListView->verticalScrollBar()->setValue(0);
}

void ActionableExplorePage::QuickAction_Clicked(QuickAction action)
{
    using Flow = ChoosePicFlow::ChooserType;
    // Anything but Edit and Collage becomes Draw, so a new quick action needs its own case here.
    const Flow flow = action == QuickAction::Edit ? Flow::Edit : action == QuickAction::Collage ? Flow::Collage : Flow::Draw;
    // The edit flow's pick goes into the editor's pipe, which the home page
    // reads when it is active again.
    ChoosePicFlow::ShowFlow(IO::Pipe<IO::WFile>(OpenEditorPipe), flow);
}

void ActionableExplorePage::SearchBorder_Tapped()
{
    if (Platform::Frame* const frame = get_PageFrame(); frame && Platform::PageRegistry::IsRegistered(SearchPageType))
        frame->Navigate(SearchPageType, QVariantMap{{QStringLiteral("FromExplore"), true}});
}

QCoro::Task<void> ActionableExplorePage::DiscoverArtistsBtn_Click()
{
    const std::shared_ptr<ISignInGate> gate = ISignInGate::Current();
    if (!gate)
        co_return;
    // Signing in may take longer than the page lives, so the frame is fetched only after the page
    // is known to exist.
    const QPointer<ActionableExplorePage> page(this);
    auto asking = gate->SignUp(false);
    const bool signedIn = co_await asking;
    if (!page || !signedIn)
        co_return;
    if (Platform::Frame* const frame = get_PageFrame();
        frame && Platform::PageRegistry::IsRegistered(FindFriendsPageType))
        frame->Navigate(FindFriendsPageType);
}

void ActionableExplorePage::resizeEvent(QResizeEvent* event)
{
    BasePage::resizeEvent(event);
    // The loading cover is in no layout, so it is fitted to the page by hand.
    LoadControl->setGeometry(rect());
    SideAds.FitWidth(event->size().width());
}

QCoro::Task<void> ActionableExplorePage::RefreshAsync()
{
    // A refresh during another is dropped, so one UpdateInfo runs at a time.
    if (isRefreshing)
        co_return;
    const QPointer<ActionableExplorePage> self(this);
    isRefreshing = true;
    ProgressRingCtrl->setVisible(true);
    // A failed request ends inside UpdateInfo as the offline state, so the lines below also run
    // then and the next refresh is not locked out.
    co_await UpdateInfo();
    if (!self)
        co_return;
    ProgressRingCtrl->setVisible(false);
    isRefreshing = false;
}

QCoro::Task<std::pair<QString, QString>> ActionableExplorePage::Location()
{
    std::pair<QString, QString> location{QStringLiteral(""), QStringLiteral("")};
    try {
        const bool signedIn = Client().IsRegistered();
        // A signed-in user is asked for with a POST that carries an empty parameter set, anyone
        // else with a plain GET.
        RequestController request(&QuorbelRequestUrlConstructor::GetLocationForActionable,
                                  signedIn ? RequestController::Type::Post : RequestController::Type::Get);
        if (signedIn)
            request.SetRequestProparties(RequestParameters());
        const HttpAnswer answer = co_await request.DoRequestAsync();
        const ResponceHandler<Responce> handler(answer);
        if (handler.Error())
            co_return location;
        const nlohmann::json body = nlohmann::json::parse(answer.Body.constData(), answer.Body.constData() + answer.Body.size());
        const auto response = body.find("response");
        if (response == body.end() || !response->is_object())
            co_return location;
        const auto resolved = response->find("resolved_location");
        // A reply that reads well but resolves no place gives two null strings.
        if (resolved == response->end() || resolved->is_null()) {
            location = {QString(), QString()};
            co_return location;
        }
        // A call of at throws when the coordinates are missing or too few, and the catch below
        // takes it. Coordinates [40.5, 44.25] give "40.5" as the latitude and "44.25" as the
        // longitude in UpdateInfo.
        const nlohmann::json& coordinates = resolved->at("coordinates");
        location.first = Text(coordinates.at(0));
        location.second = Text(coordinates.at(1));
    } catch (...) {
        // Without a location the service answers its sections for anywhere.
    }
    co_return location;
}

// Two parties race to fill one completion source, the location request and a timer, and the caller
// gets what the first one set. Location catches its own failures, so a failed request fills the
// source at once and the wait need not run its full length.
QCoro::Task<std::pair<QString, QString>> ActionableExplorePage::LocationWithin(int waitMs)
{
    // The location's own request goes on after the wait; its answer then
    // finds the sections asked for already.
    const TaskCompletionSource<std::pair<QString, QString>> located;
    // The source is a parameter and not a capture: a coroutine copies its parameters into its
    // frame, while captures live in the lambda object, which is gone once this statement ends.
    auto forwarding = [](TaskCompletionSource<std::pair<QString, QString>> done) -> QCoro::Task<void> {
        auto locating = Location();
        done.TrySetResult(co_await locating);
    }(located);
    FireAndForget(std::move(forwarding));
    // The application is the timer's context, since the wait must end even when no page is left.
    QTimer::singleShot(waitMs, QCoreApplication::instance(),
                       [located] { located.TrySetResult(std::pair{QStringLiteral(""), QStringLiteral("")}); });
    auto waiting = located.Task();
    co_return co_await waiting;
}

QCoro::Task<void> ActionableExplorePage::UpdateInfo()
{
    const QPointer<ActionableExplorePage> self(this);
    const auto [latitude, longitude] = co_await LocationWithin(LocationWaitMs);
    if (!self)
        co_return;
    // An empty optional means no answer, while an empty list is an answer without sections and is
    // shown as such.
    std::optional<Sections> answer;
    std::exception_ptr failure;
    try {
        RequestController request(&QuorbelRequestUrlConstructor::GetActionableExploreUrl, RequestController::Type::Get);
        request.SetGetParam(RequestParameters{{QStringLiteral("latitude"), latitude},
                                              {QStringLiteral("longitude"), longitude}});
        const HttpAnswer http = co_await request.DoRequestAsync();
        if (!self)
            co_return;
        const ResponceHandlerArray<ActionableExplore> handler(http);
        if (!handler.Error() && handler.Result())
            answer = handler.Response();
        failure = handler.Error();
        // A body of null reads without an error, yet holds no sections: no
        // answer the page could show.
        if (!answer && !failure)
            failure = std::make_exception_ptr(UnexpectedRecordException());
    } catch (...) {
        // shown as the offline state below
        failure = std::current_exception();
    }
    // A failed request ends here too, also after the page went away.
    if (!self)
        co_return;
    // Stored before the state is shown, because ShowRecentPictures takes its words from it. A good
    // answer stores null and so clears an earlier failure.
    exploreFailure = failure;
    if (answer) {
        ShowSections(std::move(*answer));
        co_return;
    }
    ShowOffline();
}

void ActionableExplorePage::ShowSections(Sections sections)
{
    // takeAt hands the layout item to the caller, and deleting it does not delete its widget, so
    // both are deleted.
    while (QLayoutItem* row = rows->takeAt(0)) {
        delete row->widget();
        delete row;
    }
    NoNetworkStateGrid->setVisible(false);
    ActionableExploreGrid->setVisible(true);
    // A widget can be in one layout only: Qt takes it out of the offline state here, or, if it was
    // in this layout already, puts it back in first place.
    headerRows->insertWidget(0, QuickActions);
    exploreData = std::move(sections);
    // Null sections and unknown types get no row but keep their place in exploreData, so
    // CardPosition counts them: the third section is logged as 3 even when the second shows
    // nothing.
    for (const Section& section : *exploreData)
        if (QWidget* control = section ? SectionControl(section) : nullptr)
            rows->addWidget(control);
}

void ActionableExplorePage::ShowOffline()
{
    // Editing needs no service: the quick actions go with the offline state.
    offlineState->insertWidget(1, QuickActions, 0, Qt::AlignHCenter);
    // Sets the words for the failure just stored, with the tiles there are; each tile that
    // GetReentImage brings in later sets them anew.
    ShowRecentPictures();
    NoNetworkStateGrid->setVisible(true);
    // The bar may have been hidden by its close button or by a retry.
    UpdateView->setVisible(true);
    ActionableExploreGrid->setVisible(false);
    GetReentImage();
}

// Builds the widget for one section and returns null when the section adds no row. The Tag
// property set on it is how TagOf later finds the section from the clicked control.
QWidget* ActionableExplorePage::SectionControl(const Section& section)
{
    const QVariant tag = QVariant::fromValue(section);
    switch (CardTypeOf(section->type)) {
    case ActionableCardType::banner_card: {
        auto* carousel = new BannerControlWithAds;
        carousel->setContentsMargins(0, 0, 0, 18);
        carousel->Tag = tag;
        carousel->setProperty("Tag", tag);
        connect(carousel, &BannerStrip::BannerItemClicked, this,
                &ActionableExplorePage::MainBannerControl_BannerItemClicked);
        carousel->SetBanners(std::make_shared<BannerCollection>(
            section->BannersData() ? *section->BannersData() : QList<BannerCollection::Item>()));
        return carousel;
    }
    case ActionableCardType::tag_card: {
        auto* chips = new TagsControl;
        chips->setProperty("Tag", tag);
        connect(chips, &TagsControl::HshtagItem_Selected, this, &ActionableExplorePage::ExploreData_Clicked);
        chips->set_HashtagsData(section);
        return chips;
    }
    case ActionableCardType::navigation_card: {
        NavigationTiles* card = nullptr;
        // Any render type but grid gives the linear card, including an empty or unknown one.
        if (section->render_type == QLatin1String("grid")) {
            auto* square = new SquareNavigationCard;
            square->setContentsMargins(8, 12, 0, 0);
            square->NavigationCardColumnCount = section->columns_count;
            card = square;
        } else {
            card = new LinearNavigationCard;
            card->setContentsMargins(8, 12, 8, 0);
        }
        card->setProperty("Tag", tag);
        connect(card, &NavigationTiles::CardClicked, this, &ActionableExplorePage::ExploreData_Clicked);
        card->set_MainButtonsDataModel(section->data ? *section->data : QList<Item>());
        return card;
    }
    case ActionableCardType::photo_card: {
        // Set before SetDataModel, which reads its render type through CheckPhotoSize to size the
        // tiles.
        photosData = section;
        QWidget* header = section->PhotosHeaderVisibility() == Platform::Visibility::Visible ? PhotosHeader(*section)
                                                                                              : nullptr;
        if (header)
            header->setProperty("Tag", tag);
        // The photos go into the list and not into the rows, so they load even when the section
        // has no header and null is returned.
        SetDataModel(section->content_url);
        return header;
    }
    case ActionableCardType::none:
        break;
    }
    return nullptr;
}

QWidget* ActionableExplorePage::PhotosHeader(const ActionableExplore& section)
{
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("PhotosHeader"));
    auto* layout = new QVBoxLayout(header);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* adBorder = new QFrame;
    adBorder->setObjectName(QStringLiteral("PhotosHeaderAd"));
    auto* adLayout = new QVBoxLayout(adBorder);
    adLayout->setContentsMargins(0, 6, 0, 0);
    if (QWidget* ad = AdvertisingManager::Instance().GetAdControl(AdsBannerEnum::Banner728_90, AdUnitEnum::homePages))
        adLayout->addWidget(ad, 0, Qt::AlignHCenter);
    layout->addWidget(adBorder);
    auto* title = new QLabel(section.title);
    title->setObjectName(QStringLiteral("ContentHeaderTextStyle"));
    // The text comes from the service; as plain text it is shown literally, where QLabel would
    // otherwise render what looks like rich text.
    title->setTextFormat(Qt::PlainText);
    // The same room at both ends: the start's margin in either direction.
    title->setContentsMargins(12, 6, 12, 0);
    QFont font = title->font();
    font.setPixelSize(StyleSheetFontScaler::Pixels(18));
    font.setBold(true);
    title->setFont(font);
    layout->addWidget(title);
    auto* subtitle = new QLabel(section.subtitle);
    subtitle->setObjectName(QStringLiteral("SubtitleTextStyle"));
    subtitle->setTextFormat(Qt::PlainText);
    subtitle->setContentsMargins(12, 6, 12, 6);
    layout->addWidget(subtitle);
    return header;
}

std::shared_ptr<MultipleData> ActionableExplorePage::EntryAt(const QModelIndex& index) const
{
    // Rows of the list and rows of the photo model are counted apart; a negative number means that
    // the index is no photo row.
    const int row = listModel->PhotoRow(index);
    if (!dataModel || row < 0)
        return nullptr;
    return dataModel->data(dataModel->index(row, 0), PhotoEntries::ItemRole).value<std::shared_ptr<MultipleData>>();
}

void ActionableExplorePage::SetDataModel(const QString& contentUrl)
{
    // Taken apart from the top down: the list model lets go of photoView before that is destroyed,
    // and photoView goes before the dataModel it reads. Another order would pull a model from
    // under one still using it.
    listModel->SetPhotos(nullptr);
    photoView.reset();
    dataModel = std::make_unique<ShopItemPromotingInPhotoCollectionDataModel>(
        std::make_shared<RequestController>(QUrl(contentUrl), RequestController::Type::Get),
        IShopPromotionSource::Current());
    photoView = std::make_unique<PhotoEntries>();
    photoView->setSourceModel(dataModel.get());
    listModel->SetPhotos(photoView.get());
    // Sized here as well, since the render type may have changed while the width did not.
    CheckPhotoSize(ActioableListView->LayoutWidth());
    dataModel->fetchMore({});
    emit PropertyChanged(QStringLiteral("DataModel"));
}

void ActionableExplorePage::CheckPhotoSize(double width)
{
    // Without a photo section the ordinary grid applies. This runs for each width change and each
    // new model, and tiles are square: one size serves as width and height.
    const bool verticalGrid = photosData && photosData->render_type == QLatin1String("vertical_grid");
    const ColumnRules::ExploreSizes sizes = ColumnRules::ExploreItem(width, avgPhotoInfoSize, verticalGrid);
    singleImgWidth = sizes.Single;
    itemSize = sizes.Item;
    ActioableListView->SetTileSize(QSizeF(itemSize, itemSize), 4);
    emit PropertyChanged(QStringLiteral("ItemSize"));
}

void ActionableExplorePage::GetReentImage()
{
    // Pictures found earlier are kept. A list that stayed empty is replaced, so the next offline
    // state looks for recent pictures again.
    if (recentImageSources && recentImageSources->Count() > 0)
        return;
    recentImageSources = std::make_shared<RecentItems>();
    RecentImageView->clear();
    ShowRecentPictures();
    // Connected before the search starts, so that no insertion is missed.
    connect(recentImageSources.get(), &Controls::ObservableItemsSignals::Inserted, this,
            &ActionableExplorePage::AddRecentTile);
    emit PropertyChanged(QStringLiteral("RecentImageSources"));
    FireAndForget(ChoosePicFileManager::Instance().GetAllRecents(recentImageSources));
}

void ActionableExplorePage::ShowRecentPictures()
{
    // Without recent pictures the offline message and its retry stand in the
    // middle of the page, with no empty strip of pictures under them and no
    // way to close them onto a blank page.
    // The words are those of what the request met; without a connection,
    // with recent pictures, the invitation to edit one of them meanwhile.
    const bool any = RecentImageView->count() > 0;
    // Offline with pictures gives the invitation; offline without them gives the no-connection
    // words, as why stays empty. Online, a stored no-connection failure with pictures gives the
    // invitation too; otherwise the failure's own text is shown, and an empty one falls back to
    // the general words.
    const bool online = Network::DataModel::InternetAccess::IsOnline();
    const QString why = online ? FailureText::Of(exploreFailure) : QString();
    const bool noConnection = !online || why == FailureText::NoConnection();
    if (any && noConnection)
        OfflineText->setText(LocalizedText(
            "msg_no_internet", "No internet connection. Start editing one of your recent pictures meanwhile."));
    else if (!why.isEmpty())
        OfflineText->setText(why);
    else
        OfflineText->setText(online ? LocalizedText("gen_network_failed", "Connection failed")
                                    : FailureText::NoConnection());
    // Over the pictures the text takes the bar's width; alone it stands
    // with its retry in the middle.
    OfflineText->setWordWrap(any);
    // The bar has five items. Alone, the stretches are 1, 0, 0, 0, 1 and centre the text with its
    // retry; over pictures they are 0, 1, 0, 0, 0 and the text fills the bar.
    offlineBar->setStretch(0, any ? 0 : 1);
    offlineBar->setStretch(1, any ? 1 : 0);
    offlineBar->setStretch(offlineBar->count() - 1, any ? 0 : 1);
    RecentImageView->setVisible(any);
    CloseNetworkErrorBtn->setVisible(any);
    offlineState->setStretch(0, any ? 0 : 1);
    offlineState->setStretch(offlineState->count() - 1, any ? 0 : 1);
}

void ActionableExplorePage::AddRecentTile(int index)
{
    const Controls::ChoosePicRecentItem& recent = recentImageSources->At(index);
    QPixmap thumb;
    // The ready image is preferred and the file is read only without it. With neither, the tile is
    // blank but still inserted, so that later positions hold.
    if (!recent.Image.isNull())
        thumb = QPixmap::fromImage(recent.Image);
    else if (recent.WFile)
        thumb.load(recent.WFile->FileFullPath());
    auto* item = new QListWidgetItem(QIcon(thumb.scaled(RecentImageView->iconSize(), Qt::KeepAspectRatio,
                                                        Qt::SmoothTransformation)),
                                     QString());
    // The tile shows the picture alone: a screen reader says its file's name.
    item->setData(Qt::AccessibleTextRole,
                  recent.WFile ? recent.WFile->FileName() : AppResources::gen_photo());
    // The same index as in recentImageSources, since a click turns the row back into an index
    // there.
    RecentImageView->insertItem(index, item);
    ShowRecentPictures();
}

QCoro::Task<void> ActionableExplorePage::RecentImageView_ItemClick(int row)
{
    if (!recentImageSources || row < 0 || row >= recentImageSources->Count())
        co_return;
    const QPointer<ActionableExplorePage> self(this);
    LoadControl->SetIsVisible(true);
    LoadControl->raise();
    // Keeps a second picture from being opened while the first is still loading.
    RecentImageView->setEnabled(false);
    // A copy, because the list may change during the wait.
    const Controls::ChoosePicRecentItem recent = recentImageSources->At(row);
    try {
        std::optional<IO::WFile> file;
        if (recent.IsFile)
            file = co_await ChoosePicFileManager::PickSingleImageAsync(recent.FilePath, true);
        else
            file = co_await ChoosePicFileManager::Instance().GetRecentImageAsync(recent.key, {});
        // No file and no exception ends quietly: nothing is written and no message is shown.
        if (self && file) {
            // Written before the handler runs, so the picture is in the pipe when the handler is
            // told of it.
            IO::Pipe<IO::WFile>(OpenEditorPipe).Write(*file);
            if (handlers.CheckOpenEditorPipe)
                handlers.CheckOpenEditorPipe();
        }
    } catch (...) {
        if (self)
            ShowMessage::ShowErrorMessage(LocalizedText("msg_corrupted_file", "Corrupted file"));
    }
    if (!self)
        co_return;
    // Reached after success, an empty result and a failure alike, so the cover does not stay up.
    LoadControl->SetIsVisible(false);
    RecentImageView->setEnabled(true);
}

// Positions count from 1 in the order of the answer: index 0 gives 1. indexOf compares the
// pointers and gives -1 for a section not in the present list, which becomes 0. With nothing
// loaded there is no position.
std::optional<int> ActionableExplorePage::CardPosition(const Section& section) const
{
    if (!exploreData)
        return std::nullopt;
    return static_cast<int>(exploreData->indexOf(section)) + 1;
}

void ActionableExplorePage::LogAnalytics(const QVariant& cardContainer, const QVariant& clickedObj)
{
    const QString action = QStringLiteral("body_button_click");
    const QString source = QStringLiteral("explore");
    const Section section = cardContainer.value<Section>();
    // A click whose control carries no section is still logged, with the action and source alone.
    if (!section) {
        AnalyticsLogger::Instance().CardAction(action, std::nullopt, QString(), std::nullopt, QString(), source,
                                               QString(), QString(), QString());
        return;
    }
    QString title;
    // An item falls back to its title only when the original one is null, not when it is empty; a
    // banner has no such fallback.
    if (const Item item = clickedObj.value<Item>())
        title = item->orig_title.isNull() ? item->title : item->orig_title;
    else if (const auto banner = clickedObj.value<std::shared_ptr<BannerData>>())
        title = banner->orig_title;
    else
        title = QStringLiteral("");
    AnalyticsLogger::Instance().CardAction(action, CardPosition(section), section->type, std::nullopt,
                                           section->render_type, source, section->id, title, QString());
}

void ActionableExplorePage::MainBannerControl_BannerItemClicked(QObject* sender, const QVariant& section)
{
    const auto* card = qobject_cast<const BannerCard*>(sender);
    const std::shared_ptr<BannerData> banner = card ? card->Tag : nullptr;
    // Logged before the null check, so a click without a banner is counted though it opens
    // nothing.
    LogAnalytics(section, QVariant::fromValue(banner));
    if (!banner)
        return;
    // A banner made from an explore item keeps the item's link as its
    // action address.
    const QString link = banner->action.isEmpty() ? banner->action_url : banner->action;
    Route(get_PageFrame(), link, nullptr, {{QStringLiteral("shopOpenSource"), QStringLiteral("explore_banner")}});
}

void ActionableExplorePage::ExploreData_Clicked(QObject* sender, const Item& item)
{
    LogAnalytics(QVariant::fromValue(TagOf(sender)), QVariant::fromValue(item));
    if (!item)
        return;
    // The hashtag page then takes its colours and title from the chip.
    if (qobject_cast<TagsControl*>(sender))
        item->OpenFromExplore = true;
    // The item goes along as extra information, so the flag set above reaches whoever handles the
    // link.
    Route(get_PageFrame(), item->action, item, {{QStringLiteral("shopOpenSource"), QStringLiteral("explore_navig")}});
}

void ActionableExplorePage::ActioableListView_ItemClick(const std::shared_ptr<MultipleData>& entry)
{
    if (!dataModel || !entry)
        return;
    // A promoted package (its tile or its button) opens in the shop, which
    // the home page shows.
    if (entry->ShopItem) {
        if (handlers.ShopItemClicked)
            handlers.ShopItemClicked(entry->ShopItem);
        return;
    }
    // Counts from 0 and is negative when there is no photo to open. The log adds 1, so the first
    // photo is logged as 1 and a position of -1 as 0.
    const int position = dataModel->GetPhotoIndex(*entry);
    const QString source = QStringLiteral("explore");
    if (photosData)
        AnalyticsLogger::Instance().CardAction(QStringLiteral("photo_open"), CardPosition(photosData), photosData->type,
                                               position + 1, photosData->render_type, source, photosData->id, QString(),
                                               QString());
    else
        AnalyticsLogger::Instance().CardAction(QStringLiteral("photo_open"), std::nullopt, QString(), position + 1,
                                               QString(), source, QString(), QString(), QString());
    if (position < 0)
        return;
    // The browser goes through the page's own list, so that it pages on as
    // the grid does; a refresh may drop the list, which the source outlives.
    ShopItemPromotingInPhotoCollectionDataModel* const list = dataModel.get();
    auto browsed = std::make_shared<PhotoItemsSource>(
        list, [list] { return list->GetPhotos(); },
        [list](const std::shared_ptr<Photo>& photo) {
            // The browser names a photo while the list removes entries, so the entry is looked up
            // by photo identifier. Entries without a photo are passed over, and with no match the
            // answer is false.
            for (const std::shared_ptr<MultipleData>& item : list->Items())
                if (item->Photo && photo && item->Photo->id() == photo->id())
                    return list->RemoveItem(item);
            return false;
        });
    PhotoBrowserPopup::Show(std::move(browsed), position);
}

} // namespace Quorbel
