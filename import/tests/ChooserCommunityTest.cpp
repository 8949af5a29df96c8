/*
 * Drives the photo chooser through its network sources and checks what it lists, asks for, says
 * and hands over. The fixture's constructor points the community service, Facebook and Instagram
 * at local fake servers and gives them default answers, which a test may replace before it opens a
 * source. A test then opens a source by name, waits in Shown for the listing to settle, picks a
 * tile, and looks at the file in the pipe, the collage or the message boxes. Counters such as
 * closes run on through a whole test, so loops compare them with a value taken beforehand. The
 * last tests run the popup around the chooser and click its own buttons.
 */
#include "api/answers/FailureText.h"
#include "api/oauth/InstagramOAuthUtils.h"
#include "import/tests/support/MessagesShown.h"
#include "api/outside/FbDataModel.h"
#include "api/outside/FbSessionManager.h"
#include "api/outside/InstagramDataModel.h"
#include "api/records/community/Photo.h"
#include "api/tests/actions/FakeSignInGate.h"
#include "api/tests/functions/SignedInSession.h"
#include "core/async/FireAndForget.h"
#include "api/tests/support/FakeGraph.h"
#include "controls/network/NetworkErrorControl.h"
#include "controls/popups/ChoosePicNew.h"
#include "import/chooser/InstallPhotoChooser.h"
#include "core/net/ImageDownloader.h"
#include "import/network/CommunityPhotoLists.h"
#include "import/tests/support/ChooserCloudFixture.h"
#include "foundation/settings/LocalStorageManager.h"
#include "texts/AppResources.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QPushButton>
#include <QTest>

namespace Quorbel::Controls {
namespace {

using nlohmann::json;
using namespace Testing;

const QString Token = QStringLiteral("network-chooser-secret");
const QString OwnPath = QStringLiteral("/users/photos/show/me.json");
const QString SearchPath = QStringLiteral("/photos/search.json");
// The id occurs again inside InstagramPath. Tests store this value under the user id key and the
// route is registered at that path, so the two must change together or the listing asks an address
// with no route.
const QString InstagramUser = QStringLiteral("ig-7");
const QString InstagramPath = QStringLiteral("/v1/users/ig-7/media/recent/");

// The chooser's network sources against loopback stand-ins: the community
// service (own photos and the Reworkable search), the Graph API and
// Instagram, with the accounts in memory.
class ChooserCommunityTest : public ChooserCloudFixture {
protected:
    ChooserCommunityTest() : ChooserCloudFixture(Token)
    {
        // The community service and Instagram share one fake server and are told apart by path,
        // while the Graph API has a server of its own. A count of the Graph server's requests
        // therefore holds nothing from the other two.
        session->BaseAddress = service.BaseUrl();
        session->ServiceAddresses.SetBaseAddress(OutsideService::Facebook, graph.Service.BaseUrl());
        session->ServiceAddresses.SetBaseAddress(OutsideService::Instagram, service.BaseUrl());
        // Errors reported through the first callback are gathered in graphErrors, which tests
        // expect to be empty even when a list fails. The callback captures this fixture, so the
        // destructor has to take the manager down again.
        FbSessionManager::SetInstance(std::make_shared<FbSessionManager>(
            accounts, [this](const QString& text) { graphErrors << text; }, [](const QString&) {}));

        // The two own photos differ in what earns a credit: own-1 has no tag and a plain title,
        // own-2 has the tag in mixed case. The pick test relies on this order, rows 0 and 1.
        RoutePhotos(OwnPath, [this](const FakeRequest&) {
            return json::array({Community("own-1", {}, "a walk"), Community("own-2", {"ReWorkable"}, "a pier")});
        });
        // The first photo's id repeats the query, so its tile tells which search filled the grid:
        // an empty q gives rwk-all and "sea" gives rwk-sea. A test that searches for another word
        // needs that id in the picture loop below as well.
        RoutePhotos(SearchPath, [this](const FakeRequest& request) {
            const std::string query = request.QueryValue("q").toStdString();
            return json::array({Community("rwk-" + (query.empty() ? std::string("all") : query), {}, "free #REWORKABLE"),
                                Community("plain", {"sea"}, "no credit here")});
        });
        // A community photo's rendition is its address with "?r240x240".
        for (const char* name : {"own-1", "own-2", "rwk-all", "rwk-sea", "plain", "fb-1", "ig-1"}) {
            // One route answers both forms of the address, the small image when the query holds
            // r240x240 and the full one otherwise. Tests tell a picked original from its rendition
            // by comparing bytes with picture.
            service.Route("GET", QStringLiteral("/pics/%1.png").arg(name), [this](const FakeRequest& request) {
                return FakeAnswer::Raw(request.Query.hasQueryItem("r240x240") ? thumb : picture, 200, "image/png");
            });
            Serve(QStringLiteral("/pics/%1-small.png").arg(name), thumb);
        }

        graph.Albums = [](const FakeRequest&) {
            return json{{"data", {{{"id", "album-1"}, {"name", "Summer"}}, {{"id", "album-2"}, {"name", "Winter"}}}}};
        };
        // The album photo's pictures live on the community server, because Address builds on
        // service. Loading them leaves the Graph server's request count unchanged.
        graph.SetAlbumPhotos("album-1", json{{"data", {{{"id", "fb-1"}, {"picture", Address("/pics/fb-1-small.png")}}}}});
        // The order matters: the full image comes first and the small one second. The collage test
        // expects the file's bytes from the first and the canvas from the second.
        graph.SetImages("fb-1", {QString::fromStdString(Address("/pics/fb-1.png")),
                                 QString::fromStdString(Address("/pics/fb-1-small.png"))});

        // A request without max_id gets the single post ig-1; one with max_id gets an empty page,
        // which ends the list. Without that second answer the same post would come again for each
        // further page.
        service.Route("GET", InstagramPath, [this](const FakeRequest& request) {
            json data = json::array();
            if (!request.Query.hasQueryItem("max_id"))
                data.push_back({{"id", "ig-1"},
                                {"images", {{"standard_resolution", {{"url", Address("/pics/ig-1.png")}}},
                                            {"thumbnail", {{"url", Address("/pics/ig-1-small.png")}}}}}});
            return FakeAnswer::Json({{"data", data}});
        });
    }
    ~ChooserCommunityTest() override
    {
        // The manager and the stored user id belong to the whole process and not to this fixture.
        // Left in place, the manager would keep a callback into a destroyed object and the id
        // would sign the next test's Instagram in halfway.
        FbSessionManager::SetInstance(nullptr);
        LocalStorageManager::RemoveValue(InstagramOAuthUtils::keyUserId);
    }

