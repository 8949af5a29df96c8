#pragma once

#include "api/requests/RequestController.h"
#include "core/files/WFile.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace Quorbel {

class AvatarUploadData;

// Replaces or clears the signed-in user's avatar and cover on the community
// service, then stores the changed user so that every page shows the new
// picture. Holds nothing between calls; each operation is its own request.
// A failure shows one popup and leaves the stored user as it was.
class UploadDataManager {
public:
    static UploadDataManager& Instance();

    QCoro::Task<bool> UploadAvatarAsync(IO::WFile file);
    QCoro::Task<bool> UploadCoverAsync(IO::WFile file);
    QCoro::Task<bool> RemoveAvatarAsync();
    QCoro::Task<bool> RemoveCoverAsync();

    // The answer of an accepted upload (it carries the image's address); null
    // after a failure, which has shown its popup.
    QCoro::Task<std::shared_ptr<AvatarUploadData>> UploadDataAsync(IO::WFile file,
                                                                   RequestController::GetUrlDelegate url,
                                                                   QString title);

private:
    // The address to store after a clear: "" for the cover, the service's
    // default avatar for the avatar; nothing after a failure.
    QCoro::Task<std::optional<QString>> UpdateDataAsync(RequestController::GetUrlDelegate url, QString title);
    // Writes the value into the signed-in user and saves it.
    static QCoro::Task<bool> Store(std::optional<QString> value, bool isCover);
};

} // namespace Quorbel
