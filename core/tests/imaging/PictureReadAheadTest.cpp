/*
 * Tests decoding a picture in the background before its opener asks for it. Start begins the
 * decode of a file, and Take or TakeAsync hands the result over once, provided that path and bytes
 * are still those of the decode. The fixture installs a counting decoder that runs on pool threads
 * and signals a semaphore, so a test can wait for a decode instead of sleeping. The decoder and
 * the held picture are shared by all tests, so they must be cleared after each case.
 */
#include "core/imaging/PictureReadAhead.h"

#include "core/tests/support/PictureFixtures.h"

#include <QFile>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>

#include <qcoro/qcorotask.h>

#include <atomic>
#include <functional>
#include <stdexcept>

#include <gtest/gtest.h>

using namespace Quorbel::Imaging;
using namespace Quorbel::Testing;

namespace {

// The decoder captures this fixture and runs on another thread, so whatever it touches is atomic
// or a semaphore, and no decode may outlive the fixture.
class PictureReadAheadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PictureReadAhead::SetDecoder([this](const QByteArray& bytes) {
            offCallingThread = QThread::currentThread() != mainThread;
            QImage picture = QImage::fromData(bytes);
            // Counted before the release, so whoever wakes from the semaphore already sees the new
            // count. Both come before the throw, so a failed decode is counted and waited for like
            // a good one.
            ++decodes;
            decoded.release();
            if (picture.isNull())
                throw std::runtime_error("no picture");
            return picture;
        });
    }

    void TearDown() override
    {
        // The held picture and the decoder go first so that no new decode begins; only then does
        // waiting for the pool guarantee that nothing still writes to the members reset below.
        PictureReadAhead::Drop();
        PictureReadAhead::SetDecoder({});
        // A decode let go may still be running; the next case counts afresh.
        QThreadPool::globalInstance()->waitForDone();
        // Takes the permits no test waited for; left in place, they would let the next
        // AwaitDecodes return before its decode had run.
        decoded.tryAcquire(decoded.available());
        acquired = 0;
        decodes = 0;
    }

    // Opening for writing empties an existing file, and the file is closed on return, so the bytes
    // can be read by the time the caller has the path.
    QString Write(const QString& name, const QByteArray& bytes) const
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Waits until the decoder has run this many times in all.
    void AwaitDecodes(int count)
    {
        // Waits only for the decodes not yet counted: after AwaitDecodes(1), AwaitDecodes(2) takes
        // one more permit. Ten seconds without it fail the test instead of hanging it.
        ASSERT_TRUE(decoded.tryAcquire(count - acquired, 10000));
        acquired = count;
    }

    QTemporaryDir folder;
    QThread* const mainThread = QThread::currentThread();
    std::atomic<int> decodes{0};
    std::atomic<bool> offCallingThread{false};
    QSemaphore decoded;
    // Used by the test's own thread alone, so it needs no atomic.
    int acquired = 0;
};

QByteArray Png(QColor colour)
{
    QImage picture(16, 8, QImage::Format_RGB32);
    picture.fill(colour);
    return PlainPng(picture);
}

TEST_F(PictureReadAheadTest, TheOpenerTakesTheDecodeOfTheBytesItReadOnce)
{
    const QByteArray bytes = Png(Qt::red);
    const QString path = Write("photo.png", bytes);
    PictureReadAhead::Start(path);
    // The same unchanged file asked for again is not decoded twice.
    PictureReadAhead::Start(path);
    AwaitDecodes(1);

    const std::optional<QImage> taken = PictureReadAhead::Take(path, bytes);
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(taken->pixelColor(3, 3), QColor(Qt::red));
    // Still one: Take handed over the finished decode and did not run the decoder itself.
    EXPECT_EQ(decodes.load(), 1);
    EXPECT_TRUE(offCallingThread.load());
    EXPECT_FALSE(PictureReadAhead::Take(path, bytes).has_value()) << "taking it lets it go";
}

TEST_F(PictureReadAheadTest, TheSuspendedTakeAnswersAsTheBlockingOne)
{
    const QByteArray bytes = Png(Qt::blue);
    const QString path = Write("photo.png", bytes);
    PictureReadAhead::Start(path);
    auto taking = PictureReadAhead::TakeAsync(path, bytes);
    // Runs an event loop until the task is done, so the test can stay an ordinary function.
    const std::optional<QImage> taken = QCoro::waitFor(taking);
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(taken->pixelColor(3, 3), QColor(Qt::blue));

    // Nothing held: the caller decodes itself.
    auto again = PictureReadAhead::TakeAsync(path, bytes);
    EXPECT_FALSE(QCoro::waitFor(again).has_value());
}

