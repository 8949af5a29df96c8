// The multiply-and-shift quotients against the division, over their whole
// domains.
#include <gtest/gtest.h>

#include "effects-engine/src/ByteQuotients.h"

namespace Filterwerk {
namespace {

TEST(ByteQuotients, EqualTheDivisionOverTheirWholeDomains)
{
    int32_t wrong_255 = 0, wrong_100 = 0;
    for (int32_t x = 0; x <= kQuotient255Limit; ++x) {
        wrong_255 += quotient_255(x) != x / 255;
    }
    for (int32_t x = 0; x <= kQuotient100Limit; ++x) {
        wrong_100 += quotient_100(x) != x / 100;
    }
    EXPECT_EQ(wrong_255, 0);
    EXPECT_EQ(wrong_100, 0);
}

}  // namespace
}  // namespace Filterwerk
