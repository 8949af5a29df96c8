/*
 * Fills a grid with font groups, loads the tapped one and sends its fonts out through a signal.
 * The constructor starts the read of the packaged groups, which shows them and then starts the
 * merge of the shop's packages. The row of a tile is its index in m_categories, so a change to
 * that list is followed by ShowTiles. The work runs in coroutines that can outlive the chooser:
 * they hold a weak reference to m_alive and test it after a suspension before touching members.
 * Loads and shop reads share one cancellation source, created on demand.
 */
#include "composition/text/FontsCategoryChooser.h"

#include "api/records/shop/ShopItem.h"
#include "composition/choosers/ChooserTiles.h"
#include "composition/choosers/IChooserShop.h"
#include "resources/Category.h"
#include "resources/FontDetail.h"
#include "resources/LocalResourceManager.h"
#include "resources/ShopCategory.h"
#include "composition/text/ShopFonts.h"
#include "controls/popups/IShopItemPopup.h"
#include "core/async/FireAndForget.h"
#include "foundation/analytics/AnalyticsLogger.h"
#include "foundation/analytics/AnalyticsSessionIds.h"
#include "shell/widgets/ThemeIcon.h"
#include "shell/window/AppModel.h"
#include "foundation/helpers/DateTimeUtils.h"
#include "shop/packages/ShopManager.h"
#include "texts/AppResources.h"

#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace Quorbel::Text {
namespace {

// The group whose category equals this key is filled from the font database instead of from its
// own list of packaged entries.
const QString SystemCategory = QStringLiteral("my_fonts");

// Matches by name, so two ShopItem objects for the same package count as equal; an item without
// data matches nothing.
bool SamePackage(const ShopItem& a, const ShopItem& b)
{
    return a.data() && b.data() && a.data()->name == b.data()->name;
}

} // namespace

FontsCategoryChooser::FontsCategoryChooser()
{
    setObjectName(QStringLiteral("FontsCategoryChooser"));
    auto* layout = new QVBoxLayout(Content());
    layout->setContentsMargins(4, 4, 4, 4);
    CategoryListView = Choosers::ChooserTiles::MakeGrid(Content(), QStringLiteral("CategoryListView"));
    layout->addWidget(CategoryListView);
    // The tiles are sized from the grid's width: a scroll bar that came and
    // went with the tiles would change that width under them, so FitToTiles
    // decides it once per set of tiles.
    CategoryListView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    CategoryListView->viewport()->installEventFilter(this);
    // Covers the tiles while a group loads; a tap on it gives the load up.
    LoadingControl = new QPushButton(AppResources::fonts_loading_tap_cancel(), Content());
    LoadingControl->setObjectName(QStringLiteral("LoadingControl"));
    // A press stops the loading.
    ThemeIcon::Dress(*LoadingControl, QStringLiteral("dialog-cancel"));
    LoadingControl->hide();
    connect(LoadingControl, &QPushButton::clicked, this, &FontsCategoryChooser::LoadingControl_Tapped);
    // The row is looked up at click time and checked against the list before it is used as an
    // index.
    connect(CategoryListView, &QListWidget::itemClicked, this, [this](QListWidgetItem* tile) {
        const int row = CategoryListView->row(tile);
        if (row >= 0 && row < m_categories.size())
            FireAndForget(CategoryListView_Tapped(m_categories[row]));
    });
    FireAndForget(FontsCategoryChooser_Loaded());
}

// Cancelling asks running reads to stop; m_alive goes with the members afterwards, which is what
// makes the weak references in suspended tasks expire.
FontsCategoryChooser::~FontsCategoryChooser()
{
    if (cancellationTokenSource)
        cancellationTokenSource->Cancel();
}

