#pragma once

#include "core/files/WFile.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <memory>

namespace Quorbel {

class Photo;

// Enters photos into contests of the community service: an entry is an
// ordinary public photo upload tagged with the contest's name. Each call
// builds its own request and tells the user the outcome itself; callers only
// await it. A failure of the request is shown and completes the task; a
// failure while preparing it (an unreadable camera picture) fails the task.
class ContestManager {
public:
    static std::shared_ptr<ContestManager> Instance();

    // Uploads the picture as an entry of the named contest. A camera picture
    // travels as a PNG copy; the user's file is never rewritten.
    QCoro::Task<void> Upload(IO::WFile file, QString contestName);
    // Tags a photo already on the service with the contest's name; only a
    // failure is shown.
    QCoro::Task<void> Update(std::shared_ptr<Photo> photo, QString contestName);
};

} // namespace Quorbel
