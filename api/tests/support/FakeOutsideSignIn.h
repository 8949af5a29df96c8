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
//   GET  graph/me, google/oauth2/v1/userinfo, v5.0/me
//                                          Facebook's, Google's and Microsoft's
//                                          record of the user UserId
// The last two take a token issued here in an "Authorization: Bearer"
// header only, and answer 401 for any other or one in the query.
// and it wraps the community's POST /users/signin.json added before: a
// sign-in with one of those three providers, a token issued here and the
// user record of UserId ("auth") signs in as FakeSignIn's own account, the
// stand-in user's accounts being linked to it; every other goes on as before.
struct FakeOutsideSignIn {
    static inline const QString Code = QStringLiteral("stand-in-code");
    static inline const QString UserId = QStringLiteral("stand-in-user");
    static inline const QString Email = QStringLiteral("ann@example.test");
    static void AddRoutes(FakeCommunityService& service, const QString& prefix);
};

} // namespace Quorbel::Testing
