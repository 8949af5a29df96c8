/*
 * Drives the publish popup through its widgets and checks what reaches the fake service, what the
 * user is told and what is left behind. SetUp puts a recorder in place of the export popup and
 * adds the details route; OpenFromEditor and OpenDetails open the popup and wait until it is
 * prepared. Requests, messages and popups move on the event loop, so the tests wait with
 * PumpShellUntil before they look. Plain tests beside the fixture check rules without a popup:
 * finding and naming a post left under way, hashtags and preview sizes.
 */
#include "social/share/ForcedShareToQuorbelPopup.h"
#include "api/answers/FailureText.h"

#include "api/records/community/Photo.h"
#include "api/requests/RequestController.h"
#include "api/tests/support/FakeProfiles.h"
#include "api/uploads/PostsUnderWay.h"
#include "core/files/StorageFolders.h"
#include "controls/popups/ConfirmActionPopup.h"
#include "shell/widgets/ThemeIcon.h"
#include "controls/text/TagsControl.h"
#include "platform/ui/ImageView.h"
#include "shell/widgets/LoadingControl.h"
#include "shell/popups/ShowMessage.h"
#include "social/share/PostsLeftUnderWay.h"
#include "social/tests/CommunityShellFixture.h"
#include "texts/AppResources.h"
#include "texts/TextDirection.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include <nlohmann/json.hpp>

namespace Quorbel::Social {
namespace {

using namespace Quorbel::Testing;

const QString PhotoPath = FakePublishing::PhotoUploadPath;
const QString StickerPath = FakePublishing::StickerUploadPath;
// The 77 is the id that Published gives its photo, so a save made through OpenDetails arrives at
// this route.
const QString UpdatePath = QStringLiteral("/photos/update/77.json");

// What the popup handed to the export popup.
struct ExportCall {
    QString picture;
    bool showAdOnClose = false;
    std::function<void()> done;
};

// The full publish popup on the real shell: its boxes, buttons, chips and
// the remix question clicked, against the community fake.
class ForcedShareToQuorbelPopupTest : public CommunityShellFixture {
protected:
    void SetUp() override
    {
        CommunityShellFixture::SetUp();
        // ShowExport is a static hook, and this lambda holds the running test's this. TearDown has
        // to empty it, or the hook would outlive the fixture it points to.
        ForcedShareToQuorbelPopup::ShowExport = [this](const IO::WFile& file, bool ad, std::function<void()> done) {
            exports.push_back({file.FileFullPath(), ad, std::move(done)});
        };
        service.Route("POST", UpdatePath, [](const FakeRequest&) {
            return FakeAnswer::Json({{"status", "success"}, {"id", "77"}, {"message", ""}});
        });
    }

    void TearDown() override
    {
        ForcedShareToQuorbelPopup::ShowExport = {};
        ShareBase::DefaultTags = {};
        CommunityShellFixture::TearDown();
    }

    static bool Prepared(const QPointer<ForcedShareToQuorbelPopup>& popup)
    {
        // The pointer is tested first because the popup may be deleted while a wait is still
        // polling. A visible popup alone is not enough: it counts as prepared only when ProgRing1
        // is gone too.
        return popup && popup->isVisible() && !popup->ProgRing1->IsVisible();
    }

    // The popup as the editor's share button opens it.
    QPointer<ForcedShareToQuorbelPopup> OpenFromEditor(const QString& originSources = {}, bool sticker = false)
    {
        QPointer<ForcedShareToQuorbelPopup> popup = ForcedShareToQuorbelPopup::ShowForPicture(
            IO::WFile(picture, originSources), sticker, [this] { ++doneCalls; }, true);
        // EXPECT and not ASSERT, since googletest's fatal checks can only stand in functions that
        // return void. After a timeout the caller still gets the pointer, null or not.
        EXPECT_TRUE(PumpShellUntil([&] { return Prepared(popup); }, Quorbel::Testing::BusyMachineMs));
        return popup;
    }

    QPointer<ForcedShareToQuorbelPopup> OpenDetails(const std::shared_ptr<Photo>& photo)
    {
        QPointer<ForcedShareToQuorbelPopup> popup =
            ForcedShareToQuorbelPopup::ShowEditDetails(photo, [this] { ++savedCalls; });
        EXPECT_TRUE(PumpShellUntil([&] { return Prepared(popup); }, Quorbel::Testing::BusyMachineMs));
        return popup;
    }

    static std::shared_ptr<Photo> Published(nlohmann::json fields)
    {
        nlohmann::json json{{"id", "77"}, {"title", "Old title"}, {"public", true}, {"type", "photo"}};
        // An empty {} arrives as a null json, on which update() throws, so the base fields then
        // stay as they are. Given fields replace base ones: a type of sticker turns the photo into
        // a sticker and keeps its id and title.
        if (fields.is_object())
            json.update(fields);
        auto photo = std::make_shared<Photo>();
        from_json(json, *photo);
        return photo;
    }

    ConfirmActionPopup* Question() const
    {
        // Searched anew on each call, as the question comes with a click and goes with its answer.
        // Null means there is none, which is why the wait tests the result before it asks for
        // isVisible().
        const auto open = launched->app->Window()->findChildren<ConfirmActionPopup*>();
        return open.isEmpty() ? nullptr : open.last();
    }

    // A deleted popup counts as closed. The QPointer turns null by itself then, so a wait is right
    // whether it looks before or after the deletion.
    static bool Closed(const QPointer<ForcedShareToQuorbelPopup>& popup) { return popup.isNull() || !popup->IsOpen(); }