QSizeF FontsCategoryChooser::ItemSize(double gridWidth)
{
    // A width of 670 gives 335 - 7 = 328 and a height of 328 * 0.3 = 98.4. A width of 500 stays in
    // one column: 492 wide and, being past 450, 492 * 0.2 = 98.4 high.
    const double width = gridWidth >= 600 ? gridWidth * 0.5 - 6 - 1 : gridWidth - 8;
    return {width, width * (width < 450 ? 0.3 : 0.2)};
}

// isHidden reports the explicit hide and show calls of SetLoading. isVisible would also be false
// while a parent is not on screen, and a running load would then look finished.
bool FontsCategoryChooser::IsLoading() const { return !LoadingControl->isHidden(); }

// Keeps an existing source, so a load and a shop read running at the same time are cancelled
// together.
void FontsCategoryChooser::InitCancellationTokenSource()
{
    if (!cancellationTokenSource)
        cancellationTokenSource.emplace();
}

CancellationToken FontsCategoryChooser::Token() const
{
    return cancellationTokenSource ? cancellationTokenSource->Token() : CancellationToken::None();
}

QCoro::Task<> FontsCategoryChooser::FontsCategoryChooser_Loaded()
{
    // Taken before the first suspension, while the chooser surely exists; afterwards this may
    // dangle until the reference has been tested.
    const std::weak_ptr<const int> alive = m_alive;
    auto reading = Resources::LocalResourceManager::Instance().GetEditionCategoriesAsync(ItemType::TextArt);
    const std::optional<Resources::Categories> categories = co_await reading;
    if (alive.expired())
        co_return;
    // The full list is kept, groups not marked local included, because AddShopCategories matches
    // shop packages against it. A failed read without a value leaves both lists empty.
    allCategories = categories.value_or(Resources::Categories{});
    m_categories.clear();
    for (const CategoryPtr& category : allCategories)
        if (category && category->is_local)
            m_categories.append(category);
    // The packaged groups are shown before the shop is asked, so a slow shop does not hold them
    // back.
    ShowTiles();
    auto adding = AddShopCategories();
    FireAndForget(std::move(adding));
}

QCoro::Task<> FontsCategoryChooser::AddShopCategories()
{
    const std::weak_ptr<const int> alive = m_alive;
    const std::shared_ptr<Choosers::IChooserShop> shop = Choosers::IChooserShop::Current();
    QList<std::shared_ptr<Resources::ShopCategory>> packages;
    auto installedReading = shop->GetInstalledShopsItemsAsync(ItemType::TextArt);
    const auto installed = co_await installedReading;
    for (const auto& package : installed) {
        // Tested at the start of each round because the reads before it may have suspended; up to
        // this point only locals are touched.
        if (alive.expired())
            co_return;
        // Repeated per package: a failed or cancelled tile load can drop the source while this
        // loop is suspended.
        InitCancellationTokenSource();
        auto categoryReading = shop->getShopCategoriesAsync(package, Token());
        std::shared_ptr<Resources::ShopCategory> category = co_await categoryReading;
        if (!category)
            continue;
        category->Item = package.first;
        category->name = category->category_name;
        category->set_IsFromShop(true);
        category->set_IsInstalled(true);
        packages.append(category);
    }
    auto notInstalledReading = shop->GetNotInstalledShopsItemsAsync(ItemType::TextArt);
    const auto notInstalled = co_await notInstalledReading;
    if (alive.expired())
        co_return;
    // A package still to install has no font details to read, so a placeholder carrying just its
    // shop item stands in for it.
    for (const auto& item : notInstalled) {
        auto placeholder = std::make_shared<Resources::ShopCategory>();
        placeholder->set_IsInstalled(false);
        placeholder->set_IsFromShop(true);
        placeholder->Item = item;
        packages.append(placeholder);
    }
    // Only packages the packaged list names are offered, with that entry's
    // local flag and family names.
    for (const auto& package : packages) {
        if (!package->Item || !package->Item->data())
            continue;
        // The first match wins and ends the search, so a package adds at most one tile; one
        // without a match is left out.
        for (const CategoryPtr& known : allCategories) {
            if (known && known->category == package->Item->data()->name) {
                package->is_local = known->is_local;
                package->fonts_real_name = known->fonts_real_name;
                m_categories.append(package);
                break;
            }
        }
    }
    ShowTiles();
}

