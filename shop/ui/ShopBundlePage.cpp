/*
 * Shows one shop bundle: its name, photo and description, a grid of its packages and a button that
 * installs them together. SetShopBundle draws what a record has and, when its items are missing,
 * starts UpdateBundleAsync, which fetches the full record and comes back through SetShopBundle. An
 * install starts one download per item and a timer, whose ticks ask the package cache whether all
 * packages have arrived. The coroutines that update the page hold it by QPointer and test it after
 * waiting, since it may be gone by then.
 */
#include "shop/ui/ShopBundlePage.h"

#include "api/answers/FailureText.h"
#include "api/lists/DataModelCollection.h"
#include "shell/pages/DataModelPageAdapter.h"
#include "api/records/shop/ShopBoundeFull.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "core/async/FireAndForget.h"
#include "platform/ui/DispatcherTimer.h"
#include "platform/ui/PageRegistry.h"
#include "foundation/analytics/AnalyticsLogger.h"
#include "foundation/analytics/AnalyticsSessionIds.h"
#include "shell/window/AppModel.h"
#include "shell/widgets/ImageControl.h"
#include "shell/widgets/LoadingControl.h"
#include "shell/popups/ShowMessage.h"
#include "shop/catalogue/ShopController.h"
#include "shop/catalogue/ShopItemsManager.h"
#include "shop/ui/IShopPackageCache.h"
#include "shop/ui/ShopClient.h"
#include "shop/ui/ShopGridSizing.h"
#include "shop/ui/ShopRecordRequest.h"
#include "shop/ui/ShopItemPopup.h"
#include "shell/widgets/ThemeIcon.h"
#include "texts/AppResources.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <chrono>

namespace Quorbel::Shop {

namespace {

using namespace std::chrono_literals;

// The pause between two looks at the cache during an install. With downloads done 4 seconds after
// the start, the tick at 6 seconds is the one that shows it.
constexpr auto TimerInterval = 3s;
// Used both for the grid's spacing and for counting the columns in LayOutCells; the two must agree
// or a row may not fit.
constexpr int CellSpacing = 4;

// A null bundle and a record without a list both give an empty list, so callers can loop without
// testing. The list is a copy, but its entries are the bundle's own items, so flags set through it
// stay.
QList<std::shared_ptr<ShopItem>> ItemsOf(const std::shared_ptr<ShopBoundeFull>& bundle)
{
    if (!bundle || !bundle->ShopItems())
        return {};
    return *bundle->ShopItems();
}

} // namespace

void ShopBundlePage::RegisterPageType()
{
    Platform::PageRegistry::Register<ShopBundlePage>(QString::fromLatin1(PageType));
}

// Packs the head of a bundle under the keys LoadState reads, so a key changed here must change
// there too. The items are left out, and LoadState sets none.
QVariantMap ShopBundlePage::BundleParameter(const ShopBundleBase& bundle)
{
    return {{QStringLiteral("id"), bundle.id},
            {QStringLiteral("bundle_uid"), bundle.bundle_uid},
            {QStringLiteral("name"), bundle.name},
            {QStringLiteral("photo"), bundle.photox()},
            {QStringLiteral("description"), bundle.description}};
}

// The widgets start without a parent; Build puts them into layouts, which give them one and with
// it an owner.
ShopBundlePage::ShopBundlePage(QWidget* parent)
    : BasePage(parent), timer(new Platform::DispatcherTimer(this)), BundleNameTBlock(new QLabel),
      BundleDescriptionTBlock(new QLabel), BundlePhoto(new ImageControl), BundleGridView(new QScrollArea),
      StateButton(new QPushButton), DownloadingControl(new LoadingControl),
      m_model(new Network::DataModel::DataModelCollection(this))
{
    Build();
    // The page's model is an empty collection; the adapter goes with its states.
    SetModel(new Network::DataModel::DataModelPageAdapter(*m_model));
    timer->SetInterval(TimerInterval);
    connect(timer, &Platform::DispatcherTimer::Tick, this, &ShopBundlePage::Timer_Tick);
    connect(StateButton, &QPushButton::clicked, this, &ShopBundlePage::StateButton_Click);
}

ShopBundlePage::~ShopBundlePage()
{
    timer->Stop();
    // An open popup goes with the page.
    if (shopItemPopup)
        shopItemPopup->Close();
}

void ShopBundlePage::Build()
{
    setObjectName(QString::fromLatin1(PageType));
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(12, 12, 12, 12);

    auto* header = new QHBoxLayout;
    BundlePhoto->setFixedSize(96, 96);
    BundlePhoto->SetStretch(Platform::Stretch::UniformToFill);
    header->addWidget(BundlePhoto);
    auto* texts = new QVBoxLayout;
    QFont nameFont = BundleNameTBlock->font();
    nameFont.setBold(true);
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.4);
    BundleNameTBlock->setFont(nameFont);
    BundleNameTBlock->setWordWrap(true);
    // The catalogue's names and descriptions are text, never markup.
    BundleNameTBlock->setTextFormat(Qt::PlainText);
    BundleDescriptionTBlock->setTextFormat(Qt::PlainText);
    BundleDescriptionTBlock->setWordWrap(true);
    texts->addWidget(BundleNameTBlock);
    texts->addWidget(BundleDescriptionTBlock);
    texts->addStretch();
    header->addLayout(texts, 1);
    auto* state = new QVBoxLayout;
    StateButton->setMinimumSize(160, 36);
    ThemeIcon::Dress(*StateButton, QStringLiteral("download"));
    // Hidden until SetButtonState picks a state, so no install is offered before the bundle's
    // state is known.
    StateButton->setVisible(false);
    state->addWidget(StateButton);
    DownloadingControl->SetBackgroundOpacity(0);
    DownloadingControl->SetIsTextVisible(false);
    DownloadingControl->setFixedSize(160, 48);
    DownloadingControl->setVisible(false);
    state->addWidget(DownloadingControl);
    state->addStretch();
    header->addLayout(state);
    layout->addLayout(header);

