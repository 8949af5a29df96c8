/*
 * Drives the account settings page inside the launched shell and checks what it sends, what it
 * shows and what the signed-in user holds afterwards. A fake service answers the requests, an
 * in-memory keyring holds the tokens of linked accounts, and a fake OAuth provider plays the
 * browser side of linking. The shared fixture opens the page by writing the user into a named pipe
 * and navigating with that pipe's name, then finds pages and popups by polling the widget tree
 * while events run. Tests set the fixture's answer before triggering a request, and count requests
 * from a number taken beforehand wherever one test runs several rounds. Pages are rebuilt when the
 * frame returns to them, so a page pointer is good just until the next navigation.
 */
#include "social/profile/ProfileSettingsPageNew.h"
#include "texts/TextDirection.h"

#include "api/answers/FailureText.h"
#include "api/requests/RequestSettings.h"
#include "texts/AppResources.h"
#include "api/client/ClientDefaults.h"
#include "api/oauth/AuthorizerFor.h"
#include "api/oauth/LoopbackBrowserBroker.h"
#include "api/oauth/SocialAccountsManager.h"
#include "api/outside/OutsideAccount.h"
#include "api/tests/support/FakeOauthProvider.h"
#include "api/tests/support/FakeProfiles.h"
#include "api/users/User.h"
#include "controls/popups/ConfirmActionPopup.h"
#include "core/files/WFileParameter.h"
#include "import/network/CloudAccounts.h"
#include "home/tests/HomePageFixture.h"
#include "social/profile/ProfilePageNew.h"
#include "social/profile/ProfileSettingsItemControl.h"
#include "social/profile/UserPhotoWithDetailsPopup.h"
#include "social/tests/profile/ShownMessages.h"
#include "api/tests/support/FakeSignIn.h"
#include "settingsarea/ConformPasswordPopup.h"
#include <QCheckBox>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QTest>

namespace Quorbel::Testing {
namespace {

// The account page in the real shell, signed in on the fake as ann; the
// update and upload routes answer what each test sets and keep what came.
class ProfileSettingsPageNewTest : public HomePageFixture {
protected:
    // The fake's profile routes go in before the two local ones. FakeProfiles brings an update
    // route of its own, and the one registered later answers; a test that needs the profiles'
    // route back calls AddRoutes again.
    void SetUp() override
    {
        qputenv("QUORBEL_ASSETS", QUORBEL_SOURCE_ASSETS);
        HomePageFixture::SetUp();
        FakeProfiles::AddRoutes(service);
        ProfilePageNew::RegisterPageType();
        ProfileSettingsPageNew::RegisterPageType();
        // Both names get the same recording page: CropPage lets a test read the parameter it was
        // opened with, and Elsewhere is a neutral place to navigate to so that the settings page
        // is covered and activated again.
        for (const QString& type : {QStringLiteral("CropPage"), QStringLiteral("Elsewhere")})
            Platform::PageRegistry::Register<RecordingPage>(type);
        // The handler reads the answer member when a request arrives, not when the route is made.
        // A test can therefore change the answer between rounds without registering the route
        // again.
        for (const char* path : {"/users/update.json", "/users/photo/add.json"})
            service.Route("POST", QString::fromLatin1(path), [this](const FakeRequest&) { return answer; });
        // The manager and the page share one keyring with the test, so a token written by the test
        // is seen by the page, and one stored by linking can be read back by the test.
        accounts = std::make_unique<SocialAccountsManager>(client, keyring,
                                                           std::make_shared<LoopbackBrowserBroker>(provider.Browser()));
        // The accessor captures the fixture and looks the manager up at each call. It is held
        // statically by the page class, which is why TearDown has to replace it before the fixture
        // goes away.
        ProfileSettingsPageNew::SetAccounts([this]() -> SocialAccountsManager& { return *accounts; }, keyring);
    }

    // Undoes what outlives the fixture object: the static accounts accessor, the installed cloud
    // accounts, the named pipes and the environment variable. A value left in a pipe would
    // otherwise be waiting for the page of the next test that opens a pipe by the same name.
    void TearDown() override
    {
        ProfileSettingsPageNew::SetAccounts({}, {});
        Import::InstallCloudAccounts(nullptr);
        for (const QString& name : {ProfilePageNew::UserInfoPipeName, ProfileSettingsPageNew::ChoosePicPipeName,
                                   ProfileSettingsPageNew::CropPipeName, UserPhotoWithDetailsPopup::UserInfoPipeName})
            IO::Pipe<>(name).Clear();
        HomePageFixture::TearDown();
        qunsetenv("QUORBEL_ASSETS");
    }

    // Signed in, the page opened as the profile's menu opens it.
    ProfileSettingsPageNew* Open()
    {
        // Signing in and launching happen on the first call alone, so a test may call Open once
        // per case. Later calls put a new page on top of whatever the frame shows, with the user
        // as the earlier cases left it.
        if (!app) {
            SignIn();
            LaunchHome();
        }
        // The user travels in the pipe and the navigation parameter carries just the pipe's name,
        // so the write has to come before the navigation that makes the page read it.
        IO::Pipe<std::shared_ptr<User>>(ProfilePageNew::UserInfoPipeName).Write(client->GetCurrentUser());
        Root()->Navigate(QString::fromLatin1(ProfileSettingsPageNew::PageType),
                         QVariantMap{{QStringLiteral("UserInfo"), ProfilePageNew::UserInfoPipeName}});
        return Shown();
    }

    // The page now on top; the frame builds it anew on every return.
    static ProfileSettingsPageNew* Shown()
    {
        ProfileSettingsPageNew* page = nullptr;
        // Visible and on top is not enough: the page also has to have taken its user from the
        // pipe, or a test would compare or edit fields that are still unfilled. The pointer is set
        // afresh on each poll and is null while another kind of page is on top.
        PumpUntil([&page] {
            page = qobject_cast<ProfileSettingsPageNew*>(Root()->Content());
            return page && page->UserInfo() && page->isVisible();
        });
        return page;
    }

    // The one widget of that type now shown anywhere, if any.
    template<typename T>
    static T* ShownWidget()
    {
        // Looks through the children of each top-level window, not just the shell's content,
        // because a page or popup may sit in a frame of its own. Hidden widgets of the type are
        // passed over and the first visible one wins; a top-level widget is not itself a
        // candidate.
        for (QWidget* const top : QApplication::topLevelWidgets())
            for (T* const found : top->findChildren<T*>())
                if (found->isVisible())
                    return found;
        return nullptr;
    }

    // Away to another page and back: the page is activated again.
    static ProfileSettingsPageNew* Reactivated()
    {
        // Callers must go on with the returned page. The one they held before was replaced when
        // the frame came back.
        Root()->Navigate(QStringLiteral("Elsewhere"), QVariant());
        PumpShortly();
        Root()->GoBack();
        return Shown();
    }

    QStringList Messages() const { return ShownMessages(app->Window()); }
    void CloseMessages() const { CloseShownMessages(app->Window()); }

    // Hands back a list instead of one popup so that a test can tell one question from two, and
    // none from either. Popups that are closed but not yet deleted are still children of the
    // window, hence the visibility check.
    QList<ConfirmActionPopup*> Confirmations() const
    {
        QList<ConfirmActionPopup*> shown;
        for (ConfirmActionPopup* const popup : app->Window()->findChildren<ConfirmActionPopup*>())
            if (popup->isVisible())
                shown << popup;
        return shown;
    }

    // A popup that has begun to close no longer counts, even if it is still on screen. Null
    // therefore means that closing has started, not that the widget is gone; a test that needs the
    // latter has to wait until the window has no such child.
    ConformPasswordPopup* MaturePopup() const
    {
        for (auto* const popup : app->Window()->findChildren<ConformPasswordPopup*>())
            if (popup->isVisible() && !popup->IsClosing())
                return popup;
        return nullptr;
    }

    // Finds the item popup in whichever mode it shows, so the location tests use it as well.
    ProfileSettingsItemControl* PasswordPopup() const
    {
        for (auto* const popup : app->Window()->findChildren<ProfileSettingsItemControl*>())
            if (popup->isVisible())
                return popup;
        return nullptr;
    }

