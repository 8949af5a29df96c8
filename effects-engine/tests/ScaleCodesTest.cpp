// Factors as 16-bit codes against the double products they stand for, at
// the points where the bytes step (every fraction k / c of bytes) and the
// windows' ends, exactly and from estimates, in each build.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "effects-engine/src/lanes/ScaleCodes.h"
#include "support/RowBuilds.h"

namespace Filterwerk {
namespace {

bool fits(double f, int32_t code)
{
    for (uint32_t c = 0; c < 256; ++c) {
        if (scaled_byte(c, static_cast<uint32_t>(code)) !=
            static_cast<uint32_t>(static_cast<int32_t>(static_cast<double>(c) * f))) {
            return false;
        }
    }
    return true;
}

std::vector<double> random_factors()
{
    std::mt19937 random(11);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<double> at(20000);
    for (double& f : at) {
        f = unit(random);
    }
    return at;
}

// A few doubles either side of every fraction k / c (c <= 255) and of a
// spread of the windows' ends, with the ends 0 and 1.
std::vector<double> probes()
{
    std::vector<double> at;
    const auto around = [&](double x, int32_t ulps) {
        double below = x, above = x;
        at.push_back(x);
        for (int32_t i = 0; i < ulps; ++i) {
            at.push_back(below = std::nextafter(below, 0.0));
            at.push_back(above = std::nextafter(above, 2.0));
        }
    };
    for (int32_t c = 1; c <= 255; ++c) {
        for (int32_t k = 0; k <= c; ++k) {
            around(static_cast<double>(k) / c, 3);
        }
    }
    for (int32_t w = 0; w <= 65536; w += 97) {
        around(w / 65536.0, 2);
    }
    std::erase_if(at, [](double x) { return x < 0.0 || x > 1.0; });
    return at;
}

// The exact code fits every byte; where there is none, neither end of the
// factor's window fits (the bytes of such factors match no code).
TEST(ScaleCodes, ExactCodesGiveTheProductsBytes)
{
    int32_t without_code = 0;
    for (const double f : probes()) {
        const int32_t code = exact_scale_code(f);
        if (code == kNoScaleCode) {
            ++without_code;
            const auto w = static_cast<int32_t>(f * 65536.0);
            EXPECT_FALSE(fits(f, w) || fits(f, w + 1)) << f;
        } else {
            EXPECT_TRUE(fits(f, code)) << f << " " << code;
        }
    }
    EXPECT_EQ(exact_scale_code(1.0), kKeepBytes);
    EXPECT_EQ(exact_scale_code(std::nextafter(1.0, 0.0)), kKeepBytes - 1);
    EXPECT_EQ(exact_scale_code(0.0), 0);
    // Factors without a code lie within ulps of a fraction: they exist (the
    // probes crowd there), but no random factor is one of them.
    EXPECT_GT(without_code, 0);
    for (const double f : random_factors()) {
        EXPECT_NE(exact_scale_code(f), kNoScaleCode) << f;
    }
}

// A settled code holds for every factor within the error of its estimate:
// estimates a fraction of the error away from each probe, both builds on
// odd lengths, the vector forms settling what the plain loop settles below 1.
TEST(ScaleCodes, EstimatesSettleOnlyCodesThatHoldAround)
{
    const double e = kScaleEstimateError;
    std::vector<double> estimates;
    for (const double f : probes()) {
        for (const double offset : {-1.5 * e, -e, -0.5 * e, 0.0, 0.5 * e, e, 1.5 * e}) {
            if (f + offset >= 0.0 && f + offset <= 1.0) {
                estimates.push_back(f + offset);
            }
        }
    }
    const std::vector<double> random = random_factors();
    const auto random_from = static_cast<int32_t>(estimates.size()),
               random_to = random_from + static_cast<int32_t>(random.size());
    estimates.insert(estimates.end(), random.begin(), random.end());
    estimates.push_back(1.0);
    const auto n = static_cast<int32_t>(estimates.size()) | 1;
    estimates.resize(n, 0.5);
    std::vector<std::vector<uint16_t>> codes;
    std::vector<std::vector<uint8_t>> unsure;
    for (const RowBuild build : Filterwerk::Test::runnable_row_builds()) {
        std::vector<uint16_t> code(n);
        std::vector<uint8_t> open(n);
        const bool settled = estimated_scale_codes(estimates.data(), code.data(), open.data(), n, build);
        int32_t failures = 0, open_count = 0, random_open = 0;
        for (int32_t d = 0; d < n; ++d) {
            open_count += open[d];
            random_open += d >= random_from && d < random_to && open[d] != 0;
            if (open[d] != 0) {
                continue;
            }
            const double x = estimates[d];
            for (const double f : {x - e, x - 0.5 * e, x, x + 0.5 * e, x + e}) {
                failures += f >= 0.0 && f <= 1.0 && !fits(f, code[d]);
            }
        }
        EXPECT_EQ(failures, 0) << static_cast<int>(build);
        EXPECT_EQ(settled, open_count == 0);
        EXPECT_LT(random_open, 5) << "estimates away from the fractions should settle";
        codes.push_back(std::move(code));
        unsure.push_back(std::move(open));
    }
    // Every vector form settles what the plain loop settles below 1.
    std::vector<uint16_t> plain_code(n);
    std::vector<uint8_t> plain_open(n);
    estimated_scale_codes_plain(estimates.data(), plain_code.data(), plain_open.data(), n);
    for (size_t k = 0; k < codes.size(); ++k) {
        for (int32_t d = 0; d < n; ++d) {
            if (estimates[d] + e < 1.0) {
                ASSERT_EQ(unsure[k][d], plain_open[d]) << estimates[d] << " build " << k;
                ASSERT_EQ(codes[k][d], plain_code[d]) << estimates[d] << " build " << k;
            }
        }
    }
}

}  // namespace
}  // namespace Filterwerk
