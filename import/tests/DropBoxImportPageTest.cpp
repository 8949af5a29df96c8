/*
 * Drives the Dropbox import page through a fake Dropbox service and fake accounts, with no real
 * network. The fixture lays out a small folder tree, and each test opens the page in one of two
 * modes: upload, which posts a finished picture to the folder shown, or choose, which hands a
 * downloaded picture over through a pipe. Tests then tap tiles, go back or save, pump the shell
 * until the page settles, and check both the page's state and the requests the service recorded.
 * Routes, stored tokens and message counts are shared state, so many checks compare against a
 * count taken beforehand.
 */
#include "api/lists/ModelStates.h"
#include "import/tests/support/MessagesShown.h"
#include "texts/AppResources.h"
#include "api/outside/DropBoxDataModel.h"
#include "api/tests/outside/SecretOnDisk.h"
#include "core/files/WFileParameter.h"
#include "core/tests/support/HeldPort.h"
#include "import/network/CloudFolderGrid.h"
#include "import/cloud/DropBoxImportPage.h"
#include "import/tests/support/CloudPageFixture.h"
#include "import/tests/support/FakeDropbox.h"
#include "import/tests/support/PictureFiles.h"
#include "shell/widgets/AutoComplateTextBox.h"
#include "shell/widgets/LoadingControl.h"

#include <QFileInfo>
#include <QPushButton>

namespace Quorbel::Import {
namespace {

using nlohmann::json;
using namespace Testing;

const QString Token = QStringLiteral("dropbox-page-secret");

json File(const QString& path) { return DropboxFile(path); }
json Folder(const QString& path) { return DropboxFolder(path); }

// Holds the folder tree, the picture bytes and the upload answer shared by the tests. The default
// member initializers run before the constructor body, so picture, thumb and upload are ready when
// the routes and the file on disk are set up from them.
class DropBoxImportPageTest : public CloudPageFixture {
protected:
    DropBoxImportPageTest() : CloudPageFixture(Token)
    {
        // Two folders deep: / holds Albums, Albums holds 2020 and a picture.
        ListFolder("", {Folder("/Albums"), File("/cover.png")});
        ListFolder("/Albums", {Folder("/Albums/2020"), File("/Albums/lake.png")});
        ListFolder("/Albums/2020", {File("/Albums/2020/dune.png")});
        // Pictures need two routes each: the full file, which a choice downloads, and the
        // thumbnail, which has different bytes, so a mix-up of the two would fail the comparisons
        // with picture.
        for (const QString& path : {QStringLiteral("/cover.png"), QStringLiteral("/Albums/lake.png"),
                                    QStringLiteral("/Albums/2020/dune.png")}) {
            Serve("/content/1/files/dropbox" + path, picture);
            Serve("/content/1/thumbnails/dropbox" + path, thumb);
        }
        // The handlers capture this and read uploadStatus when a request arrives, not when the
        // route is set. A test can therefore change the answer between two saves without routing
        // again.
        service.Route("POST", "/content/1/files/dropbox", [this](const FakeRequest&) { return FakeAnswer::Json({}, uploadStatus); });
        service.Route("POST", "/content/1/files/dropbox/Albums", [this](const FakeRequest&) { return FakeAnswer::Json({}, uploadStatus); });
        service.Route("POST", "/content/1/files/dropbox/Albums/2020", [this](const FakeRequest&) { return FakeAnswer::Json({}, uploadStatus); });
        // Upload mode reads its picture from disk, so the file has to exist before a page is
        // opened with it.
        WriteFile(IO::WFile(upload).FileFullPath(), picture);
    }

    void ListFolder(const QString& path, json contents) { ServeDropboxFolder(service, Token, path, std::move(contents)); }
    void Serve(const QString& path, const QByteArray& bytes) { ServeDropboxPicture(service, Token, path, bytes); }

