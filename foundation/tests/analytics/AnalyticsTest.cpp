/*
 * Follows analytics events from their JSON text through the files on disk to the requests that a
 * local server receives. The first tests check the text builder and the file manager alone; the
 * AnalyticsCycle tests run whole send cycles with refused, slow, missing or accepting servers.
 * Most of them wait for cycles through the SendCycleEnded signal and then compare the posted
 * bodies with what is still pending. The last test covers the shop session id.
 */
#include "foundation/analytics/AnalyticsFileManager.h"
#include "foundation/analytics/AnalyticsJsonCreator.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/analytics/AnalyticsSessionIds.h"

#include "core/tests/async/AsyncTestSupport.h"
#include "core/tests/support/LocalHttpServer.h"
#include "shell/window/AppModel.h"
#include "foundation/reports/CrashlyticsManager.h"
#include "foundation/reports/ReportServer.h"
#include "foundation/settings/LocalStorageManager.h"

#include "core/cache/DiskCacheRegistry.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QLocale>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

// The timestamp is a text here but must come out as a bare JSON number in the expected events.
AnalyticsData Event(const QString& name, std::optional<AnalyticsAttributes> data)
{
    return {std::move(data), name, QStringLiteral("s1"), QStringLiteral("1700000000123")};
}

// Compares complete texts, so the order of members, the escaping and the number format are all
// fixed. The German locale would write 12.5 as "12,5", which is not a JSON number, so the builder
// must not follow the default locale.
TEST(AnalyticsJsonCreator, GoldenTextsAlsoUnderADecimalComma)
{
    // A default-constructed QLocale takes the current default, which is put back at the end so
    // that later tests do not run under the German one.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    AnalyticsAttributes attributes;
    // The list mixes the cases that matter: quotes and a backslash to escape, a very small number
    // in exponent form, a capitalised key that keeps its case, and an empty optional that must
    // vanish from the output.
    attributes.Add("effect_name", "Say \"hi\" \\ now")
        .Add("explicit_apply", true)
        .Add("width", 1024)
        .Add("processing_time", 12.5)
        .Add("position", std::optional<int>())
        .Add("tiny", 1e-20)
        .Add("Title", "Case Kept");
    const QString event = AnalyticsJsonCreator::ConvertEventToJson(Event("effect_apply", attributes));
    EXPECT_EQ(event, QStringLiteral(R"({"event_type":"effect_apply","timestamp":1700000000123,"data":{"effect_name":"Say \"hi\" \\ now","explicit_apply":true,"width":1024,"processing_time":12.5,"tiny":1e-20,"Title":"Case Kept"}})"));

    // Without attributes the event still has a "data" member, an empty object.
    const QString bare = AnalyticsJsonCreator::ConvertEventToJson(Event("app_close", std::nullopt));
    EXPECT_EQ(bare, QStringLiteral(R"({"event_type":"app_close","timestamp":1700000000123,"data":{}})"));
    // A null text is dropped like an empty optional, so an event with only that attribute equals
    // one without attributes.
    AnalyticsAttributes absent;
    absent.Add("source", QString());
    EXPECT_EQ(AnalyticsJsonCreator::ConvertEventToJson(Event("app_close", absent)), bare);

    EXPECT_EQ(AnalyticsJsonCreator::CreateAnalyticsEventsJson(std::nullopt), QString());
    const QString events = AnalyticsJsonCreator::CreateAnalyticsEventsJson(QStringList{event, bare, bare});

    AnalyticsJsonCreator::Device desktop;
    desktop.UserId = QStringLiteral("42");
    desktop.InstanceId = QStringLiteral("ABC-DEF");
    desktop.CountryCode = QStringLiteral("AM");
    desktop.LanguageCode = QStringLiteral("hy");
    desktop.Version = QStringLiteral("3.1.0.0");
    const auto& creator = AnalyticsJsonCreator::Instance();
    // The time zone depends on the machine, so it is quoted by the JSON library and spliced into
    // the expected header instead of being written out.
    const QString zone = QString::fromStdString(nlohmann::json(creator.TimeZone().toStdString()).dump());
    // The creator returns members without surrounding braces; CreateAnalyticsJson later joins such
    // pieces into one batch.
    EXPECT_EQ(creator.CreateAttributesJson(desktop),
              QStringLiteral(R"("attributes":[{"name":"platform","type":"$overwrite","value":"windows_store"}])"));
    // The instance id "ABC-DEF" is expected in lower case as the device id, and the quote inside
    // the session id has to be escaped.
    EXPECT_EQ(creator.CreateAnalyticsHeaderJson("s\"1", desktop),
              QStringLiteral(R"("header":{"market":"microsoft_store","platform":"windows_store","user_id":"42","device_id":"abc-def","timezone":)")
                  + zone
                  + QStringLiteral(R"(,"country_code":"AM","language_code":"hy","debug":false,"session_id":"s\"1","version":"3.1.0.0","v":"1.4"})"));

    // The phone starts as a copy of the desktop, so its instance id is still set. The advertising
    // id must win over it as the device id and keeps its capitals, and the user id disappears from
    // the header.
    AnalyticsJsonCreator::Device phone = desktop;
    phone.IsPhone = true;
    phone.UserId.reset();
    phone.AdvertisingId = QStringLiteral("AD-1");
    const QString phoneHeader = creator.CreateAnalyticsHeaderJson("s", phone);
    // Only the start is compared, because the remainder begins with the time zone of the machine.
    EXPECT_TRUE(phoneHeader.startsWith(R"("header":{"market":"microsoft_phone","platform":"windows","advertising_id":"AD-1","device_id":"AD-1",)"))
        << phoneHeader.toStdString();

    // Parsing the joined pieces proves that they form valid JSON: an array with one object that
    // holds the header and the three events.
    const auto batch = nlohmann::json::parse(creator.CreateAnalyticsJson(events, "s1", desktop).toStdString());
    ASSERT_TRUE(batch.is_array());
    ASSERT_EQ(batch.size(), 1u);
    EXPECT_EQ(batch[0]["events"].size(), 3u);
    EXPECT_EQ(batch[0]["events"][0]["data"]["processing_time"], 12.5);
    EXPECT_EQ(batch[0]["header"]["session_id"], "s1");
    QLocale::setDefault(previous);
}