    std::vector<ExportCall> exports;
    int doneCalls = 0;
    int savedCalls = 0;
};

// Takes one post along each way through the remix question. A public post raises it, and both
// answers publish: confirm adds the hashtag to the caption, cancel sends the caption without it.
// An only-me post goes out unasked. All three must then open the export popup.
TEST_F(ForcedShareToQuorbelPopupTest, APublicPostAsksAboutRemixingAndTheAnswerTravelsInTheDescription)
{
    enum class Answer { Allow, Skip, NotAsked };
    struct Case {
        const char* name;
        bool onlyMe;
        Answer answer;
        bool reworkable;
        QString isPublic;
        QString confirmation;
    };
    const QList<Case> cases{
        {"allow", false, Answer::Allow, true, "1", AppResources::share_screen_posted_quorbel()},
        {"skip", false, Answer::Skip, false, "1", AppResources::share_screen_posted_quorbel()},
        {"only me", true, Answer::NotAsked, false, "0", AppResources::share_saved_privately()},
    };
    SignIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exports.clear();
        // The request count runs on over the cases, so the post is awaited as one more than this;
        // a fixed number would fit the first case alone.
        const int before = service.RequestCount(PhotoPath);
        QPointer<ForcedShareToQuorbelPopup> popup = OpenFromEditor();
        Type(popup->Desc1, QStringLiteral("Evening light"));
        if (c.onlyMe)
            Flip(popup->CheckboxOnlyMe);
        QTest::mouseClick(popup->BtnPublicShare, Qt::LeftButton);
        if (c.answer != Answer::NotAsked) {
            ASSERT_TRUE(PumpShellUntil([&] { return Question() && Question()->isVisible(); }, Quorbel::Testing::BusyMachineMs));
            EXPECT_EQ(Question()->TitleText, AppResources::rwk_dialog_lets_remix_it());
            // Its answers wear the icons every question's answers wear.
            EXPECT_TRUE(Question()->btnConfirm->property(ThemeIcon::DressedProperty).toBool());
            EXPECT_TRUE(Question()->btnCancel->property(ThemeIcon::DressedProperty).toBool());
            // The request has to wait because the answer decides the caption that is sent.
            EXPECT_EQ(service.RequestCount(PhotoPath), before) << "nothing sent before the answer";
            QTest::mouseClick(c.answer == Answer::Allow ? Question()->btnConfirm : Question()->btnCancel,
                              Qt::LeftButton);
        }
        ASSERT_TRUE(PumpShellUntil([&] { return service.RequestCount(PhotoPath) == before + 1; }, Quorbel::Testing::BusyMachineMs));
        ASSERT_TRUE(PumpShellUntil([&] { return Messages().contains(c.confirmation); }, Quorbel::Testing::BusyMachineMs))
            << Messages().join(u'|').toStdString();
        // A close asked for while a message is up waits for the message.
        ASSERT_TRUE(PumpShellUntil([&] { return Messages().isEmpty(); }, Quorbel::Testing::BusyMachineMs));
        EXPECT_TRUE(PumpShellUntil([&] { return Closed(popup); }, Quorbel::Testing::BusyMachineMs));

        const FakeRequest sent = service.RequestsTo(PhotoPath).last();
        // Comparing whole lists fixes the order of the form parts as well as their names.
        EXPECT_EQ(PartNames(sent), (QStringList{"title", "desc", "is_public", "timestamp", "type", "file"}));
        // The caption travels in the title part. Only its start is compared, as an allowed remix
        // puts the hashtag after the typed words; the next check tells whether it is there.
        EXPECT_TRUE(Part(sent, "title").startsWith(QStringLiteral("Evening light")));
        EXPECT_EQ(ShareBase::IsDescContainsReworkable(Part(sent, "title")), c.reworkable) << Part(sent, "title").toStdString();
        EXPECT_EQ(Part(sent, "is_public"), c.isPublic);
        // The wait above also accepts a deleted popup, so the box is looked at only while the
        // popup still exists.
        if (c.answer == Answer::Allow && popup) {
            EXPECT_TRUE(popup->CheckboxRWK->isChecked()) << "the box shows the allowed remix";
        }

        // ASSERT, because the lines below index exports[0]. The clear() at the top of the pass
        // makes the expected size 1 in each case.
        ASSERT_EQ(exports.size(), 1u) << "the editor's post goes on to the export popup";
        EXPECT_EQ(exports[0].picture, picture);
        EXPECT_TRUE(exports[0].showAdOnClose);
        const int done = doneCalls;
        ASSERT_TRUE(exports[0].done);
        // Running the stored callback plays the end of the export popup. It must lead back to the
        // callback given by OpenFromEditor, so doneCalls grows by exactly one.
        exports[0].done();
        EXPECT_EQ(doneCalls, done + 1) << "the export popup finishes the editor's run";
    }
}

// An error status and a body of null must tell the user different things but leave the same state:
// popup open, caption kept, button usable again and nothing in the upload pipe.
TEST_F(ForcedShareToQuorbelPopupTest, AFailedPostKeepsThePopupWithItsTextAndStillOffersTheExport)
{
    struct Failing {
        const char* name;
        FakeAnswer answer;
        QString said;
    };
    const QList<Failing> answers{
        {"500", FakeAnswer::Json({{"status", "error"}, {"reason", "server_error"}}, 500), FailureText::ServiceFailed()},
        {"null", FakeAnswer::Raw("null"), FailureText::Unreadable()},
        // A post whose answer never came is looked for on the service first:
        // its own tests say what follows.
    };
    SignIn();
    for (const auto& [name, answer, said] : answers) {
        SCOPED_TRACE(name);
        exports.clear();
        // This answer holds until the next pass routes the path again. The init capture gives the
        // handler its own copy, so it keeps no reference to the loop's bindings.
        service.Route("POST", PhotoPath, [answer = answer](const FakeRequest&) { return answer; });
        QPointer<ForcedShareToQuorbelPopup> popup = OpenFromEditor();
        // Only-me keeps the remix question away, so the click below leads to the request without
        // an answer in between.
        Flip(popup->CheckboxOnlyMe);
        Type(popup->Desc1, QStringLiteral("keep me"));
        QTest::mouseClick(popup->BtnPublicShare, Qt::LeftButton);
        ASSERT_TRUE(PumpShellUntil([&, said = said] { return Messages().contains(said); }, Quorbel::Testing::BusyMachineMs));
        ASSERT_TRUE(PumpShellUntil([&] { return popup && popup->BtnPublicShare->isEnabled(); }, Quorbel::Testing::BusyMachineMs));
        ASSERT_TRUE(PumpShellUntil([&] { return Messages().isEmpty(); }, Quorbel::Testing::BusyMachineMs));
        // A condition that stays false just runs the event loop for 300 ms. A close that was put
        // off while the message was up would happen in that time and be caught below.
        PumpShellUntil([] { return false; }, 300);
        ASSERT_TRUE(popup);
        EXPECT_TRUE(popup->IsOpen());
        EXPECT_EQ(popup->Desc1->toPlainText(), QStringLiteral("keep me"));
        EXPECT_TRUE(ShareBase::UploadPhotoPipe.IsEmpty());
        EXPECT_EQ(exports.size(), 1u) << "the export popup opens whatever the post gave";
        popup->Close();
    }
}

// Tries to publish again in two ways while the first post runs: by a click on the disabled button,
// and by a direct call of the click handler, which the button's state cannot stop.
TEST_F(ForcedShareToQuorbelPopupTest, ADoubleTapPublishesOnce)
{
    SignIn();
    service.Route("POST", PhotoPath, [](const FakeRequest&) {
        FakeAnswer answer = FakeAnswer::Json({{"status", "success"}, {"id", "42"}, {"message", ""}});
        answer.DelayMs = 300;
        return answer;
    });
    QPointer<ForcedShareToQuorbelPopup> popup = OpenFromEditor();
    Flip(popup->CheckboxOnlyMe);
    QTest::mouseClick(popup->BtnPublicShare, Qt::LeftButton);
    EXPECT_FALSE(popup->BtnPublicShare->isEnabled()) << "off from the first tap, before the gate answers";
    QTest::mouseClick(popup->BtnPublicShare, Qt::LeftButton);
    popup->BtnPublicShare_Click();
    ASSERT_TRUE(PumpShellUntil([&] { return Closed(popup); }, Quorbel::Testing::BusyMachineMs));
    // Waits longer than the 300 ms the answer takes, so that a second request, had one been
    // started, would be counted.
    PumpShellUntil([] { return false; }, 400);
    EXPECT_EQ(service.RequestCount(PhotoPath), 1);
}

// Follows the record of a post from request to answer: present while the service holds back its
// reply, gone after a success and after a failure alike. A details save, checked last, must leave
// no record.
TEST_F(ForcedShareToQuorbelPopupTest, APostIsRecordedAsUnderWayUntilItsAnswerComes)
{
    struct Case {
        const char* name;
        FakeAnswer answer;
        QString said;
    };
    FakeAnswer posted = FakeAnswer::Json({{"status", "success"}, {"id", "42"}, {"message", ""}});
    // The 600 ms leave time to read the record between the arrival of the request and its answer.
    // The failure is delayed as well, so both cases are looked at in the same state.
    posted.DelayMs = 600;
    FakeAnswer failed = FakeAnswer::Json({{"status", "error"}, {"reason", "server_error"}}, 500);
    failed.DelayMs = 600;
    const QList<Case> cases{{"posted", posted, AppResources::share_saved_privately()},
                            {"failed", failed, FailureText::ServiceFailed()}};
    SignIn();
    for (const auto& [name, answer, said] : cases) {
        SCOPED_TRACE(name);
        service.Route("POST", PhotoPath, [answer = answer](const FakeRequest&) { return answer; });
        const int before = service.RequestCount(PhotoPath);
        QPointer<ForcedShareToQuorbelPopup> popup = OpenFromEditor();
        Flip(popup->CheckboxOnlyMe);
        Type(popup->Desc1, QStringLiteral("Sunrise"));
        QTest::mouseClick(popup->BtnPublicShare, Qt::LeftButton);
        // The fake has counted the request but is still holding the answer, which is the moment
        // when the record must exist.
        ASSERT_TRUE(PumpShellUntil([&] { return service.RequestCount(PhotoPath) == before + 1; }, Quorbel::Testing::BusyMachineMs));
        const QList<PostsUnderWay::Post> recorded = PostsUnderWay::Recorded();
        ASSERT_EQ(recorded.size(), 1) << "a run ended now would leave it for the next start";
        EXPECT_EQ(recorded[0].Caption, QStringLiteral("Sunrise"));
        EXPECT_EQ(recorded[0].Target, QStringLiteral("photo"));
        ASSERT_TRUE(PumpShellUntil([&, said = said] { return Messages().contains(said); }, Quorbel::Testing::BusyMachineMs));
        EXPECT_TRUE(PostsUnderWay::Recorded().isEmpty()) << "its answer came";
        ASSERT_TRUE(PumpShellUntil([&] { return Messages().isEmpty(); }, Quorbel::Testing::BusyMachineMs));
        // After the posted case the popup may have closed itself and be deleted; after the failed
        // case it is still open and has to be closed here.
        if (popup)
            popup->Close();
    }
    // Changing a published photo's details is no post.
    FakeAnswer updated = FakeAnswer::Json({{"status", "success"}, {"id", "77"}, {"message", ""}});
    updated.DelayMs = 600;
    service.Route("POST", UpdatePath, [updated](const FakeRequest&) { return updated; });
    QPointer<ForcedShareToQuorbelPopup> details = OpenDetails(Published({}));
    // The title has to differ: an unchanged photo is not sent, and the wait for the request would
    // time out.
    details->Desc1->setPlainText(QStringLiteral("New title"));
    QTest::mouseClick(details->BtnSave, Qt::LeftButton);
    ASSERT_TRUE(PumpShellUntil([&] { return service.RequestCount(UpdatePath) == 1; }, Quorbel::Testing::BusyMachineMs));
    EXPECT_TRUE(PostsUnderWay::Recorded().isEmpty());
    ASSERT_TRUE(PumpShellUntil([&] { return Closed(details); }, Quorbel::Testing::BusyMachineMs));
}

// Against the service: a post it never had is not posted; once it holds
// the post (stored, its answer never sent), the post is found among the
// user's own; and a service that cannot list them leaves it unknown.
TEST_F(ForcedShareToQuorbelPopupTest, APostLeftOnItsWayIsLookedUpAmongTheUsersOwn)
{
    using Outcome = PostsLeftUnderWay::Outcome;
    FakeProfiles::AddRoutes(service, std::nullopt, true);
    SignIn();
    // Filled by position: the second field is the caption, the third the kind and the fifth the
    // time of leaving. Caption and kind must match the title and type posted below for the lookup
    // to find the post.
    const PostsUnderWay::Post left{QStringLiteral("id"), QStringLiteral("Sunrise"), QStringLiteral("photo"),
                                   QString(), QDateTime::currentDateTimeUtc(), QString()};
    EXPECT_EQ(Run(PostsLeftUnderWay::LookUp(left)).first, Outcome::NotPosted);

    // Sent straight through a RequestController and not by the popup, so the service comes to hold
    // the post while left still stands for one without an answer.
    RequestController upload([](IUrlRequest&) { return PhotoPath; }, RequestController::Type::Post);
    upload.PostParam = RequestParameters{{QStringLiteral("title"), QStringLiteral("Sunrise")},
                                         {QStringLiteral("type"), QStringLiteral("photo")}};
    ASSERT_EQ(Run(upload.DoRequestAsync()).StatusCode, 200);
    const auto [outcome, found] = Run(PostsLeftUnderWay::LookUp(left));
    EXPECT_EQ(outcome, Outcome::Posted);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->mainTitle(), QStringLiteral("Sunrise"));

