/*
 * Checks how an HTTP answer becomes a record, an error or both. The handlers are given a status
 * and a body directly, with no network, and KindOf sorts the error they keep into a few kinds to
 * compare. The small record types supply their own JSON reading, which lets the plain,
 * outside-service and array handlers be tried without real records.
 */
#include "api/answers/Responce.h"
#include "api/answers/ResponceHandler.h"
#include "api/answers/ResponceHandlerArray.h"
#include "api/answers/ResponceHandlerNotQuorbel.h"
#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"
#include "core/net/WebException.h"

#include <gtest/gtest.h>

using namespace Quorbel;

namespace {

// Refused means the body was read but did not report success, Http means the status code was an
// error, and Reading means the body was not the JSON expected.
enum class Failure { None, Refused, Http, Reading };

Failure KindOf(const std::exception_ptr& error)
{
    // Rethrowing an empty exception_ptr is undefined, so no error has to be answered first.
    if (!error)
        return Failure::None;
    // An exception_ptr does not tell its type, so it is thrown again and sorted by the handler
    // that catches it.
    try {
        std::rethrow_exception(error);
    } catch (const ResponcHandlerException&) {
        return Failure::Refused;
    } catch (const Net::WebException&) {
        return Failure::Http;
    } catch (const nlohmann::json::exception&) {
        return Failure::Reading;
    } catch (...) {
        return Failure::None;
    }
}

// JSON nested depth objects or arrays deep.
QByteArray DeepObjects(int depth)
{
    // A depth of 2 gives {"a":{"a":0}}.
    QByteArray text;
    for (int i = 0; i < depth; ++i)
        text += "{\"a\":";
    return text + "0" + QByteArray(depth, '}');
}
// A depth of 2 gives [[]].
QByteArray DeepArrays(int depth) { return QByteArray(depth, '[') + QByteArray(depth, ']'); }

HttpAnswer Answer(int status, const QByteArray& body)
{
    HttpAnswer answer;
    answer.StatusCode = status;
    answer.Body = body;
    return answer;
}

struct Tag {
    QString tag;
};

// Found by argument-dependent lookup, so it has to stay in the same namespace as Tag.
void from_json(const nlohmann::json& json, Tag& value) { Json::ReadMember(json, "tag", value.tag); }

// An outside service's record, successful by a rule of its own.
struct OutsideRecord : IResponce {
    QString id;
    // There is no status member to go by: a record counts as successful once it has an id, so {}
    // is read without trouble and then refused.
    bool get_IsSucsses() const override { return !id.isEmpty(); }
    QString get_ErrorRisson() const override { return QStringLiteral("Unknown Error at record"); }
};

void from_json(const nlohmann::json& json, OutsideRecord& value) { Json::ReadMember(json, "id", value.id); }

} // namespace