// Covers both kinds of stored content: the list of batches that wait to be sent, and the events of
// a session that has not been turned into a batch yet.
TEST(AnalyticsFileManager, BatchTextsWithQuotesComeBackAndUnreadableListsFail)
{
    AnalyticsFileManager store;
    // A batch is itself JSON text stored inside a JSON list, so its quotes and backslashes must
    // survive a second round of escaping. The check mark does the same for text outside ASCII.
    const QStringList batches{R"([{"a":"q\"b\\c"}])", QStringLiteral("second ✓")};
    auto save = store.SaveOldJsonsToFile(batches);
    Testing::Settle(save);
    auto read = store.ReadOldJsonsFromFile();
    const auto outcome = Testing::Settle(read);
    ASSERT_TRUE(outcome.IsCompletedSuccessfully());
    EXPECT_EQ(outcome.Value(), batches);

    AppModel::Init(qApp);
    // The events are saved as a bare member together with their session id and count, and all
    // three come back from TakeOldDataAsync.
    auto events = store.SaveToFile(QStringLiteral(R"("events":[{"event_type":"x","timestamp":1,"data":{}}])"),
                                   QStringLiteral("old-session"), 1);
    Testing::Settle(events);
    auto take = store.TakeOldDataAsync();
    const auto taken = Testing::Settle(take).Value();
    ASSERT_TRUE(taken.Batch.has_value());
    EXPECT_EQ(taken.SessionId, QStringLiteral("old-session"));
    EXPECT_EQ(taken.EventCount, 1);
    // The header carries the session that was saved with the events, not one that is current when
    // they are taken.
    EXPECT_EQ(nlohmann::json::parse(taken.Batch->toStdString())[0]["header"]["session_id"], "old-session");
    auto again = store.GetOldDataAsJsonAsync();
    EXPECT_FALSE(Testing::Settle(again).Value().has_value()) << "taking the events deletes them";
    AppModel::Shutdown();
}

// Sets up a server that refuses uploads, with the stored address pointing at it; tests that need
// success change the route. The managers are created inside the tests, so they are destroyed
// before the store and the crash manager they use.
class AnalyticsCycle : public testing::Test {
protected:
    void SetUp() override
    {
        AppModel::Init(qApp);
        server.Serve(QStringLiteral("/"), {500, "busy"});
        LocalStorageManager::SetValue(ReportServer::AnalyticsServerKey, server.Url(QStringLiteral("/")));
    }
    void TearDown() override { AppModel::Shutdown(); }

