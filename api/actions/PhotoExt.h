#pragma once

#include <QCoro/QCoroTask>

#include <memory>

namespace Quorbel {

class Photo;

// Reloads of a photo from the service. Neither asks for sign-in, shows a
// message or minds an action of the photo that may be running.
class PhotoExt {
public:
    // Refreshes the photo from its record on the service; true when the
    // service answered with success and the photo was updated, false on any
    // failure (which leaves the photo as it was).
    static QCoro::Task<bool> UpdatePhoto(std::shared_ptr<Photo> photo);
    // The same with the full details (comments, likes, collections), which
    // become the photo's FullInfo.
    static QCoro::Task<bool> FullPhotoUpdate(std::shared_ptr<Photo> photo);
};

} // namespace Quorbel
