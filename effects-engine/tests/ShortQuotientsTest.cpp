// The 16-bit high-multiply quotients against the division, over the domains
// their callers declare.
#include <gtest/gtest.h>

#include <cstdint>

#include "effects-engine/src/lanes/ShortQuotients.h"

namespace Filterwerk {
namespace {

template <int32_t D, int32_t Shift, int32_t Limit>
int32_t wrong_short_quotients()
{
    int32_t wrong = 0;
    for (int32_t x = 0; x <= Limit; ++x) {
        wrong += short_quotient<D, Shift, Limit>(static_cast<uint16_t>(x)) != x / D;
    }
    return wrong;
}

TEST(ShortQuotients, EqualTheDivisionOverTheHueTurnsDomains)
{
    EXPECT_EQ((wrong_short_quotients<255, 7, 255 * 255>()), 0);
    EXPECT_EQ((wrong_short_quotients<127, 6, 127 * 255>()), 0);
    EXPECT_EQ((wrong_short_quotients<85, 6, 25500>()), 0);
    EXPECT_EQ((wrong_short_quotients<60, 5, 256 * 60>()), 0);
}

}  // namespace
}  // namespace Filterwerk
