#pragma once

#include "api/tests/support/FakeCommunityService.h"

#include <QString>

namespace Quorbel::Testing {

// The outside services' sign-in stand-in, on a fake service under a path
// prefix (ending in "/"), where a run's QUORBEL_OUTSIDE_BASE points the
// sign-in of every service (api/oauth/Oauth2Util.h). Routes, below the
// prefix, for any service NAME:
//   GET  oauth/NAME/AuthorizationEndPoint  grants at once: sends the page to
//                                          its redirect_uri with Code and
//                                          the state it was given
//   POST oauth/NAME/TokenEndPoint          a fresh token "stand-in-<n>"
//   GET  oauth/NAME/TokenVerifyUrl         the token's user: {"id": UserId}
struct FakeOutsideSignIn {
    static inline const QString Code = QStringLiteral("stand-in-code");
    static inline const QString UserId = QStringLiteral("stand-in-user");
    static void AddRoutes(FakeCommunityService& service, const QString& prefix);
};

} // namespace Quorbel::Testing
