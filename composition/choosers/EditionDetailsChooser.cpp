/*
 * Runs the chooser page for stickers and frames: it loads categories, shows the tiles of the
 * selected one and hands the choice back through a pipe. LoadState fixes the mode and starts the
 * load once; packaged categories appear first and the others are inserted as they arrive. A
 * category click goes through ChangeCategory to ShowItems, ShowPreviews or the discover section.
 * List rows serve as indexes into the member lists, so a list and its tiles must be refilled
 * together. Coroutines that touch the page after a wait first check a weak reference to m_alive.
 */
#include "composition/choosers/EditionDetailsChooser.h"

#include "core/async/OperationCanceledException.h"

#include "composition/choosers/ChooserSizing.h"
#include "composition/choosers/ChooserTiles.h"
#include "composition/choosers/IChooserShop.h"
#include "composition/choosers/RightTap.h"
#include "api/lists/DataModelCollection.h"
#include "shell/pages/DataModelPageAdapter.h"
#include "api/users/IUserSession.h"
#include "resources/EditionsDetailsManager.h"
#include "resources/RecentSelectedResourceManager.h"
#include "resources/StickersResourceManager.h"
#include "controls/popups/IShopItemPopup.h"
#include "core/async/FireAndForget.h"
#include "core/async/OperationCanceledException.h"
#include "foundation/analytics/AnalyticsLogger.h"
#include "shell/window/AppModel.h"
#include "shell/widgets/LoadingControl.h"
#include "shell/widgets/InPlacePress.h"
#include "shell/widgets/PageActions.h"
#include "shell/widgets/ThemeIcon.h"
#include "shop/packages/DownloadProgressText.h"
#include "texts/AppResources.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace Quorbel::Choosers {

using Resources::Category;
using Resources::Detail;
using Resources::ShopCategory;

namespace {

// ItemIcon holds either a decoded picture or an address. Anything but a string gives an empty
// address, which LoadIcon ignores.
QString CategoryIconAddress(const Category& category)
{
    const QVariant icon = category.ItemIcon();
    return icon.typeId() == QMetaType::QString ? icon.toString() : QString();
}

QString TextOr(const char* key, const char* fallback)
{
    return AppResources::GetString(QString::fromLatin1(key)).value_or(QString::fromLatin1(fallback));
}

// What a tile of the chooser's list is, for the name of one without a caption.
QString TileKind(ResourceChooserPageType type)
{
    return type == ResourceChooserPageType::Frame || type == ResourceChooserPageType::CollageFrame
               ? AppResources::gen_frame()
               : AppResources::gen_sticker();
}

} // namespace

EditionDetailsChooser::EditionDetailsChooser(QWidget* parent) : BasePage(parent)
{
    // Both sizes must be set before InitializeComponent, which derives the strips' tile sizes and
    // fixed heights from ItemPreviewSize. avgItemSize is read later, at each resize of MainGrid.
    const bool phone = AppModel::CurrentModel().IsPhone();
    avgItemSize = phone ? 100 : 130;
    ItemPreviewSize = phone ? 65 : 85;
    InitializeComponent();
    SetPageModel(new Network::DataModel::DataModelCollection(this));
}

void EditionDetailsChooser::SetPageModel(Network::DataModel::IDataModel* model)
{
    m_pageModel = model;
    SetModel(new Network::DataModel::DataModelPageAdapter(*model));
}

// Categories are shared objects and can outlive the page, so their change callbacks are taken back
// here. The end of m_alive then tells suspended coroutines to leave the page alone.
EditionDetailsChooser::~EditionDetailsChooser() { DropCategoryIconFollowers(); }