    // Opens the source by its entry once the header's arrow may turn again:
    // each source opened closes the list with a turn of its own.
    static void Open(ChoosePicControlNew& chooser, const QString& name)
    {
        ArrowTurned(chooser);
        OpenSource(chooser, name);
    }

    std::string Address(const QString& path) const { return service.Url(path).toString().toStdString(); }

    // The picture address is derived from the id, so "own-1" becomes /pics/own-1.png on the fake
    // server. An id whose picture a test wants to download must be one of the names routed in the
    // constructor.
    json Community(const std::string& id, const QStringList& tags, const std::string& title) const
    {
        json tagList = json::array();
        for (const QString& tag : tags)
            tagList.push_back(tag.toStdString());
        return {{"id", id},
                {"type", "photo"},
                {"title", title},
                {"tags", tagList},
                {"url", Address(QString::fromStdString("/pics/" + id + ".png"))}};
    }

    // A community list answering its first page; the pages after it are empty.
    void RoutePhotos(const QString& path, std::function<json(const FakeRequest&)> firstPage)
    {
        // The callback is moved into the route, since requests arrive long after this method has
        // returned. Only the offset "0" reaches it; a request for offset 30 gets a successful
        // answer with an empty list.
        service.Route("GET", path, [firstPage = std::move(firstPage)](const FakeRequest& request) {
            const json photos = request.QueryValue("offset") == "0" ? firstPage(request) : json::array();
            return FakeAnswer::Json({{"status", "success"}, {"response", photos}});
        });
    }

    void Serve(const QString& path, const QByteArray& bytes)
    {
        // The bytes are captured by value because the route outlives the call, and the argument
        // may be a temporary.
        service.Route("GET", path, [bytes](const FakeRequest&) { return FakeAnswer::Raw(bytes, 200, "image/png"); });
    }

    // The listing shown once it holds rows and the indicator went down.
    template<class Model>
    static const Model* Shown(ChoosePicControlNew& chooser, int rows)
    {
        // The listing is fetched anew at each look, since opening a source or an album replaces
        // it. The cast gives null while a listing of another type is still shown, so a leftover of
        // the previous source does not count. Own photos and the feed share a type, and both have
        // two rows by default; tests that must tell them apart look at the first id.
        const auto shown = [&] { return dynamic_cast<const Model*>(ShownListing(chooser)); };
        PumpUntil([&] { return shown() && shown()->rowCount() == rows && !chooser.LoadControl->isVisible(); });
        // The wait may also end by running out of time, so the rows are checked once more. Callers
        // get null in that case and stop at their ASSERT_TRUE.
        return shown() && shown()->rowCount() == rows ? shown() : nullptr;
    }
    static const QAbstractItemModel* ShownListing(ChoosePicControlNew& chooser) { return chooser.ShownListing().get(); }

    QStringList Queries() const
    {
        QStringList queries;
        for (const FakeRequest& request : service.RequestsTo(SearchPath))
            queries << (request.Query.hasQueryItem("q") ? request.QueryValue("q") : QStringLiteral("<none>"));
        return queries;
    }

    // The message boxes with that text on the window now: boxes close by
    // themselves, so a test compares the boxes, not their number.
    QList<const MessagePopup*> Messages(const QString& text) const
    {
        QList<const MessagePopup*> shown;
        for (const MessagePopup* message : launched.app->Window()->findChildren<MessagePopup*>())
            if (message->Text() == text)
                shown << message;
        return shown;
    }
    // If one box was up before and has closed while another opened, the number is 1 both times,
    // yet the new box is not in the earlier list and is found here.
    bool ShowsANewOne(const QString& text, const QList<const MessagePopup*>& before) const
    {
        for (const MessagePopup* message : Messages(text))
            if (!before.contains(message))
                return true;
        return false;
    }

    // What the pipe got, once the host was asked to close.
    IO::WFile Handed(int closesBefore)
    {
        // The caller reads closes before its click: with 3 taken then, this waits for 4. The
        // checks are EXPECT because ASSERT cannot be used in a function that returns a value; on
        // failure an empty file goes back and the caller's own checks fail too.
        EXPECT_TRUE(PumpUntil([&] { return closes == closesBefore + 1; }));
        EXPECT_TRUE(pipe.Any());
        return pipe.Any() ? pipe.Read() : IO::WFile();
    }

