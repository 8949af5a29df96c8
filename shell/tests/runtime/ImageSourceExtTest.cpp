/*
 * Runs loads of pictures from a local HTTP server into image views and checks what each view shows
 * while a load waits, once it ends and when it fails. Loads are started without waiting and only
 * later run to their outcome with Settle, so the order of the SetSourceAsync calls decides which
 * load is cancelled. The server's request counts tell a real download from a picture taken from
 * memory.
 */
#include "shell/runtime/ImageSourceExt.h"

#include "core/tests/async/AsyncTestSupport.h"
#include "core/tests/support/LocalHttpServer.h"
#include "core/tests/support/PictureFixtures.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Visibility.h"

#include <gtest/gtest.h>

using namespace Quorbel;

TEST(ImageSourceExt, ANewLoadOfAnElementCancelsItsRunningLoad)
{
    Testing::LocalHttpServer server;
    Testing::LocalHttpServer::Route slow;
    slow.body = Testing::PlainPng(Testing::QuadrantPicture(8, 8));
    // The delay keeps this load running while the later one for the same element starts; without
    // it the first could finish and leave nothing to cancel.
    slow.bodyDelayMs = 400;
    server.Serve(QStringLiteral("/slow.png"), slow);
    Testing::LocalHttpServer::Route quick;
    quick.body = Testing::PlainPng(Testing::QuadrantPicture(16, 12));
    server.Serve(QStringLiteral("/quick.png"), quick);

    Platform::ImageView image;
    Platform::ImageView other;
    const QImage placeholder = Testing::QuadrantPicture(2, 2);
    auto first = ImageSourceExt::SetSourceAsync(&image, server.Url(QStringLiteral("/slow.png")), placeholder, true);
    EXPECT_EQ(image.Source().size(), QSize(2, 2)); // the placeholder at once
    // The same address on another element: cancelling goes by element, not by address.
    auto beside = ImageSourceExt::SetSourceAsync(&other, server.Url(QStringLiteral("/slow.png")));
    EXPECT_TRUE(other.Source().isNull());
    auto second = ImageSourceExt::SetSourceAsync(&image, server.Url(QStringLiteral("/quick.png")), placeholder, true);

    EXPECT_TRUE(Testing::Settle(first).IsCanceled());
    EXPECT_TRUE(Testing::Settle(second).IsCompletedSuccessfully());
    EXPECT_EQ(image.Source().size(), QSize(16, 12));
    EXPECT_DOUBLE_EQ(Platform::GetOpacity(&image), 1.0);
    EXPECT_TRUE(Testing::Settle(beside).IsCompletedSuccessfully()); // another element is not touched
    EXPECT_EQ(other.Source().size(), QSize(8, 8));
    ASSERT_TRUE(Testing::PumpUntil([&] { return image.Source().size() == QSize(16, 12); },
                                   std::chrono::milliseconds(600)));

    // A picture the memory link still holds shows without a fade.
    Platform::SetOpacity(&image, 0.25);
    // The request count stays 1, so nothing is downloaded again, and the opacity goes from 0.25 to
    // 1.0 although a fade was asked for.
    auto cached = ImageSourceExt::SetSourceAsync(&image, server.Url(QStringLiteral("/quick.png")), {}, true);
    EXPECT_TRUE(Testing::Settle(cached).IsCompletedSuccessfully());
    EXPECT_EQ(server.RequestCount(QStringLiteral("/quick.png")), 1);
    EXPECT_DOUBLE_EQ(Platform::GetOpacity(&image), 1.0);
}

TEST(ImageSourceExt, FailuresLeaveThePlaceholder)
{
    Testing::LocalHttpServer server;
    Platform::ImageView image;
    auto missing = ImageSourceExt::SetSourceAsync(&image, server.Url(QStringLiteral("/gone.png")),
                                                  Testing::QuadrantPicture(3, 3), true);
    EXPECT_TRUE(Testing::Settle(missing).IsFaulted());
    EXPECT_EQ(image.Source().size(), QSize(3, 3));

    // A null element gives a faulted task, and no request goes out: the count of 1 below comes
    // from the load above.
    auto none = ImageSourceExt::SetSourceAsync(nullptr, server.Url(QStringLiteral("/gone.png")));
    const auto outcome = Testing::Settle(none);
    ASSERT_TRUE(outcome.IsFaulted());
    EXPECT_EQ(server.RequestCount(QStringLiteral("/gone.png")), 1);

    CancellationTokenSource source;
    source.Cancel();
    // With the token already cancelled the 5x5 picture is never set, so the 3x3 placeholder stays.
    auto refused = ImageSourceExt::SetSourceAsync(&image, Testing::QuadrantPicture(5, 5), source.Token(), false);
    EXPECT_TRUE(Testing::Settle(refused).IsCanceled());
    EXPECT_EQ(image.Source().size(), QSize(3, 3));
}