// Every way the decode read ahead is not the picture the opener holds.
TEST_F(PictureReadAheadTest, AnswersNothingForAnyOtherPicture)
{
    const QByteArray redBytes = Png(Qt::red);
    const QByteArray greenBytes = Png(Qt::green);
    struct Case {
        const char* what;
        std::function<std::optional<QImage>()> take;
    };
    // The lambdas refer to the locals above and to the fixture, and are called before this test
    // returns. Each must end in an empty optional.
    const Case cases[] = {
        {"another file is taken",
         [&] {
             // Both files hold the same bytes, so only the path can tell them apart.
             const QString first = Write("first.png", redBytes);
             const QString second = Write("second.png", redBytes);
             PictureReadAhead::Start(first);
             // A picture handed out here would be wrong; the 1 x 1 image returned then has a value
             // and fails the case.
             if (PictureReadAhead::Take(second, redBytes))
                 return std::optional<QImage>(QImage(1, 1, QImage::Format_RGB32));
             // The other file's decode is let go as well.
             return PictureReadAhead::Take(first, redBytes);
         }},
        {"the file was written over after its decode",
         [&] {
             const QString path = Write("photo.png", redBytes);
             PictureReadAhead::Start(path);
             // The red decode must be finished before the file changes, or it might read the green
             // bytes and rightly match.
             AwaitDecodes(1);
             Write("photo.png", greenBytes);
             return PictureReadAhead::Take(path, greenBytes);
         }},
        {"its bytes are no picture",
         [&] {
             // The decoder throws for these bytes on its own thread; Take must turn that into no
             // picture and not pass the exception on.
             const QString path = Write("photo.png", "not a picture");
             PictureReadAhead::Start(path);
             return PictureReadAhead::Take(path, "not a picture");
         }},
        {"it was dropped",
         [&] {
             const QString path = Write("photo.png", redBytes);
             PictureReadAhead::Start(path);
             PictureReadAhead::Drop();
             return PictureReadAhead::Take(path, redBytes);
         }},
        {"no decoder is set",
         [&] {
             PictureReadAhead::SetDecoder({});
             const QString path = Write("photo.png", redBytes);
             PictureReadAhead::Start(path);
             return PictureReadAhead::Take(path, redBytes);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(c.take().has_value());
        // Run by hand to give each case a fresh start, which also puts back the decoder the last
        // case removes. SetUp comes last because the framework calls TearDown once more at the
        // end.
        TearDown();
        SetUp();
    }
}

TEST_F(PictureReadAheadTest, APictureItsOpenerHoldsIsNotDecoded)
{
    const QByteArray bytes = Png(Qt::red);
    const QString held = Write("held.png", bytes);
    const QString other = Write("other.png", bytes);
    const auto decoder = [this](const QByteArray& data) {
        ++decodes;
        return QImage::fromData(data);
    };
    // The second function is asked with the path, and false means no decode. It holds the path by
    // value because it stays installed until TearDown, after the locals of this test are gone.
    PictureReadAhead::SetDecoder(decoder, [held](const QString& path) { return path != held; });

    PictureReadAhead::Start(held);
    EXPECT_FALSE(PictureReadAhead::Take(held, bytes).has_value());
    EXPECT_EQ(decodes.load(), 0);
    PictureReadAhead::Start(other);
    // Nothing waits between Start and Take, so Take itself has to wait for a decode still running.
    EXPECT_TRUE(PictureReadAhead::Take(other, bytes).has_value());
    EXPECT_EQ(decodes.load(), 1);
}

TEST_F(PictureReadAheadTest, AFileWrittenOverBeforeItsTakeIsDecodedAgain)
{
    const QString path = Write("photo.png", Png(Qt::red));
    PictureReadAhead::Start(path);
    // Makes sure that the red file was decoded before it is replaced, so that the final count is 2
    // on every run.
    AwaitDecodes(1);
    // A different size, so the file looks changed whatever the clock's grain.
    QImage larger(32, 8, QImage::Format_RGB32);
    larger.fill(Qt::green);
    const QByteArray greenBytes = PlainPng(larger);
    Write("photo.png", greenBytes);
    // The path is the same, but the file has changed, so this call must drop the red decode and
    // begin another.
    PictureReadAhead::Start(path);

    const std::optional<QImage> taken = PictureReadAhead::Take(path, greenBytes);
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(taken->pixelColor(3, 3), QColor(Qt::green));
    EXPECT_EQ(decodes.load(), 2);
}

} // namespace
