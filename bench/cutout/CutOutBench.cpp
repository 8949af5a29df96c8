// The cut-out engine beside cv::grabCut (GC_INIT_WITH_MASK) on the same
// trimap, single thread: synthetic scenes at 1024 x 1024 (one grabCut
// iteration), and real photos with hand-traced outlines, painted along the
// outline with a brush (grabCut with one and five iterations), at their own
// size and enlarged to 12 MP, where both are run on the picture reduced to
// the cut-out page's budget of 1024 x 1024 pixels and the mask is enlarged
// back, as the page does. BM_MinimumCut times the engine's minimum cut
// alone on those 12 MP photos, in bands over the cores against the search
// on one thread.
//
//   cutout_bench                 timings (Google Benchmark), with the IoU of
//                                each result against the true mask
//   cutout_bench --memory        the peak memory of each run, every run in a
//                                process of its own
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "bench/cutout/PhotoScenes.h"
#include "cutout-engine/color/ColorGmm.h"
#include "cutout-engine/mask/Trimap.h"
#include "cutout-engine/segmentation/ColorModels.h"
#include "cutout-engine/segmentation/NeighbourWeights.h"
#include "cutout-engine/segmentation/SeedSource.h"
#include "cutout-engine/segmentation/Segmentation.h"
#include "cutout-engine/tests/support/CutOutScene.h"
#include "cutout-engine/tests/support/EngineCalls.h"