    // The mode decides which second parameter goes along: an upload gets the file to send, a
    // choice gets the name of the pipe that the test reads afterwards. The parameter keys must
    // match the page's spelling exactly, odd as one of them looks.
    DropBoxImportPage* OpenPage(bool isUpload)
    {
        QVariantMap parameters{{QStringLiteral("IsUpload"), isUpload}};
        if (isUpload)
            parameters.insert(QStringLiteral("File"), IO::WFileParameter::ToParameter(IO::WFile(upload)));
        else
            parameters.insert(QStringLiteral("DesinationPipe"), pipe.Name());
        return Open<DropBoxImportPage>(parameters);
    }
    // The listing shown once the stack is depth levels deep and its answer
    // came.
    static const DropBoxDataModel* Shown(const DropBoxImportPage& page, int depth)
    {
        // Rows or a visible network error count as an answer, so a folder that lists nothing and
        // reports no error would use up the whole wait. The wait's result is dropped: a non-null
        // return proves the depth, while the tile and row checks in the tests prove the content.
        PumpShellUntil([&] {
            return page.Models().Depth() == depth && page.DataModel()
                && (page.DataModel()->rowCount() > 0
                    || page.DataModel()->States()->NetworkErrorVisibility() == Platform::Visibility::Visible);
        });
        return page.Models().Depth() == depth ? page.DataModel() : nullptr;
    }
    // Taps the grid's tile that names the entry, as the user does.
    static void Tap(DropBoxImportPage& page, const QString& name)
    {
        const QList<QListWidgetItem*> tiles = page.DropBoxGridView->findItems(name, Qt::MatchExactly);
        // A fatal assertion in a helper leaves the helper, not the calling test. With a missing or
        // doubled name nothing is tapped, and the test runs on to its next check.
        ASSERT_EQ(tiles.size(), 1) << name.toStdString();
        emit page.DropBoxGridView->itemClicked(tiles.first());
    }
    // Where nothing listens: Dropbox's content address when it cannot be had.
    const HeldPort closedContent;
    // Dropbox's addresses with nothing listening at its content address.
    std::shared_ptr<FakeRequestSession> Unreachable() const
    {
        // Just the content address moves to the closed port. Listings still go to the fake
        // service, so a failure under this session comes from the transfer and not from browsing.
        QUrl nowhere = service.Url("/content/1/");
        nowhere.setPort(closedContent.Port());
        auto session = std::make_shared<FakeRequestSession>();
        session->ServiceAddresses.SetBaseAddress(OutsideService::Dropbox, service.Url("/1/"));
        session->ServiceAddresses.SetBaseAddress(OutsideService::DropboxContent, nowhere);
        return session;
    }
    // Counts POST requests to whatever path since the service started, refused ones included. A
    // test that saves several times has to compare with an earlier count.
    int Uploads() const
    {
        int count = 0;
        for (const FakeRequest& request : service.Requests())
            count += request.Method == "POST";
        return count;
    }