    FakeGraph graph;
    QStringList graphErrors;
    // Members are built in the order written, and installedHere installs this session, so the
    // session must stand before it. The constructor's body runs after both and can still set the
    // addresses.
    std::shared_ptr<FakeRequestSession> session = std::make_shared<FakeRequestSession>();
    std::unique_ptr<FakeRequestSession::Installation> installedHere = FakeRequestSession::Install(session);
    // Signed in unless a test signs out: one's own photos need an account.
    std::unique_ptr<SignedInSession> signedIn = std::make_unique<SignedInSession>(MakeUser("u-ann", "ann"));
    std::shared_ptr<FakeSignInGate> gate = std::make_shared<FakeSignInGate>();
    // Ties the current sign-in gate to the fixture's life. It is declared after gate and so is
    // destroyed first, which takes the gate out of the global place before the fixture lets go of
    // it.
    struct GateInstalled {
        explicit GateInstalled(std::shared_ptr<FakeSignInGate> gate) { ISignInGate::SetCurrent(std::move(gate)); }
        ~GateInstalled() { ISignInGate::SetCurrent(nullptr); }
    } const gateInstalled{gate};
};

TEST_F(ChooserCommunityTest, TheSourceListOffersTheNetworkSourcesFirstAndQuorbelOnlyWhenAsked)
{
    for (const bool withoutQuorbel : {false, true}) {
        SCOPED_TRACE(withoutQuorbel);
        ChoosePicControlNew chooser(manager);
        chooser.Configure(withoutQuorbel, false, nullptr, {}, false);
        // The loaded handler is called by hand, as this chooser is built directly and not put into
        // a window. It comes after Configure, whose first argument decides whether Quorbel is
        // among the entries.
        chooser.ChoosePicControl_Loaded();
        QStringList names;
        for (const ChoosePicCategoryItem& entry : chooser.categories()->Items())
            names << entry.Name;
        QStringList expected{"Reworkable", "Quorbel", "Facebook", "Dropbox", "Instagram", "One Drive",
                             "Recent", "Choose From Gallery", "More"};
        // The order is compared as well as the names: nine entries normally, and the same order
        // with eight when Quorbel is left out.
        if (withoutQuorbel)
            expected.removeAll("Quorbel");
        EXPECT_EQ(names, expected);
    }
}

TEST_F(ChooserCommunityTest, OwnPhotosAndTheFeedEachShowTheirListAndMarkWhichIsShown)
{
    const auto chooser = MakeChooser();
    // One chooser goes through the cases in turn, so the third opens Quorbel again after the feed
    // and shows that the mark follows the source. An empty path stands for a source outside the
    // community service.
    struct Case {
        const char* source;
        QString path;
        std::optional<bool> isMyPhoto;
        bool searchVisible;
        QString firstTileId;
    } const cases[] = {
        {"Quorbel", OwnPath, true, false, "own-1"},
        {"Reworkable", SearchPath, false, true, "rwk-all"},
        {"Quorbel", OwnPath, true, false, "own-1"},
        // Every other source clears the mark.
        {"Dropbox", {}, std::nullopt, false, {}},
    };
    // A refused sign-in keeps Dropbox from listing anything; the case needs only the change of
    // source.
    accounts->Answer = FakeCloudAccounts::SignIn::Refuses;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // Taken before the source opens because Quorbel comes twice: on its second visit asked is
        // 1 and the count must be 2. So a return to a source loads its list afresh, with a single
        // request.
        const int asked = c.path.isEmpty() ? 0 : service.RequestCount(c.path);
        Open(*chooser, QString::fromLatin1(c.source));
        if (!c.path.isEmpty()) {
            const auto* photos = Shown<Import::CommunityPhotoList>(*chooser, 2);
            ASSERT_TRUE(photos);
            EXPECT_EQ(photos->At(0)->id(), c.firstTileId);
            ASSERT_EQ(service.RequestCount(c.path), asked + 1);
            const FakeRequest request = service.RequestsTo(c.path).last();
            EXPECT_EQ(request.QueryValue("limit"), "30");
            EXPECT_EQ(request.QueryValue("offset"), "0");
            EXPECT_EQ(chooser->PageView->count(), 2);
            // The tiles show their pictures alone: a screen reader says each title.
            EXPECT_EQ(chooser->PageView->item(1)->data(Qt::AccessibleTextRole).toString(),
                      c.path == OwnPath ? "a pier" : "no credit here");
        } else {
            PumpUntil([&] { return !chooser->LoadControl->isVisible(); });
        }
        // The mark has three states: true for own photos, false for the feed, and unset for a
        // source that is neither. Comparing the optional itself keeps false and unset apart.
        EXPECT_EQ(chooser->IsMyPhoto, c.isMyPhoto);
        EXPECT_EQ(chooser->IsSearchSectionVisible(), c.searchVisible);
    }
}

// Signed out, one's own photos offer the sign-in first and ask the service
// nothing until it succeeds: a keyless "me" is refused by the service.
TEST_F(ChooserCommunityTest, OwnPhotosSignedOutOfferTheSignInAndAskNothing)
{
    // Dropping the session object signs the user out, and the gate then answers no. Both must be
    // set before the source is opened, as opening it is what asks the gate.
    signedIn.reset();
    gate->Answer = false;
    const auto chooser = MakeChooser();
    Open(*chooser, QStringLiteral("Quorbel"));
    ASSERT_TRUE(PumpUntil([&] { return gate->Asked == 1; }));
    // The condition cannot become true, so this simply runs the event loop for 200 milliseconds. A
    // request sent wrongly after the refusal gets time to arrive before the count is compared with
    // 0.
    PumpUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(service.RequestCount(OwnPath), 0);
    EXPECT_FALSE(chooser->IsMyPhoto.value_or(false));
}

TEST_F(ChooserCommunityTest, TheFeedIsSearchedOnlyForAChangedTextAndStartsUnfilteredOnEveryVisit)
{
    const auto chooser = MakeChooser();
    Open(*chooser, QStringLiteral("Reworkable"));
    ASSERT_TRUE(Shown<Import::CommunityPhotoList>(*chooser, 2));
    EXPECT_EQ(chooser->QueryText(), QString());

    // Each step: the box's text, then Enter in the box.
    struct Step {
        // The queries are cumulative, so a step that must not search repeats the list of the step
        // before it. The first entry is the empty query sent when the feed was opened.
        const char* typed;
        QStringList queries; // every search asked so far
    } const steps[] = {
        {"", {""}},                   // the feed as opened: nothing new
        {"sea", {"", "sea"}},         // a new text searches
        {"sea", {"", "sea"}},         // the same text again does not
        {"", {"", "sea", ""}},        // an empty box after a search: the whole feed
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.typed);
        chooser->SearchInRWKTBox->setFocus();
        chooser->SearchInRWKTBox->setText(QString::fromLatin1(step.typed));
        // Enter goes through the box's own key handling here, which needs the text set first.
        // Further down SearchInRWK is called directly, so both ways into a search are covered.
        QTest::keyClick(chooser->SearchInRWKTBox, Qt::Key_Return);
        PumpUntil([&] { return Queries().size() == step.queries.size(); }, std::chrono::milliseconds(300));
        EXPECT_EQ(Queries(), step.queries);
        EXPECT_EQ(chooser->QueryText(), QString::fromLatin1(step.typed));
    }
    ASSERT_TRUE(Shown<Import::CommunityPhotoList>(*chooser, 2));
    // The last step emptied the box after "sea", so the first tile must again be the one of the
    // empty query and not rwk-sea.
    EXPECT_EQ(dynamic_cast<const Import::CommunityPhotoList*>(ShownListing(*chooser))->At(0)->id(), "rwk-all");

