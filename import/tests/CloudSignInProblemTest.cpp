/*
 * Opens the two cloud pages for an upload while their sign-in fails, and checks that the user
 * reads one message with the reason and that the page closes. The pages run over the real
 * KeyringOutsideTokens, fed by a scripted keyring and by SignInPage() in place of a browser. A
 * test sets the failure flags, opens a page, lets the event loop run, then compares the messages
 * shown, the sign-in count and the stored secrets. The flags live in the fixture and outlast a
 * page, so they are set again before the next one is opened.
 */
#include "api/oauth/AuthorizationUnavailableException.h"
#include "api/outside/KeyringOutsideTokens.h"
#include "api/secrets/IKeyring.h"
#include "api/secrets/KeyringException.h"
#include "core/files/WFileParameter.h"
#include "core/net/WebException.h"
#include "import/cloud/DropBoxImportPage.h"
#include "import/cloud/SkyDrivePage.h"
#include "import/tests/support/CloudPageFixture.h"
#include "import/tests/support/MessagesShown.h"
#include "import/tests/support/PictureFiles.h"
#include "texts/LanguageDictionary.h"
#include "texts/tests/TextTestSupport.h"

#include <functional>
#include <map>

namespace Quorbel::Import {
namespace {

using namespace Testing;
using Why = AuthorizationUnavailableException::Why;

// A secret service that may be missing for reading, for keeping, or both.
class ScriptedKeyring final : public IKeyring {
public:
    bool ReadFails = false;
    bool WriteFails = false;
    std::map<QString, QString> Secrets;

    QCoro::Task<std::optional<QString>> ReadAsync(QString key) override
    {
        // The co_return below makes this a coroutine, so the exception is kept in the task and
        // comes out where the task is awaited, not at the call.
        if (ReadFails)
            throw KeyringException("no secret service");
        const auto found = Secrets.find(key);
        co_return found == Secrets.end() ? std::nullopt : std::optional<QString>(found->second);
    }
    QCoro::Task<void> WriteAsync(QString key, QString secret) override
    {
        // Throws before anything is stored, so a failed write leaves Secrets as it was.
        if (WriteFails)
            throw KeyringException("no secret service");
        Secrets[key] = secret;
        co_return;
    }
    QCoro::Task<void> DeleteAsync(QString key) override
    {
        Secrets.erase(key);
        co_return;
    }
};

// The cloud pages over the program's own token store, whose keyring and
// sign-in page are the test's: what the user sees when the sign-in cannot
// run or its token cannot be kept.
class CloudSignInProblemTest : public CloudPageFixture {
protected:
    CloudSignInProblemTest() : CloudPageFixture(QStringLiteral("unused"))
    {
        // The upload has to be a real picture on disk before a page is opened with it. Members
        // with initialisers are set before this body runs, so upload and keyring can be used here.
        WriteFile(IO::WFile(upload).FileFullPath(), MakePicture({24, 16}, "png", QColor(200, 90, 40)));
        InstallCloudAccounts(std::make_shared<KeyringOutsideTokens>(keyring, [this](OutsideAccount) {
            return SignInPage();
        }));
    }

    QCoro::Task<std::optional<QString>> SignInPage()
    {
        // Counted before either failure, so that an attempt that throws still counts as a sign-in.
        // With both failures set, unavailable wins.
        ++signIns;
        if (unavailable)
            throw AuthorizationUnavailableException(*unavailable, "cannot sign in");
        if (unreachable)
            throw Net::WebException(Net::WebExceptionStatus::ConnectFailure, QStringLiteral("Connection refused"));
        co_return QStringLiteral("issued-token");
    }

    QWidget* OpenPage(OutsideAccount account)
    {
        // Both pages get the same parameters: upload mode and the picture's path in the form a
        // page parameter carries.
        const QVariantMap parameters{{QStringLiteral("IsUpload"), true},
                                     {QStringLiteral("File"), IO::WFileParameter::ToParameter(IO::WFile(upload))}};
        if (account == OutsideAccount::Live)
            return Open<SkyDrivePage>(parameters);
        return Open<DropBoxImportPage>(parameters);
    }

    QStringList Shown() const { return MessagesShown(*launched.app->Window()); }
    void Dismiss() { DismissMessages(*launched.app->Window()); }

