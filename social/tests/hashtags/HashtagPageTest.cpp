/*
 * Opens the hashtag page in a popup frame against a fake web service and checks the requests it
 * sends, the widgets it shows and the pictures it hands to the editor or uploads. A test first
 * lays its routes, then opens the page, waits with the event loop running until the tag and a list
 * have loaded, and then clicks. The tag request and the list requests can share a path, so they
 * are told apart by the offset in the query and counted from a mark that tests move forward
 * between cases. The editor pipe, the hashtag helper, the sign-in gate and the link router belong
 * to the whole program, so what a test puts there is taken out again at its end.
 */
#include "social/hashtags/HashtagPage.h"
#include "social/hashtags/HashtagPhotoGrid.h"
#include "api/lists/SingleRequestState.h"

#include "api/records/community/ExploreDataItem.h"
#include "api/records/community/ExploreItemPipe.h"
#include "api/records/community/IHashtagHelper.h"
#include "api/records/community/Photo.h"
#include "api/records/community/TagData.h"
#include "api/records/community/WFileTag.h"
#include "api/signin/ISignInGate.h"
#include "api/tests/actions/FakeSignInGate.h"
#include "controls/links/IActionLinkRouter.h"
#include "api/tests/support/FakeHashtags.h"
#include "api/tests/support/FakePublishing.h"
#include "controls/network/NetworkErrorControl.h"
#include "controls/text/RichText.h"
#include "controls/tests/support/FakePhotoChooser.h"
#include "platform/ui/Page.h"
#include "platform/ui/PageRegistry.h"
#include "shell/popups/MessagePopup.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/reports/CrashlyticsManager.h"
#include "shell/popups/PopupFrame.h"
#include "shell/tests/window/ShellTestApp.h"
#include "social/browser/PhotoBrowserPopup.h"
#include "social/browser/PhotoModelSource.h"
#include "social/tests/PageFrameFixture.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "tests/support/MarkupShown.h"
#include "tests/support/QuorbelHomeGuard.h"
#include "texts/TextDirection.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

using Testing::FakeAnswer;
using Testing::FakeHashtags;
using Testing::FakeRequest;
using Testing::LaunchedApp;
using Testing::PumpShell;
using Testing::PumpShellUntil;

// The tag and the photo lists are both asked for at the first path. A tag whose pictures are
// stickers has its list at the second.
const QString PhotosPath = QStringLiteral("/photos/search.json");
const QString StickersPath = QStringLiteral("/stickers/search.json");

// Follows and unfollows as told, and remembers what it was asked.
class RecordingHashtagHelper final : public IHashtagHelper {
public:
    // The call is noted before the answer is given, so a refused one is listed too. Accept is read
    // at each call, which lets a test change the answer between two clicks.
    QCoro::Task<bool> FollowTag(QString tag) override
    {
        Calls << QStringLiteral("follow ") + tag;
        co_return Accept;
    }
    QCoro::Task<bool> UnFollowTag(QString tag) override
    {
        Calls << QStringLiteral("unfollow ") + tag;
        co_return Accept;
    }
    // In the order of the calls, as "follow summer" or "unfollow summer".
    QStringList Calls;
    bool Accept = true;
};

// Each test gets its own fixture, and with it an empty editor pipe, the default routes and a
// registered page type. Open() fills page, and the helpers that wait or click work on that page.
class HashtagPageTest : public Testing::PageFrameFixture {
protected:
    HashtagPageTest()
    {
        FakeHashtags::AddRoutes(service);
        Testing::FakePublishing::AddRoutes(service);
        HashtagPage::RegisterPageType();
        // The pipe is static and outlives the fixture; a picture left in it could otherwise be
        // picked up by the page under test.
        HashtagPage::OpenEditorPipe().Clear();
    }
    ~HashtagPageTest() override { HashtagPage::OpenEditorPipe().Clear(); }

    // Both search paths answer with this tag and count photos.
    void AnswerTag(const nlohmann::json& tag, int count = 8)
    {
        // The routes run long after this function has returned, so the tag, the count and the base
        // address are captured by value.
        const QString base = FakeHashtags::Base(service);
        for (const QString& path : {PhotosPath, StickersPath})
            service.Route("GET", path, [tag, count, base](const FakeRequest& request) {
                return FakeAnswer::Json(FakeHashtags::TagAnswer(request, tag, count, base));
            });
    }
    // The fake's usual tag with some of its top-level keys replaced. A value replaces the whole
    // key and is not merged into it: giving "action" with just a text drops whatever else the
    // usual action held.
    static nlohmann::json Tag(std::initializer_list<std::pair<const char*, nlohmann::json>> changes = {})
    {
        nlohmann::json tag = FakeHashtags::Tag();
        for (const auto& [key, value] : changes)
            tag[key] = value;
        return tag;
    }

    // The title is kept as given, with or without its #; turning it into a tag name is left to the
    // page.
    static std::shared_ptr<const ExploreDataItem> Item(const QString& title, const QString& action = {},
                                                       bool fromExplore = false)
    {
        auto item = std::make_shared<ExploreDataItem>();
        item->title = title;
        item->action = action;
        item->OpenFromExplore = fromExplore;
        return item;
    }

    // Each call makes a new frame and page. The parameter carries what the pipe returns for the
    // item, not the item itself, and extra is taken by value so that it can be added to. The
    // result is null when the frame shows something other than a hashtag page, hence the
    // ASSERT_TRUE around the calls.
    HashtagPage* Open(std::shared_ptr<const ExploreDataItem> item, QVariantMap extra = {}, QSize size = {1000, 800})
    {
        extra.insert(QStringLiteral("CurrentItem"), ExploreItemPipe::Put(std::move(item)));
        NewFrame(size.width(), size.height());
        EXPECT_TRUE(frame->Navigate(HashtagPage::PageType, extra));
        page = qobject_cast<HashtagPage*>(frame->Content());
        return page;
    }
    // True as soon as the load has ended, whether with a tag or with the page's error. A test that
    // needs the tag must look at CurrentTag() as well.
    bool TagLoaded() const
    {
        return PumpShellUntil([this] { return page && (page->CurrentTag() || page->TagState().ErrorShown()); }, 5000);
    }
    // Asks for rows and for no load under way, so a list that stays empty counts as not loaded and
    // costs the full five seconds. A null list ends the same way, as the pointer is taken once and
    // not read again from the page.
    static bool ListLoaded(const HashtagPage::PhotoList* list)
    {
        return PumpShellUntil([list] { return list && list->rowCount() > 0 && !list->IsLoadRunning(); }, 5000);
    }

