/*
 * Checks which news entries are offered to the user, using a fake service and the ids stored as
 * seen. TakeUnseen returns the entries whose ids are not stored yet and stores them; NewEntries
 * fetches the service's list and answers with what is new in it. The stored ids outlast a single
 * check object, so the tests fill them first and then ask.
 */
#include "api/tests/support/FakeCommunityService.h"
#include "api/tests/support/FakeRequestSession.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "home/page/WhatsNewCheck.h"

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

using Testing::FakeAnswer;
using Testing::FakeCommunityService;
using Testing::FakeRequest;
using Testing::FakeRequestSession;

QStringList Ids(const WhatsNewCheck::Entries& entries)
{
    QStringList ids;
    for (const auto& entry : entries)
        ids << entry->id;
    return ids;
}

WhatsNewCheck::Entries Entries(const QStringList& ids)
{
    WhatsNewCheck::Entries entries;
    for (const QString& id : ids) {
        auto entry = std::make_shared<WhatsNewData>();
        entry->id = id;
        entries << entry;
    }
    return entries;
}

TEST(WhatsNewCheckTest, ANewEntryIsOfferedOnceAndTheServiceIsAskedOncePerRun)
{
    FakeCommunityService service;
    auto session = std::make_shared<FakeRequestSession>();
    session->BaseAddress = service.BaseUrl();
    const auto installed = FakeRequestSession::Install(session);
    service.Route("GET", "/apps.json", [](const FakeRequest&) {
        return FakeAnswer::Json({{"status", "success"}, {"response", {{{"id", "A"}}, {{"id", "B"}}}}});
    });
    // Marks A as seen beforehand, so of the service's A and B only B is new.
    WhatsNewCheck::TakeUnseen(Entries({"A"}));

    WhatsNewCheck check;
    auto first = check.NewEntries();
    EXPECT_EQ(Ids(Testing::Settle(first).Value()), QStringList{"B"});
    EXPECT_EQ(service.LastRequest().QueryValue("type"), QStringLiteral("whats_new"));
    // Once a run, where the design asked at every return to the home page.
    auto again = check.NewEntries();
    EXPECT_TRUE(Testing::Settle(again).Value().isEmpty());
    EXPECT_EQ(service.RequestCount("/apps.json"), 1);

    // A new object stands for a new run, but B was stored as seen by the first one, so nothing is
    // left to offer.
    WhatsNewCheck nextRun;
    auto next = nextRun.NewEntries();
    EXPECT_TRUE(Testing::Settle(next).Value().isEmpty());

    // A JSON body that is cut off gives an empty list, so the caller gets a value here too.
    service.Route("GET", "/apps.json", [](const FakeRequest&) { return FakeAnswer::Raw("{\"status\":", 200); });
    WhatsNewCheck broken;
    auto failing = broken.NewEntries();
    EXPECT_TRUE(Testing::Settle(failing).Value().isEmpty());
}

TEST(WhatsNewCheckTest, TheStoredIdsKeepOnlyTheNewest)
{
    // Five more ids than are kept, oldest first: 0 to 4 fall out and 5 is the oldest one left.
    // That is why 0 and 4 come back as unseen below, while 5 and the last id do not.
    QStringList many;
    for (int i = 0; i < WhatsNewCheck::MaxSeenIds + 5; ++i)
        many << QString::number(i);
    EXPECT_EQ(WhatsNewCheck::TakeUnseen(Entries(many)).size(), many.size());
    // The oldest ids fell out, the newest stay seen (the design's list only grew).
    EXPECT_EQ(Ids(WhatsNewCheck::TakeUnseen(Entries({"0", "4", "5", QString::number(many.size() - 1)}))),
              (QStringList{"0", "4"}));
}

} // namespace
} // namespace Quorbel
