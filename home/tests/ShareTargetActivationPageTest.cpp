/*
 * Drives the share page against a fake community service and checks both what the user sees and
 * what reaches the service. The fixture points the process-wide settings and client at that
 * service, opens a page on a picture it has written, and calls the page's click handlers through
 * helpers that wait for the task to finish. A test changes the service's behaviour by routing a
 * path again or making its requests fail, then reads the widgets, the recorded requests and the
 * count of ended shares. The last test needs no fixture: it checks how command-line arguments
 * become an activation request.
 */
#include "api/client/ClientDefaults.h"
#include "api/client/Merovant.h"
#include "api/requests/IRequestSession.h"
#include "api/requests/RequestSettings.h"
#include "api/secrets/InMemoryKeyring.h"
#include "api/tests/support/FakeCommunityService.h"
#include "api/tests/support/FakeSignIn.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "shell/window/ActivationRequest.h"
#include "home/share/ShareTargetActivationPage.h"
#include "tests/support/QuorbelHomeGuard.h"
#include "texts/AppResources.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>

namespace Quorbel {
namespace {

using Testing::FakeAnswer;
using Testing::FakeCommunityService;
using Testing::FakeRequest;
using Testing::FakeSignIn;

class ShareTargetActivationPageTest : public testing::Test {
protected:
    // The order goes from the service outwards: its address enters the settings, then the client
    // is made, installed and given to the page class, so a page opened by a test already talks to
    // the fake service. The fresh in-memory keyring carries no sign-in over from the test before.
    void SetUp() override
    {
        FakeSignIn::AddRoutes(service);
        RequestSettings request;
        request.DefaultBaseAddress = service.BaseUrl();
        request.TransferTimeoutMs = 3000;
        RequestSettings::SetCurrent(request);
        ClientDefaults::SetCurrent(ClientDefaults::FromLocalSettings());
        client = Merovant::Create(std::make_shared<InMemoryKeyring>());
        client->Install();
        ShareTargetActivationPage::SetClient(client);
        // The default outcome of a post is success; tests that need another one route the same
        // path again, and the later route takes over.
        service.Route("POST", "/photos/add.json", [](const FakeRequest&) {
            return FakeAnswer::Json({{"status", "success"}, {"id", "42"}, {"message", ""}});
        });
        // The shared file is a real PNG, so the post test can tell that the page sends a JPEG it
        // made and not the bytes on disk.
        picture = QDir(Testing::CurrentQuorbelHome()).filePath(QStringLiteral("shared.png"));
        QImage image(32, 24, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        ASSERT_TRUE(image.save(picture, "PNG"));
    }
    // Client, session and settings are process-wide, while the service goes with the fixture.
    // Without this reset they would still refer to a service that is gone.
    void TearDown() override
    {
        ShareTargetActivationPage::SetClient(nullptr);
        IRequestSession::SetCurrent(nullptr);
        RequestSettings::SetCurrent(RequestSettings{});
    }

    // The signal is connected before the share is read, so an end announced during reading counts
    // too. Settle runs the reading to its end, so the caller gets a page that already shows its
    // section or its message. The lambda holds the fixture, so a page must not outlive the test.
    std::unique_ptr<ShareTargetActivationPage> OpenPage(const QString& path)
    {
        auto page = std::make_unique<ShareTargetActivationPage>();
        QObject::connect(page.get(), &ShareTargetActivationPage::ShareEnded, [this] { ++ends; });
        auto reading = page->ReadShare(path);
        Testing::Settle(reading);
        return page;
    }

    // Calls the click handler instead of clicking the button, because the handler returns the task
    // to wait for; afterwards the answer has been handled and the widgets can be checked.
    void SignIn(ShareTargetActivationPage& page, const QString& user, const QString& password)
    {
        page.tbUsername->setText(user);
        page.tbPassword->setText(password);
        auto signing = page.btnLogin_Click();
        Testing::Settle(signing);
    }

    // The handler runs whatever section is showing, so a test can post without signing in first.
    void Post(ShareTargetActivationPage& page)
    {
        auto posting = page.btnPost_Click();
        Testing::Settle(posting);
    }

    FakeCommunityService service;
    std::shared_ptr<Merovant> client;
    QString picture;
    // Counts ShareEnded over all pages one test opens, starting at zero because gtest builds a new
    // fixture for each test.
    int ends = 0;
};

TEST_F(ShareTargetActivationPageTest, ASignedOutUserSignsInOnThePageAndABlankPasswordSendsNothing)
{
    const auto page = OpenPage(picture);
    EXPECT_FALSE(page->loginSection->isHidden());
    EXPECT_TRUE(page->shareSection->isHidden());
    ASSERT_TRUE(page->FileToShare());

    // The two blank entries are refused on the page and only the wrong password reaches the
    // service, which is why the request count after the loop is 1 and not 3.
    struct Case {
        QString user;
        QString password;
        QString message;
    } const cases[] = {
        {"   ", FakeSignIn::Password, AppResources::msg_username_password_required()},
        // A password of blanks is refused here, where the design sent it empty after trimming.
        {FakeSignIn::UserName, "   ", AppResources::msg_username_password_required()},
        {FakeSignIn::UserName, "wrong", "Something went wrong."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password.toStdString());
        SignIn(*page, c.user, c.password);
        EXPECT_EQ(page->txtMessage->text(), c.message);
        EXPECT_FALSE(page->gridMessage->isHidden());
        EXPECT_TRUE(page->btnLogin->isEnabled());
        EXPECT_TRUE(page->tbUsername->isEnabled());
        EXPECT_TRUE(page->shareSection->isHidden());
    }
    EXPECT_EQ(service.RequestCount("/users/signin.json"), 1);

    // A dropped connection has its own message, unlike the wrong password above. The normal routes
    // are put back afterwards, or the next sign-in would be dropped as well.
    service.Route("POST", "/users/signin.json", [](const FakeRequest&) { return FakeAnswer::Drop(); });
    SignIn(*page, FakeSignIn::UserName, FakeSignIn::Password);
    EXPECT_EQ(page->txtMessage->text(), QStringLiteral("A network error occurred"));
    EXPECT_TRUE(page->shareSection->isHidden());
    FakeSignIn::AddRoutes(service);

    SignIn(*page, QStringLiteral("  ") + FakeSignIn::UserName, FakeSignIn::Password);
    EXPECT_EQ(service.LastRequest().FormField("username"), FakeSignIn::UserName);
    EXPECT_EQ(service.LastRequest().FormField("password"), FakeSignIn::Password);
    EXPECT_TRUE(page->loginSection->isHidden());
    EXPECT_FALSE(page->shareSection->isHidden());

    // The next share finds the user signed in.
    const auto next = OpenPage(picture);
    EXPECT_FALSE(next->shareSection->isHidden());
    EXPECT_TRUE(next->loginSection->isHidden());
}

TEST_F(ShareTargetActivationPageTest, CancelInTheLoadingOverlayEndsASignInThatHangs)
{
    const auto page = OpenPage(picture);
    service.Route("POST", "/users/signin.json", [](const FakeRequest&) { return FakeAnswer::Stall(); });
    page->tbUsername->setText(FakeSignIn::UserName);
    page->tbPassword->setText(FakeSignIn::Password);
    auto signing = page->btnLogin_Click();
    // Waits until the service has the request, so that the cancel meets a sign-in that is under
    // way. Settling the task before the click would leave nothing to cancel.
    ASSERT_TRUE(Testing::PumpUntil([&] { return service.RequestCount("/users/signin.json") == 1; }));
    ASSERT_FALSE(page->gridLoading->isHidden());
    page->cancelButton->click();
    Testing::Settle(signing);
    // Cancelled, not failed: nothing to say, and the form is back as it was.
    EXPECT_TRUE(page->gridMessage->isHidden()) << page->txtMessage->text().toStdString();
    EXPECT_TRUE(page->gridLoading->isHidden());
    EXPECT_TRUE(page->btnLogin->isEnabled());
    EXPECT_TRUE(page->tbUsername->isEnabled());
    EXPECT_FALSE(page->loginSection->isHidden());
    EXPECT_FALSE(client->IsRegistered());

    FakeSignIn::AddRoutes(service);
    SignIn(*page, FakeSignIn::UserName, FakeSignIn::Password);
    EXPECT_FALSE(page->shareSection->isHidden());
}

TEST_F(ShareTargetActivationPageTest, APostSendsTheFieldsInOrderAndAJpegThenEndsTheShare)
{
    const auto page = OpenPage(picture);
    page->tbDesc->setText(QStringLiteral("Evening"));
    page->rbPrivate->setChecked(true);
    page->rbReworkable->setChecked(true);
    Post(*page);
    const FakeRequest& sent = service.LastRequest();
    ASSERT_EQ(sent.Path, QStringLiteral("/photos/add.json"));
    const QList<Testing::FakeFormPart> parts = sent.MultipartParts();
    // Cuts each part's name out of its header: everything after the first name=", then up to the
    // next quote, so name="file"; filename="x.jpg" gives file.
    QStringList names;
    for (const auto& part : parts)
        names << QString::fromUtf8(part.Disposition).section(QStringLiteral("name=\""), 1).section(u'"', 0, 0);
    EXPECT_EQ(names, (QStringList{"title", "desc", "is_public", "timestamp", "type", "tags", "file"}));
    ASSERT_EQ(parts.size(), 7);
    // Checking the box appended the tag to the typed text, so Evening goes out as Evening
    // #Reworkable with a blank behind it. Index 2 is is_public, 0 for private, and index 5 is the
    // tags part, which is sent only when the box is checked.
    EXPECT_EQ(parts.at(0).Body, QByteArray("Evening #Reworkable "));
    EXPECT_EQ(parts.at(2).Body, QByteArray("0"));
    EXPECT_EQ(parts.at(5).Body, QByteArray("reworkable"));
    EXPECT_EQ(parts.at(6).ContentType, QByteArray("image/jpeg"));
    EXPECT_TRUE(parts.at(6).Body.startsWith("\xFF\xD8\xFF"));
    // A JPEG named .jpg, where the design sent a PNG name under image/jpeg: the part is what it says.
    EXPECT_TRUE(parts.at(6).Disposition.contains("_uploadimage.jpg"));
    EXPECT_EQ(page->txtMessage->text(), QStringLiteral("Saved Privately"));
    EXPECT_EQ(ends, 1);

    // Without the options: public, no tags part, the posted text.
    page->rbReworkable->setChecked(false);
    page->rbPrivate->setChecked(false);
    page->tbDesc->clear();
    Post(*page);
    // Collects bodies this time, cut to 12 bytes so the picture's data stays short in a failure
    // message.
    QStringList second;
    for (const auto& part : service.LastRequest().MultipartParts())
        second << QString::fromUtf8(part.Body.left(12));
    EXPECT_EQ(second.mid(0, 3), (QStringList{"", "", "1"}));
    EXPECT_EQ(second.size(), 6);
    EXPECT_EQ(page->txtMessage->text(), QStringLiteral("Posted to Quorbel"));
}

TEST_F(ShareTargetActivationPageTest, AFailedPostTellsWhyAndLeavesThePageUsable)
{
    // One post fails by HTTP status 500, the other by an error body alone. The user reads the same
    // message for both, without the service's reason.
    struct Case {
        FakeAnswer answer;
        QString message;
    } const cases[] = {
        {FakeAnswer::Json({{"status", "error"}, {"reason", "x"}}, 500), "A network error occurred"},
        {FakeAnswer::Json({{"status", "error"}, {"reason", "x"}}), "A network error occurred"},
    };
    const auto page = OpenPage(picture);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        service.Route("POST", "/photos/add.json", [answer = c.answer](const FakeRequest&) { return answer; });
        Post(*page);
        EXPECT_EQ(page->txtMessage->text(), c.message);
        EXPECT_TRUE(page->btnPost->isEnabled());
        EXPECT_TRUE(page->gridLoading->isHidden());
    }
    EXPECT_EQ(ends, 0);

