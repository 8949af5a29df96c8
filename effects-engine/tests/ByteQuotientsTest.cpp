#include <gtest/gtest.h>

#include "effects-engine/src/ByteQuotients.h"

namespace Filterwerk {
namespace {

TEST(ByteQuotients, QuotientBy255IsTheDivisionForEverySixteenBitValue)
{
    for (uint32_t x = 0; x < 65536; ++x) {
        ASSERT_EQ(quotient_by_255(x), x / 255) << x;
    }
}

}  // namespace
}  // namespace Filterwerk