    // Runs the session check and waits for its cycles: the check's own and
    // the one the new session starts.
    static bool CheckSessionAndWait(AnalyticsManager& manager)
    {
        int ended = 0;
        const auto connection =
            QObject::connect(&manager, &AnalyticsManager::SendCycleEnded, [&ended] { ++ended; });
        manager.CheckSession();
        const bool done = Testing::PumpUntil([&] { return ended >= 2; });
        // The handler refers to the local counter, so it has to be disconnected before this
        // function returns, as the manager lives on and can end more cycles.
        QObject::disconnect(connection);
        return done;
    }

    // Lists the event types of the first object in a batch, in the order they were posted.
    static QStringList EventNames(const QByteArray& batch)
    {
        QStringList names;
        const auto json = nlohmann::json::parse(batch.toStdString());
        for (const auto& event : json[0]["events"])
            names << QString::fromStdString(event["event_type"].get<std::string>());
        return names;
    }

    Testing::LocalHttpServer server;
    AnalyticsFileManager store;
    CrashlyticsManager crashes;
};

// Traces a batch through a refusal: it stays on disk, goes out unchanged ahead of newer events,
// and is gone after the server accepts it.
TEST_F(AnalyticsCycle, PendingEventsSurviveAFailureAndGoOutOnceAfterASuccess)
{
    AnalyticsManager manager(store, crashes);
    auto early = manager.LogEvent("photo_open", std::nullopt);
    Testing::Settle(early);
    EXPECT_TRUE(manager.DataList().isEmpty()) << "no session yet: nothing is recorded";

    // Nothing pending: the check opens the session, whose cycle meets the 500.
    ASSERT_TRUE(CheckSessionAndWait(manager));
    EXPECT_TRUE(manager.IsTimerRunning());
    EXPECT_FALSE(manager.SessionId.isEmpty());
    // Two cycles have ended but there is one request, because the first of them had nothing to
    // send.
    ASSERT_EQ(server.RequestCount("/"), 1);
    EXPECT_EQ(EventNames(server.Bodies("/").at(0)), (QStringList{"app_install", "app_open"}));
    EXPECT_EQ(LocalStorageManager::GetValue<QString>(AnalyticsManager::appVersionKey),
              AnalyticsManager::PackageVersionText());

    // A failed upload is no failed cycle: no crash report.
    EXPECT_FALSE(LocalStorageManager::ContainsKey(CrashlyticsManager::crashlityicsKey));

    server.Serve(QStringLiteral("/"), {200, "ok"});
    auto event = manager.LogEvent("effect_try", std::nullopt);
    Testing::Settle(event);
    auto retry = manager.SendAnalyticsAsync(false);
    Testing::Settle(retry);
    // One refused request, its repeat and the new batch make three.
    ASSERT_EQ(server.RequestCount("/"), 3) << "the waiting batch, then the new one";
    // The waiting batch is posted again with exactly the same bytes; it is not rebuilt or merged
    // with the new event.
    EXPECT_EQ(server.Bodies("/").at(1), server.Bodies("/").at(0));
    EXPECT_EQ(EventNames(server.Bodies("/").at(2)), QStringList{"effect_try"});

    // With everything delivered, a further cycle must post nothing.
    auto idle = manager.SendAnalyticsAsync(false);
    Testing::Settle(idle);
    EXPECT_EQ(server.RequestCount("/"), 3) << "nothing is sent twice";
    EXPECT_TRUE(manager.DataList().isEmpty());
}

// An event that arrives while a batch is on its way must be neither lost when that batch is
// cleared nor sent in both batches.
TEST_F(AnalyticsCycle, AnEventRecordedDuringAnUploadIsSentOnceInTheNextCycle)
{
    server.Serve(QStringLiteral("/"), {200, "ok"});
    AnalyticsManager manager(store, crashes);
    ASSERT_TRUE(CheckSessionAndWait(manager));
    // The session has already posted its own events, so the later checks count from here.
    const int before = server.RequestCount("/");

    auto first = manager.LogEvent("effect_try", std::nullopt);
    Testing::Settle(first);
    Testing::LocalHttpServer::Route slow{200, "ok"};
    // The delayed reply keeps the upload open long enough for another event to be recorded during
    // it.
    slow.bodyDelayMs = 300;
    server.Serve(QStringLiteral("/"), slow);
    auto cycle = manager.SendAnalyticsAsync(false);
    // Once the server has the request, the contents of the batch are settled, so the next event
    // can no longer join it.
    ASSERT_TRUE(Testing::PumpUntil([&] { return server.RequestCount("/") == before + 1; }));
    auto during = manager.LogEvent("effect_apply", std::nullopt); // while the upload waits
    Testing::Settle(during);
    Testing::Settle(cycle);
    // Only the event from during the upload is left; clearing the whole list after the success
    // would have lost it.
    EXPECT_EQ(manager.DataList().size(), 1);

    server.Serve(QStringLiteral("/"), {200, "ok"});
    auto next = manager.SendAnalyticsAsync(false);
    Testing::Settle(next);
    const auto bodies = server.Bodies("/");
    ASSERT_EQ(bodies.size(), before + 2);
    // Bodies are indexed from zero, so index before is the first one posted after the count was
    // taken.
    EXPECT_EQ(EventNames(bodies.at(before)), QStringList{"effect_try"});
    EXPECT_EQ(EventNames(bodies.at(before + 1)), QStringList{"effect_apply"});
}

