#include "shop/ui/ShopThemePage.h"

#include "shell/pages/DataModelPageAdapter.h"
#include "platform/ui/PageRegistry.h"
#include "shell/window/AppModel.h"
#include "shop/catalogue/ShopDataModel.h"
#include "api/lists/ModelStates.h"
#include "shop/ui/ShopGridSizing.h"
#include "shop/ui/ShopItemsControl.h"
#include "texts/AppResources.h"

#include <QEvent>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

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
    : BasePage(parent), ItemsView(new ShopItemsControl), EmptyBlock(new QLabel(AppResources::shop_theme_empty())),
      m_popups(QStringLiteral("shop"), [this] { return ShopGridSizing::ForThemePage(pageWidth, pageHeight, IsPhone()).PopupSize; })
{
    setObjectName(QString::fromLatin1(PageType));
    ItemsView->SetCellSize(m_itemWidth, CellHeight);
    ItemsView->installEventFilter(this);
    connect(ItemsView, &ShopItemsControl::ItemOnClick, this, &ShopThemePage::Grid_Tapped);
    EmptyBlock->setObjectName(QStringLiteral("EmptyBlock"));
    EmptyBlock->setAlignment(Qt::AlignCenter);
    EmptyBlock->setWordWrap(true);
    EmptyBlock->setContentsMargins(12, 24, 12, 24);
    EmptyBlock->hide();
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(EmptyBlock);
    column->addWidget(ItemsView, 1);
    SetPageContent(content);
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
    connect(m_themeModel->States(), &Network::DataModel::ModelStates::PropertyChanged, this,
            &ShopThemePage::FollowEmptyState);
    FollowEmptyState();
    SetModel(new Network::DataModel::DataModelPageAdapter(*m_themeModel));
}

void ShopThemePage::FollowEmptyState()
{
    // Only a theme that loaded nothing while online and without a failure:
    // a failed load shows the page's error bar instead.
    const Network::DataModel::ModelStates* const states = m_themeModel ? m_themeModel->States() : nullptr;
    EmptyBlock->setVisible(states && !states->IsLoading()
                            && states->ContentNoDataVisibility() == Platform::Visibility::Visible);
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
