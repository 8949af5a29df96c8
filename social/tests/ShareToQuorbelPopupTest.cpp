/*
 * Tests publishing a picture through the popup, from the press of the share button to the
 * multipart request the fake service records, and the text rules behind its description box. The
 * popup tests click and type on real widgets, then pump the shell's event loop until a condition
 * holds, because the gate, the upload and the messages finish after the click returns. Popups are
 * held by QPointer, since a closed one may be deleted while a test still looks at it.
 * UploadPhotoPipe and DefaultTags are static and outlive a popup, so leftovers can reach later
 * cases. The ShareBaseRules tests call static functions directly and need no shell.
 */
#include "social/share/ShareToQuorbelPopup.h"
#include "api/answers/FailureText.h"

#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "shell/widgets/LoadingControl.h"
#include "foundation/info/QuorbelConst.h"
#include "shell/popups/MessagePopup.h"
#include "shell/popups/ShowMessage.h"
#include "shell/tests/window/ShellTestApp.h"
#include "social/signin/LoginPage.h"
#include "social/signin/LoginPopup.h"
#include "social/tests/CommunityShellFixture.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QFile>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace Quorbel::Social {
namespace {

using namespace Quorbel::Testing;

const QString UploadPath = FakePublishing::PhotoUploadPath;

// The publish popup on the real shell, its switches and button clicked,
// against the community fake; the sign-in gate is the program's own.
class ShareToQuorbelPopupTest : public CommunityShellFixture {
protected:
    // The popup as the export popup opens it, shown and prepared.
    QPointer<ShareToQuorbelPopup> Open(const QString& originSources = {})
    {
        QPointer<ShareToQuorbelPopup> popup = new ShareToQuorbelPopup(true);
        // Set before the popup is shown, because opening already reads the picture: a broken file
        // is reported without any press of the button.
        popup->ImageFile = IO::WFile(picture, originSources);
        popup->ShowOnRoot();
        // EXPECT rather than ASSERT, since ASSERT needs a function returning void. A timeout here
        // marks the test as failed but still hands the popup back.
        EXPECT_TRUE(PumpShellUntil([&] { return popup->isVisible() && !popup->ProgRing1->IsVisible(); }, Quorbel::Testing::BusyMachineMs));
        return popup;
    }

    // This name hides the fixture's own Type, so the call to it has to be qualified.
    static void Type(ShareToQuorbelPopup& popup, const QString& text) { CommunityShellFixture::Type(popup.Desc1, text); }
};

TEST_F(ShareToQuorbelPopupTest, APublishSendsTheFieldsInOrderThenClosesAndAsksForTheProfileRefresh)
{
    struct Case {
        QString origin;
        bool onlyMe;
        QStringList fields;
        QString sources;
        AfterShareActionType refresh;
    };
    // The order matters, as the part names are compared as a list. "sources" is added only for a
    // picture with an origin, and "file" comes last. The origin "12,34," must arrive as "12,34",
    // without its trailing comma.
    const QStringList plain{"title", "desc", "is_public", "timestamp", "type"};
    const QList<Case> cases{
        {{}, false, plain, {}, AfterShareActionType::UpdateProfilePhotos},
        {QStringLiteral("12,34,"), false, plain + QStringList{"sources"}, QStringLiteral("12,34"),
         AfterShareActionType::UpdateProfilePhotos},
        {QStringLiteral("7"), true, plain + QStringList{"sources"}, QStringLiteral("7"),
         AfterShareActionType::UpdateProfilePrivatePhotos},
    };
    // Signed in once for all the cases, so no press below stops at the login popup.
    SignIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.origin.toStdString() + (c.onlyMe ? " only me" : " public"));
        // The service's count runs on through the cases, so each case is measured against its own
        // starting value.
        const int before = service.RequestCount(UploadPath);
        QPointer<ShareToQuorbelPopup> popup = Open(c.origin);
        Type(*popup, QStringLiteral("Evening light"));
        if (c.onlyMe)
            Flip(popup->OnlyMeToggle);
        // Taken before the click, so the stamp that was sent must lie between this value and the
        // time read again after the upload.
        const qint64 earliest = QuorbelRequestUrlConstructor::TimeStamp();
        QTest::mouseClick(popup->ShareBtn, Qt::LeftButton);
        // isNull() is asked first: a popup deleted after its close must not be dereferenced. The
        // text after << is there to tell a stuck gate or a lost session from an upload that
        // failed.
        ASSERT_TRUE(PumpShellUntil([&] { return popup.isNull() || !popup->IsOpen(); }, Quorbel::Testing::BusyMachineMs))
            << service.RequestCount(UploadPath) - before << " sent; gate " << (LoginPopup::Open() != nullptr) << " session " << (LoginPage::Client() == client) << " " << Messages().join(u'|').toStdString();
        ASSERT_EQ(service.RequestCount(UploadPath), before + 1);