    const IO::Pipe<IO::WFile> pipe{QStringLiteral("dropbox page test pipe")};
    const QString upload = QStringLiteral("Temp/finished.png");
    const QByteArray picture = MakePicture({40, 30}, "png", QColor(200, 90, 20));
    const QByteArray thumb = MakePicture({10, 8}, "png", QColor(200, 90, 20));
    int uploadStatus = 200;
};

// Walks from the root to /Albums/2020 and back one level before saving, so the upload path shows
// whether the page follows the folder on screen or the deepest one visited.
TEST_F(DropBoxImportPageTest, UploadModeIgnoresPicturesAndSavesIntoTheFolderShownAfterBack)
{
    accounts->Tokens[OutsideAccount::Dropbox] = Token;
    DropBoxImportPage* page = OpenPage(true);
    ASSERT_TRUE(page);
    ASSERT_NE(Shown(*page, 1), nullptr);
    EXPECT_TRUE(page->DropBoxAppBarGrid->isVisibleTo(page));
    EXPECT_TRUE(page->ImageNameTextBox->text().endsWith("_uploadimage"));
    EXPECT_EQ(service.RequestCount("/1/metadata/dropbox"), 1);

    // A picture does not answer a tap in upload mode.
    Tap(*page, "cover.png");
    // There is no event to wait for when nothing should happen, so the shell runs for a while to
    // let a wrongly started download reach the service before the count is checked.
    PumpShell(100);
    EXPECT_EQ(service.RequestCount("/content/1/files/dropbox/cover.png"), 0);
    EXPECT_EQ(page->Models().Depth(), 1);
    ASSERT_TRUE(frame);

    Tap(*page, "Albums");
    ASSERT_NE(Shown(*page, 2), nullptr);
    Tap(*page, "2020");
    ASSERT_NE(Shown(*page, 3), nullptr);
    EXPECT_EQ(page->Path(), "/Albums/2020");
    page->PageBackButton->click();
    ASSERT_NE(Shown(*page, 2), nullptr);
    EXPECT_EQ(page->DropBoxGridView->item(0)->text(), "2020");

    page->ImageNameTextBox->setText("lake view");
    page->SaveBtn->click();
    ASSERT_TRUE(Closed());
    ASSERT_EQ(Uploads(), 1);
    const FakeRequest& sent = service.LastRequest();
    // Going back from /Albums/2020 left /Albums on screen, so that is where the picture must land.
    EXPECT_EQ(sent.Path, "/content/1/files/dropbox/Albums");
    EXPECT_EQ(sent.Header("Authorization"), QByteArray("Bearer ") + Token.toUtf8());
    // The token belongs in the Authorization header alone; in the request target it would be part
    // of the address.
    EXPECT_FALSE(sent.RawTarget.contains(Token.toUtf8()));
    const QList<FakeFormPart> parts = sent.MultipartParts();
    ASSERT_EQ(parts.size(), 1);
    // The name was typed without an extension; the page adds the one of the uploaded file, so
    // "lake view" is sent as "lake view.png".
    EXPECT_TRUE(parts.first().Disposition.contains("filename=\"lake view.png\"")) << parts.first().Disposition.constData();
    EXPECT_EQ(parts.first().Body, picture);
    EXPECT_TRUE(PumpShellUntil([&] { return SuccessMessages() == 1; }));
    EXPECT_EQ(FilesHolding(Token.toUtf8()), QStringList());
}

// A Save that Dropbox does not confirm says why; the page keeps its picture,
// folder and name, so that the next Save sends them again.
TEST_F(DropBoxImportPageTest, AnUnconfirmedUploadSaysWhyAndTheNextSaveSendsTheSamePicture)
{
    accounts->Tokens[OutsideAccount::Dropbox] = Token;
    struct Failure {
        const char* name;
        std::optional<FakeAnswer> answer; // none: nothing listens at Dropbox's address
        QString said;
    } const failures[] = {
        {"refused", FakeAnswer::Json({{"error", "quota"}}, 403), AppResources::error_service_refused()},
        {"failed", FakeAnswer::Json({{"error", "down"}}, 500), AppResources::error_service_failed()},
        {"unreadable", FakeCommunityService::FailureOf(QStringLiteral("garbage")), AppResources::error_answer_unreadable()},
        {"unreachable", std::nullopt, AppResources::no_network()},
    };
    DropBoxImportPage* page = OpenPage(true);
    ASSERT_TRUE(page);
    ASSERT_NE(Shown(*page, 1), nullptr);
    Tap(*page, "Albums");
    ASSERT_NE(Shown(*page, 2), nullptr);
    page->ImageNameTextBox->setText("lake view");
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.name);
        // Each round starts with a stored token, so what one failure does to the account cannot
        // decide the outcome of the next.
        accounts->Tokens[OutsideAccount::Dropbox] = Token;
        // The unreachable session stays installed for as long as this pointer holds it. It is
        // released after the message has come, because the later saves must reach the fake service
        // again.
        std::unique_ptr<FakeRequestSession::Installation> away;
        if (failure.answer)
            service.Fail("/content/1/files/dropbox/Albums", *failure.answer, 1);
        else
            away = FakeRequestSession::Install(Unreachable());
        const int messages = Messages(failure.said);
        const int uploads = Uploads();
        page->SaveBtn->click();
        ASSERT_TRUE(PumpShellUntil([&] { return Messages(failure.said) == messages + 1; }));
        PumpShellUntil([&] { return !page->LoadingControl->IsVisible(); });
        away.reset();
        EXPECT_FALSE(page->LoadingControl->IsVisible());
        // An answered failure was received and counts as one more POST; with nothing listening,
        // the request never arrives and the count stays as it was.
        EXPECT_EQ(Uploads(), uploads + (failure.answer ? 1 : 0));
        ASSERT_TRUE(frame) << "the page stays";
        EXPECT_EQ(page->Path(), "/Albums");
        EXPECT_EQ(page->ImageNameTextBox->text(), "lake view");
        EXPECT_EQ(SuccessMessages(), 0);
        DismissMessages(*launched.app->Window());
    }
    page->SaveBtn->click();
    ASSERT_TRUE(Closed());
    EXPECT_EQ(service.LastRequest().MultipartParts().value(0).Body, picture);
    EXPECT_TRUE(PumpShellUntil([&] { return SuccessMessages() == 1; }));
    // Of the refusals, a 403 must not be taken for an ended session: none of these failures may
    // open the sign-in.
    EXPECT_EQ(accounts->SignIns, 0);
}