// Rebuilds the whole grid from m_categories, which keeps rows and indexes in step.
void FontsCategoryChooser::ShowTiles()
{
    Choosers::ChooserTiles::Clear(CategoryListView);
    for (const CategoryPtr& category : m_categories) {
        const int row = Choosers::ChooserTiles::Add(CategoryListView, category->get_name());
        const QVariant icon = category->ItemIcon();
        // An icon that already is an image is set at once, a non-empty string goes to LoadIcon,
        // and otherwise the tile has just its caption.
        if (icon.canConvert<QImage>() && icon.typeId() == QMetaType::QImage)
            Choosers::ChooserTiles::SetIcon(CategoryListView, row, icon.value<QImage>());
        else if (!icon.toString().isEmpty())
            Choosers::ChooserTiles::LoadIcon(CategoryListView, row, icon.toString());
    }
    // New tiles carry no size hint yet, so the size from the last resize is applied again; the
    // popup is then fitted to the new number of tiles.
    ApplyTileSize();
    FitToTiles();
}

void FontsCategoryChooser::FitToTiles()
{
    const QWidget* root = parentWidget();
    if (!root)
        return;
    // Room for two columns of tiles on a desktop window, a little inside
    // smaller ones; no taller than the tiles need.
    const int width = std::min(root->width() - 40, 680);
    const int highest = std::min(root->height() - 80, 560);
    const int margins = 8 + 2 * CategoryListView->frameWidth();
    // Example with a frame of 1: a popup 680 wide has margins of 10 and a grid width of 670. Tiles
    // of 328 x 98 fit 670 / 328 = 2 times, 7 tiles need (7 + 1) / 2 = 4 rows, and the height is 4
    // * 98 + 10 + 4 = 406. The inner limits of 1 avoid a division by zero and keep room for one
    // row when there are no tiles.
    const auto heightFor = [&](int gridWidth) {
        const QSize tile = ItemSize(gridWidth).toSize();
        const int columns = std::max(1, gridWidth / std::max(1, tile.width()));
        const int rows = (static_cast<int>(m_categories.size()) + columns - 1) / columns;
        return std::max(1, rows) * tile.height() + margins + 4;
    };
    int wanted = heightFor(width - margins);
    const bool scrolls = wanted > highest;
    if (scrolls)
        wanted = highest;
    // The policy is set before the popup is resized, so the resize that follows already sees the
    // final viewport width.
    CategoryListView->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    SetPopupSize({width, wanted});
}

void FontsCategoryChooser::ApplyTileSize()
{
    // Until the first resize of the viewport there is no size to apply; that resize calls this
    // method again.
    if (m_itemSize.isEmpty())
        return;
    // A tile is ItemWidth × ItemHeight: its picture above the caption.
    const QSize tile = m_itemSize.toSize();
    // 28 units of the height are left for the caption: a tile 98 high gets a picture of 70 x 70.
    // Very flat tiles still get 16.
    const int side = std::max(16, tile.height() - 28);
    CategoryListView->setIconSize({side, side});
    CategoryListView->setGridSize(tile);
    for (int row = 0; row < CategoryListView->count(); ++row)
        CategoryListView->item(row)->setSizeHint(tile - QSize(4, 4));
}

// The button's visibility is itself the loading state that IsLoading reads, so both change here
// together with the grid.
void FontsCategoryChooser::SetLoading(bool loading)
{
    LoadingControl->setVisible(loading);
    CategoryListView->setEnabled(!loading);
}