    // Searched, left and opened again: unfiltered, and the same text searches anew.
    chooser->SearchInRWKTBox->setText(QStringLiteral("sea"));
    // The feed is left straight after the search starts, without a wait for its answer. The
    // unfiltered list expected after the return must hold even though that search was still under
    // way.
    chooser->SearchInRWK();
    Open(*chooser, QStringLiteral("Quorbel"));
    Open(*chooser, QStringLiteral("Reworkable"));
    ASSERT_TRUE(Shown<Import::CommunityPhotoList>(*chooser, 2));
    EXPECT_TRUE(chooser->SearchInRWKTBox->text().isEmpty());
    chooser->SearchInRWKTBox->setText(QStringLiteral("sea"));
    chooser->SearchInRWK();
    ASSERT_TRUE(Shown<Import::CommunityPhotoList>(*chooser, 2));
    // In order: the feed opened, "sea" typed, the box emptied, "sea" before leaving, the feed
    // opened again, "sea" once more. Own photos go to another path and add nothing. The fifth
    // entry shows the text was dropped on return, and the sixth that the earlier "sea" no longer
    // blocks the same search.
    EXPECT_EQ(Queries(), (QStringList{"", "sea", "", "sea", "", "sea"}));
    EXPECT_EQ(dynamic_cast<const Import::CommunityPhotoList*>(ShownListing(*chooser))->At(0)->id(), "rwk-sea");
}

TEST_F(ChooserCommunityTest, ACommunityPickHandsOverAPrivateCopyCreditedOnceAndLeavesTheDownloadAlone)
{
    // The cases cover the credit's two origins, tag and title, in differing letter case, and a
    // photo with neither. The last repeats the second: a credit written into the cached download
    // would then come out as "own-2,own-2,".
    struct Case {
        const char* source;
        int row;
        QString credit; // the origin the copy carries
    } const cases[] = {
        {"Quorbel", 0, ""},             // neither tag nor hashtag
        {"Quorbel", 1, "own-2,"},       // tag "ReWorkable"
        {"Reworkable", 0, "rwk-all,"},  // "#REWORKABLE" in the title
        {"Reworkable", 1, ""},          // another tag
        {"Quorbel", 1, "own-2,"},       // the same photo again: still once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " " + std::to_string(c.row));
        const auto chooser = MakeChooser();
        Open(*chooser, QString::fromLatin1(c.source));
        const auto* photos = Shown<Import::CommunityPhotoList>(*chooser, 2);
        ASSERT_TRUE(photos);
        const QString id = photos->At(c.row)->id();
        // closes belongs to the fixture and goes on counting while each round has a chooser of its
        // own, so Handed needs the value from just before this click.
        const int before = closes;
        // A real click on the tile.
        const QRect tile = chooser->PageView->visualItemRect(chooser->PageView->item(c.row));
        // The click goes to the viewport, which is the widget that receives an item view's mouse
        // events, and visualItemRect gives its rectangles in the viewport's coordinates.
        QTest::mouseClick(chooser->PageView->viewport(), Qt::LeftButton, {}, tile.center());
        const IO::WFile handed = Handed(before);
        EXPECT_EQ(ReadFile(handed.FileFullPath()), picture);
        EXPECT_EQ(handed.OriginSources, c.credit);
        EXPECT_TRUE(handed.FileName().endsWith("temp_copy.chxx")) << handed.FileName().toStdString();

        // The same address is requested again to get at the downloader's own file, which is then
        // compared with the one handed over.
        const auto cached = Settle(ImageCache::ImageDownloader::PrefetchImageAsync(service.Url("/pics/" + id + ".png")));
        ASSERT_TRUE(cached.IsCompletedSuccessfully());
        ASSERT_TRUE(cached.Value().has_value());
        // Canonical paths resolve links and relative parts, so two spellings of one file cannot
        // pass as two files. The host may change or delete what it was given, and the cached
        // download must not change with it.
        EXPECT_NE(QFileInfo(cached.Value()->FileFullPath()).canonicalFilePath(),
                  QFileInfo(handed.FileFullPath()).canonicalFilePath());
        EXPECT_EQ(ReadFile(cached.Value()->FileFullPath()), picture);
        EXPECT_EQ(cached.Value()->OriginSources, QString()) << "the cached download keeps no credit";
        EXPECT_TRUE(chooser->PageView->isEnabled());
        EXPECT_FALSE(chooser->LoadControl->isVisible());
    }
}

TEST_F(ChooserCommunityTest, AFailedCommunityDownloadSaysWhyAndKeepsTheChooserOpen)
{
    // This replaces the route for the rendition too, as both forms share a path. The tile is still
    // listed, because the list comes from the service's answer and not from the picture.
    service.Route("GET", "/pics/own-1.png", [](const FakeRequest&) { return FakeAnswer::Raw("gone", 404, "text/plain"); });
    const auto chooser = MakeChooser();
    Open(*chooser, QStringLiteral("Quorbel"));
    ASSERT_TRUE(Shown<Import::CommunityPhotoList>(*chooser, 2));
    const auto refusals = [&] {
        int count = 0;
        for (const MessagePopup* message : launched.app->Window()->findChildren<MessagePopup*>())
            count += message->Text() == FailureText::ServiceRefused();
        return count;
    };
    // The number is taken before the click, so a box already up is not mistaken for the answer to
    // it. The wait asks for exactly one more.
    const int messages = refusals();
    FireAndForget(chooser->PageView_ItemClick(0));
    ASSERT_TRUE(PumpUntil([&] { return refusals() == messages + 1; }));
    // The grid is enabled again some time after the message may have appeared, so this is waited
    // for and not read at once. It also shows that the user can pick another tile.
    ASSERT_TRUE(PumpUntil([&] { return chooser->PageView->isEnabled(); }));
    EXPECT_FALSE(chooser->LoadControl->isVisible());
    EXPECT_EQ(closes, 0);
    EXPECT_FALSE(pipe.Any());
}