// Dropbox refusing the token (401) ends that session as the community's
// does: the token leaves the keyring, the user is told, Dropbox's sign-in
// opens, and the page keeps its folder and name for the next Save, which
// goes once with the new token.
TEST_F(DropBoxImportPageTest, ARefusedUploadSignsInToDropboxAgainAndKeepsTheFolderAndName)
{
    accounts->Tokens[OutsideAccount::Dropbox] = Token;
    // Listings have their own routes and still succeed, so the page can be browsed normally and
    // the first 401 comes from the save.
    uploadStatus = 401;
    DropBoxImportPage* page = OpenPage(true);
    ASSERT_TRUE(page);
    ASSERT_NE(Shown(*page, 1), nullptr);
    Tap(*page, "Albums");
    ASSERT_NE(Shown(*page, 2), nullptr);
    // Starts the count afresh, so that the sign-in awaited below can only come from the refused
    // save.
    accounts->SignIns = 0;
    page->ImageNameTextBox->setText("lake view");
    page->SaveBtn->click();
    ASSERT_TRUE(PumpShellUntil([&] { return accounts->SignIns == 1; }));
    PumpShellUntil([&] { return !page->LoadingControl->IsVisible(); });
    EXPECT_FALSE(page->LoadingControl->IsVisible());
    // The refused upload is not repeated by itself after the sign-in; the second POST comes from
    // the user's next save.
    ASSERT_EQ(Uploads(), 1);
    EXPECT_EQ(Messages(QStringLiteral("Your session has ended. Sign in again to continue.")), 1);
    EXPECT_EQ(SuccessMessages() + NetworkMessages(), 0);
    ASSERT_TRUE(frame) << "the page stays";
    EXPECT_EQ(page->Path(), "/Albums");
    EXPECT_EQ(page->ImageNameTextBox->text(), "lake view");

    uploadStatus = 200;
    page->SaveBtn->click();
    ASSERT_TRUE(Closed());
    ASSERT_EQ(Uploads(), 2);
    EXPECT_EQ(service.LastRequest().Path, "/content/1/files/dropbox/Albums");
    EXPECT_TRUE(service.LastRequest().MultipartParts().value(0).Disposition.contains("filename=\"lake view.png\""));
    EXPECT_TRUE(PumpShellUntil([&] { return SuccessMessages() == 1; }));
    EXPECT_EQ(accounts->SignIns, 1);
}

// A listing Dropbox answers with 401 (a token it no longer takes) signs in
// to Dropbox once and asks for the same folder again with the new token.
TEST_F(DropBoxImportPageTest, ARefusedListingSignsInAgainAndListsTheSameFolder)
{
    accounts->Tokens[OutsideAccount::Dropbox] = QStringLiteral("a token Dropbox no longer takes");
    DropBoxImportPage* page = OpenPage(false);
    ASSERT_TRUE(page);
    ASSERT_TRUE(PumpShellUntil([&] { return accounts->SignIns == 1; }));
    // The root holds two entries, Albums and cover.png, so two rows mean that the repeated request
    // was answered in full.
    ASSERT_TRUE(PumpShellUntil([&] { return page->DataModel() && page->DataModel()->rowCount() == 2; }));
    EXPECT_EQ(accounts->Tokens[OutsideAccount::Dropbox], Token);
    // The repeated listing must fill the level already open. Pushing a second one would make the
    // user press back twice to leave the root.
    EXPECT_EQ(page->Models().Depth(), 1);
    EXPECT_EQ(page->DropBoxGridView->item(0)->text(), "Albums");
    EXPECT_EQ(Messages(QStringLiteral("Your session has ended. Sign in again to continue.")), 1);
    // One request refused with the old token and one answered with the new one.
    EXPECT_EQ(service.RequestCount("/1/metadata/dropbox"), 2);
    PumpShell(100);
    EXPECT_EQ(accounts->SignIns, 1);
}