void EditionDetailsChooser::InitializeComponent()
{
    setObjectName(QStringLiteral("EditionDetailsChooser"));
    SetPageHeaderVisibility(false);
    auto* content = new QWidget(this);
    auto* root = new QVBoxLayout(content);
    root->setContentsMargins(4, 4, 4, 4);

    auto* bar = new QHBoxLayout;
    ClosePageBtn = new QPushButton(AppResources::gen_close(), content);
    ClosePageBtn->setObjectName(QStringLiteral("ClosePageBtn"));
    PageActions::Cancel(*ClosePageBtn);
    SelectedCategoryBlock = new QLabel(content);
    SelectedCategoryBlock->setObjectName(QStringLiteral("SelectedCategoryBlock"));
    // Shows a category's name as it stands; by default QLabel would render text that looks like
    // HTML.
    SelectedCategoryBlock->setTextFormat(Qt::PlainText);
    SearchBoxBlock = new QWidget(content);
    auto* searchRow = new QHBoxLayout(SearchBoxBlock);
    searchRow->setContentsMargins(0, 0, 0, 0);
    SearchTextBox = new QLineEdit(SearchBoxBlock);
    SearchTextBox->setObjectName(QStringLiteral("SearchTextBox"));
    SearchTextBox->setPlaceholderText(AppResources::stickers_search());
    searchRow->addWidget(SearchTextBox);
    StickersManipulatitionBtn = new QPushButton(content);
    StickersManipulatitionBtn->setObjectName(QStringLiteral("StickersManipulatitionBtn"));
    // Hidden until there is something to add or delete: UpCornerActionString decides its
    // visibility along with its label.
    StickersManipulatitionBtn->setVisible(false);
    bar->addWidget(ClosePageBtn);
    bar->addWidget(SelectedCategoryBlock, 1);
    bar->addWidget(SearchBoxBlock, 1);
    bar->addWidget(StickersManipulatitionBtn);
    root->addLayout(bar);

    SelectedStickers = new QWidget(content);
    auto* selectedRow = new QHBoxLayout(SelectedStickers);
    selectedRow->setContentsMargins(0, 0, 0, 0);
    SelectedStickersView = ChooserTiles::MakeStrip(SelectedStickers, QStringLiteral("SelectedStickersView"));
    ChooserTiles::SetTileSize(SelectedStickersView, static_cast<int>(ItemPreviewSize));
    // The 30 leaves room for the cell, which is 24 higher than the picture: 85 gives a cell of 109
    // in a strip of 115.
    SelectedStickersView->setFixedHeight(static_cast<int>(ItemPreviewSize) + 30);
    selectedRow->addWidget(SelectedStickersView);
    SelectedStickers->setVisible(false);
    root->addWidget(SelectedStickers);

    CategoriesView = ChooserTiles::MakeStrip(content, QStringLiteral("CategoriesView"));
    ChooserTiles::SetTileSize(CategoriesView, 64);
    CategoriesView->setFixedHeight(100);
    root->addWidget(CategoriesView);

    MainGrid = new QWidget(content);
    MainGrid->setObjectName(QStringLiteral("MainGrid"));
    auto* main = new QVBoxLayout(MainGrid);
    main->setContentsMargins(0, 0, 0, 0);
    ShopInfoHeaderVisibility = new QWidget(MainGrid);
    auto* shopRow = new QHBoxLayout(ShopInfoHeaderVisibility);
    ShopInfoTitle = new QLabel(ShopInfoHeaderVisibility);
    ShopInfoTitle->setTextFormat(Qt::PlainText);
    InstallButton = new QPushButton(AppResources::gen_install(), ShopInfoHeaderVisibility);
    InstallButton->setObjectName(QStringLiteral("InstallButton"));
    InstallProgressBlock = new QLabel(ShopInfoHeaderVisibility);
    InstallProgressBlock->setObjectName(QStringLiteral("InstallProgressBlock"));
    CancelInstallButton = new QPushButton(AppResources::gen_cancel(), ShopInfoHeaderVisibility);
    CancelInstallButton->setObjectName(QStringLiteral("CancelInstallButton"));
    ThemeIcon::Dress(*InstallButton, QStringLiteral("download"));
    ThemeIcon::Dress(*CancelInstallButton, QStringLiteral("dialog-cancel"));
    shopRow->addWidget(ShopInfoTitle, 1);
    shopRow->addWidget(InstallProgressBlock);
    shopRow->addWidget(InstallButton);
    shopRow->addWidget(CancelInstallButton);
    InstallProgressBlock->setVisible(false);
    CancelInstallButton->setVisible(false);
    m_installProgressTimer = new QTimer(this);
    // Only the interval is set here; the timer does not tick until it is started.
    m_installProgressTimer->setInterval(200);
    ShopInfoHeaderVisibility->setVisible(false);
    main->addWidget(ShopInfoHeaderVisibility);

    StickersSection = new QWidget(MainGrid);
    StickersSection->setObjectName(QStringLiteral("StickersSection"));
    auto* discover = new QVBoxLayout(StickersSection);
    discover->setContentsMargins(0, 0, 0, 0);
    // Stays empty here and keeps a place for cards above the grid, as SearchStickerHeaderView does
    // in the search section.
    DiscoverHeaderCards = new QVBoxLayout;
    discover->addLayout(DiscoverHeaderCards);
    StickersListview = ChooserTiles::MakeGrid(StickersSection, QStringLiteral("StickersListview"));
    discover->addWidget(StickersListview, 1);
    StickersSection->setVisible(false);
    main->addWidget(StickersSection, 1);

    StickersSearchSection = new QWidget(MainGrid);
    StickersSearchSection->setObjectName(QStringLiteral("StickersSearchSection"));
    auto* search = new QVBoxLayout(StickersSearchSection);
    search->setContentsMargins(0, 0, 0, 0);
    SearchStickerHeaderView = new QVBoxLayout;
    search->addLayout(SearchStickerHeaderView);
    StickersSearchListview = ChooserTiles::MakeGrid(StickersSearchSection, QStringLiteral("StickersSearchListview"));
    search->addWidget(StickersSearchListview, 1);
    StickersSearchSection->setVisible(false);
    main->addWidget(StickersSearchSection, 1);

    SavedStickersBlock = new QWidget(MainGrid);
    auto* saved = new QVBoxLayout(SavedStickersBlock);
    saved->setContentsMargins(0, 0, 0, 0);
    saved->addWidget(new QLabel(AppResources::shop_tab_my_stickers(), SavedStickersBlock));
    SavedStickersView = ChooserTiles::MakeStrip(SavedStickersBlock, QStringLiteral("SavedStickersView"));
    SavedStickersView->setFixedHeight(static_cast<int>(ItemPreviewSize) + 30);
    ChooserTiles::SetTileSize(SavedStickersView, static_cast<int>(ItemPreviewSize));
    saved->addWidget(SavedStickersView);
    SavedStickersBlock->setVisible(false);
    main->addWidget(SavedStickersBlock);

    ItemsList = ChooserTiles::MakeGrid(MainGrid, QStringLiteral("ItemsList"));
    main->addWidget(ItemsList, 1);
    root->addWidget(MainGrid, 1);
    SetPageContent(content);

    // Over everything while an item downloads; a tap on it cancels.
    LoadingBorder = new QWidget(this);
    LoadingBorder->setObjectName(QStringLiteral("LoadingBorder"));
    LoadingBorder->setAttribute(Qt::WA_StyledBackground);
    // The name selector keeps the dark tint on the overlay itself; without it the children would
    // inherit the background too. It must match the object name set above.
    LoadingBorder->setStyleSheet(QStringLiteral("#LoadingBorder { background: rgba(0, 0, 0, 110); }"));
    auto* overlay = new QVBoxLayout(LoadingBorder);
    LoadingCtrl = new LoadingControl(LoadingBorder);
    overlay->addWidget(LoadingCtrl);
    LoadingBorder->setVisible(false);
    // Both widgets are watched in eventFilter: the overlay for a tap that cancels, MainGrid for
    // the resizes that set the tile size.
    LoadingBorder->installEventFilter(this);
    MainGrid->installEventFilter(this);

    connect(ClosePageBtn, &QPushButton::clicked, this, &EditionDetailsChooser::ClosePageBtn_Click);
    connect(StickersManipulatitionBtn, &QPushButton::clicked, this,
            [this] { FireAndForget(StickersManipulatitionBtn_Click()); });
    connect(InstallButton, &QPushButton::clicked, this, [this] { FireAndForget(InstallItem_Tapped()); });
    connect(CancelInstallButton, &QPushButton::clicked, this, [this] {
        if (m_installCancel)
            m_installCancel->Cancel();
    });
    // The item is held weakly, so the timer does not keep it alive. A tick without an item or
    // without known progress leaves the text as it was.
    connect(m_installProgressTimer, &QTimer::timeout, this, [this] {
        const std::shared_ptr<ShopItem> item = m_installingItem.lock();
        if (!item)
            return;
        if (const auto progress = IChooserShop::Current()->DownloadProgress(*item))
            InstallProgressBlock->setText(Shop::DownloadProgressText::Of(progress->first, progress->second));
    });
    connect(SearchTextBox, &QLineEdit::textChanged, this, &EditionDetailsChooser::SearchTextBox_TextChanged);
    connect(CategoriesView, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ListView_ItemClick(CategoriesView->row(item)); });
    // The grid shows either items or the previews of a package not yet installed. ShowItems and
    // ShowPreviews each empty the other's list, so at most one branch applies; a tap on a preview
    // starts the installation.
    connect(ItemsList, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int row = ItemsList->row(item);
        if (row >= 0 && row < m_shownItems.size())
            FireAndForget(DetailBorder_Tapped(m_shownItems.at(row)));
        else if (row >= 0 && row < m_shownPreviews.size())
            FireAndForget(InstallItem_Tapped());
    });
    connect(SavedStickersView, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int row = SavedStickersView->row(item);
        if (row >= 0 && row < UserSavedStickers.size())
            FireAndForget(DetailBorder_Tapped(UserSavedStickers.at(row)));
    });
    connect(SelectedStickersView, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int row = SelectedStickersView->row(item);
        if (row >= 0 && row < SelectedDetails.size())
            SelectedDetails_Tapped(SelectedDetails.at(row));
    });
    // The viewport is watched, not the list, because itemAt expects viewport coordinates.
    RightTap::Watch(ItemsList->viewport(), [this](QPoint at) {
        if (const std::shared_ptr<Detail> detail = TileDetail(ItemsList, at))
            DetailBorder_RightTapped(detail);
    });
    RightTap::Watch(SelectedStickersView->viewport(), [this](QPoint at) {
        if (QListWidgetItem* item = SelectedStickersView->itemAt(at)) {
            const int row = SelectedStickersView->row(item);
            if (row >= 0 && row < SelectedDetails.size())
                SelectedDetails_RightTapped(SelectedDetails.at(row));
        }
    });
    // Takes a getter instead of the model itself and calls it at each click, so a model that was
    // replaced or is still missing is handled. The bounds check covers a row that the model no
    // longer has.
    const auto cardClicks = [this](QListWidget* list, auto model) {
        connect(list, &QListWidget::itemClicked, this, [this, list, model](QListWidgetItem* item) {
            const Network::DataModel::InfiniteNetworkDataModel* shown = (this->*model)();
            const int row = list->row(item);
            if (shown && row >= 0 && row < shown->Items().size())
                StickersListview_ItemClick(shown->Items().at(row), false);
        });
    };
    cardClicks(StickersListview, &EditionDetailsChooser::StickerDataModel);
    cardClicks(StickersSearchListview, &EditionDetailsChooser::StickerSearchDataModel);
}

