/*
 * Checks the colour models from their statistics to the capacities derived from them. Samples are
 * accumulated into a ColorGmm and become usable after estimate(), while init_models does the whole
 * job from a labelled picture and a SeedSource. The remaining tests cover the choice of component
 * and seed, the finite range of data_cost and the repeatability of the random draws.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "cutout-engine/color/ColorGmm.h"
#include "cutout-engine/segmentation/ColorModels.h"
#include "cutout-engine/segmentation/Segmentation.h"

namespace Maskwright {
namespace {

using Filterwerk::ImageView;

TEST(MixtureModelTest, OneColourSideGetsAnInvertibleComponent) {
  ColorGmm gmm;
  for (int i = 0; i < 10; ++i) gmm.accumulate(2, {100, 120, 140});
  gmm.estimate();
  EXPECT_EQ(gmm.weight[2], 1.0f);
  for (int i : {0, 1, 3, 4}) EXPECT_EQ(gmm.weight[i], 0.0f);
  // The zero covariance gets 0.01 on its diagonal: determinant about 1e-6.
  EXPECT_NEAR(gmm.determinant[2], 1e-6, 1e-9);
  // The inverse of a diagonal 0.01 is 100, so even one step of colour away the density falls
  // steeply.
  EXPECT_NEAR(gmm.inverse[2][0], 100.0, 1e-3);
  EXPECT_GT(gmm.density({100, 120, 140}), gmm.density({101, 120, 140}));
}

TEST(MixtureModelTest, ComponentChoiceFollowsItsRules) {
  ColorGmm gmm;
  for (int c = 0; c < 2; ++c) {
    // Component 0 learns 49, 50 and 51 in the first channel and component 1 learns 149, 150 and
    // 151. The other two channels do not vary.
    for (float v : {-1.0f, 0.0f, 1.0f}) gmm.accumulate(c, {50.0f + 100 * c + v, 50, 50});
  }
  gmm.estimate();
  EXPECT_EQ(gmm.best_component({52, 50, 50}), 0);
  EXPECT_EQ(gmm.best_component({148, 50, 50}), 1);
  // Every density underflows to 0 far from both means: component 0.
  EXPECT_EQ(gmm.component_density(1, {255, 255, 255}), 0.0);
  EXPECT_EQ(gmm.best_component({255, 255, 255}), 0);

  // Equal distances: the later seed wins, so five seeds drawn on one sample
  // send every sample to component 4.
  const Seeds same{{{10, 10, 10}, {10, 10, 10}, {10, 10, 10}, {10, 10, 10}, {10, 10, 10}}};
  EXPECT_EQ(nearest_seed({200, 0, 0}, same), 4);
  const Seeds spread{{{0, 0, 0}, {50, 0, 0}, {100, 0, 0}, {150, 0, 0}, {200, 0, 0}}};
  EXPECT_EQ(nearest_seed({60, 0, 0}, spread), 1);
  // 75 lies 25 from both the seed at 50 and the one at 100, so the tie goes to index 2.
  EXPECT_EQ(nearest_seed({75, 0, 0}, spread), 2);
}

TEST(MixtureModelTest, CapacitiesStayFiniteForEveryLikelihood) {
  // Apart from the NaN these ascend, as the comparison with the previous cost needs. The costs run
  // from about 744.4 for 0 down to about -709.8 for infinity.
  const double likelihoods[] = {0.0, std::numeric_limits<double>::quiet_NaN(),
                                std::numeric_limits<double>::denorm_min(), 1e-300, 1.0, 1e6,
                                std::numeric_limits<double>::infinity()};
  float previous = std::numeric_limits<float>::infinity();
  for (double l : likelihoods) {
    const float cost = data_cost(l);
    EXPECT_TRUE(std::isfinite(cost)) << l;
    // A NaN has no place in the order, so only its finiteness is checked.
    if (!std::isnan(l)) {
      // Equality must be allowed: 0 is raised to the smallest positive double and so costs the
      // same as the next entry.
      EXPECT_LE(cost, previous) << "costs fall as likelihoods grow, at " << l;
      previous = cost;
    }
  }
  EXPECT_EQ(data_cost(1.0), 0.0f);
  EXPECT_EQ(data_cost(0.0), data_cost(std::numeric_limits<double>::denorm_min()));
}

// The views point into the vectors of this object, so it must outlive them and the vectors must
// not be resized while a view is in use.
struct Picture {
  int32_t width, height;
  std::vector<uint8_t> lab;     // triples, stride width x 4
  std::vector<uint8_t> labels;
  ImageView lab_view() { return ImageView{lab.data(), height, width, width * 4}; }
  ImageView label_view() { return ImageView{labels.data(), height, width, width}; }
};

Picture picture(const std::vector<uint8_t>& labels, int32_t width) {
  Picture p{width, static_cast<int32_t>(labels.size()) / width, std::vector<uint8_t>(labels.size() * 4, 0), labels};
  // Only the first channel varies, in steps of 9, which stay distinct within a byte up to 29
  // pixels. At width 2, pixel 3 writes 27 to byte 1 * 2 * 4 + 1 * 3 = 11.
  for (size_t i = 0; i < labels.size(); ++i) p.lab[(i / width) * width * 4 + (i % width) * 3] = static_cast<uint8_t>(i * 9);
  return p;
}

TEST(MixtureModelTest, EmptySidesAreReportedAndLeaveTheirModelEmpty) {
  struct Case {
    const char* name;
    std::vector<uint8_t> labels;
    const char* message;
  };
  // Labels 0 and 2 are samples of the background, 1 and 3 of the foreground. The probable labels
  // count as well, so a side is empty only when both of its labels are absent.
  const Case cases[] = {
      {"both sides", {0, 2, 1, 3}, ""},
      {"no foreground", {0, 2, 0, 2}, "fgdSamples is empty"},
      {"no background", {1, 3, 3, 1}, "bgdSamples is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Picture p = picture(c.labels, 2);
    ColorGmm background;
    ColorGmm foreground;
    SeedSource seeds;
    // The note on an empty side goes to standard output, so the capture must start before
    // init_models runs.
    testing::internal::CaptureStdout();
    const SampleCounts counts = init_models(p.lab_view(), p.label_view(), background, foreground, seeds);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.message);
    EXPECT_EQ(counts.background + counts.foreground, 4);
    EXPECT_EQ(background.total, counts.background);
    EXPECT_EQ(foreground.total, counts.foreground);
  }
}

TEST(MixtureModelTest, TestSeedMakesTheSeedingRepeatable) {
  auto draws = [] {
    // A SeedSource reads the test seed when constructed, so each run of draws needs a fresh one to
    // start the sequence again.
    SeedSource source;
    std::vector<int64_t> all;
    for (int i = 0; i < 4; ++i) {
      const auto picks = seed_components(1000, source);
      all.insert(all.end(), picks.begin(), picks.end());
    }
    return all;
  };
  SeedSource::set_test_seed(true, 42);
  const auto first = draws();
  const auto second = draws();
  SeedSource::set_test_seed(true, 43);
  const auto third = draws();
  // The test seed is global to the process, so it is switched off before the checks to keep it
  // from reaching later tests.
  SeedSource::set_test_seed(false, 0);
  EXPECT_EQ(first, second);
  EXPECT_NE(first, third);
  for (int64_t pick : first) {
    EXPECT_GE(pick, 0);
    EXPECT_LT(pick, 1000);
  }
  // A side of one sample: every seed is that sample.
  SeedSource source;
  for (int64_t pick : seed_components(1, source)) EXPECT_EQ(pick, 0);
}

}  // namespace
}  // namespace Maskwright
