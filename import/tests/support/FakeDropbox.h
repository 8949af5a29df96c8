#pragma once

#include "api/tests/support/FakeCommunityService.h"

#include <QString>

#include <nlohmann/json.hpp>

namespace Quorbel::Testing {

// Dropbox's side of the loopback stand-in: it answers only a request that
// carries the token as a bearer header and nothing in its address, so a
// token in the wrong place fails the test.
inline nlohmann::json DropboxFile(const QString& path)
{
    return {{"path", path.toStdString()}, {"mime_type", "image/png"}, {"is_dir", false}};
}
inline nlohmann::json DropboxFolder(const QString& path) { return {{"path", path.toStdString()}, {"is_dir", true}}; }

inline void ServeDropboxFolder(FakeCommunityService& service, const QString& token, const QString& path,
                               nlohmann::json contents)
{
    service.Route("GET", "/1/metadata/dropbox" + path, [token, contents](const FakeRequest& request) {
        if (request.Header("Authorization") != "Bearer " + token.toUtf8() || !request.Query.isEmpty())
            return FakeAnswer::Json({{"error", "token in the wrong place"}}, 401);
        return FakeAnswer::Json({{"is_dir", true}, {"contents", contents}});
    });
}

inline void ServeDropboxPicture(FakeCommunityService& service, const QString& token, const QString& path,
                                QByteArray bytes)
{
    service.Route("GET", path, [token, bytes](const FakeRequest& request) {
        if (request.Header("Authorization") != "Bearer " + token.toUtf8())
            return FakeAnswer::Json({{"error", "no token"}}, 401);
        return FakeAnswer::Raw(bytes, 200, "image/png");
    });
}

} // namespace Quorbel::Testing
