/*
 * Prepares the address, the opened file and the client in that order, then awaits one PUT and
 * hands its answer to the caller. A failure inside the try block goes to HandleRequestError.
 */
#include "api/outside/SkyDriveRequestController.h"

#include "api/requests/RequestSettings.h"

#include <QIODevice>

#include <stdexcept>

namespace Quorbel {

QCoro::Task<HttpAnswer> SkyDriveRequestController::DoRequestAsync(CancellationToken token)
{
    // Checked outside the try, so this exception reaches the awaiting caller without passing
    // through HandleRequestError; first() below needs a non-empty list.
    if (!FileProperty || FileProperty->isEmpty())
        throw std::invalid_argument("A OneDrive upload needs a file");
    try {
        const QUrl address = RequestAddress();
        auto opening = FileProperty->first().first.OpenAsync(IO::FileMode::Open, IO::FileAccess::Read);
        std::unique_ptr<QIODevice> body = co_await opening;
        SocialClient client(RequestType(), *RequestSession(), RequestSettings::Current());
        const TextPair& authorization = AuthorizationProparty();
        // Both halves are needed: "Bearer" and "abc" give "Bearer abc", while an empty half adds
        // no header here.
        if (!authorization.first.isEmpty() && !authorization.second.isEmpty())
            client.AddHeader("Authorization",
                             (authorization.first + u' ' + authorization.second).toUtf8());
        auto sending = client.PutAsync(address, std::move(body), token);
        co_return co_await sending;
    } catch (...) {
        HandleRequestError(RequestType(), std::current_exception());
    }
}

} // namespace Quorbel