// Climbs from depth 3 to 1 without pumping the shell, picks a picture at the root, then opens a
// second page to see that back at depth 1 closes it.
TEST_F(DropBoxImportPageTest, ChoosingHandsOverAPrivateCopyAndBackClimbsBeforeClosing)
{
    accounts->Tokens[OutsideAccount::Dropbox] = Token;
    DropBoxImportPage* page = OpenPage(false);
    ASSERT_TRUE(page);
    ASSERT_NE(Shown(*page, 1), nullptr);
    EXPECT_FALSE(page->DropBoxAppBarGrid->isVisibleTo(page));

    // Two folders deep: three presses to close, each showing the level above.
    Tap(*page, "Albums");
    ASSERT_NE(Shown(*page, 2), nullptr);
    Tap(*page, "2020");
    ASSERT_NE(Shown(*page, 3), nullptr);
    struct Step {
        int depth;
        QString path;
        QString firstTile;
    } const steps[] = {{2, "/Albums", "2020"}, {1, "", "Albums"}};
    // Taken once the deepest folder is shown, so a listing or thumbnail fetched again on the way
    // up would make the later comparison fail.
    const int requests = service.Requests().size();
    for (const Step& step : steps) {
        BackKeyPressedEventArgs e;
        page->GoBack(e);
        EXPECT_TRUE(e.Handled);
        EXPECT_EQ(page->Models().Depth(), step.depth);
        EXPECT_EQ(page->Path(), step.path);
        // Must be fatal: on an empty grid item(0) is null and the next line would dereference it.
        ASSERT_GT(page->DropBoxGridView->count(), 0);
        EXPECT_EQ(page->DropBoxGridView->item(0)->text(), step.firstTile);
        EXPECT_TRUE(frame);
    }
    // The levels come back as they were loaded.
    EXPECT_EQ(service.Requests().size(), requests);

    Tap(*page, "cover.png");
    ASSERT_TRUE(PumpShellUntil([&] { return pipe.Any(); }));
    const IO::WFile copy = pipe.Read();
    EXPECT_EQ(ReadFile(copy.FileFullPath()), picture);
    ASSERT_TRUE(Closed());
    // The cached download stays the cache's own.
    Content cover;
    // Asks for the same picture by path and type, as a second user of the cache would, to get the
    // cached file's location and compare it with the copy from the pipe.
    cover.path = QStringLiteral("/cover.png");
    cover.mime_type = QStringLiteral("image/png");
    const auto cached = Settle(cover.GetFileAsync(Token));
    ASSERT_TRUE(cached.IsCompletedSuccessfully());
    ASSERT_TRUE(cached.Value().has_value());
    // Canonical paths resolve links and relative parts, so one file reached by two spellings
    // cannot pass as two files.
    EXPECT_NE(QFileInfo(cached.Value()->FileFullPath()).canonicalFilePath(),
              QFileInfo(copy.FileFullPath()).canonicalFilePath());
    EXPECT_EQ(ReadFile(cached.Value()->FileFullPath()), picture);

    // Back at the root closes the page.
    DropBoxImportPage* again = OpenPage(false);
    ASSERT_TRUE(again);
    ASSERT_NE(Shown(*again, 1), nullptr);
    BackKeyPressedEventArgs e;
    again->GoBack(e);
    EXPECT_TRUE(e.Handled);
    EXPECT_TRUE(Closed());
}

