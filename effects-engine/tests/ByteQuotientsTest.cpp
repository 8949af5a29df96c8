// The multiply-and-shift quotients against the division, over their whole
// domains.
#include <gtest/gtest.h>

#include "effects-engine/src/lanes/ByteQuotients.h"

namespace Filterwerk {
namespace {

// Counts the mismatches instead of stopping at the first: each comparison adds 0 or 1. The bound
// is inclusive, so the limit itself is checked too; for D = 10 the last x is 16383, which must
// give 1638.
template <int32_t D>
int32_t wrong_quotients()
{
    int32_t wrong = 0;
    for (int32_t x = 0; x <= kQuotientLimit<D>; ++x) {
        wrong += quotient<D>(x) != x / D;
    }
    return wrong;
}

TEST(ByteQuotients, EqualTheDivisionOverTheirWholeDomains)
{
    // The domains the grades' comments rely on.
    EXPECT_EQ(kQuotientLimit<255>, 65279);
    EXPECT_EQ(kQuotientLimit<127>, 33554);
    EXPECT_EQ(kQuotientLimit<100>, 43690);
    EXPECT_EQ(kQuotientLimit<85>, 39568);
    EXPECT_EQ(kQuotientLimit<60>, 61439);
    EXPECT_EQ(kQuotientLimit<50>, 43690);
    EXPECT_EQ(kQuotientLimit<25>, 43690);
    EXPECT_EQ(kQuotientLimit<10>, 16383);
    EXPECT_EQ(kQuotientLimit<5>, 16383);
    // These loops run only up to kQuotientLimit, so a limit that shrank would still count 0 here;
    // the pinned values above are what catch that.
    EXPECT_EQ(wrong_quotients<255>(), 0);
    EXPECT_EQ(wrong_quotients<127>(), 0);
    EXPECT_EQ(wrong_quotients<100>(), 0);
    EXPECT_EQ(wrong_quotients<85>(), 0);
    EXPECT_EQ(wrong_quotients<60>(), 0);
    EXPECT_EQ(wrong_quotients<50>(), 0);
    EXPECT_EQ(wrong_quotients<25>(), 0);
    EXPECT_EQ(wrong_quotients<10>(), 0);
    EXPECT_EQ(wrong_quotients<5>(), 0);
}

TEST(ByteQuotients, QuotientBy255IsTheDivisionForEverySixteenBitValue)
{
    // The 32-bit counter lets the loop end after 65535, where a 16-bit one would wrap to 0. The
    // last 256 values lie past the 65279 where quotient<255> stops.
    for (uint32_t x = 0; x < 65536; ++x) {
        ASSERT_EQ(quotient_by_255(x), x / 255) << x;
    }
}

}  // namespace
}  // namespace Filterwerk