        const FakeRequest sent = service.RequestsTo(UploadPath).last();
        EXPECT_EQ(PartNames(sent), c.fields + QStringList{"file"});
        const bool reworkable = !c.origin.isEmpty();
        // The typed description travels in the "title" part, so both the text and the hashtag are
        // looked for there.
        const QString title = Part(sent, "title");
        EXPECT_TRUE(title.contains(QStringLiteral("Evening light"))) << title.toStdString();
        EXPECT_EQ(ShareBase::IsDescContainsReworkable(title), reworkable)
            << "a remix travels as Reworkable through its description: " << title.toStdString();
        // The switch and the field are opposites: "only me" switched on sends "0".
        EXPECT_EQ(Part(sent, "is_public"), c.onlyMe ? "0" : "1");
        EXPECT_EQ(Part(sent, "type"), "photo");
        // Without an origin the part is absent, as the list of names above has shown, and an empty
        // text is expected here.
        EXPECT_EQ(Part(sent, "sources"), c.sources);
        const qint64 stamp = Part(sent, "timestamp").toLongLong();
        EXPECT_GE(stamp, earliest) << "the builder's UTC time stamp";
        EXPECT_LE(stamp, QuorbelRequestUrlConstructor::TimeStamp());
        // The file name must carry the very stamp of the "timestamp" part: a stamp of 5 would give
        // 5_uploadimage.png. The file is looked for in the last part, in line with the order
        // checked above.
        EXPECT_TRUE(sent.MultipartParts().last().Disposition.contains(
            QStringLiteral("filename=\"%1_uploadimage.png\"").arg(stamp).toUtf8()));
        // Asserted before reading, so that Read() is not called on an empty pipe.
        ASSERT_TRUE(ShareBase::UploadPhotoPipe.Any());
        EXPECT_EQ(ShareBase::UploadPhotoPipe.Read(), c.refresh);
        // Emptied for the next case, which could otherwise pass on the refresh this one asked for.
        ShareBase::UploadPhotoPipe.Clear();
        EXPECT_TRUE(QFileInfo::exists(picture)) << "the user's picture is left alone";
    }
}


TEST_F(ShareToQuorbelPopupTest, AFailedPublishTellsTheUserAndKeepsThePopupWithItsText)
{
    struct Failing {
        const char* name;
        FakeAnswer answer;
        QString said;
    };
    // Three ways to fail, each with its own text: an error status gives the general service
    // failure, a body of null counts as unreadable, and a refusal with a message shows the
    // service's own words.
    const QList<Failing> answers{
        {"500", FakeAnswer::Json({{"status", "error"}, {"reason", "server_error"}}, 500), FailureText::ServiceFailed()},
        {"null", FakeAnswer::Raw("null"), FailureText::Unreadable()},
        {"refused", FakeAnswer::Json({{"status", "error"}, {"message", "nope"}}), QStringLiteral("nope")},
        // A post whose answer never came is looked for on the service first:
        // its own tests say what follows.
    };
    SignIn();
    for (const auto& [name, answer, said] : answers) {
        SCOPED_TRACE(name);
        // The route outlives this pass of the loop, so the lambda keeps its own copy of the answer
        // instead of a reference to the loop's.
        service.Route("POST", UploadPath, [answer = answer](const FakeRequest&) { return answer; });
        QPointer<ShareToQuorbelPopup> popup = Open();
        Type(*popup, QStringLiteral("keep me"));
        QTest::mouseClick(popup->ShareBtn, Qt::LeftButton);
        ASSERT_TRUE(PumpShellUntil([&, said = said] { return Messages().contains(said); }, Quorbel::Testing::BusyMachineMs));
        // The button coming back on shows that the failed attempt has ended and the user can try
        // again.
        ASSERT_TRUE(PumpShellUntil([&] { return popup && popup->ShareBtn->isEnabled(); }, Quorbel::Testing::BusyMachineMs));
        // A close asked for while a message is up waits for the message.
        ASSERT_TRUE(PumpShellUntil([&] { return Messages().isEmpty(); }, Quorbel::Testing::BusyMachineMs));
        // The condition is never true, so this pumps for the full 500 ms. A close that had been
        // waiting for the message would happen in that time, and the checks below would see it.
        PumpShellUntil([] { return false; }, 500);
        ASSERT_TRUE(popup);
        EXPECT_TRUE(popup->IsOpen());
        EXPECT_EQ(popup->Desc1->toPlainText(), QStringLiteral("keep me"));
        EXPECT_FALSE(popup->ProgRing1->IsVisible());
        // A failed publish must not ask for a profile refresh.
        EXPECT_TRUE(ShareBase::UploadPhotoPipe.IsEmpty());
        popup->Close();
    }
}

