/*
 * Shows one of three views in a single column: featured items with the search cards, search
 * results, or the items of one card. Typing swaps the first two and replaces the search model,
 * while opening a card hides both and closing it brings back whichever was showing. Each switch
 * also hands the page the list model that belongs to the view. Item clicks from the four grids
 * meet in one handler, and a resize of the content widget sets the cell size of those grids and
 * the size of an open popup.
 */
#include "shop/ui/ShopSearchPage.h"

#include "shell/pages/DataModelPageAdapter.h"
#include "api/records/shop/ShopCard.h"
#include "platform/ui/ElementLifetime.h"
#include "platform/ui/PageRegistry.h"
#include "shell/window/AppModel.h"
#include "shop/catalogue/ShopCardDataModel.h"
#include "shop/catalogue/ShopDataModel.h"
#include "shop/ui/ShopGridSizing.h"
#include "shop/ui/ShopItemsControl.h"
#include "texts/AppResources.h"
#include "shell/widgets/ButtonDressCheck.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Quorbel::Shop {

namespace {

// Before the app model is initialized this answers false, so the page takes its non-phone form.
bool IsPhone() { return AppModel::IsInitialized() && AppModel::CurrentModel().IsPhone(); }

// Bold, at 1.2 times the default size, so 10 points become 12. Plain text keeps markup in a string
// from being interpreted.
QLabel* Heading(const QString& text)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    QFont bold = label->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    label->setFont(bold);
    return label;
}

} // namespace

void ShopSearchPage::RegisterPageType()
{
    Platform::PageRegistry::Register<ShopSearchPage>(QString::fromLatin1(PageType));
}

// The popup's size rule reads pageWidth and pageHeight when it is called, not here, so a popup
// gets the size the page has at that moment.
ShopSearchPage::ShopSearchPage(QWidget* parent)
    : BasePage(parent), MainSearchGrid(new QWidget), SearchBoxBlock(new QWidget), SearchTextBox(new QLineEdit),
      SearchDefaultGrid(new QWidget), FeaturedView(new ShopItemsControl), ShopSearchCardsView(new QWidget),
      SearchGrid(new QWidget), SearchResultView(new QWidget), SearchGridView(new ShopItemsControl),
      SearchNoResultView(new QWidget), SearchResBlock(new QLabel), NoResultFeaturedView(new ShopItemsControl),
      CardView(new QWidget), CardViewHeader(new QLabel), CloseCardViewButton(new QPushButton),
      CardItemsGridView(new ShopItemsControl),
      m_popups(QStringLiteral("shop_search"),
               [this] { return ShopGridSizing::ForSearchPage(pageWidth, pageHeight, IsPhone()).PopupSize; })
{
    setObjectName(QString::fromLatin1(PageType));
    Build();
    connect(Platform::ElementLifetime::Of(this), &Platform::ElementLifetime::Loaded, this,
            &ShopSearchPage::ShopSearchPage_Loaded);
    if (IsPhone()) {
        // Without auto fill the widget would not paint the white Window colour set below.
        MainSearchGrid->setAutoFillBackground(true);
        QPalette white = MainSearchGrid->palette();
        white.setColor(QPalette::Window, Qt::white);
        MainSearchGrid->setPalette(white);
        SearchTextBox->setFocus(Qt::OtherFocusReason);
    } else {
        // The hidden box stays connected, so text set on SearchTextBox from elsewhere still runs
        // the search.
        SearchBoxBlock->setVisible(false);
    }
}

