#include "api/requests/MagicRequestController.h"

#include "api/requests/MagicServiceSettings.h"
#include "api/requests/MultipartForm.h"
#include "api/requests/RequestSettings.h"
#include "api/urls/KeyNotFoundException.h"
#include "core/async/CancellationToken.h"

#include <QCryptographicHash>
#include <QHttpMultiPart>
#include <QUuid>

#include <stdexcept>

namespace Quorbel {

MagicRequestController::MagicRequestController(GetBaseUrlDelegate baseUrlDelegate, GetUrlDelegate urlDelegate)
    : RequestController(std::move(baseUrlDelegate), std::move(urlDelegate), Type::Post)
{
    NameOfFile = QStringLiteral("\"file\"");
}

QString MagicRequestController::ComputeMD5(const QString& str)
{
    return QString::fromLatin1(QCryptographicHash::hash(str.toUtf8(), QCryptographicHash::Md5).toHex());
}

QString MagicRequestController::Sid()
{
    const RequestParameters* parameters = RequestProparties();
    if (!parameters)
        throw KeyNotFoundException(QStringLiteral("sid"));
    return parameters->Value(QStringLiteral("sid"));
}

QHttpPart MagicRequestController::CreateFileContent(QIODevice* stream, const QString& fileName)
{
    // Qt leaves a raw header with an empty value out, so the part goes
    // without a content type, as the service expects.
    return MultipartForm::CreateFileContent(stream, fileName, Sid(), {});
}

QCoro::Task<HttpAnswer> MagicRequestController::DoRequestAsync(CancellationToken token)
{
    // Everything that can fail before the send fails here, so a request that
    // cannot be built never reaches the service.
    token.ThrowIfCancellationRequested();
    std::unique_ptr<QIODevice> stream = std::move(PostImage.second);
    const QString partName = PostImage.first;
    if (!stream || !stream->isReadable())
        throw std::invalid_argument("The online effects request has no photo to send");
    const QString constant = MagicServiceSettings::FromLocalSettings().TokenConstant;
    if (constant.isEmpty())
        throw std::logic_error("The online effects service's token constant is not set");
    const QUrl address = AbsaluteUri();
    const QString sid = Sid();

    SocialClient client(SocialClient::Type::Default, *RequestSession(), RequestSettings::Current());
    client.SetChangesNothing();
    client.AddHeader("MagicToken", ComputeMD5(sid + constant).toLatin1());
    auto form = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
    form->setBoundary(QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1());
    form->append(CreateFileContent(stream.get(), partName));
    stream.release()->setParent(form.get());
    co_return co_await client.PostAsync(address, std::move(form), token);
}

} // namespace Quorbel
