/*
 * Pins how an API answer is read from JSON, how its setters announce changes, and how it is
 * written back. The tests build an answer from text or through its setters, then check the members
 * derived from it: success follows the status, and the error text follows the reason. No state is
 * shared between the tests.
 */
#include "api/answers/Responce.h"

#include "core/json/QtJson.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace Quorbel {
namespace {

TEST(Responce, ReadsStatusCaseSensitivelyAndKeepsTheMessage)
{
    struct Case {
        const char* text;
        bool success;
        // A null pointer stands for an expected empty error text, as when the JSON has no reason
        // member.
        const char* reason;
    };
    const Case cases[] = {
        {R"({"status":"success"})", true, nullptr},
        {R"({"status":"error","reason":"user_doesnt_exist","message":"No such user"})", false, "user_doesnt_exist"},
        {R"({"status":"Success"})", false, nullptr},
        {R"({"message":"no status at all","extra":[1,2]})", false, nullptr},
    };
    for (const auto& c : cases) {
        const Responce answer = nlohmann::json::parse(c.text).get<Responce>();
        EXPECT_EQ(answer.IsSucsses(), c.success) << c.text;
        EXPECT_EQ(answer.ErrorRisson(), c.reason ? QString::fromUtf8(c.reason) : QString()) << c.text;
        EXPECT_TRUE(answer.LastUpdateTime().isValid()) << "reading stamps the time";
    }
}

TEST(Responce, WrongMemberTypeRaises)
{
    EXPECT_THROW(nlohmann::json::parse(R"({"status":3})").get<Responce>(), nlohmann::json::type_error);
}

TEST(Responce, SettersNotifyOnlyChangesInOrder)
{
    Responce answer;
    QStringList names;
    const auto token = answer.SubscribePropertyChanged([&](const QString& name) { names << name; });
    answer.set_status(QStringLiteral("success"));
    answer.set_status(QStringLiteral("success"));
    answer.set_reason(QStringLiteral("x"));
    answer.set_ID(QStringLiteral("7"));
    // The repeated status adds nothing, and a derived name comes right after the member it depends
    // on. ID has none, so the total is five.
    EXPECT_EQ(names, (QStringList{"status", "IsSucsses", "reason", "ErrorRisson", "ID"}));

    const Responce copy = answer;
    EXPECT_EQ(copy.ID(), QStringLiteral("7"));
    answer.UnsubscribePropertyChanged(token);
    answer.set_message(QStringLiteral("quiet"));
    EXPECT_EQ(names.size(), 5);
}

TEST(Responce, WritesItsMembersAndReadsThemBack)
{
    Responce answer;
    answer.set_status(QStringLiteral("success"));
    answer.set_message(QStringLiteral("ok \"quoted\""));
    answer.set_LastUpdateTime(QDateTime(QDate(2024, 5, 1), QTime(10, 20, 30), Qt::UTC));
    const nlohmann::json json = answer;
    // A default nlohmann object sorts its keys, so the text is stable. The unset reason is written
    // as null, while the unset ID is left out.
    EXPECT_EQ(json.dump(), R"({"LastUpdateTime":"2024-05-01T10:20:30.000Z","message":"ok \"quoted\"","reason":null,"status":"success"})");
    const Responce back = json.get<Responce>();
    EXPECT_EQ(back.message(), answer.message());
    EXPECT_EQ(back.LastUpdateTime(), answer.LastUpdateTime());
}

} // namespace
} // namespace Quorbel
