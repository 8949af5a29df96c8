#pragma once

#include "api/tests/support/FakeCommunityService.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace Quorbel::Testing {

// Contests on the fake service. Routes:
//   GET /contests.json  the three phases: Voting voting, Accepting accepting
//                       and Ended ended contests, each ended one with three
//                       winning photos
//   GET /contests/rules.json
//                       Rules: the rules of every contest kind ("" and "remix")
//   GET /contests/show/<name>.json?state=ended|voting
//                       Entries photos of the contest, ids "<name>-e<n>"
//                       (voting: but those voted for)
//                       (every photo is by one of the people the profile
//                       fake answers: bob, cleo or dan smith)
//   GET /contests/show/<name>.json?state=accepting
//                       the signed-in user's own entries: OwnAccepted,
//                       OwnReviewing, OwnRejected
//   GET /contests/leaderboard.json?type=global|network
//                       LeaderboardRows rows "self", "r1", "r2" …; 500 while
//                       LeaderboardFailing
//   POST /contests/votes/add/<name>.json
//                       a vote for the form's photo_id, kept: the contest's
//                       voting entries leave that photo out from then on;
//                       refused while RefuseVotes is set
//   POST /photos/add.json  tagged with an accepting contest's name (a
//                       multipart upload's "tags"): an entry, which that
//                       contest's own entries list under review from then
//                       on, its picture the one sent
//                       (GET /contest-uploads/<id>); any other upload goes
//                       to the route added before, when there is one
struct FakeContests {
    static inline const QString Path = QStringLiteral("/contests.json");
    static inline const QString RulesPath = QStringLiteral("/contests/rules.json");
    static inline const QString ShowPrefix = QStringLiteral("/contests/show/");
    static inline const QString LeaderboardPath = QStringLiteral("/contests/leaderboard.json");
    static inline const QString VotePrefix = QStringLiteral("/contests/votes/add/");
    static inline const QString EntryUploadPath = QStringLiteral("/photos/add.json");
    static inline const QString EntryMessage = QStringLiteral("Your entry is in. It shows once it has been reviewed.");

    int Voting = 3;
    int Accepting = 2;
    int Ended = 20;
    // The route answers 500 while set.
    bool Failing = false;
    int Entries = 25;
    int OwnAccepted = 0;
    int OwnReviewing = 0;
    int OwnRejected = 0;
    bool RefuseVotes = false;
    int LeaderboardRows = 4;
    bool LeaderboardFailing = false;
    QString Rules = QStringLiteral("Enter one photo of your own.\n\nEntries <b> open </b>until the deadline.");

    // The contests answer as the routes give it.
    nlohmann::json Answer() const;
    // The routes read the counts when asked, so this must outlive the service.
    void AddRoutes(FakeCommunityService& service) const;

    // The entries sent to the contest of that name, oldest first.
    QList<nlohmann::json> Sent(const QString& contest) const { return sent.value(contest); }
    // The photos voted for in the contest of that name, in order.
    QStringList Votes(const QString& contest) const { return votes.value(contest); }

private:
    // Where the contests' pictures are served, once the routes are added.
    mutable QUrl pictures;
    mutable QHash<QString, QList<nlohmann::json>> sent;
    mutable QHash<QString, QByteArray> sentPictures;
    mutable QHash<QString, QStringList> votes;
};

} // namespace Quorbel::Testing
