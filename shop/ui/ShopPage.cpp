/*
 * Builds the shop's home page: a banner strip, three tabs (promoted items, hot cards, and bundles
 * above browse categories), a search entry and ad columns at the sides. Each time the page loads,
 * separate coroutines fetch categories, hot cards and banners from the shared ShopController,
 * store the answer and redraw their own section. A retry from either error control drops that
 * controller and reloads everything. Resizing goes through CheckSizes, which sets the tile side,
 * the popup size and the search overlay's place. Clicks either open the item popup over the page
 * or navigate the page's frame elsewhere.
 */
#include "shop/ui/ShopPage.h"

#include "api/client/Merovant.h"
#include "api/client/MerovantSettings.h"
#include "api/lists/DataModelCollection.h"
#include "shell/pages/DataModelPageAdapter.h"
#include "api/lists/SingleRequestState.h"
#include "api/records/community/BannerData.h"
#include "api/records/shop/ShopBoundleMini.h"
#include "api/records/shop/ShopItem.h"
#include "controls/banners/BannerCard.h"
#include "controls/banners/BannerCollection.h"
#include "controls/banners/MainBannerControl.h"
#include "controls/network/NetworkErrorControl.h"
#include "core/async/FireAndForget.h"
#include "platform/ui/ElementLifetime.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PageRegistry.h"
#include "shell/window/AppModel.h"
#include "shell/widgets/ImageControl.h"
#include "shell/widgets/LoadingControl.h"
#include "shop/catalogue/ShopBundleDataModel.h"
#include "shop/catalogue/ShopController.h"
#include "shop/ui/ShopAdColumns.h"
#include "shop/ui/ShopBundlePage.h"
#include "shop/ui/ShopCategoryPage.h"
#include "shop/ui/ShopGridSizing.h"
#include "shop/ui/ShopHotItemsPage.h"
#include "shop/ui/ShopItemPopup.h"
#include "shop/ui/ShopLoadingRing.h"
#include "shop/ui/ShopPageDataPipe.h"
#include "shop/ui/ShopSearchPage.h"
#include "controls/layout/TileColumns.h"
#include "shell/widgets/ThemeIcon.h"
#include "texts/AppResources.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Quorbel::Shop {

namespace {


bool IsPhone() { return AppModel::IsInitialized() && AppModel::CurrentModel().IsPhone(); }

// Settings that have not arrived count as promotion switched off.
bool PromotionOn()
{
    const auto settings = Merovant::Instance().SettingsItem();
    return settings && settings->promote_shop_items_in_social;
}

// The button has no parent yet; the layout it is added to gives it one. The name also serves as
// the tab's value in the saved page state.
QPushButton* TabButton(const QString& text, const char* name, const char* icon)
{
    auto* button = new QPushButton(text);
    button->setObjectName(QString::fromLatin1(name));
    ThemeIcon::Dress(*button, QString::fromLatin1(icon));
    button->setCheckable(true);
    button->setFlat(true);
    button->setMinimumHeight(36);
    return button;
}

// The scroll area takes ownership of the content, and the content takes the area's width, so only
// its height can grow freely.
QScrollArea* Scrolling(QWidget* content)
{
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(content);
    return area;
}

// A tile with a picture above a caption; the picture lets taps through.
QPushButton* Tile(const QString& caption, const QString& picture, const char* name, int side)
{
    auto* tile = new QPushButton;
    tile->setObjectName(QString::fromLatin1(name));
    tile->setFixedSize(side, side);
    auto* column = new QVBoxLayout(tile);
    column->setContentsMargins(4, 4, 4, 4);
    auto* image = new ImageControl;
    image->SetStretch(Platform::Stretch::UniformToFill);
    // Without a picture the image stays blank but keeps its room, so the caption sits at the same
    // height as on the other tiles.
    if (!picture.isEmpty())
        image->SetUrl(picture);
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(image, 1);
    // The service's names: text, not markup.
    auto* label = new QLabel(caption);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(label);
    return tile;
}

// Empties a layout but leaves the layout itself in place for refilling. An item that is a nested
// layout is emptied first and then deleted as the item it is; its widget() is null, so that delete
// does nothing. Without the recursion the tiles in the rows of hot cards would stay on the page as
// children of their container.
void Clear(QLayout* layout)
{
    while (QLayoutItem* child = layout->takeAt(0)) {
        if (QLayout* inner = child->layout())
            Clear(inner);
        delete child->widget();
        delete child;
    }
}

} // namespace

