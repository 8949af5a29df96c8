#include "social/share/PostsLeftUnderWay.h"

#include "api/requests/RequestController.h"
#include "api/tests/support/FakeProfiles.h"
#include "api/uploads/PostsUnderWay.h"
#include "core/files/StorageFolders.h"
#include "shell/popups/MessageQueue.h"
#include "shell/popups/ShowMessage.h"
#include "social/tests/CommunityShellFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <optional>

namespace Quorbel::Social {
namespace {

using namespace Quorbel::Testing;

// What the start tells of a post the last run left on its way, on the real
// shell against the community fake, which holds the post: the message waits
// behind the word that the open work came back, as at a start after a crash,
// and the run may end at any moment after it.
class PostsLeftUnderWayTest : public CommunityShellFixture {
protected:
    void SetUp() override
    {
        CommunityShellFixture::SetUp();
        FakeProfiles::AddRoutes(service, std::nullopt, true);
        SignIn();
        RequestController upload([](IUrlRequest&) { return FakePublishing::PhotoUploadPath; },
                                 RequestController::Type::Post);
        upload.PostParam = RequestParameters{{QStringLiteral("title"), QStringLiteral("Sunrise")},
                                             {QStringLiteral("type"), QStringLiteral("photo")}};
        ASSERT_EQ(Run(upload.DoRequestAsync()).StatusCode, 200);
    }

    static QString ShownText()
    {
        const MessagePopup* const shown = MessageQueue::ShownLasting();
        return shown ? shown->Text() : QString();
    }

    static void Press(int button)
    {
        MessagePopup* const shown = MessageQueue::ShownLasting();
        ASSERT_TRUE(shown);
        const QList<QPushButton*> buttons = shown->Buttons();
        ASSERT_FALSE(buttons.isEmpty());
        QTest::mouseClick(button < 0 ? buttons.last() : buttons.at(button), Qt::LeftButton);
    }
};

// Told and sent away, by Close or by View post, the post leaves the record
// at once: a run ended while the message fades (a quit, the system's end)
// does not tell it again at the next start. Never shown, or shown and left
// on screen, it stays for the next start to tell.
TEST_F(PostsLeftUnderWayTest, APostToldAndDismissedIsForgottenEvenWhenTheRunEndsAsTheMessageFades)
{
    const QString ahead = QStringLiteral("The work open when the program ended was brought back.");
    struct Case {
        const char* name;
        bool shown;
        std::optional<int> press; // the post message's button (-1: Close)
        bool forgotten;
    };
    const QList<Case> cases{{"closed", true, -1, true},
                            {"viewed", true, 0, true},
                            {"left on screen", true, std::nullopt, false},
                            {"still waiting behind another", false, std::nullopt, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!launched)
            launched = std::make_unique<LaunchedApp>();
        const QString id = PostsUnderWay::Begin(QStringLiteral("Sunrise"), QStringLiteral("photo"));
        ASSERT_TRUE(ShowMessage::ShowLasting(ahead));
        PostsLeftUnderWay::Report({});
        ASSERT_TRUE(PumpShellUntil([] { return MessageQueue::Waiting() == 1; }, BusyMachineMs))
            << "the post's message waits behind the first";
        if (c.shown) {
            Press(-1);
            ASSERT_TRUE(PumpShellUntil([] { return ShownText().contains(QStringLiteral("Sunrise")); }, BusyMachineMs));
        }
        if (c.press)
            Press(*c.press);
        // The run ends now, the message still fading: nothing more of the
        // event loop runs.
        launched.reset();
        const QList<PostsUnderWay::Post> recorded = PostsUnderWay::Recorded();
        const bool kept = std::any_of(recorded.begin(), recorded.end(), [&id](const auto& post) { return post.Id == id; });
        EXPECT_EQ(kept, !c.forgotten);
        PostsUnderWay::Forget(id);
    }
}

// A post the service does not have: Post again hands its picture on,
// though sending the message away lets the record and its copy go first.
TEST_F(PostsLeftUnderWayTest, PostAgainHandsOnThePictureOfAPostTheServiceDoesNotHave)
{
    const QString picture = QDir(IO::StorageFolders::TemporaryFolder().Path()).filePath(QStringLiteral("moon.png"));
    QDir().mkpath(QFileInfo(picture).absolutePath());
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(picture));
    const QString id = PostsUnderWay::Begin(QStringLiteral("Moonrise"), QStringLiteral("photo"), picture);
    std::optional<QImage> handed;
    PostsLeftUnderWay::Report([&handed](const PostsUnderWay::Post&, const QString& copy) { handed = QImage(copy); });
    ASSERT_TRUE(PumpShellUntil([] { return ShownText().contains(QStringLiteral("Moonrise")); }, BusyMachineMs));
    Press(0);
    ASSERT_TRUE(handed);
    EXPECT_EQ(*handed, image);
    const QList<PostsUnderWay::Post> recorded = PostsUnderWay::Recorded();
    EXPECT_TRUE(std::none_of(recorded.begin(), recorded.end(), [&id](const auto& post) { return post.Id == id; }));
}

} // namespace
} // namespace Quorbel::Social