    // Replaces the whole text with key events, so the field's edit handlers run as they do for a
    // user. An empty text sends no further keys and leaves the field cleared.
    static void Type(QLineEdit* field, const QString& text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }

    // Writes a small green picture to disk on each call and answers its path. The path is the same
    // each time, so a second call in one test overwrites the first file.
    QString PicturePath() const
    {
        const QString path = QDir(CurrentQuorbelHome()).filePath(QStringLiteral("avatar.png"));
        QImage image(24, 24, QImage::Format_RGB32);
        image.fill(Qt::green);
        image.save(path);
        return path;
    }

    // The service's record of the signed-in user holds name; answers the
    // record's path.
    QString RecordHoldsName(const char* name)
    {
        // Takes over the route for reading the user's record, so a lookup after a lost answer
        // finds the given name. The name is copied into the handler because it runs long after
        // this call has returned.
        const QString record = QStringLiteral("/users/show/%1.json").arg(FakeSignIn::UserId);
        service.Route("GET", record, [name = std::string(name)](const FakeRequest&) {
            return FakeAnswer::Json({{"status", "success"},
                                     {"id", FakeSignIn::UserId.toStdString()},
                                     {"username", FakeSignIn::UserName.toStdString()},
                                     {"name", name}});
        });
        return record;
    }

    // The form fields of the latest update request, in the order sent, or an empty list when none
    // was made. Kept as a list of pairs so that comparing it also checks the order.
    QList<QPair<QString, QString>> UpdateFields() const
    {
        const QList<FakeRequest> sent = service.RequestsTo(QStringLiteral("/users/update.json"));
        return sent.isEmpty() ? QList<QPair<QString, QString>>{} : sent.last().FormFields();
    }

    // Success unless a test says otherwise, so a test about what is sent need not set it.
    FakeAnswer answer = FakeAnswer::Json({{"status", "success"}, {"message", "ok"}});
    std::shared_ptr<InMemoryKeyring> keyring = std::make_shared<InMemoryKeyring>();
    FakeOauthProvider provider;
    // Declared after the keyring and the provider, so it is destroyed before them.
    std::unique_ptr<SocialAccountsManager> accounts;
};

using Fields = QList<QPair<QString, QString>>;

// Walks the way a user does, from the Profile tab through the edit entry, without the fixture's
// Open. That makes it the check that the profile itself fills the pipe and navigates with the
// right parameter.
TEST_F(ProfileSettingsPageNewTest, TheProfilesEditEntryOpensThePageWithTheSignedInUser)
{
    SignIn();
    HomePage* const home = LaunchHome();
    home->TabButton(HomePageTab::Profile)->click();
    auto* const profile = dynamic_cast<ProfilePageNew*>(home->SectionFrame(HomePageTab::Profile)->Content());
    ASSERT_TRUE(profile);
    // The profile gets its user asynchronously. The edit entry is triggered once the user is
    // there, since it is that user which the settings page is to receive.
    ASSERT_TRUE(PumpUntil([profile] { return profile->UserInfo() != nullptr; }));
    profile->editProfileItem->trigger();
    // The settings page lands in the root frame, not in the frame of the Profile tab, so it is
    // looked for on the root.
    ASSERT_TRUE(PumpUntil([] { return qobject_cast<ProfileSettingsPageNew*>(Root()->Content()); }));
    auto* const page = qobject_cast<ProfileSettingsPageNew*>(Root()->Content());
    ASSERT_TRUE(page->UserInfo());
    EXPECT_EQ(page->UserInfo()->id(), client->GetCurrentUser()->id());
    EXPECT_EQ(page->tbName->text(), client->GetCurrentUser()->name());
    EXPECT_EQ(page->tbUserName->text(), client->GetCurrentUser()->username());
}

// The profile's picture opens the settings in a popup frame over the home
// page, which is not activated again when that frame closes.
TEST_F(ProfileSettingsPageNewTest, TheProfileUnderTheSettingsFrameShowsWhatWasAcceptedAsSoonAsItCloses)
{
    // An empty name or user name means that the field is not touched. The changed flag says
    // whether the service accepts the edit, and so whether the header is expected to follow.
    struct Case {
        QString label;
        FakeAnswer answer;
        QString name;
        QString userName;
        bool removeAvatar;
        bool changed;
    };
    // The service's own record keeps the old values: only what the page
    // stored can bring the new ones to the header.
    const QList<Case> cases{
        {"name and user name", FakeAnswer::Json({{"status", "success"}}), "Ann Renamed", "ann_renamed", false, true},
        {"refused", FakeAnswer::Json({{"status", "error"}, {"message", "no"}}), "Ann Refused", {}, false, false},
        {"avatar removed", FakeAnswer::Json({{"status", "success"}}), {}, {}, true, true},
    };
    SignIn();
    HomePage* const home = LaunchHome();
    home->TabButton(HomePageTab::Profile)->click();
    auto* const profile = dynamic_cast<ProfilePageNew*>(home->SectionFrame(HomePageTab::Profile)->Content());
    ASSERT_TRUE(profile);
    // The own profile shows the stored record at once and reloads it from
    // the service behind it: the cases start once that reload is in, or it
    // would bring the service's old values back over what a case stored.
    ASSERT_TRUE(PumpUntil([profile] {
        return profile->UserInfo() && profile->txtName->text() == "Ann Lee" && profile->ProgressRingCtrl->isHidden();
    }));
    // Both the signed-in user and the user the profile holds get the same old picture. The removal
    // case then has something to replace, and the later comparison of the two cannot pass merely
    // because neither had a picture.
    client->GetCurrentUser()->set_photo(QStringLiteral("https://img.example/a/old.png"));
    profile->UserInfo()->set_photo(QStringLiteral("https://img.example/a/old.png"));
    // The cases build on each other. The first turns the header to Ann Renamed and @ann_renamed;
    // the refused one must leave exactly that in place, and the avatar removal keeps both names
    // while it changes the picture.
    for (const Case& c : cases) {
        const std::string label = c.label.toStdString();
        answer = c.answer;
        const QString nameBefore = profile->txtName->text();
        // The shown user name carries direction isolates around it. They are taken out here and
        // below so that it compares equal to a plain text such as @ann_renamed.
        const QString userNameBefore = TextDirection::WithoutIsolates(profile->txtUsername->text());
        QTest::mouseClick(profile->userPhoto, Qt::LeftButton);
        UserPhotoWithDetailsPopup* picture = nullptr;
        ASSERT_TRUE(PumpUntil([&] { return (picture = ShownWidget<UserPhotoWithDetailsPopup>()) != nullptr; })) << label;
        QTest::mouseClick(picture->btnEdit, Qt::LeftButton);
        ProfileSettingsPageNew* page = nullptr;
        // The settings page is in a popup frame here, so Shown, which looks at the root frame's
        // content, would not find it.
        ASSERT_TRUE(PumpUntil([&] { return (page = ShownWidget<ProfileSettingsPageNew>()) && page->UserInfo(); })) << label;
        ASSERT_NE(Root()->Content(), page) << "in a frame of its own";
        // Removing the avatar is sent by the menu entry itself and does not wait for Done. The
        // page is then left with Cancel on purpose: an accepted removal has to survive it.
        if (c.removeAvatar) {
            page->removeItemAvatar->trigger();
            ASSERT_TRUE(PumpUntil([page] { return !page->AvatarRequesting(); })) << label;
            PumpShortly();
            QTest::mouseClick(page->btnCancel, Qt::LeftButton);
        } else {
            if (!c.name.isEmpty())
                Type(page->tbName, c.name);
            if (!c.userName.isEmpty())
                Type(page->tbUserName, c.userName);
            QTest::mouseClick(page->btnDone, Qt::LeftButton);
            // An accepted edit closes the frame by itself. A refused one keeps the page open with
            // its message, so the message is dismissed and the page cancelled to reach the same
            // closed state.
            if (!c.changed) {
                ASSERT_TRUE(PumpUntil([this] { return !Messages().isEmpty(); })) << label;
                CloseMessages();
                QTest::mouseClick(page->btnCancel, Qt::LeftButton);
            }
        }
        ASSERT_TRUE(PumpUntil([] { return ShownWidget<ProfileSettingsPageNew>() == nullptr; })) << label;
        PumpShortly();
        // The very same profile object has to be there still: the header is brought up to date in
        // place, without a new page being built or activated.
        ASSERT_EQ(home->SectionFrame(HomePageTab::Profile)->Content(), profile) << label;
        ASSERT_TRUE(profile->UserInfo()) << label;
        // What the header should show: the typed value when the case was accepted and typed one,
        // otherwise what stood there before the case. For the refused case that is Ann Renamed,
        // not Ann Refused.
        const QString expectedName = c.changed && !c.name.isEmpty() ? c.name : nameBefore;
        const QString expectedUserName = c.changed && !c.userName.isEmpty() ? "@" + c.userName : userNameBefore;
        EXPECT_EQ(profile->txtName->text(), expectedName) << label;
        EXPECT_EQ(TextDirection::WithoutIsolates(profile->txtUsername->text()), expectedUserName) << label;
        EXPECT_EQ(profile->UserInfo()->HeldPhoto(), client->GetCurrentUser()->HeldPhoto()) << label;
        EXPECT_TRUE(profile->IsSelfUser()) << label << ": still one's own profile under a new user name";
        // Compared by its beginning, so the held address may carry something after the default
        // avatar's own.
        if (c.removeAvatar) {
            EXPECT_TRUE(profile->UserInfo()->HeldPhoto().startsWith(ClientDefaults::Current().DefaultAvatar));
        }
        CloseMessages();
    }
}

// One popup flow in three steps on one page: cancelled, refused and accepted. The switch must not
// move on the click itself, because the setting belongs to the account and changes once the
// service has taken the password.
TEST_F(ProfileSettingsPageNewTest, TheMatureSwitchAsksForThePasswordAndFollowsOnlyAnAcceptedChange)
{
    ProfileSettingsPageNew* const page = Open();
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->MatureSwitch->isVisibleTo(page));
    ASSERT_FALSE(client->GetCurrentUser()->mature);
    EXPECT_FALSE(page->MatureSwitch->isChecked());
    // Clicks the middle of the switch explicitly, then lets events run so that a popup or a wrong
    // toggle has time to appear before anything is checked.
    const auto flip = [page] {
        QTest::mouseClick(page->MatureSwitch, Qt::LeftButton, {}, page->MatureSwitch->rect().center());
        PumpShortly();
    };

