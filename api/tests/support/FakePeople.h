#pragma once

#include "api/tests/support/FakeCommunityService.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace Quorbel::Testing {

// Finding people on the fake service: the interests it offers, the account's
// own interests, the users it suggests and the Facebook friends who have an
// account. Added after FakeSignIn, FakeProfiles and FakeSearch, whose routes
// it builds on.
// Routes:
//   GET  /users/interests.json         Offered, each with a preview /img/interest-<name>.png
//   POST /users/interests/update.json  the form field "interests" (a JSON array of names)
//                                      becomes the account's interests; UpdateStatus other
//                                      than 200 refuses with UpdateRefusal
//   GET  /users/suggestions.json       Suggested users "sug-<n>" with three photos each,
//                                      paged by offset and limit
//   GET  /users/show/sug-<n>.json      such a user's record
//   GET  /users/search.json            with "fb": the users of FacebookIds among the ids
//                                      (joined with ","); without it the earlier route
//   the account's record (sign-in, /users/show/me.json, /users/show/u-ann.json or ann)
//   carries the account's interests when it has any
class FakePeople {
public:
    static inline const QStringList Offered{QStringLiteral("Art"),    QStringLiteral("Music"),
                                            QStringLiteral("Travel"), QStringLiteral("Food"),
                                            QStringLiteral("Nature"), QStringLiteral("Sports")};
    static constexpr int Suggested = 40;
    // Facebook id → the user who has it here.
    static inline const QList<QPair<QString, QString>> FacebookIds{{QStringLiteral("fb-1"), QStringLiteral("u-bob")},
                                                                   {QStringLiteral("fb-2"), QStringLiteral("u-cleo")},
                                                                   {QStringLiteral("fb-3"), QStringLiteral("u-dan")}};
    static inline const QString UpdateRefusal = QStringLiteral("These interests could not be saved.");

    explicit FakePeople(QStringList accountInterests = {});

    void AddRoutes(FakeCommunityService& service) const;

    // The account's interests as the service holds them now.
    QStringList AccountInterests() const { return state->interests; }
    void SetAccountInterests(QStringList names) const { state->interests = std::move(names); }
    void SetUpdateStatus(int status) const { state->updateStatus = status; }

private:
    struct State {
        QStringList interests;
        int updateStatus = 200;
    };
    std::shared_ptr<State> state = std::make_shared<State>();
};

} // namespace Quorbel::Testing
