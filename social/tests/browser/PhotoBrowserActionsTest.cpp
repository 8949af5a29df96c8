/*
 * Runs the photo browser's actions from the click to the service's answer: deleting, reposting,
 * reporting, following, liking, collecting, saving stickers, sharing and editing. A test sets the
 * routes, opens the browser with Open, chooses a menu entry with Pick and answers a question,
 * where one comes up, with Confirm; then it pumps the event loop until the expected state is
 * there. The records are shared between test and browser, so changes are read straight from them.
 * Request counts run on through a test, so cases compare with a count taken beforehand.
 */
#include "controls/text/RichText.h"
#include "social/browser/PhotoBrowserPopup.h"

#include "api/answers/FailureText.h"
#include "api/records/community/Photo.h"
#include "api/records/community/StasheryItem.h"
#include "api/users/SimpleUser.h"
#include "api/users/User.h"
#include "controls/popups/ConfirmActionPopup.h"
#include "social/browser/IPhotoPublishPopups.h"
#include "social/browser/MoreActionsOnPhotoPopup.h"
#include "social/browser/PhotoListSource.h"
#include "social/browser/PhotoStrip.h"
#include "social/browser/ReportImagePopup.h"
#include "social/details/ToStasheryControl.h"
#include "social/share/ForcedShareToQuorbelPopup.h"
#include "social/share/PhotoPublishPopups.h"
#include "social/tests/browser/BrowserTestPhotos.h"
#include "social/tests/details/DetailsTestSupport.h"

#include "controls/popups/ToolTip.h"
#include "core/files/StorageFolders.h"
#include "foundation/settings/LocalStorageManager.h"
#include "social/tests/profile/ShownMessages.h"
#include "texts/AppResources.h"
#include "texts/TextDirection.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

#include <functional>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

using Testing::FakeAnswer;
using Testing::FakePhotoDetails;
using Testing::FakeRequest;
using Testing::PumpShell;
using Testing::PumpShellUntil;
using Testing::TestPhotos;

// Stands in for the program's publishing popups: records what the menu asked.
class RecordedPublishPopups : public IPhotoPublishPopups {
public:
    // Answering true here and in CanEditDetails makes the menu offer both entries.
    bool CanShare() const override { return true; }
    void ShowShare(const std::shared_ptr<Photo>& photo) override { shared << photo; }
    bool CanEditDetails() const override { return true; }
    void ShowEditDetails(const std::shared_ptr<Photo>& photo) override { edited << photo; }

    // Comparing these lists compares pointers, so a test proves that the very record was handed
    // over and not an equal one.
    QList<std::shared_ptr<Photo>> shared;
    QList<std::shared_ptr<Photo>> edited;
};

// Whether the button's picture is the packaged file of that name, pixel for
// pixel.
bool ShowsPackaged(const QIcon& icon, const char* file)
{
    const QImage packaged(QDir(IO::StorageFolders::PackageFolder().Path()).filePath(QStringLiteral("Assets/") + file));
    // Without this a missing file and an empty icon would compare as two equal null images.
    if (packaged.isNull() || icon.isNull())
        return false;
    // Asked for at the file's own size and brought to one format, so that neither scaling nor
    // format counts as a difference.
    const QImage shown = icon.pixmap(packaged.size()).toImage().convertToFormat(QImage::Format_ARGB32);
    return shown == packaged.convertToFormat(QImage::Format_ARGB32);
}

class PhotoBrowserActionsTest : public Testing::DetailsFixture {
protected:
    // No collection control, not even one going: the browser takes a new
    // one only once the last one's close has been told.
    bool NoCollectionControl() const { return launched.app->Window()->findChildren<ToStasheryControl*>().isEmpty(); }

    void SetUp() override
    {
        // Set before the base set-up and taken away after the base tear-down, so that the variable
        // is there for the whole life of what the fixture makes.
        qputenv("QUORBEL_ASSETS", QByteArrayLiteral(QUORBEL_SOURCE_ASSETS));
        DetailsFixture::SetUp();
    }
    void TearDown() override
    {
        DetailsFixture::TearDown();
        qunsetenv("QUORBEL_ASSETS");
    }

    // Photos of the signed-in user, public unless said.
    QList<std::shared_ptr<Photo>> OwnPhotos(int count)
    {
        QList<std::shared_ptr<Photo>> photos = TestPhotos(count);
        auto owner = std::make_shared<SimpleUser>();
        // The id of the fixture's signed-in user is what makes these photos count as own ones. All
        // of them share one owner object.
        owner->set_id(FakePhotoDetails::MeId);
        for (const auto& photo : photos) {
            photo->set_user(owner);
            photo->set_IsPublic(true);
        }
        return photos;
    }

    // The list is moved into the source, but the records in it stay shared, so a test that kept a
    // copy of the list sees what the browser changes in them. The index has to lie within the
    // list. Without a collection the browser opens by the shorter call. The result is a QPointer
    // because the browser can be destroyed while the test still holds it.
    QPointer<PhotoBrowserPopup> Open(QList<std::shared_ptr<Photo>> photos, int index, QString stashery = {})
    {
        const auto source = std::make_shared<PhotoListSource>(std::move(photos));
        QPointer<PhotoBrowserPopup> popup = stashery.isEmpty()
                                                ? PhotoBrowserPopup::Show(source, source->At(index))
                                                : PhotoBrowserPopup::Show(source, source->At(index), stashery);
        // An idle strip matters as much as a visible window: a pick made during a move might meet
        // the wrong photo.
        EXPECT_TRUE(PumpShellUntil([&] { return popup && popup->isVisible() && !popup->Strip().IsBusy(); }));
        return popup;
    }

