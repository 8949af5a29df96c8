#include "social/photos/PhotoListPage.h"

#include "api/records/ExploreDataItem.h"
#include "api/records/Photo.h"
#include "api/requests/RequestController.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "platform/ui/PageRegistry.h"

namespace Quorbel {

PhotoListPage::PhotoListPage() : PhotoGridPage(8)
{
    setObjectName(PageType);
}

PhotoListPage::~PhotoListPage()
{
    ShowList(nullptr);
}

void PhotoListPage::RegisterPageType()
{
    Platform::PageRegistry::Register<PhotoListPage>(PageType);
}

void PhotoListPage::SetPhotoItems(std::shared_ptr<PhotoList> list)
{
    photoItems = std::move(list);
    ShowList(photoItems.get());
}

void PhotoListPage::LoadState(LoadStateEventArgs& e)
{
    const QVariantMap parameters = GetStateDictionary(e);
    if (const QVariant item = parameters.value(QStringLiteral("CurrentItem")); item.isValid())
        currentItem = item.value<std::shared_ptr<const ExploreDataItem>>();
    if (const QVariant list = parameters.value(QStringLiteral("PhotoItems")); list.isValid() && !photoItems)
        SetPhotoItems(list.value<std::shared_ptr<PhotoList>>());
    if (currentItem)
        SetPageTitle(currentItem->title);
    PhotoListPage_Loaded();
}

void PhotoListPage::PhotoListPage_Loaded()
{
    if (photoItems || !currentItem || currentItem->content_url.isEmpty())
        return;
    auto request = std::make_shared<RequestController>(&QuorbelRequestUrlConstructor::GetSearchPhotosUrl,
                                                       BaseRequestController::Type::Get);
    request->MainOnGoingUrl = QUrl(currentItem->content_url);
    request->OnGoingUrl = request->MainOnGoingUrl;
    SetPhotoItems(std::make_shared<PhotoList>(std::move(request)));
}

} // namespace Quorbel