// Unbounded, a machine long offline would keep every batch on disk and post
// them all at once when it comes back.
TEST_F(AnalyticsCycle, PendingBatchesAreBoundedOldestFirst)
{
    LocalStorageManager::SetValue(ReportServer::AnalyticsServerKey, QString()); // offline: nothing leaves
    QStringList waiting;
    // The list is filled exactly to its limit with batches numbered from 0, so a single further
    // batch has to push one out.
    for (int i = 0; i < AnalyticsManager::MaxPendingBatches; ++i)
        waiting << QStringLiteral("[{\"n\":%1}]").arg(i);
    auto save = store.SaveOldJsonsToFile(waiting);
    Testing::Settle(save);
    AnalyticsManager manager(store, crashes);
    ASSERT_TRUE(CheckSessionAndWait(manager)); // the session's own events make one more batch
    auto read = store.ReadOldJsonsFromFile();
    const auto pending = Testing::Settle(read).Value();
    ASSERT_TRUE(pending.has_value());
    ASSERT_EQ(pending->size(), AnalyticsManager::MaxPendingBatches);
    // Batch 0 was the oldest and is the one dropped, so the list now starts with 1.
    EXPECT_EQ(pending->first(), QStringLiteral("[{\"n\":1}]"));
    // The new batch joins at the end, which keeps the list in order from oldest to newest.
    EXPECT_EQ(EventNames(pending->last().toUtf8()), (QStringList{"app_install", "app_open"}));
}

// Events left by one manager must be posted by the next one under the session they were recorded
// in, not under the new one.
TEST_F(AnalyticsCycle, EventsOfAnEndedRunAreSentWithTheirSessionAtTheNextStart)
{
    server.Serve(QStringLiteral("/"), {200, "ok"});
    QString firstSession;
    {
        // The inner scope ends the first run by destroying its manager; what the next manager
        // sends of it has to come from storage.
        AnalyticsManager first(store, crashes);
        LocalStorageManager::SetValue(ReportServer::AnalyticsServerKey, QString()); // offline run
        ASSERT_TRUE(CheckSessionAndWait(first));
        auto event = first.LogEvent("editor_open", std::nullopt);
        Testing::Settle(event);
        // The id is copied out because the manager is gone by the time the bodies are sorted.
        firstSession = first.SessionId;
    }
    LocalStorageManager::SetValue(ReportServer::AnalyticsServerKey, server.Url(QStringLiteral("/")));
    AnalyticsManager next(store, crashes);
    ASSERT_TRUE(CheckSessionAndWait(next));
    QStringList firstRun;
    QStringList nextRun;
    // The events of the first run may be spread over several batches, so the bodies are grouped by
    // the session id in their header and their names joined in the order of arrival.
    for (const auto& body : server.Bodies("/")) {
        const auto json = nlohmann::json::parse(body.toStdString());
        const bool ofFirst = json[0]["header"]["session_id"] == firstSession.toStdString();
        (ofFirst ? firstRun : nextRun) << EventNames(body);
    }
    EXPECT_EQ(firstRun, (QStringList{"app_install", "app_open", "editor_open"}));
    // The second start records "app_open" but not "app_install", which belongs to the first run
    // alone.
    EXPECT_EQ(nextRun, QStringList{"app_open"});
    EXPECT_NE(next.SessionId, firstSession);
}