// A picture that cannot be read says so when the popup opens, not that the
// network failed.
TEST_F(ShareToQuorbelPopupTest, APictureThatCannotBeReadSaysSo)
{
    const QString broken = QFileInfo(picture).dir().filePath(QStringLiteral("not-a-picture.png"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    // Built by hand because Open() always takes the fixture's picture.
    QPointer<ShareToQuorbelPopup> popup = new ShareToQuorbelPopup(true);
    popup->ImageFile = IO::WFile(broken, QString());
    popup->ShowOnRoot();
    ASSERT_TRUE(PumpShellUntil([&] { return !Messages().isEmpty(); }, Quorbel::Testing::BusyMachineMs));
    // The whole list is compared, so a second message beside this one, such as a network failure,
    // would fail the test too.
    EXPECT_EQ(Messages(), QStringList{ShareBase::PictureUnreadableText()});
    popup->Close();
    PumpShell();
}

TEST_F(ShareToQuorbelPopupTest, ADoubleTapPublishesOnce)
{
    SignIn();
    // The delay of 300 ms keeps the first upload under way while the second tap and the direct
    // call arrive.
    service.Route("POST", UploadPath, [](const FakeRequest&) {
        FakeAnswer answer = FakeAnswer::Json({{"status", "success"}, {"id", "42"}, {"message", ""}});
        answer.DelayMs = 300;
        return answer;
    });
    QPointer<ShareToQuorbelPopup> popup = Open();
    QTest::mouseClick(popup->ShareBtn, Qt::LeftButton);
    EXPECT_FALSE(popup->ShareBtn->isEnabled()) << "off from the first tap, before the gate answers";
    QTest::mouseClick(popup->ShareBtn, Qt::LeftButton);
    // A disabled button ignores the mouse, so only a direct call tests that the handler itself
    // refuses a second publish.
    popup->ShareBtn_Click(); // even a click that reaches the handler directly
    ASSERT_TRUE(PumpShellUntil([&] { return popup.isNull() || !popup->IsOpen(); }, Quorbel::Testing::BusyMachineMs));
    // Pumps on for 400 ms after the popup has closed, so that a second upload starting late would
    // still be counted.
    PumpShellUntil([] { return false; }, 400);
    EXPECT_EQ(service.RequestCount(UploadPath), 1);
}

TEST_F(ShareToQuorbelPopupTest, ASignedOutUserPassesTheGateFirstAndACancelSendsNothing)
{
    // No SignIn() here, so the press has to bring up the login popup before anything is sent.
    QPointer<ShareToQuorbelPopup> popup = Open();
    QTest::mouseClick(popup->ShareBtn, Qt::LeftButton);
    ASSERT_TRUE(PumpShellUntil([] { return LoginPopup::Open() && LoginPopup::Open()->isVisible(); }, Quorbel::Testing::BusyMachineMs));
    LoginPopup::Open()->Close();
    // Cancelling the gate must give the button back, or the user could not try again; the second
    // press below relies on it.
    ASSERT_TRUE(PumpShellUntil([&] { return popup->ShareBtn->isEnabled(); }, Quorbel::Testing::BusyMachineMs));
    EXPECT_EQ(service.RequestCount(UploadPath), 0);
    EXPECT_TRUE(popup->IsOpen());

    QTest::mouseClick(popup->ShareBtn, Qt::LeftButton);
    ASSERT_TRUE(PumpShellUntil([] { return LoginPopup::Open() && LoginPopup::Open()->isVisible(); }, Quorbel::Testing::BusyMachineMs));
    auto* page = qobject_cast<LoginPage*>(LoginPopup::Open()->Content());
    ASSERT_TRUE(page);
    QTest::keyClicks(page->UserNameBox, FakeSignIn::UserName);
    QTest::keyClicks(page->PasswordBox, FakeSignIn::Password);
    QTest::mouseClick(page->SignInButton, Qt::LeftButton);
    // The share button is not pressed again: signing in lets the publish that waited at the gate
    // go on by itself.
    ASSERT_TRUE(PumpShellUntil([&] { return service.RequestCount(UploadPath) == 1; }, Quorbel::Testing::BusyMachineMs));
    EXPECT_TRUE(PumpShellUntil([&] { return popup.isNull() || !popup->IsOpen(); }, Quorbel::Testing::BusyMachineMs));
}

TEST_F(ShareToQuorbelPopupTest, TheReworkableSwitchAndTheHashtagFollowEachOther)
{
    QPointer<ShareToQuorbelPopup> popup = Open();
    QCheckBox* toggle = popup->ReworkableToggle;
    Flip(toggle);
    // The switch writes the hashtag with a space on both sides, even into an empty description.
    EXPECT_EQ(popup->Desc1->toPlainText(), QStringLiteral(" #Reworkable "));
    Flip(toggle);
    // Off and on again: the count of one below holds only if switching off took the first hashtag
    // out.
    Flip(toggle);
    EXPECT_EQ(popup->Desc1->toPlainText().count(QStringLiteral("#Reworkable")), 1) << "on twice, one hashtag";
    Flip(toggle);
    EXPECT_FALSE(ShareBase::IsDescContainsReworkable(popup->Desc1->toPlainText()));

    popup->Desc1->clear();
    Type(*popup, QStringLiteral("sun #REWORKABLE"));
    // The hashtag is recognised in any case, so capitals turn the switch on as well.
    EXPECT_TRUE(toggle->isChecked()) << "the typed hashtag turns the switch on";
    Flip(toggle);
    EXPECT_EQ(popup->Desc1->toPlainText(), QStringLiteral("sun #REWORKABLE"))
        << "only the two written forms are taken out";

    // A remix must stay Reworkable: its switch is locked on.
    QPointer<ShareToQuorbelPopup> remix = Open(QStringLiteral("5,"));
    EXPECT_TRUE(remix->ReworkableToggle->isChecked());
    EXPECT_FALSE(remix->ReworkableToggle->isEnabled());
    // A disabled box ignores clicks but not setChecked(), so this tests that the popup itself
    // turns the switch back on.
    remix->ReworkableToggle->setChecked(false);
    EXPECT_TRUE(remix->ReworkableToggle->isChecked());
    EXPECT_TRUE(ShareBase::IsDescContainsReworkable(remix->Desc1->toPlainText()));

    // Back on the first popup, which is still open; the remix is not touched again.
    Flip(popup->OnlyMeToggle);
    EXPECT_TRUE(popup->IsPrivate());
    Flip(popup->OnlyMeToggle);
    EXPECT_FALSE(popup->IsPrivate());
}

TEST_F(ShareToQuorbelPopupTest, ATypedHashSignShowsTheDefaultTagsAndChoosingOneInsertsIt)
{
    // Two default tags against three on the service, so the count of 2 after a bare "#" shows that
    // the list came from here.
    ShareBase::DefaultTags = [] { return QStringList{QStringLiteral("sunset"), QStringLiteral("sky")}; };
    ServeTagSuggestions({QStringLiteral("sunrise"), QStringLiteral("sunset"), QStringLiteral("sky")});
    QPointer<ShareToQuorbelPopup> popup = Open();
    Type(*popup, QStringLiteral("nice #"));
    ASSERT_TRUE(popup->TagItemsListView1->isVisible());
    ASSERT_EQ(popup->TagItemsListView1->count(), 2);
    Type(*popup, QStringLiteral("suns"));
    // The word is now "suns": only "sunset" begins with it, as "sunrise" differs at the fourth
    // letter.
    ASSERT_TRUE(PumpShellUntil([&] { return popup->TagItemsListView1->count() == 1; }, Quorbel::Testing::BusyMachineMs))
        << "the service's tags for the typed word";
    QListWidgetItem* item = popup->TagItemsListView1->item(0);
    // Item views take mouse events on their viewport, and visualItemRect() is given in the
    // viewport's coordinates.
    QTest::mouseClick(popup->TagItemsListView1->viewport(), Qt::LeftButton, {},
                      popup->TagItemsListView1->visualItemRect(item).center());
    EXPECT_EQ(popup->Desc1->toPlainText(), QStringLiteral("nice #sunset "));
    // Just behind the added space: 5 characters of "nice ", 7 of "#sunset" and 1 space make 13.
    EXPECT_EQ(popup->Desc1->textCursor().position(), 13);
    PumpShellUntil([] { return false; }, 200);
    EXPECT_FALSE(popup->TagItemsListView1->isVisible()) << "no late answer brings them back";
    Type(*popup, QStringLiteral("at #sun set"));
    EXPECT_FALSE(popup->TagItemsListView1->isVisible()) << "a space ends the word";
    // The hook is static, so it is reset to keep these tags out of later tests.
    ShareBase::DefaultTags = {};
}

TEST_F(ShareToQuorbelPopupTest, ALargePictureTravelsScaledAndAnUnreadableOneIsNotSent)
{
    SignIn();
    // Just over the desktop's pixel budget.
    QImage large(2100, 2000, QImage::Format_RGB32);
    large.fill(Qt::darkMagenta);
    // Saved over the fixture's picture, because that is the file Open() hands to the popup.
    ASSERT_TRUE(large.save(picture, "PNG"));
    QFile original(picture);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray before = original.readAll();
    original.close();

    QPointer<ShareToQuorbelPopup> popup = Open();
    QTest::mouseClick(popup->ShareBtn, Qt::LeftButton);
    ASSERT_TRUE(PumpShellUntil([&] { return service.RequestCount(UploadPath) == 1; }, Quorbel::Testing::BusyMachineMs));
    QImage sent;
    ASSERT_TRUE(sent.loadFromData(service.RequestsTo(UploadPath).last().MultipartParts().last().Body));
    // Widened to 64 bits before multiplying, so the product cannot overflow an int.
    EXPECT_LE(qint64(sent.width()) * sent.height(), qint64(QuorbelConst::ImageMaxPixelCount()));
    // The ratio is 1.05; the tolerance leaves room for rounding the scaled sides to whole pixels.
    EXPECT_NEAR(double(sent.width()) / sent.height(), 2100.0 / 2000.0, 0.01);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), before) << "the user's picture is never rewritten";
    original.close();

    QFile broken(picture);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("not a picture at all");
    broken.close();
    // Messages show one at a time: the post's own goes first.
    const auto dismiss = [&] {
        // Closing one message can bring up the next in the queue, so the boxes are closed again on
        // each check until none is left.
        return PumpShellUntil([&] {
            for (MessagePopup* box : launched->app->Window()->findChildren<MessagePopup*>())
                box->Close();
            return Messages().isEmpty();
        });
    };
    ASSERT_TRUE(dismiss());
    popup = Open();
    // Opening says so once; the press then says it again, once.
    ASSERT_TRUE(PumpShellUntil([&] { return !Messages().filter(QStringLiteral("could not be read")).isEmpty(); }, Quorbel::Testing::BusyMachineMs))
        << Messages().join(u'|').toStdString();
    EXPECT_EQ(Messages().filter(QStringLiteral("could not be read")).size(), 1);
    // Clears the message from opening, so that the single one counted at the end can only come
    // from the press.
    ASSERT_TRUE(dismiss());
    QTest::mouseClick(popup->ShareBtn, Qt::LeftButton);
    ASSERT_TRUE(PumpShellUntil([&] { return popup->ShareBtn->isEnabled(); }, Quorbel::Testing::BusyMachineMs));
    // Still the one upload of the large picture from the first half.
    EXPECT_EQ(service.RequestCount(UploadPath), 1) << "nothing sent for a picture that cannot be read";
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_TRUE(Messages().filter(QStringLiteral("could not be read")).size() == 1) << Messages().join(u'|').toStdString();
}

