#include "api/requests/BaseRequestController.h"

#include "api/requests/SessionEnd.h"

#include "api/requests/MultipartForm.h"
#include "api/requests/RequestSettings.h"
#include "api/requests/UriFormatException.h"

#include "foundation/reports/CrashlyticsManager.h"

#include <QHttpMultiPart>
#include <QUrlQuery>

namespace Quorbel {

namespace {

bool IsAbsoluteWebAddress(const QUrl& address)
{
    return address.isValid() && !address.isRelative() && !address.host().isEmpty();
}

int EffectivePort(const QUrl& address)
{
    const QString scheme = address.scheme().toLower();
    return address.port(scheme == QLatin1String("https") ? 443 : scheme == QLatin1String("http") ? 80 : -1);
}

bool IsPresent(const BaseRequestController::TextPair& pair) { return !pair.first.isEmpty() && !pair.second.isEmpty(); }

QByteArray FormEncoded(const RequestParameters* fields)
{
    QByteArray body;
    if (!fields)
        return body;
    for (const auto& [key, value] : fields->Pairs()) {
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
    }
    return body;
}

} // namespace

RequestParameters& BaseRequestController::Parameters()
{
    if (!m_parameters)
        m_parameters.emplace();
    return *m_parameters;
}

std::shared_ptr<const IRequestSession> BaseRequestController::RequestSession() const
{
    return m_session ? m_session : IRequestSession::Current();
}

const IUrlSession& BaseRequestController::Session() const
{
    m_lent = RequestSession();
    return *m_lent;
}

const IServiceAddresses& BaseRequestController::Addresses() const
{
    m_lent = RequestSession();
    return m_lent->Addresses();
}

QUrl BaseRequestController::OwnServiceBase() const
{
    const std::optional<QUrl> fromSettings = RequestSession()->SettingsBaseAddress();
    if (fromSettings && IsAbsoluteWebAddress(*fromSettings))
        return *fromSettings;
    return RequestSettings::Current().DefaultBaseAddress;
}

QUrl BaseRequestController::BaseUri() const { return m_baseUri ? *m_baseUri : OwnServiceBase(); }

bool BaseRequestController::IsOwnServiceAddress(const QUrl& address) const
{
    const QUrl own = OwnServiceBase();
    return IsAbsoluteWebAddress(address) && address.scheme().compare(own.scheme(), Qt::CaseInsensitive) == 0
           && address.host().compare(own.host(), Qt::CaseInsensitive) == 0 && EffectivePort(address) == EffectivePort(own);
}

BaseRequestController::Location BaseRequestController::GetLocation() const
{
    return IsOwnServiceAddress(BaseUri()) ? Location::Quorbel : Location::Other;
}

SocialClient::Type BaseRequestController::RequestType() const
{
    if (m_requestType)
        return *m_requestType;
    return GetLocation() == Location::Quorbel ? SocialClient::Type::Quorbel : SocialClient::Type::Default;
}

QUrl BaseRequestController::AbsaluteUri()
{
    const QUrl base = BaseUri();
    if (!IsAbsoluteWebAddress(base))
        throw UriFormatException(QStringLiteral("Not an absolute base address: %1").arg(base.toString()));
    const std::optional<QString> relative = GetUri();
    if (!relative)
        return base;
    const QUrl reference(*relative);
    if (!reference.isValid())
        throw UriFormatException(QStringLiteral("Not a valid relative address: %1").arg(*relative));
    const QUrl address = base.resolved(reference);
    if (!IsAbsoluteWebAddress(address))
        throw UriFormatException(QStringLiteral("Not an absolute address: %1").arg(address.toString()));
    return address;
}

QUrl BaseRequestController::RequestAddress()
{
    QUrl address = OnGoingUrl ? *OnGoingUrl : AbsaluteUri();
    if (!IsAbsoluteWebAddress(address))
        throw UriFormatException(QStringLiteral("Not an absolute address: %1").arg(address.toString()));
    if (const QString key = CarriedKey(address); !key.isEmpty()) {
        // Encoded, so that no key can change the rest of the address.
        const QString pair = QStringLiteral("key=") + QString::fromLatin1(QUrl::toPercentEncoding(key));
        const QString query = address.query(QUrl::FullyEncoded);
        address.setQuery(address.hasQuery() ? query + u'&' + pair : pair, QUrl::StrictMode);
    }
    return address;
}

QString BaseRequestController::CarriedKey(const QUrl& address) const
{
    const std::shared_ptr<const IRequestSession> session = RequestSession();
    const QString key = session->Key().trimmed();
    if (session->IsRegistered() && !key.isEmpty() && RequestType() == SocialClient::Type::Quorbel
        && IsOwnServiceAddress(address))
        return key;
    return {};
}

void BaseRequestController::HandleRequestError(SocialClient::Type, std::exception_ptr error)
{
    std::rethrow_exception(error);
}

QCoro::Task<HttpAnswer> BaseRequestController::DoRequestAsync(CancellationToken token)
{
    const SocialClient::Type kind = RequestType();
    try {
        token.ThrowIfCancellationRequested();
        const QUrl address = RequestAddress();
        // The key as it was sent: a 401 to it ends that session, even when
        // the user changed meanwhile.
        const QString carried = CarriedKey(OnGoingUrl ? *OnGoingUrl : AbsaluteUri());
        SocialClient client(kind, *RequestSession(), RequestSettings::Current());
        if (IgnoreLanguageCode)
            client.ReplaceHeader("Language-Code", "en-US");
        if (IsPresent(m_authorization))
            client.AddHeader("Authorization", (m_authorization.first + u' ' + m_authorization.second).toUtf8());
        if (IsPresent(m_extraHeader))
            client.AddHeader(m_extraHeader.first.toUtf8(), m_extraHeader.second.toUtf8());

        // The crash reports' request history; it keeps addresses without
        // their query, where the key travels.
        CrashlyticsManager::Instance().AddToRequestStack(address.toString(), true);
        auto sending = StartSending(client, address, token);
        HttpAnswer answer = co_await sending;
        CrashlyticsManager::Instance().AddToRequestStack(address.toString(), false);
        if (answer.StatusCode == 401 && !carried.isEmpty()) {
            SessionEnd::Report(carried);
            throw SessionEndedException();
        }
        co_return answer;
    } catch (...) {
        HandleRequestError(kind, std::current_exception());
    }
}

QCoro::Task<HttpAnswer> BaseRequestController::StartSending(SocialClient& client, const QUrl& address,
                                                            CancellationToken token)
{
    if (FileProperty)
        return client.PostAsync(address, MultipartForm::Build(PostParam ? &*PostParam : nullptr, *FileProperty, NameOfFile),
                                token);
    if (GetRequestType() == Type::Get)
        return client.GetAsync(address, token);
    if (JsonObject && !JsonObject->isEmpty())
        return client.PostAsync(address, JsonObject->toUtf8(), "application/json; charset=utf-8", token);
    return client.PostAsync(address, FormEncoded(PostParam ? &*PostParam : nullptr), "application/x-www-form-urlencoded",
                            token);
}

} // namespace Quorbel
