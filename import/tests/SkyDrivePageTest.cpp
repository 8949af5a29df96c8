/*
 * Drives a SkyDrivePage in the running shell against routed fake answers, then checks the list
 * shown, the requests sent and the sign-ins made. The fixture lays out a small folder tree and
 * writes the picture to upload. A test then puts a token into accounts, replaces routes where it
 * needs other answers, opens the page and pumps the shell until a list has arrived. Taps and back
 * presses move through two separate folder stacks, one per tab. Routes must be in place before the
 * step that loads from them, because a list is fetched as soon as its folder opens.
 */
#include "api/outside/SkyDriveDataModel.h"
#include "import/tests/support/MessagesShown.h"
#include "texts/AppResources.h"
#include "api/requests/RequestController.h"
#include "core/net/ImageDownloader.h"
#include "api/tests/outside/SecretOnDisk.h"
#include "core/files/WFileParameter.h"
#include "import/network/CloudFolderGrid.h"
#include "import/cloud/SkyDrivePage.h"
#include "import/tests/support/CloudPageFixture.h"
#include "import/tests/support/PictureFiles.h"
#include "shell/widgets/AutoComplateTextBox.h"
#include "shell/widgets/LoadingControl.h"

#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace Quorbel::Import {
namespace {

using nlohmann::json;
using namespace Testing;

// The fixture base gets this same text, and a successful fake sign-in stores it again. An equal
// token therefore does not show whether a sign-in took place, which is why the tests also count
// SignIns.
const QString Token = QStringLiteral("live-page-secret");

json Folder(const QString& id, const QString& name) { return {{"id", id.toStdString()}, {"name", name.toStdString()}, {"type", "folder"}}; }

// The folder tree is Trips > 2021 > Spring under the own root and Family > Party under the shared
// one. Folders that a test enters have at least one child, since Listed waits for rows. This class
// routes no listing for Work, Spring or Party, so a test that taps one of them has to add a route
// first.
class SkyDrivePageTest : public CloudPageFixture {
protected:
    SkyDrivePageTest() : CloudPageFixture(Token)
    {
        ListFolder("me/skydrive", {Folder("folder.trips", "Trips"), Folder("folder.work", "Work")});
        ListFolder("me/skydrive/shared", {Folder("folder.family", "Family")});
        ListFolder("folder.trips", {Folder("folder.2021", "2021")});
        ListFolder("folder.2021", {Folder("folder.spring", "Spring")});
        ListFolder("folder.family", {Folder("folder.party", "Party")});
        // Both members are declared further down but already hold their values here, as default
        // member initialisers run before the constructor body.
        WriteFile(IO::WFile(upload).FileFullPath(), picture);
    }

    void ListFolder(const QString& id, json data)
    {
        // The handler keeps its own copy of data because it is called long after this function
        // returned. It ignores offset and limit, so it suits lists that fit on one page; a list of
        // ten or more needs a handler that looks at the offset. Routing the same path again
        // replaces the earlier answer.
        service.Route("GET", "/v5.0/" + id + "/files", [data](const FakeRequest&) { return FakeAnswer::Json({{"data", data}}); });
    }