    // Opens the menu by its button and picks the entry.
    static void Pick(PhotoBrowserPopup& popup, QAction* entry)
    {
        // The assertions below end only this helper when they fail, not the test that called it;
        // the test then goes on and fails at its own waits.
        popup.MoreActionButtons->click();
        MoreActionsOnPhotoPopup* const menu = popup.moreActionsFlyout;
        ASSERT_TRUE(menu->isVisible());
        ASSERT_TRUE(entry->isVisible()) << entry->text().toStdString();
        // An action is no widget and cannot be clicked itself, so the click goes to the menu, in
        // the middle of the entry's rectangle.
        Click(menu, menu->actionGeometry(entry).center());
        PumpShell();
    }

    // Waits for the question to be the top popup, then presses its confirm button. Anything else
    // on top casts to null, so the wait goes on until the question is there or the time is up.
    void Confirm()
    {
        ASSERT_TRUE(PumpShellUntil([&] { return qobject_cast<ConfirmActionPopup*>(launched.Presenter().TopElement()); }));
        qobject_cast<ConfirmActionPopup*>(launched.Presenter().TopElement())->btnConfirm->click();
    }
};

TEST_F(PhotoBrowserActionsTest, DeleteTakesThePhotoOutAndShowsTheOneBefore)
{
    // Routed by prefix, since the cases delete different ids.
    service.RoutePrefix("POST", "/photos/remove/", [](const FakeRequest&) { return FakeAnswer::Json({{"status", "success"}}); });
    // Deleting index 3 of 5 shows p2 at index 2, the one before. Index 0 has none before it, so p1
    // moves up and shows at index 0. Deleting the only photo leaves nothing to show, and the
    // browser closes.
    struct Case {
        int count;
        int deleted;
        QString shownAfter; // empty: the browser closed
        int indexAfter;
    } const cases[] = {{1, 0, {}, -1}, {5, 0, "p1", 0}, {5, 3, "p2", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " photos, delete " << c.deleted);
        const QPointer<PhotoBrowserPopup> popup = Open(OwnPhotos(c.count), c.deleted);
        ASSERT_TRUE(popup);
        // Earlier cases removed a photo of the same id: this one's request
        // is the one after theirs.
        const QString removal = QStringLiteral("/photos/remove/p%1.json").arg(c.deleted);
        const int removalsBefore = service.RequestCount(removal);
        Pick(*popup, popup->moreActionsFlyout->deleteItem);
        Confirm();
        // The request reaches the service before its answer reaches the
        // browser: what follows waits for the photo taken out, not a time.
        const auto closed = [&] { return !popup || !popup->IsOpen() || popup->IsClosing(); };
        // Besides the lower count, both the strip and the animation have to be at rest, since the
        // current photo and index are read right after.
        const auto takenOut = [&] {
            return popup && popup->Strip().Source()->Count() == c.count - 1 && !popup->Strip().IsBusy()
                   && !popup->IsAnimationRunning();
        };
        // Exactly one more removal, not at least one: a request sent twice would fail here.
        ASSERT_TRUE(PumpShellUntil([&] {
            return service.RequestCount(removal) == removalsBefore + 1 && (c.shownAfter.isEmpty() ? closed() : takenOut());
        }));
        if (!c.shownAfter.isEmpty()) {
            ASSERT_TRUE(popup);
            EXPECT_EQ(popup->CurrentPhoto()->id(), c.shownAfter);
            EXPECT_EQ(popup->CurrentIndex(), c.indexAfter);
            EXPECT_EQ(popup->Strip().Source()->Count(), c.count - 1);
            // Skips the closing animation, so that this browser does not linger while the next
            // case opens its own.
            popup->closeWithoutAnimation = true;
            popup->Close();
        }
        // The next case's question must not meet this one's, still fading.
        EXPECT_TRUE(PumpShellUntil([&] {
            // A question that is hidden but not yet deleted is no trouble, so visibility is asked
            // for and not an empty list.
            const QList<ConfirmActionPopup*> questions = launched.app->Window()->findChildren<ConfirmActionPopup*>();
            return std::none_of(questions.cbegin(), questions.cend(), [](QWidget* q) { return q->isVisible(); });
        }));
    }
}

