/*
 * Runs the analytics manager on the old file manager against a local HTTP server, from a refused
 * first batch to an accepted resend. It follows one event from the record in the store to the body
 * that is posted, and shows that its attributes are lost on the way.
 */
#include "foundation/analytics/AnalyticsFileManagerOld.h"
#include "foundation/analytics/AnalyticsManager.h"

#include "core/tests/async/AsyncTestSupport.h"
#include "core/tests/support/LocalHttpServer.h"
#include "shell/window/AppModel.h"
#include "foundation/reports/CrashlyticsManager.h"
#include "foundation/reports/ReportServer.h"
#include "foundation/settings/LocalStorageManager.h"

#include <QCoreApplication>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

TEST(AnalyticsOld, StoresRecordsWithoutAttributesAndSendsTypedBatches)
{
    AppModel::Init(qApp);
    Testing::LocalHttpServer server;
    server.Serve(QStringLiteral("/"), {500, "no"});
    LocalStorageManager::SetValue(ReportServer::AnalyticsServerKey, server.Url(QStringLiteral("/")));
    AnalyticsFileManagerOld store;
    CrashlyticsManager crashes;
    AnalyticsManager manager(store, crashes, nullptr, false);

    int ended = 0;
    QObject::connect(&manager, &AnalyticsManager::SendCycleEnded, [&ended] { ++ended; });
    manager.CheckSession();
    // The session check ends one cycle and the new session it opens ends another, so both must be
    // over before the test records its own event.
    ASSERT_TRUE(Testing::PumpUntil([&] { return ended >= 2; }));

    AnalyticsAttributes attributes;
    attributes.Add("source", "home");
    auto log = manager.LogEvent("editor_open", attributes);
    Testing::Settle(log);
    auto read = store.ReadFromFile();
    const auto stored = Testing::Settle(read).Value();
    ASSERT_TRUE(stored.has_value());
    ASSERT_EQ(stored->size(), 1);
    EXPECT_EQ(stored->first().EventName, QStringLiteral("editor_open"));
    // The event was logged with a "source" attribute, yet the stored record has no data at all.
    EXPECT_FALSE(stored->first().Data.has_value());

    server.Serve(QStringLiteral("/"), {200, "ok"});
    auto send = manager.SendAnayticsFromBackground();
    ASSERT_TRUE(Testing::Settle(send).IsCompletedSuccessfully());
    const auto bodies = server.Bodies("/");
    // The first body met the 500 when the session opened, the second is that batch again, and the
    // third carries the new event.
    ASSERT_EQ(bodies.size(), 3) << "the 500's batch again, then the new one";
    const auto batch = nlohmann::json::parse(bodies.last().toStdString());
    ASSERT_EQ(batch.size(), 1u);
    EXPECT_EQ(batch[0]["events"][0]["event_type"], "editor_open");
    // The batch is const, and operator[] on a const object needs the key to exist. "source" is
    // therefore present with a null value, not left out.
    EXPECT_TRUE(batch[0]["events"][0]["data"]["source"].is_null()) << "attributes are not kept";
    EXPECT_EQ(batch[0]["header"]["session_id"], manager.SessionId.toStdString());
    auto pending = store.ReadOldJsonsFromFile();
    EXPECT_FALSE(Testing::Settle(pending).Value().has_value());
    AppModel::Shutdown();
}

} // namespace
} // namespace Quorbel