    SkyDrivePage* OpenPage(QVariantMap parameters = {})
    {
        // These inserts overwrite whatever the caller passed under the two keys, while other keys,
        // such as DesinationPipe, go through unchanged.
        parameters.insert(QStringLiteral("IsUpload"), true);
        parameters.insert(QStringLiteral("File"), IO::WFileParameter::ToParameter(IO::WFile(upload)));
        return Open<SkyDrivePage>(parameters);
    }
    // The list shown on the tab once its stack is depth levels deep and
    // its first page came.
    static bool Listed(const SkyDrivePage::Stack& stack, int depth)
    {
        // The depth is tested first, so Shown() is not asked for a model before the expected level
        // is there. An empty folder never satisfies the row count, so this cannot be used to wait
        // for one.
        return PumpShellUntil([&] {
            return stack.Depth() == depth && stack.Shown().model->rowCount() > 0 && !stack.Shown().model->IsLoadRunning();
        });
    }
    // Emits the grid's signal directly, so the tile need not be scrolled into view. A failed
    // assertion here returns from Tap alone and the test carries on, which is why callers check
    // the new depth with Listed afterwards.
    static void Tap(CloudFolderGrid* grid, const QString& name)
    {
        const QList<QListWidgetItem*> tiles = grid->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(tiles.size(), 1) << name.toStdString();
        emit grid->itemClicked(tiles.first());
    }
    QList<FakeRequest> Listings(const QString& id) const
    {
        // Keeps the order in which the requests came, so index 0 is the first page. Path holds no
        // query, hence pages of one folder match together, and the comparison is exact, so
        // "me/skydrive" does not pick up "me/skydrive/shared".
        QList<FakeRequest> found;
        for (const FakeRequest& request : service.Requests())
            if (request.Method == "GET" && request.Path == "/v5.0/" + id + "/files")
                found.append(request);
        return found;
    }
    QList<FakeRequest> Puts() const
    {
        // Takes a PUT to any path, so an upload sent to the wrong folder is counted as well.
        QList<FakeRequest> found;
        for (const FakeRequest& request : service.Requests())
            if (request.Method == "PUT")
                found.append(request);
        return found;
    }

    // The extension matters: the typed name has none, and the tests expect it from this file, so
    // "beach" goes up as beach.png.
    const QString upload = QStringLiteral("Temp/finished-live.png");
    const QByteArray picture = MakePicture({36, 24}, "png", QColor(40, 160, 90));
};

// Thirteen folders come as a page of ten and a page of three. The short second page has to end the
// loading, so exactly two listings are expected.
TEST_F(SkyDrivePageTest, TheOwnRootPagesByTenAndAsksForFoldersOnlyOnTheFirstPage)
{
    accounts->Tokens[OutsideAccount::Live] = Token;
    json first = json::array();
    json second = json::array();
    for (int i = 0; i < 10; ++i)
        first.push_back(Folder(QStringLiteral("f%1").arg(i), QStringLiteral("Album %1").arg(i)));
    for (int i = 10; i < 13; ++i)
        second.push_back(Folder(QStringLiteral("f%1").arg(i), QStringLiteral("Album %1").arg(i)));
    // Takes the place of the two-folder root from the constructor. Any offset other than "0" gets
    // the second page.
    service.Route("GET", "/v5.0/me/skydrive/files", [&](const FakeRequest& request) {
        return FakeAnswer::Json({{"data", request.QueryValue("offset") == "0" ? first : second}});
    });
    SkyDrivePage* page = OpenPage();
    ASSERT_TRUE(page);
    ASSERT_TRUE(Listed(page->Models(), 1));
    EXPECT_EQ(accounts->SignIns, 0);
    EXPECT_EQ(page->SelectedTab(), SkyDrivePage::ImportPageTab::MyPhotos);
    EXPECT_TRUE(page->SkyDriveAppBarGrid->isVisibleTo(page));

    // Scrolled to its end, the grid asks for the next page.
    QScrollBar* bar = page->MyPicGridView->verticalScrollBar();
    // The result is ignored on purpose. If the grid loads its second page without scrolling, the
    // count reaches 13 here and the scroll bar is left alone; otherwise it is moved below.
    PumpShellUntil([&] { return page->MyPicGridView->count() == 13; }, 300);
    if (page->MyPicGridView->count() < 13)
        bar->setValue(bar->maximum());
    ASSERT_TRUE(PumpShellUntil([&] { return page->MyPicGridView->count() == 13; }));
    const QList<FakeRequest> pages = Listings("me/skydrive");
    ASSERT_EQ(pages.size(), 2);
    // The second offset is the ten rows already fetched. Photos join the filter only from that
    // page on.
    struct Expected {
        const char* offset;
        const char* filter;
    } const expected[] = {{"0", "albums,folders"}, {"10", "albums,folders,photos"}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pages[i].QueryValue("limit"), "10");
        EXPECT_EQ(pages[i].QueryValue("offset"), expected[i].offset);
        EXPECT_EQ(pages[i].QueryValue("filter"), expected[i].filter);
        EXPECT_EQ(pages[i].Header("authorization"), "Bearer " + Token.toUtf8());
        EXPECT_FALSE(pages[i].RawTarget.contains(Token.toUtf8())) << "no token in the address";
    }
    // At the root the page's own back button closes it, as the back key does.
    page->BackButton->click();
    EXPECT_TRUE(Closed());
}