// Puts the views into one layout and leaves only the default one visible. The views never overlap:
// hiding one gives its height to the one shown in its place.
void ShopSearchPage::Build()
{
    auto* layout = new QVBoxLayout(MainSearchGrid);
    layout->setContentsMargins(8, 8, 8, 8);

    auto* box = new QHBoxLayout(SearchBoxBlock);
    box->setContentsMargins(0, 0, 0, 0);
    SearchTextBox->setObjectName(QStringLiteral("SearchTextBox"));
    SearchTextBox->setPlaceholderText(AppResources::gen_search());
    box->addWidget(SearchTextBox);
    layout->addWidget(SearchBoxBlock);
    connect(SearchTextBox, &QLineEdit::textChanged, this, &ShopSearchPage::SearchTextBox_TextChanged);

    // Default view: featured items, then the search cards.
    auto* defaults = new QVBoxLayout(SearchDefaultGrid);
    defaults->setContentsMargins(0, 0, 0, 0);
    defaults->addWidget(Heading(AppResources::gen_capital_featured()));
    // Stretch 2 here against 1 for the cards: the featured grid gets about two thirds of the
    // height the two share.
    defaults->addWidget(FeaturedView, 2);
    auto* cards = new QScrollArea;
    cards->setFrameShape(QFrame::NoFrame);
    cards->setWidgetResizable(true);
    m_cardList = new QVBoxLayout(ShopSearchCardsView);
    m_cardList->setAlignment(Qt::AlignTop);
    cards->setWidget(ShopSearchCardsView);
    defaults->addWidget(cards, 1);
    layout->addWidget(SearchDefaultGrid, 1);

    // Search view: the results, or the searched text over the featured items.
    auto* search = new QVBoxLayout(SearchGrid);
    search->setContentsMargins(0, 0, 0, 0);
    auto* results = new QVBoxLayout(SearchResultView);
    results->setContentsMargins(0, 0, 0, 0);
    results->addWidget(SearchGridView);
    search->addWidget(SearchResultView, 1);
    auto* none = new QVBoxLayout(SearchNoResultView);
    none->setContentsMargins(0, 0, 0, 0);
    SearchResBlock->setObjectName(QStringLiteral("SearchResBlock"));
    // What the user typed and the cards' titles show as they are.
    SearchResBlock->setTextFormat(Qt::PlainText);
    CardViewHeader->setTextFormat(Qt::PlainText);
    // What the text below it is: the search that found nothing.
    QLabel* const noResults = Heading(AppResources::shop_search_no_results());
    noResults->setWordWrap(true);
    none->addWidget(noResults);
    none->addWidget(SearchResBlock);
    none->addWidget(Heading(AppResources::gen_capital_featured()));
    none->addWidget(NoResultFeaturedView, 1);
    search->addWidget(SearchNoResultView, 1);
    SearchNoResultView->setVisible(false);
    SearchGrid->setVisible(false);
    layout->addWidget(SearchGrid, 1);

    // Card view, over the others while it shows.
    auto* card = new QVBoxLayout(CardView);
    card->setContentsMargins(0, 0, 0, 0);
    auto* header = new QHBoxLayout;
    QFont bold = CardViewHeader->font();
    bold.setBold(true);
    CardViewHeader->setFont(bold);
    header->addWidget(CardViewHeader, 1);
    CloseCardViewButton->setText(QStringLiteral("✕"));
    CloseCardViewButton->setFlat(true);
    header->addWidget(CloseCardViewButton);
    card->addLayout(header);
    card->addWidget(CardItemsGridView, 1);
    CardView->setVisible(false);
    layout->addWidget(CardView, 1);
    connect(CloseCardViewButton, &QPushButton::clicked, this, &ShopSearchPage::CloseCardView_Tapped);

    for (ShopItemsControl* grid : {FeaturedView, SearchGridView, NoResultFeaturedView, CardItemsGridView})
        connect(grid, &ShopItemsControl::ItemOnClick, this, &ShopSearchPage::AllShop_OnItemClick);
    // The grids are sized from this widget, so its resize events are watched rather than the
    // page's own.
    MainSearchGrid->installEventFilter(this);
    SetPageContent(MainSearchGrid);
    SetPageTitle(AppResources::gen_search());
}

ShopCardDataModel* ShopSearchPage::CardDataModel() const { return m_cardDataModel; }
ShopDataModel* ShopSearchPage::CardItemDataModel() const { return m_cardItemDataModel; }
ShopDataModel* ShopSearchPage::FeaturedDataModel() const { return m_featuredDataModel; }
// Null while the search text is blank.
ShopDataModel* ShopSearchPage::SearchShopDataModel() const { return m_searchShopDataModel; }

// Tells whether some host has connected to OpenShopItem_Clicked and so opens items itself.
bool ShopSearchPage::HasItemListener() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&ShopSearchPage::OpenShopItem_Clicked));
}

// Wraps the list in a new adapter on each call; null leaves the page without a model.
void ShopSearchPage::SetPageModel(Network::DataModel::IDataModel* model)
{
    m_pageModel = model;
    SetModel(model ? new Network::DataModel::DataModelPageAdapter(*model) : nullptr);
}

