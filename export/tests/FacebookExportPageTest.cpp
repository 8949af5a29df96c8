/*
 * Drives the Facebook export page inside a popup frame and checks what reaches a local Graph
 * server, which messages appear and whether the frame closes. One scripted token store is handed
 * both to the cloud accounts and to the Facebook session, so the two see the same token. Tests set
 * the store and the server's status codes first, then open the page, type, press its button and
 * pump events until the frame closes or a message comes. Tables of cases run inside one fixture,
 * so counters are reset or compared with an earlier count, and messages are dismissed at the end
 * of a row.
 */
#include "export/tests/ExportTestSupport.h"

#include "api/answers/FailureText.h"
#include "api/oauth/AuthorizationUnavailableException.h"
#include "api/outside/FbSessionManager.h"
#include "api/secrets/KeyringException.h"
#include "api/outside/IOutsideTokens.h"
#include "api/tests/support/FakeGraph.h"
#include "core/files/WFileParameter.h"
#include "core/net/WebException.h"
#include "export/FacebookExportPage.h"
#include "import/network/CloudAccounts.h"
#include "platform/ui/ImageView.h"
#include "shell/popups/PopupFrame.h"
#include "texts/AppResources.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace Quorbel {
namespace {

using Testing::FakeGraph;
using Testing::FakeRequest;
using Testing::PumpShell;
using Testing::PumpShellUntil;

// The Facebook account: a stored token or none, and a sign-in that stores
// one or is refused.
class ScriptedTokens final : public IOutsideTokens {
public:
    // Empty means signed out. Tests set it before opening the page and may read it back to see
    // whether a sign-in replaced it.
    std::optional<QString> Token;
    // Has a say only while SignInFailure is null, since the throw comes first.
    bool SignInSucceeds = false;
    // The sign-in cannot run at all: the failure it throws.
    std::exception_ptr SignInFailure;
    int SignIns = 0;

    QCoro::Task<bool> SignInAsync(OutsideAccount) override
    {
        // Counted before the outcome is known, so a sign-in that throws or is refused still shows
        // as one attempt.
        ++SignIns;
        // Thrown inside the coroutine, so it reaches the caller when the task is awaited, not when
        // SignInAsync is called.
        if (SignInFailure)
            std::rethrow_exception(SignInFailure);
        if (SignInSucceeds)
            Token = QStringLiteral("fb-token");
        co_return SignInSucceeds;
    }
    QCoro::Task<std::optional<QString>> ReadTokenAsync(OutsideAccount) override
    {
        // A copy: the task's promise moves from what it is handed, and the
        // stored token must stay.
        std::optional<QString> stored = Token;
        co_return stored;
    }
    QCoro::Task<void> RemoveTokenAsync(OutsideAccount) override
    {
        // The next ReadTokenAsync then answers with no token, as for an account never signed in.
        Token.reset();
        co_return;
    }
    QCoro::Task<void> StoreTokenAsync(OutsideAccount, QString token) override
    {
        Token = token;
        co_return;
    }
};

// The page in a popup frame over the launched shell, posting to a local
// Graph stand-in with the shell's message boxes.
class FacebookExportPageTest : public Testing::ExportFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes up first and, in TearDown, goes down last, so the accounts and
        // the session are installed and removed while it is up.
        ExportFixture::SetUp();
        FacebookExportPage::RegisterPageType();
        Import::InstallCloudAccounts(tokens);
        FbSessionManager::SetInstance(std::make_shared<FbSessionManager>(tokens));
    }

    void TearDown() override
    {
        // Both installations outlast the fixture object, so they are cleared here; otherwise the
        // next test would start with this test's tokens.
        FbSessionManager::SetInstance(nullptr);
        Import::InstallCloudAccounts(nullptr);
        ExportFixture::TearDown();
    }

    // Opens the page and waits until it is ready, or gone.
    QPointer<FacebookExportPage> Open(const QVariantMap& parameters)
    {
        // The frame is kept in the fixture, not returned, because the tests close it and
        // FrameClosed watches it.
        frame = PopupFrame::CreatePopFrame();
        EXPECT_TRUE(frame->Navigate(FacebookExportPage::PageType, parameters));
        QPointer<FacebookExportPage> page = qobject_cast<FacebookExportPage*>(frame->Content());
        // A refused sign-in can destroy the page during the wait. The QPointer then turns null,
        // which ends the wait at once and is what the caller gets back.
        EXPECT_TRUE(PumpShellUntil([&] { return !page || page->IsReady(); }, 5000));
        PumpShell();
        return page;
    }

    // A closed frame may already be deleted, so null is tested before IsOpen is called and counts
    // as closed.
    bool FrameClosed() { return PumpShellUntil([&] { return !frame || !frame->IsOpen(); }); }

    std::shared_ptr<ScriptedTokens> tokens = std::make_shared<ScriptedTokens>();
    FakeGraph graph;
    // Declared after graph, so it is built after it and destroyed before it; the installation does
    // not outlive the server it was made from.
    std::unique_ptr<Testing::FakeRequestSession::Installation> installed = graph.Install();
    QPointer<PopupFrame> frame;
};