void ShopPage::RegisterPageType() { Platform::PageRegistry::Register<ShopPage>(QString::fromLatin1(PageType)); }

ShopPage::ShopPage(QWidget* parent)
    : BasePage(parent), MainBannerGrid(new QWidget), BannerCtrl(new MainBannerControl), HeaderTextBlock(new QLabel),
      SearchBoxBlock(new QWidget), SearchTextBox(new QLineEdit), CanSearchBorder(new QPushButton),
      PromotedBtn(TabButton(AppResources::shop_tab_popular(), "PromotedBtn", "games-highscores")),
      NewBtn(TabButton(AppResources::gen_new(), "NewBtn", "draw-star")),
      FreeBtn(TabButton(AppResources::shop_free(), "FreeBtn", "download")),
      PromotingItemsView(new QWidget), HotView(new QWidget), BrowseView(new QWidget),
      ProgressRingCtrl(NewShopLoadingRing()), HotCtrl(new QWidget), BundleList(new QWidget), BrowseViwe(new QWidget),
      SearchPageGrid(new QWidget), SearchFrame(new QWidget), CloseSearchButton(new QPushButton),
      adSectionLeft(new QWidget), adSectionRight(new QWidget), HotError(new NetworkErrorControl),
      BrowseError(new NetworkErrorControl), BrowseLoading(NewShopLoadingRing()),
      m_popups(QStringLiteral("shop"), [this] { return ShopGridSizing::ForHomePage(pageWidth, pageHeight, IsPhone()).PopupSize; }),
      m_ads(new ShopAdColumns(adSectionLeft, adSectionRight, this)),
      m_model(new Network::DataModel::DataModelCollection(this)),
      m_bundles(new ShopBundleDataModel({}, ShopItemsType::None)),
      m_hotState(new SingleRequestState([this] { Retry(); }, this)),
      m_browseState(new SingleRequestState([this] { Retry(); }, this)), promotingItemsPage(new ShopCategoryPage)
{
    // The order matters from here on: Build places the widgets and connects the tabs, so the
    // promoted mode is set before it, while the choice of tab and the search page, which needs
    // SearchFrame's layout, come after it.
    setObjectName(QString::fromLatin1(PageType));
    m_bundles->setParent(this);
    promotingItemsPage->IsPromotingShopItemsPage = true;
    Build();
    if (PromotionOn()) {
        // Build has connected toggled, so this already shows the tab; the direct call after it
        // repeats that without effect.
        PromotedBtn->setChecked(true);
        PromotedBtn_Checked();
    } else {
        // The Promoted tab takes no room and cannot be chosen.
        PromotedBtn->setMaximumWidth(0);
        // LoadState skips hidden tabs, so a kept choice of this tab cannot bring it back while
        // promotion is off.
        PromotedBtn->setVisible(false);
        NewBtn->setChecked(true);
        NewBtn_Checked();
    }
    SetModel(new Network::DataModel::DataModelPageAdapter(*m_model));
    // Away from the phone the results live in a search page embedded in the drop-down. On a phone
    // none is made, and the button that navigates to the full search page stays in view instead.
    if (!IsPhone()) {
        HeaderTextBlock->setVisible(true);
        SearchBoxBlock->setFixedWidth(296);
        CanSearchBorder->setVisible(false);
        searchPage = new ShopSearchPage(SearchFrame);
        searchPage->SetPageHeaderVisibility(false);
        SearchFrame->layout()->addWidget(searchPage);
        // A result opens in this page's own popup, over the shop, without leaving the page.
        connect(searchPage, &ShopSearchPage::OpenShopItem_Clicked, this,
                [this](QObject*, std::shared_ptr<ShopItem> item) { OpenShopItem(std::move(item), false); });
    } else {
        HeaderTextBlock->setVisible(false);
        SearchBoxBlock->setVisible(false);
    }
    connect(Platform::ElementLifetime::Of(this), &Platform::ElementLifetime::Loaded, this, &ShopPage::ShopPage_Loaded);
    // Both signals lead to a full redraw of the bundle row, so it makes no difference whether
    // bundles arrive in parts or all at once.
    connect(m_bundles, &QAbstractItemModel::rowsInserted, this, &ShopPage::ShowBundles);
    connect(m_bundles, &QAbstractItemModel::modelReset, this, &ShopPage::ShowBundles);
}

