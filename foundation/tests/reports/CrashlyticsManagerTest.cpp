/*
 * Follows a failure from the moment it is caught to the server that takes its report.
 * ShellReporting sorts failures: handled kinds are posted at once, others are written to local
 * settings as a single report, which CheckCrashlytics later sends and removes once the server
 * accepts it. The tests share that settings store and, through UseServer, the server address in
 * it, so a local HTTP server can take the posts. Sending is asynchronous, so the tests must pump
 * or settle before they look at request counts.
 */
#include "shell/reports/ShellReporting.h"
#include "foundation/reports/CrashlyticsManager.h"
#include "foundation/reports/ReportRedaction.h"

#include "foundation/analytics/AnalyticsLogger.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/analytics/IAnalyticsStore.h"

#include "core/async/Delay.h"
#include "core/async/OperationCanceledException.h"
#include "core/net/ThreadNetworkManager.h"
#include "core/net/WebException.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "core/tests/support/LocalHttpServer.h"
#include "platform/ui/UnhandledFailure.h"
#include "shell/window/AppModel.h"
#include "foundation/settings/LocalStorageManager.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace Quorbel {
namespace {

// The address goes through the settings store, where the manager looks it up, so this must run
// before the post or check that should reach the server. A later call replaces the address.
void UseServer(const Testing::LocalHttpServer& server)
{
    LocalStorageManager::SetValue(CrashlyticsManager::AnalyticsServerKey, server.Url(QStringLiteral("/")));
}

// Gives an empty string when no report is stored: the failed read leaves the default, and its
// result is not needed here.
QString StoredReport()
{
    QString stored;
    LocalStorageManager::TryGetValue(CrashlyticsManager::crashlityicsKey, stored);
    return stored;
}

TEST(CrashlyticsManager, HistoriesKeepTheirLinesAndBounds)
{
    CrashlyticsManager manager;
    // A repeated page is listed again, so the path shows the order of visits and not a set of
    // pages.
    for (const QString page : {"A", "B", "A"})
        manager.AddToPageStack(page);
    EXPECT_EQ(manager.pageStack(), QStringLiteral("1. A\n2. B\n3. A\n"));
    EXPECT_EQ(manager.lastPage(), QStringLiteral("A"));

    // Eleven events against a limit of ten: "1" is dropped from the front and "2" to "11" remain.
    for (int i = 1; i <= 11; ++i)
        manager.LogEvent(QString::number(i));
    EXPECT_EQ(manager.eventsList().first(), QStringLiteral("2"));
    EXPECT_EQ(manager.eventsList().size(), 10);

    // With nothing recorded yet, both headings still appear.
    EXPECT_EQ(manager.MoreInfo(), QStringLiteral("Request Stack:\n\n\nFunction Stack:\n"));
    // The number in front counts requests made, not positions in the list: after 60 calls the
    // entries 10 to 60 remain, which makes 51. The query is cut off as well, so the key in it does
    // not reach MoreInfo.
    for (int i = 1; i <= 60; ++i)
        manager.AddToRequestStack(QStringLiteral("https://api.example.test/users/%1?key=SECRET&x=1").arg(i), i % 2);
    ASSERT_EQ(manager.requestStack().size(), 51);
    EXPECT_EQ(manager.requestStack().first(), QStringLiteral("10. RS: https://api.example.test/users/10"));
    EXPECT_EQ(manager.requestStack().last(), QStringLiteral("60. RS: https://api.example.test/users/60"));
    EXPECT_FALSE(manager.MoreInfo().contains(QStringLiteral("SECRET")));
}

TEST(CrashlyticsManager, ReportIsAlphabeticalWithNullsAndRedacted)
{
    CrashlyticsManager manager;
    manager.SetTotalMemory(4096);
    manager.SetAvailableMemory(1024);
    manager.SetFreeDiscSpace(77);
    manager.AddToPageStack(QStringLiteral("EditorPage"));
    // The fields are the type name, the message, whether the failure was handled, and the stack
    // trace. The null QString given for the trace must arrive as JSON null.
    const ExceptionData data{QStringLiteral("std::runtime_error"),
                             QStringLiteral("GET https://h.test/p?key=abc failed, token=xyz"), true, QString()};
    const auto json = nlohmann::json::parse(CrashlyticsManager::Serialize(manager.CreateJsonData(data)).toStdString());

    std::vector<std::string> names;
    for (const auto& item : json.items())
        names.push_back(item.key());
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    // Values that were never set still take part in this count, since they are written as null and
    // not left out.
    EXPECT_EQ(names.size(), 29u);
    EXPECT_EQ(json["app_name"], "Quorbel");
    EXPECT_EQ(json["app_type"], "photo");
    EXPECT_EQ(json["platform"], "windows_store");
    EXPECT_EQ(json["total_memory"], 4096);
    EXPECT_EQ(json["available_memory"], 1024);
    EXPECT_EQ(json["available_disk_space"], 77);
    EXPECT_EQ(json["is_handled"], true);
    EXPECT_EQ(json["path"], "1. EditorPage\n");
    EXPECT_TRUE(json["stacktrace"].is_null());
    EXPECT_TRUE(json["app_uid"].is_null());
    // No event was logged on this manager, so the entry is null rather than an empty text.
    EXPECT_TRUE(json["last_events"].is_null());
    // Reports leave the machine: queries and secrets are taken out of their texts first.
    EXPECT_EQ(json["message"], "GET https://h.test/p failed, token=[redacted]");
}

// RedactUrl takes whole messages, not just bare addresses. In a URL it drops user info, query and
// fragment and keeps scheme, host and path; elsewhere it replaces the value after a secret's name
// and keeps the name and the word Bearer. The last case shows that "key" with no colon or equals
// sign behind it is left alone.
TEST(ReportRedaction, DropsQueriesCredentialsAndSecrets)
{
    struct Case {
        const char* in;
        const char* out;
    } const cases[] = {
        {"https://u:pw@host.test/a/b?key=1#f", "https://host.test/a/b"},
        {"see http://host.test/x?token=abc next", "see http://host.test/x next"},
        {"api_key: abc123, password=hunter2", "api_key: [redacted], password=[redacted]"},
        {"Authorization: Bearer eyJhbGciOi.x.y", "Authorization: Bearer [redacted]"},
        {"combined key figures", "combined key figures"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReportRedaction::RedactUrl(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(ShellReporting, HandledKindsArePostedOthersKept)
{
    Testing::LocalHttpServer server;
    server.Serve(QStringLiteral("/crash"), {});
    UseServer(server);
    CrashlyticsManager manager;
    ShellReporting reporting(manager);

    // The first four are handled: a cancellation, a network failure, and two plain runtime errors
    // recognised by their message, where upper case matches too. The last three are not, and are
    // stored instead.
    struct Case {
        std::exception_ptr failure;
        bool handled;
    } const cases[] = {
        {std::make_exception_ptr(OperationCanceledException()), true},
        {std::make_exception_ptr(Net::WebException(Net::WebExceptionStatus::ConnectFailure, QStringLiteral("no route"))), true},
        {std::make_exception_ptr(std::runtime_error("Binding path error")), true},
        {std::make_exception_ptr(std::runtime_error("FUNCCONVERTER broke")), true},
        // "bind" counts only at a word's start, so a message that merely holds the letters is not silenced.
        {std::make_exception_ptr(std::runtime_error("combined totals overflow")), false},
        {std::make_exception_ptr(std::logic_error("first")), false},
        {std::make_exception_ptr(std::out_of_range("second")), false},
    };
    int posted = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(reporting.App_UnhandledException(c.failure), c.handled);
        if (c.handled)
            ++posted;
    }
    // App_UnhandledException does not wait for its post, so the event loop has to run until the
    // server has counted all four.
    ASSERT_TRUE(Testing::PumpUntil([&] { return server.RequestCount(QStringLiteral("/crash")) == posted; }));
    // And until every post has had its answer: the manager lets a reply go
    // once its post has read it. A post left waiting when the test ends
    // stays suspended for good.
    const auto postsWaiting = [] {
        // Qt makes a reply a child of its network manager, so a reply that has been deleted drops
        // out of this list.
        const auto replies = Net::ThreadNetworkManager().findChildren<QNetworkReply*>();
        return std::count_if(replies.begin(), replies.end(),
                             [](const QNetworkReply* reply) { return reply->url().path() == "/crash"; });
    };
    EXPECT_TRUE(Testing::PumpUntil([&] { return postsWaiting() == 0; }));
    // Only the newest unhandled failure is kept.
    const auto stored = nlohmann::json::parse(StoredReport().toStdString());
    // The three unhandled failures overwrote one another in the order they were reported, which
    // leaves out_of_range, named by its thrown type.
    EXPECT_EQ(stored["exception"], "std::out_of_range");
    EXPECT_EQ(stored["message"], "second");
    EXPECT_EQ(stored["is_handled"], false);
}

// An event store whose writes fail once they have started.
class FailingEventStore final : public IAnalyticsStore {
public:
    QCoro::Task<void> SaveEvents(QList<AnalyticsData>, QStringList, QString) override
    {
        // Suspends first, so the exception comes out of the event loop after the caller has gone
        // on, not during the call itself.
        co_await Delay(std::chrono::milliseconds(1));
        throw std::runtime_error("the event store is gone");
    }
    QCoro::Task<TakenEvents> TakeOldDataAsync() override { co_return TakenEvents{}; }
    QCoro::Task<void> SaveOldJsonsToFile(QStringList) override { co_return; }
    QCoro::Task<std::optional<QStringList>> ReadOldJsonsFromFile() override { co_return std::nullopt; }
    QCoro::Task<void> RemoveOldJsonsFromCache() override { co_return; }
    QCoro::Task<void> SetAsideOldJsons() override { co_return; }
};

TEST(ShellReporting, AFailureOfWorkNobodyAwaitsIsKeptAsAReport)
{
    AppModel::Init(qApp);
    CrashlyticsManager crashes;
    ShellReporting reporting(crashes);
    // Wired as the program wires it.
    Platform::UnhandledFailure::SetHandler(
        [&reporting](std::exception_ptr failure) { reporting.OnUnhandledFailure(std::move(failure)); });
    FailingEventStore store;
    AnalyticsManager analytics(store, crashes);
    analytics.SessionStart = true;
    // Hands the event over and returns; its recording fails later.
    AnalyticsLogger(analytics).SignUp(QStringLiteral("in_app"), QStringLiteral("email"));
    // The result is kept and asserted after the clean-up below, because a failing ASSERT returns
    // at once and would skip it. A report already in the store would end this wait early, so the
    // test has to start without one.
    const bool kept = Testing::PumpUntil(
        [] { return LocalStorageManager::ContainsKey(CrashlyticsManager::crashlityicsKey); },
        std::chrono::seconds(2));
    // The handler holds a reference to the local reporting object, so it must be taken away before
    // that object goes out of scope.
    Platform::UnhandledFailure::SetHandler({});
    AppModel::Shutdown();
    ASSERT_TRUE(kept);
    const auto report = nlohmann::json::parse(StoredReport().toStdString());
    EXPECT_EQ(report["exception"], "std::runtime_error");
    EXPECT_EQ(report["message"], "the event store is gone");
    EXPECT_EQ(report["is_handled"], false);
}

TEST(CrashlyticsManager, KeptReportWaitsForAServerThatTakesIt)
{
    CrashlyticsManager manager;
    manager.CacheCrashlityics({QStringLiteral("E"), QStringLiteral("crash"), false, QString()});
    // A failed analytics upload does not push out the real crash.
    manager.CacheCrashlityics({QStringLiteral("NULLREF"), QStringLiteral("Send Analytics"), true, QString()}, false);
    // The quotes tie the match to a whole JSON string, here the message of the first report.
    ASSERT_TRUE(StoredReport().contains(QStringLiteral("\"crash\"")));

    // No server set: nothing is sent and the report waits.
    auto none = manager.CheckCrashlytics();
    Testing::Settle(none);
    EXPECT_FALSE(StoredReport().isEmpty());

    // A plain-http address that is not loopback is refused.
    LocalStorageManager::SetValue(CrashlyticsManager::AnalyticsServerKey, QStringLiteral("http://example.test"));
    EXPECT_FALSE(CrashlyticsManager::CrashAddress().has_value());

    Testing::LocalHttpServer server;
    server.Serve(QStringLiteral("/crash"), {500, "no"});
    UseServer(server);
    auto failing = manager.CheckCrashlytics();
    Testing::Settle(failing);
    // Exactly one request: a refused post is not repeated within the same check.
    EXPECT_EQ(server.RequestCount(QStringLiteral("/crash")), 1);
    EXPECT_FALSE(StoredReport().isEmpty()) << "a refused post keeps the report";

    server.Serve(QStringLiteral("/crash"), {200, "ok"});
    auto taken = manager.CheckCrashlytics();
    Testing::Settle(taken);
    // The count runs on across both replies: one refused post, then one accepted. Acceptance is
    // what removes the key.
    EXPECT_EQ(server.RequestCount(QStringLiteral("/crash")), 2);
    EXPECT_FALSE(LocalStorageManager::ContainsKey(CrashlyticsManager::crashlityicsKey));
}

TEST(ShellReportingDeathTest, ATerminatedProcessLeavesAReportTheNextOneSends)
{
    // In the fast style the child is forked at the death test and runs the block at once, with the
    // state set up so far. The threadsafe style would start the test binary again and run the test
    // from its beginning.
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_DEATH(
        {
            static CrashlyticsManager dying;
            ShellReporting::InstallTerminateHandler(dying);
            try {
                throw std::runtime_error("the end");
            } catch (...) {
                // Called inside the catch block so that the runtime_error is still the current
                // exception, which is how a terminate handler can learn its type and message.
                std::terminate();
            }
        },
        "");
    // The child's memory died with it, so what the parent reads here came through the settings
    // store.
    const auto stored = nlohmann::json::parse(StoredReport().toStdString());
    EXPECT_EQ(stored["exception"], "std::runtime_error");
    EXPECT_EQ(stored["message"], "the end");
    EXPECT_FALSE(stored["stacktrace"].get<std::string>().empty());

    Testing::LocalHttpServer server;
    server.Serve(QStringLiteral("/crash"), {});
    UseServer(server);
    // A new manager has cached nothing itself, so the request below must come from the stored
    // report.
    CrashlyticsManager next;
    auto check = next.CheckCrashlytics();
    Testing::Settle(check);
    EXPECT_EQ(server.RequestCount(QStringLiteral("/crash")), 1);
    EXPECT_FALSE(LocalStorageManager::ContainsKey(CrashlyticsManager::crashlityicsKey));
}

} // namespace
} // namespace Quorbel