// The rows part on one question: whether the page has a token in the end. If so it stays without a
// message; if not it closes itself with exactly one, whose text depends on how the sign-in failed.
TEST_F(FacebookExportPageTest, AStoredTokenNeedsNoSignInAndARefusedSignInGoesBack)
{
    struct Case {
        const char* name;
        std::optional<QString> stored;
        // The first row sets this to false on purpose: had the page asked for a sign-in despite
        // its stored token, it would have been refused and closed.
        bool signInSucceeds;
        int signIns;
        bool stays;
        QStringList messages;
        std::exception_ptr signInFailure;
    } const cases[] = {
        {"stored token", QStringLiteral("fb-token"), false, 0, true, {}, nullptr},
        {"signed in now", std::nullopt, true, 1, true, {}, nullptr},
        {"sign-in refused", std::nullopt, false, 1, false, {AppResources::error_message_network()}, nullptr},
        {"no secret service", std::nullopt, false, 1, false,
         {QStringLiteral("Cannot sign in to Facebook: this desktop has no secret service (keyring) to keep the "
                         "sign-in. Start one, then try again.")},
         std::make_exception_ptr(KeyringException("no secret service"))},
        {"not set up", std::nullopt, false, 1, false,
         {QStringLiteral("Signing in to Facebook is not set up in this copy of Quorbel.")},
         std::make_exception_ptr(
             AuthorizationUnavailableException(AuthorizationUnavailableException::Why::NotSetUp, "no client id"))},
        {"token exchange failed", std::nullopt, false, 1, false, {FailureText::ServiceFailed()},
         std::make_exception_ptr(Net::WebException(Net::WebExceptionStatus::ProtocolError, "token endpoint", 500))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tokens->Token = c.stored;
        tokens->SignInSucceeds = c.signInSucceeds;
        tokens->SignInFailure = c.signInFailure;
        // The store is shared by all rows, so the count starts again for each.
        tokens->SignIns = 0;
        const QPointer<FacebookExportPage> page =
            Open({{"ImageFile", IO::WFileParameter::ToParameter(WritePicture(Photo(), "fb.png"))}});
        EXPECT_EQ(tokens->SignIns, c.signIns);
        EXPECT_EQ(Messages(), c.messages);
        if (c.stays) {
            ASSERT_TRUE(page);
            EXPECT_EQ(page->GridVisibility(), Platform::Visibility::Collapsed);
            EXPECT_TRUE(page->SignInGrid->isHidden());
            EXPECT_FALSE(page->Image->Source().isNull()) << "the picture is shown";
            // A page that stays is closed by the test, so the check below holds for every row; in
            // the other rows the page has to close itself.
            frame->Close();
        }
        EXPECT_TRUE(FrameClosed());
        // Messages are compared as a whole list, so one left over would spoil the next row.
        DismissMessages();
    }
}

// A link is posted only when both address and name hold more than blanks; a name of two spaces
// falls back to the picture. With neither a link nor a picture nothing is sent and the network
// error is shown. A posted link reports success, a posted picture says nothing.
TEST_F(FacebookExportPageTest, ALinkNeedsAnAddressAndANameElseThePictureIsPostedAndThePageAlwaysGoesBack)
{
    tokens->Token = QStringLiteral("fb-token");
    const IO::WFile picture = WritePicture(Photo(), "fb.png");
    const QUrl link(QStringLiteral("https://pics.example/i/own-7"));
    struct Case {
        const char* name;
        QVariantMap parameters;
        // For a link this becomes the first line: "Sunset" gives "Sunset", a line break, then the
        // fixed sentence with the name. For a picture it is the whole caption.
        QString typed;
        // In a row that tests a refusal only the endpoint in use answers 403; the other stays at
        // 200, so a post sent there instead would show in the counts.
        int feedStatus;
        int photoStatus;
        QString feedMessage; // null: no link post
        QString caption;     // null: no photo post
        QStringList messages;
    } const cases[] = {
        {"link, nothing typed",
         {{"ImageFile", IO::WFileParameter::ToParameter(picture)}, {"ImgUri", link.toString()}, {"UserName", "@u"}},
         "", 200, 200, "Check out what @u made with #Quorbel", {}, {"Success"}},
        {"link, a description",
         {{"ImageFile", IO::WFileParameter::ToParameter(picture)}, {"ImgUri", link.toString()}, {"UserName", "@u"}},
         "Sunset", 200, 200, "Sunset\nCheck out what @u made with #Quorbel", {}, {"Success"}},
        {"blank name: the picture",
         {{"ImageFile", IO::WFileParameter::ToParameter(picture)}, {"ImgUri", link.toString()}, {"UserName", "  "}},
         "Harbour", 200, 200, {}, "Harbour", {}},
        {"nothing to post", {{"ImgUri", link.toString()}}, "", 200, 200, {}, {}, {AppResources::error_message_network()}},
        {"picture refused", {{"ImageFile", IO::WFileParameter::ToParameter(picture)}}, "x", 200, 403, {}, "x",
         {FbSessionManager::PostingErrorText()}},
        {"link refused",
         {{"ImageFile", IO::WFileParameter::ToParameter(picture)}, {"ImgUri", link.toString()}, {"UserName", "@u"}},
         "", 403, 200, "Check out what @u made with #Quorbel", {}, {FbSessionManager::PostingErrorText()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        graph.FeedStatus = c.feedStatus;
        graph.PhotoPostStatus = c.photoStatus;
        // The server's record runs on through the rows, so each row notes where it begins. In the
        // second row one link post is already recorded, and mid(1) leaves just the new one.
        const qsizetype feedBefore = graph.RequestsTo("/me/feed").size();
        const qsizetype photosBefore = graph.RequestsTo("/me/photos").size();
        const QPointer<FacebookExportPage> page = Open(c.parameters);
        ASSERT_TRUE(page);
        page->desc->setPlainText(c.typed);
        page->PostPhtotoBtn->click();
        // Looked at straight after the click, before events are pumped, while the post is still
        // under way. The row that posts nothing is left out.
        if (!c.feedMessage.isNull() || !c.caption.isNull()) {
            ASSERT_TRUE(page);
            EXPECT_FALSE(page->PostPhtotoBtn->isEnabled()) << "one post per press";
        }
        ASSERT_TRUE(FrameClosed());
        // Gives a second, unwanted request time to arrive before the counts are taken.
        PumpShell(100);
        const QList<FakeRequest> feed = graph.RequestsTo("/me/feed").mid(feedBefore);
        const QList<FakeRequest> photos = graph.RequestsTo("/me/photos").mid(photosBefore);
        // Null, not empty, means that no post is expected, so an empty string would still call for
        // one.
        ASSERT_EQ(feed.size(), c.feedMessage.isNull() ? 0 : 1);
        if (!feed.isEmpty()) {
            EXPECT_EQ(feed[0].FormField("message"), c.feedMessage);
            EXPECT_EQ(feed[0].FormField("link"), link.toString());
        }
        ASSERT_EQ(photos.size(), c.caption.isNull() ? 0 : 1);
        if (!photos.isEmpty()) {
            const QList<Testing::FakeFormPart> parts = photos[0].MultipartParts();
            ASSERT_FALSE(parts.isEmpty());
            // The caption has to be the first part, ahead of the picture.
            EXPECT_TRUE(parts[0].Disposition.contains("name=\"caption\""));
            EXPECT_EQ(parts[0].Body, c.caption.toUtf8());
        }
        EXPECT_EQ(Messages(), c.messages);
        DismissMessages();
    }
}

// Facebook refuses the stored token (401): the user is told the session
// ended, the token leaves the keyring, Facebook's sign-in opens, and the page
// stays with its picture and caption; the post repeated after signing in
// goes once, with the same caption.
TEST_F(FacebookExportPageTest, ARefusedTokenSignsInAgainKeepsThePageAndTheRepeatedPostGoesOnce)
{
    const IO::WFile picture = WritePicture(Photo(), "fb.png");
    struct Case {
        const char* name;
        QVariantMap parameters;
        QString path;
        // A pointer to the member that holds the status, so one loop body can refuse and later
        // accept either kind of post.
        int FakeGraph::*status;
    } const cases[] = {
        {"picture", {{"ImageFile", IO::WFileParameter::ToParameter(picture)}}, "/me/photos", &FakeGraph::PhotoPostStatus},
        {"link",
         {{"ImageFile", IO::WFileParameter::ToParameter(picture)},
          {"ImgUri", "https://pics.example/i/own-7"},
          {"UserName", "@u"}},
         "/me/feed",
         &FakeGraph::FeedStatus},
    };
    // Reads the text of either kind of post: a picture is multipart with the caption first, while
    // a link has no parts and carries a message field.
    const auto sent = [](const FakeRequest& request) {
        const QList<Testing::FakeFormPart> parts = request.MultipartParts();
        return parts.isEmpty() ? request.FormField("message") : QString::fromUtf8(parts[0].Body);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Differs from the token a sign-in stores, so the later comparison shows that it was
        // replaced.
        tokens->Token = QStringLiteral("expired");
        tokens->SignInSucceeds = true;
        tokens->SignIns = 0;
        graph.*c.status = 401;
        const qsizetype before = graph.RequestsTo(c.path).size();
        const QPointer<FacebookExportPage> page = Open(c.parameters);
        ASSERT_TRUE(page);
        page->desc->setPlainText(QStringLiteral("Harbour"));
        page->PostPhtotoBtn->click();
        ASSERT_TRUE(PumpShellUntil([&] { return Messages().contains(FailureText::SessionEnded()); }));
        // The wait above ends at the first message; this pause lets a second message or a closing
        // frame show itself before the exact checks.
        PumpShell(100);
        ASSERT_TRUE(page) << "the page stays";
        EXPECT_TRUE(frame && frame->IsOpen());
        EXPECT_EQ(Messages(), QStringList{FailureText::SessionEnded()}) << "no posting error besides";
        EXPECT_EQ(tokens->SignIns, 1) << "Facebook's sign-in opened";
        EXPECT_EQ(tokens->Token, QStringLiteral("fb-token")) << "the refused token was replaced";
        EXPECT_EQ(page->desc->toPlainText(), QStringLiteral("Harbour"));
        EXPECT_FALSE(page->Image->Source().isNull());
        EXPECT_TRUE(page->PostPhtotoBtn->isEnabled());
        DismissMessages();

        // From here the server accepts. The same page is pressed again without retyping, so the
        // caption must have survived the refusal.
        graph.*c.status = 200;
        page->PostPhtotoBtn->click();
        ASSERT_TRUE(FrameClosed());
        PumpShell(100);
        const QList<FakeRequest> posts = graph.RequestsTo(c.path).mid(before);
        // Counted from before the first press: one answered 401, one repeated by hand. A post
        // resent by itself after the sign-in would make three.
        ASSERT_EQ(posts.size(), 2) << "the refused post and the one repeated";
        // Only the beginning is compared, because a link's message goes on with the fixed sentence
        // after the typed text.
        EXPECT_TRUE(sent(posts[1]).startsWith(QStringLiteral("Harbour")));
        EXPECT_EQ(tokens->SignIns, 1);
        DismissMessages();
    }
}

TEST_F(FacebookExportPageTest, ThePictureAreaIsHalfThePageOrTheWindowHeightLessTen)
{
    struct Case {
        double page;
        double window;
        // The widths fit half of the page less 48, unless that exceeds the window height, which
        // less ten then counts. 1200 gives 576, below 800; 1600 gives 776, above 700, so 690. 1048
        // gives 500, which fits under 505 and stays, although 505 less ten is 495: the rule is not
        // a plain minimum.
        double width;
    } const cases[] = {{1200, 800, 576}, {1600, 700, 690}, {1048, 505, 500}};
    for (const Case& c : cases)
        EXPECT_EQ(FacebookExportPage::PictureAreaWidth(c.page, c.window), c.width) << c.page << " in " << c.window;

    // On the page itself: the window decides the height, the page the half.
    tokens->Token = QStringLiteral("fb-token");
    QWidget* const window = app.app->Window();
    window->resize(1200, 800);
    const QPointer<FacebookExportPage> page = Open({{"ImageFile", IO::WFileParameter::ToParameter(WritePicture(Photo(), "a.png"))}});
    ASSERT_TRUE(page);
    // Waits for the first layout, so the resize below comes after it.
    ASSERT_TRUE(PumpShellUntil([&] { return page->MainGrid->width() > 0; }));
    page->MainGrid->resize(1200, 600);
    PumpShell();
    // The expected width uses the height the window really has, as a platform need not grant the
    // 800 asked for.
    EXPECT_EQ(page->ImageGrid->width(), int(FacebookExportPage::PictureAreaWidth(1200, window->height())));
    frame->Close();
}

} // namespace
} // namespace Quorbel
