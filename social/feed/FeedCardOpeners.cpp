#include "social/feed/FeedCardOpeners.h"

#include "api/records/community/Photo.h"
#include "social/browser/IPhotoPublishPopups.h"
#include "social/browser/ReportImagePopup.h"
#include "social/details/PhotoDetailTab.h"
#include "social/details/PhotoDetailsPopup.h"
#include "social/details/UserCollections.h"

namespace Quorbel {

namespace {

void OfferCollections(MyNetworkPage::CollectionOffer offer)
{
    // The control prepends the collections made in it to the list it is
    // given; what is new there when it closes goes back to the feed's list.
    const auto offered = std::make_shared<QList<std::shared_ptr<StasheryItem>>>(offer.Offered);
    const auto added = std::make_shared<bool>(false);
    UserCollections::ShowControl(
        offered, offer.AddingPhoto, [added] { *added = true; },
        [offered, added, before = offer.Offered, created = std::move(offer.Created), closed = std::move(offer.Closed)] {
            if (created) {
                for (const std::shared_ptr<StasheryItem>& collection : std::as_const(*offered))
                    if (!before.contains(collection))
                        created(collection);
            }
            if (closed)
                closed(*added);
        });
}

} // namespace

MyNetworkPage::CardOpeners FeedCardOpeners::Make()
{
    MyNetworkPage::CardOpeners openers;
    if (const auto popups = IPhotoPublishPopups::Current()) {
        if (popups->CanShare())
            openers.Share = [popups](std::shared_ptr<Photo> photo) { popups->ShowShare(photo); };
        if (popups->CanEditDetails())
            openers.EditDetails = [popups](std::shared_ptr<Photo> photo) { popups->ShowEditDetails(photo); };
    }
    openers.Report = [](std::shared_ptr<Photo> photo) {
        if (photo)
            ReportImagePopup::Show(photo->id());
    };
    openers.Details = [](std::shared_ptr<Photo> photo, int tab) {
        if (photo)
            PhotoDetailsPopup::Show(std::move(photo), static_cast<PhotoDetailTab>(tab));
    };
    openers.AddToCollection = OfferCollections;
    return openers;
}

} // namespace Quorbel