TEST(ShareBaseRules, TheReworkableHashtagIsOneWholeHashtagInAnyCase)
{
    // The hashtag needs no space before it, but a letter, digit or underscore behind it makes it
    // another hashtag.
    const QList<std::pair<QString, bool>> cases{
        {"#Reworkable", true},     {"#REWORKABLE", true},        {"#ReWorkAble", true}, {"text#reworkable", true},
        {"a #sun #reworkable", true}, {"#reworkable2", false},   {"#reworkable_pic", false},
        {"#reworkables", false},   {"reworkable", false},        {"", false},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ShareBase::IsDescContainsReworkable(text), expected) << text.toStdString();
}

TEST(ShareBaseRules, TheTextBeforeTheCaretDecidesTheSuggestions)
{
    using Kind = ShareBase::Suggestion::Kind;
    struct Case {
        QString text;
        int caret;
        ShareBase::Suggestion expected;
    };
    // The caret counts the characters before it, and the nearest marker decides: in "a#b@c" at 5
    // the "@" wins with "c". In "nice #sun set" caret 9 stands right after "sun" and suggests
    // tags, while at 13 the space has ended the word. A line break does not end it, as the last
    // case shows.
    const QList<Case> cases{
        {"", 0, {Kind::None, {}}},
        {"abc", 0, {Kind::Keep, {}}},
        {"#", 1, {Kind::Tags, {}}},
        {"hi @", 4, {Kind::Users, {}}},
        {"a#b@c", 5, {Kind::Users, "c"}},
        {"a@b#c", 5, {Kind::Tags, "c"}},
        {"nice #sun set", 13, {Kind::None, {}}},
        {"nice #sun set", 9, {Kind::Tags, "sun"}},
        {"no markers", 10, {Kind::None, {}}},
        {"#sun\nset", 8, {Kind::Tags, "sun\nset"}},
    };
    for (const Case& c : cases) {
        const ShareBase::Suggestion got = ShareBase::DetectSuggestion(c.text, c.caret);
        EXPECT_EQ(got, c.expected) << c.text.toStdString() << " @" << c.caret << " got " << int(got.kind) << " "
                                   << got.query.toStdString();
    }
}

