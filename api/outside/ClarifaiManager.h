#pragma once

#include "core/files/WFile.h"

#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace Quorbel {

class IOutsideTokens;

// Asks the image-tagging service which words describe a photo. It signs in
// as the program itself (the client-credentials grant with the client id and
// secret settings) and keeps that token until the service says it expired;
// an expired token is replaced once per call, so a service that refuses
// every new token cannot keep us asking. Without a client id or secret the
// service is not set up: every photo has no tags and nothing is sent.
class ClarifaiManager {
public:
    static inline const QString UploadFileName = QStringLiteral("quorbelPhoto.png");

    explicit ClarifaiManager(std::shared_ptr<IOutsideTokens> tokens);

    // The tag names in the service's order; empty when no token can be had,
    // when the service answers no tags or a status other than "OK". Fails
    // when the photo cannot be read, no answer comes or it is not readable.
    QCoro::Task<QStringList> GetPhotoTags(IO::WFile photo);

    // The token the latest request used.
    const QString& AccessToken() const { return accessToken; }

private:
    QCoro::Task<std::optional<QString>> Load();
    QCoro::Task<std::optional<QStringList>> Upload(IO::WFile photo, QString token);

    std::shared_ptr<IOutsideTokens> m_tokens;
    QString accessToken;
};

} // namespace Quorbel
