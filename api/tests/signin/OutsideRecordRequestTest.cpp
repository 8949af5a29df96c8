/*
 * Reads an outside account's record from three canned answers: a good record, a 404 with a JSON
 * body and a text that is not JSON. All three go through the same helper, so they differ only in
 * the answer, and only the first may give a record.
 */
#include "api/signin/OutsideRecordRequest.h"

#include "api/requests/RequestController.h"
#include "api/tests/support/FakeCommunityService.h"
#include "core/tests/async/AsyncTestSupport.h"

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

using namespace Testing;

TEST(OutsideRecordRequest, KeepsTheRawAnswerBesideTheRecordAndGivesNothingForErrors)
{
    FakeCommunityService service;
    const char* body = R"({"id":"77","first_name":"Ana","name":"Ana B"})";
    service.Route("GET", "/me", [body](const FakeRequest&) { return FakeAnswer::Raw(body); });
    service.Route("GET", "/gone", [](const FakeRequest&) { return FakeAnswer::Raw(R"({"error":"x"})", 404); });
    service.Route("GET", "/bad", [](const FakeRequest&) { return FakeAnswer::Raw("{not json"); });

    const auto read = [&](const QString& path) {
        RequestController controller(QUrl(service.Url(path)), BaseRequestController::Type::Get);
        auto task = GetOutsideRecordAsync<FacebookUser>(controller);
        const auto outcome = Testing::Settle(task);
        EXPECT_TRUE(outcome.IsCompletedSuccessfully()) << path.toStdString();
        // A task that threw would give the same null as an error answer; the expectation above
        // tells the two apart.
        return outcome.IsCompletedSuccessfully() ? outcome.Value() : nullptr;
    };
    const auto user = read(QStringLiteral("/me"));
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->id, QStringLiteral("77"));
    EXPECT_EQ(user->first_name, QStringLiteral("Ana"));
    // Compared with the text as sent, so a record written out again from its parsed members would
    // not do.
    EXPECT_EQ(user->Json, QString::fromUtf8(body));
    EXPECT_EQ(read(QStringLiteral("/gone")), nullptr);
    EXPECT_EQ(read(QStringLiteral("/bad")), nullptr);
}

} // namespace
} // namespace Quorbel
