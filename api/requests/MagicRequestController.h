#pragma once

#include "api/requests/RequestController.h"

#include <QHttpPart>
#include <QIODevice>
#include <QString>

#include <memory>
#include <utility>

namespace Quorbel {

// A request to the online effects service: a multipart POST of one photo part
// with the header "MagicToken", the lowercase hex MD5 of the request's "sid"
// followed by the service's token constant. MD5 is a weak digest, but it is
// what the service checks; the constant is a local setting and is never
// logged. None of the community service's headers or keys go with it.
//
// The object can send many times; each send takes the stream set in PostImage
// before it and builds its own client, so no header is ever repeated. A
// failure to build (no "sid", no "name" for an effect, no stream, no token
// constant) sends nothing and fails the task; so do a network failure and the
// transfer time-out. An HTTP error status is an answer like any other.
class MagicRequestController : public RequestController {
public:
    // The form-data name of the photo part and its open, readable stream.
    using ImagePart = std::pair<QString, std::unique_ptr<QIODevice>>;

    MagicRequestController(GetBaseUrlDelegate baseUrlDelegate, GetUrlDelegate urlDelegate);

    ImagePart PostImage;

    QCoro::Task<HttpAnswer> DoRequestAsync(CancellationToken token) override;

    // The photo part: form-data with the quoted name and the quoted sid as
    // the file name, and no content type. The part reads the stream as the
    // body goes out; the caller keeps it alive until then.
    QHttpPart CreateFileContent(QIODevice* stream, const QString& fileName);

    // 32 lowercase hexadecimal digits of the MD5 of str's UTF-8 bytes.
    static QString ComputeMD5(const QString& str);

private:
    QString Sid();
};

} // namespace Quorbel