    // The post is on the service all the same, only the listing fails. NotPosted would be untrue
    // here and could lead the user to post twice, so the outcome has to be Unknown.
    service.Fail(QStringLiteral("/users/photos/show/"), FakeAnswer::Json({{"status", "error"}}, 500));
    EXPECT_EQ(Run(PostsLeftUnderWay::LookUp(left)).first, Outcome::Unknown);
}

// Posting again works on a copy in the program's temporary folder, never in
// the folder the program was started from.
TEST_F(ForcedShareToQuorbelPopupTest, APostAgainCopiesThePictureIntoTheTemporaryFolder)
{
    const QString kept = QDir(IO::StorageFolders::LocalFolder().Path()).filePath(QStringLiteral("kept.png"));
    // This local image hides the fixture's picture, which is a path. PNG loses nothing, so the
    // copy can be compared with the image pixel by pixel below.
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(kept));
    const QString startedIn = QDir::currentPath();
    const QStringList before = QDir(startedIn).entryList(QDir::Files);

    // The last field is the path of the picture kept with the post. The caption and the time stay
    // empty, as the copy must work without them.
    const QString copy = PostsLeftUnderWay::TemporaryCopy({QStringLiteral("id"), {}, QStringLiteral("photo"), {}, {}, kept});

    ASSERT_FALSE(copy.isEmpty());
    EXPECT_TRUE(QFileInfo(copy).isAbsolute()) << copy.toStdString();
    // The added slash ends the prefix at a folder boundary, so a sibling folder whose name merely
    // begins the same does not pass.
    EXPECT_TRUE(copy.startsWith(QDir(IO::StorageFolders::TemporaryFolder().Path()).absolutePath() + u'/'))
        << copy.toStdString();
    EXPECT_EQ(QImage(copy), picture);
    EXPECT_EQ(QDir(startedIn).entryList(QDir::Files), before);
    // A kept picture that is no longer there must give an empty path and not the path of a file
    // that was never written.
    EXPECT_TRUE(PostsLeftUnderWay::TemporaryCopy({QStringLiteral("id"), {}, QStringLiteral("photo"), {}, {},
                                                  kept + QStringLiteral(".gone")})
                    .isEmpty());
}

