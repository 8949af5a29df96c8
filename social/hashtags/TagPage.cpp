/*
 * Lists the tags of one kind and leads from there to a tag's own page or to the photo viewer.
 * LoadState reads the kind and the title from the page's state, builds a paged request and a model
 * around it, and hands the model to the list, the error control and the page. Resize events of the
 * list's viewport choose the row layout. The list's two signals end in ListView_ItemClick and
 * OpenPhoto.
 */
#include "social/hashtags/TagPage.h"

#include "shell/pages/DataModelPageAdapter.h"
#include "api/lists/ModelStates.h"
#include "api/records/community/ExploreDataItem.h"
#include "api/records/community/ExploreItemPipe.h"
#include "api/records/community/TagItem.h"
#include "api/requests/PagingRequestController.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "controls/network/NetworkErrorControl.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PageRegistry.h"
#include "social/browser/PhotoBrowserPopup.h"
#include "social/browser/PhotoListSource.h"
#include "social/hashtags/TagListView.h"
#include "texts/AppResources.h"

#include <QDateTime>
#include <QEvent>
#include <QVBoxLayout>

namespace Quorbel {

TagPage::TagPage() : TagList(new TagListView), ListError(new NetworkErrorControl)
{
    setObjectName(PageType);
    TagList->setObjectName(QStringLiteral("TagList"));
    ListError->setObjectName(QStringLiteral("ListError"));
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(ListError);
    column->addWidget(TagList, 1);
    setAutoFillBackground(true);
    SetPageContent(content);
    // The rows follow the list's visible width, which settles after the
    // list's own resize.
    TagList->viewport()->installEventFilter(this);
    connect(TagList, &TagListView::TagClicked, this, &TagPage::ListView_ItemClick);
    // The signal gives the tag first, while OpenPhoto takes the photo first.
    connect(TagList, &TagListView::PhotoClicked, this,
            [this](const std::shared_ptr<TagItem>& tag, const std::shared_ptr<Photo>& photo) { OpenPhoto(photo, tag); });
}

TagPage::~TagPage() = default;

void TagPage::RegisterPageType()
{
    Platform::PageRegistry::Register<TagPage>(PageType);
}

void TagPage::LoadState(LoadStateEventArgs& e)
{
    // A model from an earlier call is kept, so loading state again neither repeats the request nor
    // changes the title.
    if (dataModel)
        return;
    const QVariantMap state = GetStateDictionary(e);
    tagType = state.value(QStringLiteral("TagType")).toString();
    const QString title = state.value(QStringLiteral("TagPageTitle")).toString();
    SetPageTitle(title.isEmpty() ? AppResources::tags() : title);
    // The link that opens the page names the kind; without one there is
    // nothing to ask for.
    if (tagType.isEmpty())
        return;
    auto request = std::make_shared<PagingRequestController>(&QuorbelRequestUrlConstructor::GetTagsByType,
                                                             BaseRequestController::Type::Get);
    request->Parameters().Set(QStringLiteral("type"), tagType);
    // The request is moved into the model below, so its parameters, page size and key names have
    // to be set before that.
    request->SetPageSize(PageSize);
    request->PageSizeKey = QStringLiteral("limit");
    request->OffestKey = QStringLiteral("offset");
    // The page owns the model; the list and the error control are handed only a plain pointer to
    // it.
    dataModel = std::make_unique<TagModel>(std::move(request));
    dataModel->States()->set_contentNoDataVisibilitydef(Platform::Visibility::Visible);
    TagList->setModel(dataModel.get());
    ListError->set_Model(dataModel.get());
    pageModel = new Network::DataModel::DataModelPageAdapter(*dataModel);
    SetModel(pageModel);
}

bool TagPage::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only observed and then passed on; answering true here would keep the viewport
    // from handling its own resize.
    if (watched == TagList->viewport() && event->type() == QEvent::Resize)
        Grid_SizeChanged(TagList->viewport()->width());
    return BasePage::eventFilter(watched, event);
}

// A width of 900 is past the wide limit, so rows stay at 881 and hold 9 squares of about 94.9.
void TagPage::Grid_SizeChanged(double width)
{
    layout = TagLayout::ForWidth(width);
    TagList->SetLayout(layout);
}

void TagPage::ListView_ItemClick(const std::shared_ptr<TagItem>& tag)
{
    // The hashtag page is opened with an ExploreDataItem, so the tag's name and follow state are
    // copied into a new one. A tag with no follow state counts as not followed.
    auto item = std::make_shared<ExploreDataItem>();
    item->set_LastUpdateTime(QDateTime::currentDateTime());
    item->title = tag->tag;
    item->is_follow = tag->Is_follow().value_or(false);
    // The item is put into the pipe only when there is a frame to navigate, so none is left there
    // without a page to open.
    if (Platform::Frame* const frame = get_PageFrame())
        frame->Navigate(QStringLiteral("HashtagPage"),
                        QVariantMap{{QStringLiteral("CurrentItem"), ExploreItemPipe::Put(std::move(item))}});
}

void TagPage::OpenPhoto(const std::shared_ptr<Photo>& photo, const std::shared_ptr<TagItem>& tag)
{
    if (!photo || !tag || !tag->Photos())
        return;
    // The viewer gets all of the tag's photos, including those that did not fit in the strip,
    // along with the one that was clicked.
    PhotoBrowserPopup::Show(std::make_shared<PhotoListSource>(*tag->Photos()), photo);
}

} // namespace Quorbel
