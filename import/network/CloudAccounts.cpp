/*
 * Keeps the one installed token store and runs sign-ins against it for the picture sources.
 * SignedInToken reads the stored token and falls back to a sign-in, while RenewedToken drops a
 * refused token first and then takes the same path. Failures in SignedInToken are turned into a
 * message through SignInProblemText, shown, and thrown on to the caller.
 */
#include "import/network/CloudAccounts.h"

#include <exception>
#include <QLoggingCategory>
#include "core/diagnostics/DebugText.h"
#include "api/answers/FailureText.h"
#include "api/oauth/AuthorizationUnavailableException.h"
#include "api/outside/IOutsideTokens.h"
#include "api/records/common/LocalizedText.h"
#include "api/secrets/KeyringException.h"
#include "shell/popups/ShowMessage.h"

namespace {
Q_LOGGING_CATEGORY(lcCloudAccountsCaught, "quorbel.import.network")
} // namespace

namespace Quorbel::Import {

namespace {

// Returned by reference so that InstallCloudAccounts can assign through it. The pointer is created
// on first use and stays null until something is installed.
std::shared_ptr<IOutsideTokens>& Installed()
{
    static std::shared_ptr<IOutsideTokens> tokens;
    return tokens;
}

// The names go into messages to the user, so Live appears as OneDrive. There is no default case,
// which lets a compiler warn when a new enumerator has no name; a value outside the enumeration
// gives an empty text.
QString ServiceName(OutsideAccount account)
{
    switch (account) {
    case OutsideAccount::Facebook: return QStringLiteral("Facebook");
    case OutsideAccount::Instagram: return QStringLiteral("Instagram");
    case OutsideAccount::Live: return QStringLiteral("OneDrive");
    case OutsideAccount::Dropbox: return QStringLiteral("Dropbox");
    case OutsideAccount::Clarifai: return QStringLiteral("Clarifai");
    case OutsideAccount::Google: return QStringLiteral("Google");
    }
    return {};
}

} // namespace

void InstallCloudAccounts(std::shared_ptr<IOutsideTokens> tokens) { Installed() = std::move(tokens); }

// Returns a copy of the pointer, so a caller shares ownership and keeps its store alive even if
// another one is installed meanwhile.
std::shared_ptr<IOutsideTokens> CloudAccounts() { return Installed(); }

QCoro::Task<std::optional<QString>> SignedInToken(OutsideAccount account)
{
    // Held in the coroutine for its whole run: the store must outlive the awaits below.
    const std::shared_ptr<IOutsideTokens> accounts = CloudAccounts();
    if (!accounts)
        co_return std::nullopt;
    try {
        auto reading = accounts->ReadTokenAsync(account);
        std::optional<QString> token = co_await reading;
        if (!token) {
            auto signingIn = accounts->SignInAsync(account);
            // A refused sign-in leaves token empty. An accepted one is followed by a single new
            // read, with no loop, so a store that kept nothing gives none instead of opening the
            // sign-in again.
            if (co_await signingIn) {
                auto rereading = accounts->ReadTokenAsync(account);
                token = co_await rereading;
            }
        }
        co_return token;
    } catch (...) {
        // The pages end quietly on a failure: the reason is said here, once,
        // in the sign-in's own words where it has them.
        const std::exception_ptr failure = std::current_exception();
        // Gives text for keyring and authorization problems only; other failures, such as a lost
        // connection, are worded by FailureText::Of.
        const std::optional<QString> text = SignInProblemText(account, failure);
        ShowMessage::ShowErrorMessage(text ? *text : FailureText::Of(failure));
        // The handlers inside SignInProblemText have finished by now, so this rethrows the
        // original exception with its type intact.
        throw;
    }
}

QCoro::Task<std::optional<QString>> RenewedToken(OutsideAccount account)
{
    const std::shared_ptr<IOutsideTokens> accounts = CloudAccounts();
    if (!accounts)
        co_return std::nullopt;
    // The removal must be finished before SignedInToken runs: its first read would otherwise find
    // the refused token and return it without any sign-in.
    auto removing = accounts->RemoveTokenAsync(account);
    co_await removing;
    ShowMessage::ShowErrorMessage(FailureText::SessionEnded());
    auto signing = SignedInToken(account);
    co_return co_await signing;
}

// Rethrows the failure locally to sort it by type; nothing escapes from the catch chain. A null
// failure skips every handler and gives none.
std::optional<QString> SignInProblemText(OutsideAccount account, const std::exception_ptr& failure)
{
    const QString service = ServiceName(account);
    try {
        if (failure)
            std::rethrow_exception(failure);
    } catch (const KeyringException&) {
        return LocalizedText("error_signin_no_keyring",
                             "Cannot sign in to %s: this desktop has no secret service (keyring) to keep the "
                             "sign-in. Start one, then try again.",
                             service);
    } catch (const AuthorizationUnavailableException& error) {
        if (error.Reason() == AuthorizationUnavailableException::Why::NotSetUp)
            return LocalizedText("error_signin_not_set_up", "Signing in to %s is not set up in this copy of Quorbel.",
                                 service);
        if (error.Reason() == AuthorizationUnavailableException::Why::TimedOut)
            return LocalizedText("error_signin_timed_out",
                                 "The sign-in waited too long for the browser and was stopped. Try again.");
        // Reached for every reason other than NotSetUp and TimedOut, so a newly added reason would
        // also be reported as a missing browser.
        return LocalizedText("error_signin_no_browser",
                             "Cannot sign in to %s: no browser could be opened for its sign-in page.", service);
    } catch (...) {
        // Other types are expected here: they are logged and end as none, which leaves the wording
        // to the caller.
        qCInfo(lcCloudAccountsCaught) << "SignInProblemText carried on after"
                                      << Quorbel::Diagnostics::ExceptionText(std::current_exception());
    }
    return std::nullopt;
}

QString NotSignedInText(OutsideAccount account)
{
    return LocalizedText("chooser_not_signed_in", "You are not signed in to %s.", ServiceName(account));
}

} // namespace Quorbel::Import