// Each tab has its own stack, and Path() and DataModel() follow the tab shown. The test goes two
// levels into the own files, wanders through the shared tab, and then expects the first stack
// untouched.
TEST_F(SkyDrivePageTest, TabsKeepTheirFoldersAndBackClimbsTheTabShown)
{
    accounts->Tokens[OutsideAccount::Live] = Token;
    SkyDrivePage* page = OpenPage();
    ASSERT_TRUE(page);
    ASSERT_TRUE(Listed(page->Models(), 1));
    Tap(page->MyPicGridView, "Trips");
    ASSERT_TRUE(Listed(page->Models(), 2));
    EXPECT_EQ(page->Path(), "folder.trips");

    page->SharedBtn->click();
    ASSERT_TRUE(Listed(page->SharedModels(), 1));
    EXPECT_FALSE(page->SkyDriveAppBarGrid->isVisibleTo(page));
    EXPECT_TRUE(page->SharedSection->isVisibleTo(page));
    Tap(page->GridView, "Family");
    ASSERT_TRUE(Listed(page->SharedModels(), 2));

    // Back on the shared tab climbs its own folders, not the own files'.
    BackKeyPressedEventArgs e;
    page->GoBack(e);
    EXPECT_TRUE(e.Handled);
    EXPECT_EQ(page->SharedModels().Depth(), 1);
    EXPECT_EQ(page->Models().Depth(), 2);
    EXPECT_EQ(page->GridView->item(0)->text(), "Family");

    // The own files come back as they were left, with no new request.
    const int trips = Listings("folder.trips").size();
    page->MyPhotosBtn->click();
    // Compares addresses: the page must show the very model that was left, not a new one with
    // equal rows.
    EXPECT_EQ(page->DataModel(), page->Models().Shown().model.get());
    EXPECT_EQ(page->Path(), "folder.trips");
    EXPECT_EQ(Listings("folder.trips").size(), trips);
    EXPECT_EQ(Listings("me/skydrive").size(), 1);

    // Two folders deep: three presses to close; the upload target follows.
    Tap(page->MyPicGridView, "2021");
    ASSERT_TRUE(Listed(page->Models(), 3));
    // Starting at depth 3, the first press gives depth 2 with folder.trips and the second gives
    // depth 1 with an empty path, which stands for the root. The third press, after the loop,
    // closes the page.
    struct Step {
        int depth;
        QString path;
    } const steps[] = {{2, "folder.trips"}, {1, ""}};
    for (const Step& step : steps) {
        BackKeyPressedEventArgs back;
        page->GoBack(back);
        EXPECT_EQ(page->Models().Depth(), step.depth);
        EXPECT_EQ(page->Path(), step.path);
        EXPECT_TRUE(frame);
    }
    BackKeyPressedEventArgs last;
    page->GoBack(last);
    // The press that closes the page counts as handled too, just like one that climbs a folder.
    EXPECT_TRUE(last.Handled);
    EXPECT_TRUE(Closed());
}

