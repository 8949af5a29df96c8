#pragma once

#include <memory>

namespace Quorbel {

class Photo;

// The publishing popups the browser's menu opens on a photo: sharing it
// elsewhere and editing the details the user published it with. The program
// installs them; without an installation the menu does not offer them.
class IPhotoPublishPopups {
public:
    virtual ~IPhotoPublishPopups() = default;

    virtual bool CanShare() const = 0;
    virtual void ShowShare(const std::shared_ptr<Photo>& photo) = 0;
    // The popup changes the photo's title through the record, which then
    // runs its TitleUpdated.
    virtual bool CanEditDetails() const = 0;
    virtual void ShowEditDetails(const std::shared_ptr<Photo>& photo) = 0;

    static std::shared_ptr<IPhotoPublishPopups> Current();
    static void SetCurrent(std::shared_ptr<IPhotoPublishPopups> popups);
};

} // namespace Quorbel
