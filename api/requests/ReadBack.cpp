#include "api/requests/ReadBack.h"

#include "api/requests/HttpAnswer.h"

#include <nlohmann/json.hpp>

#include <exception>

namespace Quorbel {

QCoro::Task<std::optional<bool>> ReadBack::Ask(RequestController::GetUrlDelegate url, RequestParameters query,
                                               Decide decide)
{
    RequestController request(std::move(url), BaseRequestController::Type::Get);
    for (const auto& [key, value] : query.Pairs())
        request.Parameters().Set(key, value);
    HttpAnswer answer;
    try {
        auto sending = request.DoRequestAsync();
        answer = co_await sending;
    } catch (const std::exception&) {
        // No answer: the service could not be asked, which the caller says.
        co_return std::nullopt;
    }
    if (!answer.IsSuccessStatusCode())
        co_return std::nullopt;
    const nlohmann::json body = nlohmann::json::parse(answer.Body.toStdString(), nullptr, false);
    if (body.is_discarded())
        co_return std::nullopt;
    co_return decide(body);
}

const nlohmann::json* ReadBack::Response(const nlohmann::json& body)
{
    if (!body.is_object() || body.value("status", std::string()) != "success")
        return nullptr;
    const auto response = body.find("response");
    return response == body.end() ? nullptr : &*response;
}

} // namespace Quorbel