    // Cancelled: nothing sent, nothing changed.
    flip();
    ASSERT_TRUE(PumpUntil([this] { return MaturePopup() != nullptr; }));
    EXPECT_FALSE(page->MatureSwitch->isChecked()) << "a click alone changes nothing";
    QTest::mouseClick(MaturePopup()->CancelBtn(), Qt::LeftButton);
    ASSERT_TRUE(PumpUntil([this] { return MaturePopup() == nullptr; }));
    EXPECT_TRUE(service.RequestsTo(QStringLiteral("/users/update.json")).isEmpty());
    EXPECT_FALSE(page->MatureSwitch->isChecked());

    // Refused: the service's words, the popup stays, the switch stays off.
    answer = FakeAnswer::Json({{"status", "error"}, {"message", "Wrong password."}}, 400);
    flip();
    ASSERT_TRUE(PumpUntil([this] { return MaturePopup() != nullptr; }));
    // The popup opened here is also the one used for the accepted step: a refusal leaves it open,
    // and Type clears the wrong password before it enters the right one.
    Type(MaturePopup()->PassBox(), QStringLiteral("not it"));
    QTest::mouseClick(MaturePopup()->ConfirmPasswordBtn(), Qt::LeftButton);
    ASSERT_TRUE(PumpUntil([this] { return Messages().contains(QStringLiteral("Wrong password.")); }));
    EXPECT_TRUE(MaturePopup());
    EXPECT_FALSE(page->MatureSwitch->isChecked());
    CloseMessages();

