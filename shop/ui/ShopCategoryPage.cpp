#include "shop/ui/ShopCategoryPage.h"

#include "api/client/Merovant.h"
#include "api/client/MerovantSettings.h"
#include "api/lists/SingleRequestState.h"
#include "core/async/FireAndForget.h"
#include "platform/ui/ElementLifetime.h"
#include "platform/ui/PageRegistry.h"
#include "shell/window/AppModel.h"
#include "shop/catalogue/ShopController.h"
#include "shop/catalogue/ShopItemsManager.h"
#include "shop/ui/ShopItemsControl.h"
#include "shop/ui/ShopPageDataPipe.h"

namespace Quorbel::Shop {

namespace {

// Whether the service's settings named the promoted packages: until they
// come, the program's own defaults promote without naming any.
bool PromotedNamed()
{
    const auto settings = Merovant::Instance().SettingsItem();
    return settings && settings->promoting_shop_items_uids.has_value();
}

} // namespace

void ShopCategoryPage::RegisterPageType()
{
    Platform::PageRegistry::Register<ShopCategoryPage>(QString::fromLatin1(PageType));
}

ShopCategoryPage::ShopCategoryPage(QWidget* parent) : ShopItemGridPage(parent)
{
    setObjectName(QString::fromLatin1(PageType));
    connect(Platform::ElementLifetime::Of(this), &Platform::ElementLifetime::Loaded, this,
            &ShopCategoryPage::ShopCategoryPage_Loaded);
    connect(&Merovant::Instance(), &Merovant::AppSettingsRefreshed, this, [this] {
        if (IsPromotingShopItemsPage && ListState().ErrorShown() && PromotedNamed())
            ReloadPromoted();
    });
}

ShopGridSizing::ItemGridSizing ShopCategoryPage::Sizing(double w, double h, bool isPhone) const
{
    return ShopGridSizing::ForCategoryPage(w, h, isPhone);
}

void ShopCategoryPage::LoadState(LoadStateEventArgs& e)
{
    const QString pipe = GetStateDictionary(e).value(PageDataKey).toString();
    SetPageData(ShopPageDataPipe<ShopMiniItem::CategoryData>::Find(pipe));
    // A page shown before its state came fills its list now.
    if (IsLoaded())
        ShopCategoryPage_Loaded();
}

void ShopCategoryPage::SetPageData(std::shared_ptr<ShopMiniItem::CategoryData> data)
{
    m_pageData = std::move(data);
    if (m_pageData && !m_pageData->name().isEmpty())
        SetPageTitle(m_pageData->name());
}

void ShopCategoryPage::ShopCategoryPage_Loaded()
{
    if ((!m_pageData || !m_pageData->Items()) && IsPromotingShopItemsPage) {
        FireAndForget(LoadPromotedAsync(this));
        return;
    }
    InitData();
}

QCoro::Task<void> ShopCategoryPage::LoadPromotedAsync(QPointer<ShopCategoryPage> self, bool askSettings)
{
    // The settings and the catalogue may be slow to come: the ring says so
    // until the list or its failure shows.
    self->ShowListLoading(true);
    if (askSettings && !PromotedNamed()) {
        auto asking = Merovant::Instance().RefreshAppSettingsAsync();
        co_await asking;
        if (!self)
            co_return;
    }
    const bool named = PromotedNamed();
    const auto settings = Merovant::Instance().SettingsItem();
    const QStringList uids = named ? settings->promoting_shop_items_uids.value_or(QStringList()) : QStringList();
    // The store may still be loading: wait for the catalogue and each item,
    // and leave out the uids it does not know rather than show a hole.
    // Without the catalogue nothing can be shown (offline the settings that
    // name the promoted items may not have come either): the page says so
    // rather than stay blank.
    const std::shared_ptr<ShopController> controller = ShopController::Instance();
    auto cataloguing = controller->GetAllItemsAsync(CancellationToken::None());
    const ShopOutcome catalogue = co_await cataloguing;
    if (!self)
        co_return;
    // Settings that never came named no promoted package: that is no empty
    // list but one that could not be had, for what ended the settings.
    if (!catalogue || catalogue->Error() || !named) {
        self->ShowListLoading(false);
        const std::exception_ptr failure = catalogue && catalogue->Error() ? catalogue->Error()
                                           : !named                       ? Merovant::Instance().SettingsFailure()
                                                                          : std::exception_ptr();
        self->ListState().ShowError(failure);
        self->InitData();
        co_return;
    }
    self->ListState().ClearError();
    if (uids.isEmpty()) {
        self->ShowListLoading(false);
        self->InitData();
        co_return;
    }
    auto items = std::make_shared<QList<std::shared_ptr<ShopItem>>>();
    for (const QString& uid : uids) {
        auto finding = ShopItemsManager::Instance()->GetItemByUidAsync(uid);
        std::shared_ptr<ShopItem> item = co_await finding;
        if (item)
            items->append(std::move(item));
    }
    if (!self)
        co_return;
    self->ShowListLoading(false);
    auto category = std::make_shared<ShopMiniItem::CategoryData>();
    category->set_Items(std::move(items));
    self->SetPageData(std::move(category));
    self->InitData();
}

void ShopCategoryPage::ReloadPromoted(bool askSettings)
{
    if (!IsPromotingShopItemsPage)
        return;
    ListState().ClearError();
    SetPageData(nullptr);
    FireAndForget(LoadPromotedAsync(this, askSettings));
}

void ShopCategoryPage::Retry()
{
    if (!IsPromotingShopItemsPage)
        return;
    // A fresh controller makes a fresh catalogue request.
    ShopController::CleanUp();
    ReloadPromoted(true);
}

QList<std::shared_ptr<ShopItem>> ShopCategoryPage::Entries(const std::shared_ptr<ShopMiniItem::CategoryData>& data,
                                                           bool isPhone)
{
    QList<std::shared_ptr<ShopItem>> entries;
    if (!data || !data->Items())
        return entries;
    const auto& items = *data->Items();
    for (qsizetype i = 0; i < items.size(); ++i) {
        entries.append(items.at(i));
        if (!isPhone && i % ItemsPerAd == ItemsPerAd - 1)
            entries.append(nullptr);
    }
    return entries;
}

void ShopCategoryPage::InitData()
{
    const bool phone = AppModel::IsInitialized() && AppModel::CurrentModel().IsPhone();
    ShopListView->SetDataModel(Entries(m_pageData, phone));
    emit ItemsShown();
}

} // namespace Quorbel::Shop