namespace {

using namespace Maskwright;
using Testing::CutOutScene;

constexpr int32_t kSide = 1024;

// Built on first use, so that a measuring child holds only its own scene.
const CutOutScene& scene(int index) {
  static std::array<std::optional<CutOutScene>, 4> scenes;
  if (!scenes[index]) scenes[index] = Testing::make_scene(Testing::all_scene_kinds()[index], kSide, kSide);
  return *scenes[index];
}

// The engine's own trimap of the scene's paint, for grabCut's mask.
std::vector<uint8_t> trimap_of(const CutOutScene& s) {
  std::vector<uint8_t> paint = s.paint;
  std::vector<uint8_t> trimap(paint.size());
  build_trimap(Filterwerk::ImageView{paint.data(), s.height, s.width, s.width},
               Filterwerk::ImageView{trimap.data(), s.height, s.width, s.width},
               static_cast<int32_t>(static_cast<float>(s.brush_size) * 0.5f));
  return trimap;
}

struct GrabCutInput {
  cv::Mat bgr;
  cv::Mat mask;
};

GrabCutInput grabcut_input(const CutOutScene& s) {
  GrabCutInput in;
  const cv::Mat bgra(s.height, s.width, CV_8UC4, const_cast<uint8_t*>(s.bgra.data()));
  cv::cvtColor(bgra, in.bgr, cv::COLOR_BGRA2BGR);
  // The labels 0-3 are cv::GC_BGD, GC_FGD, GC_PR_BGD and GC_PR_FGD.
  std::vector<uint8_t> trimap = trimap_of(s);
  in.mask = cv::Mat(s.height, s.width, CV_8UC1, trimap.data()).clone();
  return in;
}

std::vector<uint8_t> grabcut(GrabCutInput in, int iterations = 1) {
  cv::Mat background_model;
  cv::Mat foreground_model;
  cv::grabCut(in.bgr, in.mask, cv::Rect(), background_model, foreground_model, iterations, cv::GC_INIT_WITH_MASK);
  std::vector<uint8_t> out(in.mask.total());
  for (size_t i = 0; i < out.size(); ++i) {
    const uint8_t label = in.mask.data[i];
    out[i] = label == cv::GC_FGD || label == cv::GC_PR_FGD ? 255 : 0;
  }
  return out;
}

void BM_Maskwright(benchmark::State& state) {
  const CutOutScene& s = scene(static_cast<int>(state.range(0)));
  Maskwright_SetTestSeed(1, 7);
  Testing::Refinement r;
  for (auto _ : state) {
    r = Testing::refine(s.bgra, s.paint, s.width, s.height, s.brush_size);
    benchmark::DoNotOptimize(r.smoothed.data());
  }
  state.SetLabel(s.name);
  state.counters["IoU"] = Testing::intersection_over_union(r.smoothed, s.truth);
}

void BM_GrabCut(benchmark::State& state) {
  const CutOutScene& s = scene(static_cast<int>(state.range(0)));
  const GrabCutInput in = grabcut_input(s);
  std::vector<uint8_t> out;
  for (auto _ : state) {
    GrabCutInput copy{in.bgr, in.mask.clone()};
    out = grabcut(copy);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetLabel(s.name);
  state.counters["IoU"] = Testing::intersection_over_union(out, s.truth);
}

BENCHMARK(BM_Maskwright)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GrabCut)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(3);

// --- real photos ---

constexpr int64_t kTwelveMegapixels = 12'000'000;
constexpr int64_t kPageBudget = 1024 * 1024;

// Photo `index`; kind 0 at its own size, 1 enlarged to 12 MP. Built on first
// use, so that a measuring child holds only its own photo.
const Bench::PhotoScene& photo(int index, int kind) {
  static std::array<std::array<std::optional<Bench::PhotoScene>, 2>, 3> photos;
  auto& slot = photos[index][kind];
  if (!slot) slot = Bench::load_photo(index, kind == 0 ? 0 : kTwelveMegapixels);
  return *slot;
}

// The photo and the paint reduced to the size the page works on, within its
// budget (the paint kept where its red byte would be 3 or more).
struct PageInput {
  std::vector<uint8_t> bgra;
  std::vector<uint8_t> paint;
  int32_t width = 0;
  int32_t height = 0;
  int32_t brush = 0;
};

PageInput reduced_as_the_page_does(const Bench::PhotoScene& s) {
  int32_t w = 0, h = 0;
  Bench::working_size(s.width, s.height, kPageBudget, w, h);
  if (w == s.width && h == s.height) return PageInput{s.bgra, s.paint, w, h, s.brush_size};
  const cv::Mat bgra(s.height, s.width, CV_8UC4, const_cast<uint8_t*>(s.bgra.data()));
  const cv::Mat paint(s.height, s.width, CV_8UC1, const_cast<uint8_t*>(s.paint.data()));
  cv::Mat small_bgra, small_paint;
  cv::resize(bgra, small_bgra, cv::Size(w, h), 0, 0, cv::INTER_AREA);
  cv::resize(paint, small_paint, cv::Size(w, h), 0, 0, cv::INTER_AREA);
  cv::threshold(small_paint, small_paint, 2, 255, cv::THRESH_BINARY);
  PageInput in;
  in.bgra.assign(small_bgra.data, small_bgra.data + small_bgra.total() * 4);
  in.paint.assign(small_paint.data, small_paint.data + small_paint.total());
  in.width = w;
  in.height = h;
  in.brush = static_cast<int32_t>(float(s.brush_size) * float(w) / float(s.width));
  return in;
}

// A cut of the photo at the size the page works on, the mask enlarged back
// to the photo's size, as the page does.
template <class Cut>
std::vector<uint8_t> cut_as_the_page_does(const Bench::PhotoScene& s, Cut cut) {
  PageInput in = reduced_as_the_page_does(s);
  std::vector<uint8_t> mask = cut(in.bgra, in.paint, in.width, in.height, in.brush);
  if (in.width == s.width && in.height == s.height) return mask;
  cv::Mat enlarged;
  cv::resize(cv::Mat(in.height, in.width, CV_8UC1, mask.data()), enlarged, cv::Size(s.width, s.height), 0, 0,
             cv::INTER_LINEAR);
  return std::vector<uint8_t>(enlarged.data, enlarged.data + enlarged.total());
}

std::vector<uint8_t> ours(const std::vector<uint8_t>& bgra, const std::vector<uint8_t>& paint, int32_t w, int32_t h,
                          int32_t brush) {
  return Testing::refine(bgra, paint, w, h, brush).smoothed;
}

std::vector<uint8_t> theirs(const std::vector<uint8_t>& bgra, const std::vector<uint8_t>& paint, int32_t w, int32_t h,
                            int32_t brush, int iterations) {
  CutOutScene s;
  s.width = w;
  s.height = h;
  s.bgra = bgra;
  s.paint = paint;
  s.brush_size = brush;
  return grabcut(grabcut_input(s), iterations);
}

std::vector<uint8_t> run_photo(const Bench::PhotoScene& s, int iterations) {
  return cut_as_the_page_does(s, [iterations](const auto& bgra, const auto& paint, int32_t w, int32_t h,
                                              int32_t brush) {
    return iterations == 0 ? ours(bgra, paint, w, h, brush) : theirs(bgra, paint, w, h, brush, iterations);
  });
}

// range(0): photo, range(1): 0 own size or 1 at 12 MP, range(2): 0 for the
// engine, else grabCut's iterations.
void BM_Photo(benchmark::State& state) {
  const Bench::PhotoScene& s = photo(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const int iterations = static_cast<int>(state.range(2));
  Maskwright_SetTestSeed(1, 7);
  std::vector<uint8_t> out;
  for (auto _ : state) {
    out = run_photo(s, iterations);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetLabel((iterations == 0 ? std::string("Maskwright ") : "grabCut x" + std::to_string(iterations) + " ") +
                 s.name);
  state.counters["IoU"] = Testing::intersection_over_union(out, s.truth);
}

void PhotoArguments(benchmark::internal::Benchmark* b) {
  for (int kind : {0, 1})
    for (int index = 0; index < 3; ++index)
      for (int iterations : {0, 1, 5}) b->Args({index, kind, iterations});
}
BENCHMARK(BM_Photo)->Apply(PhotoArguments)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)
    ->ReportAggregatesOnly(false);

// The minimum cut alone, in bands over the cores against the search on one
// thread, on the 12 MP photo reduced as the page does, with the models and
// trimap of the engine's cut. range(0): photo, range(1): bands (1 is the
// single-threaded reference). The graph is built in every timed run, the
// same for every number of bands; "differing" counts the labels that differ
// from the reference's.
void BM_MinimumCut(benchmark::State& state) {
  const PageInput in = reduced_as_the_page_does(photo(static_cast<int>(state.range(0)), 1));
  const auto bands = static_cast<int32_t>(state.range(1));
  const int32_t w = in.width;
  const int32_t h = in.height;
  const Testing::Refinement r = Testing::refine(in.bgra, in.paint, w, h, in.brush);
  std::vector<uint8_t> paint = in.paint;
  std::vector<uint8_t> trimap(paint.size());
  build_trimap(Filterwerk::ImageView{paint.data(), h, w, w}, Filterwerk::ImageView{trimap.data(), h, w, w},
               static_cast<int32_t>(static_cast<float>(in.brush) * 0.5f));
  const Filterwerk::ImageView lab{const_cast<uint8_t*>(r.lab.data()), h, w, w * 4};
  ColorGmm background;
  ColorGmm foreground;
  // The seed of the engine code linked here, not of the library's copy.
  SeedSource::set_test_seed(true, 7);
  SeedSource seeds;
  init_models(lab, Filterwerk::ImageView{trimap.data(), h, w, w}, background, foreground, seeds);
  const NeighbourWeights weights(contrast_beta(lab), kLinkGamma);

  std::vector<uint8_t> reference = trimap;
  cut_probable_pixels(lab, Filterwerk::ImageView{reference.data(), h, w, w}, background, foreground, weights, 1);
  std::vector<uint8_t> labels;
  for (auto _ : state) {
    state.PauseTiming();
    labels = trimap;
    state.ResumeTiming();
    cut_probable_pixels(lab, Filterwerk::ImageView{labels.data(), h, w, w}, background, foreground, weights, bands);
    benchmark::DoNotOptimize(labels.data());
  }
  int64_t differing = 0;
  for (size_t i = 0; i < labels.size(); ++i) differing += labels[i] != reference[i];
  state.SetLabel(photo(static_cast<int>(state.range(0)), 1).name + " at " + std::to_string(w) + " x " +
                 std::to_string(h));
  state.counters["differing"] = static_cast<double>(differing);
  SeedSource::set_test_seed(false, 0);
}
BENCHMARK(BM_MinimumCut)->ArgsProduct({{0, 1, 2}, {1, 2, 4, 8, 15}})->Unit(benchmark::kMillisecond)
    ->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(false);

int64_t status_kib(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) return std::stoll(line.substr(std::strlen(field)));
  }
  return -1;
}