    // Accepted: the account's flag and the switch turn on together.
    answer = FakeAnswer::Json({{"status", "success"}});
    Type(MaturePopup()->PassBox(), FakeSignIn::Password);
    QTest::mouseClick(MaturePopup()->ConfirmPasswordBtn(), Qt::LeftButton);
    // The switch follows once the question's close has been told.
    ASSERT_TRUE(PumpUntil([this] { return app->Window()->findChildren<ConformPasswordPopup*>().isEmpty(); }));
    EXPECT_TRUE(client->GetCurrentUser()->mature);
    EXPECT_TRUE(page->MatureSwitch->isChecked());
    // Checks that the two fields are among those sent, without fixing their order or ruling out
    // others. The value 1 asks for the flag to be turned on, which fits the off state asserted at
    // the start.
    const QList<QPair<QString, QString>> sent = UpdateFields();
    EXPECT_TRUE(sent.contains(qMakePair(QStringLiteral("password_confirm"), FakeSignIn::Password)));
    EXPECT_TRUE(sent.contains(qMakePair(QStringLiteral("is_mature"), QStringLiteral("1"))));
}

TEST_F(ProfileSettingsPageNewTest, DoneSendsOnlyTheChangedFieldsInTheirOrder)
{
    struct Case {
        QString userName, name, email, about;
        Fields expected;
    };
    // Empty texts below mean "left as loaded".
    const QList<Case> cases{
        {{}, {}, {}, "hello there", {{"status_message", "hello there"}}},
        {{}, {}, "ann.new@example.org", {}, {{"email", "ann.new@example.org"}}},
        {"ann_2", "Ann B", "a@b.cd", "x",
         {{"username", "ann_2"}, {"name", "Ann B"}, {"email", "a@b.cd"}, {"status_message", "x"}}},
        {{}, "Ann C", {}, "y", {{"name", "Ann C"}, {"status_message", "y"}}},
    };
    // The user keeps what earlier cases had accepted, and the next page is loaded from that. After
    // the third case set ann_2 and Ann B, the fourth types just Ann C and y, so user name and
    // e-mail count as unchanged and must be missing from the request.
    for (const Case& c : cases) {
        ProfileSettingsPageNew* const page = Open();
        ASSERT_TRUE(page);
        // The service counts requests over the whole test, so each case measures from the count it
        // starts with.
        const int before = service.RequestCount(QStringLiteral("/users/update.json"));
        if (!c.userName.isEmpty())
            Type(page->tbUserName, c.userName);
        if (!c.name.isEmpty())
            Type(page->tbName, c.name);
        if (!c.email.isEmpty())
            Type(page->tbEmail, c.email);
        if (!c.about.isEmpty())
            Type(page->tbAbout, c.about);
        QTest::mouseClick(page->btnDone, Qt::LeftButton);
        // Leaving the page is the sign that the update was accepted. From here on the checks use
        // the service and the user, not the page pointer.
        ASSERT_TRUE(PumpUntil([] { return !qobject_cast<ProfileSettingsPageNew*>(Root()->Content()); }))
            << c.about.toStdString();
        EXPECT_EQ(service.RequestCount(QStringLiteral("/users/update.json")), before + 1);
        // Equal as lists: an extra field, a missing one or another order fails.
        EXPECT_EQ(UpdateFields(), c.expected);
        // The accepted values are what the signed-in user now holds.
        for (const auto& [field, value] : c.expected) {
            const std::shared_ptr<User> user = client->GetCurrentUser();
            // The last branch stands for status_message, the one field left among the four that
            // the cases use.
            const QString held = field == "username" ? user->username()
                                 : field == "name"   ? user->name()
                                 : field == "email"  ? user->email
                                                     : user->status_message();
            EXPECT_EQ(held, value) << field.toStdString();
        }
    }
}

// No field is touched, so Done has nothing to send and simply leaves. The route would answer
// success, which means that the count of zero is what proves that nothing went out.
TEST_F(ProfileSettingsPageNewTest, DoneWithNothingChangedGoesBackWithoutARequest)
{
    ProfileSettingsPageNew* const page = Open();
    ASSERT_TRUE(page);
    QTest::mouseClick(page->btnDone, Qt::LeftButton);
    ASSERT_TRUE(PumpUntil([] { return !qobject_cast<ProfileSettingsPageNew*>(Root()->Content()); }));
    EXPECT_EQ(service.RequestCount(QStringLiteral("/users/update.json")), 0);
}

TEST_F(ProfileSettingsPageNewTest, UserNamesAndEmailsOutsideTheirPatternsAreRefusedBeforeSending)
{
    // Each refused case breaks one rule and keeps the other field valid, so the message tells
    // which check spoke.
    struct Case {
        QString userName;
        QString email;
        QString message; // empty: accepted
    };
    const QString badName = QStringLiteral(
        "Username should contain only letters, numbers and hyphen and must be between 3 and 20 character long");
    const QString badEmail = QStringLiteral("Username/Email format is not valid.");
    // The lengths sit on the edges: two letters and 21 letters are refused, 20 are accepted. The
    // text a.b is long enough, so it is the dot that fails it, while a_b-c shows that underscore
    // and hyphen pass. Three spaces have an allowed length but are reported as empty. For the
    // e-mails, one lacks the at sign and one has no dot in the host, while the last shows that
    // dots, hyphen, plus and apostrophe may stand before the at sign.
    const QList<Case> cases{
        {"ab", "ann@example.org", badName},
        {"a.b", "ann@example.org", badName},
        {QString(21, u'a'), "ann@example.org", badName},
        {"   ", "ann@example.org", "Error, empty username."},
        {"a_b-c", "ann@example.org", {}},
        {QString(20, u'a'), "ann@example.org", {}},
        {"ann_ok", "annexample.org", badEmail},
        {"ann_ok", "ann@exampleorg", badEmail},
        {"ann_ok", "  ", "Error, empty e-mail."},
        {"ann_ok", "a.n-n+x'y@mail-host.example.org", {}},
    };
    for (const Case& c : cases) {
        ProfileSettingsPageNew* const page = Open();
        ASSERT_TRUE(page);
        const int before = service.RequestCount(QStringLiteral("/users/update.json"));
        Type(page->tbUserName, c.userName);
        Type(page->tbEmail, c.email);
        QTest::mouseClick(page->btnDone, Qt::LeftButton);
        const std::string label = (c.userName + " / " + c.email).toStdString();
        // An accepted case sends exactly one request, since its user name differs from the one
        // then held. Refused cases in between change nothing: when the last case types ann_ok, the
        // user still holds the 20 letters accepted earlier.
        if (c.message.isEmpty()) {
            EXPECT_TRUE(PumpUntil([] { return !qobject_cast<ProfileSettingsPageNew*>(Root()->Content()); })) << label;
            EXPECT_EQ(service.RequestCount(QStringLiteral("/users/update.json")), before + 1) << label;
        } else {
            EXPECT_TRUE(PumpUntil([this, &c] { return Messages().contains(c.message); })) << label;
            // Gives a request sent by mistake the time to arrive; without the wait the unchanged
            // count would prove little.
            PumpShortly();
            EXPECT_EQ(service.RequestCount(QStringLiteral("/users/update.json")), before) << label;
            EXPECT_EQ(Root()->Content(), page) << label;
            // Left, so that the next case's page is not above this one: a
            // page below keeps its user and comes back on the way back.
            QTest::mouseClick(page->btnCancel, Qt::LeftButton);
            EXPECT_TRUE(PumpUntil([] { return !qobject_cast<ProfileSettingsPageNew*>(Root()->Content()); })) << label;
        }
        CloseMessages();
    }
}

TEST_F(ProfileSettingsPageNewTest, ARefusedOrFailedUpdateKeepsThePageAndWhatWasTyped)
{
    struct Case {
        FakeAnswer answer;
        QString message;
    };
    // The words come from different places. A message from the service is shown as it is; without
    // one the status picks the text, 500 for a failed service and 403 for a refusal. A dropped
    // connection gives no status at all, so the outcome is settled by reading the record.
    const QList<Case> cases{
        {FakeAnswer::Json({{"status", "error"}, {"reason", "taken"}, {"message", "That name is taken."}}),
         "That name is taken."},
        {FakeAnswer::Json({{"status", "error"}}, 500), FailureText::ServiceFailed()},
        {FakeAnswer::Json({{"status", "error"}}, 403), FailureText::ServiceRefused()},
        // Dropped before the service saved it: its record of the user is
        // read, and does not hold the edit.
        {FakeAnswer::Drop(), AppResources::change_not_made_after_check()},
    };
    for (const Case& c : cases) {
        answer = c.answer;
        ProfileSettingsPageNew* const page = Open();
        ASSERT_TRUE(page);
        Type(page->tbName, QStringLiteral("Ann Typed"));
        QTest::mouseClick(page->btnDone, Qt::LeftButton);
        EXPECT_TRUE(PumpUntil([this, &c] { return Messages().contains(c.message); })) << c.message.toStdString();
        // Lets a mistaken return to the previous page happen before the page is checked to be
        // still on top.
        PumpShortly();
        ASSERT_EQ(Root()->Content(), page) << c.message.toStdString();
        EXPECT_EQ(page->tbName->text(), QStringLiteral("Ann Typed"));
        // The typed name must not reach the signed-in user before the service has accepted it, or
        // the rest of the program would show a name that the account does not have.
        EXPECT_NE(client->GetCurrentUser()->name(), QStringLiteral("Ann Typed"));
        EXPECT_TRUE(page->btnDone->isEnabled()) << "the user may send again";
        CloseMessages();
    }
}

TEST_F(ProfileSettingsPageNewTest, ThePasswordPopupRefusesBlankAndDifferingPasswordsAndSendsOnEnter)
{
    ProfileSettingsPageNew* const page = Open();
    ASSERT_TRUE(page);
    // The password field on the page does not take typing for this; a click on it opens the popup
    // where the new password is entered twice.
    QTest::mouseClick(page->tbPassword, Qt::LeftButton);
    ProfileSettingsItemControl* popup = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (popup = PasswordPopup()) != nullptr; }));
    EXPECT_EQ(popup->PopupSize(), QSize(308, 230));
    // Laid out on the overlay instead, the fields would spread over the window.
    for (QWidget* const inside : {static_cast<QWidget*>(popup->NewPasswordBox), static_cast<QWidget*>(popup->ChangeDone)})
        EXPECT_TRUE(popup->Content()->geometry().contains(inside->mapTo(popup, QPoint(0, 0))))
            << inside->objectName().toStdString();
    EXPECT_EQ(popup->EditInformationBlock->text(), QStringLiteral("Change Password"));
    EXPECT_TRUE(popup->PasswordPanel->isVisible());
    EXPECT_FALSE(popup->LocationPanel->isVisible());

    Type(popup->NewPasswordBox, QStringLiteral("   "));
    Type(popup->ConfirmPasswordBox, QStringLiteral("   "));
    EXPECT_FALSE(popup->ChangeDone->isEnabled()) << "a password of spaces is blank";
    // Enter takes the same way as Done and has to respect its disabled state, otherwise a blank
    // password could be sent from the keyboard.
    QTest::keyClick(popup->ConfirmPasswordBox, Qt::Key_Return);
    PumpShortly();
    EXPECT_EQ(service.RequestCount(QStringLiteral("/users/update.json")), 0) << "Enter only while Done is on";
    EXPECT_EQ(PasswordPopup(), popup);

    // The two differ just in the case of the first letter. Done is enabled as soon as both fields
    // hold something, so the mismatch is found when Done is pressed and is told in a message, with
    // nothing sent.
    Type(popup->NewPasswordBox, QStringLiteral("Secret1"));
    Type(popup->ConfirmPasswordBox, QStringLiteral("secret1"));
    ASSERT_TRUE(popup->ChangeDone->isEnabled());
    QTest::mouseClick(popup->ChangeDone, Qt::LeftButton);
    EXPECT_TRUE(PumpUntil([this] { return Messages().contains(QStringLiteral("Passwords do not match")); }));
    EXPECT_EQ(service.RequestCount(QStringLiteral("/users/update.json")), 0);
    CloseMessages();

    // The request is left without an answer, so the popup stays in its sending state long enough
    // for the disabled button to be seen.
    answer = FakeAnswer::Stall();
    // The confirmation has a trailing space and still counts as equal to Secret1. The request
    // carries the password without any space.
    Type(popup->ConfirmPasswordBox, QStringLiteral("Secret1 "));
    QTest::keyClick(popup->ConfirmPasswordBox, Qt::Key_Return);
    ASSERT_TRUE(PumpUntil([this] { return service.RequestCount(QStringLiteral("/users/update.json")) == 1; }));
    EXPECT_FALSE(popup->ChangeDone->isEnabled()) << "off while sending";
    EXPECT_EQ(service.RequestsTo(QStringLiteral("/users/update.json")).first().FormFields(),
              (Fields{{"password", "Secret1"}}));
}