// Goes down to 2021 and one level back up, so a page that remembered the last folder entered
// rather than the one shown would upload into the wrong place.
TEST_F(SkyDrivePageTest, SaveAfterBackPutsThePictureIntoTheFolderShownUnderTheTypedName)
{
    accounts->Tokens[OutsideAccount::Live] = Token;
    // The route is written with the decoded path, while RawTarget below holds the encoded one: the
    // space becomes %20 and the question mark %3F. Unencoded, the question mark would start the
    // query and cut the name short.
    service.Route("PUT", "/v5.0/folder.trips/files/my photo?.png", [](const FakeRequest&) { return FakeAnswer::Json({{"id", "file.9"}}, 201); });
    SkyDrivePage* page = OpenPage();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->ImageNameTextBox->text().endsWith("_uploadimage"));
    ASSERT_TRUE(Listed(page->Models(), 1));
    Tap(page->MyPicGridView, "Trips");
    ASSERT_TRUE(Listed(page->Models(), 2));
    Tap(page->MyPicGridView, "2021");
    ASSERT_TRUE(Listed(page->Models(), 3));
    BackKeyPressedEventArgs e;
    page->GoBack(e);

    page->ImageNameTextBox->setText("my photo?");
    page->SaveBtn->click();
    ASSERT_TRUE(Closed());
    const QList<FakeRequest> puts = Puts();
    ASSERT_EQ(puts.size(), 1);
    EXPECT_EQ(puts.first().RawTarget, "/v5.0/folder.trips/files/my%20photo%3F.png") << "no token in the address";
    EXPECT_EQ(puts.first().Header("authorization"), "Bearer " + Token.toUtf8());
    EXPECT_EQ(puts.first().Body, picture);
    EXPECT_TRUE(PumpShellUntil([&] { return SuccessMessages() == 1; }));
}

// OneDrive refusing the token of an upload (401): the token leaves the
// keyring, the user is told, OneDrive's sign-in opens, and the page keeps the
// name typed for the next Save.
TEST_F(SkyDrivePageTest, ARefusedUploadSignsInToOneDriveAgainAndKeepsTheName)
{
    accounts->Tokens[OutsideAccount::Live] = Token;
    service.Route("PUT", "/v5.0/me/skydrive/files/beach.png", [](const FakeRequest&) { return FakeAnswer::Json({{"error", "no"}}, 401); });
    SkyDrivePage* page = OpenPage();
    ASSERT_TRUE(page);
    ASSERT_TRUE(Listed(page->Models(), 1));
    // Sets the count back so that the check below sees just the sign-ins caused by Save.
    accounts->SignIns = 0;
    page->ImageNameTextBox->setText("beach");
    page->SaveBtn->click();
    // Save is disabled as soon as it is pressed, and its coming back marks the end of the whole
    // attempt, sign-in included.
    EXPECT_FALSE(page->SaveBtn->isEnabled());
    ASSERT_TRUE(PumpShellUntil([&] { return page->SaveBtn->isEnabled(); }));
    EXPECT_EQ(Puts().size(), 1);
    EXPECT_EQ(accounts->SignIns, 1);
    EXPECT_EQ(accounts->Tokens[OutsideAccount::Live], Token) << "the new sign-in's token";
    EXPECT_EQ(Messages(QStringLiteral("Your session has ended. Sign in again to continue.")), 1);
    EXPECT_FALSE(page->LoadingControl->IsVisible());
    EXPECT_TRUE(frame);
    EXPECT_EQ(page->ImageNameTextBox->text(), "beach");
    // Neither count can be negative, so a sum of zero rules out both kinds of message.
    EXPECT_EQ(SuccessMessages() + NetworkMessages(), 0);
}

// An upload OneDrive fails says so and keeps the page for another Save.
TEST_F(SkyDrivePageTest, AFailedUploadSaysSoAndKeepsTheName)
{
    accounts->Tokens[OutsideAccount::Live] = Token;
    service.Route("PUT", "/v5.0/me/skydrive/files/beach.png", [](const FakeRequest&) { return FakeAnswer::Json({{"error", "down"}}, 503); });
    SkyDrivePage* page = OpenPage();
    ASSERT_TRUE(page);
    ASSERT_TRUE(Listed(page->Models(), 1));
    page->ImageNameTextBox->setText("beach");
    page->SaveBtn->click();
    ASSERT_TRUE(PumpShellUntil([&] { return Messages(QStringLiteral("The service could not handle the request. Try again later.")) == 1; }));
    // Waited for separately from the message, so the test does not depend on which of the two
    // comes first.
    ASSERT_TRUE(PumpShellUntil([&] { return page->SaveBtn->isEnabled(); }));
    // One request means the page did not repeat the upload by itself.
    EXPECT_EQ(Puts().size(), 1);
    EXPECT_TRUE(frame);
    EXPECT_EQ(page->ImageNameTextBox->text(), "beach");
    EXPECT_EQ(SuccessMessages(), 0);
}