QCoro::Task<> FontsCategoryChooser::CategoryListView_Tapped(CategoryPtr category)
{
    // The disabled grid already stops clicks during a load; this also stops direct calls from
    // starting a second one.
    if (!category || IsLoading())
        co_return;
    const std::weak_ptr<const int> alive = m_alive;
    std::optional<FontCollection> result;
    try {
        if (auto shopCategory = std::dynamic_pointer_cast<Resources::ShopCategory>(category)) {
            // Leaves before SetLoading, so opening the shop does not put the chooser into the
            // loading state.
            if (!shopCategory->IsInstalled()) {
                OpenShopItem(shopCategory);
                co_return;
            }
            InitCancellationTokenSource();
            SetLoading(true);
            const CancellationToken token = Token();
            // The callback holds the package and the token by value, so it does not depend on
            // members while the read is suspended.
            auto reading = ShopFonts::Read(shopCategory, [shopCategory, token](auto font) {
                return Shop::ShopManager::Instance().getFontDetailAsync(shopCategory, std::move(font), token);
            });
            FontCollection fonts = co_await reading;
            if (alive.expired())
                co_return;
            // A cancel that came while the read was finishing still counts: the throw lands in the
            // catch below and the fonts are discarded.
            token.ThrowIfCancellationRequested();
            result = std::move(fonts);
        } else {
            SetLoading(true);
            InitCancellationTokenSource();
            if (category->category == SystemCategory) {
                auto reading = GetSystemFontsName(category, Token());
                result = co_await reading;
                if (alive.expired())
                    co_return;
            } else {
                result = FontCollection::Local(category->fonts_real_name);
                // Local silently skips malformed entries. Three entries that give two fonts
                // therefore count as a failed load, not as a shorter group.
                if (result->FontList.size() != static_cast<std::size_t>(category->fonts_real_name.size()))
                    throw std::invalid_argument("a packaged font entry without a family");
            }
        }
    } catch (...) {
        result.reset();
    }
    if (alive.expired())
        co_return;
    // Must come before Close, which during a load would just cancel it and keep the chooser open.
    SetLoading(false);
    // A load that was cancelled or failed leaves no source behind: a
    // cancelled one would fail every later load of this chooser.
    if (!result) {
        cancellationTokenSource.reset();
        co_return;
    }
    // A group without fonts is not delivered; the chooser stays open for another choice.
    if (result->FontList.empty())
        co_return;
    emit CollectionChange(*result);
    Close();
}

// Uses its parameters and no members, so it needs no lifetime test of its own; the caller makes it
// after awaiting. An empty optional means cancelled.
QCoro::Task<std::optional<FontCollection>> FontsCategoryChooser::GetSystemFontsName(CategoryPtr category,
                                                                                    CancellationToken token)
{
    if (token.IsCancellationRequested())
        co_return std::nullopt;
    std::optional<FontCollection> fonts;
    try {
        auto reading = FontCollection::SystemFonts();
        fonts = co_await reading;
    } catch (...) {
        // If the font database read throws, the names listed in the group itself are offered as
        // desktop families.
        fonts = FontCollection::System(category->fonts_real_name);
    }
    // SystemFonts takes no token, so a cancel during the read is noticed here, once it has ended.
    if (token.IsCancellationRequested())
        co_return std::nullopt;
    co_return fonts;
}

void FontsCategoryChooser::LoadingControl_Tapped()
{
    if (cancellationTokenSource)
        cancellationTokenSource->Cancel();
}

