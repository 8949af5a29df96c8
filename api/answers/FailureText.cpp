#include "api/answers/FailureText.h"

#include <exception>
#include <QLoggingCategory>
#include "core/diagnostics/DebugText.h"
#include "api/answers/IResponceHandler.h"
#include "api/answers/ResponcHandlerException.h"
#include "api/answers/Responce.h"
#include "api/answers/UnexpectedRecordException.h"
#include "api/outside/FBException.h"
#include "api/requests/SessionEnd.h"
#include "core/imaging/ImageDecodeException.h"
#include "core/net/WebException.h"
#include "texts/AppResources.h"

#include <nlohmann/json.hpp>

namespace {
Q_LOGGING_CATEGORY(lcFailureTextCaught, "quorbel.api.answers")
} // namespace

namespace Quorbel {

namespace {

// Reasons the service gives without a message of its own.
QString ReasonText(const QString& reason)
{
    if (reason == QLatin1String("wrong_credentials") || reason == QLatin1String("wrong_password"))
        return AppResources::error_wrong_credentials();
    if (reason == QLatin1String("username_taken") || reason == QLatin1String("user_exists")
        || reason == QLatin1String("account_exists"))
        return AppResources::profile_suggestion_exists_text();
    return {};
}

QString OfStatus(int status)
{
    if (status >= 500)
        return FailureText::ServiceFailed();
    if (status >= 400)
        return FailureText::ServiceRefused();
    return FailureText::Unreadable();
}

} // namespace

QString FailureText::ServiceRefused() { return AppResources::error_service_refused(); }
QString FailureText::ServiceFailed() { return AppResources::error_service_failed(); }
QString FailureText::Unreadable() { return AppResources::error_answer_unreadable(); }
QString FailureText::NoConnection() { return AppResources::no_network(); }
QString FailureText::SessionEnded() { return AppResources::error_session_ended(); }
QString FailureText::TimedOut() { return AppResources::error_timed_out(); }
QString FailureText::CertificateRefused() { return AppResources::error_certificate_refused(); }
QString FailureText::ConnectionDropped() { return AppResources::error_connection_dropped(); }
QString FailureText::ChangeMayHaveBeenMade() { return AppResources::error_change_may_have_arrived(); }
QString FailureText::ChangeMayHaveBeenMadeLate() { return AppResources::error_change_may_have_arrived_late(); }

bool FailureText::AnswerLost(const std::exception_ptr& failure)
{
    try {
        if (failure)
            std::rethrow_exception(failure);
    } catch (const Net::WebException& web) {
        return web.Status() == Net::WebExceptionStatus::AnswerLost
               || web.Status() == Net::WebExceptionStatus::AnswerTimedOut;
    } catch (...) {
        // Any other failure came with an answer, or never left: not a change
        // whose outcome is unknown.
    }
    return false;
}

bool FailureText::AnswerTimedOut(const std::exception_ptr& failure)
{
    try {
        if (failure)
            std::rethrow_exception(failure);
    } catch (const Net::WebException& web) {
        return web.Status() == Net::WebExceptionStatus::AnswerTimedOut;
    } catch (...) {
        qCInfo(lcFailureTextCaught) << "FailureText::AnswerLost carried on after"
                                    << Quorbel::Diagnostics::ExceptionText(std::current_exception());
    }
    return false;
}
QString FailureText::NetworkError() { return AppResources::error_message_network(); }

QString FailureText::Of(const std::exception_ptr& failure)
{
    if (!failure)
        return {};
    try {
        std::rethrow_exception(failure);
    } catch (const SessionEndedException&) {
        return SessionEnded();
    } catch (const Net::WebException& web) {
        switch (web.Status()) {
        case Net::WebExceptionStatus::ConnectFailure:
            return NoConnection();
        case Net::WebExceptionStatus::ProtocolError:
            return OfStatus(web.HttpStatus());
        case Net::WebExceptionStatus::TooLarge:
        case Net::WebExceptionStatus::RedirectRefused:
            return Unreadable();
        case Net::WebExceptionStatus::ReceiveFailure:
            return ConnectionDropped();
        case Net::WebExceptionStatus::AnswerLost:
            return ChangeMayHaveBeenMade();
        case Net::WebExceptionStatus::AnswerTimedOut:
            return ChangeMayHaveBeenMadeLate();
        case Net::WebExceptionStatus::Timeout:
            return TimedOut();
        case Net::WebExceptionStatus::TrustFailure:
            return CertificateRefused();
        case Net::WebExceptionStatus::UnknownError:
            return NetworkError();
        }
    } catch (const FBException& graph) {
        // Facebook: its own message where its error carried one.
        if (graph.TokenRefused())
            return SessionEnded();
        if (graph.HttpStatus() == 0)
            return Unreadable();
        const QString own = graph.Message().trimmed();
        return own.isEmpty() ? OfStatus(graph.HttpStatus()) : own;
    } catch (const ResponcHandlerException& refused) {
        const QString known = ReasonText(refused.Reason().value_or(QString()));
        return known.isEmpty() ? ServiceRefused() : known;
    } catch (const nlohmann::json::exception&) {
        return Unreadable();
    } catch (const UnexpectedRecordException&) {
        return Unreadable();
    } catch (const Imaging::ImageDecodeException&) {
        // A download that is no picture.
        return Unreadable();
    } catch (...) {
        qCInfo(lcFailureTextCaught) << "FailureText::Of carried on after"
                                    << Quorbel::Diagnostics::ExceptionText(std::current_exception());
    }
    return NetworkError();
}

QString FailureText::OfUpload(const std::exception_ptr& failure)
{
    try {
        if (failure)
            std::rethrow_exception(failure);
    } catch (const Net::WebException& web) {
        if (web.Status() == Net::WebExceptionStatus::ReceiveFailure
            || web.Status() == Net::WebExceptionStatus::AnswerLost)
            return AppResources::error_upload_may_have_posted();
        if (web.Status() == Net::WebExceptionStatus::AnswerTimedOut)
            return AppResources::error_upload_may_have_posted_late();
    } catch (...) {
        qCInfo(lcFailureTextCaught) << "FailureText::OfUpload carried on after"
                                    << Quorbel::Diagnostics::ExceptionText(std::current_exception());
    }
    return Of(failure);
}

QString FailureText::OfQuery(const std::exception_ptr& failure)
{
    if (AnswerTimedOut(failure))
        return TimedOut();
    return AnswerLost(failure) ? ConnectionDropped() : Of(failure);
}

QString FailureText::Of(const IResponceHandler& handler)
{
    const std::exception_ptr failure = handler.Error();
    if (!failure) {
        // Read without an error yet nothing came (a body of null): nothing
        // the page could show.
        return handler.GetResult() ? QString() : Unreadable();
    }
    if (const auto* answer = dynamic_cast<const Responce*>(handler.GetResult().get())) {
        if (!answer->message().trimmed().isEmpty())
            return answer->message().trimmed();
        const QString known = ReasonText(answer->reason());
        if (!known.isEmpty())
            return known;
    }
    return Of(failure);
}

} // namespace Quorbel
