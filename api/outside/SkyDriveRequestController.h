#pragma once

#include "api/requests/RequestController.h"

namespace Quorbel {

// The upload of one file to a OneDrive folder: a PUT of the first file of
// FileProperty's bytes to the request's address; the others and the file's
// name are not sent. A file that cannot be opened fails before anything is
// sent, so a missing file never turns into an empty upload.
class SkyDriveRequestController : public RequestController {
public:
    using RequestController::RequestController;

    QCoro::Task<HttpAnswer> DoRequestAsync(CancellationToken token) override;
    using BaseRequestController::DoRequestAsync;
};

} // namespace Quorbel