// With no token stored, opening the page has to sign in first. If a token comes of it, the root is
// listed once with no error; otherwise the page closes by itself with one network error and no
// listing.
TEST_F(DropBoxImportPageTest, SignInListsTheRootOnceOrEndsWithOneNetworkError)
{
    struct Case {
        FakeCloudAccounts::SignIn answer;
        bool lists;
    } const cases[] = {
        {FakeCloudAccounts::SignIn::Stores, true},
        {FakeCloudAccounts::SignIn::Refuses, false},
        {FakeCloudAccounts::SignIn::SaysYesStoresNothing, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        accounts->Tokens.clear();
        accounts->SignIns = 0;
        accounts->Answer = c.answer;
        // The same words are not shown twice at once: each round starts with none.
        DismissMessages(*launched.app->Window());
        // The service and the messages outlive a round, so both counts are taken before the page
        // opens and the checks use the difference.
        const int listings = service.RequestCount("/1/metadata/dropbox");
        const int messages = NetworkMessages();
        DropBoxImportPage* page = OpenPage(true);
        ASSERT_TRUE(page);
        if (c.lists) {
            ASSERT_NE(Shown(*page, 1), nullptr);
            EXPECT_TRUE(page->DropBoxAppBarGrid->isVisibleTo(page));
            // A page that listed stays open until the test leaves it, whereas the other two cases
            // must close unaided; the check for Closed below covers both.
            page->GetNavigationHelper()->GoBack();
        }
        EXPECT_TRUE(Closed());
        EXPECT_EQ(accounts->SignIns, 1);
        EXPECT_EQ(service.RequestCount("/1/metadata/dropbox") - listings, c.lists ? 1 : 0);
        EXPECT_EQ(NetworkMessages() - messages, c.lists ? 0 : 1);
    }
}

// A download that fails keeps the folder and says why: Dropbox refused the
// file, failed, or sent something that is no picture.
TEST_F(DropBoxImportPageTest, AListingThatIsNotJsonShowsTheErrorStateAndAFailedDownloadKeepsTheFolder)
{
    accounts->Tokens[OutsideAccount::Dropbox] = Token;
    const struct {
        const char* file;
        FakeAnswer answer;
        QString shown;
    } downloads[] = {
        {"gone.png", FakeAnswer::Json({}, 404), AppResources::error_service_refused()},
        {"broken.png", FakeAnswer::Json({}, 500), AppResources::error_service_failed()},
        {"page.png", FakeAnswer::Raw("<html>maintenance</html>", 200, "text/html"), AppResources::error_answer_unreadable()},
    };
    for (const auto& c : downloads) {
        SCOPED_TRACE(c.file);
        DismissMessages(*launched.app->Window());
        // Replaces the root listing with the one file of this round, so its tile is there to tap.
        ListFolder("", {File(QStringLiteral("/") + c.file)});
        // The route keeps its handler after this round ends, so the handler captures its own copy
        // of the answer.
        const FakeAnswer answer = c.answer;
        service.Route("GET", QStringLiteral("/content/1/files/dropbox/") + c.file,
                      [answer](const FakeRequest&) { return answer; });
        DropBoxImportPage* page = OpenPage(false);
        ASSERT_TRUE(page);
        ASSERT_NE(Shown(*page, 1), nullptr);
        Tap(*page, QString::fromLatin1(c.file));
        ASSERT_TRUE(PumpShellUntil([&] { return !MessagesShown(*launched.app->Window()).isEmpty(); }));
        // Comparing the whole list also rules out a second message. The HTML page arrives with
        // status 200, so the status alone cannot make a download count as a picture.
        EXPECT_EQ(MessagesShown(*launched.app->Window()), QStringList{c.shown});
        EXPECT_TRUE(PumpShellUntil([&] { return !page->LoadingControl->IsVisible(); }));
        EXPECT_FALSE(pipe.Any());
        EXPECT_TRUE(frame);
    }

    // Set after the loop, since the downloads above need a root that lists. From here the root
    // answers 200 with a body that is not JSON.
    service.Route("GET", "/1/metadata/dropbox", [](const FakeRequest&) {
        return FakeAnswer::Raw("<html>maintenance</html>", 200, "text/html");
    });
    DropBoxImportPage* broken = OpenPage(false);
    ASSERT_TRUE(broken);
    // No rows can come here, so the wait ends through the visible network error.
    const DropBoxDataModel* root = Shown(*broken, 1);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->States()->NetworkErrorVisibility(), Platform::Visibility::Visible);
    EXPECT_EQ(broken->DropBoxGridView->count(), 0);
}

} // namespace
} // namespace Quorbel::Import
