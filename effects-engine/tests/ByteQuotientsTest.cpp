// The multiply-and-shift quotients against the division, over their whole
// domains.
#include <gtest/gtest.h>

#include "effects-engine/src/ByteQuotients.h"

namespace Filterwerk {
namespace {

template <int32_t D>
int32_t wrong_quotients()
{
    int32_t wrong = 0;
    for (int32_t x = 0; x <= ByteQuotient<D>::limit; ++x) {
        wrong += quotient<D>(x) != x / D;
    }
    return wrong;
}

TEST(ByteQuotients, EqualTheDivisionOverTheirWholeDomains)
{
    EXPECT_EQ(wrong_quotients<255>(), 0);
    EXPECT_EQ(wrong_quotients<127>(), 0);
    EXPECT_EQ(wrong_quotients<100>(), 0);
    EXPECT_EQ(wrong_quotients<85>(), 0);
    EXPECT_EQ(wrong_quotients<60>(), 0);
}

}  // namespace
}  // namespace Filterwerk