    // The list requests (paged) and the tag requests (not paged) to a path.
    QList<FakeRequest> Requests(const QString& path, bool paged) const
    {
        QList<FakeRequest> found;
        // For a GET, paged must match the presence of an offset: a query with offset=0 is found
        // with true, the tag request with false. Any other method passes whatever paged says,
        // which is how Uploads() finds its POSTs.
        for (const FakeRequest& request : service.Requests().mid(since))
            if (request.Path == path && (request.Method != "GET"
                                         || request.Query.hasQueryItem(QStringLiteral("offset")) == paged))
                found << request;
        return found;
    }
    // The uploads since the case began.
    QList<FakeRequest> Uploads() const { return Requests(Testing::FakePublishing::PhotoUploadPath, false); }

    // The page-open events recorded since the fixture began.
    int PageOpenEvents() const
    {
        // The name is sought with its quotes, so a longer event name that merely contains it is
        // not counted.
        int count = 0;
        for (const QString& event : CrashlyticsManager::Instance().eventsList().mid(eventsBefore))
            count += event.contains(QStringLiteral("\"hashtag_page_open\"")) ? 1 : 0;
        return count;
    }

    // Hidden popups are listed too, because findChildren does not look at visibility. The tests
    // therefore ask whether a text is among them, not whether it is the sole one.
    QStringList Messages() const
    {
        QStringList texts;
        for (MessagePopup* message : launched.app->Window()->findChildren<MessagePopup*>())
            texts << message->Text();
        return texts;
    }

    // Writes a real picture file into the test's home, so that an upload has bytes to read. The
    // same name is written over; a test that needs two different pictures passes a name.
    QString PicturePath(const QString& name = QStringLiteral("pick.png")) const
    {
        const QString path = QDir(Testing::CurrentQuorbelHome()).filePath(name);
        QImage image(30, 20, QImage::Format_RGB32);
        image.fill(Qt::darkYellow);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }

    // A missing field gives "<absent>" and an empty one gives an empty string, because the upload
    // test expects both: an empty tags field in one case, no sources field in the other.
    static QString Part(const FakeRequest& request, const QString& name)
    {
        for (const Testing::FakeFormPart& part : request.MultipartParts())
            if (QString::fromUtf8(part.Disposition).contains(QStringLiteral("name=\"%1\"").arg(name)))
                return QString::fromUtf8(part.Body);
        return QStringLiteral("<absent>");
    }
    // Cuts twice: from name="x"; filename="5_a.png" the first section leaves 5_a.png" and the
    // second drops the closing quote. Empty when no part carries a file name.
    static QString FileName(const FakeRequest& request)
    {
        for (const Testing::FakeFormPart& part : request.MultipartParts())
            if (part.Disposition.contains("filename="))
                return QString::fromUtf8(part.Disposition).section(QStringLiteral("filename=\""), 1).section(u'"', 0, 0);
        return {};
    }

    // Adds a picture the way a user does: the add button, then the choice
    // in the photo-source popup.
    void AddPicture(const IO::WFile& file)
    {
        // The button's visibility depends on the loaded tag and may follow it a little later, so
        // the click waits for it. The popup in turn comes some time after the click.
        ASSERT_TRUE(PumpShellUntil([this] { return page->btnAddImage->isVisible(); }, 3000));
        QTest::mouseClick(page->btnAddImage, Qt::LeftButton);
        ASSERT_TRUE(PumpShellUntil([] { return Testing::FakePhotoChooser::Last != nullptr; }, 3000));
        Testing::FakePhotoChooser::Last->Choose(file);
    }

    Testing::FakePhotoChooser::Installed chooser;
    // Turns null by itself when the frame destroys the page, so the waits that check it first can
    // go on running across a navigation.
    QPointer<HashtagPage> page;
    // How many of the service's requests to pass over. A test with several cases sets it to the
    // current count before each, so that requests of the earlier cases are not counted again.
    qsizetype since = 0;
    // Taken when the fixture is built, since the event list is shared by the program and may hold
    // events of earlier tests.
    qsizetype eventsBefore = CrashlyticsManager::Instance().eventsList().size();
};