TEST_F(ChooserCommunityTest, AFullCollageRefusesACommunityPhotoButTakesFacebookAndInstagramOnes)
{
    // With both tokens and the user id in place the sources list without a sign-in, which leaves
    // the collage limit as the one thing under test.
    accounts->Tokens[OutsideAccount::Facebook] = Token;
    accounts->Tokens[OutsideAccount::Instagram] = Token;
    LocalStorageManager::SetValue(InstagramOAuthUtils::keyUserId, InstagramUser);
    // The templates read first, so that their largest cell count does not
    // replace the limit set here.
    qputenv("QUORBEL_ASSETS", QByteArrayLiteral(QUORBEL_SOURCE_ASSETS));
    const auto chooser = MakeChooser(true);
    ASSERT_TRUE(PumpUntil([&] { return !chooser->ListCollageDetails().isEmpty(); }));
    qunsetenv("QUORBEL_ASSETS");
    // The limit is 1 and the item appended below takes that one place, so the collage is full
    // before any source is opened.
    chooser->maxCellCount = 1;
    CollageImageItem earlier;
    earlier.File = IO::WFile(QStringLiteral("Temp/earlier.png"));
    chooser->collageSource()->Append(earlier);

    Open(*chooser, QStringLiteral("Reworkable"));
    ASSERT_TRUE(Shown<Import::CommunityPhotoList>(*chooser, 2));
    auto community = chooser->PageView_ItemClick(0);
    ASSERT_TRUE(Settle(community).IsCompletedSuccessfully());
    EXPECT_EQ(chooser->collageSource()->Count(), 1);
    // The grid itself may load the tile's rendition, which is why the requests are not expected to
    // be none. What must not appear is one for the full picture, recognised by the missing
    // r240x240.
    for (const FakeRequest& request : service.RequestsTo("/pics/rwk-all.png"))
        EXPECT_TRUE(request.Query.hasQueryItem("r240x240")) << "a full collage fetches no community photo";

    Open(*chooser, QStringLiteral("Facebook"));
    ASSERT_TRUE(Shown<FbDataModel<FBItem>>(*chooser, 2));
    // The first tile is an album, so this click opens it and the grid goes from two rows to one.
    // The same call on the new listing then picks the photo.
    auto album = chooser->PageView_ItemClick(0);
    ASSERT_TRUE(Settle(album).IsCompletedSuccessfully());
    ASSERT_TRUE(Shown<FbDataModel<FBItem>>(*chooser, 1));
    auto facebook = chooser->PageView_ItemClick(0);
    ASSERT_TRUE(Settle(facebook).IsCompletedSuccessfully());
    // The count passes the limit of 1: the earlier item and the Facebook photo make 2, and the
    // Instagram one later makes 3. The limit that stopped the community photo does not stop these.
    ASSERT_EQ(chooser->collageSource()->Count(), 2);
    EXPECT_EQ(ReadFile(chooser->collageSource()->At(1).File.FileFullPath()), picture);
    EXPECT_EQ(chooser->collageSource()->At(1).Canvas.size(), QSize(16, 12)) << "drawn from the second image";

    Open(*chooser, QStringLiteral("Instagram"));
    ASSERT_TRUE(Shown<InstagramDataModel>(*chooser, 1));
    auto instagram = chooser->PageView_ItemClick(0);
    ASSERT_TRUE(Settle(instagram).IsCompletedSuccessfully());
    ASSERT_EQ(chooser->collageSource()->Count(), 3);
    EXPECT_EQ(ReadFile(chooser->collageSource()->At(2).File.FileFullPath()), picture);
    EXPECT_EQ(chooser->collageSource()->At(2).Canvas.size(), QSize(16, 12)) << "drawn from the thumbnail";
    // Picks for a collage gather in the chooser, so after three of them the host has not been
    // asked to close and the pipe is still empty.
    EXPECT_EQ(closes, 0);
    EXPECT_FALSE(pipe.Any());
}

TEST_F(ChooserCommunityTest, FacebookSignsInOnceShowsTheAlbumsAndBacksOutOfAnAlbum)
{
    const auto chooser = MakeChooser();
    Open(*chooser, QStringLiteral("Facebook"));
    const auto* albums = Shown<FbDataModel<FBItem>>(*chooser, 2);
    ASSERT_TRUE(albums) << "no second tap after the sign-in";
    // No token was stored beforehand, so opening the source has to sign in and then go on to the
    // albums by itself. A second tap would be needed if the listing did not follow the sign-in.
    EXPECT_EQ(accounts->SignIns, 1);
    EXPECT_EQ(chooser->PageView->item(0)->text(), "Summer");
    EXPECT_EQ(chooser->FacebookModels().Depth(), 1);
    // The return value says whether the caller may close: true when there is no album to leave,
    // false when the call has just gone up a level. The popup's close button depends on this
    // meaning.
    EXPECT_TRUE(chooser->FacebookBackToAlbum()) << "at the album list there is nothing to leave";

    auto open = chooser->PageView_ItemClick(0);
    ASSERT_TRUE(Settle(open).IsCompletedSuccessfully());
    ASSERT_TRUE(Shown<FbDataModel<FBItem>>(*chooser, 1));
    EXPECT_EQ(backs, 1);
    // The models form a stack, with the album list at depth 1 and the album's photos above it at
    // depth 2. Going back removes the top one and shows the list beneath.
    EXPECT_EQ(chooser->FacebookModels().Depth(), 2);

    // Both numbers are noted before going back, since opening the source and the album has already
    // raised them.
    const int requests = graph.Service.Requests().size();
    const int glyphs = closeGlyphs;
    EXPECT_FALSE(chooser->FacebookBackToAlbum()) << "one level up";
    // The same object is expected and not just an equal one: the list kept below the album is
    // shown again, and the unchanged request count further down agrees.
    EXPECT_EQ(ShownListing(*chooser), albums) << "the album list as it was loaded";
    EXPECT_EQ(chooser->PageView->count(), 2);
    EXPECT_EQ(closeGlyphs - glyphs, 1);
    EXPECT_TRUE(chooser->FacebookBackToAlbum());
    EXPECT_EQ(graph.Service.Requests().size(), requests) << "nothing asked again";

    // The photo of the album: its first image, as a private copy.
    open = chooser->PageView_ItemClick(0);
    ASSERT_TRUE(Settle(open).IsCompletedSuccessfully());
    ASSERT_TRUE(Shown<FbDataModel<FBItem>>(*chooser, 1));
    const int before = closes;
    FireAndForget(chooser->PageView_ItemClick(0));
    const IO::WFile handed = Handed(before);
    EXPECT_EQ(ReadFile(handed.FileFullPath()), picture);
    EXPECT_TRUE(handed.FileName().endsWith("temp_copy.chxx"));
    EXPECT_TRUE(graphErrors.isEmpty()) << graphErrors.join(" | ").toStdString();
}

