#include "api/records/community/Photo.h"
#include "api/records/community/MyNetworkItem.h"

#include <gtest/gtest.h>

using namespace Quorbel;
using Platform::Visibility;

namespace {

TEST(MyNetworkItemTest, SectionMembersAndFooter)
{
    const auto section = nlohmann::json{{"status", "success"}, {"title", "Popular"}, {"message_title_rows", 2},
                                        {"data", {{{"id", "p1"}}}}, {"footer_title", "See all"}}
                             .get<MyNetworkItem>();
    EXPECT_EQ(section.title, "Popular");
    EXPECT_EQ(section.message_title_rows, 2);
    ASSERT_TRUE(section.data);
    EXPECT_EQ(section.data->front()->mainId(), "p1");
    EXPECT_EQ(section.FooterVisibility(), Visibility::Visible);
    EXPECT_EQ(MyNetworkItem().FooterVisibility(), Visibility::Collapsed);
    EXPECT_EQ(nlohmann::json(nlohmann::json(section).get<MyNetworkItem>()), nlohmann::json(section));
}

} // namespace