    // The cast holds because the constructor makes BundleGridView a QScrollArea.
    auto* grid = static_cast<QScrollArea*>(BundleGridView);
    auto* cells = new QWidget;
    m_cells = new QGridLayout(cells);
    m_cells->setContentsMargins(0, 0, 0, 0);
    m_cells->setSpacing(CellSpacing);
    m_cells->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    grid->setWidget(cells);
    grid->setWidgetResizable(true);
    grid->setFrameShape(QFrame::NoFrame);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The grid's own resize events decide the cell sizes and the number of columns; eventFilter
    // picks them up.
    grid->installEventFilter(this);
    layout->addWidget(grid, 1);
    SetPageContent(content);
    SetPageTitle(AppResources::gen_shop());
}

void ShopBundlePage::LoadState(LoadStateEventArgs& e)
{
    const QVariantMap record = GetStateDictionary(e).value(ShopBundleKey).toMap();
    if (record.isEmpty())
        return;
    auto bundle = std::make_shared<ShopBoundeFull>();
    bundle->id = record.value(QStringLiteral("id")).toString();
    bundle->bundle_uid = record.value(QStringLiteral("bundle_uid")).toString();
    bundle->name = record.value(QStringLiteral("name")).toString();
    bundle->photo = QUrl(record.value(QStringLiteral("photo")).toString());
    bundle->description = record.value(QStringLiteral("description")).toString();
    SetShopBundle(std::move(bundle));
}

// Only the watch stops here: downloads already started run on. The timer starts again only with a
// new install.
void ShopBundlePage::OnNavigatedFrom(const Platform::NavigationEventArgs& e)
{
    // Nobody sees a page that was left: its watch ends with it.
    timer->Stop();
    BasePage::OnNavigatedFrom(e);
}

// A bundle that comes without items passes through here twice, first with its head and then with
// the full record from UpdateBundleAsync. By the second pass isFirst is false, so the saved flags
// are not trusted for the button; UpdateBundleAsync asks the cache and then sets it. A null bundle
// clears the texts and the grid, and the request ends at once.
void ShopBundlePage::SetShopBundle(std::shared_ptr<ShopBoundeFull> bundle)
{
    m_shopBundle = std::move(bundle);
    ShowBundleInfo();
    LayOutCells();
    if (!m_shopBundle || !m_shopBundle->ShopItems()) {
        isFirst = false;
        FireAndForget(UpdateBundleAsync(this, m_shopBundle));
    } else if (isFirst) {
        // A record that brought its items: their saved flags decide.
        CheckStateButton();
    }
}

