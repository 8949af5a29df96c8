// The colour effects and table looks have hand-written vector paths, checked
// here against their plain loops on odd widths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "effects-engine/src/InvertRow.h"
#include "effects-engine/src/WeightedTableRow.h"

namespace Filterwerk {
namespace {

TEST(ColourEffectForms, InvertRowGivesThePlainBytesOnEveryPath)
{
    std::mt19937 random(7);
    std::vector<uint32_t> table(256 * 256);
    for (uint32_t& entry : table) {
        entry = static_cast<uint32_t>(random()) & 0xFFFFFF00u;
    }
    for (const int32_t n : {1, 7, 8, 9, 31, 67}) {
        std::vector<uint8_t> in(4 * static_cast<size_t>(n));
        for (uint8_t& byte : in) {
            byte = static_cast<uint8_t>(random());
        }
        for (const uint32_t flip : {0u, 0xFFFFFF00u}) {
            std::vector<uint8_t> plain(in.size()), fast(in.size(), 0xAB);
            invert_row_plain(in.data(), plain.data(), n, flip, table.data());
            invert_row(in.data(), fast.data(), n, flip, table.data());
            EXPECT_EQ(fast, plain) << n << " " << flip;
            if (invert_row_has_avx2()) {
                std::fill(fast.begin(), fast.end(), 0xAB);
                invert_row_avx2(in.data(), fast.data(), n, flip, table.data());
                EXPECT_EQ(fast, plain) << n << " " << flip;
            }
        }
    }
}

TEST(ColourEffectForms, WeightedTableRowGivesThePlainBytesOnEveryPath)
{
    std::mt19937 random(11);
    std::vector<uint8_t> tables(kWeightedTablesSize);
    for (uint8_t& entry : tables) {
        entry = static_cast<uint8_t>(random());
    }
    for (const int32_t n : {1, 7, 8, 9, 31, 67}) {
        std::vector<uint8_t> in(4 * static_cast<size_t>(n));
        for (uint8_t& byte : in) {
            byte = static_cast<uint8_t>(random());
        }
        std::vector<int32_t> weight(n);
        for (int32_t& k : weight) {
            k = static_cast<int32_t>(random() & 0xFFu);
        }
        weight[0] = 255;
        std::vector<uint8_t> plain = in, fast = in;
        weighted_table_row_plain(plain.data(), weight.data(), tables.data(), n);
        EXPECT_EQ(plain[1], tables[256 * 255 + in[1]]);
        weighted_table_row(fast.data(), weight.data(), tables.data(), n);
        EXPECT_EQ(fast, plain) << n;
        if (weighted_table_row_has_avx2()) {
            fast = in;
            weighted_table_row_avx2(fast.data(), weight.data(), tables.data(), n);
            EXPECT_EQ(fast, plain) << n;
        }
    }
}

}  // namespace
}  // namespace Filterwerk