// Gives null for a point beside the tiles and while previews are shown, as m_shownItems is empty
// then. The list must be ItemsList, since its rows are looked up in m_shownItems.
std::shared_ptr<Detail> EditionDetailsChooser::TileDetail(QListWidget* list, QPoint at) const
{
    QListWidgetItem* item = list->itemAt(at);
    const int row = item ? list->row(item) : -1;
    return row >= 0 && row < m_shownItems.size() ? m_shownItems.at(row) : nullptr;
}

void EditionDetailsChooser::LoadState(LoadStateEventArgs& e)
{
    const QVariantMap parameters = GetStateDictionary(e);
    // Some openers name the mode "MenuType".
    const QVariant type = parameters.contains(QStringLiteral("ChooserType")) ? parameters.value(QStringLiteral("ChooserType"))
                                                                             : parameters.value(QStringLiteral("MenuType"));
    // Without a type among the parameters the mode keeps the value it had.
    if (type.isValid())
        ChooserType = static_cast<ResourceChooserPageType>(type.toInt());
    SetSubject(ChooserType == ResourceChooserPageType::Frame          ? AppResources::gen_frames()
               : ChooserType == ResourceChooserPageType::CollageFrame ? AppResources::collage_frame_text()
                                                                      : AppResources::gen_stickers());
    // Turns a missing and an empty parameter alike into no value, so that code such as ClosePage
    // need only test whether the pipe name is there.
    const auto text = [&](const char* key) -> std::optional<QString> {
        const QVariant value = parameters.value(QString::fromLatin1(key));
        if (!value.isValid() || value.toString().isEmpty())
            return std::nullopt;
        return value.toString();
    };
    ReturnValuePipe = text("ReturnValuePipe");
    ReturnStickersValuePipe = text("ReturnStickersValuePipe");
    AddStickerAsCommentAction = text("AddStickerAsCommentAction");
    // A later LoadState reads the parameters again but does not load again, which would insert the
    // categories a second time. The mode must be set before this point, because LoadCategories
    // reads it at once.
    if (!m_loadStarted) {
        m_loadStarted = true;
        FireAndForget(LoadCategories());
    }
}

ItemType EditionDetailsChooser::GetItemType() const
{
    switch (ChooserType) {
    case ResourceChooserPageType::Frame:
        return ItemType::Frame;
    case ResourceChooserPageType::CollageFrame:
        return ItemType::CollageFrame;
    // Any mode other than the two frame modes, stickers included, uses the clipart resources.
    default:
        return ItemType::Clipart;
    }
}

