/*
 * Checks how a pair of login background pictures is fetched, decoded and kept. A fake service
 * serves one real picture and one undecodable answer, the memory limit is set through local
 * storage, and Await drives each asynchronous fetch on the event loop. The tests then compare the
 * kept picture and the address the service was asked for.
 */
#include "api/records/community/PhotoLoginBackground.h"

#include "api/tests/support/FakeCommunityService.h"
#include "core/json/QtJson.h"
#include "foundation/info/MemoryManager.h"
#include "foundation/settings/LocalStorageManager.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>

#include <qcoro/qcorotask.h>

namespace Quorbel {
namespace {

using Testing::FakeAnswer;
using Testing::FakeCommunityService;
using Testing::FakeRequest;

QByteArray Png(QSize size, QColor color)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The task is taken by value so that it lives as long as this coroutine. The two references point
// into Await, which does not return before done is set; done therefore comes last, after any
// failure is stored.
QCoro::Task<> Capture(QCoro::Task<> task, std::exception_ptr& failure, bool& done)
{
    try {
        co_await std::move(task);
    } catch (...) {
        failure = std::current_exception();
    }
    done = true;
}

// Runs the event loop until the task ends and rethrows its failure (the
// library's blocking wait does not return from a task that fails).
void Await(QCoro::Task<> task)
{
    std::exception_ptr failure;
    bool done = false;
    auto runner = Capture(std::move(task), failure, done);
    // A task that finishes without suspending has already set done, and the loop is skipped;
    // waiting for events first could block forever.
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (failure)
        std::rethrow_exception(failure);
}

void SetMemoryLimitMB(qint64 megabytes)
{
    // The limit is stored in bytes: 400 shifted by 20 bits is 419430400. The value outlives a
    // test, so each test sets its own before fetching.
    LocalStorageManager::SetValue(MemoryManager::LimitOverrideKey, megabytes << 20);
}

class PhotoLoginBackgroundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        service.Route("GET", "/after.png", [](const FakeRequest&) {
            return FakeAnswer::Raw(Png({6, 4}, Qt::red), 200, "image/png");
        });
        // The answer claims success and the PNG type, so the failure comes from decoding the body
        // and not from the HTTP status.
        service.Route("GET", "/broken.png", [](const FakeRequest&) {
            return FakeAnswer::Raw("no picture here", 200, "image/png");
        });
        pair = nlohmann::json::parse(R"({"order":2})").get<PhotoLoginBackground>();
        pair.after = service.Url("/after.png").toString();
        pair.before = service.Url("/broken.png").toString();
    }

    FakeCommunityService service;
    PhotoLoginBackground pair;
};

TEST_F(PhotoLoginBackgroundTest, RendersThePictureOnceUnlessAskedAgain)
{
    SetMemoryLimitMB(400);
    Await(pair.GetAfterBmp(false));
    const auto first = pair.afterBmp();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->size(), QSize(6, 4));
    EXPECT_EQ(first->pixelColor(3, 2), QColor(Qt::red));
    // Qt stores whole dots per metre, so 144 dots per inch becomes 5669 and reads back as about
    // 143.99; hence the tolerance.
    EXPECT_NEAR(first->dotsPerMeterX() * 0.0254, 144, 0.5);
    EXPECT_EQ(service.LastRequest().RawTarget, "/after.png") << "at 400 MB the full size";

    Await(pair.GetAfterBmp(false));
    EXPECT_EQ(pair.afterBmp(), first) << "kept without render";
    Await(pair.GetAfterBmp(true));
    EXPECT_NE(pair.afterBmp(), first) << "rendered again";
}

TEST_F(PhotoLoginBackgroundTest, SmallMemoryFetchesTheReducedSize)
{
    // One megabyte under the 400 limit is enough to ask for the reduced size.
    SetMemoryLimitMB(399);
    Await(pair.GetAfterBmp(true));
    EXPECT_EQ(service.LastRequest().RawTarget, "/after.png?r480x480");
    EXPECT_EQ(PhotoLoginBackground::AddressFor("a", "b", 399), "b");
    EXPECT_EQ(PhotoLoginBackground::AddressFor("a", "b", 400), "a");
}

TEST_F(PhotoLoginBackgroundTest, AFailedPictureKeepsTheEarlierRender)
{
    SetMemoryLimitMB(1024);
    // With no earlier render, a failed one leaves the picture null.
    EXPECT_ANY_THROW(Await(pair.GetBeforeBmp(true)));
    EXPECT_FALSE(pair.beforeBmp());

    const QString broken = pair.before;
    // A good render is made first by borrowing the working address, then the broken one is put
    // back: the second failure must not clear the picture already shown.
    pair.before = pair.after;
    Await(pair.GetBeforeBmp(true));
    const auto shown = pair.beforeBmp();
    ASSERT_TRUE(shown);
    pair.before = broken;
    EXPECT_ANY_THROW(Await(pair.GetBeforeBmp(true)));
    EXPECT_EQ(pair.beforeBmp(), shown);

    // Without an address the fetch fails with invalid_argument.
    PhotoLoginBackground empty;
    EXPECT_THROW(Await(empty.GetAfterBmp(true)), std::invalid_argument);
}

} // namespace
} // namespace Quorbel
