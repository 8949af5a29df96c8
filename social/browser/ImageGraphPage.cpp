#include "social/browser/ImageGraphPage.h"

#include "shell/pages/DataModelPageAdapter.h"
#include "api/records/community/Photo.h"
#include "api/requests/PagingRequestController.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "controls/network/NetworkErrorControl.h"
#include "core/pipes/Pipe.h"
#include "platform/ui/PageRegistry.h"
#include "social/browser/PhotoBrowserPopup.h"
#include "social/browser/PhotoGridView.h"
#include "social/browser/PhotoModelSource.h"
#include "social/people/CommunityPageSupport.h"
#include "texts/AppResources.h"

#include <QLabel>
#include <QVBoxLayout>

namespace Quorbel {

namespace {

const QString PhotoInfoKey = QStringLiteral("PhotoInfo");
// The page state's name of the pipe with the photo the page had when it was left.
const QString KeptPhoto = QStringLiteral("KeptPhoto");

// Puts the photo (alone) into the pipe of that name; answers the name.
QString Put(std::shared_ptr<Photo> photo, const QString& name)
{
    const IO::Pipe<std::shared_ptr<Photo>> pipe(name);
    pipe.Clear();
    pipe.Write(std::move(photo));
    return pipe.Name();
}

} // namespace

ImageGraphPage::ImageGraphPage()
    : RemixGridView(new PhotoGridView), SimilarGridView(new PhotoGridView),
      RelatedRemixisBlock(new QLabel(AppResources::related_remixes()))
{
    setObjectName(PageType);
    RemixGridView->setObjectName(QStringLiteral("RemixGridView"));
    SimilarGridView->setObjectName(QStringLiteral("SimilarGridView"));
    RelatedRemixisBlock->setObjectName(QStringLiteral("RelatedRemixisBlock"));
    for (PhotoGridView* grid : {RemixGridView, SimilarGridView}) {
        grid->setWrapping(true);
        grid->setMinimumHeight(0);
        grid->setMaximumHeight(QWIDGETSIZE_MAX);
    }
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->addWidget(new QLabel(AppResources::graph_made_from()));
    layout->addWidget(RemixGridView, 1);
    layout->addWidget(RelatedRemixisBlock);
    auto* relatedError = new NetworkErrorControl;
    relatedError->setObjectName(QStringLiteral("RelatedError"));
    layout->addWidget(relatedError);
    layout->addWidget(SimilarGridView, 2);
    RelatedRemixisBlock->setVisible(false);
    // The page lies over the browser: nothing of it may show through.
    setAutoFillBackground(true);
    content->setAutoFillBackground(true);
    SetPageContent(content);

    // A click browses the very list its grid shows.
    for (PhotoGridView* grid : {RemixGridView, SimilarGridView})
        connect(grid, &PhotoGridView::PhotoClicked, this, [grid](const std::shared_ptr<Photo>& photo) {
            if (auto* list = dynamic_cast<PhotoList*>(grid->model()))
                PhotoBrowserPopup::Show(std::make_shared<PhotoModelSource>(list), photo);
        });
}

ImageGraphPage::~ImageGraphPage() = default;

void ImageGraphPage::RegisterPageType()
{
    Platform::PageRegistry::Register<ImageGraphPage>(PageType);
}

std::unique_ptr<ImageGraphPage::PhotoList> ImageGraphPage::PagedList(QString (*address)(IUrlRequest&), const QString& id)
{
    auto request = std::make_shared<PagingRequestController>(address, BaseRequestController::Type::Get);
    request->Parameters().Set(QStringLiteral("id"), id);
    request->Parameters().Set(QStringLiteral("include_user"), QStringLiteral("true"));
    request->SetPageSize(PageSize);
    request->PageSizeKey = QStringLiteral("limit");
    request->OffestKey = QStringLiteral("offset");
    return std::make_unique<PhotoList>(std::move(request));
}

QVariantMap ImageGraphPage::Parameters(std::shared_ptr<Photo> photo)
{
    return {{PhotoInfoKey, Put(std::move(photo), QStringLiteral("ImageGraphPage PhotoInfo"))}};
}

void ImageGraphPage::LoadState(LoadStateEventArgs& e)
{
    // A page shown again (back or forward) finds the photo it kept when it
    // was left; a new one the photo its opener handed on.
    if (!photoInfo && e.PageState)
        photoInfo = CommunityPageSupport::TakeRecord<Photo>(e.PageState->value(KeptPhoto));
    if (!photoInfo)
        photoInfo = CommunityPageSupport::TakeRecord<Photo>(GetStateDictionary(e).value(PhotoInfoKey));
    if (!photoInfo)
        return;
    // Named as the browser's button that opens it.
    SetPageTitle(AppResources::gen_family());
    const QString id = photoInfo->id();
    // Only a count the service sent as 0 means there are no sources to ask for.
    const bool sourcesWanted = photoInfo->sources_count().value_or(1) != 0;
    if (sourcesWanted && !originalSourceModel) {
        originalSourceModel = PagedList(&QuorbelRequestUrlConstructor::GetPhotosOriginalsUrl, id);
        RemixGridView->setModel(originalSourceModel.get());
    }
    // The remixes are asked for in every case: the page's states follow them.
    if (!relatedPhotoModel) {
        relatedPhotoModel = PagedList(&QuorbelRequestUrlConstructor::GetPhotosRelationsUrl, id);
        relatedPhotoModel->SetIsNoDataHandeled(true);
        connect(relatedPhotoModel.get(), &PhotoList::ItemsLoaded, this, [this] {
            if (relatedPhotoModel->rowCount() > 0)
                RelatedRemixisBlock->setVisible(true);
        });
        SimilarGridView->setModel(relatedPhotoModel.get());
        findChild<NetworkErrorControl*>(QStringLiteral("RelatedError"))->set_Model(relatedPhotoModel.get());
    }
    if (relatedPhotoModel->rowCount() > 0)
        RelatedRemixisBlock->setVisible(true);
    if (!pageModel)
        pageModel = new Network::DataModel::DataModelPageAdapter(*relatedPhotoModel);
    SetModel(pageModel);
}

void ImageGraphPage::SaveState(SaveStateEventArgs& e)
{
    if (photoInfo)
        e.PageState.insert(KeptPhoto, Put(photoInfo, QStringLiteral("ImageGraphPage ") + photoInfo->id()));
}

} // namespace Quorbel
