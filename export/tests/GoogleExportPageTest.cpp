/*
 * Drives the Google export page from loading to the end of sharing and checks the upload, the
 * address handed to the share dialog, the messages and whether the frame closes. Two local servers
 * take part: one is the community service that signs users in and receives the picture, the other
 * serves the dialog and the home address that ends the sharing. The fixture points the request
 * settings, current client, sign-in gate and stored addresses at them before a page opens. The
 * page publishes while it loads and only then sends its browser to the dialog; from there on,
 * browser navigation, real or played by the test, decides how it ends.
 */
#include "export/tests/ExportTestSupport.h"

#include "api/client/ClientDefaults.h"
#include "api/client/Merovant.h"
#include "api/requests/IRequestSession.h"
#include "api/requests/RequestSettings.h"
#include "api/secrets/InMemoryKeyring.h"
#include "api/signin/ISignInGate.h"
#include "api/tests/actions/FakeSignInGate.h"
#include "api/tests/support/FakeCommunityService.h"
#include "api/tests/support/FakeSignIn.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "api/users/User.h"
#include "core/tests/support/HeldPort.h"
#include "controls/web/WebPageView.h"
#include "export/GoogleExportPage.h"
#include "shell/widgets/LoadingControl.h"
#include "shell/popups/PopupFrame.h"
#include "foundation/settings/LocalStorageManager.h"
#include "texts/AppResources.h"

#include <QApplication>
#include <QMessageBox>

namespace Quorbel {
namespace {

using Testing::FakeAnswer;
using Testing::FakeCommunityService;
using Testing::FakeRequest;
using Testing::FakeSignIn;
using Testing::PumpShell;
using Testing::PumpShellUntil;

const QString UploadPath = QStringLiteral("/photos/add.json");
// What the default upload answer gives as the photo's address. The dialog is expected to be asked
// for it with ?r640x640 added.
const QString PhotoAddress = QStringLiteral("https://pics.example/u/ann/9001.png");

// The sign-in gate, which may also sign the client in before it answers.
class SigningGate final : public Testing::FakeSignInGate {
public:
    // Has to be the client that is installed as the session; NewClient sets both together.
    std::shared_ptr<Merovant> Client;
    // Kept apart from the gate's answer, so a test can have the gate say yes while nobody is
    // signed in.
    bool SignsIn = false;

    QCoro::Task<bool> SignUp(bool isRequired) override
    {
        // The sign-in is awaited to its end before the gate answers, so a page that hears yes
        // finds the user already there.
        if (SignsIn) {
            auto signing = Client->SignInAsync(NetworkType::Site, FakeSignIn::UserName, FakeSignIn::Password);
            co_await signing;
        }
        auto answering = FakeSignInGate::SignUp(isRequired);
        co_return co_await answering;
    }
};

// The page in a popup frame over the launched shell, publishing to the
// community fake, its dialog served by a second local server standing in
// for the share site.
class GoogleExportPageTest : public Testing::ExportFixture {
protected:
    void SetUp() override
    {
        ExportFixture::SetUp();
        // The browser engine's sandbox cannot run as root.
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        FakeSignIn::AddRoutes(service);
        // The handler reads uploadAnswer at each request, so a test can change the answer after
        // the route is set. The share route below treats sharePage the same way.
        service.Route("POST", UploadPath, [this](const FakeRequest&) { return uploadAnswer; });
        RequestSettings request;
        request.DefaultBaseAddress = service.BaseUrl();
        // One stalled transfer gives up after 3 seconds, inside the 8 that Open waits for loading.
        request.TransferTimeoutMs = 3000;
        RequestSettings::SetCurrent(request);
        ClientDefaults::SetCurrent(ClientDefaults::FromLocalSettings());
        // Always reports a connection, so the outcome does not hang on the network of the machine
        // running the tests.
        Merovant::SetConnectivityProbe([] { return true; });
        // The program's own client installs itself on first use; the test's
        // client, made after it, is the session the page sees.
        Merovant::Instance();
        NewClient();
        ISignInGate::SetCurrent(gate);
        GoogleExportPage::RegisterPageType();
        shareSite.Route("GET", QStringLiteral("/share"), [this](const FakeRequest&) {
            return FakeAnswer::Raw(sharePage, 200, "text/html");
        });
        home = shareSite.Url(QStringLiteral("/home/")).toString();
        // The page takes both addresses from the local settings, so they are stored before any
        // page is opened. A test may overwrite one before its own Open.
        LocalStorageManager::SetValue(GoogleExportPage::ShareEndpointKey, shareSite.Url(QStringLiteral("/share")).toString());
        LocalStorageManager::SetValue(GoogleExportPage::HomeAddressKey, home);
        picture = WritePicture(Photo(), QStringLiteral("google.png"));
    }