ShopPage::~ShopPage() = default;

// Puts the widgets made in the constructor into their layouts and connects them; called once. All
// three tab views sit in the same column, and ShowTab leaves one of them visible to take the free
// height.
void ShopPage::Build()
{
    m_content = new QWidget;
    auto* row = new QHBoxLayout(m_content);
    row->setContentsMargins(0, 0, 0, 0);
    auto* main = new QWidget;
    auto* layout = new QVBoxLayout(main);
    layout->setContentsMargins(6, 6, 6, 6);

    auto* banner = new QVBoxLayout(MainBannerGrid);
    banner->setContentsMargins(0, 0, 0, 0);
    banner->addWidget(BannerCtrl);
    MainBannerGrid->setMaximumHeight(200);
    BannerCtrl->SetMaximumBannerHeight(200);
    MainBannerGrid->setVisible(false); // until banners come
    layout->addWidget(MainBannerGrid);
    connect(BannerCtrl, &MainBannerControl::BannerItemClicked, this,
            [this](QObject* sender, const QVariant&) { BannerCtrl_BannerItemClicked(sender); });

    // Header: the title, the tabs, the search entry.
    auto* header = new QHBoxLayout;
    HeaderTextBlock->setText(AppResources::gen_shop());
    QFont big = HeaderTextBlock->font();
    big.setBold(true);
    // Scales from the current font, so the title follows the user's font setting: 10 pt becomes 14
    // pt.
    big.setPointSizeF(big.pointSizeF() * 1.4);
    HeaderTextBlock->setFont(big);
    header->addWidget(HeaderTextBlock);
    // A button group is exclusive by default: checking one tab unchecks the one before.
    auto* tabs = new QButtonGroup(this);
    for (QPushButton* tab : {PromotedBtn, NewBtn, FreeBtn}) {
        tabs->addButton(tab);
        header->addWidget(tab);
    }
    // toggled also fires when code checks a tab, so a tab restored by LoadState shows its view
    // just as a clicked one does. The tab being left fires too, with false, and is ignored.
    connect(PromotedBtn, &QPushButton::toggled, this, [this](bool on) { if (on) PromotedBtn_Checked(); });
    connect(NewBtn, &QPushButton::toggled, this, [this](bool on) { if (on) NewBtn_Checked(); });
    connect(FreeBtn, &QPushButton::toggled, this, [this](bool on) { if (on) FreeBtn_Checked(); });
    header->addStretch(1);
    auto* box = new QHBoxLayout(SearchBoxBlock);
    box->setContentsMargins(0, 0, 0, 0);
    SearchTextBox->setObjectName(QStringLiteral("ShopSearchBox"));
    SearchTextBox->setPlaceholderText(AppResources::gen_search());
    // Focus only by a click: the search drops down when the user asks for it.
    SearchTextBox->setFocusPolicy(Qt::ClickFocus);
    // QLineEdit has no signal for gaining focus, so eventFilter watches for it.
    SearchTextBox->installEventFilter(this);
    box->addWidget(SearchTextBox);
    header->addWidget(SearchBoxBlock);
    CanSearchBorder->setText(AppResources::gen_search());
    ThemeIcon::Dress(*CanSearchBorder, QStringLiteral("system-search"));
    header->addWidget(CanSearchBorder);
    layout->addLayout(header);
    connect(SearchTextBox, &QLineEdit::textChanged, this, &ShopPage::TextBox_TextChanged);
    connect(CanSearchBorder, &QPushButton::clicked, this, &ShopPage::SearchBorder_Tapped);

    // Promoted: the category page in its promoted mode.
    auto* promoted = new QVBoxLayout(PromotingItemsView);
    promoted->setContentsMargins(0, 0, 0, 0);
    promotingItemsPage->SetPageHeaderVisibility(false);
    promoted->addWidget(promotingItemsPage);
    layout->addWidget(PromotingItemsView, 1);

    // New: the hot cards.
    auto* hot = new QVBoxLayout(HotView);
    hot->setContentsMargins(0, 0, 0, 0);
    hot->addWidget(ProgressRingCtrl);
    HotError->setObjectName(QStringLiteral("HotError"));
    // Ties the control to the request state that BrowseHotItems fills; a retry through that state
    // ends in Retry.
    HotError->set_Model(m_hotState);
    hot->addWidget(HotError);
    m_hotLayout = new QVBoxLayout(HotCtrl);
    m_hotLayout->setAlignment(Qt::AlignTop);
    // Only the cards scroll; the loading ring and the error stay in place above them.
    hot->addWidget(Scrolling(HotCtrl), 1);
    layout->addWidget(HotView, 1);

    // Free: the bundles above the browse categories.
    auto* free = new QWidget;
    auto* freeColumn = new QVBoxLayout(free);
    freeColumn->setAlignment(Qt::AlignTop);
    BrowseError->setObjectName(QStringLiteral("BrowseError"));
    BrowseError->set_Model(m_browseState);
    freeColumn->addWidget(BrowseLoading);
    freeColumn->addWidget(BrowseError);
    m_bundleLayout = new QHBoxLayout(BundleList);
    m_bundleLayout->setContentsMargins(0, 0, 0, 0);
    m_bundleLayout->setAlignment(Qt::AlignLeft);
    BundleList->setVisible(false);
    freeColumn->addWidget(BundleList);
    m_browseLayout = new QGridLayout(BrowseViwe);
    m_browseLayout->setContentsMargins(0, 0, 0, 0);
    m_browseLayout->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    freeColumn->addWidget(BrowseViwe);
    auto* browse = new QVBoxLayout(BrowseView);
    browse->setContentsMargins(0, 0, 0, 0);
    browse->addWidget(Scrolling(free), 1);
    layout->addWidget(BrowseView, 1);

    row->addWidget(adSectionLeft);
    row->addWidget(main, 1);
    row->addWidget(adSectionRight);

    // The search results drop down over the page, under the search entry.
    SearchPageGrid->setParent(m_content);
    SearchPageGrid->setObjectName(QStringLiteral("SearchPageGrid"));
    // Without its own background the page beneath would show through between the results.
    SearchPageGrid->setAutoFillBackground(true);
    auto* overlay = new QVBoxLayout(SearchPageGrid);
    overlay->setContentsMargins(4, 4, 4, 4);
    CloseSearchButton->setText(QStringLiteral("✕"));
    CloseSearchButton->setFlat(true);
    ThemeIcon::Dress(*CloseSearchButton, QStringLiteral("window-close"), {}, AppResources::gen_close());
    CloseSearchButton->setText(QString());
    overlay->addWidget(CloseSearchButton, 0, Qt::AlignRight);
    auto* frame = new QVBoxLayout(SearchFrame);
    frame->setContentsMargins(0, 0, 0, 0);
    overlay->addWidget(SearchFrame, 1);
    SearchPageGrid->setVisible(false);
    connect(CloseSearchButton, &QPushButton::clicked, this, &ShopPage::CloseSearch_Tapped);

    SetPageContent(m_content);
    SetPageTitle(AppResources::gen_shop());
    SetPageHeaderVisibility(false);
}