// Nothing in the program opens the popup in this mode yet; it is the same
// popup the password field opens, shown on the root the same way.
TEST_F(ProfileSettingsPageNewTest, TheLocationModeSendsCountryThenCityAndReportsTheKeptPlace)
{
    // Wanted for the signed-in shell: the popup is shown on the root, and its request and the kept
    // place both concern the current user.
    ASSERT_TRUE(Open());
    // A place already on the account. Point, place name and zip are expected to be carried over
    // into the report, while the street is set to show that it is not.
    auto home = std::make_shared<Location>();
    home->coordinates = nlohmann::json::array({52.5, 13.4});
    home->place = QStringLiteral("Old Town");
    home->zip = QStringLiteral("10115");
    home->street = QStringLiteral("Long Street");
    client->GetCurrentUser()->set_location(home);

    auto* const popup = new ProfileSettingsItemControl(false);
    popup->SetPopupSize(QSize(308, 230));
    // The mode is chosen before the popup is shown, so the right panel and heading are there from
    // the start.
    popup->SetShowingMenu(SettingsCahngeingMenu::LocationSettings);
    // Stays empty until the popup reports, which keeps no report apart from a report with empty
    // contents.
    std::optional<ChangedInfo> reported;
    QObject::connect(popup, &ProfileSettingsItemControl::InfoOnChancged,
                     [&reported](const ChangedInfo& info) { reported = info; });
    popup->ShowOnRoot(false, HorizontalAlignment::Center, VerticalAlignment::Center, false);
    ASSERT_TRUE(PumpUntil([this, popup] { return PasswordPopup() == popup; }));
    EXPECT_EQ(popup->EditInformationBlock->text(), QStringLiteral("Change Location"));
    EXPECT_TRUE(popup->LocationPanel->isVisible());
    EXPECT_FALSE(popup->PasswordPanel->isVisible());

    struct Case {
        QString country, city;
        bool enabled;
    };
    // The enabled case has to be last. Enter is pressed after each one, and on the last it really
    // sends and closes the popup, after which its fields can no longer be typed into. Surrounding
    // spaces do not make a text blank, but spaces alone do.
    const Case cases[] = {{"", "", false}, {"Germany", "   ", false}, {"  ", "Berlin", false}, {" Germany", "Berlin ", true}};
    for (const Case& c : cases) {
        Type(popup->CountryLocation, c.country);
        Type(popup->CityLocation, c.city);
        EXPECT_EQ(popup->ChangeDone->isEnabled(), c.enabled) << (c.country + "/" + c.city).toStdString();
        QTest::keyClick(popup->CityLocation, Qt::Key_Return);
        PumpShortly();
        if (!c.enabled) {
            EXPECT_EQ(service.RequestCount(QStringLiteral("/users/update.json")), 0);
        }
    }
    ASSERT_TRUE(PumpUntil([this] { return PasswordPopup() == nullptr; }));
    // Four presses of Enter in all, and one request: the three with a blank country or city sent
    // nothing.
    EXPECT_EQ(service.RequestCount(QStringLiteral("/users/update.json")), 1);
    EXPECT_EQ(UpdateFields(), (Fields{{"location_country", " Germany"}, {"location_city", "Berlin "}}))
        << "sent as typed";
    // One signal serves both modes. A set location with an empty password marks the report as a
    // change of place.
    ASSERT_TRUE(reported && reported->UserLocation);
    EXPECT_TRUE(reported->Password.isEmpty());
    const Location& place = *reported->UserLocation;
    EXPECT_EQ(place.country, QStringLiteral(" Germany"));
    EXPECT_EQ(place.city, QStringLiteral("Berlin "));
    EXPECT_EQ(place.coordinates, home->coordinates);
    EXPECT_EQ(place.place, home->place);
    EXPECT_EQ(place.zip, home->zip);
    EXPECT_TRUE(place.street.isEmpty()) << "only the point, the place and the zip are kept";
}

// An edit the service saved though its answer never came: the user's record
// is read, holds it, and the edit counts as accepted (the page goes back,
// the user holds the new name) without a second send.
TEST_F(ProfileSettingsPageNewTest, AnEditSavedWithoutAnAnswerIsFoundInTheRecordAndNotSentAgain)
{
    ProfileSettingsPageNew* const page = Open();
    ASSERT_TRUE(page);
    // Cuts the wait for an answer to half a second, so a request that gets none fails quickly
    // enough for a test.
    RequestSettings quick = RequestSettings::Current();
    quick.TransferTimeoutMs = 500;
    RequestSettings::SetCurrent(quick);
    const QString update = QStringLiteral("/users/update.json");
    answer = FakeAnswer::Json({{"status", "success"}});
    // For one request the service saves the change but sends no answer. The success set above
    // would serve any request after it, so a second send would go through unnoticed but for the
    // count checked below.
    service.Fail(update, FakeAnswer::Stored(), 1);
    // What the service holds once the update was stored.
    const QString record = RecordHoldsName("Ann Typed");
    const int before = service.RequestCount(update);
    Type(page->tbName, QStringLiteral("Ann Typed"));
    QTest::mouseClick(page->btnDone, Qt::LeftButton);
    // The longer limit leaves room for the timeout and then for reading the record, both of which
    // have to pass before the page goes back.
    ASSERT_TRUE(PumpUntil([] { return !qobject_cast<ProfileSettingsPageNew*>(Root()->Content()); }, std::chrono::seconds(10)));
    EXPECT_TRUE(PumpUntil([this] { return Messages().contains(AppResources::change_made_after_check()); }));
    EXPECT_EQ(service.RequestCount(update), before + 1);
    EXPECT_EQ(client->GetCurrentUser()->name(), QStringLiteral("Ann Typed"));
    CloseMessages();
}

// An edit whose answer never came, and whose record could not be read then:
// the page stays, and the next Done asks the record again before it sends;
// the record holds the edit, so it is not sent a second time.
TEST_F(ProfileSettingsPageNewTest, AnEditTheServiceCouldNotBeAskedAboutIsLookedForAgainBeforeTheNextDone)
{
    ProfileSettingsPageNew* const page = Open();
    ASSERT_TRUE(page);
    const RequestSettings before = RequestSettings::Current();
    RequestSettings quick = before;
    quick.TransferTimeoutMs = 500;
    RequestSettings::SetCurrent(quick);
    const QString update = QStringLiteral("/users/update.json");
    answer = FakeAnswer::Json({{"status", "success"}});
    service.Fail(update, FakeAnswer::Stored(), 1);
    const QString record = RecordHoldsName("Ann Asked");
    // The record cannot be read until the second Done, however often it is asked.
    service.Fail(record, FakeAnswer::Json({{"status", "error"}}, 500));
    const int sentBefore = service.RequestCount(update);
    Type(page->tbName, QStringLiteral("Ann Asked"));
    QTest::mouseClick(page->btnDone, Qt::LeftButton);
    ASSERT_TRUE(PumpUntil([this] { return Messages().contains(AppResources::change_check_failed()); },
                          std::chrono::seconds(10)));
    // The message may appear while the page is still finishing, and a click on a disabled button
    // would be lost. The second Done is therefore pressed after the button is back on.
    ASSERT_TRUE(PumpUntil([page] { return page->btnDone->isEnabled(); }));
    EXPECT_EQ(Root()->Content(), page) << "the page stays with what was typed";
    CloseMessages();
    const int readBefore = service.RequestCount(record);
    // A count of zero ends the standing failure, so from now on the record answers with the name
    // Ann Asked.
    service.Fail(record, FakeAnswer(), 0);
    QTest::mouseClick(page->btnDone, Qt::LeftButton);
    ASSERT_TRUE(PumpUntil([] { return !qobject_cast<ProfileSettingsPageNew*>(Root()->Content()); }, std::chrono::seconds(10)));
    EXPECT_TRUE(PumpUntil([this] { return Messages().contains(AppResources::change_made_after_check()); }));
    // The first send was saved, so the total stays at one. Together with the grown read count this
    // shows that the second Done asked first and found the edit.
    EXPECT_EQ(service.RequestCount(update), sentBefore + 1) << "found on the service, not sent again";
    EXPECT_GT(service.RequestCount(record), readBefore) << "the record was asked again";
    EXPECT_EQ(client->GetCurrentUser()->name(), QStringLiteral("Ann Asked"));
    CloseMessages();
    // The request settings are shared by the whole process, so the former timeout is put back for
    // what runs later.
    RequestSettings::SetCurrent(before);
}

