/*
 * Finds a photo by a linear scan through the virtual Count and At, and gives lists without pages a
 * load that finishes at once.
 */
#include "social/browser/PhotoDataSource.h"

#include "api/records/community/Photo.h"

namespace Quorbel {

int PhotoDataSource::IndexOf(const std::shared_ptr<Photo>& photo) const
{
    if (!photo)
        return -1;
    for (int i = 0; i < Count(); ++i) {
        const std::shared_ptr<Photo> held = At(i);
        if (held == photo || (held && *held == *photo))
            return i;
    }
    return -1;
}

QCoro::Task<void> PhotoDataSource::LoadNextPageAsync()
{
    co_return;
}

} // namespace Quorbel
