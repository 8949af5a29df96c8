/*
 * Lays out the shared shop grid page: a loading ring, an error panel and the item list stacked
 * between two ad columns. A resize of the list leads to one sizing pass, where the derived page's
 * Sizing sets cells, ad columns and popup size together. Taps open an item popup, and going back
 * closes that popup before it leaves the page.
 */
#include "shop/ui/ShopItemGridPage.h"

#include "api/lists/SingleRequestState.h"
#include "controls/network/NetworkErrorControl.h"
#include "platform/ui/SystemNavigationManager.h"
#include "shell/widgets/LoadingControl.h"
#include "shell/window/AppModel.h"
#include "shop/ui/ShopAdColumns.h"
#include "shop/ui/ShopItemsControl.h"
#include "shop/ui/ShopLoadingRing.h"
#include "texts/AppResources.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace Quorbel::Shop {

namespace {

// Until the app model is initialized the device counts as no phone.
bool IsPhone() { return AppModel::IsInitialized() && AppModel::CurrentModel().IsPhone(); }

} // namespace

// The two lambdas call virtual methods that derived pages override, so they must not run before
// the derived page is constructed. The popup size is worked out at each call from the page size
// stored last.
ShopItemGridPage::ShopItemGridPage(QWidget* parent)
    : BasePage(parent), ListLoading(NewShopLoadingRing()), ListError(new NetworkErrorControl),
      ShopListView(new ShopItemsControl),
      adSectionLeft(new QWidget), adSectionRight(new QWidget),
      m_popups(QStringLiteral("shop"), [this] { return Sizing(pageWidth, pageHeight, IsPhone()).PopupSize; }),
      m_ads(new ShopAdColumns(adSectionLeft, adSectionRight, this)),
      m_listState(new SingleRequestState([this] { Retry(); }, this)), m_body(new QWidget)
{
    auto* row = new QHBoxLayout(m_body);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(adSectionLeft);
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(ListLoading);
    ListError->setObjectName(QStringLiteral("ListError"));
    ListError->set_Model(m_listState);
    column->addWidget(ListError);
    column->addWidget(ShopListView, 1);
    row->addLayout(column, 1);
    row->addWidget(adSectionRight);
    ShopListView->installEventFilter(this);
    connect(ShopListView, &ShopItemsControl::ItemOnClick, this, &ShopItemGridPage::Grid_Tapped);
    SetPageContent(m_body);
    SetPageTitle(AppResources::gen_shop());
}

void ShopItemGridPage::ShowListLoading(bool loading) { ListLoading->SetIsVisible(loading); }

void ShopItemGridPage::Grid_Tapped(std::shared_ptr<ShopItem> item) { m_popups.Open(std::move(item), false); }

void ShopItemGridPage::GoBack(BackKeyPressedEventArgs& e)
{
    if (m_popups.CloseIfOpen()) {
        e.Handled = true;
        return;
    }
    BasePage::GoBack(e);
}

bool ShopItemGridPage::eventFilter(QObject* watched, QEvent* event)
{
    // The list's resize is the trigger, but the whole body is measured: the ad columns take width
    // from the list, so sizing by the list could switch them on and off in turn.
    if (watched == ShopListView && event->type() == QEvent::Resize)
        Grid_SizeChanged(m_body->size());
    return BasePage::eventFilter(watched, event);
}

void ShopItemGridPage::Grid_SizeChanged(QSizeF size)
{
    // Stored before m_popups.Resize(), whose size callback reads both fields.
    pageWidth = size.width();
    pageHeight = size.height();
    // On the hot-items page a width of 1000 gives 3 columns, cells 316 wide and 252.8 high, and no
    // ad columns.
    const ShopGridSizing::ItemGridSizing sizing = Sizing(pageWidth, pageHeight, IsPhone());
    m_itemWidth = sizing.ItemWidth;
    m_itemHeight = sizing.ItemHeight;
    ShopListView->SetCellSize(m_itemWidth, m_itemHeight);
    m_ads->SetFits(sizing.AdColumnsVisible);
    m_popups.Resize();
}

// Qt drops the queued Place call if m_ads is destroyed first.
void ShopItemGridPage::OnActivate()
{
    BasePage::OnActivate();
    // The window's back strip is the page's way back, however it was reached.
    Platform::SystemNavigationManager::GetForCurrentView().SetAppViewBackButtonVisibility(
        Platform::Visibility::Visible);
    // After the activation: each activation places fresh ads.
    QMetaObject::invokeMethod(m_ads, &ShopAdColumns::Place, Qt::QueuedConnection);
}

} // namespace Quorbel::Shop