QCoro::Task<void> ShopBundlePage::UpdateBundleAsync(QPointer<ShopBundlePage> self,
                                                    std::shared_ptr<ShopBoundeFull> bundle)
{
    if (!bundle)
        co_return;
    const QString id = bundle->id;
    // Another bundle's record, or a list of bundles, is not this page's.
    std::function<bool(const ShopBoundleFullInfo&)> isAsked = [id](const ShopBoundleFullInfo& record) {
        // An empty id matches nothing, so a bundle without one does not accept an answer whose id
        // is empty too.
        return record.response && !id.isEmpty() && record.response->id == id;
    };
    auto requesting = RequestRecordAsync<ShopBoundleFullInfo>(&QuorbelRequestUrlConstructor::GetBundleInfoUrl,
                                                              QStringLiteral("id"), id, std::move(isAsked));
    const std::shared_ptr<ShopBoundleFullInfo> answer = co_await requesting;
    // A bundle without its list of items counts as an error answer, so the
    // same bundle is never asked for twice in a row; the page keeps the
    // record it was given.
    if (!answer || !answer->response || !answer->response->ShopItems())
        co_return;
    const std::shared_ptr<ShopBoundeFull> full = answer->response;
    // The store's own objects, so a flag set here is the one it saves.
    auto items = std::make_shared<QList<std::shared_ptr<ShopItem>>>();
    for (const auto& item : *full->ShopItems()) {
        auto adopting = ShopItemsManager::Instance()->AdoptAsync(item);
        items->append(co_await adopting);
    }
    // The list is replaced only when every item has been adopted, so the page is not given a
    // half-filled record.
    full->set_ShopItems(std::move(items));
    if (!self)
        co_return;
    self->SetShopBundle(full);
    // The page already shows the items while the cache is being asked. Looking for damage here
    // means a broken package is discarded and offered for install again.
    auto filtering = InstalledFilterAsync(ItemsOf(full), true);
    co_await filtering;
    // The wait may be long enough for the page to close or to get another bundle. A late result
    // for one bundle must not decide the button of the next.
    if (self && self->m_shopBundle == full)
        self->CheckStateButton();
}

// Asks the cache about one item after another, writes each answer into the item's installed flag
// and returns whether all are cached. It does not stop at the first missing one, because the flags
// of the rest must be written too: answers of yes, no, yes give those three flags and a result of
// false. An empty list gives true.
QCoro::Task<bool> ShopBundlePage::InstalledFilterAsync(QList<std::shared_ptr<ShopItem>> items, bool lookForDamage)
{
    bool all = true;
    for (const auto& item : items) {
        if (lookForDamage) {
            // The answer is not needed: a package found damaged now is discarded before the wait
            // ends, so the lookup below finds it missing.
            auto checking = IShopPackageCache::TryIsDamagedAsync(item->DownloadUrl());
            co_await checking;
        }
        // An absent package counts as not installed.
        auto finding = IShopPackageCache::TryIsCachedAsync(item->DownloadUrl());
        const bool cached = co_await finding;
        item->set_IsInstalled(cached);
        all = all && cached;
    }
    co_return all;
}

// Reads only the items' flags, not the cache, so the flags must be up to date before the call. One
// item that is not installed is enough to offer the install; an empty list counts as installed and
// hides the button.
void ShopBundlePage::CheckStateButton()
{
    const auto items = ItemsOf(m_shopBundle);
    const bool all = std::all_of(items.begin(), items.end(), [](const auto& item) { return item->IsInstalled(); });
    SetButtonState(all ? ShopItemState::StateInstalled : ShopItemState::StateInstall);
}

// Stores the state and brings the button and the loading control in line with it, so a state
// should be changed only through here. NoState leaves the button as it was. The signal goes out
// last, when the widgets already show the new state.
void ShopBundlePage::SetButtonState(ShopItemState state)
{
    m_itemState = state;
    DownloadingControl->setVisible(state == ShopItemState::StateDownloading);
    DownloadingControl->SetIsVisible(state == ShopItemState::StateDownloading);
    const auto offer = [this](const QString& text, bool enabled) {
        StateButton->setVisible(true);
        StateButton->setText(text);
        StateButton->setEnabled(enabled);
    };
    switch (state) {
    case ShopItemState::StateDownloading:
        offer(AppResources::msg_downloading(), false);
        break;
    case ShopItemState::StateInstalled:
        StateButton->setVisible(false);
        break;
    case ShopItemState::StateInstall:
        offer(AppResources::gen_install(), true);
        break;
    case ShopItemState::StateDamaged:
        // The bundle offers its install as one; a damaged package is only
        // missing to it.
        offer(AppResources::gen_install(), true);
        break;
    case ShopItemState::NoState:
        break;
    }
    emit ItemStateShown(state);
}

void ShopBundlePage::StateButton_Click()
{
    if (m_shopBundle && m_itemState == ShopItemState::StateInstall)
        HandleStateInstall();
}