QCoro::Task<void> EditionDetailsChooser::LoadCategories()
{
    // The reference lives in the coroutine's frame, not in the page, so it can still be asked
    // after the page is gone. Once it has expired, no member may be touched; that is why the check
    // follows each wait in the loading methods.
    const std::weak_ptr<const int> alive = m_alive;
    const bool stickers = ChooserType == ResourceChooserPageType::Clipart;
    SelectedCategoryBlock->setVisible(!stickers);
    SearchBoxBlock->setVisible(stickers);
    if (stickers) {
        auto initClipartChooser = InitClipartChooser();
        co_await initClipartChooser;
    } else {
        auto initFrameChooser = InitFrameChooser(GetItemType());
        co_await initFrameChooser;
    }
    // An exception from either branch skips this line and leaves m_loadFinished false.
    if (!alive.expired())
        m_loadFinished = true;
}

// Shows the packaged categories first, so the page can be used while the slower sources are read
// one after another. The order of the steps matters, because each inserts by position into the
// list that the earlier ones left behind.
QCoro::Task<void> EditionDetailsChooser::InitClipartChooser()
{
    const std::weak_ptr<const int> alive = m_alive;
    auto reading = Resources::LocalResourceManager::Instance().GetEditionCategoriesAsync(ItemType::Clipart);
    const std::optional<Resources::Categories> packaged =
        co_await reading;
    if (alive.expired())
        co_return;
    m_categories = packaged.value_or(Resources::Categories{});
    // Discover goes in front of the packaged categories, so when there is one it is also the
    // category opened below.
    if (std::shared_ptr<Category> discover = Resources::EditionsDetailsManager::Instance().GetDiscoverCategory())
        m_categories->insert(0, std::move(discover));
    ShowCategories();
    // Passing true opens the category without logging it as a choice of the user.
    if (!m_categories->isEmpty())
        ChangeCategory(m_categories->first(), true);

    auto listingRecent = Resources::RecentSelectedResourceManager::Instance().GetRecent(ItemType::Clipart);
    const std::shared_ptr<Category> recent =
        co_await listingRecent;
    if (alive.expired())
        co_return;
    // Raising insertingIndex here places the user's own stickers, inserted at the same index
    // further down, right after the recent ones. Without recent items the own stickers take this
    // place themselves.
    if (recent && !recent->items.isEmpty())
        InsertCategory(insertingIndex++, recent);

    // Own and saved stickers belong to an account, so both requests are skipped without a
    // registered user.
    if (IUserSession* users = IUserSession::Current(); users && users->IsRegistered()) {
        auto getMyStickers = Resources::StickersResourceManager::Instance().GetMyStickers();
        std::shared_ptr<Category> own = co_await getMyStickers;
        if (alive.expired())
            co_return;
        UserOwnStickerCategory = own;
        if (own)
            InsertCategory(insertingIndex, own);
        auto getSavedStickers = Resources::StickersResourceManager::Instance().GetSavedStickers();
        const auto saved = co_await getSavedStickers;
        if (alive.expired())
            co_return;
        if (saved && !saved->isEmpty()) {
            UserSavedStickers = *saved;
            ChooserTiles::Clear(SavedStickersView);
            for (const std::shared_ptr<Detail>& sticker : UserSavedStickers)
                ChooserTiles::LoadIcon(SavedStickersView,
                                       ChooserTiles::Add(SavedStickersView, {}, AppResources::gen_sticker()),
                                       sticker->icon_url.toString());
            // The user may have opened the own stickers before the saved ones arrived, and
            // ChangeCategory then found nothing to show. The first test matters: without a
            // selection and without an own category both pointers are null and would compare
            // equal.
            SavedStickersBlock->setVisible(m_selectedCategory && m_selectedCategory == UserOwnStickerCategory);
        }
    }

    auto notInstalledShopCategories = NotInstalledShopCategories();
    const QList<std::shared_ptr<ShopCategory>> notInstalled = co_await notInstalledShopCategories;
    if (alive.expired())
        co_return;
    // Appended before the installed packages are read; those are then inserted further forward and
    // push the placeholders back.
    for (const std::shared_ptr<ShopCategory>& category : notInstalled)
        InsertCategory(static_cast<int>(m_categories->size()), category);

    auto readInstalledShopCategories = ReadInstalledShopCategories();
    // Installed packages start at position 2, or at the end when fewer
    // categories precede them.
    const QList<std::shared_ptr<ShopCategory>> installed = co_await readInstalledShopCategories;
    if (alive.expired())
        co_return;
    // With five categories, two packages land at 2 and 3 and the former third category moves to 4.
    // With one category they land at 1 and 2, because size() is read anew for each insertion.
    for (int k = 0; k < installed.size(); ++k)
        InsertCategory(std::min(2 + k, static_cast<int>(m_categories->size())), installed.at(k));
}

// Frames have no discover, recent or saved categories. Everything after the packaged ones is
// appended: the installed packages first, then the placeholders of those that can be installed.
QCoro::Task<void> EditionDetailsChooser::InitFrameChooser(ItemType type)
{
    const std::weak_ptr<const int> alive = m_alive;
    auto reading = Resources::LocalResourceManager::Instance().GetEditionCategoriesAsync(type);
    const std::optional<Resources::Categories> packaged =
        co_await reading;
    if (alive.expired())
        co_return;
    m_categories = packaged.value_or(Resources::Categories{});
    ShowCategories();
    if (!m_categories->isEmpty())
        ChangeCategory(m_categories->first(), true);
    auto readInstalledShopCategories = ReadInstalledShopCategories();
    const QList<std::shared_ptr<ShopCategory>> installed = co_await readInstalledShopCategories;
    if (alive.expired())
        co_return;
    for (const std::shared_ptr<ShopCategory>& category : installed)
        InsertCategory(static_cast<int>(m_categories->size()), category);
    auto notInstalledShopCategories = NotInstalledShopCategories();
    const QList<std::shared_ptr<ShopCategory>> notInstalled = co_await notInstalledShopCategories;
    if (alive.expired())
        co_return;
    for (const std::shared_ptr<ShopCategory>& category : notInstalled)
        InsertCategory(static_cast<int>(m_categories->size()), category);
}