// Compares each view with the one wanted, so exactly one is left visible and calling it twice
// changes nothing.
void ShopPage::ShowTab(QWidget* view)
{
    for (QWidget* tab : {PromotingItemsView, HotView, BrowseView})
        tab->setVisible(tab == view);
}

namespace {

// The page state's name of the tab shown, and each tab's value there.
const QString KeptTab = QStringLiteral("SelectedTab");

} // namespace

// Runs after the constructor has picked a first tab and overrides it only on a match. On a first
// visit the kept name is empty and matches no tab, so the first choice stands.
void ShopPage::LoadState(LoadStateEventArgs& e)
{
    const QString kept = e.PageState ? e.PageState->value(KeptTab).toString() : QString();
    for (QPushButton* tab : {PromotedBtn, NewBtn, FreeBtn})
        if (tab->isVisibleTo(this) && tab->objectName() == kept)
            tab->setChecked(true);
}

// Keeps the object name, not the caption, so the choice survives a change of language. Renaming a
// tab's object makes the states kept so far match nothing.
void ShopPage::SaveState(SaveStateEventArgs& e)
{
    for (QPushButton* tab : {PromotedBtn, NewBtn, FreeBtn})
        if (tab->isChecked())
            e.PageState.insert(KeptTab, tab->objectName());
}