// A location or password whose request went out and whose answer never came
// (the request times out). A location is looked for in the user's record:
// made, the popup reports it and closes with nothing sent again; not made, it
// stays and a second Done sends it. A password cannot be read back: the user
// is told to check by signing in, and nothing is sent again.
TEST_F(ProfileSettingsPageNewTest, AnAccountChangeWhoseAnswerNeverCameIsLookedForOrLeftToTheUser)
{
    ASSERT_TRUE(Open());
    // The profiles' own update route, which keeps what it is sent.
    FakeProfiles::AddRoutes(service);
    const RequestSettings before = RequestSettings::Current();
    RequestSettings quick = before;
    quick.TransferTimeoutMs = 500;
    RequestSettings::SetCurrent(quick);
    const QString update = QStringLiteral("/users/update.json");
    // The stored flag says whether the service saves the first request before going silent. The
    // word is the message expected after that first attempt.
    const struct Case {
        const char* what;
        SettingsCahngeingMenu menu;
        bool stored;
        QString word;
        int sent; // in all, after a second Done where the popup stays
    } cases[] = {
        {"a location the service keeps", SettingsCahngeingMenu::LocationSettings, true,
         AppResources::change_made_after_check(), 1},
        {"a location the service never saw", SettingsCahngeingMenu::LocationSettings, false,
         AppResources::change_not_made_after_check(), 2},
        {"a password", SettingsCahngeingMenu::PasswordSettings, true, AppResources::password_change_may_have_arrived(),
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CloseMessages();
        const int sentBefore = service.RequestCount(update);
        auto* const popup = new ProfileSettingsItemControl(false);
        popup->SetPopupSize(QSize(308, 230));
        popup->SetShowingMenu(c.menu);
        std::optional<ChangedInfo> reported;
        QObject::connect(popup, &ProfileSettingsItemControl::InfoOnChancged,
                         [&reported](const ChangedInfo& info) { reported = info; });
        popup->ShowOnRoot(false, HorizontalAlignment::Center, VerticalAlignment::Center, false);
        ASSERT_TRUE(PumpUntil([this, popup] { return PasswordPopup() == popup; }));
        // The cities differ for a reason. The first case leaves Berlin in the service's record, so
        // the second has to use another city: with Berlin again, the lookup would find it and take
        // a change that never arrived for one that was made.
        const QString city = c.stored ? QStringLiteral("Berlin") : QStringLiteral("Hamburg");
        Type(popup->CountryLocation, QStringLiteral("Germany"));
        Type(popup->CityLocation, city);
        // The fields of both panels are filled in either mode, so one sequence of steps serves all
        // cases; the mode decides which of them are sent.
        Type(popup->NewPasswordBox, QStringLiteral("Secret2"));
        Type(popup->ConfirmPasswordBox, QStringLiteral("Secret2"));
        // Applies to one request. The first attempt gets no answer whichever way it goes, and a
        // second Done reaches the profiles' own route and is saved normally.
        service.Fail(update, c.stored ? FakeAnswer::Stored() : FakeAnswer::Stall(), 1);
        QTest::mouseClick(popup->ChangeDone, Qt::LeftButton);
        ASSERT_TRUE(PumpUntil([&] { return Messages().contains(c.word); }, std::chrono::seconds(10)));
        // A single combination closes by itself after the first Done: a location found in the
        // record. The password was stored too, but the popup cannot know that and stays open.
        const bool closes = c.stored && c.menu == SettingsCahngeingMenu::LocationSettings;
        if (!closes) {
            EXPECT_EQ(PasswordPopup(), popup) << "the popup stays with what was typed";
            ASSERT_TRUE(PumpUntil([&] { return popup->ChangeDone->isEnabled(); }));
            // Nothing may be reported while the outcome is unknown or the change was not made,
            // since listeners would take the report for an accepted change.
            EXPECT_FALSE(reported);
        }
        // Hamburg was not in the record, so it is sent again, and this time an answer comes.
        if (c.sent == 2) {
            CloseMessages();
            QTest::mouseClick(popup->ChangeDone, Qt::LeftButton);
        }
        if (c.menu == SettingsCahngeingMenu::LocationSettings) {
            ASSERT_TRUE(PumpUntil([&] { return PasswordPopup() == nullptr; }, std::chrono::seconds(10)));
            ASSERT_TRUE(reported && reported->UserLocation);
            EXPECT_EQ(reported->UserLocation->city, city);
            // Read from the service's own record, so the report is checked against what was really
            // kept there and not just against what was typed.
            EXPECT_EQ(service.Asked(QStringLiteral("/users/show/%1.json").arg(FakeSignIn::UserId))["location"],
                      (nlohmann::json{{"country", "Germany"}, {"city", city.toStdString()}}));
        } else {
            PumpShortly();
            EXPECT_EQ(PasswordPopup(), popup);
            // Closed by hand, as an unconfirmed password keeps the popup open.
            popup->Close();
        }
        // The totals per case are one, two and one. A higher number would mean a change sent twice
        // although the record held it, or a password sent again without the user asking.
        EXPECT_EQ(service.RequestCount(update), sentBefore + c.sent) << "sent again only when the record lacks it";
    }
    RequestSettings::SetCurrent(before);
}

TEST_F(ProfileSettingsPageNewTest, AnAcceptedPasswordClosesThePopupAndShowsInThePage)
{
    ProfileSettingsPageNew* const page = Open();
    ASSERT_TRUE(page);
    QTest::mouseClick(page->tbPassword, Qt::LeftButton);
    ProfileSettingsItemControl* popup = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (popup = PasswordPopup()) != nullptr; }));
    Type(popup->NewPasswordBox, QStringLiteral("Secret1"));
    Type(popup->ConfirmPasswordBox, QStringLiteral("Secret1"));
    QTest::keyClick(popup->ConfirmPasswordBox, Qt::Key_Return);
    EXPECT_TRUE(PumpUntil([this] { return PasswordPopup() == nullptr; }));
    // The popup's report reaches the page that opened it, which puts the new password into its own
    // field. No further Done on the page is needed, as the count of one request shows.
    EXPECT_EQ(page->tbPassword->text(), QStringLiteral("Secret1"));
    EXPECT_EQ(service.RequestCount(QStringLiteral("/users/update.json")), 1);
}

