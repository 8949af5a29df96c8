/*
 * Pins the JSON form of the analytics records: the member names and their order, the round trip
 * through text, and the texts for the back button kinds.
 */
#include "foundation/analytics/AnalyticsValueConstants.h"
#include "foundation/analytics/Event.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

TEST(AnalyticsRecords, DataKeepsItsKeysInOrdinalOrderAndReadsTheOddNames)
{
    Analytics::Data data;
    data.set_tags(QStringLiteral(""));
    EXPECT_TRUE(data.get_tags().isNull()) << "an empty tag text reads as missing";
    data.set_tags(QStringLiteral("a"));
    EXPECT_EQ(data.get_tags(), QStringLiteral("a"));
    data.D_is_changee = true;
    data.width = 640;
    data.package_category = QStringList{"x", "y"};

    // Members that were never set are written too, as null, which is why the count below is fixed
    // at 93. Adding or removing a member changes that number.
    const nlohmann::json json = data;
    std::vector<std::string> names;
    for (const auto& item : json.items())
        names.push_back(item.key());
    ASSERT_EQ(names.size(), 93u);
    // Digits sort before letters in byte order, which puts this name first.
    EXPECT_EQ(names.front(), "3d_is_changed");
    EXPECT_EQ(names.back(), "width");
    // Gives the position of a name, or names.size() when it is absent, so the checks for direct
    // neighbours also show that nothing stands between them.
    const auto at = [&](const char* name) { return std::find(names.begin(), names.end(), name) - names.begin(); };
    EXPECT_EQ(at("reworkable"), at("reposter_id") + 1);
    EXPECT_EQ(at("session_id"), at("reworkable") + 1);
    EXPECT_TRUE(json["title"].is_null());

    Analytics::Event event{data, QStringLiteral("effect_apply"), 1700000000123};
    const Analytics::Event back = nlohmann::json(event).get<Analytics::Event>();
    EXPECT_EQ(back.data.D_is_changee, std::optional<bool>(true));
    EXPECT_EQ(back.data.get_tags(), QStringLiteral("a"));
    EXPECT_EQ(back.data.package_category, data.package_category);
    EXPECT_EQ(back.timestamp, 1700000000123);
    // A text with a single member is enough to read a record; the others may be missing.
    const auto read = nlohmann::json::parse(R"({"3d_is_changed":false})").get<Analytics::Data>();
    EXPECT_EQ(read.D_is_changee, std::optional<bool>(false));
}

TEST(AnalyticsRecords, BackButtonTexts)
{
    EXPECT_EQ(AnalyticsValueConstants::GetBackBtnTypeAsString(BackBtnType::PopupClose), QStringLiteral("popup_close"));
    EXPECT_EQ(AnalyticsValueConstants::GetBackBtnTypeAsString(BackBtnType::Esc), QStringLiteral("esc"));
    // The numbers 4 and -1 show that "app_back" is also the answer for a negative value.
    EXPECT_EQ(AnalyticsValueConstants::GetBackBtnTypeAsString(static_cast<BackBtnType>(4)), QStringLiteral("app_back"));
    EXPECT_EQ(AnalyticsValueConstants::GetBackBtnTypeAsString(static_cast<BackBtnType>(-1)), QStringLiteral("app_back"));
}

} // namespace
} // namespace Quorbel
