/*
 * Loads a OneDrive folder listing and notices when the sign-in has run out. An answer that says so
 * removes the stored token and calls the registered handlers before the request goes on to fail or
 * return its page. The handlers are shared by all models of this class, not held by one.
 */
#include "api/outside/SkyDriveDataModel.h"

#include "api/outside/IOutsideTokens.h"
#include "api/outside/OutsidePage.h"
#include "api/outside/SkyDriveHandlerArray.h"
#include "api/outside/SkyDriveResponce.h"
#include "api/requests/BaseRequestController.h"

#include <QMap>

namespace Quorbel {

namespace {

// Numbers start at 1 and are not reused after a removal, so an old number cannot remove a newer
// handler.
struct Handlers {
    int last = 0;
    QMap<int, SkyDriveDataModel::TokenExpiredHandler> byNumber;
};

Handlers& TokenExpiredHandlers()
{
    static Handlers handlers;
    return handlers;
}

constexpr int Unauthorized = 401;

} // namespace

SkyDriveDataModel::SkyDriveDataModel(std::shared_ptr<BaseRequestController> controller,
                                     std::shared_ptr<IOutsideTokens> tokens)
    : m_tokens(std::move(tokens))
{
    // Set before the first load, which asks the overrides below.
    SetController(std::move(controller));
    Initialize();
}

int SkyDriveDataModel::AddTokenExpired(TokenExpiredHandler handler)
{
    Handlers& handlers = TokenExpiredHandlers();
    handlers.byNumber.insert(++handlers.last, std::move(handler));
    return handlers.last;
}

void SkyDriveDataModel::RemoveTokenExpired(int handler) { TokenExpiredHandlers().byNumber.remove(handler); }

// The token is removed first, so handlers run when it is already gone; if the removal throws, none
// is called. They run in the order they were added, each given the model whose request met the
// expiry.
QCoro::Task<void> SkyDriveDataModel::ExpireToken()
{
    auto removing = m_tokens->RemoveTokenAsync(OutsideAccount::Live);
    co_await removing;
    // A copy: a handler may remove itself.
    const auto handlers = TokenExpiredHandlers().byNumber;
    for (const TokenExpiredHandler& handler : handlers)
        handler(this);
}

QCoro::Task<std::optional<SkyDriveDataModel::Answer>> SkyDriveDataModel::RequestAsync(CancellationToken token)
{
    auto reading = ReadFolderAsync(std::move(token));
    auto keeping = m_failure.Kept(std::move(reading));
    co_return co_await keeping;
}

QCoro::Task<std::optional<SkyDriveDataModel::Answer>> SkyDriveDataModel::ReadFolderAsync(CancellationToken token)
{
    // Taken before the request is sent, so that it describes this request and not the state after
    // the wait.
    const std::optional<int> asked = AskedCount();
    auto sending = SendAsync(token);
    const HttpAnswer answer = co_await sending;
    const ResponceHandlerNotQuorbel<SkyDriveResponce> handler(answer);
    // Expiry shows in two ways: as status 401, or as a successful status whose body reports it.
    const bool expired = answer.StatusCode == Unauthorized
        || (answer.IsSuccessStatusCode() && handler.Result() && handler.Result()->TokenExpired());
    // Has to come before AcceptedAnswer, which throws on a 401 and would leave the expired token
    // stored.
    if (expired) {
        auto expiring = ExpireToken();
        co_await expiring;
    }
    const SkyDriveResponce& listing = AcceptedAnswer(answer, handler);
    Answer page = ToAnswer(handler, SkyDriveHandlerArray(listing.data.value_or(QList<SkyDriveData>()), handler.Error()));
    page.RequestedCount = asked;
    co_return page;
}

} // namespace Quorbel
