#include "shop/ui/ShopThemePage.h"

#include "shell/pages/DataModelPageAdapter.h"
#include "platform/ui/PageRegistry.h"
#include "shell/window/AppModel.h"
#include "shop/catalogue/ShopDataModel.h"
#include "shop/ui/ShopGridSizing.h"
#include "shop/ui/ShopItemsControl.h"
#include "texts/AppResources.h"

#include <QEvent>
#include <QResizeEvent>

namespace Quorbel::Shop {

namespace {

bool IsPhone() { return AppModel::IsInitialized() && AppModel::CurrentModel().IsPhone(); }

// Theme cells are as tall as a banner cell of the category page.
constexpr double CellHeight = 240;

} // namespace

void ShopThemePage::RegisterPageType()
{
    Platform::PageRegistry::Register<ShopThemePage>(QString::fromLatin1(PageType));
}

ShopThemePage::ShopThemePage(QWidget* parent)
    : BasePage(parent), ItemsView(new ShopItemsControl),
      m_popups(QStringLiteral("shop"), [this] { return ShopGridSizing::ForThemePage(pageWidth, pageHeight, IsPhone()).PopupSize; })
{
    setObjectName(QString::fromLatin1(PageType));
    ItemsView->SetCellSize(m_itemWidth, CellHeight);
    ItemsView->installEventFilter(this);
    connect(ItemsView, &ShopItemsControl::ItemOnClick, this, &ShopThemePage::Grid_Tapped);
    SetPageContent(ItemsView);
    SetPageTitle(AppResources::gen_shop());
}

ShopDataModel* ShopThemePage::ThemeModel() const { return m_themeModel; }

void ShopThemePage::LoadState(LoadStateEventArgs& e)
{
    const QVariantMap state = GetStateDictionary(e);
    if (state.contains(CategoryKey))
        m_category = state.value(CategoryKey).toString();
    if (!m_category.isEmpty())
        SetPageTitle(m_category);
}

void ShopThemePage::OnActivate()
{
    BasePage::OnActivate();
    if (m_themeModel)
        return;
    m_themeModel = new ShopDataModel(m_category, ShopItemsType::Theme);
    m_themeModel->setParent(this);
    ItemsView->BindModel(m_themeModel);
    SetModel(new Network::DataModel::DataModelPageAdapter(*m_themeModel));
}

void ShopThemePage::Grid_Tapped(std::shared_ptr<ShopItem> item) { m_popups.Open(std::move(item), false); }

bool ShopThemePage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ItemsView && event->type() == QEvent::Resize)
        Grid_SizeChanged(static_cast<QResizeEvent*>(event)->size());
    return BasePage::eventFilter(watched, event);
}

void ShopThemePage::Grid_SizeChanged(QSizeF size)
{
    pageWidth = size.width();
    pageHeight = size.height();
    m_itemWidth = ShopGridSizing::ForThemePage(pageWidth, pageHeight, IsPhone()).ItemWidth;
    ItemsView->SetCellSize(m_itemWidth, CellHeight);
    m_popups.Resize();
}

} // namespace Quorbel::Shop