// The card model is replaced on each load, but the featured one is created once and kept. Both
// featured grids share it, so the no-result view needs no request of its own.
void ShopSearchPage::ShopSearchPage_Loaded()
{
    // Every visit asks for the cards anew.
    if (m_cardDataModel)
        m_cardDataModel->deleteLater();
    m_cardDataModel = new ShopCardDataModel;
    m_cardDataModel->setParent(this);
    connect(m_cardDataModel, &ShopCardDataModel::ItemsLoaded, this, &ShopSearchPage::ShowCards);
    connect(m_cardDataModel, &QAbstractItemModel::modelReset, this, &ShopSearchPage::ShowCards);
    // Left alone while a card or a search is showing, because the page model then belongs to that
    // list.
    if (!CardView->isVisible() && searchingText.isEmpty())
        SetPageModel(m_cardDataModel);
    if (!m_featuredDataModel) {
        m_featuredDataModel = new ShopDataModel(QString(), ShopItemsType::FeaturedSearch);
        m_featuredDataModel->setParent(this);
        FeaturedView->BindModel(m_featuredDataModel);
        NoResultFeaturedView->BindModel(m_featuredDataModel);
    }
    ShowCards();
}

// Rebuilds the buttons from scratch, as it runs on load, on model reset and on each page load;
// without clearing first, cards would appear twice.
void ShopSearchPage::ShowCards()
{
    while (QLayoutItem* child = m_cardList->takeAt(0)) {
        // takeAt gives up the layout item but does not delete its widget, so both are deleted, the
        // widget first because it is reached through the item.
        delete child->widget();
        delete child;
    }
    if (!m_cardDataModel)
        return;
    for (const auto& card : m_cardDataModel->Items()) {
        auto* button = new QPushButton(card->title);
        button->setObjectName(QStringLiteral("ShopCardButton"));
        ButtonDressCheck::KeepWords(*button);
        button->setMinimumHeight(44);
        // The lambda holds its own copy of the card pointer, so a click still works on a valid
        // card after the model is replaced.
        connect(button, &QPushButton::clicked, this, [this, card] { OpenCard(card); });
        m_cardList->addWidget(button);
    }
}

QList<QPushButton*> ShopSearchPage::CardButtons() const
{
    return ShopSearchCardsView->findChildren<QPushButton*>(QStringLiteral("ShopCardButton"), Qt::FindDirectChildrenOnly);
}

// Each change of text starts a new search with a new model. Blank text returns to the default view
// instead.
void ShopSearchPage::SearchTextBox_TextChanged(const QString& text)
{
    // Only whitespace counts as no search, but other text is passed on untrimmed: "  " becomes
    // empty, while " cat" keeps its space.
    searchingText = text.trimmed().isEmpty() ? QString() : text;
    if (m_searchShopDataModel) {
        // The search it replaces ends here; whatever it still reports is
        // dropped with it.
        m_searchShopDataModel->CancelRequests();
        // deleteLater leaves the old model alive until the event loop runs, so it is disconnected
        // now to keep a late ItemsLoaded from reaching the page.
        disconnect(m_searchShopDataModel, nullptr, this, nullptr);
        m_searchShopDataModel->deleteLater();
        m_searchShopDataModel = nullptr;
    }
    if (searchingText.isEmpty()) {
        SearchDefaultGrid->setVisible(true);
        SearchGrid->setVisible(false);
        SearchGridView->BindModel(nullptr);
        SetPageModel(m_cardDataModel);
        return;
    }
    SearchDefaultGrid->setVisible(false);
    SearchGrid->setVisible(true);
    auto* model = new ShopDataModel(searchingText, ShopItemsType::ShopSearch);
    model->setParent(this);
    connect(model, &ShopDataModel::ItemsLoaded, this, &ShopSearchPage::SearchItemsLoaded);
    m_searchShopDataModel = model;
    SetPageModel(model);
    SearchGridView->BindModel(model);
    // A new search starts on the results side, even if the previous one ended with nothing found.
    SearchResultView->setVisible(true);
    SearchNoResultView->setVisible(false);
}

// Swaps between results and the no-result view as rows arrive. An empty list counts as no result
// only once loading has ended: 0 rows while still loading changes nothing, 0 rows afterwards shows
// the searched text over the featured items, and rows arriving later swap back.
void ShopSearchPage::SearchItemsLoaded()
{
    ShopDataModel* const model = m_searchShopDataModel;
    if (!model)
        return;
    // isHidden reads the view's own flag, so the test still holds when a parent is hidden, as when
    // a card covers the search.
    if (model->rowCount() > 0 && SearchResultView->isHidden()) {
        SetPageModel(model);
        SearchResultView->setVisible(true);
        SearchNoResultView->setVisible(false);
    } else if (model->rowCount() == 0 && SearchNoResultView->isHidden() && !model->ItemsLoading()) {
        SetPageModel(m_featuredDataModel);
        SearchResBlock->setText(searchingText);
        SearchResultView->setVisible(false);
        SearchNoResultView->setVisible(true);
    }
}

