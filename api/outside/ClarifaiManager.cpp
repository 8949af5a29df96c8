#include "api/outside/ClarifaiManager.h"

#include "api/outside/ClarifaiData.h"
#include "api/outside/IOutsideTokens.h"
#include "api/requests/RequestController.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"

#include <nlohmann/json.hpp>

namespace Quorbel {

namespace {

using C = QuorbelRequestUrlConstructor;

const QString TokenPath = QStringLiteral("/v1/token/");

RequestController TaggingRequest(RequestController::GetUrlDelegate url)
{
    return RequestController([](IUrlRequest& request) { return C::GetClarifaiBaseUrl(request); }, std::move(url),
                             BaseRequestController::Type::Post);
}

nlohmann::json ParseObject(const QByteArray& body)
{
    return nlohmann::json::parse(body.constData(), body.constData() + body.size());
}

} // namespace

ClarifaiManager::ClarifaiManager(std::shared_ptr<IOutsideTokens> tokens) : m_tokens(std::move(tokens)) {}

QCoro::Task<QStringList> ClarifaiManager::GetPhotoTags(IO::WFile photo)
{
    // The second round runs only after the service said the first token
    // expired, with a token fetched anew.
    for (int round = 0; round < 2; ++round) {
        auto reading = m_tokens->ReadTokenAsync(OutsideAccount::Clarifai);
        std::optional<QString> token = co_await reading;
        if (!token) {
            auto loading = Load();
            token = co_await loading;
        }
        accessToken = token.value_or(QString());
        if (!token)
            co_return QStringList();
        auto uploading = Upload(photo, *token);
        const std::optional<QStringList> tags = co_await uploading;
        if (tags)
            co_return *tags;
        auto removing = m_tokens->RemoveTokenAsync(OutsideAccount::Clarifai);
        co_await removing;
    }
    co_return QStringList();
}

QCoro::Task<std::optional<QStringList>> ClarifaiManager::Upload(IO::WFile photo, QString token)
{
    RequestController controller = TaggingRequest(&C::GetClarifaiUploadUrl);
    controller.FileProperty = BaseRequestController::FileTable{{std::move(photo), UploadFileName}};
    controller.NameOfFile = QStringLiteral("encoded_data");
    controller.SetAuthorizationProparty({QStringLiteral("Bearer"), token});
    auto sending = controller.DoRequestAsync();
    const HttpAnswer answer = co_await sending;
    // The status code decides, whatever the HTTP status says.
    const ClarifaiData data = ParseObject(answer.Body).get<ClarifaiData>();
    if (data.status_code == QLatin1String("TOKEN_EXPIRED"))
        co_return std::nullopt;
    if (data.status_code != QLatin1String("OK") || data.results.isEmpty())
        co_return QStringList();
    co_return data.results.first().result.tag.classes;
}

QCoro::Task<std::optional<QString>> ClarifaiManager::Load()
{
    const QString id = ClientId(OutsideAccount::Clarifai);
    const QString secret = ClientSecret(OutsideAccount::Clarifai);
    if (id.isEmpty() || secret.isEmpty())
        co_return std::nullopt;
    RequestController controller = TaggingRequest([](IUrlRequest&) { return TokenPath; });
    controller.PostParam = RequestParameters{{QStringLiteral("client_id"), id},
                                             {QStringLiteral("client_secret"), secret},
                                             {QStringLiteral("grant_type"), QStringLiteral("client_credentials")}};
    auto sending = controller.DoRequestAsync();
    const HttpAnswer answer = co_await sending;
    if (!answer.IsSuccessStatusCode())
        co_return std::nullopt;
    const nlohmann::json body = nlohmann::json::parse(answer.Body.constData(), answer.Body.constData() + answer.Body.size(),
                                                      nullptr, false);
    if (!body.is_object() || !body.contains("access_token") || !body["access_token"].is_string())
        co_return std::nullopt;
    const QString token = QString::fromStdString(body["access_token"].get<std::string>());
    if (token.isEmpty())
        co_return std::nullopt;
    auto storing = m_tokens->StoreTokenAsync(OutsideAccount::Clarifai, token);
    co_await storing;
    co_return token;
}

} // namespace Quorbel