TEST_F(SkyDrivePageTest, AnExpiredTokenSignsInExactlyOnceMore)
{
    accounts->Tokens[OutsideAccount::Live] = Token;
    // The expiry is told in the body, next to an empty data array, unlike the refused upload,
    // where the status says it. The route never recovers, so a page that signed in after each such
    // answer would go on without end.
    service.Route("GET", "/v5.0/folder.trips/files", [](const FakeRequest&) {
        return FakeAnswer::Json({{"data", json::array()}, {"error", {{"code", "request_token_expired"}, {"message", "expired"}}}});
    });
    SkyDrivePage* page = OpenPage();
    ASSERT_TRUE(page);
    ASSERT_TRUE(Listed(page->Models(), 1));
    Tap(page->MyPicGridView, "Trips");
    ASSERT_TRUE(PumpShellUntil([&] { return accounts->SignIns == 1; }));
    // Leaves time for a second sign-in to show up before the count is checked.
    PumpShell(200);
    EXPECT_EQ(accounts->SignIns, 1);
    EXPECT_EQ(accounts->Tokens[OutsideAccount::Live], Token);
    EXPECT_TRUE(frame);

    // A closed page no longer signs in for lists it does not show.
    page->GetNavigationHelper()->GoBack();
    ASSERT_TRUE(Closed());
    PumpShell(50);
    SkyDriveDataModel later(std::make_shared<RequestController>(service.Url("/v5.0/folder.trips/files"),
                                                                BaseRequestController::Type::Get),
                            accounts);
    // The token disappearing proves that the expired answer was handled. Only then does an
    // unchanged sign-in count mean something: the model drops the token, and nobody is left to
    // sign in again.
    ASSERT_TRUE(PumpShellUntil([&] { return !accounts->Tokens.contains(OutsideAccount::Live); }));
    PumpShell(100);
    EXPECT_EQ(accounts->SignIns, 1);
    EXPECT_EQ(FilesHolding(Token.toUtf8()), QStringList());
}

TEST_F(SkyDrivePageTest, ASignInWithoutATokenEndsWithOneNetworkError)
{
    // One sign-in is turned down, the other reports success but stores no token. Both must end
    // alike, with the page closed after a single attempt.
    for (const auto answer : {FakeCloudAccounts::SignIn::Refuses, FakeCloudAccounts::SignIn::SaysYesStoresNothing}) {
        SCOPED_TRACE(static_cast<int>(answer));
        accounts->Tokens.clear();
        accounts->SignIns = 0;
        accounts->Answer = answer;
        // The same words are not shown twice at once: each round starts with none.
        DismissMessages(*launched.app->Window());
        // Taken before opening, so that each round counts its own messages only.
        const int messages = NetworkMessages();
        ASSERT_TRUE(OpenPage());
        EXPECT_TRUE(Closed());
        PumpShell(100);
        EXPECT_EQ(accounts->SignIns, 1);
        EXPECT_EQ(NetworkMessages() - messages, 1);
    }
    // Without a token the page must not ask the service for anything, in either round.
    EXPECT_EQ(service.Requests().size(), 0);
}

