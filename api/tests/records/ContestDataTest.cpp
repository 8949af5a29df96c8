/*
 * Checks the contest records: the contest list by phase, the leaderboard texts, one's own
 * submissions by outcome, and the vote state of an entry. The texts on time left depend on
 * ContestType, which the tests set by hand after parsing and before the first read, because a text
 * once made is kept. Elsewhere the interest lies in what absent, empty or unreadable values turn
 * into.
 */
#include "api/records/community/ContestData.h"
#include "api/records/community/ContestPhoto.h"
#include "api/records/community/ContestResponse.h"
#include "api/records/community/LeaderboardData.h"
#include "api/records/community/MySubmissionsResponse.h"
#include "api/records/community/Photo.h"

#include "core/json/QtJson.h"
#include "foundation/helpers/Ext.h"
#include "texts/AppResources.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <chrono>

namespace Quorbel {
namespace {

TEST(ContestData, ReadsTheContestListByPhase)
{
    const auto answer = nlohmann::json::parse(R"({
        "status": "success",
        "response": {
            "voting": [{"name": "sea", "display_name": "", "till_end": 7200, "type": "Remix",
                        "cover": "https://cdn.test/c.jpg", "photos": [{"id": "p1"}], "photos_count": 31}],
            "accepting": [{"name": "sky", "display_name": "Big Sky", "till_close": 90000, "type": "remix"}],
            "ended": [{"name": "old", "ended": "2024-03-05T18:00:00+02:00"}]
        }
    })").get<ContestResponse>();
    ASSERT_TRUE(answer.IsSucsses());
    ASSERT_TRUE(answer.response && answer.response->voting && answer.response->accepting && answer.response->ended);

    ContestData& voting = *answer.response->voting->at(0);
    voting.ContestType = ContestType::voting;
    EXPECT_EQ(voting.DisplayName(), "sea") << "an empty display name falls back to the name";
    // The JSON has "Remix" with a capital, so this contest gets the plain button, while "remix"
    // below gets the remix one.
    EXPECT_EQ(voting.subButtonText(), "Enter") << "only exactly \"remix\" is a remix contest";
    EXPECT_EQ(voting.coverR240x240(), "https://cdn.test/c.jpg?r240x240");
    // An absent thumb gives a null string and not a lone size suffix.
    EXPECT_TRUE(voting.thumbR640x640().isNull());
    ASSERT_TRUE(voting.photos);
    EXPECT_EQ(voting.photos->at(0)->id(), "p1");
    // till_end is in seconds: 7200 / 3600 = 2 hours.
    EXPECT_EQ(voting.timeLeft(), "2 hours left to vote");
    // 36000 seconds are 10 hours. The long text was made at 7200 and stays, while the short one is
    // first read now and shows 10, so the two are kept separately.
    voting.till_end = 36000;
    EXPECT_EQ(voting.timeLeft(), "2 hours left to vote") << "the phase text is kept once made";
    EXPECT_EQ(voting.timeLeftShot(), "10hrs") << "the short text is made at its own first read";

    ContestData& accepting = *answer.response->accepting->at(0);
    accepting.ContestType = ContestType::accepting;
    EXPECT_EQ(accepting.DisplayName(), "Big Sky");
    EXPECT_EQ(accepting.subButtonText(), AppResources::challenges_remix_me());
    // Here the time comes from till_close, not till_end: 90000 seconds, or 25 hours. The number's
    // wording is left to ToReadableString, and only the ending is pinned.
    EXPECT_EQ(accepting.timeLeft(),
              Ext::ToReadableString(std::chrono::seconds(90000)) + QStringLiteral(" hours left to submit"));

    ContestData& ended = *answer.response->ended->at(0);
    // A default-constructed QLocale copies the current default, so before can restore it. The
    // ended text has a month name in it, so it is made while the English locale is in force and
    // compared after the old one is back.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ended.ContestType = ContestType::ended;
    const QString endedText = ended.timeLeft();
    QLocale::setDefault(before);
    EXPECT_EQ(endedText, "Ended on March 05, 2024");
    EXPECT_EQ(ended.timeLeftShot(), "");