// Pairs three outcomes with five captions. The expected text is the outcome's resource with the
// isolated caption in place of its %1$s marker; a caption that is empty or only spaces selects the
// untitled sentence.
TEST(PostsLeftUnderWay, TheMessageSaysTheOutcomeAndNamesThePostByItsCaptionAsItWasTyped)
{
    using Outcome = PostsLeftUnderWay::Outcome;
    struct Said {
        Outcome outcome;
        QString named;
        QString untitled;
    };
    const QList<Said> outcomes{
        {Outcome::Posted, AppResources::post_left_was_posted(), AppResources::post_left_untitled_was_posted()},
        {Outcome::NotPosted, AppResources::post_left_not_posted(), AppResources::post_left_untitled_not_posted()},
        {Outcome::Unknown, AppResources::post_may_not_have_been_sent(), AppResources::post_untitled_may_not_have_been_sent()},
    };
    for (const Said& said : outcomes) {
        struct Case {
            QString caption;
            QString said;
        };
        // The second caption holds the marker itself. QString::replace does not search its own
        // insertions again, so the expected sentence keeps a literal %1$s, and a message that
        // filled its markers twice would differ. The third holds U+202E, the right-to-left
        // override, which must be gone from the result. The resource is copied first, as replace()
        // changes the string it is called on.
        const QList<Case> cases{
            {QStringLiteral("Sunrise"),
             QString(said.named).replace(QStringLiteral("%1$s"), TextDirection::Isolated(u"Sunrise"))},
            // A caption is text: a marker or markup in it stays as typed, isolated.
            {QStringLiteral("50% off %1$s <b>"),
             QString(said.named).replace(QStringLiteral("%1$s"), TextDirection::Isolated(u"50% off %1$s <b>"))},
            // Its direction controls do not turn the sentence round.
            {QStringLiteral("Sun\u202Erise"),
             QString(said.named).replace(QStringLiteral("%1$s"), TextDirection::Isolated(u"Sunrise"))},
            {QString(), said.untitled},
            {QStringLiteral("  "), said.untitled},
        };
        for (const Case& c : cases)
            EXPECT_EQ(PostsLeftUnderWay::Message({QStringLiteral("id"), c.caption, QStringLiteral("photo"), {}, {}, {}}, said.outcome),
                      c.said)
                << c.caption.toStdString();
    }
}

// The post left is the user's own newest of its kind and caption, not one
// made well before it left; a post of the records of older runs, without a
// time, is known by its kind and caption.
TEST(PostsLeftUnderWay, ThePostLeftIsFoundByItsKindCaptionAndTime)
{
    const QDateTime left = QDateTime::fromString(QStringLiteral("2026-12-01T10:00:00Z"), Qt::ISODate);
    // Builds a photo from an id to recognise it by and the three values the search goes by:
    // caption, kind and time. An empty time stands for a post that does not say when it was made.
    const auto post = [](const char* id, const char* title, const char* type, const char* created) {
        auto photo = std::make_shared<Photo>();
        photo->set_id(QString::fromLatin1(id));
        photo->set_mainTitle(QString::fromUtf8(title));
        photo->type = QString::fromLatin1(type);
        photo->set_created(QString::fromLatin1(created));
        return photo;
    };
    // Newest first, as the service lists them.
    const QList<std::shared_ptr<Photo>> posts{
        post("sticker", "Sunrise", "sticker", "2026-12-01T10:00:05Z"),
        post("other", "Sunset", "photo", "2026-12-01T10:00:05Z"),
        post("new", "Sunrise", "photo", "2026-12-01T09:59:00Z"), // the service's clock a little behind
        post("old", "Sunrise", "photo", "2026-11-20T08:00:00Z"),
        post("dawn", "Dawn", "photo", "2026-11-20T08:00:00Z"),
        post("bare", "Moon", "photo", ""),
    };
    struct Case {
        const char* caption;
        const char* target;
        QDateTime started;
        const char* found; // "" for none
    };
    // For Sunrise as a photo, the sticker is passed over for its kind and Sunset for its caption.
    // The post called new, made one minute before the leaving time, still counts and is listed
    // ahead of old. The spaces in the second row must not matter. Dawn, some eleven days older, is
    // refused when the record has a time and accepted when it has none.
    const QList<Case> cases{
        {"Sunrise", "photo", left, "new"},
        {" Sunrise ", "sticker", left, "sticker"},
        {"Dawn", "photo", left, ""},           // made long before it left: an older post
        {"Dawn", "photo", QDateTime(), "dawn"}, // an older run's record has no time
        {"Moon", "photo", left, "bare"},        // no time to hold against it
        {"Night", "photo", left, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption + std::string(" ") + c.target);
        const PostsUnderWay::Post leftOver{QStringLiteral("id"), QString::fromUtf8(c.caption), QString::fromLatin1(c.target),
                                           QString(), c.started, QString()};
        const std::shared_ptr<Photo> found = PostsLeftUnderWay::Find(leftOver, posts);
        // No match is a null pointer, turned into an empty id so that it equals the empty string
        // in the table.
        EXPECT_EQ(found ? found->id() : QString(), QString::fromLatin1(c.found));
    }
}

