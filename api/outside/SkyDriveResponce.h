/*
 * Models a listing answer as two optional halves, data and error, from which success, the error
 * text and token expiry are worked out on each call.
 */
#pragma once

#include "api/answers/IResponce.h"
#include "api/outside/SkyDriveData.h"

#include <QList>
#include <QString>

#include <optional>

namespace Quorbel {

// A OneDrive listing; a success when it has "data".
struct SkyDriveResponce : IResponce {
    struct Error {
        QString code;
        QString message;
    };

    static inline const QString TokenExpiredCode = QStringLiteral("request_token_expired");

    std::optional<QList<SkyDriveData>> data;
    std::optional<Error> error;

    // Only presence counts, so an empty folder (an empty list) is still a success.
    bool get_IsSucsses() const override { return data.has_value(); }
    QString get_ErrorRisson() const override { return error ? error->message : QString(); }
    bool TokenExpired() const { return error && error->code == TokenExpiredCode; }
};

void from_json(const nlohmann::json& json, SkyDriveResponce& value);

} // namespace Quorbel