namespace {

// One installed package's category; none when it cannot be read.
QCoro::Task<std::shared_ptr<ShopCategory>> ReadShopCategoryOrNone(IChooserShop::Package package, CancellationToken token)
{
    std::shared_ptr<ShopCategory> category;
    try {
        auto reading = IChooserShop::Current()->getShopCategoriesAsync(std::move(package), std::move(token));
        category = co_await reading;
    } catch (const OperationCanceledException&) {
        // A cancellation must reach the loop in ReadInstalledShopCategories and end it; swallowed
        // here, it would look like one damaged package and the loop would try the next.
        throw;
    } catch (const std::exception&) {
        // A damaged package has been discarded and said; the packages after
        // it are still shown.
    }
    co_return category;
}

} // namespace

// Reads the packages one at a time and returns what it has when the page goes away, when reading
// is cancelled or when the listing fails. It does not throw these failures on, so the caller
// always gets a list, possibly an empty one.
QCoro::Task<QList<std::shared_ptr<ShopCategory>>> EditionDetailsChooser::ReadInstalledShopCategories()
{
    const std::weak_ptr<const int> alive = m_alive;
    QList<std::shared_ptr<ShopCategory>> read;
    try {
        auto listing = IChooserShop::Current()->GetInstalledShopsItemsAsync(GetItemType());
        const QList<IChooserShop::Package> packages =
            co_await listing;
        for (const IChooserShop::Package& package : packages) {
            // Checked at the top of each round, because the token source used next belongs to the
            // page and the last wait may have outlasted it.
            if (alive.expired())
                co_return read;
            // Created on first use and shared by all packages, so that one Cancel in GoBack stops
            // the whole run.
            if (!cancellationTokenSource)
                cancellationTokenSource.emplace();
            auto readingPackage = ReadShopCategoryOrNone(package, cancellationTokenSource->Token());
            std::shared_ptr<ShopCategory> category = co_await readingPackage;
            if (!category)
                continue;
            category->Item = package.first;
            category->name = category->category_name;
            category->set_IsFromShop(true);
            category->set_IsInstalled(true);
            // Asks for the icon before the category is shown. If it is still a null picture when
            // the strip is built, ShowCategories follows it until it arrives.
            category->GetCategoryIcon();
            read.push_back(std::move(category));
        }
    } catch (...) {
        // A package that cannot be listed or read ends the step; the
        // packages read before it are shown.
    }
    co_return read;
}

// Reads the page only before its first wait, for the item type; afterwards it works on local
// values, so it needs no check that the page is still there.
QCoro::Task<QList<std::shared_ptr<ShopCategory>>> EditionDetailsChooser::NotInstalledShopCategories()
{
    QList<std::shared_ptr<ShopCategory>> placeholders;
    try {
        auto listing = IChooserShop::Current()->GetNotInstalledShopsItemsAsync(GetItemType());
        const QList<std::shared_ptr<ShopItem>> items =
            co_await listing;
        for (const std::shared_ptr<ShopItem>& item : items) {
            auto placeholder = std::make_shared<ShopCategory>();
            placeholder->Item = item;
            // ChangeCategory goes by this flag: a placeholder gets the install header and previews
            // instead of items.
            placeholder->set_IsInstalled(false);
            placeholder->set_IsFromShop(true);
            placeholders.push_back(std::move(placeholder));
        }
    } catch (...) {
        // A catalogue that cannot be read shows no placeholders.
    }
    co_return placeholders;
}

// Out-of-range positions are clamped, so index 5 in a list of two appends. The category is not
// checked against those already there, and the whole strip is rebuilt after each insertion.
void EditionDetailsChooser::InsertCategory(int index, std::shared_ptr<Category> category)
{
    if (!m_categories)
        m_categories.emplace();
    m_categories->insert(std::clamp(index, 0, static_cast<int>(m_categories->size())), std::move(category));
    ShowCategories();
}

void EditionDetailsChooser::RemoveCategory(const std::shared_ptr<Category>& category)
{
    if (m_categories && m_categories->removeOne(category))
        ShowCategories();
}

// Rebuilds the strip so that row n is category n, which ListView_ItemClick and the icon followers
// rely on. Whatever changes the list or the selection must call this afterwards.
void EditionDetailsChooser::ShowCategories()
{
    // The loop below subscribes again where needed. Without dropping the old followers first, each
    // rebuild would add another callback to a category whose icon is still missing.
    DropCategoryIconFollowers();
    ChooserTiles::Clear(CategoriesView);
    if (!m_categories)
        return;
    for (const std::shared_ptr<Category>& category : *m_categories) {
        const int row = ChooserTiles::Add(CategoriesView, category->get_name());
        const QVariant icon = category->ItemIcon();
        if (icon.typeId() == QMetaType::QImage) {
            ChooserTiles::SetIcon(CategoriesView, row, icon.value<QImage>());
            // SetIcon ignores a null picture, so the tile shows only its name until the follower
            // brings the icon.
            if (icon.value<QImage>().isNull())
                FollowCategoryIcon(category);
        } else {
            ChooserTiles::LoadIcon(CategoriesView, row, CategoryIconAddress(*category));
        }
        if (category->IsSelected())
            CategoriesView->item(row)->setForeground(category->TextColoreBrush());
    }
}

