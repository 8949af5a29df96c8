// The cut-out engine beside cv::grabCut (GC_INIT_WITH_MASK, one iteration) on
// the same trimap, at 1024 x 1024, single thread.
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

#include "cutout-engine/mask/Trimap.h"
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

std::vector<uint8_t> grabcut(GrabCutInput in) {
  cv::Mat background_model;
  cv::Mat foreground_model;
  cv::grabCut(in.bgr, in.mask, cv::Rect(), background_model, foreground_model, 1, cv::GC_INIT_WITH_MASK);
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

}  // namespace

int main(int argc, char** argv) {
  cv::setNumThreads(1);
  if (argc > 1 && std::strcmp(argv[1], "--memory") == 0) {
    for (int i = 0; i < 4; ++i) {
      measure_in_child(true, i);
      measure_in_child(false, i);
    }
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