// Facebook refuses the stored token (401) while the albums load: the user is
// told the session ended, the token leaves the keyring, Facebook's sign-in
// opens, and the albums come with the new token.
TEST_F(ChooserCommunityTest, AFacebookTokenRefusedWhileListingSignsInAgainAndListsTheAlbums)
{
    accounts->Tokens[OutsideAccount::Facebook] = QStringLiteral("expired");
    // The default answer is copied before its route is replaced, so the new route can still give
    // the real album list once the token is accepted.
    const auto albums = graph.Albums;
    graph.Service.Route("GET", QStringLiteral("/me/albums"), [albums](const FakeRequest& request) {
        // The refusal depends on the bearer sent and not on a count of requests. A retry that kept
        // the old token would be refused again, so the list can only come with the new one.
        if (request.Header("Authorization") == QByteArray("Bearer expired"))
            return FakeAnswer::Json({{"error", {{"message", "Error validating access token"}, {"code", 190}}}}, 401);
        return FakeAnswer::Json(albums(request));
    });
    const auto chooser = MakeChooser();
    Open(*chooser, QStringLiteral("Facebook"));
    ASSERT_TRUE(PumpUntil([&] { return !Messages(FailureText::SessionEnded()).isEmpty(); }));
    ASSERT_TRUE(Shown<FbDataModel<FBItem>>(*chooser, 2)) << "listed with the new token";
    EXPECT_EQ(accounts->SignIns, 1);
    EXPECT_EQ(accounts->Tokens[OutsideAccount::Facebook], Token);
    // One refused request and one with the new token. A larger number would mean that the chooser
    // kept asking with the expired one.
    EXPECT_EQ(graph.RequestsTo("/me/albums").size(), 2);
    EXPECT_EQ(chooser->FacebookModels().Depth(), 1);
    EXPECT_TRUE(graphErrors.isEmpty()) << graphErrors.join(" | ").toStdString();
}

// A Facebook list that fails says why in its own bar, in the failure
// mapping's words, and nothing else tells the same failure again; Retry
// brings the tiles.
TEST_F(ChooserCommunityTest, AFailedFacebookListSaysWhyInItsBarOnlyAndRetryBringsTheTiles)
{
    accounts->Tokens[OutsideAccount::Facebook] = Token;
    // Three kinds of failure: an error body with a message, whose words are shown as they are; an
    // error status with an empty body object; and a successful status whose body cannot be parsed.
    struct Case {
        const char* name;
        FakeAnswer answer;
        QString said;
    } const cases[] = {
        {"own message", FakeAnswer::Json({{"error", {{"message", "Unsupported get request."}}}}, 400),
         QStringLiteral("Unsupported get request.")},
        {"failed", FakeAnswer::Json(json::object(), 500), FailureText::ServiceFailed()},
        {"unreadable", FakeAnswer::Raw("{not json", 200, "application/json"), FailureText::Unreadable()},
    };
    for (const Case& c : cases) {
        for (const bool inAlbum : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (inAlbum ? ", album photos" : ", albums"));
            // The check further down expects no message box at all, so those of earlier rounds are
            // removed first.
            DismissMessages(*launched.app->Window());
            const auto chooser = MakeChooser();
            // isVisibleTo asks whether the bar would be seen if the chooser were, so it gives the
            // bar's own state even when the chooser is not on the screen.
            const auto barShown = [&] { return chooser->ListingError->isVisibleTo(chooser.get()); };
            // The failure is set for one answer, so the Retry below meets the normal route. It is
            // placed on the list under test alone: for an album's photos the album list must still
            // load first.
            if (inAlbum)
                graph.Service.Fail(QStringLiteral("/album-1/photos"), c.answer, 1);
            else
                graph.Service.Fail(QStringLiteral("/me/albums"), c.answer, 1);
            Open(*chooser, QStringLiteral("Facebook"));
            if (inAlbum) {
                ASSERT_TRUE(Shown<FbDataModel<FBItem>>(*chooser, 2));
                auto open = chooser->PageView_ItemClick(0);
                ASSERT_TRUE(Settle(open).IsCompletedSuccessfully());
            }
            ASSERT_TRUE(PumpUntil(barShown));
            EXPECT_EQ(chooser->ListingError->NoNetworkTextBlock->text(), c.said);
            // A second report of the failure could come a little after the bar, so the loop runs
            // on for a moment before both the error list and the message boxes are expected to be
            // empty.
            PumpShell(100);
            EXPECT_TRUE(graphErrors.isEmpty()) << graphErrors.join(" | ").toStdString();
            EXPECT_EQ(MessagesShown(*launched.app->Window()), QStringList());

            QTest::mouseClick(chooser->ListingError->RetryButton, Qt::LeftButton);
            ASSERT_TRUE(Shown<FbDataModel<FBItem>>(*chooser, inAlbum ? 1 : 2));
            EXPECT_FALSE(barShown());
        }
    }
}

TEST_F(ChooserCommunityTest, AFacebookSignInWithoutATokenShowsOneNetworkError)
{
    // The callback adds the Facebook part to the shared check: without a token no album model is
    // left on the stack, so its depth is 0. The Graph server must not have been asked either.
    ExpectTokenlessSignInsShowOneNetworkError(QStringLiteral("Facebook"), [](ChoosePicControlNew& chooser) {
        EXPECT_EQ(chooser.FacebookModels().Depth(), 0);
    });
    EXPECT_TRUE(graph.Service.Requests().isEmpty());
}