// In a child process: builds the inputs, resets the peak to the current
// resident size, runs once and reports the peak and what the call added.
void measure_in_child(bool engine, int index) {
  const pid_t pid = fork();
  if (pid == 0) {
    const CutOutScene& s = scene(index);
    const GrabCutInput in = engine ? GrabCutInput{} : grabcut_input(s);
    std::ofstream("/proc/self/clear_refs") << "5";
    const int64_t before = status_kib("VmRSS:");
    if (engine) {
      benchmark::DoNotOptimize(Testing::refine(s.bgra, s.paint, s.width, s.height, s.brush_size).smoothed.data());
    } else {
      benchmark::DoNotOptimize(grabcut(GrabCutInput{in.bgr, in.mask.clone()}).data());
    }
    const int64_t peak = status_kib("VmHWM:");
    std::printf("%-12s %-40s peak %7.1f MB, added by the call %7.1f MB\n", engine ? "Maskwright" : "cv::grabCut",
                s.name.c_str(), peak / 1024.0, (peak - before) / 1024.0);
    std::fflush(stdout);
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
}

// The same for a photo, cut as the page does; iterations as BM_Photo's.
void measure_photo_in_child(int index, int kind, int iterations) {
  const pid_t pid = fork();
  if (pid == 0) {
    const Bench::PhotoScene& s = photo(index, kind);
    std::ofstream("/proc/self/clear_refs") << "5";
    const int64_t before = status_kib("VmRSS:");
    benchmark::DoNotOptimize(run_photo(s, iterations).data());
    const int64_t peak = status_kib("VmHWM:");
    const std::string who = iterations == 0 ? "Maskwright" : "grabCut x" + std::to_string(iterations);
    std::printf("%-12s %-40s peak %7.1f MB, added by the call %7.1f MB\n", who.c_str(), s.name.c_str(),
                peak / 1024.0, (peak - before) / 1024.0);
    std::fflush(stdout);
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
}

}  // namespace

int main(int argc, char** argv) {
  cv::setNumThreads(1);
  if (argc > 1 && std::strcmp(argv[1], "--memory") == 0) {
    for (int i = 0; i < 4; ++i) {
      measure_in_child(true, i);
      measure_in_child(false, i);
    }
    for (int kind : {0, 1})
      for (int index = 0; index < Bench::photo_count(); ++index)
        for (int iterations : {0, 1, 5}) measure_photo_in_child(index, kind, iterations);
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