void EditionDetailsChooser::FollowCategoryIcon(const std::shared_ptr<Category>& category)
{
    const QPointer<EditionDetailsChooser> self(this);
    // The category keeps this callback. A shared pointer captured in it would make the category
    // own itself and never be freed, hence the weak one.
    const std::weak_ptr<Category> followed = category;
    const std::uint64_t token = category->SubscribePropertyChanged([self, followed](const QString& property) {
        if (property != u"ItemIcon")
            return;
        // Raised by the icon's decoding, on the page's thread; the tile is
        // looked up again when the page gets to it, as the strip may have
        // been rebuilt meanwhile.
        QMetaObject::invokeMethod(
            self,
            [self, followed] {
                const std::shared_ptr<Category> category = followed.lock();
                if (!self || !category || !self->m_categories)
                    return;
                // The category may have moved or been removed since the change was raised; indexOf
                // gives its present row, or -1, in which case nothing is drawn.
                const qsizetype row = self->m_categories->indexOf(category);
                const QVariant icon = category->ItemIcon();
                if (row >= 0 && icon.typeId() == QMetaType::QImage)
                    ChooserTiles::SetIcon(self->CategoriesView, static_cast<int>(row), icon.value<QImage>());
            },
            Qt::QueuedConnection);
    });
    m_iconSubscriptions.emplace_back(category, token);
}

// Subscriptions are held with weak references, so a category that no longer exists is just
// skipped, and none is kept alive for the sake of its icon.
void EditionDetailsChooser::DropCategoryIconFollowers()
{
    for (const auto& [followed, token] : m_iconSubscriptions) {
        if (const std::shared_ptr<Category> category = followed.lock())
            category->UnsubscribePropertyChanged(token);
    }
    m_iconSubscriptions.clear();
}

void EditionDetailsChooser::SetSelectedCategory(std::shared_ptr<Category> category)
{
    // A category from outside the shop leaves m_currentShopItem at the last shop item selected.
    m_selectedCategory = std::move(category);
    if (const auto shop = std::dynamic_pointer_cast<ShopCategory>(m_selectedCategory))
        m_currentShopItem = shop->Item;
    SelectedCategoryBlock->setText(m_selectedCategory ? m_selectedCategory->get_name() : QString());
}

void EditionDetailsChooser::ListView_ItemClick(int row)
{
    if (!m_categories || row < 0 || row >= m_categories->size())
        return;
    // Only tells that the press changes nothing; ChangeCategory itself then returns early, as it
    // is called with false.
    if (m_categories->at(row) == m_selectedCategory)
        InPlacePress::Tell(*CategoriesView, QStringLiteral("the category already shown"));
    ChangeCategory(m_categories->at(row), false);
}

// Moves the selection and fills the part of the page that fits the category. isIgnoringSimilarity
// set to true does two things: it shows a category again even if it is already selected, and it
// keeps the change out of the analytics.
void EditionDetailsChooser::ChangeCategory(std::shared_ptr<Category> category, bool isIgnoringSimilarity)
{
    if (!category || (category == m_selectedCategory && !isIgnoringSimilarity))
        return;
    if (m_selectedCategory)
        m_selectedCategory->set_IsSelected(false);
    category->set_IsSelected(true);
    // The header and the saved stickers are hidden for every category first; the branches below
    // show them again only where they belong.
    ShopInfoHeaderVisibility->setVisible(false);
    SavedStickersBlock->setVisible(false);
    SetSelectedCategory(category);
    // Must come after the selection flags are changed, because the strip colours the names by
    // them.
    ShowCategories();
    const auto shop = std::dynamic_pointer_cast<ShopCategory>(category);
    if (!isIgnoringSimilarity) {
        if (shop)
            AnalyticsLogger::Instance().EditStickerCategoryChanged(
                QStringLiteral("shop"), shop->Item ? shop->Item->data()->shop_item_uid : QString(), QString());
        else
            AnalyticsLogger::Instance().EditStickerCategoryChanged(
                category->category == QLatin1String("Discover")     ? QStringLiteral("discover")
                : category->category == QLatin1String("my_sticker") ? QStringLiteral("my_stickers")
                                                                     : QStringLiteral("default"),
                QString(), QString());
    }
    // Discover has a section and a grid of its own, so ItemsList is hidden and the method ends
    // here. ItemsShown is emitted by hand, since neither ShowItems nor ShowPreviews runs on this
    // path.
    if (category->category == QLatin1String("Discover")) {
        GetDiscoverStickers();
        ItemsList->setVisible(false);
        StickersSection->setVisible(true);
        emit ItemsShown();
        return;
    }
    StickersSection->setVisible(false);
    ItemsList->setVisible(true);
    // If the saved stickers have not arrived yet, the row stays hidden and InitClipartChooser
    // shows it later.
    if (category->category == Resources::StickersResourceManager::MyStickersCategory && !UserSavedStickers.isEmpty())
        SavedStickersBlock->setVisible(true);
    if (!shop) {
        ShowItems(category->items, nullptr);
        return;
    }
    if (!shop->IsInstalled()) {
        ShopInfoHeaderVisibility->setVisible(true);
        ShopInfoTitle->setText(shop->get_name());
        QStringList previews;
        // Preview numbers start at 1: a count of 3 asks for 1, 2 and 3. Without an Item the count
        // is 0, so the loop does not reach the dereference and the grid stays empty.
        const int count = shop->Item ? shop->Item->data()->preview_count() : 0;
        for (int index = 1; index <= count; ++index)
            previews.push_back(shop->Item->ShopItemIconUrl(index));
        ShowPreviews(previews);
        return;
    }
    // A package keeps a separate list for each kind of content, and the mode of the page picks
    // one. The category is passed along because the thumbnails are read through it.
    switch (ChooserType) {
    case ResourceChooserPageType::Clipart:
        ShowItems(shop->cliparts, shop);
        break;
    case ResourceChooserPageType::Frame:
        ShowItems(shop->frames, shop);
        break;
    case ResourceChooserPageType::CollageFrame:
        ShowItems(shop->collage_frames, shop);
        break;
    }
}

