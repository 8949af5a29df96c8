#pragma once

#include "api/outside/OutsideAccount.h"
#include "api/requests/HttpAnswer.h"

#include <QPointer>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace Quorbel {
class BasePage;
}

namespace Quorbel::Import {

// How a cloud folder page's Save ended.
struct UploadEnd {
    // The picture was stored: the page closes and says so.
    bool Stored = false;
    // The service refused the page's token and the user signed in again: the
    // next Save sends the picture with this one.
    std::optional<QString> Token;
};

// Reads the answer to a cloud folder page's upload. A refused token ends
// that service's session (RenewedToken); any other answer that does not say
// the picture was stored is told in the failure mapping's words, and a
// status the service refused or failed with forgets the stored token, so
// that the next opening signs in anew. The page stays with its picture,
// folder and name in both cases.
QCoro::Task<UploadEnd> AnswerUploadAsync(HttpAnswer answer, OutsideAccount account);

// Ends a cloud folder page's Save with the service's answer: a stored picture
// closes page and says so; a token the user got by signing in again goes to
// keepToken for the next Save. A page gone meanwhile is left alone.
QCoro::Task<> FinishCloudSaveAsync(HttpAnswer answer, OutsideAccount account, QPointer<BasePage> page,
                                   std::function<void(const QString&)> keepToken);

} // namespace Quorbel::Import