TEST_F(ChooserCommunityTest, InstagramListsTwentyAPageWithItsBearerAndSaysWhenItCannot)
{
    const QString wrong = QStringLiteral("Something went wrong.");
    // Listing needs both a token and the stored user id, which is part of the address. Two of the
    // cases each take one of them away and must end in the message with no request sent.
    struct Case {
        const char* name;
        FakeCloudAccounts::SignIn answer;
        bool storedUser;
        bool lists;
    } const cases[] = {
        {"signed in", FakeCloudAccounts::SignIn::Stores, true, true},
        {"no user id", FakeCloudAccounts::SignIn::Stores, false, false},
        {"refused", FakeCloudAccounts::SignIn::Refuses, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same words are not shown twice at once: each round starts with none.
        DismissMessages(*launched.app->Window());
        // Tokens of an earlier round would let the source list without signing in, and the answer
        // set on the next line would not be used.
        accounts->Tokens.clear();
        accounts->Answer = c.answer;
        if (c.storedUser)
            LocalStorageManager::SetValue(InstagramOAuthUtils::keyUserId, InstagramUser);
        else
            LocalStorageManager::RemoveValue(InstagramOAuthUtils::keyUserId);
        // The server keeps its requests through the whole test, so this count marks where the
        // round begins; mid(asked) later cuts off what came before.
        const int asked = service.RequestCount(InstagramPath);
        const QList<const MessagePopup*> messages = Messages(wrong);
        const auto chooser = MakeChooser();
        Open(*chooser, QStringLiteral("Instagram"));
        if (c.lists) {
            ASSERT_TRUE(Shown<InstagramDataModel>(*chooser, 1));
            // The first page, then (a short grid asks for more) the page
            // after its last post, which is empty and ends the list.
            ASSERT_TRUE(PumpUntil([&] { return service.RequestCount(InstagramPath) == asked + 2; }));
            const QList<FakeRequest> pages = service.RequestsTo(InstagramPath).mid(asked);
            EXPECT_FALSE(pages.at(0).Query.hasQueryItem("max_id"));
            // The next page is asked for by the id of the last post received. The first page held
            // ig-1 alone, so that is the value.
            EXPECT_EQ(pages.at(1).QueryValue("max_id"), "ig-1");
            for (const FakeRequest& request : pages) {
                EXPECT_EQ(request.QueryValue("count"), "20");
                EXPECT_EQ(request.Header("Authorization"), QByteArray("Bearer " + Token.toUtf8()));
                // The token travels in the header and must not appear in the request's path or
                // query as well.
                EXPECT_FALSE(request.RawTarget.contains(Token.toUtf8()));
            }
            EXPECT_FALSE(ShowsANewOne(wrong, messages));

            const int before = closes;
            FireAndForget(chooser->PageView_ItemClick(0));
            const IO::WFile handed = Handed(before);
            EXPECT_EQ(ReadFile(handed.FileFullPath()), picture);
        } else {
            ASSERT_TRUE(PumpUntil([&] { return ShowsANewOne(wrong, messages); }));
            EXPECT_FALSE(chooser->LoadControl->isVisible());
            EXPECT_EQ(service.RequestCount(InstagramPath), asked);
        }
    }
}

TEST_F(ChooserCommunityTest, TheHostsCloseButtonBacksOutOfTheSourceShownOnly)
{
    // What the popup's close button does: the three back steps in order,
    // each only while the ones before it found nothing to leave.
    const auto press = [](ChoosePicControlNew& chooser) {
        // A step returns false when it has gone back, and && then stops, so one press leaves one
        // level. True from all three means there was nothing to go back to, and the host may
        // close.
        return chooser.FacebookBackToAlbum() && chooser.DropboxBack() && chooser.OneDriveBack();
    };
    accounts->Tokens[OutsideAccount::Facebook] = Token;
    const auto chooser = MakeChooser();
    Open(*chooser, QStringLiteral("Facebook"));
    ASSERT_TRUE(Shown<FbDataModel<FBItem>>(*chooser, 2));
    auto open = chooser->PageView_ItemClick(0);
    ASSERT_TRUE(Settle(open).IsCompletedSuccessfully());
    ASSERT_TRUE(Shown<FbDataModel<FBItem>>(*chooser, 1));
    // Two presses, two levels: the first returns false and shows the albums, the second finds the
    // stack at its bottom and returns true.
    EXPECT_FALSE(press(*chooser)) << "in an album: back to the albums";
    EXPECT_TRUE(press(*chooser)) << "at the albums: close";

    // Deep in Facebook, then the own photos shown: one press closes.
    open = chooser->PageView_ItemClick(0);
    ASSERT_TRUE(Settle(open).IsCompletedSuccessfully());
    ASSERT_TRUE(Shown<FbDataModel<FBItem>>(*chooser, 1));
    Open(*chooser, QStringLiteral("Quorbel"));
    ASSERT_TRUE(Shown<Import::CommunityPhotoList>(*chooser, 2));
    // The album is still on Facebook's stack although another source is shown. The press must go
    // by the source on screen: judged by the depth of 2 alone, it would go back in Facebook unseen
    // and replace the own photos.
    EXPECT_EQ(chooser->FacebookModels().Depth(), 2);
    EXPECT_TRUE(press(*chooser));
    EXPECT_EQ(chooser->PageView->count(), 2) << "the own photos stay shown";
}

TEST_F(ChooserCommunityTest, AFullRowOfTilesFillsTheGridInsideItsScrollBar)
{
    // Builds a first page of the given length for RoutePhotos. The count is captured by value in
    // the inner function, which runs after the outer one has returned.
    const auto tilesOf = [this](int count) {
        return [this, count](const FakeRequest&) {
            json photos = json::array();
            for (int n = 0; n < count; ++n)
                photos.push_back(Community("tile-" + std::to_string(n), {}, "a tile"));
            return photos;
        };
    };
    // A long list under its scroll bar, and a short one without, which still
    // has more tiles than a row holds.
    RoutePhotos(SearchPath, tilesOf(30));
    RoutePhotos(OwnPath, tilesOf(5));
    const auto chooser = MakeChooser();
    const struct {
        const char* source;
        int tiles;
        bool bar;
    } lists[] = {{"Reworkable", 30, true}, {"Quorbel", 5, false}};
    // Both lists are measured at both widths in one chooser, four rounds in all. The width is set
    // before the source opens, so the tiles are laid out for it from the start.
    for (const auto& [source, tiles, bar] : lists)
    for (const int width : {480, 700}) {
        SCOPED_TRACE(source);
        SCOPED_TRACE(width);
        chooser->resize(width, 600);
        Open(*chooser, QString::fromLatin1(source));
        ASSERT_TRUE(Shown<Import::CommunityPhotoList>(*chooser, tiles));
        QListWidget* const grid = chooser->PageView;
        // The scroll bar takes its room from the viewport, so the measurement waits until the bar
        // is there or gone as the list requires. The short pump after it lets the layout settle.
        ASSERT_TRUE(PumpShellUntil([&] { return grid->verticalScrollBar()->isVisible() == bar; }));
        PumpShell(50);
        const int top = grid->visualItemRect(grid->item(0)).top();
        // The first row is found by position: tiles with the same top as tile 0 belong to it, and
        // the largest right edge among them is where the row ends.
        int right = 0;
        for (int row = 0; row < grid->count(); ++row)
            if (const QRect tile = grid->visualItemRect(grid->item(row)); tile.top() == top)
                right = std::max(right, tile.right());
        // The row spans the grid: what is left beside it is a margin, not
        // the room of a tile that wrapped to the next row.
        EXPECT_LT(grid->viewport()->width() - right, grid->gridSize().width() / 4)
            << grid->viewport()->width() << " " << right << " " << grid->gridSize().width();
    }
}

TEST_F(ChooserCommunityTest, LeavingTheSourceListLeavesNoEmptyBannerBand)
{
    InstallPhotoChooser();
    launched.app->Window()->show();
    // The home's Edit asks for the banner area; no banners have come.
    QPointer<ChoosePicNew> popup = ChoosePicNew::ChooseSingleImage(pipe, false, true);
    ASSERT_TRUE(popup);
    // The pointer's deleter serves as cleanup that also runs when an ASSERT returns early. It
    // removes the popup, the installed factory and the remembered back state, which would
    // otherwise reach into later tests.
    const std::unique_ptr<void, std::function<void(void*)>> cleanUp(popup.data(), [&popup](void*) {
        delete popup.data();
        IPhotoChooser::SetFactory({});
        ChoosePicNew::IsPreviousBack = false;
    });
    auto& chooser = dynamic_cast<ChoosePicControlNew&>(popup->Chooser());
    ASSERT_TRUE(PumpShellUntil([&] { return chooser.isVisible(); }));
    // The second round starts from the state the first one left, so a banner area that came back
    // on a later closing of the list would be seen too.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // A tap during the arrow's turn is ignored: each waits for its end.
        ASSERT_TRUE(PumpUntil([&] { return !chooser.IsArrowTurning(); }));
        popup->HeaderBtn->click();
        ASSERT_TRUE(chooser.IsCategoriesListVisible());
        ASSERT_TRUE(PumpUntil([&] { return !chooser.IsArrowTurning(); }));
        popup->HeaderBtn->click();
        ASSERT_FALSE(chooser.IsCategoriesListVisible());
        EXPECT_FALSE(popup->IsBannerAreaVisible());
    }
}