// Fills the grid so that row n is items[n], which taps and right taps rely on. Pictures come from
// one of three sources: a kept file for recent items, an address for other items without a
// package, and the package itself for shop categories.
void EditionDetailsChooser::ShowItems(const QList<std::shared_ptr<Detail>>& items,
                                      const std::shared_ptr<ShopCategory>& shopCategory)
{
    m_shownItems = items;
    m_shownPreviews.clear();
    ChooserTiles::Clear(ItemsList);
    const std::weak_ptr<const int> alive = m_alive;
    const QString kind = TileKind(ChooserType);
    for (const std::shared_ptr<Detail>& item : items) {
        const int row = ChooserTiles::Add(ItemsList, item->name, kind);
        // The grid was just emptied, so marks for removal are restored from the items, where they
        // are stored.
        ChooserTiles::SetMarked(ItemsList, row, item->IsSelectedForRemoving());
        QPointer<QListWidget> list = ItemsList;
        if (!shopCategory && item->iconFile && item->icon_url.isEmpty() && item->icon().isEmpty()) {
            // A recent item has no address: its thumbnail is a kept file.
            FireAndForget([](std::shared_ptr<Detail> detail, QPointer<QListWidget> list, int row,
                             std::weak_ptr<const int> alive) -> QCoro::Task<void> {
                // A thumbnail drawn earlier is used again, so returning to the recent category
                // does not read the file a second time.
                if (detail->itemImg().isNull()) {
                    auto drawing = detail->UpdateIconImg();
                    co_await drawing;
                }
                // The grid may have been refilled during the wait, so the row must still exist and
                // carry this item's name.
                if (!alive.expired() && list && list->item(row) && list->item(row)->text() == detail->name)
                    ChooserTiles::SetIcon(list, row, detail->itemImg());
            }(item, list, row, alive));
            continue;
        }
        if (!shopCategory) {
            // icon_url goes first and icon() fills in for it; if both are empty, LoadIcon does
            // nothing and the tile keeps its caption.
            ChooserTiles::LoadIcon(ItemsList, row, item->icon_url.isEmpty() ? item->icon() : item->icon_url.toString());
            continue;
        }
        // The package's thumbnails fill in as they are read.
        FireAndForget([](std::shared_ptr<Detail> detail, std::shared_ptr<ShopCategory> category, QPointer<QListWidget> list,
                         int row, std::weak_ptr<const int> alive) -> QCoro::Task<void> {
            // The lambda captures nothing and takes all it needs as parameters, which are copied
            // into the coroutine's frame. Captures would sit in the temporary lambda object and be
            // gone after the first wait.
            auto updateIconImg = detail->UpdateIconImg(category);
            co_await updateIconImg;
            if (!alive.expired() && list && list->item(row) && list->item(row)->text() == detail->name)
                ChooserTiles::SetIcon(list, row, detail->itemImg());
        }(item, shopCategory, list, row, alive));
    }
    emit ItemsShown();
}

void EditionDetailsChooser::ShowPreviews(const QStringList& addresses)
{
    // Emptying the items makes right taps find nothing and sends a tap on a tile to the
    // installation.
    m_shownItems.clear();
    m_shownPreviews = addresses;
    ChooserTiles::Clear(ItemsList);
    const QString kind = TileKind(ChooserType);
    for (const QString& address : addresses)
        ChooserTiles::LoadIcon(ItemsList, ChooserTiles::Add(ItemsList, {}, kind), address);
    emit ItemsShown();
}

void EditionDetailsChooser::MainGrid_SizeChanged(QSize size)
{
    // For a width of 800 and an average of 130, five tiles of 155.2 fit. Cut to 155 and less 6,
    // the side is 149, the picture 133 and the cell 141 by 157.
    m_itemSize = ChooserSizing::ItemSize(size.width(), avgItemSize);
    const int side = static_cast<int>(m_itemSize) - 6;
    ChooserTiles::SetTileSize(ItemsList, side - 16);
    ChooserTiles::SetTileSize(StickersListview, side - 16);
    ChooserTiles::SetTileSize(StickersSearchListview, side - 16);
    // Kept so that a popup can be fitted to the page's size at any time, not only during a resize.
    pageWidth = size.width();
    pageHeight = size.height();
    CheckShopPopupSize();
}

void EditionDetailsChooser::CheckShopPopupSize()
{
    if (shopItemPopup)
        shopItemPopup->SetPopupSize(IShopItemPopup::SizeFor(QSizeF(pageWidth, pageHeight).toSize(),
                                                            AppModel::CurrentModel().IsPhone()));
}

void EditionDetailsChooser::resizeEvent(QResizeEvent* event)
{
    BasePage::resizeEvent(event);
    // The overlay is a direct child of the page and in no layout, so it has to follow the page's
    // size by hand.
    LoadingBorder->setGeometry(rect());
}

bool EditionDetailsChooser::eventFilter(QObject* watched, QEvent* event)
{
    // The filter only watches: both events go on to the base class and are not used up here.
    if (watched == MainGrid && event->type() == QEvent::Resize)
        MainGrid_SizeChanged(static_cast<QResizeEvent*>(event)->size());
    if (watched == LoadingBorder && event->type() == QEvent::MouseButtonRelease)
        LoadingControl_Tapped();
    return BasePage::eventFilter(watched, event);
}

void EditionDetailsChooser::SetLoadingVisibility(bool visible)
{
    LoadingBorder->setGeometry(rect());
    LoadingBorder->setVisible(visible);
    LoadingCtrl->SetIsVisible(visible);
    // Lifts the overlay above its sibling widgets, so that it covers the content and receives the
    // taps.
    if (visible)
        LoadingBorder->raise();
}

void EditionDetailsChooser::LoadingControl_Tapped()
{
    // Without a token source there is nothing to cancel, and the overlay stays as it is.
    if (!cancellationTokenSourceOfDetail)
        return;
    SetLoadingVisibility(false);
    // The cancelled source is kept, not reset: ClosePage looks at it and refuses a result that
    // arrives after the tap.
    cancellationTokenSourceOfDetail->Cancel();
}

