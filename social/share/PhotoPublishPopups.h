#pragma once

#include "social/browser/IPhotoPublishPopups.h"

#include <functional>

namespace Quorbel::Social {

// The publishing popups the photo browser and the feed open on a published
// photo. Editing its details is the publish popup's edit mode. Sharing a
// community photo needs a popup of its own that downloads the full picture
// first (the publish popup would post the photo again as the user's own); it
// lives with the export destinations, which stand above this subsystem, so
// the program hands it in. Without one sharing is not offered.
class PhotoPublishPopups final : public IPhotoPublishPopups {
public:
    using ShareOpener = std::function<void(const std::shared_ptr<Photo>& photo)>;

    explicit PhotoPublishPopups(ShareOpener share = {}) : m_share(std::move(share)) {}

    bool CanShare() const override { return static_cast<bool>(m_share); }
    void ShowShare(const std::shared_ptr<Photo>& photo) override;
    bool CanEditDetails() const override { return true; }
    void ShowEditDetails(const std::shared_ptr<Photo>& photo) override;

private:
    ShareOpener m_share;
};

} // namespace Quorbel::Social