TEST(ResponceHandler, ReadsTheAnswerAndKeepsWhatWentWrongBesideIt)
{
    // The failure and the result are checked apart, since an answer can leave both, either or
    // neither.
    struct Case {
        const char* name;
        int status;
        QByteArray body;
        Failure failure;
        bool result;
        QString reasonOrMessage; // of the result, when there is one
    };
    // The status text must match exactly, so "Success" is refused. A body of null leaves neither
    // error nor result, so a missing error does not promise a record. With an error status the
    // kind is Http whether or not the body can be read, and a readable body still gives its
    // reason. The very deep bodies must end as an ordinary reading error, while 100 arrays inside
    // one object are still accepted.
    const QList<Case> cases = {
        {"Success", 200, R"({"status":"success","message":"ok"})", Failure::None, true, "ok"},
        {"Refused", 200, R"({"status":"error","reason":"user_doesnt_exist","message":"No such user"})", Failure::Refused,
         true, "No such user"},
        {"CapitalS", 200, R"({"status":"Success"})", Failure::Refused, true, ""},
        {"NoStatus", 200, R"({"id":"1"})", Failure::Refused, true, ""},
        {"EmptyBody", 200, "", Failure::Reading, false, ""},
        {"Malformed", 200, R"({"status":"succ)", Failure::Reading, false, ""},
        {"WrongType", 200, R"({"status":7})", Failure::Reading, false, ""},
        {"Null", 200, "null", Failure::None, false, ""},
        // JSON that is no answer of the service: no status read from it.
        {"AnArray", 200, R"([{"status":"success"}])", Failure::Reading, false, ""},
        {"AText", 200, R"("success")", Failure::Reading, false, ""},
        {"DeepArrays", 200, DeepArrays(200000), Failure::Reading, false, ""},
        {"DeepObjects", 200, DeepObjects(100000), Failure::Reading, false, ""},
        {"DeepWithinTheBound", 200, "{\"status\":\"success\",\"x\":" + DeepArrays(100) + "}", Failure::None, true, ""},
        {"ServerError", 500, R"({"status":"error","reason":"x"})", Failure::Http, true, "x"},
        {"SignInRefused", 400, R"({"status":"error","reason":"wrong_password","message":"Wrong password"})",
         Failure::Http, true, "Wrong password"},
        {"HttpErrorUnreadable", 502, "<html>", Failure::Http, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ResponceHandler<Responce> handler(Answer(c.status, c.body));
        EXPECT_EQ(KindOf(handler.Error()), c.failure);
        // Has to stop the case on a mismatch, because the result is dereferenced below.
        ASSERT_EQ(static_cast<bool>(handler.Result()), c.result);
        EXPECT_EQ(handler.GetResult().get(), handler.Result().get());
        // An empty expectation means the text is not checked for that case.
        if (c.result && !c.reasonOrMessage.isEmpty()) {
            EXPECT_TRUE(handler.Result()->message() == c.reasonOrMessage || handler.Result()->reason() == c.reasonOrMessage);
        }
    }

    // Built from the body alone, with no status code. Without a message the reason serves as the
    // error text, and without either there must still be some text.
    const ResponceHandler<Responce> refused(QByteArray(R"({"status":"error","reason":"user_doesnt_exist"})"));
    EXPECT_EQ(refused.ErrorMessage(), "user_doesnt_exist");
    const ResponceHandler<Responce> noReason(QByteArray(R"({"status":"error"})"));
    EXPECT_EQ(KindOf(noReason.Error()), Failure::Refused);
    EXPECT_FALSE(noReason.ErrorMessage().isEmpty());
    // The status code outweighs the body: it says success, but 403 makes it an error whose text
    // names the code.
    const ResponceHandler<Responce> forbidden(Answer(403, R"({"status":"success"})"));
    EXPECT_TRUE(forbidden.ErrorMessage().contains("403"));

    // The body has no status, which the plain handler would refuse; here the record's own rule
    // decides.
    const ResponceHandlerNotQuorbel<OutsideRecord> outside(Answer(200, R"({"id":"me"})"));
    EXPECT_FALSE(outside.Error());
    EXPECT_FALSE(outside.QuorbelApi());
    EXPECT_EQ(KindOf(ResponceHandlerNotQuorbel<OutsideRecord>(Answer(200, "{}")).Error()), Failure::Refused);
}

TEST(ResponceHandlerArray, ReadsAPageWithOrWithoutItsNextPage)
{
    // A null entry keeps its place as a null pointer, so the page has 3 items with "sea" still at
    // index 2. Code that walks a page has to expect such gaps.
    const ResponceHandlerArray<Tag> linked(Answer(
        200, R"({"status":"success","metadata":{"next_page":"https://api.quorbel.com/tags.json?page=2"},
                 "response":[{"tag":"sun"},null,{"tag":"sea"}]})"));
    EXPECT_FALSE(linked.Error());
    ASSERT_EQ(linked.Response().size(), 3);
    EXPECT_EQ(linked.Response()[0]->tag, "sun");
    EXPECT_EQ(linked.Response()[1], nullptr);
    EXPECT_EQ(linked.NextPageUrl(), QString("https://api.quorbel.com/tags.json?page=2"));

    // Both metadata without next_page and no metadata at all mean there is no further page, and
    // neither is an error.
    const ResponceHandlerArray<Tag> last(Answer(200, R"({"status":"success","metadata":{},"response":[{"tag":"a"}]})"));
    EXPECT_FALSE(last.NextPageUrl());
    EXPECT_EQ(last.Response().size(), 1);
    const ResponceHandlerArray<Tag> noMetadata(Answer(200, R"({"status":"success","response":[]})"));
    EXPECT_FALSE(noMetadata.Error());
    EXPECT_FALSE(noMetadata.NextPageUrl());
    EXPECT_TRUE(noMetadata.Response().isEmpty());

    // A number where the tag's text belongs makes the page fail as a reading error, with no items
    // handed out.
    const ResponceHandlerArray<Tag> badItem(Answer(200, R"({"status":"success","response":[{"tag":3}]})"));
    EXPECT_EQ(KindOf(badItem.Error()), Failure::Reading);
    EXPECT_TRUE(badItem.Response().isEmpty());
}
