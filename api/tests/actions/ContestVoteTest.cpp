#include "api/records/community/ContestPhoto.h"
#include "api/records/community/Photo.h"
#include "api/tests/actions/FakeSignInGate.h"
#include "api/tests/support/FakeCommunityService.h"
#include "api/tests/support/FakeRequestSession.h"

#include "core/json/QtJson.h"
#include "texts/AppResources.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "foundation/helpers/ICommand.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace Quorbel {
namespace {

using Testing::FakeAnswer;
using Testing::FakeCommunityService;
using Testing::FakeRequest;
using Testing::FakeRequestSession;
using Testing::FakeSignInGate;
using Testing::Settle;

class ContestVoteTest : public testing::Test {
protected:
    ContestVoteTest()
    {
        m_session->BaseAddress = m_service.BaseUrl();
        ISignInGate::SetCurrent(m_gate);
        m_entry->photo = std::make_shared<Photo>();
        m_entry->photo->set_id("p1");
        m_entry->set_votes_count(3);
        m_entry->SubscribePropertyChanged([this](const QString& name) { m_names << name; });
    }
    ~ContestVoteTest() override { ISignInGate::SetCurrent(nullptr); }

    void Vote()
    {
        auto voting = m_entry->Vote("summer");
        Settle(voting);
    }

    FakeCommunityService m_service;
    std::shared_ptr<FakeRequestSession> m_session = std::make_shared<FakeRequestSession>();
    std::unique_ptr<FakeRequestSession::Installation> m_installed = FakeRequestSession::Install(m_session, 2000);
    std::shared_ptr<FakeSignInGate> m_gate = std::make_shared<FakeSignInGate>();
    std::shared_ptr<ContestPhoto> m_entry = std::make_shared<ContestPhoto>();
    QStringList m_names;
};

TEST_F(ContestVoteTest, ASuccessfulVoteCountsOnceAndTurnsTheButton)
{
    m_service.Route("POST", "/contests/votes/add/summer.json", [](const FakeRequest&) {
        return FakeAnswer::Json({{"status", "success"}});
    });
    EXPECT_TRUE(m_entry->VoteCommand()->CanExecute(QVariant()));
    Vote();
    ASSERT_EQ(m_service.RequestCount("/contests/votes/add/summer.json"), 1);
    const FakeRequest& sent = m_service.Requests().first();
    EXPECT_EQ(sent.QueryValue("new_version"), "1");
    EXPECT_EQ(sent.FormField("photo_id"), "p1");
    EXPECT_EQ(m_entry->votes_count(), 4);
    EXPECT_EQ(m_names, QStringList{"votes_count"});
    EXPECT_EQ(m_entry->ContestPhotoSatates().VoteOrVotedText(), "VOTED");
    EXPECT_FALSE(m_entry->ContestPhotoSatates().IsEnableVoteBtn());
    EXPECT_TRUE(m_entry->CanVote());
    EXPECT_TRUE(Testing::PumpUntil([this] { return m_service.RequestCount("/photos/show/p1.json") == 1; }))
        << "the vote event waits for the photo's owner";

    const std::shared_ptr<ICommand> command = m_entry->VoteCommand();
    m_entry.reset();
    EXPECT_FALSE(command->CanExecute(QVariant())) << "the command outlives its entry without touching it";
    command->Execute(QVariant("summer"));
    EXPECT_EQ(m_service.RequestCount("/contests/votes/add/summer.json"), 1);
}

TEST_F(ContestVoteTest, AFailedOrDeclinedVoteChangesNothing)
{
    for (const auto& answer : {FakeAnswer::Json({{"status", "error"}, {"reason", "already_voted"}}),
                               FakeAnswer::Raw("null"), FakeAnswer::Drop()}) {
        m_service.Route("POST", "/contests/votes/add/summer.json", [answer](const FakeRequest&) { return answer; });
        Vote();
        EXPECT_EQ(m_entry->votes_count(), 3);
        EXPECT_FALSE(m_entry->Is_voted());
        EXPECT_TRUE(m_entry->CanVote());
    }
    const int sent = m_service.RequestCount("/contests/votes/add/summer.json");
    EXPECT_GE(sent, 3);
    m_gate->Answer = false;
    Vote();
    EXPECT_EQ(m_service.RequestCount("/contests/votes/add/summer.json"), sent) << "no sign-in, no vote";
    EXPECT_TRUE(m_names.isEmpty());
}

} // namespace
} // namespace Quorbel

