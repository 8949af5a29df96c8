#pragma once

#include "social/browser/IPhotoPublishPopups.h"

namespace Quorbel::Social {

// The publishing popups the photo browser and the feed open on a published
// photo. Editing its details is the publish popup's edit mode. Sharing a
// community photo to other programs needs a popup of its own that downloads
// the full picture first; there is none, so sharing is not offered (the
// publish popup would post the photo again as the user's own).
class PhotoPublishPopups final : public IPhotoPublishPopups {
public:
    bool CanShare() const override { return false; }
    void ShowShare(const std::shared_ptr<Photo>&) override {}
    bool CanEditDetails() const override { return true; }
    void ShowEditDetails(const std::shared_ptr<Photo>& photo) override;
};

} // namespace Quorbel::Social