// The first case shows that the action link wins over the title: "#Sea" with tag=sea in its link
// must ask for "sea". The other two show that the reworkable filter is sent for "1" and left out
// altogether for "0".
TEST_F(HashtagPageTest, TheTagRequestAndBothListsCarryTheTagAndTheReworkableFilter)
{
    struct Case {
        const char* name;
        std::shared_ptr<const ExploreDataItem> item;
        QVariantMap extra;
        const char* tag;
        const char* reworkable;
    } const cases[] = {
        {"explore chip", Item("#Sea", "quorbel://photos?tag=sea", true), {}, "sea", nullptr},
        {"reworkable", Item("sky"), {{"RwkParam", "1"}}, "sky", "1"},
        {"another filter value", Item("sky"), {{"RwkParam", "0"}}, "sky", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        since = service.Requests().size();
        AnswerTag(Tag({{"tag", c.tag}}));
        ASSERT_TRUE(Open(c.item, c.extra));
        ASSERT_TRUE(TagLoaded());
        ASSERT_TRUE(ListLoaded(page->PopularItems()));
        // The recent list is asked for on this click and not before. As the popular list has
        // already loaded, lists[0] below is the popular request and lists[1] the recent one.
        QTest::mouseClick(page->btnRecent, Qt::LeftButton);
        ASSERT_TRUE(ListLoaded(page->RecentItems()));

        const QList<FakeRequest> tagRequests = Requests(PhotosPath, false);
        ASSERT_EQ(tagRequests.size(), 1);
        const QList<FakeRequest> lists = Requests(PhotosPath, true);
        ASSERT_EQ(lists.size(), 2);
        for (const FakeRequest& request : {tagRequests[0], lists[0], lists[1]}) {
            EXPECT_EQ(request.QueryValue("tag"), QString::fromLatin1(c.tag));
            EXPECT_EQ(request.QueryValue("actionable"), "1");
            EXPECT_EQ(request.Query.hasQueryItem("reworkable"), c.reworkable != nullptr);
            if (c.reworkable) {
                EXPECT_EQ(request.QueryValue("reworkable"), QString::fromLatin1(c.reworkable));
            }
        }
        EXPECT_EQ(tagRequests[0].QueryValue("popular"), "1");
        EXPECT_EQ(lists[0].QueryValue("popular"), "1");
        EXPECT_EQ(lists[1].QueryValue("recent"), "1");
        // The case's page goes before the next mark is set, so it does not add requests to the
        // next case.
        frame->Close();
    }
}

// Opening the page asks for the popular list and the first click for the recent one. The two later
// clicks go back to lists already held, so three clicks still end with two list requests.
TEST_F(HashtagPageTest, EachTabAsksOnceAndKeepsItsList)
{
    AnswerTag(Tag());
    ASSERT_TRUE(Open(Item("summer")));
    ASSERT_TRUE(TagLoaded());
    ASSERT_TRUE(ListLoaded(page->PopularItems()));
    EXPECT_TRUE(page->tabSection->isVisible());
    for (QRadioButton* tab : {page->btnRecent, page->btnPopular, page->btnRecent}) {
        QTest::mouseClick(tab, Qt::LeftButton);
        // A request too many would have no event to wait for, so each click gets a fixed time in
        // which one could show up.
        PumpShell(100);
    }
    ASSERT_TRUE(ListLoaded(page->RecentItems()));
    EXPECT_EQ(Requests(PhotosPath, true).size(), 2);
    EXPECT_TRUE(page->RecentSection->isVisible());
    EXPECT_FALSE(page->PopularSection->isVisible());
    EXPECT_EQ(page->RecentSection->model(), page->RecentItems());
}

// The picture kind decides which service path the list comes from, and the kind of the tag does
// not. The second case sets them against each other: type "sticker" with image_type "photo" must
// still use the photo path.
TEST_F(HashtagPageTest, AStickerTagIsOneWhosePicturesAreStickers)
{
    struct Case {
        const char* name;
        const char* imageType;
        const char* type;
        // A reference and not a copy, because the check below finds the other path by comparing
        // addresses.
        const QString& path;
    } const cases[] = {
        {"sticker pictures", "sticker", "photo", StickersPath},
        {"a sticker kind of tag with photos", "photo", "sticker", PhotosPath},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        since = service.Requests().size();
        AnswerTag(Tag({{"image_type", c.imageType}, {"type", c.type}}));
        ASSERT_TRUE(Open(Item("summer")));
        ASSERT_TRUE(TagLoaded());
        ASSERT_TRUE(ListLoaded(page->PopularItems()));
        EXPECT_EQ(Requests(c.path, true).size(), 1);
        // The path that was not expected must have had no list request at all.
        EXPECT_EQ(Requests(&c.path == &StickersPath ? PhotosPath : StickersPath, true).size(), 0);
        frame->Close();
    }
}

// With a single tab there is nothing to choose, so the tab bar stays hidden and that tab's list
// shows. With both, the popular list shows first.
TEST_F(HashtagPageTest, TheTagsTabsDecideWhichListShows)
{
    struct Case {
        const char* name;
        nlohmann::json tabs;
        bool recentShown;
        bool tabBar;
    } const cases[] = {
        {"only recent", nlohmann::json::array({{{"type", "recent"}}}), true, false},
        {"only popular", nlohmann::json::array({{{"type", "popular"}}}), false, false},
        {"both", nlohmann::json::array({{{"type", "popular"}}, {{"type", "recent"}}}), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        since = service.Requests().size();
        AnswerTag(Tag({{"tabs", c.tabs}}));
        ASSERT_TRUE(Open(Item("summer")));
        ASSERT_TRUE(TagLoaded());
        ASSERT_TRUE(ListLoaded(c.recentShown ? page->RecentItems() : page->PopularItems()));
        EXPECT_EQ(page->RecentSection->isVisible(), c.recentShown);
        EXPECT_EQ(page->PopularSection->isVisible(), !c.recentShown);
        EXPECT_EQ(page->tabSection->isVisible(), c.tabBar);
        // Just the list on show is loaded; the other one, if the tag has it, waits for its tab.
        EXPECT_EQ(Requests(PhotosPath, true).size(), 1);
        EXPECT_FALSE(page->LoadControl->isVisible());
        frame->Close();
    }
}

TEST_F(HashtagPageTest, BackFromTheEditorTheRecentTabIsChosenOnceTheTagsTabsAreKnown)
{
    // The page was left for the editor while the service was down: the
    // tag is not known yet, so the flag must outlive the failed load.
    service.Route("GET", PhotosPath, [](const FakeRequest&) { return FakeAnswer::Json({{"status", "error"}}, 500); });
    frame = new PopupFrame;
    frame->ShowOnRoot();
    // A bare page under the editor's name will do, since the tests look at where the frame went
    // and at the pipe, not at the editor itself. It must be registered before the page navigates
    // to it.
    Platform::PageRegistry::Register<Platform::Page>(QStringLiteral("Editor"));
    ASSERT_TRUE(frame->Navigate(HashtagPage::PageType,
                                QVariantMap{{QStringLiteral("CurrentItem"), ExploreItemPipe::Put(Item("summer"))}}));
    page = qobject_cast<HashtagPage*>(frame->Content());
    ASSERT_TRUE(TagLoaded());
    ASSERT_TRUE(page->TagState().ErrorShown());

    // Leave for the editor with the redirect flag as the page keeps it.
    HashtagPage::OpenEditorPipe().Clear();
    since = service.Requests().size();
    // The submission flow "editor" makes the page hand a chosen picture over through the pipe and
    // go to the editor, where it would otherwise upload it at once.
    AnswerTag(Tag({{"action", {{"text", "Add"}, {"submission_flow", "editor"}}}}));
    // The new route takes effect with this retry. Until the tag is known the page has no action,
    // and so no add button to press.
    QTest::mouseClick(page->TagError->RetryButton, Qt::LeftButton);
    ASSERT_TRUE(PumpShellUntil([this] { return page && page->CurrentTag(); }, 5000));
    AddPicture(IO::WFile(PicturePath()));
    ASSERT_TRUE(PumpShellUntil([this] { return frame->CurrentSourcePageType() == QLatin1String("Editor"); }, 5000));
    // Stands in for the editor having taken the picture, so the page finds an empty pipe on its
    // return.
    HashtagPage::OpenEditorPipe().Clear();

    ASSERT_TRUE(frame->GoBack());
    // Fetched again, because the frame need not show the same page object after going back.
    page = qobject_cast<HashtagPage*>(frame->Content());
    ASSERT_TRUE(page);
    // The flag is still up right after the return, while the tag is being loaded. It is spent at
    // the moment the recent tab is chosen, which is why it is checked again as false further down.
    EXPECT_TRUE(page->IsRedirectedToEditor());
    ASSERT_TRUE(TagLoaded());
    ASSERT_TRUE(ListLoaded(page->RecentItems()));
    EXPECT_TRUE(page->btnRecent->isChecked());
    EXPECT_FALSE(page->IsRedirectedToEditor());
    // One fresh recent list: no second request to refresh what just came.
    PumpShell(200);
    int recentLists = 0;
    for (const FakeRequest& request : Requests(PhotosPath, true))
        recentLists += request.Query.hasQueryItem(QStringLiteral("recent")) ? 1 : 0;
    // Counted from the mark set before the retry. The popular list may have been asked for in that
    // time, so requests are picked by their recent parameter.
    EXPECT_EQ(recentLists, 1);
}

TEST_F(HashtagPageTest, WhenTheTagCannotBeLoadedThePageShowsItsErrorAndRetries)
{
    // Events are recorded within a session.
    int ended = 0;
    const auto cycle = QObject::connect(&AnalyticsManager::Instance(), &AnalyticsManager::SendCycleEnded, [&ended] { ++ended; });
    AnalyticsManager::Instance().NewSession();
    ASSERT_TRUE(PumpShellUntil([&ended] { return ended >= 1; }, 5000));
    QObject::disconnect(cycle);
    // The fixture's mark is older than this session. Moving it here leaves out what starting the
    // session recorded, so the counts below are those of the page alone.
    eventsBefore = CrashlyticsManager::Instance().eventsList().size();
    // Fails every GET on the path, the tag's and the lists' alike, so neither section has anything
    // to show.
    service.Route("GET", PhotosPath, [](const FakeRequest&) { return FakeAnswer::Json({{"status", "error"}}, 500); });
    ASSERT_TRUE(Open(Item("summer")));
    ASSERT_TRUE(TagLoaded());
    ASSERT_TRUE(PumpShellUntil([this] { return page->TagError->isVisible(); }, 3000));
    EXPECT_FALSE(page->LoadControl->isVisible());
    EXPECT_FALSE(page->CurrentTag());
    EXPECT_FALSE(page->PopularSection->isVisible());
    EXPECT_FALSE(page->RecentSection->isVisible());

    EXPECT_EQ(PageOpenEvents(), 0) << "no page-open event without the tag";

    AnswerTag(Tag());
    QTest::mouseClick(page->TagError->RetryButton, Qt::LeftButton);
    ASSERT_TRUE(PumpShellUntil([this] { return page->CurrentTag() != nullptr; }, 5000));
    ASSERT_TRUE(ListLoaded(page->PopularItems()));
    // Opening is reported when the tag arrives, not when the page appears: none after the failure,
    // exactly one after the retry.
    EXPECT_TRUE(PumpShellUntil([this] { return PageOpenEvents() == 1; }, 2000)) << PageOpenEvents();
    EXPECT_FALSE(page->TagError->isVisible());
    EXPECT_TRUE(page->bannerToHide->isVisible());
    // The page wraps the title in direction marks, so a comparison with the plain "#summer" would
    // fail.
    EXPECT_EQ(page->titleBlock->text(), TextDirection::Isolated(u"#summer"));
    // The failed request and the one made by the retry; the page does not ask on its own in
    // between.
    EXPECT_EQ(Requests(PhotosPath, false).size(), 2);
}

// The tag's answer must describe the tag asked for: another tag's record, a
// list in its place or one without its name would dress the page as
// something else. Each is refused as unreadable and the page shows its error.
TEST_F(HashtagPageTest, AnAnswerForAnotherTagIsRefused)
{
    const QString base = FakeHashtags::Base(service);
    // Every answer says "success", so it is the shape or the name of the tag that must get it
    // refused, not its status. In the first case the page asks for "summer" and is told about
    // "winter".
    const struct {
        const char* name;
        nlohmann::json answer;
    } cases[] = {
        {"another tag", {{"status", "success"}, {"tag_data", Tag({{"tag", "winter"}, {"title", "winter"}})}}},
        {"a list of tags", {{"status", "success"}, {"tag_data", nlohmann::json::array({Tag(), Tag()})}}},
        {"a tag without its name", [] {
             nlohmann::json tag = Tag();
             tag.erase("tag");
             return nlohmann::json{{"status", "success"}, {"tag_data", tag}};
         }()},
        {"a list in place of the answer", nlohmann::json::array({{{"status", "success"}, {"tag_data", Tag()}}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const nlohmann::json answer = c.answer;
        service.Route("GET", PhotosPath, [answer, base](const FakeRequest& request) {
            // The lists would get a good answer here, so an error on the page can come from the
            // tag's answer alone.
            if (request.Query.hasQueryItem(QStringLiteral("offset")))
                return FakeAnswer::Json(FakeHashtags::TagAnswer(request, FakeHashtags::Tag(), 5, base));
            return FakeAnswer::Json(answer);
        });
        ASSERT_TRUE(Open(Item("summer")));
        ASSERT_TRUE(TagLoaded());
        EXPECT_TRUE(page->TagState().ErrorShown());
        EXPECT_FALSE(page->CurrentTag());
        EXPECT_FALSE(page->PopularSection->isVisible());
    }
}

// The tag's title and description come from the service and show as the
// characters they are: no label of the page draws markup, and the
// description is the caption control's text, its #tag, @name and link live,
// drawn in the tag's text colour on the tag's fill.
TEST_F(HashtagPageTest, TheTagsTextsShowAsTextNotMarkup)
{
    const QString description = QStringLiteral("<i>long</i> <font color=red>days</font> <script>alert(1)</script> "
                                               "#sea @bob https://example.test/summer");
    // A white fill must give dark grey text and a blue one white text, so the colour has to follow
    // the tag and cannot be a fixed one.
    const struct {
        const char* fill;
        QColor text;
    } cases[] = {{"FFFFFF", QColor(0x4D, 0x4D, 0x4F)}, {"3366CC", Qt::white}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fill);
        AnswerTag(Tag({{"title", "<b>x</b>"}, {"description", description.toStdString()}, {"background_color", c.fill}}));
        ASSERT_TRUE(Open(Item("summer")));
        ASSERT_TRUE(TagLoaded());
        ASSERT_TRUE(PumpShellUntil([this] { return page->descriptionBlock->isVisible(); }));
        EXPECT_EQ(page->titleBlock->text(), TextDirection::Isolated(u"#<b>x</b>"));
        // Read as markup, "<b>x</b>" would need room for a bare x. A label wider than "#<b>x" must
        // therefore be drawing the tags as characters.
        EXPECT_GT(page->titleBlock->sizeHint().width(),
                  page->titleBlock->fontMetrics().horizontalAdvance(QStringLiteral("#<b>x")))
            << "the angle brackets take their room";
        EXPECT_EQ(Testing::LabelsRenderingMarkup(*page), QStringList());
        const RichText* const shown = page->findChild<RichText*>(QStringLiteral("descriptionBlock"));
        ASSERT_TRUE(shown) << "the description is the caption control";
        EXPECT_EQ(shown->Document().toPlainText().trimmed(), description);
        QStringList links;
        for (const RichText::Inline& piece : shown->Inlines())
            if (piece.kind == RichText::Inline::Kind::Link)
                links << piece.text.trimmed();
        EXPECT_EQ(links, (QStringList{"#sea", "@bob", "https://example.test/summer"}));
        EXPECT_EQ(shown->Foreground(), c.text);
        // The property above says which colour was asked for. This takes the first piece of the
        // laid-out text, to see that the colour reached the document.
        const QTextCharFormat drawn = shown->Document().begin().begin().fragment().charFormat();
        EXPECT_EQ(drawn.foreground().color(), c.text) << "the text is drawn in it";
    }
}

TEST_F(HashtagPageTest, AFailingListShowsItsErrorBarOverItsSectionAndRetries)
{
    const QString base = FakeHashtags::Base(service);
    // Captured by reference, so that the test can mend the lists later without laying a new route.
    // The tag request carries no offset and succeeds throughout, which keeps the failure to the
    // list's own error bar.
    bool listsFail = true;
    service.Route("GET", PhotosPath, [&listsFail, base](const FakeRequest& request) {
        if (listsFail && request.Query.hasQueryItem(QStringLiteral("offset")))
            return FakeAnswer::Json({{"status", "error"}}, 500);
        return FakeAnswer::Json(FakeHashtags::TagAnswer(request, FakeHashtags::Tag(), 5, base));
    });
    ASSERT_TRUE(Open(Item("summer")));
    ASSERT_TRUE(TagLoaded());
    ASSERT_TRUE(PumpShellUntil([this] { return page->PopularError->isVisible(); }, 5000));
    EXPECT_FALSE(page->TagError->isVisible());
    EXPECT_FALSE(page->LoadControl->isVisible());
    EXPECT_TRUE(page->bannerToHide->isVisible());

    listsFail = false;
    QTest::mouseClick(page->PopularError->RetryButton, Qt::LeftButton);
    ASSERT_TRUE(ListLoaded(page->PopularItems()));
    EXPECT_EQ(page->PopularItems()->rowCount(), 5);
    EXPECT_FALSE(page->PopularError->isVisible());
}

// The page must change after the helper has said yes, not on the click itself. The first click is
// accepted and turns the button to "Following"; the second is refused and must leave both the
// button and the item as they were.
TEST_F(HashtagPageTest, FollowGoesThroughTheHashtagHelperAndChangesOnlyOnSuccess)
{
    auto helper = std::make_shared<RecordingHashtagHelper>();
    IHashtagHelper::SetCurrent(helper);
    AnswerTag(Tag());
    ASSERT_TRUE(Open(Item("summer")));
    ASSERT_TRUE(TagLoaded());
    ASSERT_TRUE(PumpShellUntil([this] { return page->btnFollow->isVisible(); }));
    EXPECT_EQ(page->btnFollow->text(), QStringLiteral("Follow"));

    QTest::mouseClick(page->btnFollow, Qt::LeftButton);
    ASSERT_TRUE(PumpShellUntil([this] { return page->CurrentItem()->is_follow; }));
    EXPECT_EQ(page->btnFollow->text(), QStringLiteral("Following"));
    EXPECT_TRUE(page->CurrentTag()->IsFollow());

    helper->Accept = false;
    QTest::mouseClick(page->btnFollow, Qt::LeftButton);
    // A refusal changes nothing that could be waited for, hence the fixed time. The list of calls
    // below proves that the second click did reach the helper.
    PumpShell(100);
    EXPECT_TRUE(page->CurrentItem()->is_follow);
    EXPECT_EQ(page->btnFollow->text(), QStringLiteral("Following"));
    EXPECT_EQ(helper->Calls, (QStringList{"follow summer", "unfollow summer"}));
    IHashtagHelper::SetCurrent(nullptr);
}

// The item comes by the name of its pipe, so the frame's state can be saved
// with the page above or below; the page shown again has its own copy back,
// follow state included.
TEST_F(HashtagPageTest, TheItemComesByNameAndOutlivesGoingBackAndForward)
{
    auto helper = std::make_shared<RecordingHashtagHelper>();
    IHashtagHelper::SetCurrent(helper);
    AnswerTag(Tag());
    Platform::PageRegistry::Register<Platform::Page>(QStringLiteral("Editor"));
    NewFrame(1000, 800);
    // Puts a page under the hashtag page, so that there is somewhere to go back to.
    ASSERT_TRUE(frame->Navigate(QStringLiteral("Editor")));
    ASSERT_TRUE(frame->Navigate(HashtagPage::PageType,
                                QVariantMap{{QStringLiteral("CurrentItem"),
                                             ExploreItemPipe::Put(Item("#summer", {}, true))}}));
    page = qobject_cast<HashtagPage*>(frame->Content());
    ASSERT_TRUE(page && page->CurrentItem());
    EXPECT_EQ(page->CurrentItem()->title, QStringLiteral("#summer"));
    EXPECT_TRUE(page->CurrentItem()->OpenFromExplore);
    ASSERT_TRUE(TagLoaded());
    ASSERT_TRUE(PumpShellUntil([this] { return page->btnFollow->isVisible(); }));
    QTest::mouseClick(page->btnFollow, Qt::LeftButton);
    ASSERT_TRUE(PumpShellUntil([this] { return page->CurrentItem()->is_follow; }));
    // Saving the state needs parameters that can be written out. An item passed as an object would
    // fail here, a name does not. It is tried again after going back, when the hashtag page lies
    // ahead in the history.
    EXPECT_NO_THROW(frame->GetNavigationState());

    ASSERT_TRUE(frame->GoBack());
    ASSERT_TRUE(frame->CanGoForward());
    EXPECT_NO_THROW(frame->GetNavigationState());
    ASSERT_TRUE(frame->GoForward());
    page = qobject_cast<HashtagPage*>(frame->Content());
    ASSERT_TRUE(page && page->CurrentItem());
    EXPECT_EQ(page->CurrentItem()->title, QStringLiteral("#summer"));
    EXPECT_TRUE(page->CurrentItem()->OpenFromExplore);
    // The follow was made after the page had opened, so this shows that the item returns as it was
    // when left and not as it was first passed.
    EXPECT_TRUE(page->CurrentItem()->is_follow);
    IHashtagHelper::SetCurrent(nullptr);
}

TEST_F(HashtagPageTest, EveryFourthPopularPhotoCarriesABannerWhereItFits)
{
    AnswerTag(Tag(), 12);
    ASSERT_TRUE(Open(Item("summer"), {}, {1200, 900}));
    ASSERT_TRUE(TagLoaded());
    ASSERT_TRUE(ListLoaded(page->PopularItems()));
    ASSERT_TRUE(PumpShellUntil([this] { return page->PopularItems()->rowCount() == 12; }, 3000));
    ASSERT_GT(page->tabPanel->width(), 728);
    // Rows 3, 7 and 11 of the twelve carry a banner, as 3 % 4, 7 % 4 and 11 % 4 are all 3.
    for (int row = 0; row < 12; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(page->PopularSection->AdAt(row) != nullptr, row % 4 == 3);
    }

    // Narrower than the window's smallest size, which is lifted to reach it.
    frame->window()->setMinimumSize(0, 0);
    frame->window()->resize(720, 900);
    // The tab panel counts here, not the window, because the banners are judged by the width the
    // list has.
    ASSERT_TRUE(PumpShellUntil([this] { return page->tabPanel->width() <= 728; }, 3000))
        << page->tabPanel->width() << " in " << page->width() << " window " << frame->window()->width();
    PumpShell(50);
    for (int row = 0; row < 12; ++row)
        EXPECT_EQ(page->PopularSection->AdAt(row), nullptr) << row;
}

// A visible tag goes into the title as "#summer" and leaves the tags empty; a hidden one goes into
// the tags as "summer", without its #, and leaves the title empty. The sources lose their trailing
// comma, "12,34," becoming "12,34", and are left out when there are none. The service's message is
// shown in the first case, while "done" in the second gives way to "Success".
TEST_F(HashtagPageTest, ADirectUploadSendsTheTagByItsVisibleAndHiddenFlags)
{
    struct Case {
        const char* name;
        nlohmann::json action;
        const char* rwk;
        const char* sources;
        const char* title;
        const char* tags;
        const char* sentSources;
        const char* answerMessage;
        QString shown;
    } const cases[] = {
        {"visible", {{"text", "Add"}, {"tag_visibility", "visible"}}, nullptr, "12,34,", "#summer", "", "12,34",
         "Thanks #summer", QStringLiteral("Thanks #summer")},
        {"hidden, reworkable", {{"text", "Add"}, {"tag_visibility", "hidden"}}, "1", "", "", "summer", "<absent>", "done",
         QStringLiteral("Success")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        since = service.Requests().size();
        AnswerTag(Tag({{"action", c.action}}));
        service.Route("POST", Testing::FakePublishing::PhotoUploadPath, [&c](const FakeRequest&) {
            return FakeAnswer::Json({{"status", "success"}, {"id", "77"}, {"message", c.answerMessage}});
        });
        QVariantMap extra;
        if (c.rwk)
            extra.insert(QStringLiteral("RwkParam"), QString::fromLatin1(c.rwk));
        ASSERT_TRUE(Open(Item("summer"), extra));
        ASSERT_TRUE(TagLoaded());
        AddPicture(IO::WFile(PicturePath(), QString::fromLatin1(c.sources)));
        ASSERT_TRUE(PumpShellUntil([this] { return Uploads().size() == 1; }, 5000))
            << Messages().join(u'|').toStdString() << " last " << service.LastRequest().RawTarget.toStdString()
            << " busy " << page->LoadControl->isVisible() << " tag " << (page->CurrentTag() != nullptr);
        const FakeRequest upload = Uploads().first();
        EXPECT_EQ(Part(upload, "title"), QString::fromLatin1(c.title));
        EXPECT_EQ(Part(upload, "tags"), QString::fromLatin1(c.tags));
        EXPECT_EQ(Part(upload, "sources"), QString::fromLatin1(c.sentSources));
        EXPECT_EQ(Part(upload, "reworkable"), c.rwk ? QString::fromLatin1(c.rwk) : QStringLiteral("<absent>"));
        EXPECT_EQ(Part(upload, "is_public"), "1");
        EXPECT_EQ(Part(upload, "itemCategory"), "photo");
        // The stamp differs from run to run, so it is read from the same request. The file name
        // must start with it, and the count makes sure it was not put there twice.
        const QString stamp = Part(upload, "timestamp");
        EXPECT_EQ(FileName(upload), stamp + QStringLiteral("_uploadimage.png"));
        EXPECT_EQ(FileName(upload).count(stamp), 1);
        ASSERT_TRUE(PumpShellUntil([&] { return Messages().contains(c.shown); }, 3000)) << Messages().join(u'|').toStdString();
        // A direct upload must not leave its picture in the pipe, where another page could find
        // it.
        EXPECT_TRUE(HashtagPage::OpenEditorPipe().IsEmpty());
        frame->Close();
        PumpShell();
    }
}

TEST_F(HashtagPageTest, TheEditorFlowPutsTheTagOnExactlyThatPicture)
{
    Platform::PageRegistry::Register<Platform::Page>(QStringLiteral("Editor"));
    AnswerTag(Tag({{"action", {{"text", "Add"}, {"submission_flow", "editor"}, {"tag_visibility", "hidden"}}}}));
    ASSERT_TRUE(Open(Item("summer"), {{QStringLiteral("RwkParam"), QStringLiteral("1")}}));
    ASSERT_TRUE(TagLoaded());
    AddPicture(IO::WFile(PicturePath()));
    ASSERT_TRUE(PumpShellUntil([this] { return frame->CurrentSourcePageType() == QLatin1String("Editor"); }, 5000));

    EXPECT_TRUE(Uploads().isEmpty());
    // Reading takes the picture out, as the next check shows, so it is read once and kept.
    const IO::WFile handed = HashtagPage::OpenEditorPipe().Read();
    EXPECT_TRUE(HashtagPage::OpenEditorPipe().IsEmpty());
    EXPECT_TRUE(handed.FilePath().endsWith(QStringLiteral("pick.png")));
    // The cast gives null when the file has no tag or one of another type, so it is checked before
    // use.
    const WFileTag* const tag = std::any_cast<WFileTag>(&handed.Tag);
    ASSERT_TRUE(tag);
    // The editor gets the tag with its # even when it is hidden; the flags tell it how to use the
    // tag. A direct upload sends the same hidden tag without the #.
    EXPECT_EQ(tag->Tag, QStringLiteral("#summer"));
    EXPECT_TRUE(tag->IsHiddenTag);
    EXPECT_FALSE(tag->IsVisibleTag);
    EXPECT_EQ(tag->RwkParam, QStringLiteral("1"));
    EXPECT_FALSE(tag->IsRecent);
}

TEST_F(HashtagPageTest, APictureLeftInTheSharedPipeIsNeverUploadedToAnotherTag)
{
    AnswerTag(Tag());
    ASSERT_TRUE(Open(Item("summer")));
    ASSERT_TRUE(TagLoaded());
    ASSERT_TRUE(ListLoaded(page->PopularItems()));

    // Another hashtag page's picture, never taken; this page becomes active
    // again when the photo browser over it closes.
    HashtagPage::OpenEditorPipe().Write(IO::WFile(PicturePath(QStringLiteral("stale.png"))));
    PhotoBrowserPopup* const browser =
        PhotoBrowserPopup::Show(std::make_shared<PhotoModelSource>(page->PopularItems()),
                                page->PopularItems()->Items().first());
    ASSERT_TRUE(browser);
    ASSERT_TRUE(PumpShellUntil([browser] { return browser->isVisible(); }));
    // Without the closing animation the page becomes active again sooner.
    browser->closeWithoutAnimation = true;
    browser->Close();
    ASSERT_TRUE(PumpShellUntil([this] { return page->IsActivated(); }, 3000));
    // Time for an upload that must not happen. The pipe is empty afterwards as well: the page
    // throws the foreign picture away and does not leave it for the next one.
    PumpShell(300);
    EXPECT_TRUE(Uploads().isEmpty());
    EXPECT_TRUE(HashtagPage::OpenEditorPipe().IsEmpty());

    // The page's own picture still goes up.
    AddPicture(IO::WFile(PicturePath()));
    ASSERT_TRUE(PumpShellUntil([this] { return Uploads().size() == 1; }, 5000));
}

// The links the page hands on, in place of the program's router.
class RecordingRouter final : public IActionLinkRouter {
public:
    // The former router is read in the initializer, before this one takes its place, and the
    // destructor puts it back. Two of these must therefore end in the reverse order of their
    // making, as local objects do.
    RecordingRouter() : previous(Current()) { SetCurrent(this); }
    ~RecordingRouter() override { SetCurrent(previous); }
    // Notes the link and goes nowhere, so the page under test stays where it is.
    void Navigate(QWidget*, const QString& actionLink, const QString&, QObject*) override { Links << actionLink; }
    QStringList Links;

private:
    IActionLinkRouter* const previous;
};

TEST_F(HashtagPageTest, ADoubleClickLikesAPopularPhotoOnceAndOpensNothing)
{
    // Whoever is asked to sign in is signed in.
    ISignInGate::SetCurrent(std::make_shared<Testing::FakeSignInGate>());
    // A shared pointer runs its deleter even when it holds null, so the gate is taken away however
    // the test ends, a failed ASSERT included.
    const std::shared_ptr<void> gateGoes(nullptr, [](void*) { ISignInGate::SetCurrent(nullptr); });
    for (const char* prefix : {"/photos/likes/add/", "/photos/likes/remove/"})
        service.RoutePrefix("*", QString::fromLatin1(prefix),
                            [](const FakeRequest&) { return FakeAnswer::Json({{"status", "success"}}); });
    AnswerTag(Tag());
    ASSERT_TRUE(Open(Item("summer")));
    ASSERT_TRUE(TagLoaded());
    ASSERT_TRUE(ListLoaded(page->PopularItems()));
    PumpShell(50);
    HashtagPhotoGrid* const grid = page->PopularSection;
    const QModelIndex first = grid->model()->index(0, 0);
    // Counts over the whole request log by the start of the path, so a prefix ending in a photo's
    // id counts that photo and a shorter one counts them all.
    const auto likes = [this](const char* prefix) {
        int count = 0;
        for (const FakeRequest& request : service.Requests())
            count += request.Path.startsWith(QString::fromLatin1(prefix)) ? 1 : 0;
        return count;
    };

    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->PhotoRect(first).center());
    ASSERT_TRUE(PumpShellUntil([&] { return likes("/photos/likes/add/1000") == 1; }, 3000));
    EXPECT_TRUE(PumpShellUntil([grid] { return grid->LikedMarker()->isVisible(); }, 2000)) << "the heart";
    EXPECT_TRUE(PumpShellUntil([grid] { return !grid->LikedMarker()->isVisible(); }, 3000));
    // The click that began the double click opened no browser.
    PumpShell(std::max(100, QApplication::doubleClickInterval()) + 100);
    EXPECT_TRUE(launched.app->Window()->findChildren<PhotoBrowserPopup*>().isEmpty());

    // Liked already: a second double click sends nothing and never unlikes.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->PhotoRect(first).center());
    PumpShell(300);
    // Still the one from the first double click.
    EXPECT_EQ(likes("/photos/likes/add/"), 1);
    EXPECT_EQ(likes("/photos/likes/remove/"), 0);
}

TEST_F(HashtagPageTest, TheOwnersNameOpensTheProfileAndTheBannerItsLink)
{
    RecordingRouter router;
    Platform::PageRegistry::Register<Platform::Page>(QStringLiteral("ProfilePageNew"));
    AnswerTag(Tag());
    ASSERT_TRUE(Open(Item("summer")));
    ASSERT_TRUE(TagLoaded());
    ASSERT_TRUE(ListLoaded(page->PopularItems()));
    ASSERT_TRUE(PumpShellUntil([this] { return page->mainBanner->isVisible(); }, 3000));
    QTest::mouseClick(page->mainBanner, Qt::LeftButton);
    // The banner's link goes to the router as it came from the tag, and just once.
    EXPECT_EQ(router.Links, QStringList{"quorbel://search"});

    PumpShell(50);
    HashtagPhotoGrid* const grid = page->PopularSection;
    const QModelIndex second = grid->model()->index(1, 0);
    // Row 1 is the second photo, whose owner is user 51 in the fake's answer.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->OwnerRect(second).center());
    ASSERT_TRUE(PumpShellUntil([this] { return frame->CurrentSourcePageType() == QLatin1String("ProfilePageNew"); }));
    EXPECT_EQ(frame->CurrentParameter().toMap().value(QStringLiteral("UserId")).toString(), QStringLiteral("51"));
    EXPECT_TRUE(launched.app->Window()->findChildren<PhotoBrowserPopup*>().isEmpty()) << "the name is no photo";
}

// The button lies within the photo's cell, so a click on it must count for the button alone: one
// remix signal, no photo signal and no browser.
TEST_F(HashtagPageTest, RemixItTakesThatPhotosPictureIntoTheEditorWithTheTag)
{
    Platform::PageRegistry::Register<Platform::Page>(QStringLiteral("Editor"));
    AnswerTag(Tag({{"type", "remix"},
                   {"action", {{"text", "Remix"}, {"submission_flow", "editor"}, {"tag_visibility", "visible"}}}}));
    ASSERT_TRUE(Open(Item("summer")));
    ASSERT_TRUE(TagLoaded());
    ASSERT_TRUE(ListLoaded(page->PopularItems()));
    PumpShell(50);
    HashtagPhotoGrid* const grid = page->PopularSection;
    const QModelIndex third = grid->model()->index(2, 0);
    ASSERT_FALSE(grid->RemixRect(third).isEmpty());
    // The third photo may lie below the visible part, where a click would miss it. The grid is
    // scrolled first, and the rectangle is read again afterwards because it moves with the list.
    grid->scrollTo(third, QAbstractItemView::PositionAtTop);
    PumpShell(50);
    ASSERT_TRUE(grid->viewport()->rect().contains(grid->RemixRect(third)));
    QSignalSpy photoSpy(grid, &HashtagPhotoGrid::PhotoClicked);
    QSignalSpy remixSpy(grid, &HashtagPhotoGrid::RemixClicked);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->RemixRect(third).center());
    ASSERT_TRUE(PumpShellUntil([this] { return frame->CurrentSourcePageType() == QLatin1String("Editor"); }, 5000));
    EXPECT_EQ(photoSpy.size(), 0);
    EXPECT_EQ(remixSpy.size(), 1);
    EXPECT_TRUE(launched.app->Window()->findChildren<PhotoBrowserPopup*>().isEmpty()) << "the button is no photo";
    const IO::WFile picture = HashtagPage::OpenEditorPipe().Read();
    // The third photo's own picture: the fake paints picture 2 in its hue.
    const TaskOutcome<QString> path = Testing::Settle(picture.GetAbsolutePahtAsync());
    ASSERT_FALSE(path.Exception());
    const QImage image(path.Value());
    ASSERT_FALSE(image.isNull());
    // Picture 2 has the hue 2 * 37 = 74. The three degrees either way allow for what the picture's
    // encoding does to the colour.
    EXPECT_NEAR(image.pixelColor(5, 5).hsvHue(), (2 * 37) % 360, 3);
    const WFileTag* const tag = std::any_cast<WFileTag>(&picture.Tag);
    ASSERT_TRUE(tag);
    EXPECT_EQ(tag->Tag, QStringLiteral("#summer"));
}

TEST_F(HashtagPageTest, ADoubleClickOnATabReloadsItsListFromTheStart)
{
    AnswerTag(Tag());
    ASSERT_TRUE(Open(Item("summer")));
    ASSERT_TRUE(TagLoaded());
    ASSERT_TRUE(ListLoaded(page->PopularItems()));
    QTest::mouseClick(page->btnRecent, Qt::LeftButton);
    ASSERT_TRUE(ListLoaded(page->RecentItems()));
    // Lets anything still under way arrive before the mark is set, so that what follows belongs to
    // the double click.
    PumpShell(100);
    since = service.Requests().size();
    QTest::mouseDClick(page->btnRecent, Qt::LeftButton);
    // The list still has its old rows, so ListLoaded() alone could be true before the reload has
    // begun. Waiting for the request first rules that out.
    ASSERT_TRUE(PumpShellUntil([this] { return !Requests(PhotosPath, true).isEmpty(); }, 3000));
    ASSERT_TRUE(ListLoaded(page->RecentItems()));
    PumpShell(100);
    const QList<FakeRequest> reloads = Requests(PhotosPath, true);
    // A double click holds a plain click too, yet one reload must come of it, starting at offset 0
    // and not where the list had got to.
    ASSERT_EQ(reloads.size(), 1);
    EXPECT_EQ(reloads.first().QueryValue("offset"), QStringLiteral("0"));
    EXPECT_EQ(reloads.first().QueryValue("recent"), QStringLiteral("1"));
    EXPECT_TRUE(page->btnRecent->isChecked());
    EXPECT_EQ(page->RecentSection->model(), page->RecentItems());
}

TEST_F(HashtagPageTest, ScrollingEitherTabFoldsTheOneBannerTheTabsShare)
{
    // Thirty photos make the lists long enough to scroll by the 100 pixels used below.
    AnswerTag(Tag(), 30);
    ASSERT_TRUE(Open(Item("summer")));
    ASSERT_TRUE(TagLoaded());
    ASSERT_TRUE(ListLoaded(page->PopularItems()));
    ASSERT_TRUE(PumpShellUntil([this] { return page->bannerToHide->isVisible(); }, 3000));
    PumpShell(50);
    // Measured with the list at its top, where the banner has its full height.
    const int full = page->bannerToHide->height();
    for (HashtagPhotoGrid* const grid : {page->PopularSection, page->RecentSection}) {
        SCOPED_TRACE(grid == page->PopularSection ? "popular" : "recent");
        if (grid == page->RecentSection) {
            QTest::mouseClick(page->btnRecent, Qt::LeftButton);
            ASSERT_TRUE(ListLoaded(page->RecentItems()));
            PumpShell(50);
        }
        ASSERT_GT(grid->verticalScrollBar()->maximum(), 100);
        grid->verticalScrollBar()->setValue(100);
        PumpShell(50);
        EXPECT_LT(page->bannerToHide->height(), full) << "folds as the list scrolls";
        // Back to the top, so that the recent tab starts with the shared banner unfolded and its
        // own scrolling is what folds it.
        grid->verticalScrollBar()->setValue(0);
        PumpShell(50);
    }
}

} // namespace
} // namespace Quorbel
