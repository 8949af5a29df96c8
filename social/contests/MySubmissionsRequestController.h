#pragma once

#include "core/async/CancellationToken.h"
#include "social/contests/MySubmissionResponceHandler.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <memory>

namespace Quorbel {

// The signed-in user's entries to one contest, which the service answers by
// outcome (accepted, rejected, under review). Every call asks anew.
class MySubmissionsRequestController {
public:
    static std::shared_ptr<MySubmissionsRequestController> Instance();

    // Accepted, then rejected (with the reason), then under review; the token
    // cancels the request.
    QCoro::Task<std::shared_ptr<MySubmissionResponceHandler>> GetMySubmissionsAsync(
        QString ContestName, CancellationToken token = CancellationToken::None());
};

} // namespace Quorbel
