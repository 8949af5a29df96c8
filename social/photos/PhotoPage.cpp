#include "social/photos/PhotoPage.h"

#include "api/records/community/Photo.h"
#include "api/requests/PagingRequestController.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "platform/ui/PageRegistry.h"

namespace Quorbel {

PhotoPage::PhotoPage() : PhotoGridPage(6)
{
    setObjectName(PageType);
}

PhotoPage::~PhotoPage()
{
    ShowList(nullptr);
}

void PhotoPage::RegisterPageType()
{
    Platform::PageRegistry::Register<PhotoPage>(PageType);
}

void PhotoPage::LoadState(LoadStateEventArgs& e)
{
    const QVariantMap parameters = GetStateDictionary(e);
    if (parameters.contains(QStringLiteral("PhotoRequestType")))
        PhotoRequestType = parameters.value(QStringLiteral("PhotoRequestType")).toString();
    if (parameters.contains(QStringLiteral("PhotoPageTitle")))
        PhotoPageTitle = parameters.value(QStringLiteral("PhotoPageTitle")).toString();
    SetPageTitle(PhotoPageTitle);
    DataModelLoaded();
}

void PhotoPage::DataModelLoaded()
{
    if (!dataModel) {
        auto request = std::make_shared<PagingRequestController>(&QuorbelRequestUrlConstructor::GetPhotosByType,
                                                                 BaseRequestController::Type::Get);
        request->Parameters().Set(QStringLiteral("type"), PhotoRequestType);
        request->SetPageSize(PageSize);
        request->PageSizeKey = QStringLiteral("limit");
        request->OffestKey = QStringLiteral("offset");
        dataModel = std::make_unique<PhotoList>(std::move(request));
        ShowList(dataModel.get());
        dataModel->fetchMore({});
    }
}

} // namespace Quorbel
