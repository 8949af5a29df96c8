/*
 * Checks how the contest lists are fetched, shared between phases and typed, and how a user's own
 * entries are gathered from their outcome groups. The fixture's route reads its fields when a
 * request arrives, so a test changes the service's behaviour by setting a field between two calls.
 * The controller is a shared instance that keeps an answer, so it is cleaned up before and after
 * each test. Request counts are what tell a kept answer from a new one.
 */
#include "social/contests/ContestRequestController.h"
#include "social/contests/MySubmissionsRequestController.h"

#include "api/tests/lists/SignedInFixture.h"
#include "core/async/CancellationToken.h"
#include "core/tests/async/AsyncTestSupport.h"

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

using Testing::FakeAnswer;
using Testing::FakeRequest;

const QString ContestsPath = QStringLiteral("/contests.json");

// Starts from an explicit array, because a default JSON value is null and an empty name list has
// to give an empty array.
nlohmann::json Contests(const QStringList& names)
{
    nlohmann::json list = nlohmann::json::array();
    for (const QString& name : names)
        list.push_back({{"name", name.toStdString()}, {"display_name", name.toUpper().toStdString()}});
    return list;
}

// The names and phases of a list, as "v1:voting a1:accepting".
QString Shape(const IResponceHandlerArray<ContestData>& page)
{
    // Indexed by the numeric value of the contest type, so the words must stay in the order of
    // that enum and cover each value that occurs.
    static const char* const phases[] = {"none", "voting", "accepting", "ended"};
    QStringList parts;
    for (const auto& contest : page.Response())
        parts << contest->name + u':' + QLatin1String(phases[static_cast<int>(contest->ContestType)]);
    return parts.join(u' ');
}

class ContestRequestControllerTest : public Testing::SignedInFixture {
protected:
    ContestRequestControllerTest()
    {
        ContestRequestController::CleanUp();
        // A failure is answered at once, whatever the delay. Only successful answers wait.
        service.Route("GET", ContestsPath, [this](const FakeRequest&) {
            if (failing)
                return FakeAnswer::Json({{"status", "error"}, {"reason", "server_error"}}, 500);
            FakeAnswer answer = FakeAnswer::Json({{"status", "success"}, {"response", groups}});
            answer.DelayMs = delayMs;
            return answer;
        });
    }
    ~ContestRequestControllerTest() override { ContestRequestController::CleanUp(); }

    static std::shared_ptr<ContestRequestController> Controller() { return ContestRequestController::Instance(); }
    int Requests() const { return service.RequestCount(ContestsPath); }

    // The phases have two, one and three contests with distinct names, so a list read from the
    // wrong phase shows.
    nlohmann::json groups = {{"voting", Contests({"v1", "v2"})},
                             {"accepting", Contests({"a1"})},
                             {"ended", Contests({"e1", "e2", "e3"})}};
    bool failing = false;
    int delayMs = 0;
};

TEST_F(ContestRequestControllerTest, ThePhasesRideOnOneRequestAndEachGetsItsOwnTypedList)
{
    // The delay keeps the first request open while the other two phases are asked for, so they
    // have to join it rather than find a finished answer.
    delayMs = 150;
    // All three at once, as the three lists load together.
    auto voting = Controller()->GetVotingContestsAsync();
    auto accepting = Controller()->GetChallangesContestsAsync();
    auto ended = Controller()->GetEndedContestsAsync();
    EXPECT_EQ(Shape(*Testing::Settle(voting).Value()), QStringLiteral("v1:voting v2:voting"));
    EXPECT_EQ(Shape(*Testing::Settle(accepting).Value()), QStringLiteral("a1:accepting"));
    EXPECT_EQ(Shape(*Testing::Settle(ended).Value()), QStringLiteral("e1:ended e2:ended e3:ended"));
    EXPECT_EQ(Requests(), 1);

    // One after the other: the kept answer.
    EXPECT_EQ(Shape(*Testing::Settle(Controller()->GetEndedContestsAsync()).Value()),
              QStringLiteral("e1:ended e2:ended e3:ended"));
    EXPECT_EQ(Requests(), 1);

    // Cleaning up drops the kept answer, so the next phase asks the service again and the count
    // goes from 1 to 2.
    ContestRequestController::CleanUp();
    Testing::Settle(Controller()->GetVotingContestsAsync());
    EXPECT_EQ(Requests(), 2);
}

// The whole list goes to the service each time, and its latest answer replaces the one the phases
// read.
TEST_F(ContestRequestControllerTest, TheWholeListAlwaysAsksAnewAndThePhasesReadItsAnswer)
{
    const auto all = Testing::Settle(Controller()->GetContestsAsync()).Value();
    // The JSON object keeps its keys sorted, with accepting first, so the order voting, accepting,
    // ended comes from the controller and not from the body.
    EXPECT_EQ(Shape(*all), QStringLiteral("v1:voting v2:voting a1:accepting e1:ended e2:ended e3:ended"));
    groups["accepting"] = Contests({"a2"});
    Testing::Settle(Controller()->GetContestsAsync());
    EXPECT_EQ(Requests(), 2);
    // Reads a2, not a1, without a third request: the phase was served from the second whole list.
    EXPECT_EQ(Shape(*Testing::Settle(Controller()->GetChallangesContestsAsync()).Value()),
              QStringLiteral("a2:accepting"));
    EXPECT_EQ(Requests(), 2);
}

