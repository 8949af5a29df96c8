/*
 * Checks the cut-out segmentation on drawn scenes and on random pictures. The scene tests send a
 * picture and its paint through Testing::refine and judge the returned masks by overlap with the
 * truth, by digest or pixel by pixel. The lower-level tests run the steps themselves in the order
 * the cut needs: labels, colour models, neighbour weights, then the cut, which overwrites the
 * labels it is given. Their references come from whole_graph_cut or from a cut in a single band.
 * Tests on the fixture run with a fixed engine seed, so their cuts can be repeated.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "cutout-engine/color/ColorGmm.h"
#include "cutout-engine/graph/FlowGraph.h"
#include "cutout-engine/mask/Trimap.h"
#include "cutout-engine/segmentation/ColorModels.h"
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
  // The seed lives in the engine, not in the fixture, so it would outlast the test. GoogleTest
  // runs TearDown even after a failed ASSERT, which is why the reset belongs there.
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
    // A control on the scene itself: an engine that handed the paint back unchanged would score
    // below 0.9 here and so fail the 0.95 bounds above.
    EXPECT_LT(Testing::intersection_over_union(s.paint, s.truth), 0.9) << "the paint alone must not pass";
  }
}

// FNV-1a of a mask: a digest to compare cuts with those recorded earlier.
uint64_t digest(const std::vector<uint8_t>& mask) {
  // The order is xor first, then multiply, with the product wrapping modulo 2^64. Swapping the two
  // steps would give other digests than the recorded ones. Width and height are not mixed in, so a
  // digest speaks only for the bytes in sequence.
  uint64_t h = 14695981039346656037ull;
  for (const uint8_t b : mask) h = (h ^ b) * 1099511628211ull;
  return h;
}

// The cuts of fixed strokes as the engine made them before its pixel graph
// kept its memory from one cut to the next: whatever cuts came before, of
// other strokes or of another size, each comes out the same to the bit.
TEST_F(SegmentationTest, CutsEqualTheRecordedOnesWhateverCameBefore) {
  struct Recorded {
    Testing::SceneKind kind;
    int32_t width, height;
    uint64_t refined, smoothed;
  };
  // The first and last rows are the same scene with the same digests, and a smaller picture comes
  // between them. Memory carried over from the smaller cut, or from other strokes, would show as a
  // mismatch in the last row.
  static constexpr Recorded kRecorded[] = {
      {Testing::SceneKind::DiscOnTexture, 256, 256, 0xc04422837b08c74a, 0xd4b877717b5ccee2},
      {Testing::SceneKind::TwoColourSubject, 256, 256, 0xe5e6e5b5d075fcbe, 0xb2011c9c26dd3f6a},
      {Testing::SceneKind::ThinPart, 256, 256, 0x370a22217a2dda05, 0x1f7fa2aacf77cf0},
      {Testing::SceneKind::TouchingBorder, 256, 256, 0x1c19288b9c907eeb, 0x481834536ed408be},
      {Testing::SceneKind::ThinPart, 200, 150, 0x575208acc653956d, 0x301fcb98c45bfbfc},
      {Testing::SceneKind::DiscOnTexture, 256, 256, 0xc04422837b08c74a, 0xd4b877717b5ccee2},
  };
  // The second pass starts with the scene that ended the first, so one cut also follows an
  // identical one, and the remaining rows run again after a full round of others.
  for (int pass = 0; pass < 2; ++pass) {
    for (const Recorded& r : kRecorded) {
      const Testing::CutOutScene s = Testing::make_scene(r.kind, r.width, r.height);
      SCOPED_TRACE(s.name + " " + std::to_string(r.width) + " pass " + std::to_string(pass));
      // SetUp seeds only once per test. Setting the seed again before each cut gives every row the
      // same start, whatever ran before it.
      Maskwright_SetTestSeed(1, 2026);
      const auto cut = Testing::refine(s.bgra, s.paint, s.width, s.height, s.brush_size);
      ASSERT_EQ(cut.shrink_code, OK);
      EXPECT_EQ(digest(cut.refined), r.refined);
      EXPECT_EQ(digest(cut.smoothed), r.smoothed);
    }
  }
}

TEST_F(SegmentationTest, RefinedMaskIsBinaryAndInsideThePaint) {
  const Testing::CutOutScene s = Testing::make_scene(Testing::SceneKind::ThinPart, 200, 150);
  const auto r = Testing::refine(s.bgra, s.paint, s.width, s.height, s.brush_size);
  ASSERT_EQ(r.shrink_code, OK);
  int64_t kept = 0;
  for (size_t i = 0; i < r.refined.size(); ++i) {
    ASSERT_TRUE(r.refined[i] == 0 || r.refined[i] == 255) << i;
    // Refinement may take paint away but not add to it, so an unpainted pixel has to come out 0.
    if (s.paint[i] == 0) {
      ASSERT_EQ(r.refined[i], 0) << i;
    }
    kept += r.refined[i] != 0;
  }
  // An all-zero mask would pass each check in the loop, so at least one pixel must survive.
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
    // Bytes fall into two separate ranges, 0 to 63 and 128 to 191, which gives the colour models
    // distinct groups to fit.
    for (auto& b : lab) b = static_cast<uint8_t>(rng() % 64 + (rng() % 2) * 128);
    std::vector<uint8_t> labels(static_cast<size_t>(w) * h);
    // Labels are drawn from 0 to 3 without regard to the picture. Values below 2 are the sure
    // ones, 2 and 3 the probable ones.
    for (auto& l : labels) l = static_cast<uint8_t>(rng() % 4);
    // segment_foreground writes its result into the labels it reads, so the input has to be copied
    // first.
    const std::vector<uint8_t> before = labels;
    SeedSource seeds;
    // The view takes height before width, then the bytes per row: w * 4 for the picture, w for the
    // labels. The iteration count is 1 to 3.
    segment_foreground(ImageView{lab.data(), h, w, w * 4}, ImageView{labels.data(), h, w, w},
                       1 + static_cast<int32_t>(rng() % 3), seeds);
    for (size_t i = 0; i < labels.size(); ++i) {
      // A probable pixel may change between 2 and 3, but it must not become sure.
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
  // The picture is 6 wide and 5 high with 24 bytes a row. Since all its bytes are 77, each colour
  // difference is 0, and beta must come out as 0 instead of a division by that zero mean.
  const Contrast c = contrast_beta(ImageView{lab.data(), 5, 6, 24});
  EXPECT_EQ(c.beta, 0.0);
  const NeighbourWeights weights(c, kLinkGamma);
  // At difference 0 a straight link carries 50. A diagonal neighbour lies √2 times as far away and
  // gets 50 / √2 = 35.35534.
  EXPECT_EQ(weights.straight(0), 50.0f);
  EXPECT_EQ(weights.diagonal(0), 35.35534f);
}

// The cut over the whole pixel graph, every pixel a node and a sure one tied
// to its terminal by 450, as the segmentation was first defined: the labels
// it gives the probable pixels.
std::vector<uint8_t> whole_graph_cut(const ImageView& lab, std::vector<uint8_t> labels, const ColorGmm& background,
                                     const ColorGmm& foreground, const NeighbourWeights& weights) {
  // The labels arrive by value, so the caller's copy stays as given and this one becomes the
  // result.
  const int32_t w = lab.width;
  const int32_t h = lab.height;
  FlowGraph g;
  // Each pixel makes at most four links, to its left, upper left, upper and upper right
  // neighbours, and each link counts as two directed edges. A 3 x 2 picture reserves 2 * 24 + 2 =
  // 50 and uses 22. The int64_t keeps the product from overflowing.
  g.reserve(w * h, 2 * (4 * int64_t{w} * h) + 2);
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      // Nodes are added in raster order, so v is also the pixel's index y * w + x. Reading
      // labels[v] and linking to v - 1 or v - w rely on that.
      const int32_t v = g.add_node();
      const uint8_t label = labels[static_cast<size_t>(v)];
      // Pixels are packed three bytes apart, although the callers' rows are w * 4 bytes long.
      const uint8_t* p = lab.row(y) + 3 * x;
      if (label == kProbableBackground || label == kProbableForeground) {
        const ColorSample c = lab_sample(lab.row(y), x);
        // The costs go in crosswise: a pixel that ends on the source side counts as foreground and
        // has its sink link cut, so the foreground's cost has to sit on the sink link.
        g.set_terminal_weights(v, data_cost(background.density(c)), data_cost(foreground.density(c)));
      } else if (label == kSureBackground) {
        // Eight links at colour difference 0 add up to 4 * 50 + 4 * 35.36 = 341.4, less than the
        // 450 of the terminal, so cutting a sure pixel loose from its terminal does not pay.
        g.set_terminal_weights(v, 0, kSureCapacity);
      } else {
        g.set_terminal_weights(v, kSureCapacity, 0);
      }
      // Both directions get the same capacity, so separating two pixels costs the same whichever
      // of them is foreground.
      auto link = [&](int32_t u, const uint8_t* q, bool diagonal) {
        const int32_t d2 = colour_distance2(p, q);
        const float c = diagonal ? weights.diagonal(d2) : weights.straight(d2);
        g.add_edge_pair(v, u, c, c);
      };
      // Links go only to pixels already added, so both nodes exist and each neighbouring pair is
      // linked once. The tests on x and y keep the links inside the picture.
      if (x > 0) link(v - 1, p - 3, false);
      if (x > 0 && y > 0) link(v - w - 1, lab.row(y - 1) + 3 * (x - 1), true);
      if (y > 0) link(v - w, lab.row(y - 1) + 3 * x, false);
      if (x < w - 1 && y > 0) link(v - w + 1, lab.row(y - 1) + 3 * (x + 1), true);
    }
  }
  // The sides can be read only after the flow has been computed.
  g.max_flow();
  for (size_t i = 0; i < labels.size(); ++i) {
    if (labels[i] == kProbableBackground || labels[i] == kProbableForeground) {
      labels[i] = g.on_source_side(static_cast<int32_t>(i)) ? kProbableForeground : kProbableBackground;
    }
  }
  return labels;
}

// Only the probable pixels are nodes of the cut; the sure ones stand in as
// terminal capacities of their probable neighbours. The labels must be those
// of the cut over the whole graph: on random pictures, with random sure and
// probable regions side by side and pixels of every label touching.
TEST_F(SegmentationTest, CutOfTheProbablePixelsEqualsTheCutOfTheWholeGraph) {
  std::mt19937 rng(31);
  int64_t probable = 0;
  int64_t differing = 0;
  for (int round = 0; round < 30; ++round) {
    const auto w = static_cast<int32_t>(8 + rng() % 40);
    const auto h = static_cast<int32_t>(8 + rng() % 40);
    std::vector<uint8_t> lab(static_cast<size_t>(w) * h * 4);
    for (auto& b : lab) b = static_cast<uint8_t>(rng() % 96 + (rng() % 2) * 96);
    // Blocks of labels, and single pixels of any label strewn among them.
    std::vector<uint8_t> labels(static_cast<size_t>(w) * h);
    const int block = 2 + static_cast<int>(rng() % 6);
    // The extra block in each direction covers a remainder: with w = 10 and block = 4 there are 10
    // / 4 + 1 = 3 blocks, and column 9 falls in block 2.
    std::vector<uint8_t> block_label(static_cast<size_t>((w / block + 1) * (h / block + 1)));
    for (auto& l : block_label) l = static_cast<uint8_t>(rng() % 4);
    for (int32_t y = 0; y < h; ++y) {
      for (int32_t x = 0; x < w; ++x) {
        uint8_t& l = labels[static_cast<size_t>(y) * w + x];
        l = block_label[static_cast<size_t>((y / block) * (w / block + 1) + x / block)];
        // About one pixel in eight is drawn again, which puts sure and probable labels next to
        // each other inside the blocks too.
        if (rng() % 8 == 0) l = static_cast<uint8_t>(rng() % 4);
      }
    }
    const ImageView lab_view{lab.data(), h, w, w * 4};
    ColorGmm background;
    ColorGmm foreground;
    SeedSource seeds;
    const std::vector<uint8_t> given = labels;
    const SampleCounts counts = init_models(lab_view, ImageView{labels.data(), h, w, w}, background, foreground, seeds);
    // Without samples on one side there is no model to take a density from, so the round is
    // skipped.
    if (counts.background == 0 || counts.foreground == 0) continue;
    const NeighbourWeights weights(contrast_beta(lab_view), kLinkGamma);
    // Both cuts get the same models and weights, so a difference can come only from how the graph
    // is built and solved.
    const std::vector<uint8_t> expected = whole_graph_cut(lab_view, given, background, foreground, weights);
    cut_probable_pixels(lab_view, ImageView{labels.data(), h, w, w}, background, foreground, weights);
    for (size_t i = 0; i < labels.size(); ++i) {
      if (given[i] < 2) {
        ASSERT_EQ(labels[i], given[i]);
        continue;
      }
      ++probable;
      differing += labels[i] != expected[i];
    }
  }
  // Guards against rounds being skipped until hardly anything was compared.
  ASSERT_GT(probable, 1000);
  EXPECT_EQ(differing, 0) << "of " << probable << " probable pixels";
}

// The cut in bands of rows must label every probable pixel as the search on
// one thread does, on the scenes' rings of probable pixels, which cross
// every band edge, and for numbers of bands that put the edges elsewhere.
TEST_F(SegmentationTest, CutInBandsEqualsTheSingleThreadedCut) {
  const struct {
    Testing::SceneKind kind;
    int32_t width, height;
  } scenes[] = {
      {Testing::SceneKind::DiscOnTexture, 400, 300},  {Testing::SceneKind::TwoColourSubject, 400, 300},
      {Testing::SceneKind::ThinPart, 400, 300},       {Testing::SceneKind::TouchingBorder, 400, 300},
      {Testing::SceneKind::DiscOnTexture, 1024, 768},
  };
  for (const auto& scene : scenes) {
    const Testing::CutOutScene s = Testing::make_scene(scene.kind, scene.width, scene.height);
    const int32_t w = s.width;
    const int32_t h = s.height;
    SCOPED_TRACE(s.name + " at " + std::to_string(w) + " x " + std::to_string(h));
    const Testing::Refinement r = Testing::refine(s.bgra, s.paint, w, h, s.brush_size);
    // Only the Lab picture of this refinement is used below, so only the code of the reading step
    // matters.
    ASSERT_EQ(r.read_code, OK);
    std::vector<uint8_t> paint = s.paint;
    std::vector<uint8_t> trimap(paint.size());
    // The radius is half the brush size cut to a whole number, so a brush of 15 would give 7.
    build_trimap(ImageView{paint.data(), h, w, w}, ImageView{trimap.data(), h, w, w},
                 static_cast<int32_t>(static_cast<float>(s.brush_size) * 0.5f));
    // The view takes a non-const pointer while r is const. All the cuts below share these pixels,
    // so a step that wrote to them would spoil the comparison.
    const ImageView lab{const_cast<uint8_t*>(r.lab.data()), h, w, w * 4};
    ColorGmm background;
    ColorGmm foreground;
    SeedSource seeds;
    init_models(lab, ImageView{trimap.data(), h, w, w}, background, foreground, seeds);
    const NeighbourWeights weights(contrast_beta(lab), kLinkGamma);

    // A cut overwrites its labels, so the reference and each banded run start from their own copy
    // of the trimap.
    std::vector<uint8_t> reference = trimap;
    cut_probable_pixels(lab, ImageView{reference.data(), h, w, w}, background, foreground, weights, 1);
    // 300 rows do not divide evenly by 8, while 768 rows divide by all three counts, so equal and
    // unequal shares of rows both occur.
    for (const int32_t bands : {2, 3, 8}) {
      std::vector<uint8_t> banded = trimap;
      cut_probable_pixels(lab, ImageView{banded.data(), h, w, w}, background, foreground, weights, bands);
      int64_t differing = 0;
      for (size_t i = 0; i < banded.size(); ++i) differing += banded[i] != reference[i];
      EXPECT_EQ(differing, 0) << "pixels in " << bands << " bands";
    }
  }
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
  // In the first case no foreground sample exists. In the second, brush 1 halves to 0.5 and is cut
  // to radius 0, so no pixel becomes band and background has no sample.
  const Case cases[] = {
      {"nothing painted", 0, 30, 0},
      {"everything painted, no band: no background sample", 255, 1, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> paint(static_cast<size_t>(w) * h, c.paint);
    // Only one capture of stdout can be active at a time, so it is ended right after the call and
    // before the ASSERT, which could otherwise leave the test with the capture still open.
    testing::internal::CaptureStdout();
    const auto r = Testing::refine(bgra, paint, w, h, c.brush);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(r.shrink_code, OK);
    EXPECT_EQ(r.refined, std::vector<uint8_t>(paint.size(), c.expected));
  }
}

}  // namespace
}  // namespace Maskwright
