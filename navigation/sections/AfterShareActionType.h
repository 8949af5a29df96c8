#pragma once

namespace Quorbel {

// What the home page shows after an upload.
enum class AfterShareActionType {
    OpenAndUpdateProfilePhotos = 0,
    OpenAndUpdateProfilePrivatePhotos = 1,
    UpdateProfilePhotos = 2,
    UpdateProfilePrivatePhotos = 3,
};

} // namespace Quorbel