void ShopPage::PromotedBtn_Checked() { ShowTab(PromotingItemsView); }
void ShopPage::NewBtn_Checked() { ShowTab(HotView); }
void ShopPage::FreeBtn_Checked() { ShowTab(BrowseView); }

void ShopPage::ShopPage_Loaded()
{
    // On every visit; the controller hands back what it holds without asking.
    FireAndForget(BrowseItems(this));
    FireAndForget(BrowseHotItems(this));
    FireAndForget(GetBanners(this));
}

// Takes the page as a QPointer because it may be destroyed while the answer is awaited. A QCoro
// task runs at once up to its first suspension, so the page is still there for the first line.
QCoro::Task<void> ShopPage::BrowseItems(QPointer<ShopPage> self)
{
    // Held for the answer: a retry may drop the instance meanwhile.
    self->BrowseLoading->SetIsVisible(true);
    const std::shared_ptr<ShopController> controller = ShopController::Instance();
    auto listing = controller->GetShopBrowsList();
    auto items = co_await listing;
    // Nothing of the page may be touched before this test.
    if (!self)
        co_return;
    self->BrowseLoading->SetIsVisible(false);
    self->BrowsItems = std::move(items);
    // The failure is read from the same controller that was asked, even if Retry has replaced the
    // shared one meanwhile. A null list without a recorded failure shows neither tiles nor an
    // error.
    if (!self->BrowsItems && controller->ShopBrowsListFailed())
        self->m_browseState->ShowError(controller->ShopBrowsListFailure());
    else
        self->m_browseState->ClearError();
    self->ShowBrowseItems();
}

// Needs two answers, the cards and the catalogue, and shows the cards only when the catalogue came
// through as well. The ring stays up until both are in.
QCoro::Task<void> ShopPage::BrowseHotItems(QPointer<ShopPage> self)
{
    self->ProgressRingCtrl->SetIsVisible(true);
    self->m_hotState->ClearError();
    const std::shared_ptr<ShopController> controller = ShopController::Instance();
    auto listing = controller->GetShopHotList(false);
    auto cards = co_await listing;
    // The cards name catalogue items: without the catalogue they hold none.
    auto cataloguing = controller->GetAllItemsAsync(CancellationToken::None());
    const ShopOutcome catalogue = co_await cataloguing;
    // One test after both waits is enough, because between them only the controller and local
    // values are used.
    if (!self)
        co_return;
    self->ProgressRingCtrl->SetIsVisible(false);
    const bool catalogueFailed = !catalogue || catalogue->Error();
    if ((!cards && controller->ShopHotListFailed()) || catalogueFailed) {
        // Cards that did arrive are dropped when the catalogue failed, and ShowHotItems below then
        // clears those drawn earlier, so the error stands alone.
        self->HotItems.reset();
        // The hot list's own failure goes first, then the catalogue's. With cards received but no
        // catalogue result at all, there is no exception to pass on and an empty pointer is given.
        self->m_hotState->ShowError(!cards && controller->ShopHotListFailed() ? controller->ShopHotListFailure()
                                    : catalogue                              ? catalogue->Error()
                                                                             : std::exception_ptr());
    } else {
        self->HotItems = std::move(cards);
    }
    self->ShowHotItems();
}

// Serves the retry of both error controls, so pressing either one reloads all the lists.
void ShopPage::Retry()
{
    // The bundles' reload drops the controller before anything below asks
    // for the new one, so that one catalogue request serves every list.
    ShopController::CleanUp();
    m_bundles->Reload();
    // Cleared here because BrowseItems clears its error only once the answer is in; BrowseHotItems
    // clears its own at the start.
    m_browseState->ClearError();
    FireAndForget(BrowseItems(this));
    FireAndForget(BrowseHotItems(this));
    FireAndForget(GetBanners(this));
    // Settings that failed with the rest are asked for again (only then):
    // without them Popular would keep a failure that has gone.
    promotingItemsPage->ReloadPromoted(true);
}

QCoro::Task<void> ShopPage::GetBanners(QPointer<ShopPage> self)
{
    // Banners already shown are kept, so later visits and retries ask only while the strip is
    // empty.
    const auto& held = self->BannerCtrl->Banners();
    if (held && held->Count() > 0)
        co_return;
    auto listing = ShopController::Instance()->GetShopBanner();
    const ShopController::Banners banners = co_await listing;
    // A failed or empty answer is passed over without an error; the strip just stays hidden and
    // takes no room.
    if (!self || !banners || banners->isEmpty())
        co_return;
    self->BannerCtrl->SetBanners(std::make_shared<BannerCollection>(*banners));
    self->MainBannerGrid->setVisible(true);
}

