#include "social/share/PhotoPublishPopups.h"

#include "social/share/ForcedShareToQuorbelPopup.h"

namespace Quorbel::Social {

void PhotoPublishPopups::ShowShare(const std::shared_ptr<Photo>& photo)
{
    if (photo && m_share)
        m_share(photo);
}

void PhotoPublishPopups::ShowEditDetails(const std::shared_ptr<Photo>& photo)
{
    // The popup writes the saved title into the record, whose own signal
    // refreshes every view of it; nothing more is owed on save.
    if (photo)
        ForcedShareToQuorbelPopup::ShowEditDetails(photo);
}

} // namespace Quorbel::Social