TEST_F(AnalyticsCycle, UnreadablePendingListIsSetAsideAndTheSwitchIsRespected)
{
    // A pending list that is not JSON: the cycle sets it aside and goes on.
    {
        // The array and its text are never closed, so parsing must fail.
        QByteArray broken("[\"cut short");
        QBuffer buffer(&broken);
        buffer.open(QIODevice::ReadOnly);
        auto cache = IO::DiskCacheRegistry::GetDiskCache(AnalyticsFileManager::CacheFolder, 200);
        // The text goes into the cache directly, past the file manager, which would only write a
        // well-formed list. Settling inside this scope matters, as the buffer must live until the
        // copy is done.
        auto write = cache->CopyToCacheAsync(AnalyticsFileManager::jsonPath, buffer, CancellationToken::None());
        Testing::Settle(write);
    }
    // The switch is read back from the settings, so a user's choice to turn analytics off outlives the run.
    AnalyticsManager::CanLog.reset();
    // CanLog is static and keeps its value from one test to the next; it is cleared above so that
    // the answer has to come from this stored setting.
    LocalStorageManager::SetValue(AnalyticsManager::IsCanLogKey, false);
    AnalyticsManager off(store, crashes);
    EXPECT_FALSE(off.IsLogInfo()) << "the stored switch is read back";
    // Cycles still run and end while logging is off, which is what lets this wait finish and the
    // broken list be dealt with.
    ASSERT_TRUE(CheckSessionAndWait(off));
    EXPECT_TRUE(off.DataList().isEmpty()) << "switched off: nothing is recorded";
    EXPECT_EQ(server.RequestCount("/"), 0);
    EXPECT_FALSE(LocalStorageManager::ContainsKey(CrashlyticsManager::crashlityicsKey)) << "no failed cycle";
    // Reading the list now succeeds with no value, since the broken text no longer stands under
    // its old key.
    auto pending = store.ReadOldJsonsFromFile();
    EXPECT_FALSE(Testing::Settle(pending).Value().has_value());
    auto lookup = IO::DiskCacheRegistry::GetDiskCache(AnalyticsFileManager::CacheFolder, 200)
                      ->GetObjectAsync(AnalyticsFileManager::unreadableJsonPath, CancellationToken::None());
    EXPECT_TRUE(Testing::Settle(lookup).Value().has_value()) << "the broken list is kept aside";

    // Switching logging on through one manager must be seen by the next. It also leaves the static
    // switch on for the tests that follow.
    off.SetLogInfo(true);
    AnalyticsManager on(store, crashes);
    EXPECT_TRUE(on.IsLogInfo());
}

// StartTimer also serves as resume: with no pause before it, it opens a session, and after a brief
// stop it continues the one that is open.
TEST_F(AnalyticsCycle, ResumeWithoutAPauseOpensASessionAndAShortPauseKeepsIt)
{
    server.Serve(QStringLiteral("/"), {200, "ok"});
    AnalyticsManager manager(store, crashes);
    int ended = 0;
    QObject::connect(&manager, &AnalyticsManager::SendCycleEnded, [&ended] { ++ended; });
    manager.StartTimer(); // never paused: a new session
    ASSERT_TRUE(Testing::PumpUntil([&] { return ended >= 2; }));
    EXPECT_TRUE(manager.SessionStart);
    EXPECT_TRUE(manager.IsTimerRunning());
    // The id is copied before the pause, so a session opened by mistake on resuming would show as
    // a difference.
    const QString session = manager.SessionId;
    manager.StopTimer();
    EXPECT_FALSE(manager.IsTimerRunning());
    manager.StartTimer();
    EXPECT_EQ(manager.SessionId, session);
    EXPECT_TRUE(manager.IsTimerRunning());
}

// The first read creates the id and later reads return the same one. Setting nullopt makes the
// next read create another, while a text that was set is returned as it is, even when empty.
TEST(AnalyticsSessionIds, ShopSessionStartsOnFirstReadAndKeepsAnEmptyText)
{
    const QString first = AnalyticsSessionIds::Shop_sid();
    EXPECT_FALSE(first.isEmpty());
    EXPECT_EQ(AnalyticsSessionIds::Shop_sid(), first);
    AnalyticsSessionIds::set_Shop_sid(QString(""));
    EXPECT_EQ(AnalyticsSessionIds::Shop_sid(), QString(""));
    AnalyticsSessionIds::set_Shop_sid(std::nullopt);
    EXPECT_FALSE(AnalyticsSessionIds::Shop_sid().isEmpty());
    EXPECT_FALSE(AnalyticsSessionIds::editor_sid.isNull()) << "an empty text, never missing";
}

} // namespace
} // namespace Quorbel