TEST(ForcedShareRules, OnlyTheFirstHashSignMakesAStickerDiscoverable)
{
    // What follows the first hash sign decides. In "x # y #tag" that is a space, so the good tag
    // later does not help, while "a#b" passes with no space before the sign. In "tag#" nothing
    // follows, so it fails.
    const QList<std::pair<QString, bool>> cases{
        {"", false},    {"   ", false},      {"no tag", false}, {"#", false},         {"# tag", false},
        {"tag#", false}, {"x # y #tag", false}, {"#t", true},     {"look #sunset", true}, {"a#b", true},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ForcedShareToQuorbelPopup::ContainsHashtag(text), expected) << text.toStdString();
}

TEST(ForcedShareRules, ThePreviewIsASquareOfWhatThePopupLeaves)
{
    struct Case {
        QSize window;
        QSize popup;
        int side;
    };
    // The sides agree with the popup's height less 333: 750 gives 417 and 600 gives 267. A height
    // of 300 would fall below zero and is held at 0. A height of 774 would give 441, more than the
    // width of 200 less 24, so 176 is used.
    const QList<Case> cases{
        {{1200, 900}, {500, 750}, 417},
        {{400, 600}, {400, 600}, 267},
        {{1280, 300}, {500, 300}, 0},
        {{200, 774}, {200, 774}, 176}, // held to the popup's width less its margins
    };
    for (const Case& c : cases) {
        const QSize popup = ShareBase::SizeIn(c.window);
        EXPECT_EQ(popup, c.popup);
        EXPECT_EQ(ForcedShareToQuorbelPopup::PreviewSideIn(popup), c.side) << c.window.width() << "x" << c.window.height();
    }
}

TEST_F(ForcedShareToQuorbelPopupTest, ThePopupSizesItselfAndItsPreviewInTheWindow)
{
    // The window of the first row in the table above, so the live popup must come to 500 by 750
    // and its preview to 417. The popup's size is waited for, as layout follows on the event loop.
    launched->app->Window()->resize(1200, 900);
    QPointer<ForcedShareToQuorbelPopup> popup = OpenFromEditor();
    ASSERT_TRUE(PumpShellUntil([&] { return popup->Content()->size() == QSize(500, 750); }, Quorbel::Testing::BusyMachineMs))
        << popup->Content()->width() << "x" << popup->Content()->height();
    EXPECT_EQ(popup->ImgBorder->size(), QSize(417, 417));
    EXPECT_FALSE(popup->UploadImg->Source().isNull()) << "the picture is previewed";
}

// A refusal must not end the run: one popup takes two bad captions and then a good one, and only
// the last may reach the service, on the sticker route and not the photo one.
TEST_F(ForcedShareToQuorbelPopupTest, AStickerNeedsAHashtagAndTravelsWithTheReworkableTag)
{
    SignIn();
    QPointer<ForcedShareToQuorbelPopup> popup = OpenFromEditor({}, true);
    EXPECT_TRUE(popup->CheckboxSticker->isChecked());
    EXPECT_EQ(popup->TitleText->text(), AppResources::share_sticker());
    EXPECT_TRUE(popup->CheckboxRWK->isHidden());
    for (const QString& refused : {QStringLiteral("# tag"), QStringLiteral("x # y #tag")}) {
        popup->Desc1->setPlainText(refused);
        QTest::mouseClick(popup->BtnPublicShare, Qt::LeftButton);
        ASSERT_TRUE(PumpShellUntil([&] { return Messages().contains(AppResources::share_sticker_make_discoverable()); }, Quorbel::Testing::BusyMachineMs))
            << refused.toStdString();
        EXPECT_TRUE(popup->IsOpen());
        // Both waits are needed before the next caption. A click on a button that is still
        // disabled does nothing, and a message left on screen would satisfy the next wait for the
        // same text at once.
        ASSERT_TRUE(PumpShellUntil([&] { return popup->BtnPublicShare->isEnabled(); }, Quorbel::Testing::BusyMachineMs));
        ASSERT_TRUE(PumpShellUntil([&] { return Messages().isEmpty(); }, Quorbel::Testing::BusyMachineMs));
    }
    EXPECT_EQ(service.RequestCount(StickerPath), 0);
    popup->Desc1->setPlainText(QStringLiteral("#t"));
    QTest::mouseClick(popup->BtnPublicShare, Qt::LeftButton);
    ASSERT_TRUE(PumpShellUntil([&] { return service.RequestCount(StickerPath) == 1; }, Quorbel::Testing::BusyMachineMs));
    const FakeRequest sent = service.RequestsTo(StickerPath).last();
    EXPECT_EQ(Part(sent, "type"), "sticker");
    // The mark goes in a tags part of its own, without any act of the user: CheckboxRWK is hidden
    // for a sticker.
    EXPECT_EQ(Part(sent, "tags"), "reworkable");
    EXPECT_EQ(service.RequestCount(PhotoPath), 0);
    EXPECT_EQ(Question(), nullptr) << "a sticker is never asked about remixing";
}

