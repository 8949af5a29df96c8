/*
 * Runs the contest list models against a fake service that answers with six contests in three
 * phases, or with a 500 while a flag is set. The models start loading without a call from the
 * test, so the tests wait on row counts or states. Requests are counted at the service to tell a
 * shared answer from a new one. The request controller is reached through static calls, so the
 * fixture cleans it up before and after each test and no kept list carries over.
 */
#include "social/contests/ContestDataModel.h"
#include "social/contests/ContestRequestController.h"
#include "social/contests/MySubmissionsDataModel.h"

#include "api/lists/ModelStates.h"
#include "api/tests/lists/SignedInFixture.h"
#include "core/tests/async/AsyncTestSupport.h"

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

using Testing::FakeAnswer;
using Testing::FakeRequest;
using Testing::PumpUntil;

const QString ContestsPath = QStringLiteral("/contests.json");

class ContestDataModelTest : public Testing::SignedInFixture {
protected:
    ContestDataModelTest()
    {
        ContestRequestController::CleanUp();
        service.Route("GET", ContestsPath, [this](const FakeRequest&) {
            // Read at request time, so a test can let the first load fail and the reload succeed.
            if (failing)
                return FakeAnswer::Json({{"status", "error"}, {"reason", "server_error"}}, 500);
            auto named = [](std::initializer_list<const char*> names) {
                nlohmann::json list = nlohmann::json::array();
                for (const char* name : names)
                    list.push_back({{"name", name}});
                return list;
            };
            // Two, one and three names: each phase has its own row count, and the whole list has
            // six rows.
            return FakeAnswer::Json({{"status", "success"},
                                     {"response",
                                      {{"voting", named({"v1", "v2"})},
                                       {"accepting", named({"a1"})},
                                       {"ended", named({"e1", "e2", "e3"})}}}});
        });
    }
    ~ContestDataModelTest() override { ContestRequestController::CleanUp(); }

    // Joins name and phase number, so "v1" in the voting phase reads "v1:1"; the numeric values of
    // ContestType are thereby checked too.
    static QStringList Names(const ContestDataModel& model)
    {
        QStringList names;
        for (const auto& contest : model.Items())
            names << contest->name + u':' + QString::number(static_cast<int>(contest->ContestType));
        return names;
    }
    int Requests() const { return service.RequestCount(ContestsPath); }
    bool failing = false;
};

TEST_F(ContestDataModelTest, TheWholeListOrOnePhaseAndPhasesLoadedTogetherShareTheRequest)
{
    ContestDataModel all;
    ASSERT_TRUE(PumpUntil([&] { return all.rowCount() == 6; }));
    EXPECT_EQ(Names(all), QStringList({"v1:1", "v2:1", "a1:2", "e1:3", "e2:3", "e3:3"}));

    // Drops what the first model loaded; otherwise the phase models could be served without a
    // request to count.
    ContestRequestController::CleanUp();
    const int before = Requests();
    ContestDataModel accepting(ContestType::accepting);
    ContestDataModel ended(ContestType::ended);
    ASSERT_TRUE(PumpUntil([&] { return accepting.rowCount() == 1 && ended.rowCount() == 3; }));
    EXPECT_EQ(Names(accepting), QStringList({"a1:2"}));
    EXPECT_EQ(Requests(), before + 1);
}

TEST_F(ContestDataModelTest, AReloadForgetsTheKeptContestsEvenWhenItLoadsNothing)
{
    ContestDataModel voting(ContestType::voting);
    ASSERT_TRUE(PumpUntil([&] { return voting.rowCount() == 2; }));
    // A weak pointer, because a shared one held here would itself keep the controller alive.
    const std::weak_ptr<ContestRequestController> kept = ContestRequestController::Instance();
    // Nothing failed, so the reload itself loads nothing; the cache goes all the same.
    voting.Reload();
    EXPECT_TRUE(kept.expired());
}

TEST_F(ContestDataModelTest, AFailedRequestShowsTheErrorStateAndTheRetryLoads)
{
    failing = true;
    ContestDataModel all;
    ASSERT_TRUE(PumpUntil([&] { return all.States()->NetworkErrorVisibility() == Platform::Visibility::Visible; }));
    failing = false;
    all.Reload();
    EXPECT_TRUE(PumpUntil([&] { return all.rowCount() == 6; }));
}

TEST_F(ContestDataModelTest, AContestWithoutEntriesGivesAnEmptyListNotAnError)
{
    service.RoutePrefix("GET", QStringLiteral("/contests/show/"), [](const FakeRequest&) {
        return FakeAnswer::Json({{"status", "success"},
                                 {"response", {{"accepted", nlohmann::json::array()},
                                               {"rejected", nlohmann::json::array()},
                                               {"reviewing", nlohmann::json::array()}}}});
    });
    MySubmissionsDataModel entries(QStringLiteral("abc"));
    // The request is awaited first, since "no load running" is also true before a load begins.
    ASSERT_TRUE(PumpUntil([&] { return service.RequestCount(QStringLiteral("/contests/show/abc.json")) == 1; }));
    ASSERT_TRUE(PumpUntil([&] { return !entries.IsLoadRunning(); }));
    // The condition never holds, so this just runs the event loop for 50 ms and gives a late error
    // state time to show.
    Testing::PumpUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_EQ(entries.rowCount(), 0);
    EXPECT_NE(entries.States()->NetworkErrorVisibility(), Platform::Visibility::Visible);
}

} // namespace
} // namespace Quorbel
