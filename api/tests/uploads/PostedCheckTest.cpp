/*
 * Tests how a sent post is recognised among a user's newest posts: first Holds alone, on answers
 * built here, then Ask, which fetches the list over HTTP from the fake service. Both give an
 * optional with three outcomes: true, false, and nullopt when no list could be read. SentAt is the
 * moment the posts' times are measured against.
 */
#include "api/uploads/PostedCheck.h"

#include "api/tests/support/FakeCommunityService.h"
#include "api/tests/support/FakeRequestSession.h"
#include "core/tests/async/AsyncTestSupport.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Quorbel;
using namespace Quorbel::Testing;

namespace {

// Fixed and in UTC, so it compares directly with the "Z" times below: 10:00:03Z is three seconds
// after it, 09:58:00Z two minutes before.
const QDateTime SentAt = QDateTime(QDate(2026, 12, 1), QTime(10, 0), Qt::UTC);

nlohmann::json Posts(nlohmann::json photos, nlohmann::json stickers = nlohmann::json::array())
{
    return {{"status", "success"}, {"response", {{"photos", std::move(photos)}, {"stickers", std::move(stickers)}}}};
}

// "created" is left out, not set to null, when no time is given, so such a post can be judged only
// by its caption and kind.
nlohmann::json Photo(const char* title, const char* created = nullptr, const char* type = "photo")
{
    nlohmann::json photo{{"id", "p"}, {"title", title}, {"type", type}};
    if (created)
        photo["created"] = created;
    return photo;
}

} // namespace

// The post is found by its caption and kind, made since shortly before it
// was sent; an earlier post with the same caption, another kind, or an
// answer that is no list are not taken for it.
TEST(PostedCheck, TakesOnlyThePostSentForTheOneOnTheService)
{
    const PostedCheck::Sent sunrise{QStringLiteral("Sunrise"), QStringLiteral("photo"), SentAt, QStringLiteral("u-ann")};
    // An empty caption says little about which post it is, so the time must decide: with no
    // "created" the answer is false, with 10:00:03Z it is true.
    const PostedCheck::Sent untitled{QString(), QStringLiteral("photo"), SentAt, QStringLiteral("u-ann")};
    struct Case {
        const char* name;
        nlohmann::json answer;
        PostedCheck::Sent sent;
        std::optional<bool> holds;
    } const cases[] = {
        {"caption, no time", Posts({Photo("Other"), Photo("Sunrise")}), sunrise, true},
        {"caption, made after the send", Posts({Photo("Sunrise", "2026-12-01T10:00:03Z")}), sunrise, true},
        {"caption, service clock a little behind", Posts({Photo("Sunrise", "2026-12-01T09:58:00Z")}), sunrise, true},
        {"caption of an older post", Posts({Photo("Sunrise", "2026-11-30T10:00:00Z")}), sunrise, false},
        {"a sticker with the caption", Posts({}, {Photo("Sunrise", nullptr, "sticker")}), sunrise, false},
        {"not among the newest", Posts({Photo("Other")}), sunrise, false},
        {"empty caption, no time", Posts({Photo("")}), untitled, false},
        {"empty caption, made after the send", Posts({Photo("", "2026-12-01T10:00:03Z")}), untitled, true},
        {"a refusal", nlohmann::json{{"status", "error"}}, sunrise, std::nullopt},
        {"no lists", nlohmann::json{{"status", "success"}, {"response", nlohmann::json::object()}}, sunrise, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Comparing the optionals keeps "no answer" apart from "not posted": nullopt does not
        // equal false.
        EXPECT_EQ(PostedCheck::Holds(c.answer, c.sent), c.holds);
    }
}

// Asked of the service: the signed-in user's newest posts; a list that does
// not come is no answer, never "not posted".
TEST(PostedCheck, AsksTheServiceForTheUsersNewestPosts)
{
    FakeCommunityService service;
    const auto session = std::make_shared<FakeRequestSession>();
    session->Registered = true;
    session->UserKey = QStringLiteral("k3y");
    session->BaseAddress = service.BaseUrl();
    const auto installed = FakeRequestSession::Install(session, 500);
    const QString path = QStringLiteral("/users/photos/stickers/show/u-ann.json");
    service.Route("GET", path, [](const FakeRequest&) { return FakeAnswer::Json(Posts({Photo("Sunrise")})); });

    const PostedCheck::Sent sent{QStringLiteral("Sunrise"), QStringLiteral("photo"), SentAt, QStringLiteral("u-ann")};
    EXPECT_EQ(Settle(PostedCheck::Ask(sent)).Value(), std::optional<bool>(true));
    // The path ends in the user id given with the sent post.
    EXPECT_EQ(service.LastRequest().Path, path);
    EXPECT_EQ(service.LastRequest().QueryValue(QStringLiteral("photos_offset")), QStringLiteral("0"));

    for (const QString& kind : {QStringLiteral("500"), QStringLiteral("stall"), QStringLiteral("garbage")}) {
        SCOPED_TRACE(kind.toStdString());
        // The failure is set on the path whose route holds the post, so a nullopt comes from the
        // failure and not from an absent post.
        service.Fail(path, *FakeCommunityService::FailureOf(kind));
        EXPECT_EQ(Settle(PostedCheck::Ask(sent)).Value(), std::nullopt);
    }
}
