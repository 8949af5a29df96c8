#pragma once

#include "api/tests/support/FakeCommunityService.h"

#include <QString>
#include <QStringList>

namespace Quorbel::Testing {

// The accounts of the fake service: one own account (FakeSignIn::UserName
// with FakeSignIn::Password) and whoever signs up. Routes:
//   POST /users/signin.json  provider "site": the account's user with its key
//                            when user name and password match, else 400
//                            {"status":"error","reason":"wrong_credentials",
//                            "message": WrongCredentialsMessage}; other
//                            providers: "user_doesnt_exist" (400)
//   POST /users/signup.json  a new user named by the "username" field (or the
//                            part named "username" of a multipart body), key
//                            "key-<username>"; a taken name gives 400
//   GET  /users/show/me.json the account's user when the query's key is its key
//   POST /users/reset.json   "user" the account's name or e-mail: success with
//                            ResetSentMessage; anyone else: 400 "user_not_found"
//   POST /users/revise/username.json  "username" the account's: exists with
//                            TakenVariants; any other: free
//   POST /users/update.json  success
struct FakeSignIn {
    static inline const QString UserName = QStringLiteral("ann");
    static inline const QString Password = QStringLiteral("s3cret pass");
    static inline const QString Key = QStringLiteral("key-ann-0001");
    static inline const QString UserId = QStringLiteral("u-ann");
    static inline const QString WrongCredentialsMessage = QStringLiteral("Wrong user name or password.");
    static inline const QString ResetSentMessage = QStringLiteral("We sent you an e-mail to reset your password.");
    static inline const QString NoSuchUserMessage = QStringLiteral("No such user.");
    static inline const QStringList TakenVariants{QStringLiteral("ann1"), QStringLiteral("ann_2"),
                                                  QStringLiteral("ann-3")};

    static void AddRoutes(FakeCommunityService& service);
    // The account's user as the service answers it.
    static nlohmann::json AccountUser();
};

} // namespace Quorbel::Testing