    void TearDown() override
    {
        if (frame)
            frame->Close();
        // Waits until the frame is destroyed, not merely closed, so that no page is left when the
        // gate, the session and the settings are taken away below.
        PumpShellUntil([&] { return frame.isNull(); });
        ISignInGate::SetCurrent(nullptr);
        Merovant::SetConnectivityProbe({});
        IRequestSession::SetCurrent(nullptr);
        RequestSettings::SetCurrent(RequestSettings{});
        ClientDefaults::SetCurrent(ClientDefaults::FromLocalSettings());
        ExportFixture::TearDown();
    }

    // A client nobody is signed in to, installed as the session.
    void NewClient()
    {
        // Each client gets a keyring of its own, so no sign-in carries over from the client before
        // it.
        client = Merovant::Create(std::make_shared<InMemoryKeyring>());
        client->Install();
        // Without this the gate would sign in the previous client and the page would still see
        // nobody.
        gate->Client = client;
    }

    // Goes straight to the client and past the gate, for tests that need a user but are not about
    // how one signs in.
    void SignIn()
    {
        auto signing = client->SignInAsync(NetworkType::Site, FakeSignIn::UserName, FakeSignIn::Password);
        Testing::Settle(signing);
        ASSERT_TRUE(client->IsRegistered());
    }

    // Answers -1 when nobody is signed in, which cannot be taken for a user with no photos.
    int PhotoCount() const
    {
        const std::shared_ptr<User> user = client->GetCurrentUser();
        return user ? user->Photos_count() : -1;
    }

    // Opens the page on the picture and waits until its loading has run.
    QPointer<GoogleExportPage> Open()
    {
        frame = PopupFrame::CreatePopFrame();
        EXPECT_TRUE(frame->Navigate(GoogleExportPage::PageType, QVariantMap{{"File", QVariant::fromValue(picture)}}));
        QPointer<GoogleExportPage> page = qobject_cast<GoogleExportPage*>(frame->Content());
        EXPECT_TRUE(page);
        // Loading includes the upload, so when this returns the request and any failure message
        // can be checked at once. A page destroyed meanwhile also ends the wait.
        EXPECT_TRUE(PumpShellUntil([&] { return !page || page->IsLoadFinished(); }, 8000));
        return page;
    }

    // Opens the page signed in and waits until the share site has been asked.
    QPointer<GoogleExportPage> OpenShared()
    {
        QPointer<GoogleExportPage> page = Open();
        // This request comes from the embedded browser and not from the page's own loading, so the
        // end of loading does not yet mean that it was made.
        EXPECT_TRUE(PumpShellUntil([&] { return shareSite.RequestCount(QStringLiteral("/share")) > 0; }, 15000));
        return page;
    }

    bool FrameClosed() { return PumpShellUntil([&] { return !frame || !frame->IsOpen(); }, 8000); }

    // The share site's dialog page goes on to the address at once.
    void DialogLeadsTo(const QString& address)
    {
        // The address is put into a single-quoted script string, so it must hold no single quote.
        // Call this before opening the page, since the dialog is served as it stands when asked
        // for.
        sharePage = QStringLiteral("<html><body>share<script>location.href='%1';</script></body></html>")
                        .arg(address)
                        .toUtf8();
    }

    // Finds a visible Qt message box, or null. This is apart from Messages(): the gate test sees
    // such a box while Messages() stays empty.
    static QMessageBox* PlatformDialog()
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
                return box;
        return nullptr;
    }