    ContestData none;
    // With no ContestType set, a time left alone makes neither text.
    none.till_end = 100;
    EXPECT_TRUE(none.timeLeft().isEmpty());
    EXPECT_TRUE(none.timeLeftShot().isEmpty());
}

TEST(ContestData, LeaderboardTexts)
{
    struct Case {
        const char* rank;
        const char* points;
        const char* rankText;
        const char* pointsText;
    };
    // A rank of "0", an empty one and an absent one all read as not ranked. For points, absent and
    // empty differ: null becomes 0, while an empty string is used as it stands and leaves "
    // points".
    const Case cases[] = {
        {"12", "340", "Your Rank: 12", "340 points"},
        {"0", nullptr, "Your Rank: Not Ranked", "0 points"},
        {"", "5", "Your Rank: Not Ranked", "5 points"},
        {nullptr, "", "Your Rank: Not Ranked", " points"},
    };
    for (const auto& c : cases) {
        LeaderboardData row;
        row.challenge_rank = c.rank ? QString::fromUtf8(c.rank) : QString();
        row.points = c.points ? QString::fromUtf8(c.points) : QString();
        EXPECT_EQ(row.rankText(), c.rankText) << (c.rank ? c.rank : "(absent)");
        EXPECT_EQ(row.pointsCount(), c.pointsText);
    }
}

TEST(ContestData, SubmissionsByOutcome)
{
    const auto answer = nlohmann::json::parse(R"({
        "status": "success",
        "response": {"rejected": [{"reason": "too small",
                                   "photo": {"id": "p3", "rejectReason": "size", "submissionType": 2}}]}
    })").get<MySubmissionsResponse>();
    ASSERT_TRUE(answer.response && answer.response->rejected);
    // An outcome missing from the JSON stays a null pointer, not an empty list, so it must be
    // checked before use.
    EXPECT_FALSE(answer.response->accepted);
    const MySubmissionItem& item = *answer.response->rejected->at(0);
    EXPECT_EQ(item.reason, "too small");
    ASSERT_TRUE(item.photo);
    EXPECT_EQ(item.photo->id(), "p3");
    // The JSON number 2 maps to rejected and is written back as 2, so the enum's values are part
    // of the format.
    EXPECT_EQ(item.photo->submissionType, AcceptingContestType::rejected);
    EXPECT_EQ(nlohmann::json(*item.photo).at("submissionType"), 2);
}

TEST(ContestData, EntryVoteStateAndIdentity)
{
    ContestPhoto entry;
    EXPECT_EQ(entry.ContestPhotoSatates().VoteOrVotedText(), "VOTE");
    EXPECT_TRUE(entry.ContestPhotoSatates().IsEnableVoteBtn());
    // Goes through the setter, after which the button text and its enabled state both follow: a
    // voted entry cannot be voted for again.
    entry.set_Is_voted(true);
    EXPECT_EQ(entry.ContestPhotoSatates().VoteOrVotedText(), "VOTED");
    EXPECT_FALSE(entry.ContestPhotoSatates().IsEnableVoteBtn());

    entry.photo = std::make_shared<Photo>();
    entry.photo->set_id("p1");
    ContestPhoto same;
    same.photo = std::make_shared<Photo>();
    same.photo->set_id("p1");
    // The two entries hold different Photo objects and differ in their vote, yet they are equal,
    // since the photo ids match.
    EXPECT_TRUE(entry == same);
    EXPECT_EQ(entry.ID(), "p1");

    entry.state = "accepted";
    EXPECT_TRUE(entry.IsAccepted());
    EXPECT_FALSE(entry.IsRejected());
    entry.created = "not a time";
    // An unreadable time gives an empty string that is not null, unlike a comment's createAgo,
    // which shows the raw text.
    EXPECT_EQ(entry.TimeText(), "");
    EXPECT_FALSE(entry.TimeText().isNull());
}

} // namespace
} // namespace Quorbel