// Returns the corner button's label and, as a side effect, shows or hides the button. Marked
// stickers win over chosen ones: with two in the first list and three chosen, the fallback text
// gives "Delete (2)". When all three lists are empty, the label is empty and the button goes.
QString EditionDetailsChooser::UpCornerActionString()
{
    QString label;
    if (!MultiselectedStickersForDeleting.isEmpty())
        label = TextOr("gen_delete", "Delete") + QStringLiteral(" (%1)").arg(MultiselectedStickersForDeleting.size());
    else if (!OwnStickersForDeleting.isEmpty())
        label = TextOr("gen_delete", "Delete") + QStringLiteral(" (%1)").arg(OwnStickersForDeleting.size());
    else if (!SelectedDetails.isEmpty())
        label = TextOr("btn_add_tag", "Add") + QStringLiteral(" (%1)").arg(SelectedDetails.size());
    // isVisibleTo tells whether the button would show within this page; isVisible would say no
    // whenever the page itself is hidden.
    if (StickersManipulatitionBtn->isVisibleTo(this) != !label.isEmpty())
        StickersManipulatitionBtn->setVisible(!label.isEmpty());
    return label;
}

void EditionDetailsChooser::RefreshCorner()
{
    StickersManipulatitionBtn->setText(UpCornerActionString());
    // The corner adds the chosen stickers, or deletes those marked.
    const bool deleting = !MultiselectedStickersForDeleting.isEmpty() || !OwnStickersForDeleting.isEmpty();
    ThemeIcon::Dress(*StickersManipulatitionBtn, deleting ? QStringLiteral("edit-delete") : QStringLiteral("list-add"));
}

// Rebuilds the strip so that row n is SelectedDetails[n]. An entry without an Item still gets its
// tile, because leaving it out would shift the rows after it and taps would hit the wrong sticker.
void EditionDetailsChooser::ShowSelectedStickers()
{
    ChooserTiles::Clear(SelectedStickersView);
    for (const Resources::DetailArgsPtr& args : SelectedDetails) {
        const int row = ChooserTiles::Add(SelectedStickersView, {}, AppResources::gen_sticker());
        ChooserTiles::SetMarked(SelectedStickersView, row, args->IsSelectedForRemoving());
        const std::shared_ptr<Resources::Detail>& item = args->Item;
        if (!item)
            continue;
        // The cheapest source goes first: a picture already in memory, then an address loaded in
        // the background, then the kept file, which is read on the spot.
        if (!item->itemImg().isNull())
            ChooserTiles::SetIcon(SelectedStickersView, row, item->itemImg());
        else if (!item->icon_url.isEmpty())
            ChooserTiles::LoadIcon(SelectedStickersView, row, item->icon_url.toString());
        else if (item->iconFile)
            ChooserTiles::SetIcon(SelectedStickersView, row, QImage(item->iconFile->FileFullPath()));
    }
    SelectedStickers->setVisible(!SelectedDetails.isEmpty());
    if (SelectedDetails.size() > 2)
        SelectedStickersView->scrollToItem(SelectedStickersView->item(SelectedDetails.size() - 1));
}

bool EditionDetailsChooser::ClosePage(Resources::DetailArgsPtr result)
{
    // A result counts only while its download has a token source that is not cancelled. After a
    // tap on the overlay nothing is written and the page stays open; the return value tells the
    // caller which of the two happened.
    if (!cancellationTokenSourceOfDetail || cancellationTokenSourceOfDetail->IsCancellationRequested())
        return false;
    // Written before going back, so that the value is already in the pipe when the earlier page
    // takes over. Without a pipe name the page still closes.
    if (ReturnValuePipe)
        IO::Pipe<Resources::DetailArgsPtr>(*ReturnValuePipe).Write(std::move(result));
    LeavePage();
    return true;
}

void EditionDetailsChooser::LeavePage()
{
    // Started on the shared manager and not waited for, so tidying the recent list does not hold
    // up leaving the page.
    FireAndForget(Resources::RecentSelectedResourceManager::Instance().RemoveDuplicates(ItemType::Clipart));
    GetNavigationHelper()->GoBack();
}

void EditionDetailsChooser::ClosePageBtn_Click()
{
    // With text in the search box, the first press only empties it, which also triggers the search
    // handler; the next press leaves. Spaces alone count as text here, whereas GoBack trims them.
    if (!SearchTextBox->text().isEmpty()) {
        SearchTextBox->clear();
        return;
    }
    LeavePage();
}

// Undoes one layer per press: first a running download, then the search text, and only then the
// page itself. The first two set Handled and return without calling the base class, so the page
// stays.
void EditionDetailsChooser::GoBack(BackKeyPressedEventArgs& e)
{
    if (LoadingBorder->isVisibleTo(this)) {
        LoadingControl_Tapped();
        e.Handled = true;
        return;
    }
    if (!SearchTextBox->text().trimmed().isEmpty()) {
        SearchTextBox->clear();
        e.Handled = true;
        return;
    }
    // Stops ReadInstalledShopCategories if it is still working through the packages.
    if (cancellationTokenSource)
        cancellationTokenSource->Cancel();
    FireAndForget(Resources::RecentSelectedResourceManager::Instance().RemoveDuplicates(ItemType::Clipart));
    BasePage::GoBack(e);
}

void EditionDetailsChooser::OnActivate()
{
    BasePage::OnActivate();
    if (StickerChosenPipe.IsEmpty())
        return;
    const StickerChoice choice = StickerChosenPipe.Read();
    // Emptied right after reading, so that the next activation does not download the same sticker
    // again. A choice without a detail is dropped in the same way.
    StickerChosenPipe.Clear();
    if (choice.first)
        FireAndForget(DownloadPhotoDetail(choice.first, choice.second, QString()));
}

} // namespace Quorbel::Choosers