namespace Quorbel {
namespace {

// A vote whose answer never came is looked for among the entries left to
// vote on before the button is offered again: counted when the service
// took it (the entry is gone from them), refused with words that say it
// was not made when the entry is still there, and said unknown when the
// list cannot be read. The vote went out once each time.
TEST_F(ContestVoteTest, AVoteWhoseAnswerNeverCameIsLookedForAmongTheEntriesLeft)
{
    const QString vote = QStringLiteral("/contests/votes/add/summer.json");
    struct Case {
        const char* name;
        QStringList left;
        bool readable;
        bool counted;
        QString said;
    } const cases[] = {
        {"taken", {"p2"}, true, true, {}},
        {"not taken", {"p1", "p2"}, true, false, AppResources::change_not_made_after_check()},
        {"cannot be asked", {}, false, false, AppResources::change_check_failed()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_entry = std::make_shared<ContestPhoto>();
        m_entry->photo = std::make_shared<Photo>();
        m_entry->photo->set_id("p1");
        m_entry->set_votes_count(3);
        m_service.Route("POST", vote, [](const FakeRequest&) { return FakeAnswer::Json({{"status", "success"}}); });
        m_service.Fail(vote, FakeAnswer::Stored(), 1);
        m_service.Route("GET", "/contests/show/summer.json", [c](const FakeRequest& request) {
            if (!c.readable)
                return FakeAnswer::Json({{"status", "error"}}, 500);
            EXPECT_EQ(request.QueryValue("state"), "voting");
            nlohmann::json entries = nlohmann::json::array();
            for (const QString& id : c.left)
                entries.push_back({{"id", id.toStdString()}});
            return FakeAnswer::Json({{"status", "success"}, {"response", entries}});
        });
        const int sent = m_service.RequestCount(vote);
        auto voting = m_entry->Vote("summer");
        const auto outcome = Settle(voting);
        ASSERT_TRUE(outcome.IsCompletedSuccessfully());
        EXPECT_EQ(outcome.Value(), c.counted ? ContestPhoto::VoteOutcome::Counted : ContestPhoto::VoteOutcome::Refused);
        EXPECT_EQ(m_entry->Is_voted(), c.counted);
        EXPECT_EQ(m_entry->votes_count(), c.counted ? 4 : 3);
        EXPECT_EQ(m_entry->VoteFailureText(), c.said);
        EXPECT_EQ(m_service.RequestCount(vote), sent + 1);
        EXPECT_TRUE(m_entry->CanVote());
    }
}

// Where the entries could not be read after a lost answer, the next press
// asks again before it sends: nothing goes out while they still cannot be
// read, the vote counts without a second one once they show it was taken,
// and goes out again only when they show it was not.
TEST_F(ContestVoteTest, AVoteTheServiceCouldNotBeAskedAboutIsLookedForAgainBeforeTheNextPress)
{
    const QString vote = QStringLiteral("/contests/votes/add/summer.json");
    for (const bool taken : {true, false}) {
        SCOPED_TRACE(taken ? "taken" : "not taken");
        m_entry = std::make_shared<ContestPhoto>();
        m_entry->photo = std::make_shared<Photo>();
        m_entry->photo->set_id("p1");
        m_entry->set_votes_count(3);
        auto readable = std::make_shared<bool>(false);
        m_service.Route("POST", vote, [](const FakeRequest&) { return FakeAnswer::Json({{"status", "success"}}); });
        m_service.Fail(vote, FakeAnswer::Stored(), 1);
        m_service.Route("GET", "/contests/show/summer.json", [readable, taken](const FakeRequest&) {
            if (!*readable)
                return FakeAnswer::Json({{"status", "error"}}, 500);
            nlohmann::json entries = nlohmann::json::array({{{"id", "p2"}}});
            if (!taken)
                entries.push_back({{"id", "p1"}});
            return FakeAnswer::Json({{"status", "success"}, {"response", entries}});
        });
        const int sent = m_service.RequestCount(vote);
        for (int press = 0; press < 2; ++press) {
            auto voting = m_entry->Vote("summer");
            const auto outcome = Settle(voting);
            ASSERT_TRUE(outcome.IsCompletedSuccessfully());
            EXPECT_EQ(outcome.Value(), ContestPhoto::VoteOutcome::Refused);
            EXPECT_EQ(m_entry->VoteFailureText(), AppResources::change_check_failed());
            EXPECT_EQ(m_service.RequestCount(vote), sent + 1) << "press " << press;
        }
        *readable = true;
        auto voting = m_entry->Vote("summer");
        const auto outcome = Settle(voting);
        ASSERT_TRUE(outcome.IsCompletedSuccessfully());
        EXPECT_EQ(outcome.Value(), ContestPhoto::VoteOutcome::Counted);
        EXPECT_EQ(m_entry->votes_count(), 4);
        EXPECT_EQ(m_service.RequestCount(vote), sent + (taken ? 1 : 2));
        EXPECT_TRUE(m_entry->CanVote());
    }
}

} // namespace
} // namespace Quorbel