// Drops the fraction, so that tiles have whole pixel sides. Before the first CheckSizes call it
// works from the initial width, and the tiles are resized later.
int ShopPage::TileSide() const
{
    return static_cast<int>(ShopGridSizing::HomeTileSide(categoryItemsWidth));
}

// Redraws every card from HotItems; null leaves the tab empty. Each card adds exactly two items to
// m_hotLayout, a title and then a row of tiles, and HotTiles relies on a card having a single row.
void ShopPage::ShowHotItems()
{
    Clear(m_hotLayout);
    if (HotItems) {
        for (const auto& card : *HotItems) {
            auto* title = new QLabel(card->title);
            title->setTextFormat(Qt::PlainText);
            QFont bold = title->font();
            bold.setBold(true);
            title->setFont(bold);
            m_hotLayout->addWidget(title);
            auto* tiles = new QHBoxLayout;
            tiles->setAlignment(Qt::AlignLeft);
            const HotShopCard::ShowingList showing = card->ShowingInfo();
            // A card with nothing to show still gets its title and an empty row, so the numbering
            // of the rows stays in step with the cards.
            for (const HotShopCard::ShowingEntry& entry : showing ? *showing : QList<HotShopCard::ShowingEntry>()) {
                QPushButton* tile = nullptr;
                if (const auto* item = std::get_if<std::shared_ptr<ShopItem>>(&entry)) {
                    // The click handler keeps its own shared pointer, so the tile works even after
                    // HotItems has been replaced.
                    const std::shared_ptr<ShopItem> shown = *item;
                    tile = Tile(shown->data()->name, shown->ShopItemBannerUrl(), "HotShopItemTile", TileSide());
                    connect(tile, &QPushButton::clicked, this, [this, shown] { OpenShopItem(shown, false); });
                } else {
                    const auto& more = std::get<std::shared_ptr<ViewMoreShopItemsClass>>(entry);
                    tile = Tile(AppResources::gen_more(), more->Url1, "ViewMoreTile", TileSide());
                    connect(tile, &QPushButton::clicked, this, [this, card] { ViewMore_Tapped(card); });
                }
                tiles->addWidget(tile);
            }
            m_hotLayout->addLayout(tiles);
        }
    }
    // Sent after an empty or failed load too: it tells that the drawing is finished, not that
    // there are cards.
    emit HotItemsShown();
}

// The tiles of one card, counted from 0; an index out of range gives an empty list.
QList<QPushButton*> ShopPage::HotTiles(int card) const
{
    QList<QPushButton*> tiles;
    int index = -1;
    for (int i = 0; i < m_hotLayout->count(); ++i) {
        QLayout* row = m_hotLayout->itemAt(i)->layout();
        // Titles have no layout and stop the test before index is raised, so only rows are
        // counted. With title, row, title, row, card 1 is found at i = 3.
        if (!row || ++index != card)
            continue;
        for (int j = 0; j < row->count(); ++j)
            tiles << qobject_cast<QPushButton*>(row->itemAt(j)->widget());
    }
    return tiles;
}

void ShopPage::ShowBrowseItems()
{
    Clear(m_browseLayout);
    // A column takes one tile and the gap beside it. The count depends on the width, which is why
    // CheckSizes calls this method again when the width changes.
    const int columns = TileColumns::Count(categoryItemsWidth, TileSide() + ShopGridSizing::HomeTileGap);
    if (BrowsItems) {
        for (qsizetype i = 0; i < BrowsItems->size(); ++i) {
            const auto& category = BrowsItems->at(i);
            auto* tile = Tile(category->name(), category->image, "BrowseCategoryTile", TileSide());
            // Passes the position, not the category; BrowseViwe_ItemClick looks it up again in the
            // list held at that time.
            connect(tile, &QPushButton::clicked, this, [this, i] { BrowseViwe_ItemClick(static_cast<int>(i)); });
            m_browseLayout->addWidget(tile, static_cast<int>(i / columns), static_cast<int>(i % columns));
        }
    }
    emit BrowseItemsShown();
}

