#pragma once

#include "api/answers/IResponceHandler.h"
#include "api/answers/ResponcHandlerException.h"
#include "api/answers/UnexpectedRecordException.h"
#include "api/requests/HttpAnswer.h"
#include "core/json/DepthLimitedParse.h"
#include "core/net/WebException.h"

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <concepts>
#include <memory>

namespace Quorbel {

// Reads one answer of type T (an IResponce with a from_json) and keeps what
// went wrong beside it; the constructors never throw.
//
// - A body that is not JSON of T (malformed, empty, nested deeper than
//   Json::MaxAnswerDepth, not an object, a member of the wrong type): Error
//   is the reading failure and Result is absent.
// - A body that is the JSON value null: Result absent and no error.
// - An answer whose IsSucsses is false: Error is a ResponcHandlerException
//   with its ErrorRisson; Result is there.
// - An HTTP status outside 200 to 299: Error is a Net::WebException
//   (ProtocolError, with the status), replacing any other; Result keeps what
//   was read, so the service's own message of an error answer stays readable.
//
// Callers use Result only when Error is absent.
template <typename T>
    requires std::derived_from<T, IResponce> && std::default_initializable<T>
class ResponceHandler : public IResponceHandler {
public:
    explicit ResponceHandler(const QByteArray& body) { Read(body); }
    explicit ResponceHandler(const HttpAnswer& answer)
    {
        Read(answer.Body);
        if (!answer.IsSuccessStatusCode())
            m_error = std::make_exception_ptr(Net::WebException(
                Net::WebExceptionStatus::ProtocolError,
                QStringLiteral("The service answered %1 %2").arg(answer.StatusCode).arg(answer.ReasonPhrase),
                answer.StatusCode));
    }

    // The answer must be the record asked for: when it was read without an
    // error yet isAsked says it is another one (another id, a list read as a
    // record, a record without an id), Error becomes an
    // UnexpectedRecordException and Result goes.
    template <typename Predicate>
    void ExpectRecord(Predicate isAsked)
    {
        if (m_error || !m_result || isAsked(static_cast<const T&>(*m_result)))
            return;
        m_error = std::make_exception_ptr(UnexpectedRecordException());
        m_result.reset();
    }
    // The same for a record asked for by its id (ID()).
    void ExpectRecord(const QString& id)
    {
        ExpectRecord([&id](const T& record) { return !id.isEmpty() && record.ID() == id; });
    }

    // The answer read; null when the body could not be read or was null.
    const std::shared_ptr<T>& Result() const { return m_result; }
    std::shared_ptr<const IResponce> GetResult() const override { return m_result; }
    std::exception_ptr Error() const override { return m_error; }
    virtual bool QuorbelApi() const { return true; }

private:
    void Read(const QByteArray& body)
    {
        try {
            const nlohmann::json json = Json::ParseDepthLimited(body.constData(), body.constData() + body.size());
            if (json.is_null())
                return;
            // An answer is an object: an array, a number or a text in its
            // place is no answer of the service (nlohmann::json::type_error).
            static_cast<void>(json.get_ref<const nlohmann::json::object_t&>());
            auto result = std::make_shared<T>();
            json.get_to(*result);
            m_result = std::move(result);
            if (!m_result->IsSucsses())
                m_error = std::make_exception_ptr(ResponcHandlerException(m_result->ErrorRisson()));
        } catch (...) {
            m_error = std::current_exception();
        }
    }

    std::shared_ptr<T> m_result;
    std::exception_ptr m_error;
};

} // namespace Quorbel
