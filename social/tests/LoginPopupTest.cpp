#include <QSignalSpy>
#include "shell/window/AppModel.h"
#include "shell/popups/ExitAppPopup.h"
#include "social/signin/LoginPopup.h"

#include "api/oauth/LoopbackBrowserBroker.h"
#include "api/oauth/SocialAccountsManager.h"
#include "api/tests/client/ClientFixture.h"
#include "api/tests/support/FakeOauthProvider.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/settings/LocalStorageManager.h"
#include "controls/links/IActionLinkRouter.h"
#include "navigation/links/HookManager.h"
#include "shell/popups/MessagePopup.h"
#include "foundation/reports/CrashlyticsManager.h"
#include "shell/tests/window/ShellTestApp.h"
#include "social/signin/ChangeUsernameDialog.h"
#include "social/signin/ForgetPasswordPopup.h"
#include "social/signin/LoginPage.h"
#include "social/signin/RegisterPage.h"
#include "social/tests/CommunityShellFixture.h"
#include "controls/tests/support/FakePhotoChooser.h"
#include "platform/ui/ImageView.h"
#include "shell/widgets/VectorResource.h"
#include "tests/support/QuorbelHomeGuard.h"

#include "texts/AppResources.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QUrl>

namespace Quorbel::Social {
namespace {

using namespace Testing;

// The gate on the real shell, its page typed into and clicked, against the
// community fake's accounts; Google is a second local fake.
class LoginPopupTest : public CommunityShellFixture {
protected:
    void SetUp() override
    {
        CommunityShellFixture::SetUp();
        provider.PointAt(OutsideAccount::Google, QStringLiteral("http://127.0.0.1/back"));
        accounts = std::make_unique<SocialAccountsManager>(
            client, keyring, std::make_shared<LoopbackBrowserBroker>(provider.Browser()));
        LoginPage::SetAccountsManager([this]() -> SocialAccountsManager& { return *accounts; });
        // The analytics record events only inside a session.
        QObject::connect(&AnalyticsManager::Instance(), &AnalyticsManager::SendCycleEnded, launched->app.get(),
                         [this] { ++cyclesEnded; });
        AnalyticsManager::Instance().NewSession();
        ASSERT_TRUE(PumpShellUntil([&] { return cyclesEnded >= 1; }, 5000));
    }

    void TearDown() override
    {
        LoginPage::SetAccountsManager({});
        CommunityShellFixture::TearDown();
    }

    // The sign-up form the gate's sign-in page opens.
    RegisterPage* OpenSignUpForm() const
    {
        RegisterPage* form = nullptr;
        if (!PumpShellUntil([&] { return Page() && Page()->isVisible(); }))
            return nullptr;
        QTest::mouseClick(Page()->SignUpButton, Qt::LeftButton);
        PumpShellUntil([&] {
            form = qobject_cast<RegisterPage*>(LoginPopup::Open()->Content());
            return form && form->isVisible();
        });
        return form;
    }

    LoginPage* Page() const
    {
        LoginPopup* popup = LoginPopup::Open();
        return popup ? qobject_cast<LoginPage*>(popup->Content()) : nullptr;
    }

    // Types into the page's fields and clicks Sign In, as a user would.
    void SignInWith(const QString& name, const QString& password) const
    {
        LoginPage* page = Page();
        ASSERT_TRUE(page);
        for (auto [box, text] : {std::pair{page->UserNameBox, name}, std::pair{page->PasswordBox, password}}) {
            box->clear();
            QTest::keyClicks(box, text);
        }
        QTest::mouseClick(page->SignInButton, Qt::LeftButton);
    }

    // Whether the analytics recorded an event of that name with these data.
    static bool Logged(const QString& event, const QString& data)
    {
        for (const QString& entry : CrashlyticsManager::Instance().eventsList())
            if (entry.contains(QStringLiteral("\"event_type\":\"%1\"").arg(event)) && entry.contains(data))
                return true;
        return false;
    }