void FontsCategoryChooser::OpenShopItem(const std::shared_ptr<Resources::ShopCategory>& category,
                                        const QString& shopUid)
{
    // One shop popup at a time: a further call does nothing until the pointer is cleared by the
    // Show callback.
    if (shopItemPopup || !category || !category->Item)
        return;
    IShopItemPopup* popup = IShopItemPopup::Create();
    if (!popup)
        return;
    const std::shared_ptr<ShopItem> item = category->Item;
    popup->SetItem(item);
    if (!shopUid.isEmpty())
        popup->SetShopItemUId(shopUid);
    popup->SetShopItemOpenSource(QStringLiteral("editor_add_text"));
    popup->SetPopupSize(
        IShopItemPopup::SizeFor(QSizeF(pageWidth, pageHeight).toSize(), AppModel::CurrentModel().IsPhone()));
    const std::weak_ptr<const int> alive = m_alive;
    popup->SetItemInstalledStateChange([this, alive, category, item] {
        // The coroutine gets its values as parameters, which are copied into its frame. Captures
        // would live in the temporary lambda object, which is gone by the time the coroutine
        // resumes.
        FireAndForget([](FontsCategoryChooser* chooser, std::weak_ptr<const int> alive,
                         std::shared_ptr<Resources::ShopCategory> category,
                         std::shared_ptr<ShopItem> item) -> QCoro::Task<> {
            auto cached = Choosers::IChooserShop::Current()->GetFromCacheAsync(item->DownloadUrl());
            std::optional<IO::WFile> file = co_await cached;
            if (alive.expired())
                co_return;
            // The cache decides which way the state changed: a cached file means the package is
            // there now, none means it was removed.
            if (file) {
                auto downloaded = chooser->Downloaded(std::move(file), category, item);
                co_await downloaded;
            } else {
                chooser->Removed(item);
            }
        }(this, alive, category, item));
    });
    shopItemPopup = popup;
    popup->Show([this, alive, popup] {
        // The pointer is compared first, so a late callback cannot clear the entry of a newer
        // popup.
        if (!alive.expired() && shopItemPopup == popup)
            shopItemPopup = nullptr;
    });
    // The session id is set once and then reused, so later openings are logged under the same id.
    if (AnalyticsSessionIds::Shop_sid().isEmpty())
        AnalyticsSessionIds::set_Shop_sid(DateTimeUtils::GetTimestamp());
    AnalyticsLogger::Instance().ShopPackageOpen(QStringLiteral("editor_add_text"), AnalyticsSessionIds::Shop_sid(),
                                                item->tags, 0, item->data() ? item->data()->name : QString(),
                                                item->data() ? item->data()->name : QString(), QString());
}

QCoro::Task<> FontsCategoryChooser::InstallItem_Tapped(CategoryPtr category)
{
    auto shopCategory = std::dynamic_pointer_cast<Resources::ShopCategory>(category);
    // Returns for groups that are not shop packages and while the item shows a download in
    // progress, so a second one is not started.
    if (!shopCategory || !shopCategory->Item ||
        shopCategory->Item->IsDownloadingVisibility() != Platform::Visibility::Collapsed)
        co_return;
    const std::weak_ptr<const int> alive = m_alive;
    auto download = Choosers::IChooserShop::Current()->Download(shopCategory->Item);
    std::optional<IO::WFile> file = co_await download;
    if (alive.expired())
        co_return;
    auto downloaded = Downloaded(std::move(file), shopCategory, shopCategory->Item);
    co_await downloaded;
}

// Returns -1 for a null item or when no tile holds the package; packaged groups are skipped by the
// cast.
int FontsCategoryChooser::IndexOfPackage(const std::shared_ptr<ShopItem>& item) const
{
    for (int i = 0; item && i < m_categories.size(); ++i) {
        const auto shopCategory = std::dynamic_pointer_cast<Resources::ShopCategory>(m_categories[i]);
        if (shopCategory && shopCategory->Item && SamePackage(*shopCategory->Item, *item))
            return i;
    }
    return -1;
}