// Ignores a null card, and a card whose title is already in the header of the open card view.
void ShopSearchPage::OpenCard(const std::shared_ptr<ShopCard>& card)
{
    if (!card || (!CardView->isHidden() && CardViewHeader->text() == card->title))
        return;
    CardViewHeader->setText(card->title);
    // The query is what follows the last '=': "type=new" gives "new", and an action without '=' is
    // used whole.
    const QString query = card->action.split(QLatin1Char('=')).last();
    if (m_cardItemDataModel)
        m_cardItemDataModel->deleteLater();
    m_cardItemDataModel = new ShopDataModel(query, ShopItemsType::ByType);
    m_cardItemDataModel->setParent(this);
    CardItemsGridView->BindModel(m_cardItemDataModel);
    CardView->setVisible(true);
    SearchBoxBlock->setVisible(false);
    // Each view's visibility is stored before it is hidden, since CloseCardView_Tapped restores
    // from these properties. If the default view was showing, they hold true here and false for
    // the search grid.
    SearchDefaultGrid->setProperty("coveredByCard", SearchDefaultGrid->isVisible());
    SearchDefaultGrid->setVisible(false);
    SearchGrid->setProperty("coveredByCard", SearchGrid->isVisible());
    SearchGrid->setVisible(false);
    SetPageModel(m_cardItemDataModel);
}

void ShopSearchPage::CloseCardView_Tapped()
{
    SetPageModel(m_cardDataModel);
    // Elsewhere the box has been hidden since construction and must stay so.
    if (IsPhone())
        SearchBoxBlock->setVisible(true);
    CardView->setVisible(false);
    SearchDefaultGrid->setVisible(SearchDefaultGrid->property("coveredByCard").toBool());
    SearchGrid->setVisible(SearchGrid->property("coveredByCard").toBool());
    // The same card opens again next time.
    CardViewHeader->clear();
}

// With a card open, back closes just the card and is marked handled; the next back goes to the
// base page.
void ShopSearchPage::GoBack(BackKeyPressedEventArgs& e)
{
    if (!CardView->isHidden()) {
        e.Handled = true;
        CloseCardView_Tapped();
        return;
    }
    BasePage::GoBack(e);
}

// A connected host receives the item and no popup opens here; otherwise the page opens its own,
// logged as "shop_search".
void ShopSearchPage::AllShop_OnItemClick(std::shared_ptr<ShopItem> item)
{
    if (HasItemListener()) {
        emit OpenShopItem_Clicked(this, std::move(item));
        return;
    }
    m_popups.Open(std::move(item), false);
}

void ShopSearchPage::SaveState(SaveStateEventArgs& e)
{
    // Kept while the page stays on screen: its lists go on loading.
    if (e.PageStays)
        return;
    // The three pointers have different types, so they are cast to the shared base to go through
    // one loop. Those never created are null and skipped.
    for (Network::DataModel::NetworkDataModelBase* model :
         {static_cast<Network::DataModel::NetworkDataModelBase*>(m_featuredDataModel.data()),
          static_cast<Network::DataModel::NetworkDataModelBase*>(m_cardDataModel.data()),
          static_cast<Network::DataModel::NetworkDataModelBase*>(m_cardItemDataModel.data())}) {
        if (model)
            model->CancelRequests();
    }
}

bool ShopSearchPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == MainSearchGrid && event->type() == QEvent::Resize)
        Grid_SizeChanged(static_cast<QResizeEvent*>(event)->size());
    // The resize is only observed; the base class still decides whether the event is consumed.
    return BasePage::eventFilter(watched, event);
}

// The new size must be stored before m_popups.Resize(), whose size rule reads pageWidth and
// pageHeight; otherwise an open popup would be fitted to the previous size.
void ShopSearchPage::Grid_SizeChanged(QSizeF size)
{
    pageWidth = size.width();
    pageHeight = size.height();
    const ShopGridSizing::SearchGridSizing sizing = ShopGridSizing::ForSearchPage(pageWidth, pageHeight, IsPhone());
    m_shopItemWidth = sizing.ShopItemWidth;
    m_shopIconSize = sizing.ShopIconSize;
    m_shopItemHeight = sizing.ShopItemHeight;
    for (ShopItemsControl* grid : {FeaturedView, SearchGridView, NoResultFeaturedView, CardItemsGridView})
        grid->SetCellSize(m_shopItemWidth, m_shopItemHeight);
    m_popups.Resize();
}

} // namespace Quorbel::Shop