    int cyclesEnded = 0;
    FakeOauthProvider provider;
    std::unique_ptr<SocialAccountsManager> accounts;
};

TEST_F(LoginPopupTest, ASignedInUserPassesWithoutAPopup)
{
    Run(client->SignInAsync(NetworkType::Site, FakeSignIn::UserName, FakeSignIn::Password));
    EXPECT_TRUE(Run(LoginPopup::SignUp(false)));
    EXPECT_EQ(LoginPopup::Open(), nullptr);
}

TEST_F(LoginPopupTest, AWrongPasswordKeepsTheGateWaitingAndTheRightOneLetsBothCallersOn)
{
    auto first = LoginPopup::SignUp(false);
    ASSERT_TRUE(PumpShellUntil([&] { return Page() && Page()->isVisible(); }));
    const QPointer<LoginPopup> popup = LoginPopup::Open();
    auto second = LoginPopup::SignUp(false);
    PumpShell();
    EXPECT_EQ(LoginPopup::Open(), popup.data()) << "one gate for both callers";

    SignInWith(FakeSignIn::UserName, QStringLiteral("wrong"));
    ASSERT_TRUE(PumpShellUntil([&] { return Page() && Page()->MessageText->isVisible(); }, 5000));
    EXPECT_EQ(Page()->MessageText->text(), FakeSignIn::WrongCredentialsMessage);
    EXPECT_EQ(Page()->UserNameBox->text(), FakeSignIn::UserName) << "the form is kept";
    EXPECT_FALSE(first.isReady());

    SignInWith(FakeSignIn::UserName, FakeSignIn::Password);
    EXPECT_TRUE(Run(std::move(first)));
    EXPECT_TRUE(Run(std::move(second)));
    EXPECT_TRUE(client->IsRegistered());
    EXPECT_TRUE(PumpShellUntil([&] { return popup.isNull() || !popup->IsOpen(); }));
    EXPECT_TRUE(PumpShellUntil([] { return Logged("login", R"({"source":"in_app","provider":"quorbel"})"); }));
}

TEST_F(LoginPopupTest, TheOnBoardingGateLogsItsSource)
{
    auto asking = LoginPopup::SignUp(true);
    ASSERT_TRUE(PumpShellUntil([&] { return Page() && Page()->isVisible(); }));
    SignInWith(FakeSignIn::UserName, FakeSignIn::Password);
    EXPECT_TRUE(Run(std::move(asking)));
    EXPECT_TRUE(PumpShellUntil([] { return Logged("login", R"({"source":"onboarding","provider":"quorbel"})"); }));
}

TEST_F(LoginPopupTest, AnUnreachableServiceSaysSoAndARetryWorks)
{
    service.Route("POST", "/users/signin.json", [](const FakeRequest&) { return FakeAnswer::Drop(); });
    auto asking = LoginPopup::SignUp(false);
    ASSERT_TRUE(PumpShellUntil([&] { return Page() && Page()->isVisible(); }));
    SignInWith(FakeSignIn::UserName, FakeSignIn::Password);
    ASSERT_TRUE(PumpShellUntil([&] { return Page() && Page()->MessageText->isVisible(); }, 5000));
    EXPECT_EQ(Page()->MessageText->text(), "The connection dropped before the service answered. Try again.");
    EXPECT_TRUE(Page()->SignInButton->isEnabled());

    FakeSignIn::AddRoutes(service);
    QTest::mouseClick(Page()->SignInButton, Qt::LeftButton);
    EXPECT_TRUE(Run(std::move(asking)));
}

TEST_F(LoginPopupTest, ClosingOrDestroyingTheGateOrCancellingAnOutsideSignInAnswersFalse)
{
    auto closed = LoginPopup::SignUp(false);
    ASSERT_TRUE(PumpShellUntil([&] { return Page() && Page()->isVisible(); }));
    LoginPopup::Open()->Close();
    EXPECT_FALSE(Run(std::move(closed)));

    provider.Decision = FakeOauthProvider::Page::Stall;
    auto canceled = LoginPopup::SignUp(false);
    ASSERT_TRUE(PumpShellUntil([&] { return Page() && Page()->isVisible(); }));
    QTest::mouseClick(Page()->GoogleButton, Qt::LeftButton);
    ASSERT_TRUE(PumpShellUntil([&] { return Page()->WaitingPanel->isVisible() && provider.PagesOpened == 1; }, 5000));
    EXPECT_FALSE(Page()->GoogleButton->isEnabled()) << "one outside sign-in at a time";
    QTest::mouseClick(Page()->CancelOutsideButton, Qt::LeftButton);
    EXPECT_FALSE(Run(std::move(canceled)));
    EXPECT_FALSE(client->IsRegistered());

    // Destroyed without a close, as the window's teardown does at the end of
    // the program: the answer comes at once, with no event loop to run it.
    provider.Decision = FakeOauthProvider::Page::Stall;
    auto destroyed = LoginPopup::SignUp(false);
    ASSERT_TRUE(PumpShellUntil([&] { return Page() && Page()->isVisible(); }));
    delete LoginPopup::Open();
    EXPECT_TRUE(destroyed.isReady()) << "the gate still waits on the pipe of a popup that is gone";
    EXPECT_FALSE(Run(std::move(destroyed)));
}

TEST_F(LoginPopupTest, BackOnARequiredSignInAsksToLeaveTheProgramAndOnAnOtherOneClosesIt)
{
    const auto back = [] {
        BackKeyPressedEventArgs e;
        AppModel::CurrentModel().SendGoBackKey(nullptr, e);
    };
    const auto question = [this] { return qobject_cast<ExitAppPopup*>(launched->Presenter().TopElement()); };
    QSignalSpy exits(&AppModel::CurrentModel(), &AppModel::ExitRequested);

    auto required = LoginPopup::SignUp(true);
    ASSERT_TRUE(PumpShellUntil([&] { return Page() && Page()->isVisible(); }));
    back();
    ASSERT_TRUE(PumpShellUntil([&] { return question() != nullptr; }));
    EXPECT_TRUE(LoginPopup::Open()->IsOpen()) << "the sign-in stays under the question";
    question()->btnCancel->click();
    ASSERT_TRUE(PumpShellUntil([&] { return question() == nullptr; }));
    EXPECT_TRUE(LoginPopup::Open()->IsOpen());
    EXPECT_FALSE(required.isReady());
    back();
    ASSERT_TRUE(PumpShellUntil([&] { return question() != nullptr; }));
    question()->btnConfirm->click();
    EXPECT_TRUE(PumpShellUntil([&] { return exits.count() == 1; }));
    LoginPopup::Open()->Close();
    EXPECT_FALSE(Run(std::move(required)));

    auto optional = LoginPopup::SignUp(false);
    ASSERT_TRUE(PumpShellUntil([&] { return Page() && Page()->isVisible(); }));
    back();
    EXPECT_FALSE(Run(std::move(optional))) << "back closes a sign-in the program can do without";
    EXPECT_EQ(question(), nullptr);
    EXPECT_EQ(exits.count(), 1);
}

TEST(RegisterPageCheck, TheFirstFaultOfTheFormIsSaid)
{
    struct Case {
        const char* name;
        const char* username;
        const char* password;
        const char* email;
        std::optional<QString> fault;
    } const cases[] = {
        {"", "ann_2", "pw", "a@b.c", "Name field cannot be empty."},
        {"Ann", "", "pw", "a@b.c", "Username field cannot be empty."},
        {"Ann", "an", "pw", "a@b.c", AppResources::username_must_be()},
        {"Ann", "ann b", "pw", "a@b.c", AppResources::username_must_be()},
        {"Ann", "123456789012345678901", "pw", "a@b.c", AppResources::username_must_be()},
        {"Ann", "ann", "   ", "a@b.c", "Your password cannot contain spaces."},
        {"Ann", "ann", "pw", "", "Error, empty e-mail."},
        {"", "", "", "", "Name field cannot be empty."},
        {"Ann", "A-n_n-12345678901234", " pw ", "a@b.c", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RegisterPage::Check(c.name, c.username, c.password, c.email), c.fault) << c.username;
}

TEST_F(LoginPopupTest, ASignUpThroughTheGateSendsOnceAndLetsTheCallerOn)
{
    int registered = 0;
    const auto token = LoginPopup::Gate()->SubscribeUserRegistered([&](const std::any&) { ++registered; });
    auto asking = LoginPopup::SignUp(false);
    RegisterPage* form = OpenSignUpForm();
    ASSERT_TRUE(form);
    const std::pair<QLineEdit*, QString> fields[] = {{form->DisplayNameTextBox, "Bea"},
                                                     {form->UsernameTextBox, FakeSignIn::UserName},
                                                     {form->PasswTextBox, "pw 1"},
                                                     {form->EmailTextBox, "bea@example.org"}};
    for (const auto& [box, text] : fields)
        QTest::keyClicks(box, text);
    // The name is taken: the service's message, the form kept.
    QTest::mouseClick(form->RegisterButton, Qt::LeftButton);
    ASSERT_TRUE(PumpShellUntil([&] { return form->MessageText->isVisible(); }, 5000));
    EXPECT_EQ(form->MessageText->text(), "This user name is taken.");
    EXPECT_EQ(form->EmailTextBox->text(), "bea@example.org");

    form->UsernameTextBox->clear();
    QTest::keyClicks(form->UsernameTextBox, "bea");
    QTest::mouseClick(form->RegisterButton, Qt::LeftButton);
    QTest::mouseClick(form->RegisterButton, Qt::LeftButton);
    EXPECT_TRUE(Run(std::move(asking)));
    EXPECT_EQ(service.RequestsTo("/users/signup.json").size(), 2) << "the taken name, then one sign-up";
    for (const FakeFormPart& part : service.RequestsTo("/users/signup.json").last().MultipartParts())
        EXPECT_FALSE(part.Disposition.contains("filename=")) << "no picture chosen, none sent";
    EXPECT_EQ(registered, 1);
    EXPECT_TRUE(client->IsRegistered());
    EXPECT_TRUE(PumpShellUntil([] { return Logged("sign_up", R"({"source":"in_app","provider":"quorbel"})"); }));
    LoginPopup::Gate()->UnsubscribeUserRegistered(token);
}

TEST_F(LoginPopupTest, TheSignUpPictureIsTheLastOneChosenAndTravelsWithTheAccount)
{
    // The avatar vector is read from the packaged files.
    struct SourceAssets {
        SourceAssets() { qputenv("QUORBEL_ASSETS", QUORBEL_SOURCE_ASSETS); }
        ~SourceAssets() { qunsetenv("QUORBEL_ASSETS"); }
    } const assets;
    const FakePhotoChooser::Installed chooser;
    auto asking = LoginPopup::SignUp(false);
    RegisterPage* form = OpenSignUpForm();
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->DefAvatar->isVisible() && form->DefAvatar->HasContent()) << "the default avatar stands in";
    EXPECT_FALSE(form->ProfileImage->isVisible());

    QTest::mouseClick(form->PictureButton, Qt::LeftButton);
    ASSERT_TRUE(PumpShellUntil([&] { return FakePhotoChooser::Last && FakePhotoChooser::Last->isVisible(); }));
    EXPECT_TRUE(FakePhotoChooser::Last->WithoutQuorbelButton) << "the community's own photos are not offered";
    EXPECT_FALSE(FakePhotoChooser::Last->IsMultiSelect);
    // Two pictures reach the pipe before the page is back on top.
    QStringList paths;
    for (const QColor colour : {QColor(Qt::red), QColor(Qt::blue)}) {
        QImage picture(60, 40, QImage::Format_RGB32);
        picture.fill(colour);
        paths << QDir(CurrentQuorbelHome()).filePath(colour.name().mid(1) + QStringLiteral(".png"));
        ASSERT_TRUE(picture.save(paths.last(), "PNG"));
    }
    FakePhotoChooser::Last->Destination->Write(IO::WFile(paths.first()));
    FakePhotoChooser::Last->Choose(IO::WFile(paths.last()));
    ASSERT_TRUE(PumpShellUntil([&] { return form->IsPhotoUploaded(); }, 5000));
    ASSERT_TRUE(form->File());
    EXPECT_EQ(form->File()->FileFullPath(), paths.last());
    EXPECT_TRUE(form->ProfileImage->isVisible());
    EXPECT_FALSE(form->DefAvatar->isVisible());
    EXPECT_EQ(form->ProfileImage->Source().pixelColor(0, 0), QColor(Qt::blue));

    const std::pair<QLineEdit*, QString> fields[] = {{form->DisplayNameTextBox, "Cai"},
                                                     {form->UsernameTextBox, "cai"},
                                                     {form->PasswTextBox, "pw 2"},
                                                     {form->EmailTextBox, "cai@example.org"}};
    for (const auto& [box, text] : fields)
        QTest::keyClicks(box, text);
    QTest::mouseClick(form->RegisterButton, Qt::LeftButton);
    EXPECT_TRUE(Run(std::move(asking)));
    const FakeRequest sent = service.RequestsTo("/users/signup.json").last();
    QImage travelled;
    for (const FakeFormPart& part : sent.MultipartParts())
        if (part.Disposition.contains("filename="))
            travelled.loadFromData(part.Body);
    ASSERT_FALSE(travelled.isNull()) << "the picture goes with the sign-up";
    EXPECT_EQ(travelled.pixelColor(0, 0), QColor(Qt::blue));
}

// The terms link goes through the program's own router to the browser: the
// community web site's terms page, on the host the settings name.
TEST_F(LoginPopupTest, TheSignUpFormsTermsLinkOpensTheCommunitysTermsInTheBrowser)
{
    QStringList opened;
    HookManager::Instance().SetLauncher([&](const QUrl& address) {
        opened.append(address.toString());
        return true;
    });
    IActionLinkRouter::SetCurrent(&HookManager::Instance());
    struct Restore {
        ~Restore()
        {
            HookManager::Instance().SetLauncher({});
            IActionLinkRouter::SetCurrent(nullptr);
            LocalStorageManager::RemoveValue(RegisterPage::WebHostKey);
        }
    } const restore;
    auto asking = LoginPopup::SignUp(false);
    RegisterPage* form = OpenSignUpForm();
    ASSERT_TRUE(form);
    ASSERT_TRUE(form->TermsLink->isVisible());
    EXPECT_EQ(form->TermsLink->text(), AppResources::gen_terms_of_service());
    QTest::mouseClick(form->TermsLink, Qt::LeftButton);
    ASSERT_TRUE(PumpShellUntil([&] { return !opened.isEmpty(); }));
    EXPECT_EQ(opened, QStringList{"https://quorbel.com/terms"});

    LocalStorageManager::SetValue(RegisterPage::WebHostKey, SettingValue(QStringLiteral("web.example")));
    QTest::mouseClick(form->TermsLink, Qt::LeftButton);
    ASSERT_TRUE(PumpShellUntil([&] { return opened.size() == 2; }));
    EXPECT_EQ(opened.last(), "https://web.example/terms");
    EXPECT_TRUE(service.RequestsTo("/users/signup.json").isEmpty()) << "reading the terms signs nobody up";
    LoginPopup::Open()->Close();
    EXPECT_FALSE(Run(std::move(asking)));
}

TEST(ForgetPasswordPopupSize, FillsTheWindowButAMarginUpTo480By330)
{
    struct Case {
        QSize window;
        QSize popup;
    } const cases[] = {
        // The height keeps the same 6 px margin above and below as the width keeps at the sides, not 3 px.
        {{1000, 800}, {480, 330}},
        {{400, 300}, {388, 288}},
        {{492, 342}, {480, 330}},
        {{300, 900}, {288, 330}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ForgetPasswordPopup::SizeIn(c.window), c.popup) << c.window.width() << "x" << c.window.height();
}

TEST_F(LoginPopupTest, APasswordResetIsAskedForFromTheSignInPage)
{
    auto asking = LoginPopup::SignUp(false);
    ASSERT_TRUE(PumpShellUntil([&] { return Page() && Page()->isVisible(); }));
    QTest::mouseClick(Page()->ForgotPasswordButton, Qt::LeftButton);
    QPointer<ForgetPasswordPopup> popup;
    ASSERT_TRUE(PumpShellUntil([&] {
        popup = launched->app->Window()->findChild<ForgetPasswordPopup*>();
        return popup && popup->UsernameOrEmailTextBox->isVisible();
    }));
    // The window cannot be made smaller than the margin would show; the
    // sizes themselves are the table above.
    EXPECT_TRUE(PumpShellUntil([&] { return popup->Content()->size() == ForgetPasswordPopup::SizeIn(popup->size()); }));

    const auto messages = [&] {
        QStringList texts;
        for (const MessagePopup* message : launched->app->Window()->findChildren<MessagePopup*>())
            texts << message->Text();
        return texts;
    };
    QTest::keyClicks(popup->UsernameOrEmailTextBox, "nobody");
    QTest::mouseClick(popup->ResetButton, Qt::LeftButton);
    ASSERT_TRUE(PumpShellUntil([&] { return messages().contains(FakeSignIn::NoSuchUserMessage); }, 5000));
    EXPECT_TRUE(popup->isVisible()) << "a refusal keeps the popup";

    popup->UsernameOrEmailTextBox->clear();
    QTest::keyClicks(popup->UsernameOrEmailTextBox, "ann@example.test");
    QTest::mouseClick(popup->ResetButton, Qt::LeftButton);
    ASSERT_TRUE(PumpShellUntil([&] { return messages().contains(FakeSignIn::ResetSentMessage); }, 5000));
    EXPECT_TRUE(PumpShellUntil([&] { return popup.isNull() || !popup->isVisible(); }));
    EXPECT_EQ(service.RequestsTo("/users/reset.json").last().FormFields(),
              (QList<QPair<QString, QString>>{{"user", "ann@example.test"}}));

    // Accepted without a word of the service's own: the popup still says it went.
    service.Route("POST", QStringLiteral("/users/reset.json"),
                  [](const FakeRequest&) { return FakeAnswer::Json({{"status", "success"}}); });
    QTest::mouseClick(Page()->ForgotPasswordButton, Qt::LeftButton);
    ASSERT_TRUE(PumpShellUntil([&] {
        popup = launched->app->Window()->findChild<ForgetPasswordPopup*>();
        return popup && popup->UsernameOrEmailTextBox->isVisible();
    }));
    QTest::keyClicks(popup->UsernameOrEmailTextBox, "ann@example.test");
    QTest::mouseClick(popup->ResetButton, Qt::LeftButton);
    ASSERT_TRUE(PumpShellUntil([&] { return messages().contains(AppResources::gen_success()); }, 5000));
    EXPECT_TRUE(PumpShellUntil([&] { return popup.isNull() || !popup->isVisible(); }));
    EXPECT_FALSE(asking.isReady()) << "the gate still waits for a sign-in";
}

TEST_F(LoginPopupTest, AUserNameIsCheckedThenChangedInLowerCase)
{
    Run(client->SignInAsync(NetworkType::Site, FakeSignIn::UserName, FakeSignIn::Password));
    const QPointer<ChangeUsernameDialog> dialog = new ChangeUsernameDialog;
    dialog->ShowOnRoot();
    ASSERT_TRUE(PumpShellUntil([&] { return dialog->EditUsernameTextBox->isVisible(); }));
    const int checksBefore = service.RequestCount("/users/revise/username.json");

    // Too short: refused before anything is sent.
    QTest::keyClicks(dialog->EditUsernameTextBox, "ab");
    QTest::mouseClick(dialog->DoneButton, Qt::LeftButton);
    PumpShell();
    EXPECT_EQ(service.RequestCount("/users/revise/username.json"), checksBefore);

    // Taken: said so, with the suggestions in the service's order.
    dialog->EditUsernameTextBox->clear();
    QTest::keyClicks(dialog->EditUsernameTextBox, "ANN");
    QTest::mouseClick(dialog->DoneButton, Qt::LeftButton);
    ASSERT_TRUE(PumpShellUntil([&] { return dialog && dialog->availableInfo->isVisible(); }, 5000));
    EXPECT_EQ(dialog->availableInfo->text(), "The username is taken, please try again.\nAvailable: ann1, ann_2, ann-3");
    EXPECT_EQ(service.RequestsTo("/users/revise/username.json").last().FormField("username"), "ann");
    EXPECT_EQ(service.RequestCount("/users/update.json"), 0);

    dialog->EditUsernameTextBox->clear();
    QTest::keyClicks(dialog->EditUsernameTextBox, "Ann-New");
    QTest::mouseClick(dialog->DoneButton, Qt::LeftButton);
    ASSERT_TRUE(PumpShellUntil([&] { return dialog.isNull() || !dialog->IsOpen(); }, 5000));
    EXPECT_EQ(service.RequestsTo("/users/update.json").last().FormField("username"), "ann-new");
    EXPECT_EQ(client->GetCurrentUser()->username(), "ann-new");
    EXPECT_TRUE(client->GetCurrentUser()->username_changed());
}

// A check or a change of the name that fails says what happened: the
// service's own message, else the kind of failure; the dialog stays with the
// name typed.
TEST_F(LoginPopupTest, AUserNameChangeThatFailsSaysWhatHappenedAndKeepsTheName)
{
    Run(client->SignInAsync(NetworkType::Site, FakeSignIn::UserName, FakeSignIn::Password));
    const QPointer<ChangeUsernameDialog> dialog = new ChangeUsernameDialog;
    dialog->ShowOnRoot();
    ASSERT_TRUE(PumpShellUntil([&] { return dialog->EditUsernameTextBox->isVisible(); }));
    const auto messages = [&] {
        QStringList texts;
        for (const MessagePopup* box : launched->app->Window()->findChildren<MessagePopup*>())
            texts << box->Text();
        return texts;
    };
    const struct {
        const char* path;
        FakeAnswer answer;
        QString shown;
    } cases[] = {
        {"/users/revise/username.json",
         FakeAnswer::Json({{"status", "error"}, {"message", "Names are closed today."}}, 400), "Names are closed today."},
        {"/users/revise/username.json", *FakeCommunityService::FailureOf("500"), AppResources::error_service_failed()},
        {"/users/revise/username.json", *FakeCommunityService::FailureOf("garbage"), AppResources::error_answer_unreadable()},
        {"/users/update.json", *FakeCommunityService::FailureOf("403"), AppResources::error_service_refused()},
        {"/users/update.json", *FakeCommunityService::FailureOf("500"), AppResources::error_service_failed()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.shown.toStdString());
        for (MessagePopup* box : launched->app->Window()->findChildren<MessagePopup*>())
            box->Close();
        ASSERT_TRUE(PumpShellUntil([&] { return messages().isEmpty(); }));
        service.Fail(QString::fromLatin1(c.path), c.answer, 1);
        dialog->EditUsernameTextBox->clear();
        QTest::keyClicks(dialog->EditUsernameTextBox, "Ann-New");
        QTest::mouseClick(dialog->DoneButton, Qt::LeftButton);
        ASSERT_TRUE(PumpShellUntil([&] { return !messages().isEmpty(); }, 5000));
        EXPECT_EQ(messages(), QStringList{c.shown});
        ASSERT_TRUE(dialog && dialog->IsOpen());
        EXPECT_EQ(dialog->EditUsernameTextBox->text(), "Ann-New");
    }
    EXPECT_EQ(client->GetCurrentUser()->username(), FakeSignIn::UserName);
    dialog->Close();
}

} // namespace
} // namespace Quorbel::Social
