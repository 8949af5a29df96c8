#include "shell/widgets/ImageControl.h"

#include "core/tests/async/AsyncTestSupport.h"
#include "core/tests/support/LocalHttpServer.h"
#include "core/tests/support/PictureFixtures.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Storyboard.h"
#include "shell/runtime/ImageSourceExt.h"

#include <QUrl>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace Quorbel {
namespace {

TEST(ImageControl, LoadsFromAddressWithPlaceholderAndOnlyTheLatestUrlMovesTheState)
{
    Testing::LocalHttpServer server;
    Testing::LocalHttpServer::Route slow;
    slow.body = Testing::PlainPng(Testing::QuadrantPicture(8, 8));
    slow.bodyDelayMs = 300;
    server.Serve(QStringLiteral("/slow.png"), slow);
    Testing::LocalHttpServer::Route quick;
    quick.body = Testing::PlainPng(Testing::QuadrantPicture(16, 12));
    server.Serve(QStringLiteral("/quick.png"), quick);

    ImageControl control;
    EXPECT_EQ(control.Stretch(), Platform::Stretch::None);
    control.SetStretch(Platform::Stretch::UniformToFill);
    EXPECT_EQ(control.Image()->Stretch(), Platform::Stretch::UniformToFill);

    QList<bool> seen;
    QObject::connect(&control, &ImageControl::LoadingStateChanged, &control, [&seen](bool loading) { seen << loading; });
    control.SetPlaceholderImage(Testing::QuadrantPicture(2, 2));
    EXPECT_EQ(control.Image()->Source().size(), QSize(2, 2)); // at once, nothing loaded yet
    control.SetUrl(server.Url(QStringLiteral("/slow.png")));
    EXPECT_TRUE(control.IsLoading());
    control.SetUrl(QUrl(server.Url(QStringLiteral("/quick.png"))));
    ASSERT_TRUE(Testing::PumpUntil([&] { return control.IsLoaded(); }));
    EXPECT_FALSE(control.IsLoading());
    EXPECT_EQ(control.Image()->Source().size(), QSize(16, 12));
    // Faded in, the picture keeps no opacity effect: the effect's cached
    // drawing stayed behind when a popup around the picture moved.
    EXPECT_EQ(control.Image()->graphicsEffect(), nullptr);
    // The superseded load ends without touching the state or the picture.
    Testing::PumpUntil([] { return false; }, std::chrono::milliseconds(500));
    EXPECT_TRUE(control.IsLoaded());
    EXPECT_EQ(control.Image()->Source().size(), QSize(16, 12));
    EXPECT_EQ(seen, (QList<bool>{true, true, false}));

    // Once loaded, a new placeholder is kept for the next load only.
    control.SetPlaceholderImage(Testing::QuadrantPicture(3, 3));
    EXPECT_EQ(control.Image()->Source().size(), QSize(16, 12));
}

TEST(ImageControl, AFailedLoadKeepsThePictureAndEndsNotLoading)
{
    Testing::LocalHttpServer server;
    Testing::LocalHttpServer::Route placeholder;
    placeholder.body = Testing::PlainPng(Testing::QuadrantPicture(5, 4));
    server.Serve(QStringLiteral("/placeholder.png"), placeholder);

    ImageControl control;
    control.SetPlaceholderImage(server.Url(QStringLiteral("/placeholder.png"))); // an address: fetched
    ASSERT_TRUE(Testing::PumpUntil([&] { return control.Image()->Source().size() == QSize(5, 4); }));
    control.SetUrl(server.Url(QStringLiteral("/missing.png")));
    ASSERT_TRUE(Testing::PumpUntil([&] { return !control.IsLoading(); }));
    EXPECT_FALSE(control.IsLoaded());
    EXPECT_EQ(control.Image()->Source().size(), QSize(5, 4));
    EXPECT_EQ(server.RequestCount(QStringLiteral("/missing.png")), 1);
}

// A control deleted while its load waits ends that load: on the fade-in at
// once, while the control is still whole, so nothing is left for an event
// loop that may never run again (the end of the program); on the download
// as soon as the aborted request comes back, long before its answer would.
TEST(ImageControl, ADeletedControlEndsItsLoad)
{
    struct Case {
        const char* name;
        int bodyDelayMs;
        std::function<bool(const ImageControl&, const Testing::LocalHttpServer&)> waiting;
        bool atOnce;
    };
    const Case cases[] = {
        {"downloading", 5000,
         [](const ImageControl&, const Testing::LocalHttpServer& server) {
             return server.RequestCount(QStringLiteral("/picture.png")) == 1;
         },
         false},
        {"fading in", 0,
         [](const ImageControl& control, const Testing::LocalHttpServer&) {
             const auto* fade = control.Image()->findChild<Platform::Storyboard*>();
             return fade && fade->GetCurrentState() == Platform::ClockState::Active;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::LocalHttpServer server;
        Testing::LocalHttpServer::Route route;
        route.body = Testing::PlainPng(Testing::QuadrantPicture(8, 8));
        route.bodyDelayMs = c.bodyDelayMs;
        server.Serve(QStringLiteral("/picture.png"), route);

        auto control = std::make_unique<ImageControl>();
        control->SetUrl(server.Url(QStringLiteral("/picture.png")));
        ASSERT_TRUE(Testing::PumpUntil([&] { return c.waiting(*control, server); }));
        const auto key = reinterpret_cast<std::uintptr_t>(control->Image());
        const auto& queues = ImageSourceExt::ImageDownloadQueue().OperationQueueDictionary();
        ASSERT_TRUE(queues.contains(key));
        const auto queue = queues.at(key);
        ASSERT_EQ(queue->RuningOperations().size(), 1u);

        control.reset();
        if (!c.atOnce)
            Testing::PumpUntil([&] { return queue->RuningOperations().empty(); }, std::chrono::seconds(1));
        EXPECT_TRUE(queue->RuningOperations().empty()) << "the load still waits on what the control took with it";
        EXPECT_TRUE(queue->WaitingOperations().empty());
    }
}

} // namespace
} // namespace Quorbel