QCoro::Task<> FontsCategoryChooser::Downloaded(std::optional<IO::WFile> file,
                                               std::shared_ptr<Resources::ShopCategory> currentCategory,
                                               std::shared_ptr<ShopItem> currentItem)
{
    if (!file || !currentCategory)
        co_return;
    const std::weak_ptr<const int> alive = m_alive;
    try {
        InitCancellationTokenSource();
        auto reading = Choosers::IChooserShop::Current()->getShopCategoriesAsync({currentCategory->Item, file}, Token());
        std::shared_ptr<Resources::ShopCategory> installed = co_await reading;
        if (alive.expired() || !installed)
            co_return;
        // The freshly read category lacks what the merge had added, so the shop item, family names
        // and local flag are carried over from the old entry.
        installed->Item = currentCategory->Item;
        installed->name = installed->category_name;
        installed->fonts_real_name = currentCategory->fonts_real_name;
        installed->is_local = currentCategory->is_local;
        installed->set_IsFromShop(true);
        installed->set_IsInstalled(true);
        // Looked up after the await, because the list may have changed during the read and an
        // earlier index could point at another tile.
        const int at = IndexOfPackage(currentItem);
        if (at < 0)
            co_return;
        m_categories[at] = installed;
        ShowTiles();
    } catch (...) {
        // The tile stays as it was; the popup has told the user what went wrong.
    }
}

// Turns the tile back into one still to install, so the next tap opens the shop instead of loading
// fonts.
void FontsCategoryChooser::Removed(const std::shared_ptr<ShopItem>& currentItem)
{
    if (!currentItem)
        return;
    currentItem->set_IsInstalled(false);
    const int at = IndexOfPackage(currentItem);
    if (at < 0)
        return;
    // A new object replaces the entry instead of changing it, so a task still holding the old
    // category keeps its data. The fields are copied before the slot is overwritten.
    auto placeholder = std::make_shared<Resources::ShopCategory>();
    placeholder->set_IsInstalled(false);
    placeholder->set_IsFromShop(true);
    placeholder->Item = currentItem;
    placeholder->is_local = m_categories[at]->is_local;
    placeholder->fonts_real_name = m_categories[at]->fonts_real_name;
    m_categories[at] = placeholder;
    ShowTiles();
}

// The one place where the tile size changes. The page size is kept for shop popups opened later,
// and one already open is resized at once.
void FontsCategoryChooser::FontChooserGrid_SizeChanged(QSizeF size)
{
    m_itemSize = ItemSize(size.width());
    ApplyTileSize();
    pageWidth = size.width();
    pageHeight = size.height();
    if (shopItemPopup)
        shopItemPopup->SetPopupSize(
            IShopItemPopup::SizeFor(QSizeF(pageWidth, pageHeight).toSize(), AppModel::CurrentModel().IsPhone()));
}

bool FontsCategoryChooser::eventFilter(QObject* watched, QEvent* event)
{
    // Watches the viewport, not the list, since its width is what is left for tiles beside a
    // scroll bar. The event is passed on, so the list still does its own layout.
    if (watched == CategoryListView->viewport() && event->type() == QEvent::Resize)
        FontChooserGrid_SizeChanged(static_cast<QResizeEvent*>(event)->size());
    return PopupControl::eventFilter(watched, event);
}

void FontsCategoryChooser::ShowOnRoot(bool isFullScreen, HorizontalAlignment horizontal, VerticalAlignment vertical,
                                      bool openAnimation)
{
    PopupControl::ShowOnRoot(isFullScreen, horizontal, vertical, openAnimation);
    // FitToTiles gives up without a parent widget, so tiles filled in earlier may not have sized
    // the popup yet.
    FitToTiles();
}

// Peels off one layer per call: first the shop popup, then a running load, and the chooser itself
// when neither is there.
void FontsCategoryChooser::Close(OnCloseEventArgs args)
{
    if (shopItemPopup) {
        // The shop's popup is a popup of the root grid like this one.
        if (auto* popup = dynamic_cast<PopupControlAppModel*>(shopItemPopup))
            popup->Close();
        return;
    }
    if (IsLoading()) {
        LoadingControl_Tapped();
        return;
    }
    // No tile load is running here, but the shop merge or a read after a download may still hold a
    // token.
    if (cancellationTokenSource)
        cancellationTokenSource->Cancel();
    PopupControl::Close(args);
}

} // namespace Quorbel::Text
