#include "core/net/ThreadNetworkManager.h"

#include "core/tests/net/NetTestSupport.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Quorbel;
using namespace Quorbel::Net;
using namespace Quorbel::Testing;

namespace {

struct ReplyGone {
    void operator()(QNetworkReply* reply) const
    {
        reply->abort();
        delete reply;
    }
};
using Reply = std::unique_ptr<QNetworkReply, ReplyGone>;

Reply Get(const LocalHttpServer& server, const QString& path, NetworkPool pool)
{
    Reply reply(ThreadNetworkManager(pool).get(QNetworkRequest(QUrl(server.Url(path)))));
    reply->setParent(nullptr);
    return reply;
}

} // namespace

// Requests the service never answers fill the connections Qt opens to a
// host; a page's request made after them still leaves at once and has its
// answer while they all hang, however many of them there are.
TEST(ThreadNetworkManager, ARequestNeverWaitsBehindStalledOnes)
{
    for (const int stalled : {RequestsPerManager, 2 * RequestsPerManager + 1}) {
        for (const NetworkPool pool : {NetworkPool::Requests, NetworkPool::Downloads}) {
            SCOPED_TRACE(testing::Message() << stalled << " stalled, pool " << static_cast<int>(pool));
            LocalHttpServer server;
            server.Serve("/stall", Silent());
            server.Serve("/page", Answer("the page"));
            std::vector<Reply> hanging;
            for (int i = 0; i < stalled; ++i)
                hanging.push_back(Get(server, "/stall", pool));
            ASSERT_TRUE(PumpUntil([&] { return server.OpenNow() == stalled; }));

            QElapsedTimer took;
            took.start();
            const Reply page = Get(server, "/page", pool);
            ASSERT_TRUE(PumpUntil([&] { return page->isFinished(); }));
            std::printf("a page's request behind %d stalled ones: answered in %lld ms\n", stalled,
                        static_cast<long long>(took.elapsed()));
            EXPECT_EQ(page->readAll(), "the page");
            EXPECT_EQ(server.OpenNow(), stalled) << "the stalled requests still hang";
        }
    }
}

// The managers opened for a crowd stay and serve later requests: once the
// crowd has gone, requests one after another open no further manager, and
// none counts as in flight after its answer.
TEST(ThreadNetworkManager, ManagersAreReusedOnceTheirRequestsEnd)
{
    LocalHttpServer server;
    server.Serve("/stall", Silent());
    server.Serve("/page", Answer("the page"));
    const NetworkPool pool = NetworkPool::Requests;
    {
        std::vector<Reply> hanging;
        for (int i = 0; i < RequestsPerManager + 1; ++i)
            hanging.push_back(Get(server, "/stall", pool));
        ASSERT_TRUE(PumpUntil([&] { return server.OpenNow() == RequestsPerManager + 1; }));
    }
    EXPECT_EQ(RequestsInFlight(pool), 0);
    const int managers = ManagerCount(pool);
    for (int i = 0; i < 3 * RequestsPerManager; ++i) {
        const Reply page = Get(server, "/page", pool);
        ASSERT_TRUE(PumpUntil([&] { return page->isFinished(); }));
        EXPECT_EQ(page->readAll(), "the page");
    }
    EXPECT_EQ(ManagerCount(pool), managers);
    EXPECT_EQ(RequestsInFlight(pool), 0);
}