QList<QPushButton*> ShopPage::BrowseButtons() const
{
    // The layout makes the tiles direct children of BrowseViwe, so the search needs to go no
    // deeper.
    return BrowseViwe->findChildren<QPushButton*>(QStringLiteral("BrowseCategoryTile"), Qt::FindDirectChildrenOnly);
}

// Draws the whole row again from the model, so the tiles always match its present items. With no
// bundles the row is hidden and the categories move up.
void ShopPage::ShowBundles()
{
    Clear(m_bundleLayout);
    for (const auto& bundle : m_bundles->Items()) {
        auto* tile = Tile(bundle->name, bundle->photox(), "BundleTile", TileSide());
        connect(tile, &QPushButton::clicked, this, [this, bundle] { ShopBundle_ItemClick(bundle); });
        m_bundleLayout->addWidget(tile);
    }
    BundleList->setVisible(m_bundles->rowCount() > 0);
}

QList<QPushButton*> ShopPage::BundleButtons() const
{
    return BundleList->findChildren<QPushButton*>(QStringLiteral("BundleTile"), Qt::FindDirectChildrenOnly);
}

// The item may be null if shopUid names it, as OpenBannerItem does for an item outside the
// catalogue.
void ShopPage::OpenShopItem(std::shared_ptr<ShopItem> item, bool isSimialr, const QString& shopUid)
{
    m_popups.Open(std::move(item), isSimialr, shopUid);
}

void ShopPage::Navigate(const QString& pageType, const QVariantMap& parameter)
{
    // A page that is in no frame has nowhere to go, and the click is dropped.
    if (Platform::Frame* frame = get_PageFrame())
        frame->Navigate(pageType, parameter);
}

void ShopPage::NavigateToBundlePage(const ShopBoundleMini& bundle)
{
    Navigate(QString::fromLatin1(ShopBundlePage::PageType),
             {{ShopBundlePage::ShopBundleKey, ShopBundlePage::BundleParameter(bundle)}});
}

void ShopPage::ShopBundle_ItemClick(const std::shared_ptr<ShopBoundleMini>& bundle)
{
    if (bundle)
        NavigateToBundlePage(*bundle);
}

void ShopPage::BrowseViwe_ItemClick(int index)
{
    // The tile carries only a number, so it is checked against the list as it is now before it is
    // used.
    if (!BrowsItems || index < 0 || index >= BrowsItems->size())
        return;
    // The category itself is left in the data pipe; the page parameter carries only what Put
    // returns for it.
    Navigate(QString::fromLatin1(ShopCategoryPage::PageType),
             {{ShopCategoryPage::PageDataKey, ShopPageDataPipe<ShopMiniItem::CategoryData>::Put(BrowsItems->at(index))}});
}

void ShopPage::ViewMore_Tapped(const std::shared_ptr<HotShopCard>& card)
{
    Navigate(QString::fromLatin1(ShopHotItemsPage::PageType),
             {{ShopHotItemsPage::PageDataKey, ShopPageDataPipe<HotShopCard>::Put(card)}});
}

void ShopPage::BannerCtrl_BannerItemClicked(QObject* sender)
{
    const auto* card = qobject_cast<BannerCard*>(sender);
    if (!card || !card->Tag)
        return;
    // The identifier is what follows the last equals sign: "item=42" gives "42". Without such a
    // sign split returns the whole text as its one part, so last() has something to return either
    // way.
    FireAndForget(OpenBannerItem(this, card->Tag->action.split(QLatin1Char('=')).last()));
}

// Takes the identifier by value, since the text it was cut from is gone by the time the answer
// comes.
QCoro::Task<void> ShopPage::OpenBannerItem(QPointer<ShopPage> self, QString uid)
{
    auto finding = ShopController::Instance()->GetShopItemByUid(uid);
    std::shared_ptr<ShopItem> item = co_await finding;
    if (!self)
        co_return;
    // Not in the catalogue: the popup fetches the item by its identifier.
    if (item)
        self->OpenShopItem(std::move(item), false);
    else
        self->OpenShopItem(nullptr, false, uid);
}

// Back closes an open popup first and is marked as handled, so the page stays; only the next press
// leaves it.
void ShopPage::GoBack(BackKeyPressedEventArgs& e)
{
    if (m_popups.CloseIfOpen()) {
        e.Handled = true;
        return;
    }
    BasePage::GoBack(e);
}

