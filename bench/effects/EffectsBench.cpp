// Engine operations beside OpenCV on the same pictures, one thread each.
//
// Sizes: 12 MP (4000 x 3000) and the program's working size (2048 x 2048).
// Statics/<name> runs a whole static (call frame and core); Frame/... the
// call frame alone (array checks, conversion in, the copy, conversion out),
// so a core's time is the difference.
//
// The engine's benchmarks take a second argument, isa: the instruction-level
// cap they run under (0 plain, 1 AVX2, 2 AVX-512, as far as the processor
// goes), so every form of an operation is timed in the same run.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "effects-engine/primitives/ByteLookup.h"
#include "effects-engine/primitives/CallFrame.h"
#include "effects-engine/primitives/ColorMatrix.h"
#include "effects-engine/primitives/LookupTables.h"
#include "effects-engine/primitives/FloatPlanes.h"
#include "effects-engine/src/warp/Resampler.h"
#include "effects-engine/src/shared/SharedFilters.h"
#include "effects-engine/src/statics/SlotTable.h"
#include "effects-engine/src/statics/StaticFrame.h"
#include "effects-engine/src/tone/ToneCurves.h"
#include "support/StaticInvoker.h"
#include "support/TestImages.h"
#include "IsaLevels.h"

namespace Filterwerk {
namespace {

struct Size {
    int32_t width, height;
};
constexpr Size kSizes[] = {{4000, 3000}, {2048, 2048}};

// A picture with smooth gradients and noise, so that branches and tables see
// realistic data.
const std::vector<uint8_t>& picture(Size size)
{
    static std::vector<std::vector<uint8_t>> cache(2);
    const int index = size.width == 4000 ? 0 : 1;
    std::vector<uint8_t>& bytes = cache[index];
    if (bytes.empty()) {
        bytes = Test::random_bytes(static_cast<size_t>(size.width) * size.height * 4, 7);
        for (int32_t y = 0; y < size.height; ++y) {
            for (int32_t x = 0; x < size.width; ++x) {
                uint8_t* p = &bytes[(static_cast<size_t>(y) * size.width + x) * 4];
                p[0] = static_cast<uint8_t>((x * 255 / size.width + p[0] / 8) & 0xFF);
                p[1] = static_cast<uint8_t>((y * 255 / size.height + p[1] / 8) & 0xFF);
                p[2] = static_cast<uint8_t>(((x + y) * 255 / (size.width + size.height) + p[2] / 8) & 0xFF);
                p[3] = 255;
            }
        }
    }
    return bytes;
}

Size size_of(const benchmark::State& state) { return kSizes[state.range(0)]; }

void set_label(benchmark::State& state, Size size, const char* isa = nullptr)
{
    state.SetLabel(std::to_string(size.width) + "x" + std::to_string(size.height) +
                   (isa != nullptr ? std::string(" ") + isa : std::string()));
    state.SetBytesProcessed(state.iterations() * int64_t{size.width} * size.height * 4);
}

// --- memory bandwidth limit ---

void Memcpy(benchmark::State& state)
{
    const Size size = size_of(state);
    const std::vector<uint8_t>& in = picture(size);
    std::vector<uint8_t> out(in.size());
    for (auto _ : state) {
        std::memcpy(out.data(), in.data(), in.size());
        benchmark::ClobberMemory();
    }
    set_label(state, size);
}

void CvLut(benchmark::State& state)
{
    const Size size = size_of(state);
    std::vector<uint8_t> in = picture(size);
    cv::Mat src(size.height, size.width, CV_8UC4, in.data()), dst;
    cv::Mat lut(1, 256, CV_8UC1);
    for (int i = 0; i < 256; ++i) {
        lut.at<uint8_t>(i) = static_cast<uint8_t>(255 - i);
    }
    for (auto _ : state) {
        cv::LUT(src, lut, dst);
    }
    set_label(state, size);
}

// Sepia's closest OpenCV routine: a colour matrix over every pixel.
void CvSepia(benchmark::State& state)
{
    const Size size = size_of(state);
    std::vector<uint8_t> in = picture(size);
    cv::Mat src(size.height, size.width, CV_8UC4, in.data()), dst;
    // Blue, green, red from the classic sepia weights; alpha kept.
    const cv::Matx44f sepia(0.131f, 0.534f, 0.272f, 0.0f, 0.168f, 0.686f, 0.349f, 0.0f, 0.189f, 0.769f, 0.393f, 0.0f,
                            0.0f, 0.0f, 0.0f, 1.0f);
    for (auto _ : state) {
        cv::transform(src, dst, sepia);
    }
    set_label(state, size);
}

// --- single shared stages over the whole picture, into a picture of its own ---

// Runs pass(source, destination) over the picture of the state's size,
// under the cap of its second argument when it is `capped`.
template <bool capped = true, class Pass>
void run_stage(benchmark::State& state, Pass&& pass)
{
    const std::optional<BenchIsa::Scope> isa = capped ? std::optional<BenchIsa::Scope>(std::in_place, state, 1)
                                                      : std::nullopt;
    const Size size = size_of(state);
    const std::vector<uint8_t>& in = picture(size);
    std::vector<uint8_t> out(in.size());
    const ImageView s = array_view(in.data(), size.width, size.height);
    const ImageView d = array_view(out.data(), size.width, size.height);
    for (auto _ : state) {
        pass(s, d);
        benchmark::ClobberMemory();
    }
    set_label(state, size, isa ? isa->name() : nullptr);
}

const uint8_t* inverting_table()
{
    static const auto table = [] {
        std::array<uint8_t, 256> t{};
        for (int i = 0; i < 256; ++i) {
            t[i] = static_cast<uint8_t>(255 - i);
        }
        return t;
    }();
    return table.data();
}

// The first selective colour of the retro look.
const int16_t* const* lift_adjustments()
{
    static const int16_t reds[4] = {7, 13, 17, 0}, yellows[4] = {-8, 25, -5, 0}, whites[4] = {0, 0, -3, 0},
                         neutrals[4] = {11, -5, 10, 0}, blacks[4] = {0, 0, 0, 1};
    static const int16_t* const adjust[9] = {reds,    yellows, nullptr,  nullptr, nullptr,
                                             nullptr, whites,  neutrals, blacks};
    return adjust;
}

void EngineLut(benchmark::State& state)
{
    const uint8_t* t = inverting_table();
    run_stage(state, [&](const ImageView& s, const ImageView& d) { apply_luts4(&s, &d, nullptr, t, t, t); });
}

// The same through the portable loop, whatever the processor.
void EngineLutPlain(benchmark::State& state)
{
    const uint8_t* t = inverting_table();
    run_stage<false>(state, [&](const ImageView& s, const ImageView& d) {
        for (int32_t y = 0; y < s.height; ++y) {
            byte_lookup_detail::plain_row4(s.row(y), d.row(y), s.width, nullptr, t, t, t);
        }
    });
}

void EngineSelectiveColour(benchmark::State& state)
{
    run_stage(state, [](const ImageView& s, const ImageView& d) {
        selective_color(&s, &d, lift_adjustments(), true, nullptr);
    });
}

void EngineSelectiveColourPlain(benchmark::State& state)
{
    const SelectiveColour colour(lift_adjustments(), true);
    run_stage<false>(state, [&](const ImageView& s, const ImageView& d) {
        for (int32_t y = 0; y < s.height; ++y) {
            colour.plain_row(s.row(y), d.row(y), s.width);
        }
    });
}

void EngineColorMatrix(benchmark::State& state)
{
    const int16_t warm[16] = {100, 0, 0, 0, 0, 100, 0, 14, 0, 0, 100, 14, 0, 0, 0, 72};
    run_stage(state, [&](const ImageView& s, const ImageView& d) { color_matrix4x4(&s, &d, warm, 100); });
}

// --- call frame ---

void FrameByteReversal(benchmark::State& state)
{
    const Size size = size_of(state);
    std::vector<uint8_t> bytes = picture(size);
    const ImageView view = array_view(bytes.data(), size.width, size.height);
    for (auto _ : state) {
        reverse_pixel_bytes(view, view);
        benchmark::ClobberMemory();
    }
    set_label(state, size);
}

void FrameWhole(benchmark::State& state)
{
    const Size size = size_of(state);
    const std::vector<uint8_t>& in = picture(size);
    std::vector<uint8_t> out(in.size());
    for (auto _ : state) {
        StaticCall call;
        call.push(static_cast<uint32_t>(in.size()));
        call.push(in.data());
        call.push(size.width);
        call.push(size.height);
        call.push(static_cast<uint32_t>(out.size()));
        call.push(out.data());
        call.push(size.width);
        call.push(size.height);
        run_effect(call, [](FrameImages&) { return 0; });
        benchmark::ClobberMemory();
    }
    set_label(state, size);
}

// --- resampling, colour planes, blurs ---

void EngineResizeHalf(benchmark::State& state)
{
    const BenchIsa::Scope isa(state, 1);
    const Size size = size_of(state);
    std::vector<uint8_t> in = picture(size);
    Test::TestImage out(size.width / 2 + 1, size.height / 2 + 1);
    ImageView s = array_view(in.data(), size.width, size.height), d = out.view();
    for (auto _ : state) {
        resize_image(&s, &d);
    }
    set_label(state, size, isa.name());
}

void CvResizeHalf(benchmark::State& state)
{
    const Size size = size_of(state);
    std::vector<uint8_t> in = picture(size);
    cv::Mat src(size.height, size.width, CV_8UC4, in.data()), dst;
    for (auto _ : state) {
        cv::resize(src, dst, cv::Size(size.width / 2 + 1, size.height / 2 + 1), 0, 0, cv::INTER_CUBIC);
    }
    set_label(state, size);
}

void EngineGrey(benchmark::State& state)
{
    const BenchIsa::Scope isa(state, 1);
    const Size size = size_of(state);
    std::vector<uint8_t> in = picture(size);
    ImageView s = array_view(in.data(), size.width, size.height);
    for (auto _ : state) {
        PixelBuffer grey = gray_plane(&s);
        benchmark::DoNotOptimize(grey.view().data);
    }
    set_label(state, size, isa.name());
}

void CvGrey(benchmark::State& state)
{
    const Size size = size_of(state);
    std::vector<uint8_t> in = picture(size);
    cv::Mat src(size.height, size.width, CV_8UC4, in.data()), dst;
    for (auto _ : state) {
        cv::cvtColor(src, dst, cv::COLOR_BGRA2GRAY);
    }
    set_label(state, size);
}

void EngineYCrCb(benchmark::State& state)
{
    const BenchIsa::Scope isa(state, 1);
    const Size size = size_of(state);
    std::vector<uint8_t> in = picture(size);
    ImageView s = array_view(in.data(), size.width, size.height);
    const size_t n = static_cast<size_t>(size.width) * size.height;
    std::vector<uint8_t> y(n), cr(n), cb(n);
    for (auto _ : state) {
        ycrcb_planes(&s, y.data(), cr.data(), cb.data());
        benchmark::ClobberMemory();
    }
    set_label(state, size, isa.name());
}

void CvYCrCb(benchmark::State& state)
{
    const Size size = size_of(state);
    std::vector<uint8_t> in = picture(size);
    cv::Mat src(size.height, size.width, CV_8UC4, in.data()), dst;
    for (auto _ : state) {
        cv::cvtColor(src, dst, cv::COLOR_BGR2YCrCb);
    }
    set_label(state, size);
}

void EngineBoxBlur5(benchmark::State& state)
{
    const BenchIsa::Scope isa(state, 1);
    const Size size = size_of(state);
    std::vector<uint8_t> in = picture(size);
    Test::TestImage out(size.width, size.height);
    ImageView s = array_view(in.data(), size.width, size.height), d = out.view();
    for (auto _ : state) {
        box_blur(&s, &d, 0, 0, 5, 5, nullptr, 0, 1, nullptr);
    }
    set_label(state, size, isa.name());
}

void CvBlur5(benchmark::State& state)
{
    const Size size = size_of(state);
    std::vector<uint8_t> in = picture(size);
    cv::Mat src(size.height, size.width, CV_8UC4, in.data()), dst;
    for (auto _ : state) {
        cv::blur(src, dst, cv::Size(5, 5), cv::Point(-1, -1), cv::BORDER_REPLICATE);
    }
    set_label(state, size);
}

void EngineMedian5(benchmark::State& state)
{
    const BenchIsa::Scope isa(state, 1);
    const Size size = size_of(state);
    std::vector<uint8_t> in = picture(size);
    Test::TestImage out(size.width, size.height);
    ImageView s = array_view(in.data(), size.width, size.height), d = out.view();
    for (auto _ : state) {
        median_filter(&s, &d, 4, 5);
    }
    set_label(state, size, isa.name());
}

void CvMedian5(benchmark::State& state)
{
    const Size size = size_of(state);
    std::vector<uint8_t> in = picture(size);
    cv::Mat src(size.height, size.width, CV_8UC4, in.data()), dst;
    for (auto _ : state) {
        cv::medianBlur(src, dst, 5);
    }
    set_label(state, size);
}

// A 5 x 5 Gaussian over one float plane: the engine's 2-D convolution with
// the product kernel against OpenCV's separable filter.
void EngineGaussian5(benchmark::State& state)
{
    const BenchIsa::Scope isa(state, 1);
    const Size size = size_of(state);
    std::vector<float> in(static_cast<size_t>(size.width) * size.height), out(in.size());
    const std::vector<uint8_t>& bytes = picture(size);
    for (size_t i = 0; i < in.size(); ++i) {
        in[i] = bytes[4 * i + 1];
    }
    const std::vector<float> kernel = gaussian_kernel_2d(5, 5);
    ImageView s{reinterpret_cast<uint8_t*>(in.data()), size.height, size.width, size.width * 4};
    ImageView d{reinterpret_cast<uint8_t*>(out.data()), size.height, size.width, size.width * 4};
    for (auto _ : state) {
        convolve_float(&s, &d, 0, 0, kernel.data(), 5, 5);
    }
    set_label(state, size, isa.name());
}

void CvGaussian5(benchmark::State& state)
{
    const Size size = size_of(state);
    const std::vector<uint8_t>& bytes = picture(size);
    cv::Mat src(size.height, size.width, CV_32FC1), dst;
    for (int32_t i = 0; i < size.width * size.height; ++i) {
        src.at<float>(i) = bytes[4 * static_cast<size_t>(i) + 1];
    }
    for (auto _ : state) {
        cv::GaussianBlur(src, dst, cv::Size(5, 5), 0, 0, cv::BORDER_REPLICATE);
    }
    set_label(state, size);
}

// --- a neighbourhood look's chain in OpenCV ---

// crisp4's stages as OpenCV runs them, for its honest reference: the look is
// two high passes of repeated box blurs (11 x 11 twice, 33 x 33 three
// times), each followed by per-pixel arithmetic of the picture and its high
// pass. The arithmetic of two bytes (the soft lights) on 16-bit numbers,
// that of one byte as table look-ups, the saturation as a colour transform
// and the grey mix as a weighted sum mixed back in. The working pictures are
// kept from one run to the next, as the engine keeps its scratch.
void CvCrisp4(benchmark::State& state)
{
    const Size size = size_of(state);
    std::vector<uint8_t> in = picture(size);
    const cv::Mat src(size.height, size.width, CV_8UC4, in.data());
    cv::Mat table(1, 256, CV_8UC4);
    for (int i = 0; i < 256; ++i) {
        table.at<cv::Vec4b>(i) = cv::Vec4b(static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i),
                                           static_cast<uint8_t>(i / 2), static_cast<uint8_t>(128 + i / 2));
    }
    cv::Mat blurred, pass, out, grey, grey4, v, h, t, u;
    // The picture less its blur (passes of window k) around 128.
    const auto high_pass = [&](const cv::Mat& image, int k, int passes) {
        cv::blur(image, blurred, cv::Size(k, k), cv::Point(-1, -1), cv::BORDER_REPLICATE);
        for (int i = 1; i < passes; ++i) {
            cv::blur(blurred, blurred, cv::Size(k, k), cv::Point(-1, -1), cv::BORDER_REPLICATE);
        }
        cv::addWeighted(image, 1.0, blurred, -1.0, 128.0, pass);
    };
    // v - (255 - 2 h) v / 255 (255 - v) / 255 of the picture v and its high
    // pass h.
    const auto soft_light = [&](const cv::Mat& image) {
        image.convertTo(v, CV_16S);
        pass.convertTo(h, CV_16S, -2.0, 255.0);
        image.convertTo(u, CV_16S, -1.0, 255.0);
        cv::multiply(h, v, t, 1.0 / 255.0);
        cv::multiply(t, u, t, 1.0 / 255.0);
        cv::subtract(v, t, out, cv::noArray(), CV_8U);
    };
    const cv::Matx44f saturation(1.1f, -0.05f, -0.05f, 0.0f, -0.05f, 1.1f, -0.05f, 0.0f, -0.05f, -0.05f, 1.1f, 0.0f,
                                 0.0f, 0.0f, 0.0f, 1.0f);
    const cv::Matx14f grey_weights(0.2f, 0.5f, 0.3f, 0.0f);
    for (auto _ : state) {
        high_pass(src, 11, 2);
        soft_light(src);
        cv::LUT(out, table, out);
        high_pass(out, 33, 3);
        soft_light(out);
        cv::transform(out, out, saturation);
        cv::transform(out, grey, grey_weights);
        cv::cvtColor(grey, grey4, cv::COLOR_GRAY2BGRA);
        cv::addWeighted(grey4, 51.0 / 255.0, out, 204.0 / 255.0, 0.0, out);
        cv::LUT(out, table, out);
        benchmark::DoNotOptimize(out.data);
    }
    set_label(state, size);
}

// The box blurs of the two other neighbourhood looks as OpenCV runs them,
// the floor of an OpenCV form of each look (its per-pixel stages would add
// to it): vibrant12 blurs the picture three times with a 77 x 77 window for
// its unsharp mask and three times with a 21 x 21 window for its shadows and
// highlights; Warming_Amber three times with a 3 x 3 window for its unsharp
// mask. The engine's whole look is its static beside these.
void cv_blur_passes(benchmark::State& state, std::initializer_list<int> windows)
{
    const Size size = size_of(state);
    std::vector<uint8_t> in = picture(size);
    const cv::Mat src(size.height, size.width, CV_8UC4, in.data());
    cv::Mat blurred;
    for (auto _ : state) {
        for (const int k : windows) {
            cv::blur(src, blurred, cv::Size(k, k), cv::Point(-1, -1), cv::BORDER_REPLICATE);
            cv::blur(blurred, blurred, cv::Size(k, k), cv::Point(-1, -1), cv::BORDER_REPLICATE);
            cv::blur(blurred, blurred, cv::Size(k, k), cv::Point(-1, -1), cv::BORDER_REPLICATE);
        }
        benchmark::DoNotOptimize(blurred.data);
    }
    set_label(state, size);
}

void CvVibrant12Blurs(benchmark::State& state) { cv_blur_passes(state, {77, 21}); }
void CvAmberBlurs(benchmark::State& state) { cv_blur_passes(state, {3}); }

// --- every static of the looks and the resampler ---

void Static(benchmark::State& state, const SlotEntry* entry)
{
    const BenchIsa::Scope isa(state, 1);
    const Size size = size_of(state);
    Test::CallPlan plan = Test::default_plan(*entry, 2, 2, 1);
    plan.width = plan.dst_width = size.width;
    plan.height = plan.dst_height = size.height;
    plan.src = picture(size);
    plan.dst.assign(plan.src.size(), 0);
    if (std::string(entry->name) == "resizeImage_8888") {
        plan.dst_width = size.width / 2 + 1;
        plan.dst_height = size.height / 2 + 1;
        plan.dst.assign(static_cast<size_t>(plan.dst_width) * plan.dst_height * 4, 0);
    }
    for (auto _ : state) {
        StaticCall call = Test::make_call(*entry, plan);
        benchmark::DoNotOptimize(run_static(entry->index, call));
    }
    set_label(state, size, isa.name());
}

// The statics of the looks, the colour effects, the retouch operations and
// the resampler; the second engine issue's statics have their own file.
const std::set<std::string> kThisEngine = {
    "resizeImage_8888", "effect_drama", "effect_retro", "effect_sunny", "effect_crisp4", "effect_vibrant12",
    "effect_teethWhiten", "fade_Effects", "effect_redeye", "effect_coloreye", "effect_Warming_Amber",
    "effect_Seafoam", "effect_Film", "effect_sepia", "effect_blackandwhite", "effect_blackandwhite_8",
    "effect_blemishfix", "effect_cinerama", "effect_crossprocess", "effect_crossprocessing",
    "effect_custom_enhance", "effect_dusk", "effect_holgaart1", "effect_holgaart4", "effect_lomo",
    "effect_sharpen_dodger", "effect_sunlesstan", "effect_tranquil", "effect_vignette", "effect_vintage",
    "effect_vintage_ivory", "effect_yestercolor", "effect_invert", "effect_colors_preserved"};

int register_statics()
{
    for (const SlotEntry& entry : slot_table()) {
        if (entry.run != nullptr && kThisEngine.count(entry.name) == 1) {
            benchmark::RegisterBenchmark((std::string("Statics/") + entry.name).c_str(), Static, &entry)
                ->ArgsProduct({{0, 1}, BenchIsa::levels()})
                ->ArgNames({"size", "isa"})
                ->Unit(benchmark::kMillisecond)
                ->MinTime(0.3);
        }
    }
    return 0;
}

const int kRegistered = register_statics();

#define FW_BENCH(name) BENCHMARK(name)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(0.3)
#define FW_BENCH_CAPPED(name)                          \
    BENCHMARK(name)                                    \
        ->ArgsProduct({{0, 1}, BenchIsa::levels()})    \
        ->ArgNames({"size", "isa"})                    \
        ->Unit(benchmark::kMillisecond)                \
        ->MinTime(0.3)
FW_BENCH(Memcpy);
FW_BENCH(CvLut);
FW_BENCH(CvSepia);
FW_BENCH_CAPPED(EngineLut);
FW_BENCH(EngineLutPlain);
FW_BENCH_CAPPED(EngineSelectiveColour);
FW_BENCH(EngineSelectiveColourPlain);
FW_BENCH_CAPPED(EngineColorMatrix);
FW_BENCH(FrameByteReversal);
FW_BENCH(FrameWhole);
FW_BENCH_CAPPED(EngineResizeHalf);
FW_BENCH(CvResizeHalf);
FW_BENCH_CAPPED(EngineGrey);
FW_BENCH(CvGrey);
FW_BENCH_CAPPED(EngineYCrCb);
FW_BENCH(CvYCrCb);
FW_BENCH_CAPPED(EngineBoxBlur5);
FW_BENCH(CvBlur5);
FW_BENCH_CAPPED(EngineMedian5);
FW_BENCH(CvMedian5);
FW_BENCH_CAPPED(EngineGaussian5);
FW_BENCH(CvGaussian5);
FW_BENCH(CvCrisp4);
FW_BENCH(CvVibrant12Blurs);
FW_BENCH(CvAmberBlurs);

}  // namespace
}  // namespace Filterwerk

int main(int argc, char** argv)
{
    // A misspelt FILTERWERK_ISA would time the uncapped forms under the
    // level it meant: the engine said why on standard error.
    if (!Filterwerk::isa_cap_refusal().empty()) {
        return EXIT_FAILURE;
    }
    cv::setNumThreads(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
