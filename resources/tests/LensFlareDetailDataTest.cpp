/*
 * Covers how a lens-flare definition is read from JSON and how flare objects get their id and
 * address. The JSON half mixes known, unknown and absent members; the second half builds objects
 * directly and looks at what they take over.
 */
#include "resources/LensFlareDetail.h"
#include "resources/LensFlareDetailData.h"

#include <gtest/gtest.h>

namespace Quorbel::Resources {
namespace {

TEST(LensFlareDetailData, ReadsItsDefinitionAndNumbersFromOne)
{
    const auto data = nlohmann::json::parse(R"({"name": "Sunrise", "maxSrcToDst": 640, "extra": true,
        "components": [{"type": "vector", "dist": 0.25, "pdist": -3, "rotatable": true}, {"dist": 1}]})")
                          .get<LensFlareDetailData>();
    EXPECT_EQ(data.name, "Sunrise");
    EXPECT_EQ(data.maxSrcToDst, 640);
    ASSERT_EQ(data.components.size(), 2);
    EXPECT_EQ(data.components[0].type, "vector");
    EXPECT_DOUBLE_EQ(data.components[0].pdist, -3);
    EXPECT_TRUE(data.components[0].rotatable);
    // An absent member leaves the string null, and the unknown "extra" above doesn't stop the
    // read.
    EXPECT_TRUE(data.components[1].type.isNull());
    EXPECT_FALSE(data.components[1].rotatable);
    EXPECT_TRUE(data.ComponentnsFile.isEmpty());

    EXPECT_TRUE(nlohmann::json::parse("{}").get<LensFlareDetailData>().components.isEmpty());
    LensFlareDetailData numbered;
    EXPECT_EQ(numbered.LensFlareId(), "1");
    // Index counts from zero and the id from one, so 9 gives "10".
    numbered.Index = 9;
    EXPECT_EQ(numbered.LensFlareId(), "10");

    Detail chosen;
    chosen.resource_url = "ms-appx:///Assets/lensflares/flare_1";
    chosen.name = "not copied";
    const LensFlareDetail flare(chosen);
    EXPECT_EQ(flare.resource_url, chosen.resource_url);
    // Only the address is expected to carry over; the definition in Data stays null after
    // construction.
    EXPECT_TRUE(flare.name.isNull());
    EXPECT_EQ(flare.Data, nullptr);
}

} // namespace
} // namespace Quorbel::Resources