TEST(ShareBaseRules, AChosenSuggestionReplacesTheTypedFragment)
{
    struct Case {
        QString text;
        int caret;
        QString value;
        std::optional<ShareBase::Insertion> expected;
    };
    // The fragment from its marker to the caret is replaced by the value and a space, and the
    // caret goes behind that space: "Nice shot " is 10 long, "#sunset" 7 and the space 1, giving
    // 18. Text after the caret stays as it was, so "Hi @jo and more" ends up with two spaces.
    // Without a marker there is nothing to replace.
    const QList<Case> cases{
        {"Nice shot #sun", 14, "#sunset", ShareBase::Insertion{"Nice shot #sunset ", 18}},
        {"Hi @jo and more", 6, "@john", ShareBase::Insertion{"Hi @john  and more", 9}},
        {"a@b #c", 6, "#cat", ShareBase::Insertion{"a@b #cat ", 9}},
        {"line\n#su\nnext 100%", 8, "#sunset", ShareBase::Insertion{"line\n#sunset \nnext 100%", 13}},
        {"nothing here", 12, "#x", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShareBase::InsertSuggestion(c.text, c.caret, c.value), c.expected) << c.text.toStdString();
}

TEST(ShareBaseRules, ThePopupSizesItselfToTheWindow)
{
    // A large window gives 500 × 750, a small one is filled completely. At 400 × 774 the popup is
    // 774 high, more than in the large window, so the height is not simply capped at 750.
    const QList<std::pair<QSize, QSize>> cases{
        {{1200, 900}, {500, 750}}, {{400, 774}, {400, 774}}, {{1280, 775}, {500, 750}}, {{500, 600}, {500, 600}},
    };
    for (const auto& [window, expected] : cases)
        EXPECT_EQ(ShareToQuorbelPopup::SizeIn(window), expected);
}

} // namespace
} // namespace Quorbel::Social
