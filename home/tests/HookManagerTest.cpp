/*
 * Follows links through the program's one HookManager and checks what each of them leads to. The
 * fixture registers plain pages under the type names the links use, replaces the browser launcher
 * and listens to the router's signals, so one call to Follow gathers the page, events, addresses
 * and message of a single link. The first test looks at how a link is split and decoded, the next
 * ones at where it leads and what the opened page receives. The last test runs the photo download
 * against a fake service and reads the result from the editor's pipe. Tests that expect a message
 * need a launched program, whose window shows it.
 */
#include "api/records/community/ExploreDataItem.h"
#include "api/records/community/ExploreItemPipe.h"
#include "api/tests/support/FakeCommunityService.h"
#include "api/tests/support/FakeRequestSession.h"
#include "core/pipes/PipeManager.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Page.h"
#include "platform/ui/PageRegistry.h"
#include "navigation/links/HookManager.h"
#include "shell/popups/MessagePopup.h"
#include "shell/popups/MessageQueue.h"
#include "shell/popups/ShowMessage.h"
#include "shell/tests/window/ShellTestApp.h"
#include "texts/AppResources.h"

#include <QImage>
#include <QBuffer>
#include <QPointer>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

using Testing::FakeAnswer;
using Testing::FakeCommunityService;
using Testing::FakeRequest;
using Testing::FakeRequestSession;

// What one link did: the page the frame shows with its parameters, the
// events raised, the addresses handed to the browser and the message shown.
struct Outcome {
    // Stays empty when the frame is still on the Start page, that is, when the link opened
    // nothing.
    QString page;
    QVariantMap parameters;
    QStringList events;
    QStringList launched;
    QString message;
};

// The router is shared by the whole process while the frame and the records belong to one test, so
// whatever SetUp attaches to the router must be taken off again in TearDown.
class HookManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Plain pages are enough here, because the tests compare the type name and the parameter,
        // not what a real page makes of them.
        for (const char* type : {"SearchResultsPage", "ArtistPage", "ProfilePageNew", "TagPage", "ShopThemePage",
                                 "ShopPage", "PhotoListPage", "PhotoPage", "HashtagPage", "Editor", "Start"})
            Platform::PageRegistry::Register<Platform::Page>(QString::fromLatin1(type));
        // Returning true tells the router that the address was opened. FullyEncoded keeps percent
        // escapes in the recorded text, so the comparison is against the exact encoded address.
        router.SetLauncher([this](const QUrl& address) {
            launched << address.toString(QUrl::FullyEncoded);
            return true;
        });
        // These lambdas capture the fixture and there is no receiver object that would end the
        // connection, so each connection is kept for TearDown. The section is recorded by its
        // number, as in "section 0".
        connections << QObject::connect(&router, &HookManager::SelectionChanged, [this](HomePageTab tab) {
            events << QStringLiteral("section %1").arg(static_cast<int>(tab));
        });
        connections << QObject::connect(&router, &HookManager::OpenShopItem,
                                        [this](const QString& id) { events << QStringLiteral("shop item ") + id; });
        connections << QObject::connect(&router, &HookManager::OpenEditor, [this](const QString& component) {
            // A null component and an empty one would both print as nothing, so null gets a word
            // of its own.
            events << (component.isNull() ? QStringLiteral("editor null") : QStringLiteral("editor ") + component);
        });
        // Gives the frame a known page, against which Follow later judges whether a link
        // navigated.
        frame.Navigate(QStringLiteral("Start"));
    }

    void TearDown() override
    {
        // The router outlives the fixture: a connection or launcher left behind would write into a
        // destroyed test object when the next test follows a link.
        for (const auto& connection : connections)
            QObject::disconnect(connection);
        router.SetLauncher({});
    }

    // Follows one link from a fresh start and returns all it caused. The type stands for the
    // caption that came with the link, and moreInfo for the explore item that carried it; both may
    // be left out.
    Outcome Follow(const QString& link, const QString& type = {},
                   std::shared_ptr<const ExploreDataItem> moreInfo = nullptr)
    {
        // Back to Start before each link, so that the page of the link before is not taken for the
        // result of this one.
        frame.Navigate(QStringLiteral("Start"));
        events.clear();
        launched.clear();
        auto task = router.NavigateAsync(&frame, link, std::move(moreInfo), type, nullptr, {});
        // The router works as a coroutine, so the outcome is read after the task has finished and
        // not right after the call.
        Testing::Settle(task);
        Outcome outcome;
        if (frame.CurrentSourcePageType() != QLatin1String("Start")) {
            outcome.page = frame.CurrentSourcePageType();
            outcome.parameters = frame.CurrentParameter().toMap();
        }
        outcome.events = events;
        outcome.launched = launched;
        // The message shown, closed at once so that the next link's shows.
        if (QPointer<MessagePopup> shown = MessageQueue::Shown()) {
            // The text is copied before the popup is closed, because the popup is destroyed during
            // the pumping below.
            outcome.message = shown->Text();
            // Ticks the popup by hand until it begins to close, which spares the test its normal
            // time on screen. The guarded pointer then turns null once the popup is deleted.
            while (!shown->IsClosing())
                shown->Tick();
            Testing::PumpShellUntil([&shown] { return shown.isNull(); });
        }
        return outcome;
    }

    HookManager& router = HookManager::Instance();
    Platform::Frame frame;
    QStringList events;
    QStringList launched;
    QList<QMetaObject::Connection> connections;
};