TEST_F(ChooserCommunityTest, ThePopupsButtonLeavesAnAlbumAndOffersClosingAtTheTopOfTheNextSource)
{
    accounts->Tokens[OutsideAccount::Facebook] = Token;
    accounts->Tokens[OutsideAccount::Instagram] = Token;
    LocalStorageManager::SetValue(InstagramOAuthUtils::keyUserId, InstagramUser);
    InstallPhotoChooser();
    launched.app->Window()->show();
    QPointer<ChoosePicNew> popup = ChoosePicNew::ChooseSingleImage(pipe);
    ASSERT_TRUE(popup);
    // Whatever the test's end, nothing of the popup outlives it.
    const std::unique_ptr<void, std::function<void(void*)>> cleanUp(popup.data(), [&popup, this](void*) {
        // The test normally ends with the popup already closed and destroyed. The QPointer is null
        // by then, and deleting null does nothing; the reference capture is what lets the deleter
        // see that.
        delete popup.data();
        IPhotoChooser::SetFactory({});
        // The glyph the popup remembers is the program's, not this popup's.
        ChoosePicNew::IsPreviousBack = false;
        // The pipe belongs to the fixture and not to the popup, so files still waiting in it are
        // read out.
        while (pipe.Any())
            pipe.Read();
    });
    auto& chooser = dynamic_cast<ChoosePicControlNew&>(popup->Chooser());
    ASSERT_TRUE(PumpShellUntil([&] { return chooser.isVisible(); }));
    // The popup's header opens the source list; then the entry's tap.
    const auto openFromHeader = [&](const QString& name) {
        // A tap during the arrow's turn is ignored: each waits for its end.
        ASSERT_TRUE(PumpUntil([&] { return !chooser.IsArrowTurning(); }));
        popup->HeaderBtn->click();
        ASSERT_TRUE(chooser.IsCategoriesListVisible());
        ASSERT_TRUE(PumpUntil([&] { return !chooser.IsArrowTurning(); }));
        // The entry is looked up by name, so the test does not depend on its position in the list.
        // If no entry has that name nothing is clicked, and the wait for the listing after it
        // fails.
        for (int i = 0; i < chooser.categories()->Count(); ++i)
            if (chooser.categories()->At(i).Name == name)
                chooser.CategoriesList_ItemClick(i);
    };
    // The button shows an icon; its tool tip says whether it goes back or closes.
    const QString back = AppResources::gen_back();
    const QString close = AppResources::gen_close();

    openFromHeader(QStringLiteral("Facebook"));
    ASSERT_TRUE(Shown<FbDataModel<FBItem>>(chooser, 2));
    EXPECT_EQ(popup->CloseButton->toolTip(), close);
    auto album = chooser.PageView_ItemClick(0);
    ASSERT_TRUE(Settle(album).IsCompletedSuccessfully());
    ASSERT_TRUE(Shown<FbDataModel<FBItem>>(chooser, 1));
    EXPECT_EQ(popup->CloseButton->toolTip(), back);
    ASSERT_TRUE(chooser.PageView->isVisible());

    // The same button has two effects, and its tool tip has just promised the first: leave the
    // album. The popup must still exist afterwards, which the next line checks before it is used
    // again.
    popup->CloseButton->click();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(Shown<FbDataModel<FBItem>>(chooser, 2)) << "back at the albums";
    EXPECT_EQ(popup->CloseButton->toolTip(), close);

    // Another source from the list, after the way back from the album.
    openFromHeader(QStringLiteral("Instagram"));
    ASSERT_TRUE(Shown<InstagramDataModel>(chooser, 1));
    // The button had shown the way back while the album was open. A source just opened has nothing
    // above it, so the tool tip must say close, and the click below has to act accordingly.
    EXPECT_EQ(popup->CloseButton->toolTip(), close) << "a source opens at its top";
    popup->CloseButton->click();
    // The popup may be destroyed after the click has returned, so the event loop runs until the
    // QPointer turns null. From then on neither popup nor chooser may be used.
    EXPECT_TRUE(PumpShellUntil([&] { return popup.isNull(); }));
}

} // namespace
} // namespace Quorbel::Controls