void ShopPage::SearchBorder_Tapped() { Navigate(QString::fromLatin1(ShopSearchPage::PageType), {}); }

void ShopPage::TextBox_GotFocus()
{
    // isHidden reads the overlay's own flag, so an open overlay counts as open even while the page
    // around it is not shown.
    if (!searchPage || !SearchPageGrid->isHidden())
        return;
    // Placed before it is shown, so it does not appear for a moment at its old position; raised
    // afterwards to lie above the other children of the content.
    PlaceSearchOverlay();
    SearchPageGrid->setVisible(true);
    SearchPageGrid->raise();
}

void ShopPage::TextBox_TextChanged(const QString& text)
{
    // Without an embedded search page, as on a phone, the text goes nowhere.
    if (searchPage)
        searchPage->SearchTextBox_TextChanged(text);
}

// Hides the overlay but keeps the text and the results; the next focus on the box opens it again
// as it was.
void ShopPage::CloseSearch_Tapped() { SearchPageGrid->setVisible(false); }

void ShopPage::PlaceSearchOverlay()
{
    // The lower left corner of the search box in the content's coordinates, the ones setGeometry
    // below expects.
    const QPoint under = SearchBoxBlock->mapTo(m_content, QPoint(0, SearchBoxBlock->height()));
    const double width = std::min(m_content->width(), 320);
    const double height = std::max(0, m_content->height() - under.y());
    const QSizeF frame = ShopGridSizing::HomeSearchFrameSize(width, height);
    // Lines the right edges of overlay and box up, within the content. In a content 1000 wide, a
    // box at 690 with width 296 ends at 986, so an overlay of 320 starts at 666. In a content 300
    // wide the overlay is 300 wide and starts at 0.
    const int left = std::max(0, std::min(under.x() + SearchBoxBlock->width(), m_content->width()) - static_cast<int>(width));
    SearchPageGrid->setGeometry(left, under.y(), static_cast<int>(width), static_cast<int>(height));
    SearchFrame->setFixedSize(frame.toSize());
}

bool ShopPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == SearchTextBox && event->type() == QEvent::FocusIn)
        TextBox_GotFocus();
    // The event is only observed; passing it on lets the line edit take the focus as usual.
    return BasePage::eventFilter(watched, event);
}

void ShopPage::resizeEvent(QResizeEvent* event)
{
    BasePage::resizeEvent(event);
    CheckSizes(event->size());
}

void ShopPage::CheckSizes(QSizeF newSize)
{
    // Stored before anything else, because the popup host's size function reads both when
    // m_popups.Resize asks for the new size.
    pageWidth = newSize.width();
    pageHeight = newSize.height();
    const ShopGridSizing::HomePageSizing sizing = ShopGridSizing::ForHomePage(pageWidth, pageHeight, IsPhone());
    // Compared before the old value is overwritten. A change of height alone leaves the tiles as
    // they are.
    const bool widthChanged = categoryItemsWidth != sizing.CategoryItemsWidth;
    categoryItemsWidth = sizing.CategoryItemsWidth;
    m_ads->SetFits(sizing.AdColumnsVisible);
    m_popups.Resize();
    if (widthChanged) {
        emit PropertyChanged(QStringLiteral("CategoryItemsWidth"));
        // The tiles grow with the width; the categories flow into its columns.
        const int side = TileSide();
        // These tiles sit in plain rows and can be resized where they are. The category tiles are
        // not in the list because a new width may change their column count, so they are built
        // again below.
        for (const char* name : {"HotShopItemTile", "ViewMoreTile", "BundleTile"})
            for (QPushButton* tile : m_content->findChildren<QPushButton*>(QString::fromLatin1(name)))
                tile->setFixedSize(side, side);
        ShowBrowseItems();
    }
    // An open overlay has to follow the box, which may have moved with the new width.
    if (!SearchPageGrid->isHidden())
        PlaceSearchOverlay();
}

void ShopPage::OnActivate()
{
    BasePage::OnActivate();
    // Queued, so the ad columns are placed only after this activation has returned to the event
    // loop; if m_ads is destroyed before that, the call is dropped.
    QMetaObject::invokeMethod(m_ads, &ShopAdColumns::Place, Qt::QueuedConnection);
}

} // namespace Quorbel::Shop