    const QString upload = QStringLiteral("Temp/finished-cloud.png");
    const std::shared_ptr<ScriptedKeyring> keyring = std::make_shared<ScriptedKeyring>();
    std::optional<Why> unavailable;
    // The sign-in's own request finds no connection.
    bool unreachable = false;
    int signIns = 0;
};

TEST_F(CloudSignInProblemTest, ASignInThatCannotRunOrKeepItsTokenSaysWhyOnceAndThePageCloses)
{
    const struct Case {
        const char* name;
        bool readFails;
        bool writeFails;
        std::optional<Why> unavailable;
        // None when the keyring cannot be read, since that fails before the sign-in page is
        // reached. One when just the writing fails: the token is issued first and cannot be kept
        // afterwards.
        int signIns;
        const char* key;
        QString english; // %1: the service
    } cases[] = {
        {"no secret service to read from", true, true, std::nullopt, 0, "error_signin_no_keyring",
         QStringLiteral("Cannot sign in to %1: this desktop has no secret service (keyring) to keep the sign-in. "
                        "Start one, then try again.")},
        {"no secret service to keep the token", false, true, std::nullopt, 1, "error_signin_no_keyring",
         QStringLiteral("Cannot sign in to %1: this desktop has no secret service (keyring) to keep the sign-in. "
                        "Start one, then try again.")},
        {"service not set up", false, false, Why::NotSetUp, 1, "error_signin_not_set_up",
         QStringLiteral("Signing in to %1 is not set up in this copy of Quorbel.")},
        {"no browser", false, false, Why::NoBrowser, 1, "error_signin_no_browser",
         QStringLiteral("Cannot sign in to %1: no browser could be opened for its sign-in page.")},
        {"no page for the service", false, false, Why::NoBroker, 1, "error_signin_no_browser",
         QStringLiteral("Cannot sign in to %1: no browser could be opened for its sign-in page.")},
    };
    const std::pair<OutsideAccount, QString> services[] = {{OutsideAccount::Live, QStringLiteral("OneDrive")},
                                                           {OutsideAccount::Dropbox, QStringLiteral("Dropbox")}};
    // The loop changes the culture of the whole process; this puts it back on leaving the test,
    // also when an ASSERT ends it early.
    const CultureRestorer restore;
    // English, and a language whose texts must be its own with the service's name put in.
    for (const QString code : {"", "de"}) {
        const LanguageDictionary* const dictionary = RegisteredDictionary(code);
        ASSERT_NE(dictionary, nullptr) << code.toStdString();
        AppResources::SetCulture(code);
        for (const auto& [account, name] : services) {
            for (const Case& c : cases) {
                SCOPED_TRACE("'" + code.toStdString() + "' " + name.toStdString() + ": " + c.name);
                const QString english = c.english.arg(name);
                QString expected = english;
                if (!code.isEmpty()) {
                    const std::optional<QString> translated = dictionary->Find(QString::fromLatin1(c.key));
                    ASSERT_TRUE(translated.has_value());
                    // The dictionary's text marks the service with %s, the English text in the
                    // table with %1. The replacing works on a copy, since replace() changes the
                    // string it is called on.
                    expected = QString(*translated).replace(QStringLiteral("%s"), name);
                    // A translation that merely repeats the English text, or that has no place for
                    // the service's name, fails here.
                    EXPECT_NE(expected, english);
                    EXPECT_TRUE(expected.contains(name));
                }
                // The rounds share one fixture, so secrets, flags and count are set afresh; a
                // token left over from a round would let the next one skip its sign-in.
                keyring->Secrets.clear();
                keyring->ReadFails = c.readFails;
                keyring->WriteFails = c.writeFails;
                unavailable = c.unavailable;
                signIns = 0;
                ASSERT_TRUE(OpenPage(account));
                EXPECT_TRUE(Closed());
                // Gives a second message time to appear before the list is compared as a whole; a
                // repeated or an extra message would make it differ.
                PumpShell(100);
                EXPECT_EQ(signIns, c.signIns);
                EXPECT_EQ(Shown(), QStringList{expected});
                EXPECT_TRUE(keyring->Secrets.empty());
                // Takes the message away, as the window is the same in the next round and Shown()
                // would find it again.
                Dismiss();
            }
        }
    }
    // Covers the whole run: two languages, two services and five cases make 20 pages opened
    // without a request.
    EXPECT_EQ(service.Requests().size(), 0) << "nothing is listed without an account";
}

// Any other failure of the sign-in is told in the failure mapping's words.
TEST_F(CloudSignInProblemTest, ASignInThatFindsNoConnectionSaysSoOnceAndThePageCloses)
{
    // The keyring works and holds nothing, so the page gets as far as the sign-in, and it is the
    // sign-in's own request that fails.
    unreachable = true;
    for (const OutsideAccount account : {OutsideAccount::Live, OutsideAccount::Dropbox}) {
        SCOPED_TRACE(static_cast<int>(account));
        signIns = 0;
        ASSERT_TRUE(OpenPage(account));
        EXPECT_TRUE(Closed());
        PumpShell(100);
        EXPECT_EQ(signIns, 1);
        EXPECT_EQ(Shown(), QStringList{AppResources::no_network()});
        Dismiss();
    }
    EXPECT_EQ(service.Requests().size(), 0);
}

TEST_F(CloudSignInProblemTest, OnlyTheFailuresOfTheSignInItselfHaveTheirOwnText)
{
    const struct Case {
        const char* name;
        std::exception_ptr failure;
        // Whether SignInProblemText() has a text for the failure. For other failures, and for a
        // null pointer, it gives no value, which leaves the wording to the caller.
        bool own;
    } cases[] = {
        {"keyring", std::make_exception_ptr(KeyringException("gone")), true},
        {"not set up", std::make_exception_ptr(AuthorizationUnavailableException(Why::NotSetUp, "x")), true},
        {"no browser", std::make_exception_ptr(AuthorizationUnavailableException(Why::NoBrowser, "x")), true},
        {"the browser did not come back", std::make_exception_ptr(AuthorizationUnavailableException(Why::TimedOut, "x")), true},
        {"anything else", std::make_exception_ptr(std::runtime_error("listing failed")), false},
        {"no failure", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SignInProblemText(OutsideAccount::Dropbox, c.failure).has_value(), c.own);
    }
    // The timed-out sign-in is not among the cases opened as pages above, so its text is checked
    // here directly.
    EXPECT_EQ(SignInProblemText(OutsideAccount::Dropbox,
                                std::make_exception_ptr(AuthorizationUnavailableException(Why::TimedOut, "x"))),
              AppResources::error_signin_timed_out());
}

} // namespace
} // namespace Quorbel::Import