TEST_F(SkyDrivePageTest, AChosenPhotoGoesOverAsAPrivateCopy)
{
    accounts->Tokens[OutsideAccount::Live] = Token;
    service.Route("GET", "/pics/lighthouse.png", [this](const FakeRequest&) { return FakeAnswer::Raw(picture, 200, "image/png"); });
    // The extra pair of braces makes an array holding one object, which is the form a listing's
    // data has.
    ListFolder("me/skydrive/shared", {{{"id", "photo.1"}, {"name", "Lighthouse"}, {"type", "photo"},
                                       {"source", service.Url("/pics/lighthouse.png").toString().toStdString()}}});
    // The page is given the pipe's name, not the object, and the chosen file is read back from
    // this end.
    const IO::Pipe<IO::WFile> pipe(QStringLiteral("onedrive page test pipe"));
    SkyDrivePage* page = OpenPage({{QStringLiteral("DesinationPipe"), pipe.Name()}});
    ASSERT_TRUE(page);
    ASSERT_TRUE(Listed(page->Models(), 1));
    page->SharedBtn->click();
    ASSERT_TRUE(Listed(page->SharedModels(), 1));
    Tap(page->GridView, "Lighthouse");
    ASSERT_TRUE(PumpShellUntil([&] { return pipe.Any(); }));
    const IO::WFile copy = pipe.Read();
    EXPECT_EQ(ReadFile(copy.FileFullPath()), picture);
    // Fetches the cached file for the same address to compare it with the copy. Canonical paths
    // resolve links, so two spellings of one file would still be found equal. A separate file
    // keeps changes to the copy out of the cache.
    const auto cached = Settle(ImageCache::ImageDownloader::PrefetchImageAsync(service.Url("/pics/lighthouse.png")));
    ASSERT_TRUE(cached.IsCompletedSuccessfully());
    ASSERT_TRUE(cached.Value().has_value());
    EXPECT_NE(QFileInfo(cached.Value()->FileFullPath()).canonicalFilePath(),
              QFileInfo(copy.FileFullPath()).canonicalFilePath());
    EXPECT_TRUE(Closed());
}

// A photo that does not come keeps the page and says why.
TEST_F(SkyDrivePageTest, AChosenPhotoThatDoesNotComeSaysWhy)
{
    accounts->Tokens[OutsideAccount::Live] = Token;
    // The name serves as tile text, trace label and part of the picture's path, so the two rounds
    // use different addresses. A 404 is expected to show the refused text and a 503 the failed
    // one.
    const struct {
        const char* name;
        FakeAnswer answer;
        QString shown;
    } cases[] = {
        {"Gone", FakeAnswer::Json({}, 404), AppResources::error_service_refused()},
        {"Broken", FakeAnswer::Json({}, 503), AppResources::error_service_failed()},
    };
    const IO::Pipe<IO::WFile> pipe(QStringLiteral("onedrive page test pipe"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A message left from the previous round would end the wait for a message below at once.
        DismissMessages(*launched.app->Window());
        const QString path = QStringLiteral("/pics/%1.png").arg(QLatin1String(c.name));
        const FakeAnswer answer = c.answer;
        service.Route("GET", path, [answer](const FakeRequest&) { return answer; });
        ListFolder("me/skydrive/shared", {{{"id", "photo.1"}, {"name", c.name}, {"type", "photo"},
                                           {"source", service.Url(path).toString().toStdString()}}});
        SkyDrivePage* page = OpenPage({{QStringLiteral("DesinationPipe"), pipe.Name()}});
        ASSERT_TRUE(page);
        ASSERT_TRUE(Listed(page->Models(), 1));
        page->SharedBtn->click();
        ASSERT_TRUE(Listed(page->SharedModels(), 1));
        Tap(page->GridView, QString::fromLatin1(c.name));
        ASSERT_TRUE(PumpShellUntil([&] { return !MessagesShown(*launched.app->Window()).isEmpty(); }));
        EXPECT_EQ(MessagesShown(*launched.app->Window()), QStringList{c.shown});
        // The pipe is shared by both rounds and must stay empty, so a failed download hands
        // nothing over.
        EXPECT_FALSE(pipe.Any());
    }
}

} // namespace
} // namespace Quorbel::Import