// A kept failure would make later calls fail too. The counts show a new request after each: the
// failed one and its repeat make 2, the cancelled one and its successor make 4.
TEST_F(ContestRequestControllerTest, AFailedOrCancelledRequestIsNotKept)
{
    failing = true;
    EXPECT_TRUE(Testing::Settle(Controller()->GetVotingContestsAsync()).IsFaulted());
    failing = false;
    const auto again = Testing::Settle(Controller()->GetVotingContestsAsync());
    ASSERT_TRUE(again.IsCompletedSuccessfully());
    EXPECT_EQ(Shape(*again.Value()), QStringLiteral("v1:voting v2:voting"));
    EXPECT_EQ(Requests(), 2);

    // The whole list's token cancels its request, which then is not kept.
    ContestRequestController::CleanUp();
    // Long enough for the request to be still open when it is cancelled.
    delayMs = 300;
    CancellationTokenSource cancel;
    auto cancelled = Controller()->GetContestsAsync(cancel.Token());
    // Cancelling waits until the third request has reached the service, so it hits a request under
    // way and not one that never started.
    Testing::PumpUntil([&] { return Requests() == 3; });
    cancel.Cancel();
    EXPECT_FALSE(Testing::Settle(cancelled).IsCompletedSuccessfully());
    delayMs = 0;
    EXPECT_TRUE(Testing::Settle(Controller()->GetEndedContestsAsync()).IsCompletedSuccessfully());
    EXPECT_EQ(Requests(), 4);
}

// Since several phases can wait on one request, one caller's token must not end it for the others.
// Even the caller who cancelled gets its list.
TEST_F(ContestRequestControllerTest, APhaseTokenDoesNotCancelTheSharedRequest)
{
    delayMs = 200;
    CancellationTokenSource cancel;
    auto voting = Controller()->GetVotingContestsAsync(cancel.Token());
    auto ended = Controller()->GetEndedContestsAsync();
    cancel.Cancel();
    EXPECT_TRUE(Testing::Settle(ended).IsCompletedSuccessfully());
    EXPECT_TRUE(Testing::Settle(voting).IsCompletedSuccessfully());
    EXPECT_EQ(Requests(), 1);
}

// One bad phase does not spoil the rest: voting still loads from an answer that lacks ended. The
// whole list needs all three phases, so it fails along with the missing one.
TEST_F(ContestRequestControllerTest, AMissingPhaseFailsWhoReadsItAndAnEmptyOneIsAnEmptyList)
{
    groups.erase("ended");
    groups["accepting"] = nlohmann::json::array();
    EXPECT_TRUE(Testing::Settle(Controller()->GetChallangesContestsAsync()).Value()->Response().isEmpty());
    EXPECT_TRUE(Testing::Settle(Controller()->GetVotingContestsAsync()).IsCompletedSuccessfully());
    EXPECT_TRUE(Testing::Settle(Controller()->GetEndedContestsAsync()).IsFaulted());
    EXPECT_TRUE(Testing::Settle(Controller()->GetContestsAsync()).IsFaulted());
}

TEST_F(ContestRequestControllerTest, EntriesComeByOutcomeWithTheRejectionReason)
{
    QStringList asked;
    service.RoutePrefix("GET", QStringLiteral("/contests/show/"), [&asked](const FakeRequest& request) {
        asked << request.Path + u'?' + request.Query.toString();
        // Each photo arrives with a reason of its own, "kept", and the group entry has another
        // beside it. This shows which one wins.
        auto entry = [](const char* id, const char* reason) {
            return nlohmann::json{{"photo", {{"id", id}, {"rejectReason", "kept"}}}, {"reason", reason}};
        };
        return FakeAnswer::Json({{"status", "success"},
                                 {"response",
                                  {{"accepted", {entry("p1", "")}},
                                   {"rejected", {entry("p2", "too small"), entry("p3", "off topic")}},
                                   {"reviewing", {entry("p4", "")}}}}});
    });
    const auto entries =
        Testing::Settle(MySubmissionsRequestController::Instance()->GetMySubmissionsAsync(QStringLiteral("abc")))
            .Value();
    QStringList shape;
    for (const auto& photo : entries->Response())
        shape << QStringLiteral("%1:%2:%3").arg(photo->id()).arg(static_cast<int>(photo->submissionType)).arg(
            photo->rejectReason);
    // The middle number is the outcome: 1 accepted, 2 rejected, 3 reviewing. An empty reason
    // beside the photo leaves the photo's own, so p1 stays "kept", while p2 takes "too small".
    EXPECT_EQ(shape, QStringList({"p1:1:kept", "p2:2:too small", "p3:2:off topic", "p4:3:kept"}));
    // A second contest must lead to a request of its own, with its own name in the path.
    Testing::Settle(MySubmissionsRequestController::Instance()->GetMySubmissionsAsync(QStringLiteral("xyz")));
    ASSERT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked[0].startsWith(QStringLiteral("/contests/show/abc.json?"))) << asked[0].toStdString();
    EXPECT_TRUE(asked[0].contains(QStringLiteral("state=accepting")));
    EXPECT_TRUE(asked[1].startsWith(QStringLiteral("/contests/show/xyz.json?")));
}

TEST_F(ContestRequestControllerTest, TheEntriesTokenCancelsTheirRequest)
{
    // The service holds its answer back, so only the cancelling can end the task.
    service.RoutePrefix("GET", QStringLiteral("/contests/show/"), [](const FakeRequest&) { return FakeAnswer::Stall(); });
    CancellationTokenSource cancel;
    auto entries = MySubmissionsRequestController::Instance()->GetMySubmissionsAsync(QStringLiteral("abc"), cancel.Token());
    ASSERT_TRUE(Testing::PumpUntil([&] { return service.RequestCount(QStringLiteral("/contests/show/abc.json")) == 1; }));
    cancel.Cancel();
    // Stricter than the test of the whole list's token above, which accepts any unsuccessful end.
    EXPECT_TRUE(Testing::Settle(entries).IsCanceled());
}

} // namespace
} // namespace Quorbel
