#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "cutout-engine/segmentation/NeighbourWeights.h"
#include "cutout-engine/segmentation/Segmentation.h"
#include "cutout-engine/tests/support/CutOutScene.h"
#include "cutout-engine/tests/support/EngineCalls.h"

namespace Maskwright {
namespace {

using Filterwerk::ImageView;

// Fixes the engine's seed for one test and restores the random device.
class SeededTest : public testing::Test {
protected:
  void SetUp() override { Maskwright_SetTestSeed(1, 2026); }
  void TearDown() override { Maskwright_SetTestSeed(0, 0); }
};

using SegmentationTest = SeededTest;

TEST_F(SegmentationTest, SyntheticScenesAreCutOutClosely) {
  for (Testing::SceneKind kind : Testing::all_scene_kinds()) {
    const Testing::CutOutScene s = Testing::make_scene(kind, 256, 256);
    SCOPED_TRACE(s.name);
    const auto r = Testing::refine(s.bgra, s.paint, s.width, s.height, s.brush_size);
    ASSERT_EQ(r.shrink_code, OK);
    EXPECT_GT(Testing::intersection_over_union(r.refined, s.truth), 0.95);
    EXPECT_GT(Testing::intersection_over_union(r.smoothed, s.truth), 0.95);
    EXPECT_LT(Testing::intersection_over_union(s.paint, s.truth), 0.9) << "the paint alone must not pass";
  }
}

TEST_F(SegmentationTest, RefinedMaskIsBinaryAndInsideThePaint) {
  const Testing::CutOutScene s = Testing::make_scene(Testing::SceneKind::ThinPart, 200, 150);
  const auto r = Testing::refine(s.bgra, s.paint, s.width, s.height, s.brush_size);
  ASSERT_EQ(r.shrink_code, OK);
  int64_t kept = 0;
  for (size_t i = 0; i < r.refined.size(); ++i) {
    ASSERT_TRUE(r.refined[i] == 0 || r.refined[i] == 255) << i;
    if (s.paint[i] == 0) {
      ASSERT_EQ(r.refined[i], 0) << i;
    }
    kept += r.refined[i] != 0;
  }
  EXPECT_GT(kept, 0);
  // The same seed gives the same mask.
  EXPECT_EQ(Testing::refine(s.bgra, s.paint, s.width, s.height, s.brush_size).refined, r.refined);
}

TEST_F(SegmentationTest, SureLabelsNeverChange) {
  std::mt19937 rng(9);
  for (int round = 0; round < 40; ++round) {
    const auto w = static_cast<int32_t>(2 + rng() % 20);
    const auto h = static_cast<int32_t>(2 + rng() % 20);
    std::vector<uint8_t> lab(static_cast<size_t>(w) * h * 4);
    for (auto& b : lab) b = static_cast<uint8_t>(rng() % 64 + (rng() % 2) * 128);
    std::vector<uint8_t> labels(static_cast<size_t>(w) * h);
    for (auto& l : labels) l = static_cast<uint8_t>(rng() % 4);
    const std::vector<uint8_t> before = labels;
    SeedSource seeds;
    segment_foreground(ImageView{lab.data(), h, w, w * 4}, ImageView{labels.data(), h, w, w},
                       1 + static_cast<int32_t>(rng() % 3), seeds);
    for (size_t i = 0; i < labels.size(); ++i) {
      if (before[i] < 2) {
        ASSERT_EQ(labels[i], before[i]) << "round " << round;
      } else {
        ASSERT_TRUE(labels[i] == 2 || labels[i] == 3) << "round " << round;
      }
    }
    // No iteration: the labels stay as the trimap gave them.
    std::vector<uint8_t> untouched = before;
    segment_foreground(ImageView{lab.data(), h, w, w * 4}, ImageView{untouched.data(), h, w, w}, 0, seeds);
    ASSERT_EQ(untouched, before);
  }
}

TEST(SegmentationWeightsTest, FlatPictureLinksEveryNeighbourAlike) {
  std::vector<uint8_t> lab(6 * 5 * 4, 77);
  const Contrast c = contrast_beta(ImageView{lab.data(), 5, 6, 24});
  EXPECT_EQ(c.beta, 0.0);
  const NeighbourWeights weights(c, kLinkGamma);
  EXPECT_EQ(weights.straight(0), 50.0f);
  EXPECT_EQ(weights.diagonal(0), 35.35534f);
}

TEST_F(SegmentationTest, SidesWithoutSamplesGiveTheTrimapsForeground) {
  const int32_t w = 12;
  const int32_t h = 10;
  std::vector<uint8_t> bgra(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < bgra.size(); ++i) bgra[i] = static_cast<uint8_t>(i * 37);
  struct Case {
    const char* name;
    uint8_t paint;
    int32_t brush;
    uint8_t expected;
  };
  const Case cases[] = {
      {"nothing painted", 0, 30, 0},
      {"everything painted, no band: no background sample", 255, 1, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> paint(static_cast<size_t>(w) * h, c.paint);
    testing::internal::CaptureStdout();
    const auto r = Testing::refine(bgra, paint, w, h, c.brush);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(r.shrink_code, OK);
    EXPECT_EQ(r.refined, std::vector<uint8_t>(paint.size(), c.expected));
  }
}

}  // namespace
}  // namespace Maskwright