TEST_F(ProfileSettingsPageNewTest, AChosenPictureGoesToCropAndTheCropIsUploadedWithSixFieldsAndItsStamp)
{
    ASSERT_TRUE(Open());
    answer = FakeAnswer::Json({{"status", "success"}, {"url", "https://img.example/a/new.png"}});
    IO::WFile picture(PicturePath());
    // The picture is put in the pipe while the page is already active, so nothing happens yet. The
    // page looks into the pipe when it is next activated, which the trip to the other page brings
    // about.
    IO::Pipe<IO::WFile>(ProfileSettingsPageNew::ChoosePicPipeName).Write(picture);
    // A picture chosen in the popup arrives while the page is covered; the
    // next activation takes it to cropping.
    Root()->Navigate(QStringLiteral("Elsewhere"), QVariant());
    PumpShortly();
    Root()->GoBack();
    ASSERT_TRUE(PumpUntil([] {
        // Elsewhere is a recording page as well, but it was opened with an empty parameter.
        // Waiting for a valid one makes sure that it is the crop page which is on top.
        auto* const shown = dynamic_cast<RecordingPage*>(Root()->Content());
        return shown && shown->parameter.isValid();
    }));
    const QVariantMap crop = dynamic_cast<RecordingPage*>(Root()->Content())->parameter.toMap();
    EXPECT_EQ(crop.value("DestinationPipe").toString(), ProfileSettingsPageNew::CropPipeName);
    EXPECT_EQ(crop.value("SelectionIndex").toInt(), 1);
    EXPECT_EQ(IO::WFileParameter::FromParameter(crop.value("SourceImageFile")).FilePath(), picture.FilePath());
    // The pipe has to be emptied when the picture is taken, or the page would go to cropping again
    // on its next activation.
    EXPECT_FALSE(IO::Pipe<IO::WFile>(ProfileSettingsPageNew::ChoosePicPipeName).Any());

    // The crop page hands its result back and returns.
    IO::Pipe<IO::WFile>(ProfileSettingsPageNew::CropPipeName).Write(picture);
    Root()->GoBack();
    ProfileSettingsPageNew* const page = Shown();
    ASSERT_TRUE(page) << "the page comes back with its user";
    ASSERT_TRUE(PumpUntil([this] { return service.RequestCount(QStringLiteral("/users/photo/add.json")) == 1; }));
    const FakeRequest upload = service.RequestsTo(QStringLiteral("/users/photo/add.json")).first();
    const QList<FakeFormPart> parts = upload.MultipartParts();
    // Six form fields and the picture itself, which comes last.
    ASSERT_EQ(parts.size(), 7);
    const QStringList names{"title", "desc", "itemCategory", "is_public", "is_mature", "timestamp"};
    const QStringList values{"Avatar", "", "photo", "1", "0"};
    for (int i = 0; i < names.size(); ++i) {
        EXPECT_TRUE(parts[i].Disposition.contains("name=\"" + names[i].toUtf8() + "\""))
            << parts[i].Disposition.constData();
        // There are five fixed values for six names. The sixth, the timestamp, differs from run to
        // run and is checked on its own below.
        if (i < values.size()) {
            EXPECT_EQ(QString::fromUtf8(parts[i].Body), values[i]) << names[i].toStdString();
        }
    }
    // The file name must repeat the timestamp field exactly: a stamp of 123 would go with
    // 123_uploadimage.png.
    const QByteArray stamp = parts[5].Body;
    EXPECT_FALSE(stamp.isEmpty());
    EXPECT_TRUE(parts[6].Disposition.contains("filename=\"" + stamp + "_uploadimage.png\""))
        << parts[6].Disposition.constData();
    ASSERT_TRUE(PumpUntil([page] { return !page->AvatarRequesting(); }));
    // The new address comes from the url in the service's answer. The held text may go on after
    // it, so its beginning is compared here, and the page's user is compared with the signed-in
    // one in full.
    EXPECT_TRUE(client->GetCurrentUser()->HeldPhoto().startsWith("https://img.example/a/new.png"));
    EXPECT_EQ(page->UserInfo()->HeldPhoto(), client->GetCurrentUser()->HeldPhoto());
    EXPECT_TRUE(Messages().contains(QStringLiteral("Success")));
}

TEST_F(ProfileSettingsPageNewTest, RemovingTheAvatarSendsASpaceAndStoresTheDefaultOnSuccessAlone)
{
    struct Case {
        FakeAnswer answer;
        bool removed;
        QString message;
    };
    // A clear may come back without any message: the status decides.
    const QList<Case> cases{{FakeAnswer::Json({{"status", "success"}}), true, {}},
                            {FakeAnswer::Json({{"status", "success"}, {"message", "done"}}), true, {}},
                            {FakeAnswer::Json({{"status", "error"}, {"message", "no"}}), false, "no"},
                            {FakeAnswer::Json({{"status", "error"}}, 502), false, FailureText::ServiceFailed()},
                            {FakeAnswer::Drop(), false, FailureText::ChangeMayHaveBeenMade()}};
    for (const Case& c : cases) {
        answer = c.answer;
        ProfileSettingsPageNew* const page = Open();
        ASSERT_TRUE(page);
        // Set anew for each case, because a successful removal before it left the default picture.
        // The value is then read back instead of reusing the literal, so that it is compared in
        // the form in which the user holds it.
        client->GetCurrentUser()->set_photo(QStringLiteral("https://img.example/a/old.png"));
        const QString before = client->GetCurrentUser()->HeldPhoto();
        const int sent = service.RequestCount(QStringLiteral("/users/update.json"));
        page->removeItemAvatar->trigger();
        // Looked at straight after the trigger, with no events pumped in between: the ring and the
        // disabled button have to be set before the request goes out, not when its answer arrives.
        QWidget* const ring = page->findChild<QWidget*>(QStringLiteral("avatarRing"));
        ASSERT_TRUE(ring);
        EXPECT_TRUE(ring->isVisible()) << "the removal shows that it runs";
        EXPECT_FALSE(page->btnAvatar->isEnabled()) << "no second change while one runs";
        // Waits for the request to arrive before waiting for the end, so the fields checked below
        // belong to this case and not to the one before.
        ASSERT_TRUE(PumpUntil([&] { return service.RequestCount(QStringLiteral("/users/update.json")) > sent; }));
        ASSERT_TRUE(PumpUntil([page] { return !page->AvatarRequesting(); }));
        PumpShortly();
        EXPECT_FALSE(ring->isVisible());
        EXPECT_TRUE(page->btnAvatar->isEnabled());
        // The picture is cleared by sending one space as the photo, along with the same title,
        // category and flags that an upload sends but without a timestamp.
        EXPECT_EQ(UpdateFields(), (Fields{{"title", "Avatar"},
                                          {"desc", ""},
                                          {"itemCategory", "photo"},
                                          {"is_public", "1"},
                                          {"is_mature", "0"},
                                          {"photo", " "}}));
        if (c.removed) {
            EXPECT_TRUE(client->GetCurrentUser()->HeldPhoto().startsWith(ClientDefaults::Current().DefaultAvatar));
            EXPECT_EQ(page->UserInfo()->HeldPhoto(), client->GetCurrentUser()->HeldPhoto());
            EXPECT_TRUE(Messages().isEmpty()) << "a clear shows no popup";
        } else {
            EXPECT_EQ(client->GetCurrentUser()->HeldPhoto(), before);
            // Exactly one message with exactly these words; a second popup for the same failure
            // would fail here.
            EXPECT_EQ(Messages(), QStringList{c.message});
        }
        CloseMessages();
    }
}

TEST_F(ProfileSettingsPageNewTest, ARemovedPictureGivesWayToTheDefaultOneOnThePage)
{
    answer = FakeAnswer::Json({{"status", "success"}});
    // Opened once to sign in, so that there is a user to give a picture to. The page opened after
    // that is the one which loads the picture and is tested.
    ASSERT_TRUE(Open());
    client->GetCurrentUser()->set_photo(service.Url(QStringLiteral("/img/avatar-u-ann.png")).toString());
    ProfileSettingsPageNew* const page = Open();
    ASSERT_TRUE(page);
    // The picture is judged by the colour at the centre of the button's icon, which avoids
    // comparing whole images.
    const auto centre = [](const QIcon& icon, const QSize& size) {
        const QImage image = icon.pixmap(size).toImage();
        return image.pixelColor(image.rect().center());
    };
    const QSize size = page->btnAvatar->iconSize();
    const QImage asset(QStringLiteral(QUORBEL_SOURCE_ASSETS "/Assets/def_avatar.png"));
    ASSERT_FALSE(asset.isNull());
    // The default avatar is scaled to the button's icon size with its proportions kept and drawn
    // through an icon, so its centre can be compared with that of the button's icon.
    const QColor fallback =
        centre(QIcon(QPixmap::fromImage(asset.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation))), size);
    // ann's own picture has come first.
    const QColor figure = centre(page->btnAvatar->icon(), size);
    ASSERT_TRUE(PumpUntil([&] { return centre(page->btnAvatar->icon(), size) != figure; }));
    // The user's picture must differ from the default at the centre, or the wait after the removal
    // would be fulfilled without anything having changed.
    ASSERT_NE(centre(page->btnAvatar->icon(), size), fallback);
    page->removeItemAvatar->trigger();
    EXPECT_TRUE(PumpUntil([&] { return centre(page->btnAvatar->icon(), size) == fallback; }))
        << "the removed picture still shows";
}