// Box and caption mirror each other: setting the text must set the box, and flipping the box must
// edit the text. The second half opens a remix, where the box is locked and a hashtag taken out is
// put back.
TEST_F(ForcedShareToQuorbelPopupTest, TheReworkableBoxAndTheHashtagFollowEachOther)
{
    QPointer<ForcedShareToQuorbelPopup> popup = OpenFromEditor();
    QCheckBox* box = popup->CheckboxRWK;
    QPlainTextEdit* desc = popup->Desc1;
    EXPECT_TRUE(box->isEnabled());
    EXPECT_FALSE(box->isChecked());

    struct Case {
        QString text;
        bool check;
        QString expected;
    };
    // Checking adds the hashtag with a space on either side, so Sunset becomes "Sunset #Reworkable
    // ". Unchecking takes a neighbouring space along, which leaves "a b" without a double space.
    // The text in capitals must come through unchanged.
    const QList<Case> cases{
        {"Sunset", true, "Sunset #Reworkable "},
        {"Hello #Reworkable ", false, "Hello "},
        {"#Reworkable ", false, ""},
        {"a #reworkable b", false, "a b"},
        {"#REWORKABLE ", false, "#REWORKABLE "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        desc->setPlainText(c.text);
        EXPECT_EQ(box->isChecked(), ShareBase::IsDescContainsReworkable(c.text)) << "the box follows the text";
        // A click toggles, so it is made only when the box is not yet in the wanted state; an
        // unconditional one would undo what the text has already set.
        if (box->isChecked() != c.check)
            Flip(box);
        EXPECT_EQ(desc->toPlainText(), c.expected);
    }
    desc->setPlainText(QStringLiteral("already #reworkable"));
    ASSERT_TRUE(box->isChecked());
    // The first flip unchecks the box and takes the hashtag out, the second puts it back, so
    // exactly one has to remain.
    Flip(box);
    Flip(box);
    EXPECT_EQ(desc->toPlainText().count(QStringLiteral("eworkable"), Qt::CaseInsensitive), 1)
        << "checking with the hashtag present adds none";

    desc->clear();
    Type(desc, QStringLiteral("sun #Reworkable"));
    EXPECT_TRUE(box->isChecked()) << "the typed hashtag checks the box";
    popup->Close();

    // A remix must stay Reworkable: the box is locked checked, and the
    // hashtag is in its description.
    QPointer<ForcedShareToQuorbelPopup> remix = OpenFromEditor(QStringLiteral("5,"));
    // The origin sources given to OpenFromEditor, "5,", are what makes this picture a remix; the
    // other openings leave them empty.
    EXPECT_TRUE(remix->IsReworkable());
    EXPECT_TRUE(remix->CheckboxRWK->isChecked());
    EXPECT_FALSE(remix->CheckboxRWK->isEnabled());
    // setChecked() works on a disabled box as well, so the popup itself has to restore the check
    // mark; disabling alone only stops the mouse and the keyboard.
    remix->CheckboxRWK->setChecked(false);
    EXPECT_TRUE(remix->CheckboxRWK->isChecked());
    EXPECT_TRUE(ShareBase::IsDescContainsReworkable(remix->Desc1->toPlainText()));
    Flip(remix->CheckboxSticker);
    Flip(remix->CheckboxSticker);
    EXPECT_TRUE(remix->CheckboxRWK->isChecked()) << "back from the sticker view the remix is still locked";
    EXPECT_FALSE(remix->CheckboxRWK->isEnabled());

    // Taken out of a remix's text, the hashtag comes back when the box loses
    // the focus, with a word why; once.
    remix->Desc1->setFocus();
    // The hashtag comes back when the caption loses the focus, so the caption must really have it
    // first, or moving to the button would trigger nothing.
    ASSERT_TRUE(PumpShellUntil([&] { return remix->Desc1->hasFocus(); }, Quorbel::Testing::BusyMachineMs));
    remix->Desc1->setPlainText(QStringLiteral("Sunset"));
    remix->BtnPublicShare->setFocus();
    ASSERT_TRUE(PumpShellUntil([&] { return !Messages().isEmpty(); }, Quorbel::Testing::BusyMachineMs));
    EXPECT_EQ(remix->Desc1->toPlainText(), QStringLiteral("Sunset #Reworkable "));
    EXPECT_EQ(Messages(), QStringList{AppResources::upload_reworkable_edition_description()});
    // The word is long: it stays until the user dismisses it.
    for (MessagePopup* message : launched->app->Window()->findChildren<MessagePopup*>())
        message->Close();
    ASSERT_TRUE(PumpShellUntil([&] { return Messages().isEmpty(); }, Quorbel::Testing::BusyMachineMs));
    // A second round of focus in and out, now with the hashtag in place, must neither add another
    // nor bring the message back.
    remix->Desc1->setFocus();
    remix->BtnPublicShare->setFocus();
    PumpShellUntil([] { return false; }, 200);
    EXPECT_EQ(remix->Desc1->toPlainText(), QStringLiteral("Sunset #Reworkable "));
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(ForcedShareToQuorbelPopupTest, ATypedHashSignShowsTagChipsAndAChipReplacesTheFragment)
{
    ShareBase::DefaultTags = [] { return QStringList{QStringLiteral("sunset"), QStringLiteral("sky")}; };
    ServeTagSuggestions({QStringLiteral("sunrise"), QStringLiteral("sunset"), QStringLiteral("sky")});
    QPointer<ForcedShareToQuorbelPopup> popup = OpenFromEditor();
    // Searches again on each call, since the chips change with the typed text and pointers kept
    // from an earlier search could be stale.
    const auto chips = [&] { return popup->SuggestedTagsControl->findChildren<QAbstractButton*>(QStringLiteral("HashtagChip")); };
    Type(popup->Desc1, QStringLiteral("nice #"));
    ASSERT_TRUE(popup->SuggestedTagsControl->isVisible());
    EXPECT_EQ(chips().size(), 2) << "the default tags";
    Type(popup->Desc1, QStringLiteral("su"));
    // Two chips were there already from the defaults, so the count alone would pass before the
    // answer comes. The first chip's text tells that the suggestions for "su", sunrise and sunset,
    // have taken over.
    ASSERT_TRUE(PumpShellUntil([&] { return chips().size() == 2 && TextDirection::WithoutIsolates(chips().first()->text()) == "#sunrise"; }, Quorbel::Testing::BusyMachineMs));
    const FakeRequest asked = service.RequestsTo(QStringLiteral("/tags/suggestions.json")).last();
    EXPECT_EQ(asked.QueryValue(QStringLiteral("tag")), "su");
    EXPECT_EQ(asked.QueryValue(QStringLiteral("limit")), "60");
    Type(popup->Desc1, QStringLiteral("ns"));
    ASSERT_TRUE(PumpShellUntil([&] { return chips().size() == 1; }, Quorbel::Testing::BusyMachineMs));
    QTest::mouseClick(chips().first(), Qt::LeftButton);
    EXPECT_EQ(popup->Desc1->toPlainText(), QStringLiteral("nice #sunset "));
    // "nice " is 5 characters and "#sunset " is 8, so the cursor stands at 13, behind the added
    // space and ready for the next word.
    EXPECT_EQ(popup->Desc1->textCursor().position(), 13);
    PumpShellUntil([] { return false; }, 200);
    EXPECT_FALSE(popup->SuggestedTagsControl->isVisible());
    Type(popup->Desc1, QStringLiteral("#q"));
    PumpShellUntil([] { return false; }, 300);
    EXPECT_FALSE(popup->SuggestedTagsControl->isVisible()) << "no tag starts so";
    // Without the q a bare hash sign is left, which brings the default tags back at once; hence no
    // wait before the check.
    QTest::keyClick(popup->Desc1, Qt::Key_Backspace);
    EXPECT_TRUE(popup->SuggestedTagsControl->isVisible()) << "the description still asks after an insertion";
}

// A bare at sign is answered from the followings loaded on opening, letters after it from the
// service's search. Janet is only in the search, so her name in the list shows that the service
// was asked.
TEST_F(ForcedShareToQuorbelPopupTest, ATypedAtSignOffersTheFollowingsThenTheServicesMatches)
{
    const auto user = [](const char* name) { return nlohmann::json{{"id", name}, {"username", name}}; };
    service.Route("GET", QStringLiteral("/following/show/me.json"), [user](const FakeRequest&) {
        return FakeAnswer::Json({{"status", "success"}, {"response", {user("john"), user("jane")}}});
    });
    service.Route("GET", QStringLiteral("/users/search.json"), [user](const FakeRequest& request) {
        nlohmann::json found = nlohmann::json::array();
        for (const char* name : {"jane", "janet", "john"})
            if (QString::fromLatin1(name).startsWith(request.QueryValue(QStringLiteral("q"))))
                found.push_back(user(name));
        return FakeAnswer::Json({{"status", "success"}, {"response", found}});
    });
    // Gives an empty list while the widget is hidden, whatever rows it still holds, so one
    // comparison covers both visibility and content.
    const auto shown = [](QListWidget* list) {
        QStringList names;
        for (int i = 0; i < list->count(); ++i)
            names << TextDirection::WithoutIsolates(list->item(i)->text());
        return list->isVisible() ? names : QStringList();
    };

    QPointer<ForcedShareToQuorbelPopup> signedOut = OpenFromEditor();
    Type(signedOut->Desc1, QStringLiteral("hi @"));
    PumpShellUntil([] { return false; }, 300);
    EXPECT_FALSE(signedOut->UserItemsListView1->isVisible()) << "nobody signed in, no followings";
    signedOut->Close();

    SignIn();
    QPointer<ForcedShareToQuorbelPopup> popup = OpenFromEditor();
    QListWidget* users = popup->UserItemsListView1;
    // The followings come by a request, so the sign must not be typed before they are there. On a
    // timeout the paths of the requests made so far are printed.
    ASSERT_TRUE(PumpShellUntil([&] { return popup->FollowingModel && popup->FollowingModel->Items().size() == 2; }, Quorbel::Testing::BusyMachineMs))
        << [&] { QStringList p; for (const FakeRequest& r : service.Requests()) p << r.Path; return p.join(u' ').toStdString(); }();
    const FakeRequest followings = service.RequestsTo(QStringLiteral("/following/show/me.json")).last();
    EXPECT_EQ(followings.QueryValue(QStringLiteral("limit")), "30");
    EXPECT_EQ(followings.QueryValue(QStringLiteral("offset")), "0");

    Type(popup->Desc1, QStringLiteral("hi @"));
    EXPECT_EQ(shown(users), (QStringList{"@john", "@jane"}));
    Type(popup->Desc1, QStringLiteral("ja"));
    ASSERT_TRUE(PumpShellUntil([&] { return shown(users) == QStringList{"@jane", "@janet"}; }, Quorbel::Testing::BusyMachineMs))
        << shown(users).join(u',').toStdString();
    Type(popup->Desc1, QStringLiteral("x"));
    // Waits for the "jax" search itself, as the names found for "ja" may still be up until then.
    // last() can be used because the "ja" search has already been made.
    ASSERT_TRUE(PumpShellUntil([&] { return service.RequestsTo(QStringLiteral("/users/search.json")).last().QueryValue("q") == "jax"; }, Quorbel::Testing::BusyMachineMs));
    PumpShellUntil([] { return false; }, 300);
    EXPECT_FALSE(users->isVisible()) << "no match, no list";
    QTest::keyClick(popup->Desc1, Qt::Key_Backspace);
    ASSERT_TRUE(PumpShellUntil([&] { return shown(users).size() == 2; }, Quorbel::Testing::BusyMachineMs));
    // An item view takes its mouse events on the viewport, and visualItemRect() is given in the
    // viewport's coordinates. Row 1 is janet, whom the followings do not contain.
    QTest::mouseClick(users->viewport(), Qt::LeftButton, {}, users->visualItemRect(users->item(1)).center());
    EXPECT_EQ(popup->Desc1->toPlainText(), QStringLiteral("hi @janet "));
    EXPECT_FALSE(users->isVisible());
    Type(popup->Desc1, QStringLiteral("#"));
    EXPECT_FALSE(users->isVisible()) << "a hashtag asks for tags, not users";
}

TEST_F(ForcedShareToQuorbelPopupTest, EachSuggestedUserShowsTheirPictureBesideTheName)
{
    // Plain colours tell the pictures apart: a path with john in it serves red, the other blue, so
    // swapped rows are noticed as well as missing pictures.
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QImage blue = red;
    blue.fill(Qt::blue);
    service.RoutePrefix("GET", QStringLiteral("/pics/"), [red, blue](const FakeRequest& request) {
        return FakeAnswer::Png(request.Path.contains(QLatin1String("john")) ? red : blue);
    });
    const auto user = [this](const char* name) {
        return nlohmann::json{{"id", name},
                              {"username", name},
                              {"photo", service.Url(QStringLiteral("/pics/%1.png").arg(QLatin1String(name))).toString().toStdString()}};
    };
    service.Route("GET", QStringLiteral("/following/show/me.json"), [user](const FakeRequest&) {
        return FakeAnswer::Json({{"status", "success"}, {"response", {user("john"), user("jane")}}});
    });
    SignIn();
    QPointer<ForcedShareToQuorbelPopup> popup = OpenFromEditor();
    ASSERT_TRUE(PumpShellUntil([&] { return popup->FollowingModel && popup->FollowingModel->Items().size() == 2; }, Quorbel::Testing::BusyMachineMs));
    Type(popup->Desc1, QStringLiteral("hi @"));
    QListWidget* users = popup->UserItemsListView1;
    // ASSERT, since item() returns null for a row that is not there and centre() uses the row
    // untested.
    ASSERT_EQ(users->count(), 2);
    const auto centre = [users](int row) {
        const QIcon icon = users->item(row)->icon();
        // A picture not yet loaded gives an invalid colour, which the wait below reads as not
        // ready.
        if (icon.isNull())
            return QColor();
        const QImage shown = icon.pixmap(users->iconSize()).toImage();
        return shown.pixelColor(shown.width() / 2, shown.height() / 2);
    };
    ASSERT_TRUE(PumpShellUntil([&] { return centre(0).isValid() && centre(1).isValid(); }, Quorbel::Testing::BusyMachineMs));
    EXPECT_EQ(centre(0), QColor(Qt::red)) << "john's picture beside john";
    EXPECT_EQ(centre(1), QColor(Qt::blue)) << "jane's picture beside jane";
}

// Saves five kinds of photo untouched, then one with a real change, then one that the service
// refuses. The counters run over the whole test, so savedCalls at 1 later also shows that the
// untouched saves never called back.
TEST_F(ForcedShareToQuorbelPopupTest, EditDetailsShowsThePhotosChoicesAndSavesOnlyAChange)
{
    struct Case {
        const char* name;
        nlohmann::json photo;
        bool onlyMeShown;
        bool stickerShown;
        bool isPrivate;
        bool reworkable;
    };
    // A null public flag must be read as private, the same as false, and the only-me box shows for
    // those two alone. The remix is known by its sources_count of 2.
    const QList<Case> cases{
        {"public photo", {}, false, false, false, false},
        {"private photo", {{"public", false}}, true, false, true, false},
        {"no public flag", {{"public", nullptr}}, true, false, true, false},
        {"sticker", {{"type", "sticker"}}, false, true, false, false},
        {"remix", {{"sources_count", 2}}, false, false, false, true},
    };
    SignIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<ForcedShareToQuorbelPopup> popup = OpenDetails(Published(c.photo));
        EXPECT_TRUE(popup->BtnSave->isVisible());
        EXPECT_FALSE(popup->BtnPublicShare->isVisible());
        EXPECT_EQ(popup->CheckboxOnlyMe->isVisible(), c.onlyMeShown);
        EXPECT_EQ(popup->CheckboxSticker->isVisible(), c.stickerShown);
        EXPECT_EQ(popup->CheckboxSticker->isChecked(), c.stickerShown);
        EXPECT_EQ(popup->IsSticker, c.stickerShown);
        EXPECT_EQ(popup->IsPrivate(), c.isPrivate);
        EXPECT_EQ(popup->IsReworkable(), c.reworkable);
        EXPECT_TRUE(popup->Desc1->toPlainText().startsWith(QStringLiteral("Old title")));
        EXPECT_FALSE(popup->ChangesAreMade);
        QTest::mouseClick(popup->BtnSave, Qt::LeftButton);
        ASSERT_TRUE(PumpShellUntil([&] { return Closed(popup); }, Quorbel::Testing::BusyMachineMs));
    }
    EXPECT_EQ(service.RequestCount(UpdatePath), 0) << "an unchanged photo is not sent";

    const std::shared_ptr<Photo> photo = Published({});
    // A second Pipe object of this name reads what the popup's save wrote. It is cleared first, so
    // a value left from before cannot pass for this save.
    IO::Pipe<bool> changed(QStringLiteral("Photo Details Change Detection"));
    changed.Clear();
    QPointer<ForcedShareToQuorbelPopup> popup = OpenDetails(photo);
    popup->Desc1->setPlainText(QStringLiteral("New title"));
    QTest::mouseClick(popup->BtnSave, Qt::LeftButton);
    ASSERT_TRUE(PumpShellUntil([&] { return Closed(popup); }, Quorbel::Testing::BusyMachineMs));
    ASSERT_EQ(service.RequestCount(UpdatePath), 1);
    EXPECT_EQ(service.RequestsTo(UpdatePath).last().FormField("title"), "New title");
    // The Photo that was handed in is itself changed once the service has accepted, so whoever
    // shares the pointer sees the new title.
    EXPECT_EQ(photo->mainTitle(), "New title");
    EXPECT_EQ(photo->IsPublic(), true);
    EXPECT_EQ(savedCalls, 1);
    ASSERT_TRUE(changed.Any());
    EXPECT_TRUE(changed.Read());

    // Takes the place of the success answer from SetUp. The photo may take a title only from an
    // accepted save, so "New title" from the round before has to survive this one.
    service.Route("POST", UpdatePath, [](const FakeRequest&) { return FakeAnswer::Json({{"status", "error"}}, 500); });
    popup = OpenDetails(photo);
    popup->Desc1->setPlainText(QStringLiteral("Refused title"));
    QTest::mouseClick(popup->BtnSave, Qt::LeftButton);
    ASSERT_TRUE(PumpShellUntil([&] { return Messages().contains(FailureText::ServiceFailed()); }, Quorbel::Testing::BusyMachineMs));
    ASSERT_TRUE(PumpShellUntil([&] { return popup->BtnSave->isEnabled(); }, Quorbel::Testing::BusyMachineMs));
    ASSERT_TRUE(PumpShellUntil([&] { return Messages().isEmpty(); }, Quorbel::Testing::BusyMachineMs));
    PumpShellUntil([] { return false; }, 300);
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->IsOpen()) << "a refused save keeps the user's text";
    EXPECT_EQ(popup->Desc1->toPlainText(), QStringLiteral("Refused title"));
    EXPECT_EQ(photo->mainTitle(), "New title");
    EXPECT_EQ(savedCalls, 1);
}

// Tab leaves the caption for the controls after it, as it leaves every
// field: it was typed into the caption, and nothing after it could be
// reached by the keyboard.
TEST_F(ForcedShareToQuorbelPopupTest, TabLeavesTheCaptionAndTypesNothingIntoIt)
{
    SignIn();
    QPointer<ForcedShareToQuorbelPopup> popup = OpenFromEditor();
    ASSERT_TRUE(popup);
    Type(popup->Desc1, QStringLiteral("Evening light"));
    popup->Desc1->setFocus();
    // The focus is waited for, since losing it after Tab means nothing unless the caption had it
    // before.
    ASSERT_TRUE(QTest::qWaitFor([&] { return popup->Desc1->hasFocus(); }, 2000));
    // By default a QPlainTextEdit types a tab character for this key. The unchanged text and the
    // lost focus together show that the key moves on instead.
    QTest::keyClick(popup->Desc1, Qt::Key_Tab);
    EXPECT_EQ(popup->Desc1->toPlainText(), QStringLiteral("Evening light"));
    EXPECT_FALSE(popup->Desc1->hasFocus()) << "the focus went on to what follows the caption";
}

} // namespace
} // namespace Quorbel::Social
