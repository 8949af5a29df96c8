#include "shop/ui/ShopTabPage.h"

#include "api/lists/ModelStates.h"
#include "controls/network/NetworkErrorControl.h"
#include "core/async/FireAndForget.h"
#include "shell/window/AppModel.h"
#include "shop/catalogue/ShopDataModel.h"
#include "shop/ui/ShopGridSizing.h"
#include "shop/ui/ShopItemsControl.h"
#include "texts/AppResources.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace Quorbel::Shop {

using Network::DataModel::ModelStates;

ShopTabPage::ShopTabPage(QWidget* parent)
    : QWidget(parent), ListError(new NetworkErrorControl), ShopListView(new ShopItemsControl), AllHaveBlock(new QLabel(AppResources::shop_downloaded_everything())),
      NoOwnItemsBlock(new QWidget), GetNewPackagesBlock(new QPushButton(AppResources::shop_get_now())),
      NoPackagesBlock(new QLabel(AppResources::shop_no_packages_no_problem()))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ListError->setObjectName(QStringLiteral("ListError"));
    layout->addWidget(ListError);
    layout->addWidget(ShopListView, 1);
    AllHaveBlock->setWordWrap(true);
    AllHaveBlock->setAlignment(Qt::AlignCenter);
    AllHaveBlock->setVisible(false);
    layout->addWidget(AllHaveBlock);
    auto* own = new QVBoxLayout(NoOwnItemsBlock);
    auto* noOwn = new QLabel(AppResources::shop_no_installed_packages());
    noOwn->setWordWrap(true);
    noOwn->setAlignment(Qt::AlignCenter);
    own->addWidget(noOwn);
    own->addWidget(NoPackagesBlock, 0, Qt::AlignCenter);
    own->addWidget(GetNewPackagesBlock, 0, Qt::AlignCenter);
    NoPackagesBlock->setVisible(false);
    NoOwnItemsBlock->setVisible(false);
    layout->addWidget(NoOwnItemsBlock);
    connect(GetNewPackagesBlock, &QPushButton::clicked, this, [this] { emit GoToFirstTab(this); });
    connect(ShopListView, &ShopItemsControl::ItemOnClick, this,
            [this](std::shared_ptr<ShopItem> item) { emit OpenShopItemClicked(this, std::move(item)); });
    connect(ShopListView->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int offset) {
        m_scrolled = true;
        if (AppModel::IsInitialized() && AppModel::CurrentModel().IsPhone())
            emit ViewChanged(this, offset);
    });
}

ShopDataModel* ShopTabPage::DataModel() const { return m_dataModel; }

double ShopTabPage::ItemWidth() const { return ShopGridSizing::TabPageItemWidth(ShopListView->viewport()->width()); }

void ShopTabPage::SetType(ShopItemsType type)
{
    m_type = type;
    UpdateModel();
}

void ShopTabPage::UpdateModel()
{
    // A list that has items stays, with its scroll position.
    if (m_dataModel && m_dataModel->rowCount() > 0)
        return;
    if (m_type == ShopItemsType::New || m_type == ShopItemsType::Free || m_type == ShopItemsType::MyItems) {
        auto* model = new ShopDataModel([this] { ModelLoaded(); }, m_type);
        model->setParent(this);
        SetDataModel(model);
    }
    if (TryLoad) {
        TryLoad = false;
        ModelLoaded();
    }
    ShopListView->BindModel(m_dataModel);
}

void ShopTabPage::SetDataModel(ShopDataModel* model)
{
    if (m_dataModel)
        m_dataModel->deleteLater();
    m_dataModel = model;
    ListError->set_Model(model);
    emit PropertyChanged(QStringLiteral("DataModel"));
}

void ShopTabPage::ModelLoaded()
{
    if (!m_dataModel) {
        TryLoad = true;
        return;
    }
    // A list that failed is not an empty one: its error bar speaks instead.
    const ModelStates* const states = m_dataModel->States();
    const bool failed = states && states->NetworkErrorVisibility() == Platform::Visibility::Visible;
    const bool empty = m_dataModel->rowCount() == 0 && !failed;
    if (m_type == ShopItemsType::New || m_type == ShopItemsType::Free)
        AllHaveBlock->setVisible(empty);
    else if (m_type == ShopItemsType::MyItems)
        NoOwnItemsBlock->setVisible(empty);
}

QCoro::Task<void> ShopTabPage::Refresh()
{
    if (isRefreshing || !m_dataModel)
        co_return;
    isRefreshing = true;
    const QPointer<ShopTabPage> self(this);
    auto refreshing = m_dataModel->Refresh();
    co_await refreshing;
    if (self)
        isRefreshing = false;
}

void ShopTabPage::ScrollToTop()
{
    // Nothing before the list was first scrolled.
    if (m_scrolled)
        ShopListView->verticalScrollBar()->setValue(1);
}

void ShopTabPage::SetOwnItemsSectionNoContentBlock(bool canNavigateToNewTab)
{
    GetNewPackagesBlock->setVisible(canNavigateToNewTab);
    NoPackagesBlock->setVisible(!canNavigateToNewTab);
}

} // namespace Quorbel::Shop