// The downloading state is set before the first download starts. A fetch that fails without
// waiting puts the button back to install at once, and setting the state after the loop would
// overwrite that. Items already cached are requested too and are answered from the cache.
void ShopBundlePage::HandleStateInstall()
{
    SetButtonState(ShopItemState::StateDownloading);
    timer->Start();
    const bool signedIn = ShopClient::IsRegistered();
    for (const auto& item : ItemsOf(m_shopBundle)) {
        // Only the analytics depend on being signed in; the download starts either way. A missing
        // price is logged as 0.
        if (signedIn) {
            const ShopItemData& data = *item->data();
            AnalyticsLogger::Instance().ShopPackageInstall(AnalyticsSessionIds::Shop_sid(), data.price.value_or(0),
                                                           data.shop_item_uid, QString(), ShopController::IsFree(*item));
        }
        // All at once: the package cache bounds the parallel transfers.
        FireAndForget(DownloadAsync(this, item));
    }
}

QCoro::Task<void> ShopBundlePage::DownloadAsync(QPointer<ShopBundlePage> self, std::shared_ptr<ShopItem> item)
{
    auto fetching = IShopPackageCache::TryFetchAsync(item->DownloadUrl());
    const IShopPackageCache::FetchOutcome outcome = co_await fetching;
    // A success shows at the watch's next tick.
    if (outcome.Fetched || !self)
        co_return;
    // Each failing item says what stopped it.
    ShowMessage::ShowErrorMessage(FailureText::Of(outcome.Failure));
    // One failure stops neither the other downloads nor the timer. If one of three items fails,
    // the button offers the install again while the other two go on, and a later tick still shows
    // the bundle as installed once all three are cached.
    self->SetButtonState(ShopItemState::StateInstall);
}

void ShopBundlePage::Timer_Tick()
{
    // A tick that comes while the previous one still tests the cache is skipped.
    if (m_tickRunning)
        return;
    // Set before the coroutine starts, because TickAsync may finish without waiting and clear it.
    // Set afterwards, the flag would stay true and every later tick would be skipped.
    m_tickRunning = true;
    FireAndForget(TickAsync(this));
}

QCoro::Task<void> ShopBundlePage::TickAsync(QPointer<ShopBundlePage> self)
{
    // Kept to compare after the wait: the result belongs to this bundle, not to one set in the
    // meantime.
    const std::shared_ptr<ShopBoundeFull> bundle = self->m_shopBundle;
    // Damage is not looked for here, so a tick costs a cache lookup per item and does not read the
    // packages through.
    auto filtering = InstalledFilterAsync(ItemsOf(bundle), false);
    const bool all = co_await filtering;
    if (!self)
        co_return;
    // Cleared before the returns below, so the next tick can test again while packages are still
    // missing.
    self->m_tickRunning = false;
    if (!all || self->m_shopBundle != bundle)
        co_return;
    self->timer->Stop();
    self->SetButtonState(ShopItemState::StateInstalled);
}

void ShopBundlePage::ShowBundleInfo()
{
    BundleNameTBlock->setText(m_shopBundle ? m_shopBundle->name : QString());
    BundleDescriptionTBlock->setText(m_shopBundle ? m_shopBundle->description : QString());
    BundlePhoto->setVisible(m_shopBundle && !m_shopBundle->photo.isEmpty());
    if (m_shopBundle && !m_shopBundle->photo.isEmpty())
        BundlePhoto->SetUrl(m_shopBundle->photo);
}

// Finds a cell by the index property LayOutCells gives it, not by its place in the layout. An
// index outside the bundle's items gives null.
QPushButton* ShopBundlePage::Cell(int index) const
{
    const auto items = ItemsOf(m_shopBundle);
    if (index < 0 || index >= items.size())
        return nullptr;
    for (int i = 0; i < m_cells->count(); ++i) {
        auto* cell = qobject_cast<QPushButton*>(m_cells->itemAt(i)->widget());
        if (cell && cell->property("index").toInt() == index)
            return cell;
    }
    return nullptr;
}

