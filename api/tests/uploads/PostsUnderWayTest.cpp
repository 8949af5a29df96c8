#include "api/uploads/PostsUnderWay.h"

#include "api/requests/RequestController.h"
#include "api/tests/lists/SignedInFixture.h"
#include "core/async/CancellationToken.h"
#include "core/tests/async/AsyncTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Quorbel;
using namespace Quorbel::Testing;

namespace {

using Post = PostsUnderWay::Post;

TEST(PostsUnderWay, WhatARunLeftUnderWayIsTakenOnceAndAnEndedPostIsNotAmongIt)
{
    EXPECT_TRUE(PostsUnderWay::TakeLeftOver().isEmpty()) << "a fresh home holds no record";
    const QString first = PostsUnderWay::Begin(QStringLiteral("Sunrise"), QStringLiteral("photo"));
    const QString second = PostsUnderWay::Begin(QString(), QStringLiteral("sticker"));
    const QString third = PostsUnderWay::Begin(QStringLiteral("#Starter entry"), QStringLiteral("contest"));
    EXPECT_NE(first, second);
    PostsUnderWay::End(second);
    PostsUnderWay::End(QStringLiteral("an id nobody had")); // changes nothing
    const QList<Post> left = PostsUnderWay::TakeLeftOver();
    ASSERT_EQ(left.size(), 2);
    EXPECT_EQ(left[0], (Post{first, QStringLiteral("Sunrise"), QStringLiteral("photo")}));
    EXPECT_EQ(left[1], (Post{third, QStringLiteral("#Starter entry"), QStringLiteral("contest")}));
    EXPECT_TRUE(PostsUnderWay::TakeLeftOver().isEmpty()) << "each is reported once";
    EXPECT_FALSE(QFile::exists(PostsUnderWay::FilePath())) << "an empty record leaves no file";
}

TEST(PostsUnderWay, ARecordThatCannotBeReadCountsAsEmpty)
{
    for (const QByteArray& bytes : {QByteArray("{\"id\":"), QByteArray("null"), QByteArray("[{\"caption\":\"no id\"}]")}) {
        SCOPED_TRACE(bytes.toStdString());
        QDir().mkpath(QFileInfo(PostsUnderWay::FilePath()).absolutePath());
        QFile file(PostsUnderWay::FilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        EXPECT_TRUE(PostsUnderWay::TakeLeftOver().isEmpty());
        // A post begun over it is recorded whole.
        const QString id = PostsUnderWay::Begin(QStringLiteral("after"), QStringLiteral("photo"));
        EXPECT_EQ(PostsUnderWay::Recorded(), (QList<Post>{{id, QStringLiteral("after"), QStringLiteral("photo")}}));
        PostsUnderWay::End(id);
    }
}

using PostsUnderWaySending = SignedInFixture;

TEST_F(PostsUnderWaySending, ThePostIsRecordedWhileItsRequestTravelsAndClearedWhenItEnds)
{
    struct Case {
        const char* name;
        QString path;
        bool answered;
    };
    const QList<Case> cases{{"answered", FakeCommunityService::EchoPath, true},
                            {"cancelled while stalled", FakeCommunityService::FaultStallPath, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RequestController request([path = c.path](IUrlRequest&) { return path; }, RequestController::Type::Post);
        CancellationTokenSource source;
        const int before = service.RequestCount(c.path);
        auto sending = PostsUnderWay::Send(request, QStringLiteral("Sunrise"), QStringLiteral("photo"), source.Token());
        if (!c.answered) {
            ASSERT_TRUE(PumpUntil([&] { return service.RequestCount(c.path) == before + 1; }));
            const QList<Post> recorded = PostsUnderWay::Recorded();
            ASSERT_EQ(recorded.size(), 1) << "a run ended now would leave it";
            EXPECT_EQ(recorded[0].Caption, QStringLiteral("Sunrise"));
            EXPECT_EQ(recorded[0].Target, QStringLiteral("photo"));
            source.Cancel();
        }
        const auto outcome = Settle(sending);
        EXPECT_EQ(outcome.IsCompletedSuccessfully(), c.answered);
        if (c.answered) {
            EXPECT_EQ(outcome.Value().StatusCode, 200);
        }
        EXPECT_TRUE(PostsUnderWay::Recorded().isEmpty()) << "the answer or the failure came back";
    }
}

} // namespace
