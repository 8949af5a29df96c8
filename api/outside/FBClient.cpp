/*
 * Sends Graph requests through a RequestController and returns the body of a successful answer.
 * The public calls share one path: a controller is built for a path or a paging address, Authorize
 * adds the token header, and Send awaits the answer and turns an error status into an FBException.
 * The client keeps no state between calls.
 */
#include "api/outside/FBClient.h"

#include "api/outside/FBException.h"
#include "api/requests/RequestController.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"

#include <QUrlQuery>

#include <nlohmann/json.hpp>

namespace Quorbel {

namespace {

const QString AccessTokenName = QStringLiteral("access_token");

// The Graph's own message of an error answer; empty when it sent none.
QString GraphErrorText(const HttpAnswer& answer)
{
    // With exceptions switched off, a body that is not JSON parses to a discarded value, which is
    // no object. An HTML error page therefore gives an empty message and the HTTP status still
    // reaches the caller.
    const nlohmann::json body = nlohmann::json::parse(answer.Body.constData(), nullptr, false);
    if (body.is_object() && body.contains("error") && body["error"].is_object()) {
        const nlohmann::json& error = body["error"];
        if (error.contains("message") && error["message"].is_string())
            return QString::fromStdString(error["message"].get<std::string>());
    }
    return {};
}

void Authorize(BaseRequestController& controller, const QString& accessToken)
{
    // GetLargePhotoAsync passes an empty token when none is stored; the header is then left out
    // instead of being sent without a value.
    if (!accessToken.isEmpty())
        controller.SetAuthorizationProparty({QStringLiteral("Bearer"), accessToken});
}

QCoro::Task<QByteArray> Send(BaseRequestController& controller)
{
    auto sending = controller.DoRequestAsync();
    const HttpAnswer answer = co_await sending;
    // The status must go into the exception, because TokenRefused() is decided from it.
    if (!answer.IsSuccessStatusCode())
        throw FBException(GraphErrorText(answer), answer.StatusCode);
    co_return answer.Body;
}

std::unique_ptr<RequestController> GraphRequest(QString path, RequestParameters parameters,
                                                BaseRequestController::Type type)
{
    // A GET carries its parameters in the address, so "me/albums" with a limit of 15 becomes
    // "me/albums?limit=15". A POST keeps the bare path and carries them in PostParam.
    const bool inQuery = type == BaseRequestController::Type::Get;
    // The path lambda holds copies, since the controller outlives this function and parameters may
    // be moved from below.
    auto controller = std::make_unique<RequestController>(
        [](IUrlRequest& request) { return QuorbelRequestUrlConstructor::GetFacebookBaseUrl(request); },
        [path, inQuery, parameters](IUrlRequest&) {
            return inQuery && !parameters.IsEmpty() ? path + u'?' + parameters.ToQueryText() : path;
        },
        type);
    if (!inQuery)
        controller->PostParam = std::move(parameters);
    return controller;
}

} // namespace

QUrl FBClient::GraphBase()
{
    // Built only to be asked for its BaseUri(); no request is sent.
    RequestController probe([](IUrlRequest& request) { return QuorbelRequestUrlConstructor::GetFacebookBaseUrl(request); },
                            [](IUrlRequest&) { return QString(); }, BaseRequestController::Type::Get);
    return probe.BaseUri();
}

bool FBClient::IsGraphAddress(const QUrl& address)
{
    const QUrl base = GraphBase();
    // The default port is filled in on both sides, so an https address with ":443" written out
    // equals a base without a port.
    return address.isValid() && address.scheme() == base.scheme() && address.host() == base.host()
        && address.port(base.scheme() == QLatin1String("http") ? 80 : 443)
        == base.port(base.scheme() == QLatin1String("http") ? 80 : 443);
}

QCoro::Task<QByteArray> FBClient::GetTaskAsync(QString path, RequestParameters parameters, QString accessToken) const
{
    // Send takes the controller by reference, so this frame must own it until the wait has ended.
    const auto controller = GraphRequest(std::move(path), std::move(parameters), BaseRequestController::Type::Get);
    Authorize(*controller, accessToken);
    auto sending = Send(*controller);
    co_return co_await sending;
}

QCoro::Task<QByteArray> FBClient::GetPageAsync(QUrl next, QString accessToken) const
{
    // Checked before the controller exists, because the token is attached to whatever address gets
    // past this point.
    if (!IsGraphAddress(next))
        throw FBException(QStringLiteral("A paging address outside the Graph was refused."));
    QUrlQuery query(next);
    // Repeated items go too, and the rest of the query stays: "access_token=x&after=Q" becomes
    // "after=Q".
    query.removeAllQueryItems(AccessTokenName);
    next.setQuery(query);
    RequestController controller(next, BaseRequestController::Type::Get);
    Authorize(controller, accessToken);
    auto sending = Send(controller);
    co_return co_await sending;
}

QCoro::Task<QByteArray> FBClient::PostTaskAsync(QString path, RequestParameters parameters, QString accessToken) const
{
    const auto controller = GraphRequest(std::move(path), std::move(parameters), BaseRequestController::Type::Post);
    Authorize(*controller, accessToken);
    auto sending = Send(*controller);
    co_return co_await sending;
}

QCoro::Task<QByteArray> FBClient::PostMediaAsync(QString path, RequestParameters parameters, IO::WFile file,
                                                 QString fileName, QString accessToken) const
{
    const auto controller = GraphRequest(std::move(path), std::move(parameters), BaseRequestController::Type::Post);
    controller->NameOfFile = QStringLiteral("source");
    controller->FileProperty = BaseRequestController::FileTable{{std::move(file), std::move(fileName)}};
    Authorize(*controller, accessToken);
    auto sending = Send(*controller);
    co_return co_await sending;
}

} // namespace Quorbel
