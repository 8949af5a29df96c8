#pragma once

#include "api/tests/support/FakeCommunityService.h"

#include <QString>

namespace Quorbel::Testing {

// Contests on the fake service. Routes:
//   GET /contests.json  the three phases: Voting voting, Accepting accepting
//                       and Ended ended contests, each ended one with three
//                       winning photos
struct FakeContests {
    static inline const QString Path = QStringLiteral("/contests.json");

    int Voting = 3;
    int Accepting = 2;
    int Ended = 20;
    // The route answers 500 while set.
    bool Failing = false;

    // The contests answer as the routes give it.
    nlohmann::json Answer() const;
    // The routes read the counts when asked, so this must outlive the service.
    void AddRoutes(FakeCommunityService& service) const;
};

} // namespace Quorbel::Testing