    static QStringList PartNames(const FakeRequest& request)
    {
        QStringList names;
        for (const Testing::FakeFormPart& part : request.MultipartParts())
            names << QString::fromUtf8(part.Disposition).section(QStringLiteral("name=\""), 1).section(u'"', 0, 0);
        // Cuts after the first name=" and stops at the next quote. From name="file";
        // filename="a.png" the first cut leaves file"; filename="a.png" and the second leaves
        // file, so the file name does not get in the way.
        return names;
    }

    static Testing::FakeFormPart Part(const FakeRequest& request, const QString& name)
    {
        for (const Testing::FakeFormPart& part : request.MultipartParts())
            if (QString::fromUtf8(part.Disposition).contains(QStringLiteral("name=\"%1\"").arg(name)))
                return part;
        // A missing part is recorded as a failure and an empty one returned, so the checks that
        // follow still run.
        ADD_FAILURE() << "no part " << name.toStdString();
        return {};
    }

    FakeCommunityService service;
    FakeCommunityService shareSite;
    FakeAnswer uploadAnswer = FakeAnswer::Json({{"status", "success"}, {"id", "9001"}, {"url", PhotoAddress.toStdString()}});
    // Leads nowhere, so the browser rests on the dialog unless DialogLeadsTo replaces the page.
    QByteArray sharePage = QByteArrayLiteral("<html><body>share</body></html>");
    QString home;
    std::shared_ptr<Merovant> client;
    std::shared_ptr<SigningGate> gate = std::make_shared<SigningGate>();
    IO::WFile picture;
    QPointer<PopupFrame> frame;
};

// Empty, blank, relative, ftp and file addresses all count as not set up. The address is judged
// before anything is sent, so no photo is published that could then not be shared.
TEST_F(GoogleExportPageTest, WithoutAShareAddressThePageSaysSoAndPublishesNothing)
{
    SignIn();
    const int countBefore = PhotoCount();
    const char* const endpoints[] = {"", "   ", "share", "ftp://127.0.0.1/share", "file:///tmp/share"};
    for (const char* endpoint : endpoints) {
        SCOPED_TRACE(endpoint);
        LocalStorageManager::SetValue(GoogleExportPage::ShareEndpointKey, QString::fromLatin1(endpoint));
        const QPointer<GoogleExportPage> page = Open();
        ASSERT_TRUE(page);
        EXPECT_EQ(Messages(), QStringList{GoogleExportPage::NotSetUpText()});
        // Compared with zero and not with an earlier count, because no row of this test may
        // upload.
        EXPECT_EQ(service.RequestCount(UploadPath), 0);
        EXPECT_EQ(PhotoCount(), countBefore);
        EXPECT_TRUE(page->GoogleBrowser->Address().isEmpty());
        EXPECT_FALSE(page->LoadedBar->IsVisible());
        EXPECT_TRUE(frame->IsOpen()) << "the page stays with its message";
        frame->Close();
        EXPECT_TRUE(FrameClosed());
        DismissMessages();
    }
}

TEST_F(GoogleExportPageTest, APublishSendsTheFormThenOpensTheDialogForThePhotosAddress)
{
    SignIn();
    const int countBefore = PhotoCount();
    // Taken before the page opens, while the upper bound is read after the upload. The form's
    // timestamp must lie between them, so no clock has to be fixed.
    const qint64 earliest = QuorbelRequestUrlConstructor::TimeStamp();
    const QPointer<GoogleExportPage> page = OpenShared();
    ASSERT_TRUE(page);
    ASSERT_EQ(service.RequestCount(UploadPath), 1);
    const FakeRequest sent = service.RequestsTo(UploadPath).first();
    // The list is compared in order, so both the names and the sequence of the parts are fixed.
    EXPECT_EQ(PartNames(sent), (QStringList{"title", "desc", "itemCategory", "is_public", "timestamp", "file"}));
    EXPECT_EQ(Part(sent, "title").Body, QByteArray());
    EXPECT_EQ(Part(sent, "desc").Body, QByteArray());
    EXPECT_EQ(Part(sent, "itemCategory").Body, "photo");
    EXPECT_EQ(Part(sent, "is_public").Body, "1");
    const QByteArray stamp = Part(sent, "timestamp").Body;
    EXPECT_GE(stamp.toLongLong(), earliest);
    EXPECT_LE(stamp.toLongLong(), QuorbelRequestUrlConstructor::TimeStamp());
    const Testing::FakeFormPart file = Part(sent, "file");
    // The file name is built from the same timestamp as the form field: a stamp of 123 gives
    // 123_uploadimage.png. The picture's own name, google.png, is not used.
    EXPECT_TRUE(file.Disposition.contains("filename=\"" + stamp + "_uploadimage.png\"")) << file.Disposition.constData();
    EXPECT_EQ(file.Body, Testing::Bytes(picture.FileFullPath()));

    const QString shared = PhotoAddress + QStringLiteral("?r640x640");
    EXPECT_EQ(page->Uri.toString(), shared);
    const FakeRequest asked = shareSite.RequestsTo(QStringLiteral("/share")).first();
    EXPECT_EQ(asked.QueryValue(QStringLiteral("url")), shared);
    // The decoded value above does not show how the address travelled. In the raw request its
    // question mark has to be %3F, so that it stays within the url parameter.
    EXPECT_TRUE(asked.RawTarget.contains("url=" + QUrl::toPercentEncoding(shared)))
        << "the address travels encoded: " << asked.RawTarget.constData();
    // The signed-in user's count goes up by one with the publish; the failure test expects it to
    // stay as it was.
    EXPECT_EQ(PhotoCount(), countBefore + 1);
    EXPECT_FALSE(page->LoadedBar->IsVisible());
    EXPECT_TRUE(page->IsWatchingBrowser());
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_TRUE(frame->IsOpen());
}

// A message sent by the service is shown as it is, whether the status is 200 or 500. Everything
// else gives the network text: another field such as reason, an empty or unreadable body, null, a
// dropped connection, and even a success that brings no photo address.
TEST_F(GoogleExportPageTest, AFailedPublishTellsWhyAndLeavesThePageWithAnEmptyBrowser)
{
    SignIn();
    const int countBefore = PhotoCount();
    const QString network = AppResources::error_message_network();
    const struct Case {
        const char* name;
        FakeAnswer answer;
        QString message;
    } cases[] = {
        {"refused with a message", FakeAnswer::Json({{"status", "error"}, {"message", "Too many uploads today"}}),
         QStringLiteral("Too many uploads today")},
        {"500 with a message", FakeAnswer::Json({{"status", "error"}, {"message", "Down for upkeep"}}, 500),
         QStringLiteral("Down for upkeep")},
        {"refused without a message", FakeAnswer::Json({{"status", "error"}, {"reason", "bad"}}), network},
        {"500 without a body", FakeAnswer::Raw(QByteArray(), 500), network},
        {"not JSON", FakeAnswer::Raw("<html>oops</html>"), network},
        {"null", FakeAnswer::Raw("null"), network},
        {"success without an address", FakeAnswer::Json({{"status", "success"}, {"id", "9002"}}), network},
        {"dropped", FakeAnswer::Drop(), network},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before Open, because the upload goes out while the page loads.
        uploadAnswer = c.answer;
        const int sentBefore = service.RequestCount(UploadPath);
        const QPointer<GoogleExportPage> page = Open();
        ASSERT_TRUE(page);
        // A dropped connection is tried again by the request layer.
        EXPECT_GT(service.RequestCount(UploadPath), sentBefore);
        EXPECT_EQ(Messages(), QStringList{c.message});
        EXPECT_TRUE(page->GoogleBrowser->Address().isEmpty());
        // The page watches its browser only after a publish that worked, so here no navigation can
        // end it and the test has to close the frame.
        EXPECT_FALSE(page->IsWatchingBrowser());
        EXPECT_FALSE(page->LoadedBar->IsVisible());
        EXPECT_EQ(PhotoCount(), countBefore);
        EXPECT_TRUE(frame->IsOpen());
        frame->Close();
        EXPECT_TRUE(FrameClosed());
        DismissMessages();
    }
    // Holds for all rows together: no failed publish got as far as the dialog.
    EXPECT_EQ(shareSite.RequestCount(QStringLiteral("/share")), 0);
}

// What counts is whether a user is signed in after the gate, not what the gate answered: the last
// row has it say yes with nobody there, and nothing is published. A user who is already signed in
// never meets the gate.
TEST_F(GoogleExportPageTest, SignedOutThePageAsksTheGateAndPublishesOnlyForASignedInUser)
{
    const struct Case {
        const char* name;
        bool signedIn;
        bool signsIn;
        bool answer;
        int asked;
        bool publishes;
    } cases[] = {
        {"signed in already", true, false, false, 0, true},
        {"signs in at the gate", false, true, true, 1, true},
        {"gate closed", false, false, false, 1, false},
        {"gate says yes, nobody signed in", false, false, true, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Makes each row start signed out, whatever the row before it did.
        NewClient();
        if (c.signedIn)
            SignIn();
        gate->SignsIn = c.signsIn;
        gate->Answer = c.answer;
        // The gate is shared by all rows, so its count starts again here.
        gate->Asked = 0;
        const int sentBefore = service.RequestCount(UploadPath);
        // Open cannot be used here: it waits for the end of loading, which the platform's dialog
        // holds back in the rows that do not publish.
        frame = PopupFrame::CreatePopFrame();
        ASSERT_TRUE(frame->Navigate(GoogleExportPage::PageType, QVariantMap{{"File", QVariant::fromValue(picture)}}));
        const QPointer<GoogleExportPage> page = qobject_cast<GoogleExportPage*>(frame->Content());
        ASSERT_TRUE(page);
        if (!c.publishes) {
            // The platform's dialog holds the loading until it is answered.
            QPointer<QMessageBox> box;
            // The single equals sign is meant: the condition stores the box it finds and becomes
            // true once there is one.
            ASSERT_TRUE(PumpShellUntil([&] { return (box = PlatformDialog()); }, 8000));
            EXPECT_EQ(box->text(), AppResources::you_are_not_registered());
            EXPECT_FALSE(page->IsLoadFinished());
            // Answering the box lets the loading run to its end, which the wait below needs.
            box->accept();
        }
        ASSERT_TRUE(PumpShellUntil([&] { return page->IsLoadFinished(); }, 8000));
        EXPECT_EQ(gate->Asked, c.asked);
        EXPECT_EQ(service.RequestCount(UploadPath), sentBefore + (c.publishes ? 1 : 0));
        EXPECT_EQ(page->IsWatchingBrowser(), c.publishes);
        EXPECT_TRUE(Messages().isEmpty());
        EXPECT_TRUE(frame->IsOpen());
        frame->Close();
        EXPECT_TRUE(FrameClosed());
    }
}

// The events are played by hand, so the outside addresses are never loaded. Home is matched whole
// and without regard to case: /HoMe/ ends the sharing, while /home/next and /home/?x=1 do not. A
// failed page closes the frame with the network error unless its address speaks of signing up or
// registering.
TEST_F(GoogleExportPageTest, OnlyTheHomeAddressEndsTheSharingAndOnlyASignUpPageMayFailSilently)
{
    SignIn();
    const QString otherCase = shareSite.Url(QStringLiteral("/HoMe/")).toString();
    const QString network = AppResources::error_message_network();
    enum class Event { Starting, Completed, Failed };
    const struct Case {
        const char* name;
        Event event;
        QString address;
        bool goesBack;
        // In order of appearance. When home itself fails, the failure is reported first and the
        // sharing still counts as ended, so the network text comes before the success.
        QStringList messages;
    } cases[] = {
        {"home reached", Event::Completed, home, true, {AppResources::gen_success()}},
        {"home starting, other case", Event::Starting, otherCase, true, {AppResources::gen_success()}},
        {"home with a path", Event::Completed, home + QStringLiteral("next"), false, {}},
        {"home with a query", Event::Starting, home + QStringLiteral("?x=1"), false, {}},
        {"another page", Event::Completed, shareSite.Url(QStringLiteral("/share/done")).toString(), false, {}},
        {"sign-up page failed", Event::Failed, QStringLiteral("https://accounts.example/SignUp/start"), false, {}},
        {"registration failed", Event::Failed, QStringLiteral("https://accounts.example/registration"), false, {}},
        {"register failed", Event::Failed, QStringLiteral("https://accounts.example/Register?step=2"), false, {}},
        {"another page failed", Event::Failed, QStringLiteral("https://accounts.example/login"), true, {network}},
        {"home failed", Event::Failed, otherCase, true, {network, AppResources::gen_success()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QPointer<GoogleExportPage> page = OpenShared();
        ASSERT_TRUE(page);
        ASSERT_TRUE(page->IsWatchingBrowser());
        const QUrl address(c.address);
        switch (c.event) {
        // Sent as the page's own signal, while the two cases below call its handlers directly.
        case Event::Starting: emit page->NavigationStarting(address); break;
        case Event::Completed: page->GoogleBrowser_NavigationCompleted(address); break;
        case Event::Failed: page->GoogleBrowser_NavigationFailed(address); break;
        }
        if (c.goesBack) {
            EXPECT_TRUE(FrameClosed());
        } else {
            // Staying open can only be shown by waiting a little: a close set off by the event
            // would come within this time.
            PumpShell(200);
            EXPECT_TRUE(frame && frame->IsOpen());
            EXPECT_TRUE(page && page->IsWatchingBrowser());
        }
        EXPECT_EQ(Messages(), c.messages);
        // The frame may already be destroyed in rows that go back, so the pointer is tested first.
        if (frame)
            frame->Close();
        EXPECT_TRUE(FrameClosed());
        DismissMessages();
    }
}

// Here the browser does the navigating, led on by the dialog's script, so the path from its events
// to the page's handlers is tested as well.
TEST_F(GoogleExportPageTest, TheDialogsOwnNavigationEndsOrKeepsThePage)
{
    SignIn();
    // Gives addresses whose loading fails. It lives through the whole test, so they stay that way
    // for each row.
    const Testing::HeldPort closed;
    const struct Case {
        const char* name;
        QString leadsTo;
        bool goesBack;
        QStringList messages;
    } cases[] = {
        {"to the home page", shareSite.Url(QStringLiteral("/HOME/")).toString(), true, {AppResources::gen_success()}},
        {"to a sign-up page that fails", closed.Url(QStringLiteral("/signup")).toString(), false, {}},
        {"to another page that fails", closed.Url(QStringLiteral("/post")).toString(), true,
         {AppResources::error_message_network()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before Open, as the browser may fetch the dialog as soon as the publish is
        // done.
        DialogLeadsTo(c.leadsTo);
        bool failed = false;
        // Open is used and not OpenShared, so that the listener below is attached before waiting
        // on the browser.
        const QPointer<GoogleExportPage> page = Open();
        ASSERT_TRUE(page);
        // The listener only notes failures and never clears the flag, so a later load that
        // succeeds cannot hide one. With the page as context, the connection ends when the page
        // does.
        QObject::connect(page->GoogleBrowser, &WebPageView::LoadEnded, page,
                         [&failed](const QUrl&, bool succeeded) { failed = failed || !succeeded; });
        if (c.goesBack) {
            EXPECT_TRUE(PumpShellUntil([&] { return !frame || !frame->IsOpen(); }, 20000));
        } else {
            // The failed load is awaited first, since finding the frame open before it would prove
            // nothing. The pause after it leaves time for a wrong close or message.
            ASSERT_TRUE(PumpShellUntil([&] { return failed; }, 20000));
            PumpShell(300);
            EXPECT_TRUE(frame && frame->IsOpen());
        }
        EXPECT_EQ(Messages(), c.messages);
        if (frame)
            frame->Close();
        EXPECT_TRUE(FrameClosed());
        DismissMessages();
    }
}

} // namespace
} // namespace Quorbel
