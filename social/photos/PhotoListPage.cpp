#include "social/photos/PhotoListPage.h"

#include "api/records/community/ExploreDataItem.h"
#include "api/records/community/ExploreItemPipe.h"
#include "api/records/community/Photo.h"
#include "api/requests/RequestController.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "platform/ui/PageRegistry.h"
#include "social/people/CommunityPageSupport.h"

namespace Quorbel {

namespace {

// The page state's name of the item the page had when it was left (see
// CommunityPageSupport::KeepRecord).
const QString KeptItem = QStringLiteral("KeptItem");

} // namespace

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
    // The item comes by the name of its pipe, read once; a page shown again
    // (back or forward) or restored in a new run finds the one it kept when
    // it was left.
    if (!currentItem && e.PageState)
        currentItem = CommunityPageSupport::TakeKeptRecord<ExploreDataItem>(*e.PageState, KeptItem);
    handedPipe = parameters.value(QStringLiteral("CurrentItem")).toString();
    if (!currentItem)
        currentItem = ExploreItemPipe::Take(handedPipe);
    if (const QVariant list = parameters.value(QStringLiteral("PhotoItems")); list.isValid() && !photoItems)
        SetPhotoItems(list.value<std::shared_ptr<PhotoList>>());
    if (currentItem)
        SetPageTitle(currentItem->title);
    PhotoListPage_Loaded();
}

void PhotoListPage::SaveState(SaveStateEventArgs& e)
{
    if (currentItem)
        CommunityPageSupport::KeepRecord(e.PageState, KeptItem, QStringLiteral("PhotoListPage ") + currentItem->title,
                                         std::make_shared<ExploreDataItem>(*currentItem));
}

void PhotoListPage::OnNavigatedFrom(const Platform::NavigationEventArgs& e)
{
    // A page left by going back keeps no page state, yet going forward opens
    // it again from its parameter: the item goes back into that pipe.
    if (e.NavigationMode == Platform::NavigationMode::Back && currentItem && !handedPipe.isEmpty())
        ExploreItemPipe::Put(currentItem, handedPipe);
    PhotoGridPage::OnNavigatedFrom(e);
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