// Splitting comes before decoding, and decoding happens once. The id 7%26edit%3Dtrue therefore
// stays one value, "7&edit=true", and does not add an edit parameter, while %2525 becomes %25 and
// not a bare percent sign.
TEST_F(HookManagerTest, LinksDecodeOnceAfterTheyAreTakenApart)
{
    // An empty host means the link was not accepted. The scheme must be lower case, while the host
    // keeps its case. Of the pairs a=b=c, a=, plain, =x and b=2, the result holds a with an empty
    // value and b with 2. A second question mark ends the query, so ignored=1 is not in the
    // result. A web address gets the host WebURL and is passed on whole and still encoded.
    struct Case {
        const char* link;
        const char* host;
        QList<QPair<QString, QString>> query;
    } const cases[] = {
        {"", "", {}},
        {"quorbel://?a=1", "", {}},
        {"file:///etc/passwd", "", {}},
        {"Quorbel://shop?id=1", "", {}},
        {"quorbel://Shop?id=1", "Shop", {{"id", "1"}}},
        {"quorbel://shop?a=b=c&a=&plain&=x&b=2", "shop", {{"a", ""}, {"b", "2"}}},
        {"quorbel://photos?id=7%26edit%3Dtrue", "photos", {{"id", "7&edit=true"}}},
        {"quorbel://search?q=%2525+x", "search", {{"q", "%25+x"}}},
        {"quorbel://users?id=5&username=bob?ignored=1", "users", {{"id", "5"}, {"username", "bob"}}},
        {"https://example.com/a%20b?x=1", "WebURL", {{"url", "https://example.com/a%20b?x=1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        const DecodedLink link = HookManager::EncodeAction(QString::fromUtf8(c.link));
        EXPECT_EQ(link.host, QString::fromUtf8(c.host));
        EXPECT_EQ(link.query, c.query);
    }
}

// Each row names the complete outcome of a link, so a row also fails when a link does something
// extra, such as opening a page and raising an event together.
TEST_F(HookManagerTest, EachLinkOpensItsPageRaisesItsEventOrLaunchesAWebAddressOrSaysItCannot)
{
    // The program's window, where a message shows.
    const Testing::LaunchedApp app;
    const QVariantMap none;
    // An in-app link that leads nowhere says so; anything else that is no
    // in-app link is no press of the program's own and stays silent.
    const bool told = true;
    struct Case {
        QString link;
        QString page;
        QVariantMap parameters;
        QStringList events;
        QStringList launched;
        // Silence is the default, so a row without a sixth value also checks that no message
        // appeared.
        bool told = false;
    } const cases[] = {
        {"quorbel://users?id=5&username=bob", "ProfilePageNew", {{"UserId", "5"}, {"WithEmtyState", true}}, {}, {}},
        {"quorbel://users?username=bob", "ProfilePageNew", {{"Username", "bob"}, {"WithEmtyState", true}}, {}, {}},
        {"quorbel://users", "ArtistPage", {{"UserType", "top"}, {"ArtistPageTitle", "Top Users"}}, {}, {}},
        {"quorbel://users?type=new", "ArtistPage", {{"UserType", "new"}, {"ArtistPageTitle", "Caption"}}, {}, {}},
        {"quorbel://users?other=1", "", none, {}, {}, told},
        {"quorbel://photos?type=recent&tag=x", "PhotoPage",
         {{"PhotoRequestType", "recent"}, {"PhotoPageTitle", "Caption"}}, {}, {}},
        {"quorbel://photos", "PhotoPage", {{"PhotoRequestType", "featured"}, {"PhotoPageTitle", "Featured Images"}},
         {}, {}},
        {"quorbel://hashtag?tag=sunset", "", none, {}, {}, told},
        {"quorbel://photos?id=7&edit=TRUE", "", none, {}, {}, told},
        {"quorbel://photos?id=7", "", none, {}, {}, told},
        {"quorbel://photos?id=7%26edit%3Dtrue", "", none, {}, {}, told},
        {"quorbel://photos?id=x7&edit=true", "", none, {}, {}, told},
        {"quorbel://editor", "", none, {"editor null"}, {}},
        {"quorbel://editor?a=1&b=2", "", none, {"editor 1"}, {}},
        {"quorbel://search", "SearchResultsPage", none, {}, {}},
        {"quorbel://search?type=users", "SearchResultsPage", {{"TabToSelect", "users"}}, {}, {}},
        {"quorbel://tags?type=top", "TagPage", {{"TagType", "top"}, {"TagPageTitle", "Caption"}}, {}, {}},
        {"quorbel://tags", "", none, {}, {}, told},
        {"quorbel://Shop?id=1", "", none, {}, {}, told},
        {"quorbel://shop?id=1", "", none, {"shop item 1"}, {}},
        {"quorbel://shop?category=frames", "ShopThemePage", {{"Category", "frames"}}, {}, {}},
        {"quorbel://shop", "ShopPage", none, {}, {}},
        {"quorbel://mynetwork", "", none, {"section 0"}, {}},
        {"quorbel://explore", "", none, {"section 1"}, {}},
        {"quorbel://challenges", "", none, {"section 2"}, {}},
        {"quorbel://webpage?url=https%3A%2F%2Fexample.com%2Fp%3Fa%3D1%26b%3D2", "", none, {},
         {"https://example.com/p?a=1&b=2"}},
        {"quorbel://webpage?url=quorbel://x", "", none, {}, {}, told},
        {"quorbel://webpage?url=file%3A%2F%2F%2Fetc%2Fpasswd", "", none, {}, {}, told},
        {"quorbel://webpage?url=javascript:alert(1)", "", none, {}, {}, told},
        {"quorbel://webpage", "", none, {}, {}, told},
        {"https://example.com/x?a=1", "", none, {}, {"https://example.com/x?a=1"}},
        {"httpx://example.com", "", none, {}, {}},
        {"file:///etc/passwd", "", none, {}, {}},
        {"quorbel://?", "", none, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link.toStdString());
        // The same caption goes with each link, which shows where it is used: users?type=new opens
        // with the title "Caption", while plain users falls back to "Top Users". When a user link
        // has both an id and a name, the id decides and the name is not passed on.
        const Outcome outcome = Follow(c.link, QStringLiteral("Caption"));
        EXPECT_EQ(outcome.page, c.page);
        EXPECT_EQ(outcome.parameters, c.parameters);
        EXPECT_EQ(outcome.events, c.events);
        EXPECT_EQ(outcome.launched, c.launched);
        // Compares the text in both directions: the exact message where one is due, an empty
        // string where none may show.
        EXPECT_EQ(outcome.message, c.told ? AppResources::link_not_followed() : QString());
    }
}

// The same item is changed step by step and followed again, so each expectation depends on the
// fields set above it.
TEST_F(HookManagerTest, TheExploreItemThatCarriedAPhotoLinkDecidesItsPage)
{
    auto item = std::make_shared<ExploreDataItem>();
    item->title = QStringLiteral("Item title");
    // The item's own title wins over the caption handed in with the link.
    EXPECT_EQ(Follow("quorbel://photos?type=recent", "Caption", item).parameters.value("PhotoPageTitle"),
              QStringLiteral("Item title"));
    // With a content address the same link opens PhotoListPage; in the table above, without an
    // item, it opened PhotoPage.
    item->content_url = QStringLiteral("/photos/list.json");
    EXPECT_EQ(Follow("quorbel://photos?type=recent", "Caption", item).page, QStringLiteral("PhotoListPage"));

    // No item comes with this link, so the router makes one and titles it with the tag.
    const Outcome tag = Follow("quorbel://photos?tag=sea&reworkable=1");
    EXPECT_EQ(tag.page, QStringLiteral("HashtagPage"));
    EXPECT_EQ(tag.parameters.value("RwkParam"), QStringLiteral("1"));
    // The page parameter holds a name, not the item; Take exchanges it for the item.
    const auto current = ExploreItemPipe::Take(tag.parameters.value("CurrentItem"));
    ASSERT_TRUE(current);
    EXPECT_EQ(current->title, QStringLiteral("sea"));
    // RwkParam is present when the link says reworkable and absent otherwise, not set to an empty
    // value.
    EXPECT_FALSE(Follow("quorbel://photos?tag=sea", {}, item).parameters.contains("RwkParam"));
}

// A page left by going back stays in the frame's forward stack, and the
// frame's saved state holds plain values only: the item a link hands on must
// travel by name, or the whole session cannot be saved.
TEST_F(HookManagerTest, AnItemALinkHandsOnTravelsByNameSoTheFrameStateSavesAfterGoingBack)
{
    // The chip stands for an item opened from the explore page and has no content address, so a
    // tag link sends it to HashtagPage. The list has an address and goes to PhotoListPage.
    const auto chip = std::make_shared<ExploreDataItem>();
    chip->title = QStringLiteral("sunset");
    chip->OpenFromExplore = true;
    const auto list = std::make_shared<ExploreDataItem>();
    list->title = QStringLiteral("Recent picks");
    list->content_url = QStringLiteral("/photos/list.json");
    const struct {
        const char* link;
        std::shared_ptr<const ExploreDataItem> moreInfo;
        const char* page;
        const char* title;
    } cases[] = {
        {"quorbel://photos?tag=sunset", chip, "HashtagPage", "sunset"},
        {"quorbel://photos?tag=sea", nullptr, "HashtagPage", "sea"},
        {"quorbel://photos?type=recent", list, "PhotoListPage", "Recent picks"},
        {"quorbel://photos", list, "PhotoListPage", "Recent picks"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        const Outcome opened = Follow(QString::fromLatin1(c.link), {}, c.moreInfo);
        ASSERT_EQ(opened.page, QString::fromLatin1(c.page));
        const QVariant parameter = opened.parameters.value("CurrentItem");
        // A plain string is what the frame can save; a shared pointer inside the variant would not
        // pass here.
        EXPECT_EQ(parameter.typeId(), QMetaType::QString);
        const auto received = ExploreItemPipe::Take(parameter);
        ASSERT_TRUE(received);
        EXPECT_EQ(received->title, QString::fromLatin1(c.title));
        // The tag link without an item gets one made by the router, so there is no source flag to
        // compare with.
        if (c.moreInfo) {
            EXPECT_EQ(received->OpenFromExplore, c.moreInfo->OpenFromExplore);
        }

        // Going back moves the opened page to the forward stack, so the state saved below includes
        // the entry with the link's parameter.
        ASSERT_TRUE(frame.GoBack());
        ASSERT_TRUE(frame.CanGoForward());
        EXPECT_NO_THROW(frame.GetNavigationState());
    }
}

// Photo 7 is answered in full and photo 8 with an error, which shows both ends of the same path: a
// file in the pipe and the editor open, or a message and nothing left behind.
TEST_F(HookManagerTest, AnEditLinkLoadsThePhotoIntoTheEditorPipeAndAFailureSaysSo)
{
    const Testing::LaunchedApp app;
    FakeCommunityService service;
    // The session sends requests to the fake service, and the installed handle lives to the end of
    // the test so that both links use it.
    auto session = std::make_shared<FakeRequestSession>();
    session->BaseAddress = service.BaseUrl();
    const auto installed = FakeRequestSession::Install(session);
    QByteArray png;
    {
        // The inner block ends the buffer before the bytes are used. The picture is a real PNG,
        // not arbitrary bytes, so it can be decoded if the path requires it.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImage(4, 4, QImage::Format_RGB32).save(&buffer, "PNG");
    }
    // The answer points to the picture on the same service, so the download needs two requests:
    // one for the description, one for the file.
    service.Route("GET", "/photos/show/7.json", [&service](const FakeRequest&) {
        return FakeAnswer::Json(
            {{"status", "success"}, {"id", "7"}, {"url", service.Url("/img/7.png").toString().toStdString()}});
    });
    service.Route("GET", "/img/7.png", [png](const FakeRequest&) { return FakeAnswer::Raw(png, 200, "image/png"); });
    service.Route("GET", "/photos/show/8.json", [](const FakeRequest&) { return FakeAnswer::Json({{"status", "error"}}, 404); });

    const Outcome opened = Follow("quorbel://photos?id=7&edit=true");
    EXPECT_EQ(opened.page, HookManager::EditorPageType);
    EXPECT_EQ(opened.parameters.value("DestinationImagePipe"), HookManager::NavigateToEditorPipe);
    EXPECT_TRUE(opened.parameters.value("EditorOpenTime").toDateTime().isValid());
    // A pipe is reached by its name, so this object sees what the router wrote under the same
    // name.
    const IO::Pipe<IO::WFile> pipe(HookManager::NavigateToEditorPipe);
    ASSERT_TRUE(pipe.Any());
    const IO::WFile file = pipe.Read();
    // The photo's id closes the file's origin, here ",7", which ties the edited file to the photo
    // it came from.
    EXPECT_TRUE(file.OriginSources.endsWith(QLatin1String(",7")));
    // Reading took the file out, so the pipe is empty again and the check after the failed link
    // starts from nothing.
    EXPECT_FALSE(pipe.Any());

    const Outcome failed = Follow("quorbel://photos?id=8&edit=true");
    EXPECT_EQ(failed.page, QString());
    EXPECT_EQ(failed.message, ShowMessage::NetworkErrorText());
    EXPECT_FALSE(pipe.Any());
    // One request for the failed photo: the router does not try again by itself.
    EXPECT_EQ(service.RequestCount("/photos/show/8.json"), 1);
}

} // namespace
} // namespace Quorbel
