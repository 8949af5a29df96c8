/*
 * Tests the on-disk record of posts whose outcome is still open. Begin writes an entry with its
 * own copy of the picture and returns the id by which End or Forget later removes it; Send keeps
 * such an entry while a request runs. The tests share one record file, and each must leave it
 * empty, because they count the entries they find.
 */
#include "api/uploads/PostsUnderWay.h"

#include "api/requests/RequestController.h"
#include "api/tests/lists/SignedInFixture.h"
#include "core/async/CancellationToken.h"
#include "core/files/StorageFolders.h"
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

// Who asks for an entry's outcome needs its caption, kind, time and
// picture; what ended, or was settled, leaves the record with its picture.
TEST(PostsUnderWay, AnEntryKeepsWhatItsLookUpNeedsUntilItEndsOrIsSettled)
{
    EXPECT_TRUE(PostsUnderWay::Recorded().isEmpty()) << "a fresh home holds no record";
    const QString picture = QDir(IO::StorageFolders::TemporaryFolder().Path()).filePath(QStringLiteral("sent.png"));
    QDir().mkpath(QFileInfo(picture).absolutePath());
    {
        // The block closes the file, so the bytes are on disk before Begin copies them.
        QFile file(picture);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the picture's bytes");
    }
    // One millisecond earlier, as slack for the lower bound on Started.
    const QDateTime before = QDateTime::currentDateTimeUtc().addMSecs(-1);
    const QString first = PostsUnderWay::Begin(QStringLiteral("Sunrise"), QStringLiteral("photo"), picture);
    // Neither a caption nor a picture is required.
    const QString second = PostsUnderWay::Begin(QString(), QStringLiteral("sticker"));
    const QString third = PostsUnderWay::Begin(QStringLiteral("#Starter entry"), QStringLiteral("contest"), picture);
    EXPECT_NE(first, second);
    PostsUnderWay::End(second);
    PostsUnderWay::End(QStringLiteral("an id nobody had")); // changes nothing
    QFile::remove(picture); // the copies stand on their own
    const QList<Post> left = PostsUnderWay::Recorded();
    // Stops here on a wrong count, since the lines below index into the list.
    ASSERT_EQ(left.size(), 2);
    EXPECT_EQ(left[0].Id, first);
    EXPECT_EQ(left[0].Caption, QStringLiteral("Sunrise"));
    EXPECT_EQ(left[0].Target, QStringLiteral("photo"));
    EXPECT_EQ(left[1].Id, third);
    for (const Post& post : left) {
        EXPECT_GE(post.Started, before);
        EXPECT_LE(post.Started, QDateTime::currentDateTimeUtc());
        QFile kept(post.Picture);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << post.Picture.toStdString();
        EXPECT_EQ(kept.readAll(), "the picture's bytes");
    }
    EXPECT_EQ(PostsUnderWay::Recorded(), left) << "reading it changes nothing";
    PostsUnderWay::Forget(first);
    PostsUnderWay::End(third);
    EXPECT_TRUE(PostsUnderWay::Recorded().isEmpty());
    // Both ways out delete the picture's copy: the first entry went through Forget, the third
    // through End.
    for (const Post& post : left)
        EXPECT_FALSE(QFile::exists(post.Picture));
    EXPECT_FALSE(QFile::exists(PostsUnderWay::FilePath())) << "an empty record leaves no file";
}

TEST(PostsUnderWay, ARecordThatCannotBeReadCountsAsEmpty)
{
    // Broken JSON, valid JSON that is no list, and a list whose entry lacks an id.
    for (const QByteArray& bytes : {QByteArray("{\"id\":"), QByteArray("null"), QByteArray("[{\"caption\":\"no id\"}]")}) {
        SCOPED_TRACE(bytes.toStdString());
        QDir().mkpath(QFileInfo(PostsUnderWay::FilePath()).absolutePath());
        QFile file(PostsUnderWay::FilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // Closed first, since bytes still in the write buffer would not be seen by Recorded.
        file.close();
        EXPECT_TRUE(PostsUnderWay::Recorded().isEmpty());
        // A post begun over it is recorded whole.
        const QString id = PostsUnderWay::Begin(QStringLiteral("after"), QStringLiteral("photo"));
        const QList<Post> recorded = PostsUnderWay::Recorded();
        ASSERT_EQ(recorded.size(), 1);
        EXPECT_EQ(recorded[0].Id, id);
        EXPECT_EQ(recorded[0].Caption, QStringLiteral("after"));
        // Empties the record for the next round and the next test.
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
        // Counted from here, as the service may have seen this path before.
        const int before = service.RequestCount(c.path);
        auto sending = PostsUnderWay::Send(request, QStringLiteral("Sunrise"), QStringLiteral("photo"), source.Token());
        if (!c.answered) {
            // Only the stalled request can be looked at on its way; the answered one may end at
            // any moment. Once the service has counted the request, the entry must already be on
            // disk.
            ASSERT_TRUE(PumpUntil([&] { return service.RequestCount(c.path) == before + 1; }));
            const QList<Post> recorded = PostsUnderWay::Recorded();
            ASSERT_EQ(recorded.size(), 1) << "a run ended now would leave it";
            EXPECT_EQ(recorded[0].Caption, QStringLiteral("Sunrise"));
            EXPECT_EQ(recorded[0].Target, QStringLiteral("photo"));
            // Cancelling ends the send, which gets no answer on this path.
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