TEST_F(PhotoBrowserActionsTest, DeleteCountsDownTheRightCounterOnlyForPublicPosts)
{
    service.RoutePrefix("POST", "/photos/remove/", [](const FakeRequest&) { return FakeAnswer::Json({{"status", "success"}}); });
    // The signed-in user's own record, whose counters the removal lowers.
    const std::shared_ptr<User> me = signedIn->SignedInUser();
    // Starting from 10 photos and 4 public stickers, a public photo leaves 9 and 4, a private one
    // changes neither, and a public sticker leaves 10 and 3.
    struct Case {
        const char* name;
        bool sticker;
        bool isPublic;
        int photos;
        int stickers;
    } const cases[] = {{"public photo", false, true, 9, 4}, {"private photo", false, false, 10, 4},
                       {"public sticker", true, true, 10, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each case, because the cases share one user record and the last removal
        // may have changed it.
        me->set_Photos_count(10);
        me->set_Stickers_public_count(4);
        QList<std::shared_ptr<Photo>> photos = OwnPhotos(2);
        // Only photo 0, the one deleted, takes on the case's kind; photo 1 is there so that the
        // browser stays open and can be asked for its count.
        photos[0]->type = c.sticker ? QStringLiteral("sticker") : QStringLiteral("photo");
        photos[0]->set_IsPublic(c.isPublic);
        const QPointer<PhotoBrowserPopup> popup = Open(photos, 0);
        const int sent = service.RequestCount("/photos/remove/p0.json");
        Pick(*popup, popup->moreActionsFlyout->deleteItem);
        Confirm();
        ASSERT_TRUE(PumpShellUntil([&] { return popup->Strip().Source()->Count() == 1; }));
        EXPECT_EQ(service.RequestCount("/photos/remove/p0.json"), sent + 1);
        EXPECT_EQ(me->Photos_count(), c.photos);
        EXPECT_EQ(me->Stickers_public_count(), c.stickers);
        popup->closeWithoutAnimation = true;
        popup->Close();
        PumpShell();
    }
}

TEST_F(PhotoBrowserActionsTest, AFailedRemovalChangesNothingAndSaysWhy)
{
    // The answer goes to the photo's removal and the collection's alike; a case with a collection
    // picks the other entry and so the other route. In each of them the browser keeps its three
    // photos and its place.
    struct Case {
        const char* name;
        FakeAnswer answer;
        QString message;
        QString stashery;
    } const cases[] = {
        {"photo gone", FakeAnswer::Json({{"status", "error"}, {"reason", "photo_not_found"}}),
         "User has removed this photo.", {}},
        {"refused", FakeAnswer::Json({{"status", "error"}, {"reason", "nope"}}), "Something went wrong.", {}},
        // No answer in time: the service is asked, and still holds the photo.
        {"unanswered", FakeAnswer::Stall(), AppResources::change_not_made_after_check(), {}},
        {"collection, photo gone", FakeAnswer::Json({{"status", "error"}, {"reason", "photo_not_found"}}),
         "User has removed this photo.", "s1"},
    };
    service.RoutePrefix("GET", "/photos/show/", [](const FakeRequest& request) {
        return FakeAnswer::Json({{"status", "success"}, {"id", request.Path.section(u'/', -1).section(u'.', 0, 0).toStdString()}});
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for each case. The lambda holds its own copy of the answer, as the route may be
        // called at any time later.
        service.RoutePrefix("POST", "/photos/remove/", [answer = c.answer](const FakeRequest&) { return answer; });
        service.RoutePrefix("POST", "/streams/photos/remove/", [answer = c.answer](const FakeRequest&) { return answer; });
        const QPointer<PhotoBrowserPopup> popup = Open(OwnPhotos(3), 1, c.stashery);
        // Cleared after opening, so that only what the removal says is compared.
        messages.clear();
        Pick(*popup, c.stashery.isEmpty() ? popup->moreActionsFlyout->deleteItem
                                          : popup->moreActionsFlyout->removeFromStashery);
        Confirm();
        // Longer than the usual wait, because an unanswered request first has to run out of time
        // and is then followed by a second one.
        ASSERT_TRUE(PumpShellUntil([&] { return !messages.isEmpty(); }, 4000));
        EXPECT_EQ(messages, QStringList{c.message});
        EXPECT_EQ(popup->Strip().Source()->Count(), 3);
        EXPECT_EQ(popup->CurrentIndex(), 1);
        popup->closeWithoutAnimation = true;
        popup->Close();
        PumpShell();
    }
}

TEST_F(PhotoBrowserActionsTest, ARepostAndItsUndoingSayTheyWentThroughAndARefusalSaysWhy)
{
    QList<std::shared_ptr<Photo>> photos = TestPhotos(3);
    auto owner = std::make_shared<SimpleUser>();
    owner->set_id(QStringLiteral("someone-else"));
    // The menu offers Repost for others' photos only.
    for (const auto& photo : photos)
        photo->set_user(owner);
    const QPointer<PhotoBrowserPopup> popup = Open(std::move(photos), 1);
    ASSERT_TRUE(popup);
    const QWidget* const window = launched.app->Window();
    const QStringList successes{AppResources::gen_reposted(), AppResources::repost_removed()};
    // The steps build on each other, on one photo. The first leaves it reposted, so the same entry
    // undoes that in the second; the third tries to repost again, is refused, and the photo stays
    // as it was. The order therefore matters.
    struct Step {
        const char* name;
        FakeAnswer answer;
        QString said;  // empty: a failure, said in its own words
        bool reposted;
    } const steps[] = {
        {"repost", FakeAnswer::Json({{"status", "success"}}), AppResources::gen_reposted(), true},
        {"undone", FakeAnswer::Json({{"status", "success"}}), AppResources::repost_removed(), false},
        {"refused", FakeAnswer::Json({{"status", "error"}}, 500), {}, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // One entry sends either request, depending on the photo's state, so both routes get the
        // step's answer.
        for (const char* path : {"/photos/reposts/add/", "/photos/reposts/remove/"})
            service.RoutePrefix("POST", QString::fromLatin1(path), [answer = step.answer](const FakeRequest&) { return answer; });
        messages.clear();
        Pick(*popup, popup->moreActionsFlyout->repostItem);
        // Failures arrive in messages, successes as messages shown in the window. Each branch also
        // checks that the other kind stayed away.
        if (step.said.isEmpty()) {
            ASSERT_TRUE(PumpShellUntil([&] { return !messages.isEmpty(); }, 4000));
            // Gives a wrong success message the time to appear before the window is searched for
            // one.
            PumpShell();
            for (const QString& shown : Testing::ShownMessages(window))
                EXPECT_FALSE(successes.contains(shown)) << shown.toStdString();
        } else {
            EXPECT_TRUE(PumpShellUntil([&] { return Testing::ShownMessages(window).contains(step.said); }, 4000))
                << Testing::ShownMessages(window).join(u'|').toStdString();
            EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
        }
        // The flag may be unset, which counts as not reposted.
        EXPECT_EQ(popup->CurrentPhoto()->is_reposted().value_or(false), step.reposted);
        // A message left open would be found by the next step's search and taken for its own.
        ASSERT_TRUE(Testing::CloseShownMessages(window));
    }
}

TEST_F(PhotoBrowserActionsTest, RemovingFromTheShownCollectionSendsThePhotoAndTakesItOut)
{
    service.RoutePrefix("POST", "/streams/photos/remove/",
                        [](const FakeRequest&) { return FakeAnswer::Json({{"status", "success"}}); });
    QList<std::shared_ptr<Photo>> photos = TestPhotos(3);
    // Others' photos: taking one out of a collection does not need its ownership.
    for (const auto& photo : photos)
        photo->set_user(Owner("u-x"));
    const QPointer<PhotoBrowserPopup> popup = Open(photos, 2, "s1");
    Pick(*popup, popup->moreActionsFlyout->removeFromStashery);
    Confirm();
    ASSERT_TRUE(PumpShellUntil([&] { return popup->Strip().Source()->Count() == 2 && !popup->Strip().IsBusy(); }));
    // The collection is named in the path, the photo in the form.
    EXPECT_EQ(service.RequestsTo("/streams/photos/remove/s1.json").last().FormField("photo_id"), "p2");
    // p2 was the last photo, so the one before it takes its place.
    EXPECT_EQ(popup->CurrentPhoto()->id(), "p1");
}

// A change to a collection whose answer never came is looked for among the
// photo's collections before anything is sent again: one the service made
// (its answer held back after the work) counts as made and goes out once;
// one it never saw says so and is sent again on the next pick; while the
// service cannot be asked, a pick asks first and sends nothing.
TEST_F(PhotoBrowserActionsTest, ACollectionChangeWhoseAnswerNeverCameIsLookedForBeforeItIsSentAgain)
{
    using json = nlohmann::json;
    // The action routes answer as a working service; the calls to Fail further down replace that
    // answer for a single request each.
    details.AddActionRoutes(service);
    details.SetUserCollections(json::array({{{"id", "ok"}, {"title", "Open"}}}));
    const QString add = QStringLiteral("/streams/photos/add/ok.json");
    QList<std::shared_ptr<Photo>> photos = TestPhotos(2);
    for (const auto& photo : photos) {
        photo->set_user(Owner("u-x"));
        photo->set_IsPublic(true);
        photo->set_streams_count(4);
    }
    const QPointer<PhotoBrowserPopup> popup = Open(photos, 0);
    // Searched for afresh at each call, since a control closes after a successful add and a new
    // one is made for the next photo. One that is already closing does not count.
    const auto control = [&]() -> ToStasheryControl* {
        for (ToStasheryControl* each : launched.app->Window()->findChildren<ToStasheryControl*>())
            if (each->IsOpen() && !each->IsClosing())
                return each;
        return nullptr;
    };
    // Works only while a control is open, so each first pick waits for it.
    const auto pickCollection = [&] {
        QListWidget* const view = control()->collectionsView;
        Click(view->viewport(), view->visualItemRect(view->item(0)).center());
    };
    // To be called right after a pick: it clears the old messages first, and the expected one can
    // only come in once the loop is pumped here. The long wait covers the stalled request and the
    // look-up that follows it.
    const auto nextMessage = [&](const QString& expected) {
        messages.clear();
        EXPECT_TRUE(PumpShellUntil([&] { return !messages.isEmpty(); }, 8000));
        EXPECT_EQ(messages, QStringList{expected});
    };

    // Never seen by the service: said so, and the next pick sends it.
    service.Fail(add, FakeAnswer::Stall(), 1);
    Pick(*popup, popup->moreActionsFlyout->addToStasheryItem);
    ASSERT_TRUE(PumpShellUntil([&] { return control() != nullptr; }));
    pickCollection();
    nextMessage(AppResources::change_not_made_after_check());
    EXPECT_EQ(service.RequestCount(add), 1);
    // The look-up did not find the photo in the collection, so the count on the record has to stay
    // at 4.
    EXPECT_EQ(photos[0]->streams_count(), 4);
    // The control stayed open after the failure, so the collection can be picked again without
    // going through the menu.
    pickCollection();
    ASSERT_TRUE(PumpShellUntil([&] { return NoCollectionControl(); }, 8000));
    EXPECT_EQ(service.RequestCount(add), 2);
    EXPECT_EQ(photos[0]->streams_count(), 5);

    // Made by the service, which could not be asked at first: the next pick
    // asks again, finds it, and sends nothing.
    popup->GoNext();
    ASSERT_TRUE(PumpShellUntil([&] { return popup->CurrentIndex() == 1 && !popup->IsAnimationRunning(); }));
    const int sent = service.RequestCount(add);
    // Stored does the work but holds back the answer, and the stalled look-up below keeps the
    // browser from finding that out at first. Both hold for one request, so the second look-up
    // gets through.
    service.Fail(add, FakeAnswer::Stored(), 1);
    service.Fail(QStringLiteral("/photos/streams/show/p1.json"), FakeAnswer::Stall(), 1);
    Pick(*popup, popup->moreActionsFlyout->addToStasheryItem);
    ASSERT_TRUE(PumpShellUntil([&] { return control() != nullptr; }));
    pickCollection();
    nextMessage(AppResources::change_check_failed());
    // The failed check must leave the control open, as the next pick needs it.
    ASSERT_NE(control(), nullptr);
    pickCollection();
    ASSERT_TRUE(PumpShellUntil([&] { return NoCollectionControl(); }, 8000));
    EXPECT_EQ(service.RequestCount(add), sent + 1) << "made once, never sent again";
    // From 4 to 5 although the add was not answered: finding the photo in the collection counts as
    // the add.
    EXPECT_EQ(photos[1]->streams_count(), 5);
}

// A removal from the shown collection whose answer never came is looked for
// among the photo's collections: made, the photo leaves the browser; not
// made, it stays and the words say so. Either way it went out once.
TEST_F(PhotoBrowserActionsTest, ARemovalFromACollectionWithoutAnAnswerIsLookedForFirst)
{
    details.AddActionRoutes(service);
    const QString remove = QStringLiteral("/streams/photos/remove/s1.json");
    // Stored makes the removal, so 2 photos are left and nothing is said. Stall does not, so all 3
    // stay and a message says so.
    struct Case {
        const char* name;
        FakeAnswer answer;
        int left;
        QStringList said;
    } const cases[] = {
        {"made, its answer held back", FakeAnswer::Stored(), 2, {}},
        {"never made", FakeAnswer::Stall(), 3, {AppResources::change_not_made_after_check()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each case, since the service carries out the removal in the first one.
        details.SetPhotoCollections(QStringLiteral("p1"), 2);
        service.Fail(remove, c.answer, 1);
        const int sent = service.RequestCount(remove);
        const QPointer<PhotoBrowserPopup> popup = Open(OwnPhotos(3), 1, "s1");
        messages.clear();
        Pick(*popup, popup->moreActionsFlyout->removeFromStashery);
        Confirm();
        // Two endings are possible: the photo leaves the browser or a message comes. The wait
        // takes either, and the checks below tell whether it was the right one for the case.
        ASSERT_TRUE(PumpShellUntil(
            [&] { return service.RequestCount(QStringLiteral("/photos/streams/show/p1.json")) > 0 && !popup->Strip().IsBusy()
                         && (popup->Strip().Source()->Count() != 3 || !messages.isEmpty()); },
            8000));
        EXPECT_EQ(popup->Strip().Source()->Count(), c.left);
        EXPECT_EQ(messages, c.said);
        // The look-up replaces sending again: whatever it finds, the removal went out once.
        EXPECT_EQ(service.RequestCount(remove), sent + 1);
        popup->closeWithoutAnimation = true;
        popup->Close();
        PumpShell();
    }
}

TEST_F(PhotoBrowserActionsTest, ReportOpensTheReportOfTheShownPhoto)
{
    QList<std::shared_ptr<Photo>> photos = TestPhotos(2);
    photos[1]->set_user(Owner("u-x"));
    // Opened on the second photo, so that a report always made for the first one would be noticed.
    const QPointer<PhotoBrowserPopup> popup = Open(photos, 1);
    Pick(*popup, popup->moreActionsFlyout->reportItem);
    ReportImagePopup* report = nullptr;
    ASSERT_TRUE(PumpShellUntil([&] {
        report = qobject_cast<ReportImagePopup*>(launched.Presenter().TopElement());
        return report != nullptr;
    }));
    EXPECT_EQ(report->CurrentPhotoID(), "p1");
}

TEST_F(PhotoBrowserActionsTest, AddingToACollectionOpensOneControlAndCountsTheAdd)
{
    using json = nlohmann::json;
    // The second collection already holds p0, so photo 0 is offered only the first one, while
    // photo 1 is offered both.
    details.SetUserCollections(json::array({{{"id", "ok"}, {"title", "Open"}},
                                            {{"id", "has"}, {"title", "Holds"}, {"photos", json::array({{{"id", "p0"}}})}}}));
    QList<std::shared_ptr<Photo>> photos = TestPhotos(2);
    for (const auto& photo : photos) {
        photo->set_user(Owner("u-x"));
        photo->set_IsPublic(true);
        photo->set_streams_count(4);
    }
    const QPointer<PhotoBrowserPopup> popup = Open(photos, 0);
    Pick(*popup, popup->moreActionsFlyout->addToStasheryItem);
    // Picked a second time while the first control is open or on its way; this must not bring up
    // another.
    Pick(*popup, popup->moreActionsFlyout->addToStasheryItem);
    const auto controls = [&] {
        QList<ToStasheryControl*> open;
        for (ToStasheryControl* each : launched.app->Window()->findChildren<ToStasheryControl*>())
            if (each->IsOpen() && !each->IsClosing())
                open << each;
        return open;
    };
    ASSERT_TRUE(PumpShellUntil([&] { return controls().size() == 1; }));
    // A second control might come late, so the count is taken again after a little more time.
    PumpShell(100);
    ASSERT_EQ(controls().size(), 1);
    EXPECT_EQ(service.RequestCount("/users/streams/show/me.json"), 1);
    ToStasheryControl* const control = controls().first();
    // The collection that holds p0 already is left out.
    ASSERT_EQ(control->StasheryItems()->size(), 1);
    QListWidget* const view = control->collectionsView;
    Click(view->viewport(), view->visualItemRect(view->item(0)).center());
    ASSERT_TRUE(PumpShellUntil([&] { return photos[0]->streams_count() == 5; }));
    // The control has to be gone altogether, not just closing, before the next one can be asked
    // for.
    ASSERT_TRUE(PumpShellUntil([&] { return NoCollectionControl(); }, 3000));

    // The browser keeps every collection: photo 1 can go into both.
    popup->GoNext();
    ASSERT_TRUE(PumpShellUntil([&] { return popup->CurrentIndex() == 1 && !popup->IsAnimationRunning(); }));
    Pick(*popup, popup->moreActionsFlyout->addToStasheryItem);
    ASSERT_TRUE(PumpShellUntil([&] { return controls().size() == 1; }));
    EXPECT_EQ(controls().first()->StasheryItems()->size(), 2);
    // Still one request: the second control is filled from the collections the browser got for the
    // first.
    EXPECT_EQ(service.RequestCount("/users/streams/show/me.json"), 1);
}

TEST_F(PhotoBrowserActionsTest, TheOwnersFollowButtonsAndTheLikeButtonFollowTheService)
{
    service.RoutePrefix("POST", "/following/add/", [](const FakeRequest&) { return FakeAnswer::Json({{"status", "success"}}); });
    service.RoutePrefix("POST", "/following/remove/", [](const FakeRequest&) { return FakeAnswer::Json({{"status", "success"}}); });
    service.Route("POST", "/photos/likes/add/p0.json", [](const FakeRequest&) { return FakeAnswer::Json({{"status", "success"}}); });
    QList<std::shared_ptr<Photo>> photos = TestPhotos(1);
    const std::shared_ptr<SimpleUser> owner = Owner("u-x");
    // Said outright, since this flag decides which of the two follow buttons shows.
    owner->set_Is_follow(false);
    photos[0]->set_user(owner);
    photos[0]->set_likes_count(2);
    const QPointer<PhotoBrowserPopup> popup = Open(photos, 0);
    EXPECT_EQ(popup->ownerButton->text(), TextDirection::UserName(u"owner"));
    EXPECT_TRUE(popup->FollowUserButton->isVisible());
    EXPECT_FALSE(popup->FollowIngUserButton->isVisible());

    // The two buttons stand in for each other: after the service's answer one hides, the other
    // shows, and the owner's record changes with them.
    popup->FollowUserButton->click();
    ASSERT_TRUE(PumpShellUntil([&] { return popup->FollowIngUserButton->isVisible(); }));
    EXPECT_FALSE(popup->FollowUserButton->isVisible());
    EXPECT_EQ(owner->Is_follow(), true);
    popup->FollowIngUserButton->click();
    ASSERT_TRUE(PumpShellUntil([&] { return popup->FollowUserButton->isVisible(); }));
    EXPECT_EQ(owner->Is_follow(), false);

    // A tap while a like runs sends nothing more.
    popup->LikeButton->click();
    // Checked before any pumping: the click itself has to disable the button. A click on a
    // disabled button does nothing, so 2 likes become 3 and not 4.
    EXPECT_FALSE(popup->LikeButton->isEnabled());
    popup->LikeButton->click();
    ASSERT_TRUE(PumpShellUntil([&] { return popup->LikeButton->isEnabled(); }));
    EXPECT_EQ(photos[0]->likes_count(), 3);
    EXPECT_EQ(photos[0]->IsLiked(), true);
    EXPECT_TRUE(ShowsPackaged(popup->LikeButton->icon(), "like.png"));
    EXPECT_EQ(popup->spLike->text(), "3");
    EXPECT_FALSE(popup->spLike->icon().isNull()) << "the icon says what the count counts";
}

TEST_F(PhotoBrowserActionsTest, TheLikeButtonShowsThePictureOfTheCurrentPhotosState)
{
    QList<std::shared_ptr<Photo>> photos = TestPhotos(2);
    // Only the second photo is liked, so the picture has to change when the browser moves on.
    photos[1]->set_IsLiked(true);
    const QPointer<PhotoBrowserPopup> popup = Open(photos, 0);
    ASSERT_TRUE(popup);
    EXPECT_TRUE(ShowsPackaged(popup->LikeButton->icon(), "nolike.png"));
    // Asked the other way round too, so that the check above means something: the two pictures
    // must differ.
    EXPECT_FALSE(ShowsPackaged(popup->LikeButton->icon(), "like.png"));
    popup->GoNext();
    ASSERT_TRUE(PumpShellUntil([&] { return popup->CurrentIndex() == 1 && !popup->IsAnimationRunning(); }));
    EXPECT_TRUE(ShowsPackaged(popup->LikeButton->icon(), "like.png"));
}

TEST_F(PhotoBrowserActionsTest, RemixIsOfferedWhereTheAuthorAllowsItOnStickersAndOnOnesOwnPhotos)
{
    const struct {
        const char* name;
        // Each case starts from a plain photo of someone else, which this function then changes in
        // one respect.
        std::function<void(Photo&)> make;
        bool offered;
    } cases[] = {
        {"another's photo", [](Photo&) {}, false},
        {"another's photo under the Reworkable licence", [](Photo& p) { p.set_license(QStringLiteral("rwk")); }, true},
        {"another's photo tagged in its title", [](Photo& p) { p.set_mainTitle(QStringLiteral("Dusk #Reworkable")); },
         true},
        {"another's sticker", [](Photo& p) { p.type = QStringLiteral("sticker"); }, true},
        {"one's own photo", [](Photo& p) { p.set_user(Owner(Testing::FakePhotoDetails::MeId)); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QList<std::shared_ptr<Photo>> photos = TestPhotos(1);
        photos[0]->set_user(Owner(QStringLiteral("u-x")));
        c.make(*photos[0]);
        // Counted before opening, because showing the photo makes the browser ask for it again,
        // and the wait below is for that request.
        const int refreshes = service.RequestCount(QStringLiteral("/photos/show/p0.json"));
        const QPointer<PhotoBrowserPopup> popup = Open(photos, 0);
        ASSERT_TRUE(popup);
        // After the photo's refresh too.
        ASSERT_TRUE(PumpShellUntil([&] { return service.RequestCount(QStringLiteral("/photos/show/p0.json")) > refreshes; }));
        PumpShell();
        // isHidden asks for the button's own setting, whatever becomes of the widgets around it.
        EXPECT_EQ(!popup->RWKBtn->isHidden(), c.offered);
        popup->Close();
        // Just gives the browser time to go before the next case; the result is not checked.
        PumpShellUntil([&] { return !popup || !popup->isVisible(); });
    }
}

TEST_F(PhotoBrowserActionsTest, TheStickerHintShowsUntilItIsTappedOrTheSaveButtonIsUsedOnce)
{
    service.Route("POST", "/users/stickers/saved/add.json",
                  [](const FakeRequest&) { return FakeAnswer::Json({{"status", "success"}}); });
    // Looks among the direct children of the sticker buttons only, so other tips in the browser do
    // not count.
    const auto hints = [](const PhotoBrowserPopup& popup) {
        return popup.stickerButtons->findChildren<ToolTip*>(QString(), Qt::FindDirectChildrenOnly);
    };
    enum class Dismiss { TapTheHint, SaveTheSticker };
    for (const Dismiss dismiss : {Dismiss::TapTheHint, Dismiss::SaveTheSticker}) {
        SCOPED_TRACE(dismiss == Dismiss::TapTheHint ? "tap the hint" : "save the sticker");
        // The setting that remembers the hint as done with outlives browsers and cases alike;
        // without removing it the second round would have no hint to show.
        LocalStorageManager::Container().RemoveValue(PhotoBrowserPopup::StickerViewSaveToolTipKey);
        QList<std::shared_ptr<Photo>> photos = TestPhotos(2);
        photos[1]->type = QStringLiteral("sticker");
        QPointer<PhotoBrowserPopup> popup = Open(photos, 0);
        ASSERT_TRUE(popup);
        // A photo has no sticker buttons, so no hint either.
        EXPECT_FALSE(popup->stickerButtons->isVisible());
        EXPECT_TRUE(hints(*popup).isEmpty());
        popup->GoNext();
        ASSERT_TRUE(PumpShellUntil([&] { return popup->CurrentIndex() == 1 && !popup->IsAnimationRunning(); }));
        EXPECT_TRUE(popup->stickerButtons->isVisible());
        ASSERT_EQ(hints(*popup).size(), 1);
        ToolTip* const hint = hints(*popup).first();
        EXPECT_EQ(hint->Text(), AppResources::gen_save_sticker());
        EXPECT_EQ(hint->GetArrowPossition(), ArrowPossition::DownLeft);
        ASSERT_TRUE(PumpShellUntil([&] { return hint->isVisible(); }));
        // The bubble sits above the button, not over it.
        EXPECT_LE(hint->geometry().bottom(), popup->btnSaveSticker->geometry().top());

        if (dismiss == Dismiss::TapTheHint) {
            Click(hint, hint->rect().center());
            // Tapping the hint only puts it away and saves nothing. The count can be compared with
            // 0 because this round comes first.
            EXPECT_EQ(service.RequestCount("/users/stickers/saved/add.json"), 0);
        } else {
            popup->btnSaveSticker->click();
            // The hint has to go with the click itself, before the service has answered.
            EXPECT_TRUE(hints(*popup).isEmpty());
            // The button is enabled again once the save is over, so the count, the record and the
            // text can be read after that.
            ASSERT_TRUE(PumpShellUntil([&] { return popup->btnSaveSticker->isEnabled(); }));
            EXPECT_EQ(service.RequestCount("/users/stickers/saved/add.json"), 1);
            EXPECT_EQ(photos[1]->is_saved(), true);
            EXPECT_EQ(popup->btnSaveSticker->text(), "Saved");
        }
        // A hint that was put away may still exist for a while, so a hidden one is as good as
        // none.
        EXPECT_TRUE(PumpShellUntil([&] { return hints(*popup).isEmpty() || !hints(*popup).first()->isVisible(); }));
        EXPECT_TRUE(popup->IsToolTipClosed());
        EXPECT_TRUE(LocalStorageManager::GetValue<bool>(PhotoBrowserPopup::StickerViewSaveToolTipKey));
        popup->Close();
        // Waits for the browser to be destroyed and not just hidden, so that the next one is
        // surely a new one that has to learn about the hint from the settings.
        ASSERT_TRUE(PumpShellUntil([&] { return popup.isNull(); }));

        // Never again, in a new browser too.
        popup = Open(photos, 1);
        ASSERT_TRUE(popup);
        EXPECT_TRUE(popup->stickerButtons->isVisible());
        EXPECT_TRUE(hints(*popup).isEmpty());
        popup->Close();
        ASSERT_TRUE(PumpShellUntil([&] { return popup.isNull(); }));
    }
}

TEST_F(PhotoBrowserActionsTest, ShareAndEditGoToTheInstalledPopupsAndAnEditedTitleShows)
{
    const auto popups = std::make_shared<RecordedPublishPopups>();
    // The popups are installed for the whole program, not for this browser, so they have to be
    // taken out again; the destructor below does that even when an assertion leaves the test
    // early.
    IPhotoPublishPopups::SetCurrent(popups);
    struct Uninstall {
        ~Uninstall() { IPhotoPublishPopups::SetCurrent(nullptr); }
    } const uninstall;
    QList<std::shared_ptr<Photo>> photos = OwnPhotos(2);
    photos[1]->set_title(QStringLiteral("before"));
    const QPointer<PhotoBrowserPopup> popup = Open(photos, 1);
    auto* const title = popup->findChild<RichText*>(QStringLiteral("titleText"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->Text(), "before");

    Pick(*popup, popup->moreActionsFlyout->shareItem);
    Pick(*popup, popup->moreActionsFlyout->editDetailItem);
    // One entry in each list: every pick made one call, and both passed on the shown photo's own
    // record.
    EXPECT_EQ(popups->shared, QList<std::shared_ptr<Photo>>{photos[1]});
    EXPECT_EQ(popups->edited, QList<std::shared_ptr<Photo>>{photos[1]});
    // The edit popup changes the record; the browser's title follows.
    photos[1]->set_title(QStringLiteral("after"));
    // Nothing is pumped in between, so the title has to follow the record's change directly.
    EXPECT_EQ(title->Text(), "after");
}

// With the program's own publishing popups the menu offers editing an own
// photo's details, in the publish popup's edit mode, and no share.
TEST_F(PhotoBrowserActionsTest, TheProgramsPublishPopupsEditTheShownPhotosDetails)
{
    // Made without a share popup, which is why the menu has to leave Share out while editing is
    // still there.
    IPhotoPublishPopups::SetCurrent(std::make_shared<Social::PhotoPublishPopups>());
    struct Uninstall {
        ~Uninstall() { IPhotoPublishPopups::SetCurrent(nullptr); }
    } const uninstall;
    const QList<std::shared_ptr<Photo>> photos = OwnPhotos(2);
    const QPointer<PhotoBrowserPopup> popup = Open(photos, 1);
    popup->MoreActionButtons->click();
    EXPECT_FALSE(popup->moreActionsFlyout->shareItem->isVisible());
    // The menu was opened only to look at it. Pick opens it by the button again, so it has to be
    // closed first.
    popup->moreActionsFlyout->hide();
    Pick(*popup, popup->moreActionsFlyout->editDetailItem);
    Social::ForcedShareToQuorbelPopup* editing = nullptr;
    // The edit popup is found as the top popup, the same way as the report and the confirm
    // question.
    ASSERT_TRUE(PumpShellUntil([&] {
        editing = qobject_cast<Social::ForcedShareToQuorbelPopup*>(launched.Presenter().TopElement());
        return editing != nullptr;
    }));
    EXPECT_TRUE(editing->IsEditing);
    // The record itself and not a copy, so what is edited there also shows in the browser.
    EXPECT_EQ(editing->PhotoItem, photos[1]);
}

// The program hands its share popup to the publishing popups: the menu then
// offers Share, which opens it on the shown photo.
TEST_F(PhotoBrowserActionsTest, TheProgramsPublishPopupsShareTheShownPhotoThroughTheGivenPopup)
{
    // The callback below holds this list by reference, so it is declared first: the uninstalling
    // object is destroyed before it.
    QList<std::shared_ptr<Photo>> shared;
    IPhotoPublishPopups::SetCurrent(std::make_shared<Social::PhotoPublishPopups>(
        [&shared](const std::shared_ptr<Photo>& photo) { shared.append(photo); }));
    struct Uninstall {
        ~Uninstall() { IPhotoPublishPopups::SetCurrent(nullptr); }
    } const uninstall;
    const QList<std::shared_ptr<Photo>> photos = OwnPhotos(2);
    const QPointer<PhotoBrowserPopup> popup = Open(photos, 1);
    Pick(*popup, popup->moreActionsFlyout->shareItem);
    // The pick went through to the given callback once, with the photo on show and not the first
    // of the list.
    EXPECT_EQ(shared, QList<std::shared_ptr<Photo>>{photos[1]});
}

} // namespace
} // namespace Quorbel