// Rebuilds the whole grid from the current bundle and the last sizes, so it must follow each
// change of either. Pointers to cells from before the call are no longer valid.
void ShopBundlePage::LayOutCells()
{
    // Taking an entry out of the layout leaves its widget alive, so both have to be deleted.
    while (QLayoutItem* child = m_cells->takeAt(0)) {
        delete child->widget();
        delete child;
    }
    const auto items = ItemsOf(m_shopBundle);
    const double width = std::max(m_shopItemWidth, 1.0);
    const double height = std::max(m_shopItemHeight, 1.0);
    // A row of n cells has n - 1 gaps, so one gap is added to the width before dividing by cell
    // plus gap. With a page width of 700 and cells of 340, 692 / 344 gives 2 columns, which take
    // 684 of the 688 available. At least one column is kept, since the cell positions below divide
    // by this number.
    const int columns = std::max(1, static_cast<int>((pageWidth - 12 + CellSpacing) / (width + CellSpacing)));
    for (qsizetype i = 0; i < items.size(); ++i) {
        const std::shared_ptr<ShopItem> item = items.at(i);
        auto* cell = new QPushButton;
        cell->setProperty("index", static_cast<int>(i));
        cell->setFixedSize(static_cast<int>(width), static_cast<int>(height));
        auto* row = new QHBoxLayout(cell);
        row->setContentsMargins(8, 8, 8, 8);
        auto* icon = new ImageControl;
        // The cell's height less its 8 pixel margins above and below, but at least 16: a height of
        // 90 gives 74, a height of 20 gives 16.
        const int edge = std::max(16, static_cast<int>(height) - 16);
        icon->setFixedSize(edge, edge);
        icon->SetStretch(Platform::Stretch::Uniform);
        icon->SetUrl(item->ShopItemCategoryIconUrl());
        // Lets clicks on the icon through to the button beneath; the labels below need the same.
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(icon);
        auto* texts = new QVBoxLayout;
        auto* name = new QLabel(item->data()->name);
        QFont bold = name->font();
        bold.setBold(true);
        name->setFont(bold);
        auto* about = new QLabel(item->data()->mini_description());
        about->setWordWrap(true);
        for (QLabel* label : {name, about}) {
            label->setTextFormat(Qt::PlainText);
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
            texts->addWidget(label);
        }
        texts->addStretch();
        row->addLayout(texts, 1);
        // The handler shares ownership of the item, so it stays valid for as long as the cell
        // exists, even when the page's bundle is replaced.
        connect(cell, &QPushButton::clicked, this, [this, item] { GridView_ItemClick(item); });
        // Row by row: with 2 columns the item at index 3 goes to row 1, column 1.
        m_cells->addWidget(cell, static_cast<int>(i / columns), static_cast<int>(i % columns));
    }
}

// Only listens: the event is passed on, so the scroll area still handles its own resize.
bool ShopBundlePage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == BundleGridView && event->type() == QEvent::Resize)
        ShopBundlePage_SizeChanged(static_cast<QResizeEvent*>(event)->size());
    return BasePage::eventFilter(watched, event);
}

// The size is that of the scroll area, so pageWidth and pageHeight hold its measures and not the
// whole page's. They and the cell sizes must be stored before LayOutCells, which reads them.
void ShopBundlePage::ShopBundlePage_SizeChanged(QSizeF size)
{
    const bool phone = AppModel::IsInitialized() && AppModel::CurrentModel().IsPhone();
    const ShopGridSizing::BundleGridSizing sizing =
        ShopGridSizing::ForBundlePage(size.width(), size.height(), phone);
    m_shopItemWidth = sizing.ShopItemWidth;
    m_shopItemHeight = sizing.ShopItemHeight;
    pageWidth = size.width();
    pageHeight = size.height();
    LayOutCells();
    if (shopItemPopup)
        shopItemPopup->SetPopupSize(sizing.PopupSize);
}

void ShopBundlePage::GridView_ItemClick(std::shared_ptr<ShopItem> item) { OpenShopItem(std::move(item), false); }

// Opens one popup at a time; a call while one is open, or with a null item, does nothing.
// fromSimilar changes only the source named in the analytics.
void ShopBundlePage::OpenShopItem(std::shared_ptr<ShopItem> item, bool fromSimilar)
{
    if (shopItemPopup || !item)
        return;
    auto* popup = new ShopItemPopup;
    popup->SetItem(item);
    shopItemPopup = popup;
    const bool phone = AppModel::IsInitialized() && AppModel::CurrentModel().IsPhone();
    // Computed from the last grid size; later resizes reach the open popup through
    // ShopBundlePage_SizeChanged.
    popup->SetPopupSize(ShopGridSizing::ForBundlePage(pageWidth, pageHeight, phone).PopupSize);
    const QPointer<ShopBundlePage> self(this);
    popup->Show([self, popup] {
        if (!self)
            return;
        const std::shared_ptr<ShopItem> similar = popup->SelectedSimilarItem();
        // Cleared before the similar item is opened, or the test at the top would take the closing
        // popup for an open one and refuse it.
        self->shopItemPopup = nullptr;
        if (similar)
            self->OpenShopItem(similar, true);
    });
    const ShopItemData& data = *item->data();
    AnalyticsLogger::Instance().ShopPackageOpen(fromSimilar ? QStringLiteral("similar_packages")
                                                            : QStringLiteral("bundle"),
                                                AnalyticsSessionIds::Shop_sid(), item->tags, data.price.value_or(0),
                                                data.shop_item_uid, data.name, QString());
}

} // namespace Quorbel::Shop