    // A stalled post is cancelled from the loading overlay without a message.
    service.Route("POST", "/photos/add.json", [](const FakeRequest&) { return FakeAnswer::Stall(); });
    // Puts away the message of the last failure; otherwise the check after the cancel would find
    // the old one still showing.
    page->gridMessage_Tapped();
    auto posting = page->btnPost_Click();
    // Two failed posts came before, so the stalled one is the third request on this path.
    Testing::PumpUntil([&] { return service.RequestCount("/photos/add.json") == 3; });
    page->Border_Tapped();
    Testing::Settle(posting);
    EXPECT_TRUE(page->gridMessage->isHidden());
    EXPECT_TRUE(page->btnPost->isEnabled());
    EXPECT_EQ(ends, 0) << "a cancelled post leaves the share open";
}

// A post whose answer never came (a dropped connection, an answer that ran
// late) may be on the service: the page says so and asks the service, and
// Post sends again only when the service does not hold it; while the
// service cannot be asked, Post asks again and sends nothing.
TEST_F(ShareTargetActivationPageTest, APostThatMayHaveGoneIsLookedForBeforeItIsSentAgain)
{
    // Shorter than the fixture's 3000 ms, because a post whose answer never comes is waited for
    // until the timeout. TearDown puts the default settings back.
    RequestSettings quick = RequestSettings::Current();
    quick.TransferTimeoutMs = 500;
    RequestSettings::SetCurrent(quick);
    const QString posts = QStringLiteral("/users/photos/stickers/show/") + FakeSignIn::UserId + QStringLiteral(".json");
    // Acts as the service's memory: the post route adds to it and the list route reads it out, so
    // its size is the number of posts really stored. The routes stay in the fixture's service
    // after the test body returns, so they share ownership instead of referring to a local.
    const auto held = std::make_shared<nlohmann::json>(nlohmann::json::array());
    service.Route("POST", "/photos/add.json", [held](const FakeRequest& request) {
        held->push_back({{"id", "p1"}, {"type", "photo"}, {"title", request.Field(QStringLiteral("title")).toStdString()}});
        return FakeAnswer::Json({{"status", "success"}, {"id", "p1"}, {"message", ""}});
    });
    service.Route("GET", posts, [held](const FakeRequest&) {
        return FakeAnswer::Json({{"status", "success"}, {"response", {{"photos", *held}, {"stickers", nlohmann::json::array()}}}});
    });
    const auto page = OpenPage(picture);
    SignIn(*page, FakeSignIn::UserName, FakeSignIn::Password);
    ASSERT_FALSE(page->shareSection->isHidden());

    // Stored, its answer never sent: found, it counts as posted.
    page->tbDesc->setText(QStringLiteral("Harbour at dusk"));
    // The trailing 1 limits the failure to one request. The post route still stores the title and
    // only the answer is withheld, so the look-up finds the photo and the share ends without a
    // second request.
    service.Fail("/photos/add.json", FakeAnswer::Stored(), 1);
    Post(*page);
    EXPECT_EQ(page->txtMessage->text(), AppResources::upload_posted_after_check());
    EXPECT_EQ(service.RequestCount("/photos/add.json"), 1);
    EXPECT_EQ(held->size(), 1u);
    EXPECT_EQ(ends, 1);

    // Dropped before the service stored it: not found, so Post sends it.
    const auto again = OpenPage(picture);
    again->tbDesc->setText(QStringLiteral("Second harbour"));
    service.Fail("/photos/add.json", FakeAnswer::Drop(), 1);
    Post(*again);
    EXPECT_EQ(again->txtMessage->text(), AppResources::upload_not_posted_after_check());
    EXPECT_TRUE(again->btnPost->isEnabled());
    EXPECT_EQ(held->size(), 1u);

    // The service cannot be asked: no word of it having failed, and each Post
    // asks again rather than sending; once it answers without the post, Post
    // sends it, once.
    service.Fail("/photos/add.json", FakeAnswer::Drop(), 1);
    // No limit is given, so look-ups keep failing from here on. The post path has then seen three
    // requests: one stored and two dropped. The next two presses add two look-ups and no fourth
    // request.
    service.Fail(posts, FakeAnswer::Json({{"status", "error"}}, 500));
    Post(*again);
    EXPECT_EQ(again->txtMessage->text(), AppResources::change_check_failed());
    EXPECT_TRUE(again->btnPost->isEnabled());
    const int asked = service.RequestCount(posts);
    Post(*again);
    Post(*again);
    EXPECT_EQ(again->txtMessage->text(), AppResources::change_check_failed());
    EXPECT_EQ(service.RequestCount(posts), asked + 2);
    EXPECT_EQ(service.RequestCount("/photos/add.json"), 3) << "nothing sent while the service could not be asked";
    // One look-up now succeeds with an empty list, which settles that the post is absent. The same
    // press then sends it: the path's count goes from 3 to 4 and held grows from 1 to 2.
    service.Fail(posts, FakeAnswer::Json({{"status", "success"}, {"response", {{"photos", nlohmann::json::array()}}}}), 1);
    Post(*again);
    EXPECT_EQ(service.RequestCount("/photos/add.json"), 4);
    EXPECT_EQ(held->size(), 2u);
    EXPECT_EQ(again->txtMessage->text(), QStringLiteral("Posted to Quorbel"));
}

// A shared file that is no picture says why at once: no sign-in, no share
// section, the message stays, and nothing can be posted.
TEST_F(ShareTargetActivationPageTest, AFileThatDoesNotOpenSaysWhyBeforeAnySignIn)
{
    const QDir home(Testing::CurrentQuorbelHome());
    ASSERT_TRUE(home.mkpath("a folder"));
    // Returns the full path of the file written. The QFile closes, and so flushes, as the lambda
    // returns, which puts the bytes on disk before a page opens the path.
    const auto write = [&home](const char* name, const QByteArray& bytes) {
        QFile file(home.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    // Each way of not being a usable picture has its own message with the file's name in it. The
    // TIFF header is given with its length of 8, because as a plain C string it would end at the
    // first zero byte, after 3.
    struct Case {
        QString path;
        QString message;
    } const cases[] = {
        {home.filePath("missing.png"), "missing.png cannot be found. It may have been moved or deleted."},
        {home.filePath("a folder"), "a folder is a folder, not a picture."},
        {write("notes.txt", "a shopping list\n"), "notes.txt is not a picture."},
        {write("empty.jpg", {}), "empty.jpg is empty: it holds no picture."},
        {write("scan.tif", QByteArray("II*\0\x08\0\0\0", 8) + QByteArray(32, '\0')),
         "scan.tif is a TIFF picture, a format Quorbel cannot open."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const auto page = OpenPage(c.path);
        EXPECT_EQ(page->txtMessage->text(), c.message);
        EXPECT_FALSE(page->gridMessage->isHidden());
        EXPECT_TRUE(page->loginSection->isHidden());
        EXPECT_TRUE(page->shareSection->isHidden());
        EXPECT_FALSE(page->FileToShare());
        // Unlike the message of a failed post, this one is not put away by a tap; with both
        // sections hidden, the page would have nothing else to show.
        page->gridMessage_Tapped();
        EXPECT_FALSE(page->gridMessage->isHidden());
        // Close still ends the share.
        const int before = ends;
        page->closeButton->click();
        EXPECT_EQ(ends, before + 1);
    }
    EXPECT_EQ(service.RequestCount("/photos/add.json"), 0);
}

TEST_F(ShareTargetActivationPageTest, TheReworkableBoxAndTheTagInTheDescriptionFollowEachOther)
{
    const auto page = OpenPage(picture);
    // In an empty description the tag goes in without a leading blank; after Sea a blank separates
    // them. Unchecking takes away the tag and the blanks added with it, which gives back the typed
    // text.
    page->rbReworkable->setChecked(true);
    EXPECT_EQ(page->tbDesc->text(), QStringLiteral("#Reworkable "));
    page->rbReworkable->setChecked(false);
    EXPECT_EQ(page->tbDesc->text(), QString());

    page->tbDesc->setText(QStringLiteral("Sea"));
    page->rbReworkable->setChecked(true);
    EXPECT_EQ(page->tbDesc->text(), QStringLiteral("Sea #Reworkable "));
    page->rbReworkable->setChecked(false);
    EXPECT_EQ(page->tbDesc->text(), QStringLiteral("Sea"));

    // Typed text sets the box too, here even with the tag in capitals. Unchecking leaves this
    // spelling in the text, unlike #reworkable and #Reworkable below.
    page->tbDesc->setText(QStringLiteral("Sea #REWORKABLE"));
    EXPECT_TRUE(page->rbReworkable->isChecked());
    page->rbReworkable->setChecked(false);
    EXPECT_EQ(page->tbDesc->text(), QStringLiteral("Sea #REWORKABLE"));

    // Both spellings the box takes away: unchecked stays unchecked, and the
    // photo goes without the tag.
    page->tbDesc->setText(QStringLiteral("#reworkable #Reworkable Sea"));
    EXPECT_TRUE(page->rbReworkable->isChecked());
    page->rbReworkable->setChecked(false);
    EXPECT_EQ(page->tbDesc->text(), QStringLiteral("Sea"));
    EXPECT_FALSE(page->rbReworkable->isChecked());
}

TEST(ShareActivationTest, TheShareOptionNamesTheSharedPictureAndCrossesToTheRunningProgram)
{
    // A relative path is joined to the given working directory, so pictures/a.png under /home/u
    // becomes /home/u/pictures/a.png. On the wire a relative path is refused, since the running
    // program may have another working directory. Without a file, --share falls back to the
    // default request, and a bare path gives the File kind.
    const ActivationRequest share =
        ActivationRequest::FromArguments({"--share", "pictures/a.png"}, QStringLiteral("/home/u"));
    EXPECT_EQ(share, (ActivationRequest{ActivationKind::Share, "/home/u/pictures/a.png"}));
    EXPECT_EQ(ActivationRequest::FromWire(share.ToWire()), share);
    EXPECT_EQ(ActivationRequest::FromWire(R"({"kind":"share","argument":"a.png"})"), std::nullopt);
    EXPECT_EQ(ActivationRequest::FromArguments({"--share"}, "/home/u"), ActivationRequest{});
    EXPECT_EQ(ActivationRequest::FromArguments({"a.png"}, "/home/u").Kind, ActivationKind::File);
}

} // namespace
} // namespace Quorbel
