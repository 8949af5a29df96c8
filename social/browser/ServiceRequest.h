#pragma once

#include "api/requests/BaseRequestController.h"
#include "api/requests/HttpAnswer.h"
#include "api/urls/RequestParameters.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace Quorbel {

class IUrlRequest;
class Responce;

// One request of the social actions to the community service: the address
// the builder makes of id, the form posted (none for a GET). The answer
// whatever its status, or nothing when none came (refused, timed out,
// dropped); saying so is the caller's.
QCoro::Task<std::optional<HttpAnswer>> SendServiceRequest(QString (*url)(IUrlRequest&),
                                                          BaseRequestController::Type type, QString id,
                                                          std::optional<RequestParameters> form = std::nullopt);

// A refused request's own message from the service, or the network-error
// text when the answer carries none.
void ShowServiceMessage(const Responce* answer);

} // namespace Quorbel