TEST_F(ProfileSettingsPageNewTest, EachAccountsColourFollowsItsStoredTokenAndUnlinkingAsksFirst)
{
    struct Case {
        NetworkType provider;
        OutsideAccount account;
        // A pointer to member instead of a button, because the page is rebuilt during the test.
        // The table names the button once and each case takes it from the page then shown.
        QPushButton* ProfileSettingsPageNew::*button;
        QString brand;
    };
    const QList<Case> cases{
        {NetworkType::Facebook, OutsideAccount::Facebook, &ProfileSettingsPageNew::btnFacebook, "#FF3B5998"},
        {NetworkType::Google, OutsideAccount::Google, &ProfileSettingsPageNew::btnGoogle, "#FFDD4B39"},
        {NetworkType::Microsoft, OutsideAccount::Live, &ProfileSettingsPageNew::btnOnedrive, "#094AB2"},
        {NetworkType::DropBox, OutsideAccount::Dropbox, &ProfileSettingsPageNew::btnDropbox, "#007ee5"},
        {NetworkType::Instagram, OutsideAccount::Instagram, &ProfileSettingsPageNew::btnInstagram, "#405de6"},
    };
    ASSERT_TRUE(Open());
    for (const Case& c : cases) {
        const std::string label = TokenKey(c.account).toStdString();
        ProfileSettingsPageNew* page = Shown();
        ASSERT_TRUE(page);
        EXPECT_EQ(page->Background(c.provider), ProfileSettingsPageNew::NotLinkedColour) << label;
        // Puts a token straight into the store, with no linking, so the colour is shown to depend
        // on the stored token and on nothing the page did itself.
        Settle(keyring->WriteAsync(TokenKey(c.account), QStringLiteral("tok")));
        // The page reads the store again when it becomes active.
        page = Reactivated();
        ASSERT_TRUE(page);
        QPushButton* const button = page->*c.button;
        // The store is read asynchronously, so the page may first show the colour for accounts
        // that are not linked.
        ASSERT_TRUE(PumpUntil([&] { return page->Background(c.provider) == c.brand; })) << label;
        EXPECT_EQ(button->property("Background").toString(), c.brand);

        // On a linked account the same button unlinks, and asks first. Cancel has to leave both
        // the token and the colour as they were.
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(PumpUntil([this] { return Confirmations().size() == 1; })) << label;
        EXPECT_EQ(Confirmations().first()->TitleText, QStringLiteral("Are you sure you want to Disconnect?"));
        QTest::mouseClick(Confirmations().first()->btnCancel, Qt::LeftButton);
        PumpUntil([this] { return Confirmations().isEmpty(); });
        PumpShortly();
        EXPECT_TRUE(Settle(keyring->ReadAsync(TokenKey(c.account))).Value().has_value()) << "cancel keeps " << label;
        EXPECT_EQ(page->Background(c.provider), c.brand);

        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(PumpUntil([this] { return Confirmations().size() == 1; })) << label;
        QTest::mouseClick(Confirmations().first()->btnConfirm, Qt::LeftButton);
        EXPECT_TRUE(PumpUntil([&] { return page->Background(c.provider) == ProfileSettingsPageNew::NotLinkedColour; }))
            << label;
        // Confirming must remove the token from the store too. A change of colour alone would come
        // undone the next time the page reads the store.
        EXPECT_FALSE(Settle(keyring->ReadAsync(TokenKey(c.account))).Value().has_value()) << label;
        EXPECT_EQ(button->property("Background").toString(), ProfileSettingsPageNew::NotLinkedColour);
        PumpUntil([this] { return Confirmations().isEmpty(); });
    }
}

TEST_F(ProfileSettingsPageNewTest, LinkingGoogleThroughItsPageTurnsItsButtonToTheBrandColour)
{
    // Directs the Google sign-in to the local provider, so the whole linking runs without the real
    // service.
    provider.PointAt(OutsideAccount::Google, QStringLiteral("http://127.0.0.1/back"));
    ProfileSettingsPageNew* const page = Open();
    ASSERT_TRUE(page);
    // Starting from the colour for accounts that are not linked makes the click a request to link,
    // and makes the brand colour below a result of it.
    ASSERT_EQ(page->GoogleBackground(), ProfileSettingsPageNew::NotLinkedColour);
    QTest::mouseClick(page->btnGoogle, Qt::LeftButton);
    EXPECT_TRUE(PumpUntil([page] { return page->GoogleBackground() == QStringLiteral("#FFDD4B39"); }, std::chrono::seconds(10)));
    EXPECT_TRUE(Confirmations().isEmpty()) << "linking asks nothing";
    EXPECT_TRUE(Settle(keyring->ReadAsync(TokenKey(OutsideAccount::Google))).Value().has_value());
    // Another account's colour must stay as it was: linking one provider concerns its own button
    // and token.
    EXPECT_EQ(page->FacebookBackground(), ProfileSettingsPageNew::NotLinkedColour);
}

// Dropbox is linked by the sign-in the picture sources use, against the
// local stand-in of its authorization service.
TEST_F(ProfileSettingsPageNewTest, LinkingDropboxIsThePictureSourcesSignInAndItsTokenServesThem)
{
    struct Case {
        const char* name;
        FakeOauthProvider::Page decision;
        bool linked;
    };
    // Refused first: a granted link stays.
    const Case cases[] = {{"denied", FakeOauthProvider::Page::Deny, false},
                          {"granted", FakeOauthProvider::Page::Grant, true}};
    provider.PointAt(OutsideAccount::Dropbox, QStringLiteral("http://127.0.0.1/back"));
    // The picture sources get the test's keyring and the same kind of browser broker as the page.
    // That lets the test check that a token gained on the page is the one they read.
    const auto sources = std::make_shared<KeyringOutsideTokens>(
        keyring, OutsideSignIn(keyring, std::make_shared<LoopbackBrowserBroker>(provider.Browser())));
    // The installed accounts are shared by the whole process; TearDown takes them out again.
    Import::InstallCloudAccounts(sources);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        provider.Decision = c.decision;
        // Opened provider pages are counted because a refusal leaves no trace in the colour: it is
        // the same before and after. Waiting for one more page proves that the sign-in really ran
        // before the unchanged colour is checked.
        const int pages = provider.PagesOpened;
        ProfileSettingsPageNew* const page = Open();
        ASSERT_TRUE(page);
        ASSERT_EQ(page->DropboxBackground(), ProfileSettingsPageNew::NotLinkedColour);
        QTest::mouseClick(page->btnDropbox, Qt::LeftButton);
        ASSERT_TRUE(PumpUntil([&] { return provider.PagesOpened == pages + 1; }, std::chrono::seconds(10)));
        if (c.linked) {
            EXPECT_TRUE(PumpUntil([page] { return page->DropboxBackground() == QStringLiteral("#007ee5"); },
                                  std::chrono::seconds(10)));
        } else {
            PumpShortly();
            EXPECT_EQ(page->DropboxBackground(), ProfileSettingsPageNew::NotLinkedColour);
        }
        EXPECT_TRUE(Confirmations().isEmpty()) << "linking asks nothing";
        // Asked through the sources and then straight from the keyring. The two have to agree in
        // both cases: the same token when granted, none when denied.
        const std::optional<QString> token = Settle(sources->ReadTokenAsync(OutsideAccount::Dropbox)).Value();
        EXPECT_EQ(token.has_value(), c.linked);
        EXPECT_EQ(Settle(keyring->ReadAsync(TokenKey(OutsideAccount::Dropbox))).Value(), token);
        for (NetworkType other : {NetworkType::Facebook, NetworkType::Google, NetworkType::Microsoft, NetworkType::Instagram})
            EXPECT_EQ(page->Background(other), ProfileSettingsPageNew::NotLinkedColour);
        // Leaves the page so that the next case opens its own instead of stacking it on this one.
        QTest::mouseClick(page->btnCancel, Qt::LeftButton);
        PumpUntil([] { return !qobject_cast<ProfileSettingsPageNew*>(Root()->Content()); });
    }
}

} // namespace
} // namespace Quorbel::Testing
